#pragma once

#include "geometry/base/BBox2D.h"

#include <cmath>

// The grid of square tiles of size u over a box (in the writer's coordinates), floored, so that
// the west and south edges of a box in negative coordinates are covered as well. Tile (i, j)
// counts columns from west to east and rows from south to north.
struct MapTileGrid {
    double u = 1;
    long long cx0 = 0, cy0 = 0;
    int nx = 0, ny = 0;

    MapTileGrid(const BBox2D& box, double tileSize)
        : u(tileSize)
    {
        cx0 = (long long)std::floor(box.min.x / u);
        cy0 = (long long)std::floor(box.min.y / u);
        nx = int((long long)std::floor(box.max.x / u) + 1 - cx0);
        ny = int((long long)std::floor(box.max.y / u) + 1 - cy0);
    }
    // The box of tile (i, j); of a tile 2^layer times as large with layer above 0.
    BBox2D tileBox(int i, int j, int layer = 0) const
    {
        const double size = u * double(1 << layer);
        return BBox2D(
            P2D(cx0 * u + i * size, cy0 * u + j * size), P2D(cx0 * u + (i + 1) * size, cy0 * u + (j + 1) * size));
    }
};
