// The terrain job through the pipeline driver (mode 1) on small GeoTIFF terrains: the configuration
// record with its time stamp, height and normal clusters, the sea-level terrain without sources, and
// runs that fail on a forbidden hole or on sources that are no 16-bit elevation rasters.
#include "TestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMConfiguration.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMNormalCluster.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Driver/QVXCreator.h"
#include "Projects/QVXCreator/Import/DTMFI/DTMHandlerFI.h"
#include "Projects/QVXCreator/tests/TerrainChecks.h"
#include "Projects/QVXCreator/tests/TerrainFixture.h"
#include "Projects/WkCommon/UtilProcs/DateTime.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

int16_t g_terrainSecond = 0;

void FixedTerrainClock(DateTime& now)
{
    now.m_year = 2000;
    now.m_month = 1;
    now.m_day = 1;
    now.m_hour = 0;
    now.m_minute = 0;
    now.m_second = g_terrainSecond;
    now.m_milliseconds = 0;
    now.m_dayOfWeek = 6;
}

class TerrainJobTest : public ::testing::Test {
protected:
    TerrainJobTest()
        : m_job(true)
    {
        terrain_fixture::CurrentSettings() = terrain_fixture::Settings();
        DTMHandlerFI::SetConfigurationSource(&terrain_fixture::SmallTerrain);
        SetDateTimeSource(&FixedTerrainClock);
        g_terrainSecond = 0;
        m_tiles = m_folder.path().string() + "/tiles";
        std::filesystem::create_directories(m_tiles);
        m_clusterPath = m_folder.file("cluster.dbs");
        m_job.m_mode = AppConfig::ModeTerrainOnly;
        m_job.m_clusterDbPath = ZtString::FromUtf8(m_clusterPath.c_str());
        m_job.m_clusterDbConfig.m_dtmSourcePath = ZtString::FromUtf8(m_tiles.c_str());
        m_job.m_exportConfig.m_outputPath = ZtString::FromUtf8(m_folder.file("terrain.dtm").c_str());
        m_creator.SetAppConfig(&m_job);
    }
    ~TerrainJobTest() override
    {
        DTMHandlerFI::SetConfigurationSource(nullptr);
        SetDateTimeSource(nullptr);
        terrain_fixture::CurrentSettings() = terrain_fixture::Settings();
        ProDatabase::GetClusterDatabase().close();
    }

    bool OpenResult() { return ProDatabase::GetClusterDatabase().open(m_clusterPath, dbDatabase::dbReadOnly); }

    TempFolder m_folder { "terrainjob" };
    std::string m_tiles;
    std::string m_clusterPath;
    AppConfig m_job;
    QVXCreator m_creator;
};

} // namespace

TEST_F(TerrainJobTest, TilesWithAHoleBecomeHeightAndNormalClusters)
{
    // 3 x 2 tiles, the north-eastern one missing (emulated sea level).
    ASSERT_TRUE(terrain_fixture::WriteSurfaceTiles(m_tiles, 3, 2, 2, 1));
    LogCapture log;
    EXPECT_EQ(m_creator.RunGuarded(), 0);
    EXPECT_TRUE(log.Has("Detected 1 holes in source grid:"));
    EXPECT_TRUE(log.Has("Cluster Database Time Stamp: 2851200 (01/01/2000, 00:00:00)"));
    EXPECT_TRUE(log.Has("Start Compilation of Work Patches"));
    EXPECT_TRUE(log.Has(" DTM Work Patch (001,001) 100.0%, FINISHED"));
    EXPECT_TRUE(log.Has(" Normal Clusters 100.0%, FINISHED"));
    EXPECT_TRUE(log.Has("Maximum deviations caused by float32 and integer format:"));
    for (const char* axis : { "  dX: ", "  dY: ", "  dZ: " }) {
        bool small = false;
        for (const std::string& text : log.Lines()) {
            if (text.rfind(axis, 0) == 0)
                small = std::stod(text.substr(6)) < 1e-6;
        }
        EXPECT_TRUE(small) << axis;
    }

    ASSERT_TRUE(OpenResult());
    dbCursor<DbDTMConfiguration> configuration;
    ASSERT_EQ(configuration.select(), 1);
    EXPECT_EQ(configuration->m_numPointsPerClusterRow, 5);
    EXPECT_EQ(configuration->m_topAccuracy, 1);
    EXPECT_FALSE(configuration->m_seaLevelFlag);
    ASSERT_EQ(configuration->m_layers.size(), 3u);
    EXPECT_EQ(configuration->m_layers[1].m_wgsGridWidth, 156250) << "1/64 degree";
    EXPECT_EQ(configuration->m_layers[2].m_wgsClusterWidth, 1250000) << "1/8 degree";
    EXPECT_EQ(configuration->GetTimeStamp(), 2851200u);
    EXPECT_EQ(std::string(ZtString(configuration->m_dbProperties.m_srcDirectory).ToUtf8().GetConstData()), m_tiles);

    const std::vector<terrain_fixture::StoredCluster> clusters = terrain_fixture::ReadClusters();
    EXPECT_EQ(terrain_fixture::FindBorderMismatch(clusters), "");
    EXPECT_EQ(terrain_fixture::FindCoverageFault(clusters, 1024, 6144, 1024 + 48, 6144 + 32, 3), "");
    // Away from the hole (the two western columns of tiles, southern row) the plane holds.
    for (int32_t level = 0; level < 3; level++)
        EXPECT_LE(terrain_fixture::MaxSurfaceDistance(clusters, 1024, 6144, 1024 + 16, 6144 + 16, level), 4.0) << level;

    // One normal cluster per layer and ring from the southernmost to the northernmost one in use.
    int expected = 0;
    for (int32_t level = 0; level < 3; level++) {
        int32_t lowest = 1 << 30;
        int32_t highest = -1;
        for (const auto& cluster : clusters) {
            if (cluster.level == level) {
                lowest = std::min(lowest, cluster.normalIndex);
                highest = std::max(highest, cluster.normalIndex);
            }
        }
        expected += highest >= lowest ? highest - lowest + 1 : 0;
    }
    EXPECT_TRUE(log.Has("Writing Normal Clusters (" + std::to_string(expected) + "):"));
    dbCursor<DbDTMNormalCluster> normals;
    ASSERT_EQ(normals.select(), expected);
    int rings[3] = { 0, 0, 0 };
    for (DbDTMNormalCluster* normal = normals.get(); normal != nullptr; normal = normals.next()) {
        ASSERT_GE(normal->m_discretizationLayer, 0);
        ASSERT_LT(normal->m_discretizationLayer, 3);
        rings[normal->m_discretizationLayer]++;
        ASSERT_EQ(normal->m_sinTheta.size(), 5u);
        const double width = 4.0 * std::ldexp(terrain_fixture::kPixel, normal->m_discretizationLayer);
        const double latitude = normal->m_latitudeIndex * width * 0.017453292519943295;
        EXPECT_EQ(normal->m_sinTheta[0], static_cast<int32_t>(std::lround(1e9 * std::sin(latitude))));
        EXPECT_EQ(normal->m_cosPhi[0], 1000000000) << "column 0 lies on the tie point's meridian";
    }
    EXPECT_EQ(rings[2], 2) << "the coarsest layer's two rings";
}

