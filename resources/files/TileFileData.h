#pragma once

#include "geometry/base/BBox3D.h"
#include "geometry/base/V3D.h"
#include "resources/base/C2DList.h"

#include <cstdint>
#include <memory>

// The answer to a tile request (CTileFileResource::requestTile), handed over through a future.
// type() tells the kinds apart: 2 a plain answer, 3 a heightfield tile. A plain answer with loaded
// false is what a dropped request, a request the resource cannot read and a request still waiting
// when the resource is released get.
class TileFileData {
public:
    virtual ~TileFileData() = default;
    virtual int type() const { return 2; }

    // Every part that the request wanted was read.
    bool loaded = false;
};

// One heightfield tile as the heightfield tile set reads it.
class HeightfieldData : public TileFileData {
public:
    ~HeightfieldData() override { release(); }
    int type() const override { return 3; }

    // Frees the heights and the normals.
    void release();

    // Extent of the tile: x and y in map units, z the range of its heights.
    BBox3D box;
    // columns x rows height samples, row by row, row 0 in the south; null when not read.
    std::unique_ptr<C2DList<double>> heights;
    // Geometric error of the tile in height units.
    double error = 0.0;
    // A unit normal per sample; null when not read.
    std::unique_ptr<C2DList<V3D>> normals;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    // No finer tile exists in the tile set.
    bool leaf = false;
    // False when the tile set has no entry for this tile at all.
    bool moreData = true;
};
