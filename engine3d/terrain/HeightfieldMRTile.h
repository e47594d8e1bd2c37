#pragma once

#include "engine3d/terrain/MRTile.h"
#include "resources/files/CTileFileResource.h"
#include "resources/files/TileFileData.h"

#include <memory>

// A terrain tile of heights: a grid of samples with its bounding box, read from the heightfield tile
// set of the manager's model, or, below the depth of the set, made from the parent tile's data at
// twice its resolution. It answers heights and drapes path segments.
//
// Loading: the first update asks the tile set for the tile named by the key (priority 0, heights and
// normals); later updates take the answer once its future is ready. A tile whose entry is missing
// from the set stops loading and stays empty; any other failed answer (also the empty answer to a
// dropped request) is asked for again at the next update.
//
// Heights: samples equal to the no-data height leave holes; no-data heights are not scaled.
class HeightfieldMRTile : public MRTile {
public:
    // The data, the load and the no-data and drape values back to their start, then the base reset.
    void reset() override;
    // A null key does nothing and answers false; otherwise stores the values and runs update.
    bool init(std::int32_t level, const std::string* key, const HeightfieldData* parentData) override;
    // Destroys the data, or hands a load under way to the manager; the tile becomes empty.
    void release() override;
    bool update() override;
    int type() const override { return 1; }
    // With clamp the point is held inside the grid; without it a point outside the grid gives 0.
    // Bilinear between the four samples around the point, times the height scale; where one of them
    // has no data, the first of them that has, unscaled (or the no-data height when none has). 0
    // without data.
    double heightAt(double x, double y, bool clamp) const override;
    // Appends the segment's reduced points, draped on the tile, to its 3D points (relative to the
    // reference point): stretches between points are sampled on the terrain every drapeStep (samples
    // without data are left out); points inside a bridge section (modes 1 to 4) keep their own
    // height, scaled (0 without one), and the stretches between them stay straight.
    void drape(PathSegment& segment) override;
    const HeightfieldData* data() const override { return tileData.get(); }

    // error, box (heights scaled) and drapeStep from the data and the manager's height scale.
    void computeBounds();
    // The child's grid from the parent's data: the quarter of the parent that the first digit of the
    // key names, at twice the resolution (odd samples the mean of their even neighbours).
    static std::unique_ptr<HeightfieldData> dataFromParent(
        const HeightfieldData& parent, char digit, double noDataValue);

    std::shared_ptr<HeightfieldData> tileData; // owned by the tile (the loader's answer)
    CTileFileResource::Future pendingLoad;
    bool loading = false;
    double noDataValue = -1.0;
    double drapeStep = 1.0;
};
