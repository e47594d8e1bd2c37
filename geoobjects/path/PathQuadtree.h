#pragma once

#include "geometry/base/BBox2D.h"

// The tree of tiles in which a path keeps its 3D segments. It mirrors the terrain's quadtree: the
// same box and, one level deeper, the same depth. A depth below 0 gives no levels, so a path without
// terrain builds no segments.
class PathQuadtree {
public:
    PathQuadtree() = default;
    PathQuadtree(const PathQuadtree&) = delete;
    PathQuadtree& operator=(const PathQuadtree&) = delete;

    int maxLevel() const { return depth; }
    void setMaxLevel(int level) { depth = level; }
    BBox2D box() const { return treeBox; }
    void setBox(const BBox2D& box) { treeBox = box; }
    // Drops every tile and segment; box and depth stay.
    void clear() {}

private:
    BBox2D treeBox;
    int depth = -1;
};
