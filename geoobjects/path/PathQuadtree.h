#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"

#include <cstdint>
#include <functional>
#include <memory>

class PathQuadTile;

// The tree of tiles in which a path keeps its 3D segments. It mirrors the terrain's quadtree: the
// same box and keys and, one level deeper, the same depth. A depth below 0 gives no levels, so a path
// without terrain builds no segments. The tree owns its tiles, the tiles own the segments.
class PathQuadtree {
public:
    // Empty box, a new root tile, depth -1 until the path sets it.
    PathQuadtree();
    PathQuadtree(const PathQuadtree&) = delete;
    PathQuadtree& operator=(const PathQuadtree&) = delete;
    virtual ~PathQuadtree();

    int maxLevel() const { return depth; }
    void setMaxLevel(int level) { depth = level; }
    BBox2D box() const { return treeBox; }
    // The box of the tree and, quadrant by quadrant, of every tile.
    void setBox(const BBox2D& box);
    // Drops every tile and segment and starts again with an empty root over the tree's box.
    void clear();

    PathQuadTile* root() const { return rootTile.get(); }
    // The key of the tile of the level that holds the point: 3 on level 0; 0 for a level outside
    // 0..depth and for a point outside the box (1e-6 tolerance). Points on the right and lower border
    // fall into the last column and row.
    std::uint32_t keyAt(const P2D& point, int level) const;
    // The tile of the key, made when missing (null for key 0).
    PathQuadTile* tile(std::uint32_t key);
    bool hasTile(std::uint32_t key) const;
    // The tile of keyAt, made when missing; null for key 0.
    PathQuadTile* tileAt(const P2D& point, int level);
    // Every existing tile, parents before their children.
    void forEachTile(const std::function<void(PathQuadTile&)>& visit) const;

private:
    int depth = -1;
    BBox2D treeBox;
    std::unique_ptr<PathQuadTile> rootTile;
};
