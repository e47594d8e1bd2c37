/*
 * Checks how routing parameters are read, in three stages: splitting a string at a separator,
 * pairing a value list with its config string, and loading rows of the parameter table through
 * DBLoader. The first two tests need only strings. The third reuses one loader over a changing
 * table, and each init replaces what the one before it read, so its expectations depend on the
 * order of the steps.
 */
#include "searchrouting/engines/graph/RoutingParameter.h"
#include "searchrouting/engines/graph/DBLoader.h"
#include "searchrouting/tests/StreetGraphFixture.h"

#include <gtest/gtest.h>

TEST(RoutingParameter, SplitStringKeepsOrDropsEmptyPieces)
{
    const struct {
        const char* text;
        bool keepEmpty;
        std::vector<std::string> pieces;
    } cases[] = {
        { "a|b||c", false, { "a", "b", "c" } },
        { "a|b||c", true, { "a", "b", "", "c" } },
        { "abc", false, { "abc" } },
        { "", false, {} },
        { "", true, { "" } },
        { "|x|", true, { "", "x", "" } },
    };
    for (const auto& c : cases) {
        // The vector starts with one element because splitString appends to it and returns the new
        // total, not the number of pieces added: "a|b||c" without empty pieces gives 3 + 1 = 4.
        std::vector<std::string> out { "before" };
        EXPECT_EQ(splitString('|', c.text, out, c.keepEmpty), static_cast<int>(c.pieces.size()) + 1) << c.text;
        out.erase(out.begin());
        EXPECT_EQ(out, c.pieces) << c.text;
    }
}

TEST(RoutingParameter, ValuesTakeTheirFactorsAndExclusionsFromTheConfigEntryOfTheSamePlace)
{
    // Both strings are split at ";" and paired by position, not by value number. Within the first
    // config entry, "1=1.0:4=2.5" gives the factors 1.0 for 1 and 2.5 for 4, "7:8" the exclusions,
    // and "1,2:3" the two further lists, {1, 2} and {3}.
    const std::vector<ParameterValue> values
        = parseParameterValues("0|Auto|Mit dem Auto;3|Rad|;9|Fuss|;bad", "x|1=1.0:4=2.5|7:8|1,2:3;x|1=1.0:4|;x|2=3");
    // The malformed "bad" still takes up a place, so a bad entry does not shift the pairing of
    // those after it.
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0].value, 0);
    EXPECT_EQ(values[0].name, "Auto");
    EXPECT_EQ(values[0].description, "Mit dem Auto");
    EXPECT_EQ(values[0].factors, (std::vector<std::pair<std::int32_t, double>> { { 1, 1.0 }, { 4, 2.5 } }));
    EXPECT_EQ(values[0].excluded, (std::vector<std::int32_t> { 7, 8 }));
    EXPECT_EQ(values[0].further1, (std::vector<std::int32_t> { 1, 2 }));
    EXPECT_EQ(values[0].further2, (std::vector<std::int32_t> { 3 }));
    // "4" has no factor: one pair, and an empty exclusion part.
    EXPECT_EQ(values[1].value, 3);
    EXPECT_EQ(values[1].factors, (std::vector<std::pair<std::int32_t, double>> { { 1, 1.0 } }));
    EXPECT_TRUE(values[1].excluded.empty());
    // Fewer than three parts: neither factors nor exclusions.
    EXPECT_TRUE(values[2].factors.empty());
    // An entry of fewer than three parts reads as 0 with empty texts; it has no Config entry at all.
    EXPECT_EQ(values[3].value, 0);
    EXPECT_TRUE(values[3].name.empty());
    EXPECT_TRUE(values[3].factors.empty());
}

