#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"

#include <cstdint>
#include <memory>
#include <vector>

class PathDrawStyle;
class PathSegment;

// One tile of a path's tile tree: a quadrant of its parent's box on the next level, addressed by the
// same key as the terrain tile of that place. A key interleaves the bits of X = 2^level | column
// (bit b to bit 2b) and Y = 2^level | row (bit b to bit 2b + 1); columns count from the box's minimum
// x, rows from its maximum y downward. The root has key 3, the children of key k the keys
// 4k + 2 ybit + xbit. Key 0 stands for no tile; keys go down to level 15.
//
// A tile owns its children and the segments of its level that lie in it. A child that is deleted
// alone clears its slot in its parent.
class PathQuadTile {
public:
    static constexpr int deepestKeyLevel = 15;
    // Share of the work points that a segment reduction may keep.
    static constexpr double pointBudgetFactor = 1.0;

    // The root: key 3, level 0, empty box.
    PathQuadTile();
    PathQuadTile(const PathQuadTile&) = delete;
    PathQuadTile& operator=(const PathQuadTile&) = delete;
    virtual ~PathQuadTile();

    // The tile of the key below (or at) this one; with create, missing tiles on the way are made.
    // Null for key 0, a key above level 15 and a key that does not lie below this tile.
    PathQuadTile* find(std::uint32_t key, bool create);
    // The child in the quadrant (xbit 1 the right half, ybit 1 the lower half), made when missing;
    // null for a bit above 1.
    PathQuadTile* child(int xbit, int ybit);
    // The existing child in slot ybit + 2 xbit; null when there is none.
    PathQuadTile* childInSlot(int slot) const;

    const std::vector<std::unique_ptr<PathSegment>>& segments() const { return segmentList; }
    // The tile takes the segment over.
    void addSegment(PathSegment* segment);

    std::uint32_t key() const { return tileKey; }
    int level() const { return tileLevel; }
    PathQuadTile* parent() const { return parentTile; }
    BBox2D box() const { return tileBox; }
    // The box of this tile and, quadrant by quadrant, of every existing tile below it.
    void setBox(const BBox2D& box);
    bool isChanged() const { return changed; }
    void setChanged(bool value) { changed = value; }
    // The reduction tolerance of the tile's segments: 1/200 of its width.
    double tolerance() const { return tileBox.getWidth() / 200.0; }

    // Where the segment from `from` to `to` enters and leaves the tile's box (`from` itself when it
    // lies in the box, respectively `to`). False, with out untouched, when the segment misses the
    // box.
    bool entryPoint(const P2D& from, const P2D& to, P2D& out) const;
    bool exitPoint(const P2D& from, const P2D& to, P2D& out) const;
    // The exit point as above and the key of the tile of this level across the side (or corner)
    // through which the segment leaves; key 0 when that lies outside the grid, when the segment ends
    // inside the box and when it misses the box.
    P2D exitNeighbour(const P2D& from, const P2D& to, std::uint32_t& neighbour) const;
    // The key of the tile of this level at (column + dx, row + dy), dx and dy in -1..1; 0 outside.
    std::uint32_t neighbourKey(int dx, int dy) const;

    void drawSegments(const PathDrawStyle& style);

    // Key arithmetic.
    static int keyLevel(std::uint32_t key);
    static std::uint32_t makeKey(int level, std::uint32_t column, std::uint32_t row);
    // Column and row of a key of the given level.
    static void splitKey(std::uint32_t key, int level, std::uint32_t& column, std::uint32_t& row);

private:
    PathQuadTile(PathQuadTile* parent, std::uint32_t key, int level, const BBox2D& box);
    BBox2D quadrant(int xbit, int ybit) const;
    // Liang-Barsky clip of the segment against the box: parameters of entry and exit along it, and
    // the sides the exit lies on (dx -1 left, +1 right; dy -1 top, +1 bottom; 0 none).
    bool clip(const P2D& from, const P2D& to, double& tIn, double& tOut, int& exitDx, int& exitDy) const;

    PathQuadTile* children[4] = { nullptr, nullptr, nullptr, nullptr }; // owned
    std::vector<std::unique_ptr<PathSegment>> segmentList;
    int tileLevel = 0;
    std::uint32_t tileKey = 3;
    bool changed = false;
    PathQuadTile* parentTile = nullptr;
    BBox2D tileBox;
};
