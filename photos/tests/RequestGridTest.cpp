#include "photos/RequestGrid.h"
#include "photos/Photo.h"

#include <gtest/gtest.h>

namespace {

PortalPhotoRecord gridTestRecord(const std::string& id, double lon, double lat)
{
    PortalPhotoRecord record;
    record.id = id;
    record.position = P2D(lon, lat);
    record.title = "t";
    record.source = 1;
    return record;
}

TEST(RequestGridTest, CellsOfPointsAreClampedToTheGrid)
{
    RequestGrid grid;
    grid.setGrid(BBox2D(P2D(0, 0), P2D(10, 10)), 5, 5);
    struct Case {
        double v;
        int cell;
    };
    for (const Case& c : { Case { -3, 0 }, Case { 0, 0 }, Case { 1.99, 0 }, Case { 2, 1 }, Case { 3.9, 1 },
             Case { 9.99, 4 }, Case { 10, 4 }, Case { 1e300, 4 }, Case { -1e300, 0 } }) {
        EXPECT_EQ(grid.columnOf(c.v), c.cell) << c.v;
        EXPECT_EQ(grid.rowOf(c.v), c.cell) << c.v;
    }
    RequestGrid empty;
    for (auto size : { std::make_pair(0, 3), std::make_pair(3, 0), std::make_pair(-1, -1) }) {
        empty.setGrid(BBox2D(P2D(0, 0), P2D(10, 10)), size.first, size.second);
        EXPECT_EQ(empty.columnCount() * empty.rowCount(), 0);
        empty.setWindow(BBox2D(P2D(0, 0), P2D(10, 10)));
        P2D a, b;
        EXPECT_EQ(empty.nextCellToLoad(a, b), nullptr);
        empty.markForRefresh(P2D(5, 5)); // nothing to mark
        std::vector<std::shared_ptr<Photo>> photos;
        empty.collectPhotos(photos);
        EXPECT_TRUE(photos.empty());
    }
}

// The window's cells and one more column and row; the least recently loaded first, column by
// column.
TEST(RequestGridTest, NextCellIsTheLeastRecentlyLoadedOfTheWindow)
{
    RequestGrid grid;
    grid.setGrid(BBox2D(P2D(0, 0), P2D(10, 10)), 5, 5);
    grid.setWindow(BBox2D(P2D(2.5, 2.5), P2D(4.5, 4.5))); // cells 1..2, with the extra 3
    std::vector<std::pair<int, int>> order;
    P2D low, high;
    std::uint32_t tick = 100;
    while (GridCell* cell = grid.nextCellToLoad(low, high)) {
        const int c = grid.columnOf(low.x + 1), r = grid.rowOf(low.y + 1);
        EXPECT_EQ(cell, grid.cell(c, r));
        EXPECT_DOUBLE_EQ(high.x - low.x, 2);
        EXPECT_DOUBLE_EQ(low.x, 2.0 * c);
        order.emplace_back(c, r);
        cell->needsLoad = false;
        cell->loaded = true;
        cell->loadTick = tick--; // later loads get older ticks: order must still follow the visit
    }
    const std::vector<std::pair<int, int>> expected { { 1, 1 }, { 1, 2 }, { 1, 3 }, { 2, 1 }, { 2, 2 }, { 2, 3 },
        { 3, 1 }, { 3, 2 }, { 3, 3 } };
    EXPECT_EQ(order, expected);

    // A cell due again with an older tick comes before one with a newer tick.
    grid.cell(3, 3)->needsLoad = true; // tick 92
    grid.cell(1, 1)->needsLoad = true; // tick 100
    EXPECT_EQ(grid.nextCellToLoad(low, high), grid.cell(3, 3));

    // A window outside the grid's area loads nothing.
    grid.setWindow(BBox2D(P2D(20, 20), P2D(30, 30)));
    EXPECT_EQ(grid.nextCellToLoad(low, high), nullptr);
    grid.setWindow(BBox2D());
    EXPECT_EQ(grid.nextCellToLoad(low, high), nullptr);
}

TEST(RequestGridTest, RefreshDropsTheCellsRecordsAndLoadsItFirst)
{
    RequestGrid grid;
    grid.setGrid(BBox2D(P2D(0, 0), P2D(10, 10)), 2, 2);
    grid.setWindow(BBox2D(P2D(0, 0), P2D(10, 10)));
    P2D low, high;
    std::vector<PortalPhotoRecord> page { gridTestRecord("a", 1, 1), gridTestRecord("b", 2, 2) };
    GridCell* first = grid.nextCellToLoad(low, high);
    ASSERT_EQ(first, grid.cell(0, 0));
    grid.addRecords(first, page);
    EXPECT_TRUE(page.empty());
    EXPECT_EQ(grid.memory(), 2 * 360u + 2 * 2u);
    first->needsLoad = false;
    first->loadTick = 50;
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 2; ++r)
            if (c || r) {
                grid.cell(c, r)->needsLoad = false;
                grid.cell(c, r)->loadTick = 10;
            }
    EXPECT_EQ(grid.nextCellToLoad(low, high), nullptr);

