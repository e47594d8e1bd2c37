#pragma once

#include "geometry/base/BBox3D.h"

#include <cstdint>
#include <string>

class HeightfieldData;
class MRModelManager;
class PathSegment;

// A terrain tile: the piece of landscape under one quadtree node of the 3D view. Tiles belong to a
// model manager, which creates one per slot of its table and reuses it: reset, given the manager,
// initialised with a key (which starts its load or builds it from its parent), updated while it is
// empty, drawn while it is ready, released when its node goes. type() tells the kinds apart: 2 the
// base, 1 a heightfield tile, 4 the OpenGL heightfield tile.
//
// Neighbour level differences (west, east, north, south): how many levels coarser the neighbouring
// tile drawn on that side is; 0 the same level (or finer), -1 no neighbour. The tile stitches its
// edges to them.
//
// Used on the GUI thread only.
class MRTile {
public:
    MRTile() = default;
    MRTile(const MRTile&) = delete;
    MRTile& operator=(const MRTile&) = delete;
    virtual ~MRTile() = default;

    // Back to a fresh tile (the manager is forgotten too).
    virtual void reset();
    virtual void draw() = 0;
    // Level, key (not owned) and the parent tile's data (not owned); then the first update. False in
    // the base.
    virtual bool init(std::int32_t level, const std::string* key, const HeightfieldData* parentData);
    // Gives up the tile's data; nothing in the base.
    virtual void release() { }
    // One step of loading or building; true when something was started or built. False in the base.
    virtual bool update() { return false; }
    // Computes the bounds again and drops the geometry.
    virtual void dropGeometry() = 0;
    virtual int type() const { return 2; }
    // The height at (x, y) in tile coordinates; 0 in the base.
    virtual double heightAt(double x, double y, bool clamp) const;
    // Drapes a path segment on the tile; nothing in the base.
    virtual void drape(PathSegment& segment);
    // The tile's heights; null in the base.
    virtual const HeightfieldData* data() const { return nullptr; }
    virtual bool isEmpty() const { return empty; }

    double error = 0.0; // geometric error, height scale applied
    std::int32_t appliedWest = -1, appliedEast = -1, appliedNorth = -1, appliedSouth = -1;
    MRModelManager* manager = nullptr; // not owned
    std::int32_t west = -1, east = -1, north = -1, south = -1;
    std::int32_t level = 0;
    const std::string* key = nullptr; // not owned
    const HeightfieldData* parentData = nullptr; // not owned
    BBox3D box; // relative to the manager's reference point, heights scaled
    bool empty = true;
    bool ready = false;
    bool final = false;
    bool mayLoad = true;
    std::string name;
};
