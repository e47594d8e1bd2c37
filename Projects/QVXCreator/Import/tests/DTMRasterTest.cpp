// The grid of source tiles: placing GeoTIFF tiles, holes emulated or refused, tiles that differ or
// repeat, the sea-level grid, cropping and combined patches.
#include "Projects/QVXCreator/Import/DTMFI/SourceRepresentation/DTMRaster.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Import/DTMFI/Configuration/DTMConfiguration.h"
#include "Projects/QVXCreator/tests/GeoTIFFTiles.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace dtm_raster_test {

namespace {

// A 5 x 5 pixel tile of 0.1 degree pixels whose lower-left corner lies at (left, bottom); its heights
// are base + column + 10 * row (row 0 north).
bool WriteTile(
    const TempFolder& folder, const std::string& name, double left, double bottom, int16_t base, double pixel = 0.1)
{
    // The index splits into column i % 5 and row i / 5, so a tile covers the heights from base to
    // base + 44.
    std::vector<int16_t> samples(25);
    for (int i = 0; i < 25; i++)
        samples[i] = static_cast<int16_t>(base + i % 5 + 10 * (i / 5));
    // The writer expects the upper edge, so the tile height of five pixels is added to the bottom.
    return WriteElevationTile(folder.file(name), 5, 5, samples, left, bottom + 5 * pixel, pixel, pixel);
}

// Returns nothing because ASSERT_TRUE can only be used in a void function. The hole setting
// follows the defaults, so the value chosen by the test is the one in effect.
void Configure(DTMConfiguration& config, const TempFolder& folder, bool holes)
{
    ASSERT_TRUE(config.SetDefaults(ZtString(folder.path().string().c_str())));
    config.m_treatSourceGridHoles = holes;
}

} // namespace

TEST(DTMRaster, ThreeTilesAndAHole)
{
    TempFolder folder("dtmraster");
    // The tiles are 0.5 degree wide. Together a, b and c fill three cells of a 2 x 2 grid; the
    // north-eastern cell (1,1) stays without a source.
    ASSERT_TRUE(WriteTile(folder, "a.tif", 10.0, 47.0, 100));
    // The upper-case extension is deliberate: the count of three files below holds only if the
    // search ignores case.
    ASSERT_TRUE(WriteTile(folder, "b.TIF", 10.5, 47.0, 200));
    ASSERT_TRUE(WriteTile(folder, "c.tif", 10.0, 47.5, 300));
    // The same hole seen under both settings: filled with an emulated patch, or refused with the
    // cell and its rectangle named in the log.
    const struct {
        bool holes;
        bool result;
        const char* message;
    } cases[] = {
        { true, true, " -> current configuration PERMITS source emulation." },
        { false, false, "    patch (1,1), wgsRect (10.500000,47.500000)->(11.000000,48.000000)" },
    };
    for (const auto& c : cases) {
        DTMConfiguration config;
        Configure(config, folder, c.holes);
        DTMRaster raster;
        LogCapture log;
        EXPECT_EQ(raster.CreatePlane(config), c.result) << c.message;
        EXPECT_TRUE(log.Has(c.message)) << c.message;
        EXPECT_TRUE(log.Has("Detected 3 possible GeoTIFF files. Starting analysis ..."));
        // The lowest height is the base of tile a, the highest is the last pixel of tile c: 300 +
        // 44 = 344.
        EXPECT_TRUE(log.Has("Value range of source files: [100,344]"));
        // The grid has its size even when the plane is refused. Both sizes are asserted because
        // cell (1,1) is accessed next.
        ASSERT_EQ(raster.GetWidth(), 2u);
        ASSERT_EQ(raster.GetHeight(), 2u);
        if (c.holes)
            EXPECT_EQ(raster.At(1u, 1u).GetInfo().m_source, ZtString("EMULATED"));
        else
            EXPECT_TRUE(log.Has("DTMRaster::CreatePlane: FAILED"));
    }

    // A combined patch of the two southern tiles, row 0 south.
    DTMConfiguration config;
    Configure(config, folder, true);
    DTMRaster raster;
    ASSERT_TRUE(raster.CreatePlane(config));
    DTMRasterPatch patch;
    // The corners are cell indices with both ends included, so all four cells are copied, 2 * 5 =
    // 10 pixels along each axis.
    ASSERT_TRUE(raster.CreateCombinedPatch(0, 0, 1, 1, patch, config));
    EXPECT_EQ(patch.GetWidth(), 10u);
    EXPECT_EQ(patch.GetHeight(), 10u);
    // Row 0 of the patch is the last scan line of the tile: 100 + 10 * 4 = 140.
    EXPECT_EQ(patch.At(0u, 0u), 140) << "south-west pixel of tile a";
    // Column 5 is the first column of tile b, and row 4 is its northernmost row, where its base
    // value lies.
    EXPECT_EQ(patch.At(5u, 4u), 200) << "north-west pixel of tile b";
    EXPECT_EQ(patch.At(9u, 9u), 0) << "the emulated tile is sea level";
    EXPECT_FALSE(raster.At(0u, 0u).IsValid()) << "a cell's samples are freed after the copy";
    EXPECT_EQ(patch.GetInfo().m_source, ZtString("manually combined from raster (0,0)->(1,1)"));

    // A rectangle in the second-to-last column and row keeps the last ones as well; one that misses
    // the raster empties it.
    ASSERT_TRUE(raster.CropToRect(10.1, 47.4, 10.2, 47.1));
    EXPECT_EQ(raster.GetWidth(), 2u);
    EXPECT_EQ(raster.GetHeight(), 2u);
    EXPECT_NEAR(raster.m_right, 11.0, 1e-9);
    EXPECT_NEAR(raster.m_top, 48.0, 1e-9);
    // The rectangle begins at 20 degrees, east of the raster's right edge at 11. The call still
    // reports success, so callers have to ask IsValid to notice the empty raster.
    ASSERT_TRUE(raster.CropToRect(20.0, 47.4, 21.0, 47.1));
    EXPECT_FALSE(raster.IsValid());
}

