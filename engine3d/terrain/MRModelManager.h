#pragma once

#include "engine3d/terrain/MRTile.h"
#include "engine3d/terrain/Manager.h"
#include "engine3d/terrain/MediatedObject.h"
#include "geometry/base/BBox3D.h"
#include "geometry/base/P2D.h"
#include "resources/files/CTileFileResource.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Camera;
class HeightfieldData;
class MRModel;
class PathSegment;

// The owner of the terrain tiles of the 3D view, which it hands out by handle: the quadtree mediator
// keeps a tile handle in each node and works on the tile through the per-handle operations below.
// It also holds what all tiles share: the terrain model, the height scale and the reference point
// that tile coordinates are relative to.
//
// Handles: the slot index in the low 16 bits and the slot's generation in the high 16 bits, from
// the engine's process-wide table generation counter (TableHandles.h); 0 is never valid. A slot
// keeps its tile object for its next use; a released handle, or one whose slot went to another
// tile, names no tile. Tile names (quad keys) compare without regard to ASCII letter case.
//
// Errors: operations on a handle that names no tile answer the value named with them and change
// nothing. Without a heightfield model no tile can be made: acquireTile answers 0.
//
// Threads: all operations run on the GUI thread (the view never opens the active-object thread of
// the Manager base). Tile data arrives from the tile set's loader thread through futures, which the
// manager only polls.
class MRModelManager : public Manager, public MediatedObject {
public:
    MRModelManager() = default;
    // The pending futures, the names, then every tile object.
    ~MRModelManager() override;

    // The tile of the name, made (in a free slot, or a new one) when the name is new; either way
    // initialised with level 0, the name and the parent data, which starts its first update.
    std::uint32_t acquireTile(const std::string& name, const HeightfieldData* parentData);
    // Forgets the name, frees the slot and lets the tile release its data.
    void releaseTile(std::uint32_t handle);
    // Null for 0, an index beyond the table or a generation that is not the slot's.
    MRTile* tile(std::uint32_t handle) const;

    // Per handle; the value in brackets for a handle that names no tile.
    bool buildTile(std::uint32_t handle); // the tile's update step [false]
    void drawTile(std::uint32_t handle); // [nothing]
    void dropGeometry(std::uint32_t handle); // bounds again, display lists dropped [nothing]
    bool isEmpty(std::uint32_t handle) const; // no geometry can be built yet [true]
    bool isReady(std::uint32_t handle) const; // [false]
    void refreshReady(std::uint32_t handle); // ready = not empty [nothing]
    bool isFinal(std::uint32_t handle) const; // never refined [false]
    void setFinal(std::uint32_t handle, bool on); // [nothing]
    bool mayLoad(std::uint32_t handle) const; // more data may still arrive [true]
    const BBox3D* tileBox(std::uint32_t handle) const; // [null]
    const HeightfieldData* tileData(std::uint32_t handle) const; // [null]
    double heightAt(std::uint32_t handle, double x, double y) const; // not clamped [0]
    void setNeighbourDifferences(std::uint32_t handle, std::int32_t west, std::int32_t east, std::int32_t north,
        std::int32_t south); // [nothing]
    void drapeSegment(std::uint32_t handle, PathSegment& segment); // [nothing]
    // The tile's geometric error as pixels on the screen of the camera: e / pixel size when the eye
    // is in the tile's box, else e x focal distance / distance to the box / pixel size [0].
    double screenError(std::uint32_t handle, const Camera& camera) const;

    // Frame hooks of the mediator: nothing, true.
    virtual bool beginFrame() { return true; }
    virtual bool endFrame() { return true; }
    // Destroys the results of the pending loads that have arrived; the others stay.
    void collectFinished();
    // Keeps the load of a released tile until it arrives.
    void keepPending(const CTileFileResource::Future& future);
    std::size_t pendingCount() const { return pendingLoads.size(); }

    // Changes the factor only when it differs by more than 1e-10.
    void setHeightScale(double scale);
    double heightScale() const { return scaleFactor; }
    const P2D& referencePoint() const { return reference; }
    void setReferencePoint(const P2D& point) { reference = point; }
    MRModel* model() const { return terrainModel; }
    // The model stays the caller's.
    void setModel(MRModel* newModel) { terrainModel = newModel; }

    std::size_t slotCount() const { return tileSlots.size(); }

private:
    struct CaseInsensitiveLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    // A fresh handle: a free slot (the last freed first) or a new one with a new tile object; null
    // (0) without a model to make a tile for.
    std::uint32_t newHandle();

    std::vector<std::unique_ptr<MRTile>> tileSlots;
    std::vector<std::uint32_t> generations; // 0 marks a free slot
    std::vector<std::uint32_t> freeSlots; // a stack
    std::map<std::string, std::uint32_t, CaseInsensitiveLess> names;
    MRModel* terrainModel = nullptr; // not owned
    double scaleFactor = 1.0;
    std::list<CTileFileResource::Future> pendingLoads;
    P2D reference;
};
