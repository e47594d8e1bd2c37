/*
 * Checks the slash conversion on plain strings and the lookup without regard to case against real
 * files in a temporary folder.
 */
#include "platform/paths/FilePath.h"

#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

void touch(const std::string& path)
{
    // The temporary stream closes at the end of the statement, so the file is complete before any
    // lookup.
    std::ofstream(path) << "x";
}

TEST(FilePath, BackslashesBecomeSlashes)
{
    EXPECT_EQ(platform::toSlashes("Features\\FeatureData.dbc"), "Features/FeatureData.dbc");
    EXPECT_EQ(platform::toSlashes(".\\default.jpg"), "./default.jpg");
}

TEST(FilePath, NamesResolveWithoutRegardToCase)
{
    TempFolder folder("paths");
    std::filesystem::create_directories(folder.path() / "Features" / "tiles");
    touch(folder.file("Features/tiles/map.tif"));
    touch(folder.file("Exact.TIF"));
    const std::string root = folder.path().string();

    struct Case {
        std::string asked;
        std::string expected;
    };
    // The first row is found directly; the next three need the folder search, the last of them
    // after its backslashes are converted.
    const Case cases[] = {
        { root + "/Exact.TIF", root + "/Exact.TIF" },
        { root + "/exact.tif", root + "/Exact.TIF" },
        { root + "/FEATURES/Tiles/Map.TIF", root + "/Features/tiles/map.tif" },
        { root + "\\features\\TILES\\map.tif", root + "/Features/tiles/map.tif" },
        // Nothing matches: the slash form comes back, so that opening it fails as before.
        { root + "/Features/tiles/other.tif", root + "/Features/tiles/other.tif" },
        { root + "\\nothere\\map.tif", root + "/nothere/map.tif" },
        { "", "" },
    };
    // Printing the asked name tells which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(platform::resolveFilePath(c.asked), c.expected) << c.asked;
}

} // namespace