    std::vector<std::shared_ptr<Photo>> photos;
    grid.collectPhotos(photos);
    ASSERT_EQ(photos.size(), 2u);
    EXPECT_EQ(photos[0]->getId(), "a");
    EXPECT_FALSE(photos[0]->isHidden());
    EXPECT_EQ(photos[1]->getGeoPosition(), P2D(2, 2));

    grid.markForRefresh(P2D(-50, -50)); // outside: the nearest edge cell, (0, 0)
    EXPECT_EQ(grid.nextCellToLoad(low, high), first);
    EXPECT_TRUE(first->records.empty());
    EXPECT_EQ(first->loadTick, 0u);
    EXPECT_EQ(grid.memory(), 0u);
}

TEST(RequestGridTest, TrimFreesTheLeastRecentlyLoadedRecords)
{
    RequestGrid grid;
    grid.setGrid(BBox2D(P2D(0, 0), P2D(3, 1)), 3, 1);
    grid.setMemoryLimit(1000); // trimmed above 1500
    const std::uint32_t ticks[3] = { 30, 10, 20 };
    for (int c = 0; c < 3; ++c) {
        std::vector<PortalPhotoRecord> page { gridTestRecord("x" + std::to_string(c), c + 0.5, 0.5),
            gridTestRecord("y" + std::to_string(c), c + 0.5, 0.5) };
        grid.addRecords(grid.cell(c, 0), page);
        grid.cell(c, 0)->needsLoad = false;
        grid.cell(c, 0)->loaded = true;
        grid.cell(c, 0)->loadTick = ticks[c];
    }
    EXPECT_EQ(grid.memory(), 6 * 363u);
    grid.trim();
    // 2178 -> the cell of tick 10 goes: 1452 left, within 1500.
    EXPECT_EQ(grid.memory(), 4 * 363u);
    EXPECT_TRUE(grid.cell(1, 0)->records.empty());
    EXPECT_TRUE(grid.cell(1, 0)->needsLoad);
    EXPECT_FALSE(grid.cell(1, 0)->loaded);
    EXPECT_EQ(grid.cell(0, 0)->records.size(), 2u);
    EXPECT_EQ(grid.cell(2, 0)->records.size(), 2u);
    grid.setMemoryLimit(400); // above 600: ticks 20, then 30
    grid.trim();
    EXPECT_EQ(grid.memory(), 0u);
    EXPECT_TRUE(grid.cell(0, 0)->records.empty());
}

// The window's cells are what is on screen: trimmed, they would be asked for again at once and
// trim the next one, without end. Cells outside go first, the window's stay even over the limit.
TEST(RequestGridTest, TrimKeepsTheCellsOfTheWindow)
{
    RequestGrid grid;
    grid.setGrid(BBox2D(P2D(0, 0), P2D(6, 1)), 6, 1);
    grid.setMemoryLimit(2000); // trimmed above 3000
    for (int c = 0; c < 6; ++c) {
        std::vector<PortalPhotoRecord> page { gridTestRecord("x" + std::to_string(c), c + 0.5, 0.5),
            gridTestRecord("y" + std::to_string(c), c + 0.5, 0.5) };
        grid.addRecords(grid.cell(c, 0), page);
        grid.cell(c, 0)->needsLoad = false;
        grid.cell(c, 0)->loaded = true;
        grid.cell(c, 0)->loadTick = 100 - 10 * c; // the window's cells are the oldest
    }
    grid.setWindow(BBox2D(P2D(3.2, 0.2), P2D(4.8, 0.8))); // columns 3 and 4, and 5 beside them
    grid.trim();
    for (int c = 3; c < 6; ++c) {
        EXPECT_EQ(grid.cell(c, 0)->records.size(), 2u) << c;
        EXPECT_FALSE(grid.cell(c, 0)->needsLoad) << c;
    }
    EXPECT_TRUE(grid.cell(2, 0)->records.empty()) << "the oldest outside the window goes first";
    EXPECT_TRUE(grid.cell(1, 0)->records.empty());
    EXPECT_EQ(grid.cell(0, 0)->records.size(), 2u) << "2904 bytes left, within 3000";
    P2D low, high;
    EXPECT_EQ(grid.nextCellToLoad(low, high), nullptr) << "nothing of the window is asked for again";

    grid.setMemoryLimit(10); // only the window's cells left, over the limit: they stay
    grid.trim();
    EXPECT_TRUE(grid.cell(0, 0)->records.empty());
    EXPECT_EQ(grid.memory(), 6 * 363u);
    EXPECT_EQ(grid.nextCellToLoad(low, high), nullptr);
}

} // namespace
