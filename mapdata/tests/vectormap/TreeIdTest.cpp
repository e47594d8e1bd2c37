/*
 * Checks tile numbers that pack a path of quadrant choices into 32 bits, along with the tiles'
 * boxes and the set of tiles covering an area. From the top, a number has two zero bits, a two-bit
 * digit for each level and the marker 01, then zeros. Some tests compare against tables of known
 * numbers; others build tiles from digits or points and check that parent, range, box and point
 * lookup agree. The number 0 stands for no tile.
 */
#include "mapdata/tiles/TreeId.h"
#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tree_id_test {

namespace {

// Its side of 100 puts the centre lines at 50 and makes the tiles of level 2 25 wide.
const BBox2D square(P2D(0, 0), P2D(100, 100));

// subtreeMin and subtreeMax bound the numbers of the tile and its descendants, so one range of
// numbers can select a whole subtree.
struct TileCase {
    std::uint32_t value;
    int level;
    bool valid;
    std::uint32_t parent;
    std::uint32_t subtreeMin;
    std::uint32_t subtreeMax;
};

class TreeIdValues : public ::testing::TestWithParam<TileCase> { };

TEST_P(TreeIdValues, LevelParentAndSubtreeRange)
{
    const TileCase& c = GetParam();
    const TreeId tile(c.value);
    EXPECT_EQ(tile.level(), c.level);
    EXPECT_EQ(tile.isValid(), c.valid);
    EXPECT_EQ(tile.parent().getValue(), c.parent);
    EXPECT_EQ(tile.subtreeMin(), c.subtreeMin);
    EXPECT_EQ(tile.subtreeMax(), c.subtreeMax);
}

// 0x25000000 begins with the bit pairs 00 10 01 01: digits 2 and 1, then the marker. Its parent
// drops the 1 and moves the marker up, 00 10 01, which is 0x24000000. Clearing the marker gives
// the lower bound 0x24000000, and setting all bits from the marker's pair down gives 0x27FFFFFF.
// The root and the number 0 are their own parents.
INSTANTIATE_TEST_SUITE_P(Tiles, TreeIdValues,
    ::testing::Values(TileCase { 0x10000000, 0, true, 0x10000000, 0x00000000, 0x3FFFFFFF },
        TileCase { 0x24000000, 1, true, 0x10000000, 0x20000000, 0x2FFFFFFF },
        TileCase { 0x25000000, 2, true, 0x24000000, 0x24000000, 0x27FFFFFF },
        // Level 14, all digits north-west: the marker in the lowest two bits.
        TileCase { 0x00000001, 14, true, 0x00000004, 0x00000000, 0x00000003 },
        // No tile: no marker within 16 digit steps.
        TileCase { 0x00000000, 15, false, 0x00000000, 0x00000000, 0xFFFFFFFF }));

TEST(TreeId, ChildAppendsADigitAndSubtreesNest)
{
    EXPECT_EQ(TreeId(0x24000000).child(1).getValue(), 0x25000000u);
    EXPECT_EQ(TreeId::root().child(2).getValue(), 0x24000000u);
    // Every descendant lies inside its ancestors' ranges, a sibling outside.
    const TreeId a = TreeId::root().child(3).child(0).child(2);
    // a is 0x32400000, while this sibling's range runs from 0x34000000 to 0x37FFFFFF.
    const TreeId sibling = TreeId::root().child(3).child(1);
    // The root is its own parent, so the loop has to stop there by comparing the number.
    for (TreeId t = a; t.getValue() != TreeId::rootValue; t = t.parent()) {
        EXPECT_GE(a.getValue(), t.subtreeMin());
        EXPECT_LE(a.getValue(), t.subtreeMax());
    }
    EXPECT_FALSE(sibling.subtreeMin() <= a.getValue() && a.getValue() <= sibling.subtreeMax());
}

TEST(TreeId, NoTileBeyondLevel14)
{
    int digits[15] = {};
    // The three calls below report their level on stderr; GetCapturedStderr returns that text and
    // also ends the capture.
    testing::internal::CaptureStderr();
    EXPECT_EQ(TreeId::fromDigits(digits, 15).getValue(), 0u);
    // This tile is already at level 14, so a child would need a fifteenth digit.
    EXPECT_EQ(TreeId(0x00000001).child(0).getValue(), 0u);
    EXPECT_EQ(TreeId::at(square, 10, 10, 15).getValue(), 0u);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("Falsche Handle-Info: Level = 15\n"), std::string::npos);
}