TEST(DTMRaster, GridDrawingsAppearInTheLoggingFolder)
{
    TempFolder folder("dtmraster");
    TempFolder logging("dtmlog");
    ASSERT_TRUE(WriteTile(folder, "a.tif", 10.0, 47.0, 100));
    // The second tile touches the first only at a corner, so two of the four cells are holes and
    // hole treatment has to be on for the plane to be created.
    ASSERT_TRUE(WriteTile(folder, "b.tif", 10.5, 47.5, 100));
    // Accomplish below points this global to the logging folder; it is restored at the end for
    // later tests.
    const ZtString saved = g_mapDumpFolder;
    DTMConfiguration config;
    Configure(config, folder, true);
    config.m_loggingDirectory = ZtString(logging.path().string().c_str());
    // Run again because the defaults were completed before the logging folder was set; this call
    // takes it over as the folder for the drawings.
    ASSERT_TRUE(config.Accomplish());
    DTMRaster raster;
    ASSERT_TRUE(raster.CreatePlane(config));
    for (const char* name :
        { "DTMRaster-validity", "DTMRaster-minValue", "DTMRaster-maxValue", "DTMRaster-correction" })
        EXPECT_TRUE(std::filesystem::exists(logging.path() / (std::string(name) + ".eps"))) << name;
    g_mapDumpFolder = saved;
}

TEST(DTMRaster, RepeatedAndDifferingTiles)
{
    {
        // Two files for the same cell are reported but do not make the plane fail.
        TempFolder folder("dtmraster");
        ASSERT_TRUE(WriteTile(folder, "a.tif", 10.0, 47.0, 100));
        ASSERT_TRUE(WriteTile(folder, "b.tif", 10.0, 47.0, 500));
        DTMConfiguration config;
        Configure(config, folder, true);
        DTMRaster raster;
        LogCapture log;
        EXPECT_TRUE(raster.CreatePlane(config));
        EXPECT_TRUE(log.Has("  Two GeoTIFFs cover identical areas:"));
    }
    TempFolder folder("dtmraster");
    ASSERT_TRUE(WriteTile(folder, "a.tif", 10.0, 47.0, 100));
    // With pixels of 0.2 degree this tile is one degree wide instead of 0.5. Cells of one grid
    // must share their pixel size, so the plane is refused and the differing raster is printed.
    ASSERT_TRUE(WriteTile(folder, "b.tif", 10.5, 47.0, 100, 0.2));
    DTMConfiguration config;
    Configure(config, folder, true);
    DTMRaster raster;
    LogCapture log;
    EXPECT_FALSE(raster.CreatePlane(config));
    EXPECT_TRUE(log.Has("  Essential properties differ for the following DTM patches:"));
    EXPECT_TRUE(log.Has("  o WGS raster : 0.2000000000 x 0.2000000000"));
}

TEST(DTMRaster, SeaLevelGridNeedsNoSources)
{
    DTMConfiguration config;
    // The source folder does not matter here: with the sea-level flag set, the plane is created
    // without any tile.
    ASSERT_TRUE(config.SetDefaults(ZtString("/nowhere")));
    config.m_seaLevelFlag = true;
    // A rectangle of two by two degrees whose edges are whole multiples of the 0.5 degree cluster
    // width set below.
    config.m_cropLeft = 5;
    config.m_cropBottom = 45;
    config.m_cropRight = 7;
    config.m_cropTop = 47;
    // The coarsest cluster is 0.5 degree wide.
    config.SetCellSizes(0.5 / 512 / 16);
    DTMRaster raster;
    ASSERT_TRUE(raster.CreatePlane(config));
    // Five cells per axis, one more than the four cluster widths that fit into two degrees. The
    // opposite corners carry their own source names, and a cell between them is emulated.
    EXPECT_EQ(raster.GetWidth(), 5u);
    EXPECT_EQ(raster.GetHeight(), 5u);
    EXPECT_EQ(raster.At(0u, 0u).GetInfo().m_source, ZtString("Sea Level DTM, left bottom"));
    EXPECT_EQ(raster.At(4u, 4u).GetInfo().m_source, ZtString("Sea Level DTM, right top"));
    EXPECT_EQ(raster.At(2u, 1u).GetInfo().m_source, ZtString("EMULATED"));
    DTMRasterPatch patch;
    // Joins the whole grid, corner patches and emulated cells alike; a maximum of 0 shows that no
    // cell rises above sea level.
    ASSERT_TRUE(raster.CreateCombinedPatch(0, 0, 4, 4, patch, config));
    EXPECT_EQ(patch.GetInfo().m_maximum, 0);
}

} // namespace dtm_raster_test
