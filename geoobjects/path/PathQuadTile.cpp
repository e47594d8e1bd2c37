/*
 * Keeps a path's segments in a tree of tiles that are made on demand, and clips path lines against
 * the tile boxes. The walk down in find reads two key bits per level and leaves it to child to
 * make a missing tile, whose key, level and box all derive from its parent. The border geometry
 * sits in clip alone; the entry, exit and neighbour methods turn its parameters into points and
 * keys. Slots count ybit + 2 xbit while child keys add 2 ybit + xbit, so the two orders must not
 * be mixed.
 */
#include "geoobjects/path/PathQuadTile.h"

#include "geoobjects/path/PathSegment.h"

#include <algorithm>
#include <cmath>

PathQuadTile::PathQuadTile() = default;

PathQuadTile::PathQuadTile(PathQuadTile* parent, std::uint32_t key, int level, const BBox2D& box)
    : tileLevel(level)
    , tileKey(key)
    , parentTile(parent)
    , tileBox(box)
{
}

PathQuadTile::~PathQuadTile()
{
    // The child's back link is cut before the delete, so its own destructor does not reach into
    // this array while it is being walked.
    for (PathQuadTile*& c : children) {
        PathQuadTile* gone = c;
        c = nullptr;
        if (gone) {
            gone->parentTile = nullptr;
            delete gone;
        }
    }
    if (tileKey > 3 && parentTile) {
        // The slot comes back out of the two lowest key bits: key 13 is binary 1101, so xbit 1 and
        // ybit 0 give slot 2.
        const int slot = static_cast<int>((tileKey & 2u) >> 1) + 2 * static_cast<int>(tileKey & 1u);
        if (parentTile->children[slot] == this)
            parentTile->children[slot] = nullptr;
    }
    segmentList.clear();
}

int PathQuadTile::keyLevel(std::uint32_t key)
{
    if (key == 0)
        return -1;
    // The leading bit of Y is the highest bit of a key and sits at 2 * level + 1, so halving gives
    // the level: for key 13 it is bit 3, level 1. The loop ends because key 0 was turned away
    // above.
    int highest = 31;
    while (!(key & (1u << highest)))
        --highest;
    return highest / 2;
}

std::uint32_t PathQuadTile::makeKey(int level, std::uint32_t column, std::uint32_t row)
{
    // The leading bit n records the level, so column 0 and row 0 get a different key on each
    // level. Level 1, column 1, row 0 gives x = 11 and y = 10 in binary, interleaved 1101, key 13.
    const std::uint32_t n = 1u << level;
    const std::uint32_t x = n | column;
    const std::uint32_t y = n | row;
    std::uint32_t key = 0;
    for (int b = 0; b <= level; ++b) {
        key |= ((x >> b) & 1u) << (2 * b);
        key |= ((y >> b) & 1u) << (2 * b + 1);
    }
    return key;
}

void PathQuadTile::splitKey(std::uint32_t key, int level, std::uint32_t& column, std::uint32_t& row)
{
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    for (int b = 0; b <= level; ++b) {
        x |= ((key >> (2 * b)) & 1u) << b;
        y |= ((key >> (2 * b + 1)) & 1u) << b;
    }
    const std::uint32_t n = 1u << level;
    column = x & ~n;
    row = y & ~n;
}

PathQuadTile* PathQuadTile::find(std::uint32_t key, bool create)
{
    if (key == 0)
        return nullptr;
    const int level = keyLevel(key);
    if (level > deepestKeyLevel)
        return nullptr;
    PathQuadTile* tile = this;
    while (tile->tileKey != key) {
        // This tile is as deep as the key asks and still has another key, so going further down
        // cannot reach it.
        if (level <= tile->tileLevel)
            return nullptr;
        // Picks the bit pair for the next step down. Key 49 is binary 110001 on level 2: from the
        // root, shift 2 yields the pair 00 and slot 0, then shift 0 yields 01 and slot 2.
        const int shift = 2 * (level - tile->tileLevel - 1);
        const int xbit = static_cast<int>((key >> shift) & 1u);
        const int ybit = static_cast<int>((key >> (shift + 1)) & 1u);
        PathQuadTile* next = tile->children[ybit + 2 * xbit];
        if (!next) {
            if (!create)
                return nullptr;
            next = tile->child(xbit, ybit);
        }
        tile = next;
    }
    return tile;
}

BBox2D PathQuadTile::quadrant(int xbit, int ybit) const
{
    const double halfWidth = tileBox.getWidth() / 2;
    const double halfHeight = tileBox.getHeight() / 2;
    // Rows count downward, so ybit 0 is the half at the larger y: in a box from 0 to 100 both
    // ways, xbit 1 and ybit 0 give x 50 to 100 and y 50 to 100.
    const P2D low(tileBox.min.x + xbit * halfWidth, tileBox.max.y - (ybit + 1) * halfHeight);
    const P2D high(tileBox.min.x + (xbit + 1) * halfWidth, tileBox.max.y - ybit * halfHeight);
    return BBox2D(low, high);
}

