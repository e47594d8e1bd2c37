#pragma once

#include <cstdint>
#include <vector>

class BBox2D;

// The identifier of one tile of the vector map's quadtree over the data box: 2-bit quadrant digits
// from bit 29 down (the coarsest first), then the marker 01, then zeros. The root is 0x10000000;
// 0 is no tile. Digit bit 0 is the eastern half, bit 1 the southern half; a point on a centre line
// belongs to the west and to the north. Levels run from 0 to 14.
//
// A tile's subtree (the tile and all its descendants) is exactly the range subtreeMin..subtreeMax,
// which turns a tile into one BETWEEN query. The operations are pure; the only failure is a request
// for a level beyond 14, which writes "Falsche Handle-Info: Level = <n>" to the error stream and
// gives 0.
class TreeId {
public:
    static constexpr std::uint32_t rootValue = 0x10000000u;
    static constexpr int maxLevel = 14;

    constexpr TreeId() = default;
    constexpr explicit TreeId(std::uint32_t raw)
        : value(raw)
    {
    }

    std::uint32_t getValue() const { return value; }
    // Stores a raw value and answers isValid.
    bool set(std::uint32_t raw);

    // The number of digits; 15 for a value without a marker within 16 digit steps.
    int level() const;
    // Not 0, and a marker within 16 digit steps.
    bool isValid() const;
    // The digits, coarsest first (at most 15), and their count.
    int digits(int out[15]) const;

    static TreeId root() { return TreeId(rootValue); }
    // The tile of these digits; 0 (with the message) for 15 digits or more.
    static TreeId fromDigits(const int* digits, int count);

    // 0 stays 0 and the root stays the root; otherwise the last digit removed.
    TreeId parent() const;
    // One digit (0 to 3) appended; a level-14 tile has no children (0, with the message).
    TreeId child(int digit) const;

    // The ends of the subtree's range; a value without a marker answers itself with bit 30 cleared,
    // and 0xFFFFFFFF.
    std::uint32_t subtreeMin() const;
    std::uint32_t subtreeMax() const;

    // The tile of the given level that holds the point; 0 when the box does not contain it.
    static TreeId at(const BBox2D& box, double x, double y, int level);
    // The tile's part of the box; empty for 0 and invalid values.
    static BBox2D box(const BBox2D& box, TreeId tile);
    // The tiles of a level that meet the area, each once, in the order found: rows from the south,
    // columns from the west, stepping by the tile's width and height from the area's minimum corner
    // until past its maximum. A sample point outside the box gives 0. Empty for a level beyond 14
    // (with the message) or an area without extent in a direction.
    static std::vector<TreeId> tilesCovering(const BBox2D& box, const BBox2D& area, int level);

    bool operator==(const TreeId& other) const { return value == other.value; }
    bool operator!=(const TreeId& other) const { return value != other.value; }
    bool operator<(const TreeId& other) const { return value < other.value; }

private:
    std::uint32_t value = 0;
};