TEST_F(TerrainJobTest, SeaLevelNeedsNoSources)
{
    terrain_fixture::CurrentSettings().seaLevel = true;
    g_terrainSecond = 1;
    EXPECT_EQ(m_creator.RunGuarded(), 0);
    ASSERT_TRUE(OpenResult());
    dbCursor<DbDTMConfiguration> configuration;
    ASSERT_EQ(configuration.select(), 1);
    EXPECT_TRUE(configuration->m_seaLevelFlag);
    EXPECT_EQ(configuration->GetTimeStamp(), 2851201u) << "one second later";
    EXPECT_TRUE(ZtString(configuration->m_dbProperties.m_srcDirectory).IsEmpty());
    const std::vector<terrain_fixture::StoredCluster> clusters = terrain_fixture::ReadClusters();
    ASSERT_FALSE(clusters.empty());
    for (const auto& cluster : clusters) {
        for (int16_t height : cluster.heights)
            ASSERT_EQ(height, 0);
    }
    EXPECT_EQ(terrain_fixture::FindCoverageFault(clusters, 1024, 6144, 1024 + 32, 6144 + 16, 3), "");
}

TEST_F(TerrainJobTest, FailedCompilationsEndTheRunWithoutATerrain)
{
    struct Case {
        const char* name;
        bool holes;
        uint16_t bitsPerSample;
        const char* message;
    };
    const Case cases[] = {
        { "forbidden hole", false, 16, " -> current configuration PROHIBITS source emulation." },
        { "8-bit raster", true, 8, "  could not open file" },
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(m_tiles);
        std::filesystem::create_directories(m_tiles);
        ASSERT_TRUE(terrain_fixture::WriteSurfaceTiles(m_tiles, 2, 2, 1, 1));
        if (c.bitsPerSample != 16) {
            ASSERT_TRUE(terrain_fixture::WriteSurfaceTile(m_tiles, 1, 1, c.bitsPerSample));
        }
        terrain_fixture::CurrentSettings().holes = c.holes;
        LogCapture log;
        EXPECT_EQ(m_creator.RunGuarded(), QVXCreator::ResultTerrain) << c.name;
        EXPECT_TRUE(log.Has(c.message)) << c.name;
        EXPECT_TRUE(log.Has("DTMCompilationWorld::Prepare: FAILED")) << c.name;
        EXPECT_TRUE(log.Has("  compilation of the terrain model failed; no normal clusters written")) << c.name;
        EXPECT_FALSE(log.Has("Writing Normal Clusters (0):")) << c.name;
        ASSERT_TRUE(OpenResult()) << c.name;
        EXPECT_EQ(dbCursor<DbDTMNormalCluster>().select(), 0) << c.name;
        EXPECT_EQ(dbCursor<DbDTMCluster>().select(), 0) << c.name;
        ProDatabase::GetClusterDatabase().close();
    }
}
