/*
 * Maps places to tiles of a path's tree and hands out or visits those tiles. A point becomes a key
 * in keyAt by plain arithmetic on the tree's box, and the root tile then finds or makes the tile
 * of that key. This works only while the tree's box and the root's box agree, which is why setBox
 * and clear set both.
 */
#include "geoobjects/path/PathQuadtree.h"

#include "geoobjects/path/PathQuadTile.h"

#include <algorithm>
#include <cmath>

PathQuadtree::PathQuadtree()
    : rootTile(std::make_unique<PathQuadTile>())
{
}

PathQuadtree::~PathQuadtree() = default;

void PathQuadtree::setBox(const BBox2D& box)
{
    rootTile->setBox(box);
    treeBox = box;
}

void PathQuadtree::clear()
{
    // Tile and segment pointers obtained earlier dangle after this; the depth stays.
    rootTile = std::make_unique<PathQuadTile>();
    rootTile->setBox(treeBox);
}

std::uint32_t PathQuadtree::keyAt(const P2D& point, int level) const
{
    if (level < 0 || level > depth || level > PathQuadTile::deepestKeyLevel || !treeBox.contains(point))
        return 0;
    if (level == 0)
        return 3;
    const std::uint32_t n = 1u << level;
    // In a box from 0 to 100 on level 2 a cell is 25 wide, so (30, 90) falls into column 1, row 0,
    // key 49.
    const double cellWidth = treeBox.getWidth() / n;
    const double cellHeight = treeBox.getHeight() / n;
    double x = point.x;
    double y = point.y;
    if (x == treeBox.max.x)
        x -= 0.00001;
    if (y == treeBox.min.y)
        y += 0.00001;
    // Points in the tolerance band outside the box count to the nearest cell.
    const double column = cellWidth > 0 ? std::trunc((x - treeBox.min.x) / cellWidth) : 0;
    const double row = cellHeight > 0 ? std::trunc((treeBox.max.y - y) / cellHeight) : 0;
    const double last = static_cast<double>(n - 1);
    return PathQuadTile::makeKey(level, static_cast<std::uint32_t>(std::clamp(column, 0.0, last)),
        static_cast<std::uint32_t>(std::clamp(row, 0.0, last)));
}

PathQuadTile* PathQuadtree::tile(std::uint32_t key)
{
    return rootTile->find(key, true);
}

bool PathQuadtree::hasTile(std::uint32_t key) const
{
    return rootTile->find(key, false) != nullptr;
}

PathQuadTile* PathQuadtree::tileAt(const P2D& point, int level)
{
    const std::uint32_t key = keyAt(point, level);
    return key ? tile(key) : nullptr;
}

namespace {

void visitTiles(PathQuadTile& tile, const std::function<void(PathQuadTile&)>& visit)
{
    // The children are looked up after the visit, so tiles the visitor adds below this one are
    // visited too.
    visit(tile);
    for (int slot = 0; slot < 4; ++slot)
        if (PathQuadTile* c = tile.childInSlot(slot))
            visitTiles(*c, visit);
}

} // namespace

void PathQuadtree::forEachTile(const std::function<void(PathQuadTile&)>& visit) const
{
    visitTiles(*rootTile, visit);
}