struct PointCase {
    double x;
    double y;
    int level;
    std::uint32_t tile;
};

class TreeIdAt : public ::testing::TestWithParam<PointCase> { };

TEST_P(TreeIdAt, QuadrantOfAPoint)
{
    const PointCase& c = GetParam();
    EXPECT_EQ(TreeId::at(square, c.x, c.y, c.level).getValue(), c.tile);
}

// Digits 0 to 3 are north-west, north-east, south-west and south-east. (60, 10) is south-east, and
// the pairs 00 11 01 give 0x34000000. Points outside the square give 0.
INSTANTIATE_TEST_SUITE_P(Points, TreeIdAt,
    ::testing::Values(PointCase { 10, 90, 1, 0x04000000 }, PointCase { 60, 10, 1, 0x34000000 },
        // On both centre lines: west and north.
        PointCase { 50, 50, 1, 0x04000000 }, PointCase { 60, 90, 1, 0x14000000 }, PointCase { 10, 10, 1, 0x24000000 },
        PointCase { 10, 10, 0, 0x10000000 }, PointCase { 101, 50, 1, 0 }, PointCase { -5, 50, 3, 0 }));

TEST(TreeId, BoxOfATileAndBackAgain)
{
    const BBox2D b = TreeId::box(square, TreeId(0x34000000));
    EXPECT_EQ(b.min, P2D(50, 0));
    EXPECT_EQ(b.max, P2D(100, 50));
    EXPECT_TRUE(TreeId::box(square, TreeId(0)).isDisjoint(square));
    // Every level-5 tile's centre lies in that tile.
    for (double x = 1; x < 100; x += 7.3)
        for (double y = 1; y < 100; y += 9.1) {
            const TreeId t = TreeId::at(square, x, y, 5);
            ASSERT_EQ(t.level(), 5);
            const BBox2D tb = TreeId::box(square, t);
            EXPECT_TRUE(tb.contains(P2D(x, y)));
            const P2D centre((tb.min.x + tb.max.x) / 2, (tb.min.y + tb.max.y) / 2);
            // The centre is half a tile from each border, so this does not depend on how points on
            // a border are assigned.
            EXPECT_EQ(TreeId::at(square, centre.x, centre.y, 5), t);
        }
}

TEST(TreeId, TilesCoveringAWideDataBoxLosesNoRow)
{
    // A data box four times wider than high: level-2 tiles are 100 wide and 25 high.
    const BBox2D wide(P2D(0, 0), P2D(400, 100));
    const BBox2D area(P2D(10, 10), P2D(390, 90));
    // The area is 380 by 80, so samples lie at x = 10 to 410 in steps of 100 and y = 10 to 110 in
    // steps of 25. Of these 25 points nine are outside the data box, which leaves the 16 tiles
    // counted below.
    std::vector<TreeId> tiles = TreeId::tilesCovering(wide, area, 2);
    // The last row of sample points lies beyond the data box: tile 0, once.
    EXPECT_EQ(std::count(tiles.begin(), tiles.end(), TreeId()), 1);
    tiles.erase(std::remove(tiles.begin(), tiles.end(), TreeId()), tiles.end());
    ASSERT_EQ(tiles.size(), 16u);
    for (double x = 12; x < 390; x += 25)
        for (double y = 12; y < 90; y += 6) {
            const TreeId t = TreeId::at(wide, x, y, 2);
            EXPECT_NE(std::find(tiles.begin(), tiles.end(), t), tiles.end()) << x << " " << y;
        }
    // Rows from the south, columns from the west.
    EXPECT_EQ(tiles.front(), TreeId::at(wide, 10, 10, 2));
}

TEST(TreeId, TilesCoveringAnAreaWhoseCornerIsOutside)
{
    const BBox2D area(P2D(-50, -50), P2D(30, 30));
    // Samples start at -50 in steps of 25, so those at 0, 25 and 50 reach the square. The tile of
    // (29, 29) is found through (50, 25): 50 is on a centre line and goes west, 25 is on one and
    // goes north.
    const std::vector<TreeId> tiles = TreeId::tilesCovering(square, area, 2);
    EXPECT_NE(std::find(tiles.begin(), tiles.end(), TreeId::at(square, 10, 10, 2)), tiles.end());
    EXPECT_NE(std::find(tiles.begin(), tiles.end(), TreeId::at(square, 29, 29, 2)), tiles.end());
    EXPECT_TRUE(TreeId::tilesCovering(square, BBox2D(), 3).empty());
}

} // namespace

} // namespace tree_id_test
