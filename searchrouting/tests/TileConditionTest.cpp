/*
 * Checks the SQL condition that tileCondition writes by running it on a real SQLite table and
 * comparing the rows with the tiles that TreeId::tilesCovering finds. TileTable fills the table
 * once per test and returns the matching ids sorted, while covering prepares the expected ids in
 * the same order. Each area is tried with and without tile 0, and both with the default limit for
 * listing tiles and with a limit of 0. A second test compares the text of a short condition
 * literally.
 */
#include "searchrouting/engines/graph/TileCondition.h"
#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"

#include "mapdata/db/SQLDataSet.h"
#include "mapdata/db/SQLPreparedCommand.h"
#include "mapdata/db/SQLiteConnection.h"
#include "mapdata/tiles/TreeId.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tile_condition_test {

namespace {

// The data box of the cases: 1 km square; level 7 gives tiles of 7.8125 m.
BBox2D dataBox()
{
    return BBox2D(P2D(0, 0), P2D(1000, 1000));
}
constexpr int caseLevel = 7;

// A table of tile ids: every tile of levels 5 to 7, every fifth of level 8 and 0, so that a
// condition that took ids of another level or missed some of its own shows.
struct TileTable {
    // Members are destroyed in reverse order, so the database is closed before the folder that
    // holds its file goes.
    TempFolder folder { "tilecondition" };
    SQLiteConnection db;

    TileTable()
    {
        db.setPath(folder.file("tiles.db").c_str());
        EXPECT_TRUE(db.open());
        db.execute("CREATE TABLE tiles (TreeID INTEGER)");
        // One transaction for all the inserts; otherwise SQLite would commit each of the more than
        // 30,000 rows by itself.
        db.execute("BEGIN");
        std::unique_ptr<SQLPreparedCommand> insert(db.prepare("INSERT INTO tiles VALUES (?)"));
        // The statement is reused, and SQLite accepts new values only after a reset. The id is
        // stored as a signed number and turned back to unsigned in matching.
        const auto add = [&](std::uint32_t id) {
            insert->reset();
            insert->bindInt(0, static_cast<std::int32_t>(id));
            insert->execute();
        };
        // Tile 0 is the row that a condition may match only when withOutside is set.
        add(0);
        for (int level = 5; level <= 8; ++level) {
            // Each level divides a tile into four, so level 5 has 1024 tiles and level 7 has
            // 16384.
            const std::uint32_t count = 1u << (2 * level);
            for (std::uint32_t i = 0; i < count; i += level == 8 ? 5 : 1) {
                int digits[15];
                // Takes the base-4 digits of i, the highest first: at level 5, i = 27 gives 0, 0,
                // 1, 2, 3.
                for (int k = 0; k < level; ++k)
                    digits[k] = static_cast<int>((i >> (2 * (level - 1 - k))) & 3u);
                add(TreeId::fromDigits(digits, level).getValue());
            }
        }
        insert.reset();
        db.execute("COMMIT");
        // Created after the inserts, so that it is built once and not updated row by row.
        db.execute("CREATE INDEX byTile ON tiles (TreeID)");
    }

    // The alias t in the query is needed because the conditions name the column as t.TreeID. A
    // condition that SQLite refuses fails the expectation and gives an empty list; the message
    // shows only its first 300 characters, since a listed condition can be very long.
    std::vector<std::uint32_t> matching(const std::string& condition)
    {
        std::vector<std::uint32_t> ids;
        std::unique_ptr<SQLDataSet> rows(db.query(("SELECT TreeID FROM tiles t WHERE " + condition).c_str()));
        EXPECT_NE(rows, nullptr) << condition.substr(0, 300);
        while (rows && !rows->isEof()) {
            ids.push_back(static_cast<std::uint32_t>(rows->getInt(0)));
            rows->next(0);
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// The tiles that tilesCovering answers, as the table holds them.
std::vector<std::uint32_t> covering(const BBox2D& area, bool withOutside)
{
    // The set removes duplicates and sorts by unsigned value, the order that matching returns.
    std::set<std::uint32_t> ids;
    for (const TreeId& tile : TreeId::tilesCovering(dataBox(), area, caseLevel))
        if (tile.getValue() != 0 || withOutside)
            ids.insert(tile.getValue());
    return std::vector<std::uint32_t>(ids.begin(), ids.end());
}

} // namespace

// Listed or as ranges, the condition matches exactly the tiles that tilesCovering finds.
TEST(TileCondition, MatchesTheCoveringTilesWhetherListedOrAsRanges)
{
    TileTable table;
    // 7 levels make 128 tiles a side. The size 7.8125 is exact in binary, so 16 * t is exactly 125
    // and the second case really lies on the borders.
    const double t = 1000.0 / 128; // the tile size at the level
    const struct {
        const char* what;
        BBox2D area;
    } cases[] = {
        { "inside, unaligned", BBox2D(P2D(123.4, 321.9), P2D(611.7, 800.2)) },
        { "on tile borders", BBox2D(P2D(16 * t, 32 * t), P2D(80 * t, 96 * t)) },
        { "the whole box", dataBox() },
        { "over the south-west corner", BBox2D(P2D(-300, -250), P2D(400, 333)) },
        { "over the north-east corner", BBox2D(P2D(700, 650), P2D(1400, 1300)) },
        { "a thin strip", BBox2D(P2D(10, 500), P2D(990, 500)) },
        { "one point", BBox2D(P2D(250.5, 250.5), P2D(250.5, 250.5)) },
        { "outside", BBox2D(P2D(2000, 2000), P2D(2500, 2600)) },
    };
    for (const auto& c : cases) {
        for (bool withOutside : { false, true }) {
            SCOPED_TRACE(std::string(c.what) + (withOutside ? ", with 0" : ""));
            const std::vector<std::uint32_t> expected = covering(c.area, withOutside);
            const std::string listed = tileCondition("t.TreeID", dataBox(), c.area, caseLevel, withOutside);
            // The final 0 replaces the default limit, so that even small areas go through the
            // ranges.
            const std::string ranges = tileCondition("t.TreeID", dataBox(), c.area, caseLevel, withOutside, 0);
            // No tiles give an empty text, which cannot stand after WHERE, so the queries are
            // skipped.
            if (expected.empty()) {
                EXPECT_EQ(listed, "");
                EXPECT_EQ(ranges, "");
                continue;
            }
            EXPECT_EQ(table.matching(listed), expected);
            EXPECT_EQ(table.matching(ranges), expected);
            if (expected.size() > 1024) {
                EXPECT_NE(listed.find("BETWEEN"), std::string::npos) << "many tiles become ranges";
            }
            if (expected.size() > 2) {
                EXPECT_NE(ranges.find("BETWEEN"), std::string::npos);
            }
        }
    }
}

// A few tiles keep the list that the queries always had, in tilesCovering's order.
TEST(TileCondition, AFewTilesAreListedAsTheyAreFound)
{
    // At 7.8125 m a tile, x runs from column 12 to 14 and y from row 12 to 13: six tiles, few
    // enough for a list. The ids are not sorted here, because the text must follow the order in
    // which they are found.
    const BBox2D area(P2D(100, 100), P2D(110, 104));
    std::string ids;
    for (const TreeId& tile : TreeId::tilesCovering(dataBox(), area, caseLevel))
        ids += (ids.empty() ? "" : ",") + std::to_string(tile.getValue());
    EXPECT_EQ(tileCondition("t.TreeID", dataBox(), area, caseLevel, false), "t.TreeID IN (" + ids + ")");
}

} // namespace tile_condition_test
