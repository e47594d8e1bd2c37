/*
 * Checks the picture helpers against tables of inputs with their expected results, and compares
 * the text written for a box with an exact string.
 */
#include "engine3d/imagefiles/PictureOps.h"
#include "engine3d/imagefiles/ImageFileNames.h"
#include "geometry/base/BBox3D.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace picture_ops_test {

namespace {

TEST(PictureOps, TileLevelSuffix)
{
    struct Case {
        int column, row, level;
        const char* expected;
    };
    // Column and row take two base-26 letters each and the level one, with a as 0: column 27 is 1
    // x 26 + 1, so "bb", row 1 is "ab" and level 2 is "c".
    const Case cases[] = {
        { 0, 0, 0, "aaaaa" },
        { 27, 1, 2, "bbabc" },
        { 25, 26, 5, "azbaf" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(tileLevelSuffix(c.column, c.row, c.level), c.expected);
}

TEST(PictureOps, ExtensionTestsKnowThreeSpellingsEach)
{
    struct Case {
        const char* name;
        bool (*test)(const char*);
        bool expected;
    };
    // Matching is not case-blind: mixed forms such as "tIf" fail, while for blob "blOb" passes and
    // "Blob" does not. A bare extension with no name before the dot fails too, and a null name
    // gives false.
    const Case cases[] = {
        { "a.TIFF", isTiffName, true },
        { "a.tif", isTiffName, true },
        { "a.Tiff", isTiffName, true },
        { "a.tIf", isTiffName, false },
        { ".tif", isTiffName, false },
        { "x.Blob", isBlobName, false },
        { "x.blOb", isBlobName, true },
        { ".blob", isBlobName, false },
        { "m.PNG", isPngName, true },
        { "m.pNg", isPngName, false },
        { "p.Pne", isPneName, true },
        { "j.JPC", isJpcName, true },
        { "e.Epf", isEpfName, true },
        { "e.EPf", isEpfName, false },
        { "photo.jpg", isJpgName, true },
        { "photo.jpeg", isJpgName, false },
        { nullptr, isJpgName, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.test(c.name), c.expected) << (c.name ? c.name : "null");
}

TEST(PictureOps, BoxCornersAreWrittenSmallestFirst)
{
    // The larger corner goes in first, so the expected text also proves the reordering.
    const BBox3D box(P3D(4, 5, 6), P3D(1, 2.5, 3));
    std::ostringstream out;
    writeBoxCorners(out, &box);
    EXPECT_EQ(out.str(), "(1,2.5,3)(4,5,6)\n");
    // A null box writes nothing, not even the line end.
    std::ostringstream none;
    writeBoxCorners(none, nullptr);
    EXPECT_EQ(none.str(), "");
}

} // namespace

} // namespace picture_ops_test
