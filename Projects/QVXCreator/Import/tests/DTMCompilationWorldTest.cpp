// The compilation world on small GeoTIFF terrains: preparation and the work grid, the compilation of
// work patches into height clusters that share their borders and cover every layer once, the steps
// of a work patch on their own, and the debug outputs.
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMCompilationWorld.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMCluster.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Import/DTMFI/Configuration/DTMConfiguration.h"
#include "Projects/QVXCreator/tests/TerrainChecks.h"
#include "Projects/QVXCreator/tests/TerrainFixture.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tiffio.h>

namespace dtm_compilation_world_test {

using terrain_fixture::kPixel;

namespace {

class DTMWorldTest : public ::testing::Test {
protected:
    DTMWorldTest() { terrain_fixture::CurrentSettings() = terrain_fixture::Settings(); }
    ~DTMWorldTest() override
    {
        terrain_fixture::CurrentSettings() = terrain_fixture::Settings();
        // A configuration with a logging folder makes it the drawings' folder.
        g_mapDumpFolder = m_savedDumpFolder;
    }

    bool Configure(DTMConfiguration& config)
    {
        return terrain_fixture::SmallTerrain(config, ZtString::FromUtf8(m_folder.path().string().c_str()));
    }

    TempFolder m_folder { "dtmworld" };
    ZtString m_savedDumpFolder { g_mapDumpFolder };
};

} // namespace

TEST_F(DTMWorldTest, WorkGridOfWholeCoarsestClusters)
{
    // 3 x 2 tiles, one coarsest cluster each; two clusters fit a system: patches of 2 x 1 clusters.
    ASSERT_TRUE(terrain_fixture::WriteSurfaceTiles(m_folder.path().string(), 3, 2));
    terrain_fixture::CurrentSettings().maxSystemSize = 2 * 17 * 17;
    DTMConfiguration config;
    ASSERT_TRUE(Configure(config));
    DTMCompilationWorld world;
    LogCapture log;
    ASSERT_TRUE(world.Prepare(config));
    EXPECT_EQ(world.GetState(), 5);
    EXPECT_TRUE(log.Has("  o size         : 3 x 2"));
    EXPECT_TRUE(log.Has("  o grid size          : 2 x 2 patches"));
    EXPECT_TRUE(log.Has("  o WGS rectangle      : (8.00,48.00)->(8.38,48.25)"));
    EXPECT_TRUE(log.Has("  o maximum system size: 561 (permitted: 578)"));
    EXPECT_FALSE(log.Has("    -> requires partitioning of work patches."));
    const DTMWorkPatch& first = world.GetWorkPatch(0, 0);
    EXPECT_EQ(first.m_pointLeft, 1024);
    EXPECT_EQ(first.m_pointRight, 1056);
    EXPECT_EQ(first.m_tileLeft, 0);
    EXPECT_EQ(first.m_tileRight, 1) << "an edge on a tile border does not reach into the next tile";
    const DTMWorkPatch& last = world.GetWorkPatch(1, 1);
    EXPECT_EQ(last.m_pointRight - last.m_pointLeft, 16) << "the last column is one cluster wide";
    EXPECT_EQ(last.m_tileLeft, 2);
    EXPECT_EQ(last.m_tileBottom, 1);
    EXPECT_DOUBLE_EQ(last.m_sourceOffsetX, 0.0);

    // A patch right of another finds no left edge in the cache before that one was computed.
    RectPlane<int16_t> heights;
    ASSERT_TRUE(heights.Resize(17, 17));
    EXPECT_FALSE(world.GetClusterBoundariesFromCache(heights, 1, 0));
    EXPECT_TRUE(log.Has("  received unexpected boundary set for work patch (1,0):"));
    EXPECT_TRUE(log.Has("   o expected: LEFT"));
    EXPECT_TRUE(log.Has("   o received: NO_DIRECTION"));
    // Its neighbour's right edge at the wrong place is refused.
    ASSERT_TRUE(heights.Resize(33, 17));
    heights.Fill(7);
    ASSERT_TRUE(world.SetBoundaries(heights, 0, 0));
    ASSERT_TRUE(heights.Resize(17, 17));
    heights.Fill(0);
    EXPECT_TRUE(world.GetClusterBoundariesFromCache(heights, 1, 0));
    EXPECT_EQ(heights.At(0, 16), 7) << "the left edge imposed";
    EXPECT_EQ(heights.At(1, 16), 0);
    DTMRasterPatch narrow;
    ASSERT_TRUE(narrow.Resize(33, 9));
    ASSERT_TRUE(world.SetBoundaries(narrow, 0, 0));
    EXPECT_FALSE(world.GetClusterBoundariesFromCache(heights, 1, 0));
    EXPECT_TRUE(log.Has("  received non-matching LEFT boundary:"));
    EXPECT_TRUE(log.Has("   o boundary  : X:1056, Y:[6144,6152]"));

    // A patch of one coarsest cluster beyond the maximum is logged as needing partitions.
    terrain_fixture::CurrentSettings().maxSystemSize = 100;
    DTMConfiguration small;
    ASSERT_TRUE(Configure(small));
    DTMCompilationWorld partitioned;
    LogCapture partitionLog;
    ASSERT_TRUE(partitioned.Prepare(small));
    EXPECT_TRUE(partitionLog.Has("  o grid size          : 3 x 2 patches"));
    EXPECT_TRUE(partitionLog.Has("    -> requires partitioning of work patches."));
}

TEST_F(DTMWorldTest, PreparationFailures)
{
    struct Case {
        const char* name;
        double left, bottom;
        int pixels;
        double tieY;
        const char* message;
    };
    const Case cases[] = {
        { "narrower than a coarsest cluster", 8.0, 48.0, 12, 0.0,
            "Cannot create work grid, because rectangle of source data" },
        { "equator and a tie point off it", 8.0, -0.125, 32, kPixel * 16,
            "  with a compilation area overlapping the equator." },
    };
    for (const Case& c : cases) {
        TempFolder folder("dtmprepare");
        std::vector<int16_t> samples(c.pixels * c.pixels, 50);
        ASSERT_TRUE(WriteElevationTile(
            folder.file("a.tif"), c.pixels, c.pixels, samples, c.left, c.bottom + c.pixels * kPixel, kPixel, kPixel));
        DTMConfiguration config;
        ASSERT_TRUE(terrain_fixture::SmallTerrain(config, ZtString::FromUtf8(folder.path().string().c_str())));
        config.m_tieY = c.tieY;
        DTMCompilationWorld world;
        LogCapture log;
        AssertionRecorder assertions;
        EXPECT_FALSE(world.Prepare(config)) << c.name;
        EXPECT_TRUE(log.Has(c.message)) << c.name;
        EXPECT_TRUE(log.Has("DTMCompilationWorld::Prepare: FAILED")) << c.name;
        EXPECT_EQ(world.GetState(), 1) << c.name;
        EXPECT_EQ(world.GetNumColumns(), 0) << c.name;
    }
    // The same area across the equator with the tie point on it is accepted; the clusters just north
    // and just south of it share the normal cluster of ring 0.
    TempFolder folder("dtmequator");
    ClusterFixtureBuilder cluster(folder.file("cluster.dbs"));
    std::vector<int16_t> samples(32 * 32, 50);
    ASSERT_TRUE(WriteElevationTile(folder.file("a.tif"), 32, 32, samples, 8.0, 0.125, kPixel, kPixel));
    DTMConfiguration config;
    ASSERT_TRUE(terrain_fixture::SmallTerrain(config, ZtString::FromUtf8(folder.path().string().c_str())));
    DTMCompilationWorld world;
    ASSERT_TRUE(world.Prepare(config));
    ASSERT_TRUE(world.Compile());
    bool north = false;
    bool south = false;
    for (const auto& stored : terrain_fixture::ReadClusters()) {
        const int64_t span = int64_t(stored.n - 1) << stored.level;
        if (stored.bottom == 0)
            north = north || stored.normalIndex == 0;
        if (stored.bottom == -span)
            south = south || stored.normalIndex == 0;
        EXPECT_GE(stored.normalIndex, 0);
        for (int16_t height : stored.heights)
            ASSERT_EQ(height, 50);
    }
    EXPECT_TRUE(north);
    EXPECT_TRUE(south);
    EXPECT_EQ(world.GetStatistic().GetMinLatitudeIndex(2), 0);
    EXPECT_EQ(world.GetStatistic().GetMaxLatitudeIndex(2), 0) << "ring 0 on both sides";
}

TEST_F(DTMWorldTest, CompiledClustersMatchTheSurfaceAndShareTheirBorders)
{
    ClusterFixtureBuilder cluster(m_folder.file("cluster.dbs"));
    const std::string tiles = m_folder.path().string() + "/tiles";
    std::filesystem::create_directories(tiles);
    ASSERT_TRUE(terrain_fixture::WriteSurfaceTiles(tiles, 3, 2));
    // Patches of two clusters side by side, and patches of one cluster cut into 2 x 2 (p = 1) and
    // 4 x 4 (p = 2) partitions on layer 0.
    for (int32_t maxSystemSize : { 2 * 17 * 17, 100, 30 }) {
        dbCursor<DbDTMCluster>(dbCursorForUpdate).removeAll();
        terrain_fixture::CurrentSettings().maxSystemSize = maxSystemSize;
        DTMConfiguration config;
        ASSERT_TRUE(terrain_fixture::SmallTerrain(config, ZtString::FromUtf8(tiles.c_str())));
        DTMCompilationWorld world;
        AssertionRecorder assertions;
        LogCapture log;
        ASSERT_TRUE(world.Prepare(config));
        ASSERT_TRUE(world.Compile()) << maxSystemSize;
        EXPECT_EQ(world.GetState(), 7);
        EXPECT_EQ(assertions.Count(), 0u) << maxSystemSize;
        EXPECT_TRUE(log.Has("Start Compilation of Work Patches"));
        EXPECT_TRUE(log.Has("Accomplishing DTM clusters ..."));

        const std::vector<terrain_fixture::StoredCluster> clusters = terrain_fixture::ReadClusters();
        ASSERT_FALSE(clusters.empty());
        EXPECT_EQ(terrain_fixture::FindBorderMismatch(clusters), "") << maxSystemSize;
        EXPECT_EQ(terrain_fixture::FindCoverageFault(clusters, 1024, 6144, 1024 + 48, 6144 + 32, 3), "")
            << maxSystemSize;
        for (const auto& stored : clusters) {
            EXPECT_LE(stored.maxLayer - stored.minLayer, config.m_clusterConstantK);
            EXPECT_EQ(stored.normalIndex,
                static_cast<int32_t>((stored.bottom + (4 << stored.level) / 2) / (4 << stored.level)));
        }
        // A plane is reproduced within the finest accuracy wherever it was stored.
        for (int32_t level = 0; level < 3; level++)
            EXPECT_LE(terrain_fixture::MaxSurfaceDistance(clusters, 1024, 6144, 1024 + 48, 6144 + 32, level), 4.0)
                << "level " << level << ", maximum system size " << maxSystemSize;
        const DTMCompilationStatistic& statistic = world.GetStatistic();
        EXPECT_TRUE(statistic.HasClusters(2));
        EXPECT_EQ(statistic.GetMinLatitudeIndex(2), 6144 / 16);
        EXPECT_EQ(statistic.GetMaxLatitudeIndex(2), 6144 / 16 + 1);
    }
}

TEST_F(DTMWorldTest, AFailedStepIsNotOverwrittenAndStoresNothing)
{
    // Heights of -32768 taken as they are: the surface rounds to the missing-value mark. The hand-over
    // to the cache after it succeeds, but the patch stays failed and stores no cluster.
    ClusterFixtureBuilder cluster(m_folder.file("cluster.dbs"));
    std::vector<int16_t> samples(32 * 16, -32768);
    ASSERT_TRUE(WriteElevationTile(m_folder.file("a.tif"), 32, 16, samples, 8.0, 48.125, kPixel, kPixel));
    terrain_fixture::CurrentSettings().minValidHeight = -32768;
    terrain_fixture::CurrentSettings().maxValidHeight = 32767;
    terrain_fixture::CurrentSettings().maxSystemSize = 17 * 17;
    DTMConfiguration config;
    ASSERT_TRUE(Configure(config));
    DTMCompilationWorld world;
    ASSERT_TRUE(world.Prepare(config));
    ASSERT_EQ(world.GetNumColumns(), 2);
    AssertionRecorder assertions;
    LogCapture log;
    EXPECT_FALSE(world.Compile());
    EXPECT_TRUE(log.Mentions("  detected invalid value -32768 ("));
    EXPECT_TRUE(log.Has("  work patch (0,0) failed on d-Layer 0; its clusters are not stored"));
    EXPECT_FALSE(log.Mentions("work patch (1,0)")) << "the first failure ends the compilation";
    EXPECT_EQ(dbCursor<DbDTMCluster>().select(), 0);
    EXPECT_NE(world.GetState(), 7);
}

TEST_F(DTMWorldTest, ConversionAndChecksOfPatchSteps)
{
    ASSERT_TRUE(terrain_fixture::WriteSurfaceTiles(m_folder.path().string(), 1, 1));
    DTMConfiguration config;
    ASSERT_TRUE(Configure(config));
    config.m_topAccuracy = 4;
    DTMCompilationWorld world;
    ASSERT_TRUE(world.Prepare(config));

    // Heights in multiples of the accuracy, clamped short of the type's limits.
    RectPlane<double> plane;
    ASSERT_TRUE(plane.Resize(5, 1));
    const double values[5] = { 5.9, -6.0, -40000.0, 40000.0, -32768.0 };
    const int16_t expected[5] = { 4, -8, -32767, 32766, -32768 };
    for (int i = 0; i < 5; i++)
        plane.At(i, 0) = values[i];
    DTMRasterPatch patch;
    LogCapture log;
    ASSERT_TRUE(world.RectPlaneToRasterPatch(plane, patch));
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(patch.At(i, 0), expected[i]) << values[i];
    EXPECT_TRUE(log.Has("   -> truncated 2 values"));
    EXPECT_TRUE(log.Has("    o minimum source value: -40000.00"));
    EXPECT_EQ(patch.GetInfo().m_minimum, -32768);
    EXPECT_FALSE(world.SearchInvalidValues(patch, -32768, 2));
    EXPECT_TRUE(log.Has("  detected invalid value -32768 (1 times) in patch on d-Layer 2"));
    DTMRasterPatch empty;
    EXPECT_TRUE(world.SearchInvalidValues(empty, -32768, 0));

    // Cluster lines of a fine and a coarse layer: complete clusters, matching sizes, equal values.
    const struct {
        uint32_t fineSize, coarseSize;
        int changeX, changeY; // a fine point changed, -1: none
        bool result;
        const char* message;
    } cases[] = {
        { 9, 5, -1, -1, true, nullptr },
        { 9, 5, 4, 6, true, nullptr }, // inside a cluster: not compared
        { 9, 5, 8, 6, false, "   - fine patch (8,6): 1" },
        { 9, 5, 2, 0, false, "   - coarse patch (1,0): 0" },
        { 8, 5, -1, -1, false, "  patches do not contain complete clusters (5 x 5)" },
        { 17, 5, -1, -1, false, "  patch dimensions do not correspond" },
    };
    for (const auto& c : cases) {
        RectPlane<int16_t> fine;
        RectPlane<int16_t> coarse;
        ASSERT_TRUE(fine.Resize(c.fineSize, c.fineSize));
        ASSERT_TRUE(coarse.Resize(c.coarseSize, c.coarseSize));
        fine.Fill(0);
        coarse.Fill(0);
        if (c.changeX >= 0)
            fine.At(c.changeX, c.changeY) = 1;
        LogCapture compareLog;
        EXPECT_EQ(world.CompareClusterBoundaries(fine, coarse, 3, 4, 1), c.result) << c.fineSize << " " << c.changeX;
        if (c.message != nullptr) {
            EXPECT_TRUE(compareLog.Has(c.message)) << c.message;
            EXPECT_TRUE(compareLog.Has("  work patch (3,4), layers 1->2"));
        }
    }
}

TEST_F(DTMWorldTest, DebugOutputsUnderTheirFlags)
{
    ClusterFixtureBuilder cluster(m_folder.file("cluster.dbs"));
    const std::string tiles = m_folder.path().string() + "/tiles";
    const std::string logs = m_folder.path().string() + "/logs";
    std::filesystem::create_directories(tiles);
    std::filesystem::create_directories(logs);
    ASSERT_TRUE(terrain_fixture::WriteSurfaceTiles(tiles, 2, 1));
    terrain_fixture::CurrentSettings().loggingDirectory = logs;
    terrain_fixture::CurrentSettings().loggingFlags = 0x7f;
    terrain_fixture::CurrentSettings().maxSystemSize = 17 * 17;
    DTMConfiguration config;
    ASSERT_TRUE(terrain_fixture::SmallTerrain(config, ZtString::FromUtf8(tiles.c_str())));
    DTMCompilationWorld world;
    AssertionRecorder assertions;
    ASSERT_TRUE(world.Prepare(config));
    ASSERT_TRUE(world.Compile());
    EXPECT_EQ(assertions.Count(), 0u) << "every accuracy layer of every patch found its clusters";
    const char* const files[] = { "p(000,000)-src.tif", "p(001,000)-src.tif", "p(000,000)-val-L00.tif",
        "p(001,000)-val-L02.tif", "p(000,000)-dev-L01.tif", "p(000,000)-minDL-L01.tif", "p(000,000)-minDL-L02.tif",
        "p(000,000)-ccov-L00.eps", "p(001,000)-ccov-L02.eps", "workGrid.eps", "workGridOnSource.eps" };
    for (const char* file : files)
        EXPECT_TRUE(std::filesystem::exists(logs + "/" + file)) << file;
    EXPECT_FALSE(std::filesystem::exists(logs + "/p(000,000)-minDL-L00.tif")) << "layer 0 has no minimal layers";

    // The heights of the western patch on layer 0 rise eastwards and northwards: red in the
    // south-west (the lowest), blue in the north-east (the highest). Picture row 0 is the north.
    TIFF* tiff = TIFFOpen((logs + "/p(000,000)-val-L00.tif").c_str(), "r");
    ASSERT_NE(tiff, nullptr);
    uint32_t width = 0;
    uint32_t height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    EXPECT_EQ(width, 17u);
    // Deflate pictures are read row by row from the top.
    std::vector<std::vector<uint8_t>> rows(height, std::vector<uint8_t>(TIFFScanlineSize(tiff)));
    for (uint32_t y = 0; y < height; y++)
        ASSERT_EQ(TIFFReadScanline(tiff, rows[y].data(), y, 0), 1) << y;
    EXPECT_EQ(rows[height - 1][0], 255) << "red at the low end";
    EXPECT_EQ(rows[height - 1][2], 0);
    EXPECT_EQ(rows[0][3 * (width - 1) + 2], 255) << "blue at the high end";
    EXPECT_EQ(rows[0][3 * (width - 1)], 0);
    TIFFClose(tiff);

    // The folder followed directly by the name.
    DTMRasterPatch values;
    ASSERT_TRUE(values.Resize(3, 3));
    values.Fill(1);
    EXPECT_TRUE(world.WritePatchValues(values, 5, 12, 2));
    EXPECT_TRUE(std::filesystem::exists(logs + "/p(005,012)-val-L02.tif"));

    // Flags beyond the seven outputs do not switch logging on.
    terrain_fixture::CurrentSettings().loggingFlags = 0x80;
    DTMConfiguration unflagged;
    ASSERT_TRUE(terrain_fixture::SmallTerrain(unflagged, ZtString::FromUtf8(tiles.c_str())));
    DTMCompilationWorld unlogged;
    ASSERT_TRUE(unlogged.Prepare(unflagged));
    EXPECT_FALSE(unlogged.WritePatchValues(values, 5, 13, 2));

    // Without a logging folder nothing is written whatever the flags.
    terrain_fixture::CurrentSettings().loggingFlags = 0x7f;
    terrain_fixture::CurrentSettings().loggingDirectory.clear();
    DTMConfiguration quiet;
    ASSERT_TRUE(terrain_fixture::SmallTerrain(quiet, ZtString::FromUtf8(tiles.c_str())));
    DTMCompilationWorld silent;
    ASSERT_TRUE(silent.Prepare(quiet));
    EXPECT_FALSE(silent.WritePatchValues(values, 5, 12, 2));
}

} // namespace dtm_compilation_world_test