PathQuadTile* PathQuadTile::child(int xbit, int ybit)
{
    if (xbit < 0 || xbit > 1 || ybit < 0 || ybit > 1)
        return nullptr;
    PathQuadTile*& slot = children[ybit + 2 * xbit];
    if (!slot)
        slot = new PathQuadTile(this,
            4 * tileKey + 2 * static_cast<std::uint32_t>(ybit) + static_cast<std::uint32_t>(xbit), tileLevel + 1,
            quadrant(xbit, ybit));
    return slot;
}

PathQuadTile* PathQuadTile::childInSlot(int slot) const
{
    return slot >= 0 && slot < 4 ? children[slot] : nullptr;
}

void PathQuadTile::addSegment(PathSegment* segment)
{
    // A null must not get into the list, because drawSegments dereferences its entries unchecked.
    if (segment)
        segmentList.emplace_back(segment);
}

void PathQuadTile::setBox(const BBox2D& box)
{
    // The own box has to be set first, since quadrant computes the children's boxes from it.
    tileBox = box;
    for (int xbit = 0; xbit < 2; ++xbit)
        for (int ybit = 0; ybit < 2; ++ybit)
            if (PathQuadTile* c = children[ybit + 2 * xbit])
                c->setBox(quadrant(xbit, ybit));
}

bool PathQuadTile::clip(const P2D& from, const P2D& to, double& tIn, double& tOut, int& exitDx, int& exitDy) const
{
    if (tileBox.min.x > tileBox.max.x || tileBox.min.y > tileBox.max.y)
        return false;
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    // Per side: the direction component p and the distance q to the side, Liang-Barsky style.
    const double p[4] = { -dx, dx, -dy, dy };
    const double q[4]
        = { from.x - tileBox.min.x, tileBox.max.x - from.x, from.y - tileBox.min.y, tileBox.max.y - from.y };
    tIn = 0;
    tOut = 1;
    // The start value 2 lies beyond every possible exit parameter, so a side that is never crossed
    // outward cannot be taken for the exit side.
    double exitT[4] = { 2, 2, 2, 2 };
    for (int side = 0; side < 4; ++side) {
        // Parallel to this side: no crossing exists and the division below would be by zero, so
        // only the distance decides, with a small tolerance for lines running along the border.
        if (p[side] == 0) {
            if (q[side] < -1e-6)
                return false;
            continue;
        }
        // For a box from 0 to 10 and a line from (-5, 5) to (15, 5), the left side gives -5 / -20
        // = 0.25 as entry and the right side 15 / 20 = 0.75 as exit.
        const double t = q[side] / p[side];
        if (p[side] < 0) {
            tIn = std::max(tIn, t);
        } else {
            exitT[side] = t;
            tOut = std::min(tOut, t);
        }
    }
    if (tIn > tOut)
        return false;
    exitDx = exitDy = 0;
    if (tOut < 1) {
        // The sides the segment leaves through; both at a corner.
        const double eps = 1e-12 + 1e-9 * tOut;
        if (exitT[0] <= tOut + eps)
            exitDx = -1;
        else if (exitT[1] <= tOut + eps)
            exitDx = 1;
        if (exitT[2] <= tOut + eps)
            exitDy = 1; // below: rows count downward
        else if (exitT[3] <= tOut + eps)
            exitDy = -1;
    }
    return true;
}

bool PathQuadTile::entryPoint(const P2D& from, const P2D& to, P2D& out) const
{
    double tIn = 0;
    double tOut = 0;
    int dx = 0;
    int dy = 0;
    if (!clip(from, to, tIn, tOut, dx, dy))
        return false;
    out = P2D(from.x + tIn * (to.x - from.x), from.y + tIn * (to.y - from.y));
    return true;
}

bool PathQuadTile::exitPoint(const P2D& from, const P2D& to, P2D& out) const
{
    double tIn = 0;
    double tOut = 0;
    int dx = 0;
    int dy = 0;
    if (!clip(from, to, tIn, tOut, dx, dy))
        return false;
    out = P2D(from.x + tOut * (to.x - from.x), from.y + tOut * (to.y - from.y));
    return true;
}

P2D PathQuadTile::exitNeighbour(const P2D& from, const P2D& to, std::uint32_t& neighbour) const
{
    neighbour = 0;
    double tIn = 0;
    double tOut = 0;
    int dx = 0;
    int dy = 0;
    if (!clip(from, to, tIn, tOut, dx, dy))
        return P2D(0, 0);
    if (dx != 0 || dy != 0)
        neighbour = neighbourKey(dx, dy);
    return P2D(from.x + tOut * (to.x - from.x), from.y + tOut * (to.y - from.y));
}

std::uint32_t PathQuadTile::neighbourKey(int dx, int dy) const
{
    std::uint32_t column = 0;
    std::uint32_t row = 0;
    splitKey(tileKey, tileLevel, column, row);
    // Signed 64-bit arithmetic lets column 0 with dx -1 become -1 and fail the range test instead
    // of wrapping around.
    const long long n = 1ll << tileLevel;
    const long long x = static_cast<long long>(column) + dx;
    const long long y = static_cast<long long>(row) + dy;
    if (x < 0 || x >= n || y < 0 || y >= n)
        return 0;
    return makeKey(tileLevel, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
}

void PathQuadTile::drawSegments(const PathDrawStyle& style)
{
    for (const std::unique_ptr<PathSegment>& segment : segmentList)
        segment->draw(style);
}
