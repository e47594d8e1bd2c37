/*
 * Writes small design files and checks what the design manager makes of them: the result of
 * reading, the error message and the designs that can be looked up afterwards. The table-driven
 * test covers well-formed and faulty files, while the other tests look at lookups by code and
 * class and at street widths per level. Reading does not undo itself on failure, so a case states
 * both the expected result and the designs that remain.
 */
#include "mapdata/designs/FeatureDesignManager.h"
#include "testsupport/TempFolder.h"

#include "testsupport/FeatureWorkspace.h"

#include <gtest/gtest.h>

namespace designs_test {

namespace {

using vectormap::designsText;

// One file text with its expected outcome. The name becomes part of the test name, so it must be
// unique and consist of letters, digits and underscores. The last field tells whether a design for
// street class 12 exists afterwards.
struct DesignFileCase {
    const char* name;
    std::string text;
    bool ok;
    int poiDesigns;
    bool class12;
};

// Cuts the complete text just before the class 12 block and closes it with a class 1 block and the
// end mark. No line break follows the mark, since that alone would already make reading fail.
std::string withoutClass12()
{
    std::string text = designsText({ { 7, "a.png" } });
    return text.substr(0, text.find("STREET\n12\n")) + "STREET\n1\nEND\n-";
}

class DesignFile : public ::testing::TestWithParam<DesignFileCase> { };

TEST_P(DesignFile, ReadsAndReportsFailures)
{
    const DesignFileCase& c = GetParam();
    TempFolder folder("designs");
    vectormap::writeText(folder.file("designs.cfg"), c.text);
    FeatureDesignManager designs;
    testing::internal::CaptureStderr();
    EXPECT_EQ(designs.readConfig(folder.file("designs.cfg").c_str()), c.ok);
    const std::string messages = testing::internal::GetCapturedStderr();
    // Compares two truth values, so the message must appear on failure and must also be absent on
    // success.
    EXPECT_EQ(messages.find("Lesefehler beim Einlesen des Design-Configs!\n") != std::string::npos, !c.ok);
    EXPECT_EQ(designs.poiDesignCount(), c.poiDesigns);
    EXPECT_EQ(designs.getStreetDesign(12) != nullptr, c.class12);
}

// The last two columns show how far reading got. After "end_outside_block" class 12 is absent
// although its block follows, so reading stopped at the error; after "class_13" it is present, so
// only the bad block was skipped. The case "missing" still writes a file, an empty one.
INSTANTIATE_TEST_SUITE_P(Files, DesignFile,
    ::testing::Values(DesignFileCase { "complete", designsText({ { 7, "a.png" } }), true, 1, true },
        // A final line break is more data: failure, but every design is there.
        DesignFileCase { "final_line_break", designsText({ { 7, "a.png" } }) + "\n", false, 1, true },
        DesignFileCase { "missing_class_12", withoutClass12(), false, 1, false },
        DesignFileCase { "width_in_poi_block", "POI\n7\nWIDTH\n1 2\nEND\n-", false, 0, false },
        DesignFileCase { "end_outside_block", "END\n-\n" + designsText({}), false, 0, false },
        DesignFileCase { "poi_inside_block", "POI\n7\nPOI\n8\nEND\n-", false, 0, false },
        DesignFileCase { "class_below_1", "STREET\n0\nEND\n-", false, 0, false },
        // Sub-types and classes without a place in the tables: the block is dropped, reading goes on.
        DesignFileCase { "subtype_30000", "POI\n30000\nEND\n-\n" + designsText({ { 7, "a.png" } }), false, 1, true },
        DesignFileCase { "subtype_unreadable", "POI\nx\nEND\n-\n" + designsText({ { 7, "a.png" } }), false, 1, true },
        DesignFileCase { "class_13", "STREET\n13\nWIDTH\n1 2\nEND\n-\n" + designsText({}), false, 0, true },
        DesignFileCase { "keyword_without_value", "POI", false, 0, false },
        DesignFileCase { "missing", "", false, 0, false }),
    [](const ::testing::TestParamInfo<DesignFileCase>& info) { return std::string(info.param.name); });

TEST(Designs, LookupsByCodeAndClass)
{
    TempFolder folder("designs");
    vectormap::writeText(folder.file("designs.cfg"),
        "POI\n7\nICONFILE\nFeatures/Icons/house.png\nBACKCOLOR\n0.5 0.25 1\nEND\n-\n"
        "POI\n9\nICONFILE\n\nEND\n-\n"
            + designsText({}, "0.2 0.4 0.6"));
    // The street classes come last in the text because that piece also brings the end of the file;
    // its second argument is the back colour checked for class 3 below.
    FeatureDesignManager designs;
    ASSERT_TRUE(designs.readConfig(folder.file("designs.cfg").c_str()));
    ASSERT_NE(designs.getDesign(7), nullptr);
    EXPECT_STREQ(designs.getDesign(7)->getIconFile(), "Features/Icons/house.png");
    EXPECT_STREQ(designs.getDesign(7)->getIconTexture3DName(), "Features/Icons/house.png3d");
    EXPECT_FLOAT_EQ(designs.getDesign(7)->getBackColor().g, 0.25f);
    // ICONFILE followed by an empty line keeps the icon it had (none).
    ASSERT_NE(designs.getDesign(9), nullptr);
    EXPECT_EQ(designs.getDesign(9)->getIconFile(), nullptr);
    // Code 8 lies in the gap between two defined codes. The next two have no place in the table,
    // -1 turning into 4294967295 as an unsigned value; they must give null and not reach past the
    // table.
    EXPECT_EQ(designs.getDesign(8), nullptr);
    EXPECT_EQ(designs.getDesign(30000), nullptr);
    EXPECT_EQ(designs.getDesign(static_cast<std::uint32_t>(-1)), nullptr);
    ASSERT_NE(designs.getStreetDesign(3), nullptr);
    EXPECT_FLOAT_EQ(designs.getStreetDesign(3)->getBackColor().b, 0.6f);
    EXPECT_DOUBLE_EQ(designs.getStreetDesign(3)->getWidth(14), 3.0);
    // Classes run from 1 to 12, so 0 and 13 are the nearest values outside on either side.
    EXPECT_EQ(designs.getStreetDesign(0), nullptr);
    EXPECT_EQ(designs.getStreetDesign(13), nullptr);
}

TEST(Designs, StreetWidthsByLevel)
{
    StreetDesign design;
    // Levels outside the range are ignored and not clamped: 31 must not end up in level 30.
    design.setWidth(31, 2.0);
    design.setWidth(-1, 2.0);
    EXPECT_DOUBLE_EQ(design.getWidth(30), 0.0);
    design.setWidth(3, 2.5);
    EXPECT_DOUBLE_EQ(design.getWidth(3), 2.5);
    // A level without a width of its own gives 0 and does not borrow from its neighbour 3.
    EXPECT_DOUBLE_EQ(design.getWidth(2), 0.0);
    // Reading with -1 asks for the design's current level. That gives 0 here and, once the level
    // is set to 3, the 2.5 stored there.
    EXPECT_DOUBLE_EQ(design.getWidth(-1), 0.0);
    design.setLevel(3);
    EXPECT_DOUBLE_EQ(design.getWidth(-1), 2.5);
}

} // namespace

} // namespace designs_test