TEST(RoutingParameter, TableIsReadByLanguageAndItsTableConfigRowRenamesOnlyWhenComplete)
{
    StreetGraphFixture graph;
    graph.addParameter(1, "Typ", "enum", "0|Auto|;3|Rad|", "x|1=1.5|2;x||", 1);
    graph.addParameter(2, "Surface|SurfaceBack", "enum2", "0|Egal|;1|Fest|", "", 1);
    graph.addParameter(3, "Lit", "bit", "", "", 1);
    graph.addParameter(4, "Odd", "text", "1|a|b", "", 1);
    graph.addParameter(5, "Typ", "enum", "7|Anders|", "", 2);
    // Four keys, three names: no table is renamed.
    graph.addParameter(6, "TableConfig", "TableConfig",
        "tableTrackObjects|tableTrackObjects_TreeID|tableTrackpoint_Special|tableTrackObjects_LowTreeID", "E|ET|N", 1);
    // Not named TableConfig in its column: dropped.
    graph.addParameter(7, "Other", "TableConfig", "tableTrackObjects", "Wrong", 1);

    DBLoader loader;
    loader.setLanguageId(1);
    loader.init(&graph.connection);
    // Rows 1 to 3 remain for language 1: row 4 has the type "text", row 5 belongs to language 2,
    // and rows 6 and 7 are table settings rather than parameters.
    ASSERT_EQ(loader.parameterCount(), 3);
    EXPECT_EQ(loader.getParameterType(2), "bit");
    EXPECT_EQ(loader.getParameterDisplayName(0), "Name 1");
    EXPECT_EQ(loader.getParameterDescription(1), "About 2");
    EXPECT_EQ(loader.getValueCount(0), 2);
    // The second argument is a position in the value list: position 1 holds the value 3.
    EXPECT_EQ(loader.getValue(0, 1), 3);
    EXPECT_EQ(loader.getValueName(0, 0), "Auto");
    EXPECT_EQ(loader.edgeTable(), "FeatureStreetR");
    EXPECT_EQ(loader.nodeTable(), "FeatureStreetSpecialR");
    // Out of range: the neutral results.
    EXPECT_TRUE(loader.getParameterColumns(3).empty());
    EXPECT_EQ(loader.getParameterType(-1), "");
    EXPECT_EQ(loader.getValueCount(9), 0);
    // The neutral 0 is also the real value of "Auto", so the result alone cannot tell a bad index
    // from a value; getValueCount gives the valid range.
    EXPECT_EQ(loader.getValue(0, 2), 0);
    EXPECT_EQ(loader.getValueName(0, -1), "");
    // The first column only finds a parameter.
    EXPECT_EQ(loader.findParameter("Surface"), 1);
    EXPECT_EQ(loader.findParameter("SurfaceBack"), -1);
    ASSERT_NE(loader.findValue(0, 0), nullptr);
    EXPECT_EQ(loader.findValue(0, 0)->excluded, std::vector<std::int32_t> { 2 });
    EXPECT_EQ(loader.findValue(0, 5), nullptr);

    // Language 0: every language's rows.
    loader.setLanguageId(0);
    loader.init(&graph.connection);
    // Row 5 now counts as well, although row 1 has the same column "Typ": rows of different
    // languages are not merged, so one column can appear twice.
    EXPECT_EQ(loader.parameterCount(), 4);

    // A complete TableConfig row renames the tables, and a new init starts from the defaults again.
    graph.addParameter(8, "TableConfig", "TableConfig",
        "tableTrackObjects|tableTrackObjects_TreeID|tableTrackpoint_Special|unknownKey", "E|ET|N|X", 2);
    loader.setLanguageId(2);
    loader.init(&graph.connection);
    // Keys and names are paired by position, and four of each make the row complete. The unknown
    // key is passed over without spoiling the others, and the coarse tile table, which no key
    // mentions, keeps its default name.
    EXPECT_EQ(loader.edgeTable(), "E");
    EXPECT_EQ(loader.edgeTileTable(), "ET");
    EXPECT_EQ(loader.nodeTable(), "N");
    EXPECT_EQ(loader.coarseTileTable(), "FeatureStreet_LowTreeID");
    loader.setLanguageId(1);
    loader.init(&graph.connection);
    EXPECT_EQ(loader.edgeTable(), "FeatureStreetR");

    // Without the table: no parameters, default names.
    graph.run("DROP TABLE TrackObjectParameter");
    // The loader still holds parameters from the init before, so a count of 0 shows that an init
    // that finds no table clears them; a null connection must likewise end with none.
    loader.init(&graph.connection);
    EXPECT_EQ(loader.parameterCount(), 0);
    loader.init(nullptr);
    EXPECT_EQ(loader.parameterCount(), 0);
}
