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
#include "Projects/QVXCreator/ExportDTM/DTMExporter.h"
#include "Projects/QVXCreator/Import/DTMFI/DTMHandlerFI.h"
#include "Projects/QVXCreator/tests/TerrainChecks.h"
#include "Projects/QVXCreator/tests/TerrainFileReader.h"
#include "Projects/QVXCreator/tests/TerrainFixture.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMFileHeader.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/DateTime.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace terrain_job_test {

namespace {

// Shared by the tests through a global, because the clock hook is a plain function that takes no
// context. It is kept apart from the date so that a test can move the time stamp by one second and
// leave the rest alone.
int16_t g_terrainSecond = 0;
// The date of the fixed clock: year, month, day, hour, minute.
int32_t g_terrainDate[5] = { 2000, 1, 1, 0, 0 };

// Installed with SetDateTimeSource, so the job's time stamps come from the globals above and can
// be compared with fixed numbers. Changing the globals takes effect at the next call; the hook
// need not be installed again.
void FixedTerrainClock(DateTime& now)
{
    now.m_year = g_terrainDate[0];
    now.m_month = static_cast<int16_t>(g_terrainDate[1]);
    now.m_day = static_cast<int16_t>(g_terrainDate[2]);
    now.m_hour = static_cast<int16_t>(g_terrainDate[3]);
    now.m_minute = static_cast<int16_t>(g_terrainDate[4]);
    now.m_second = g_terrainSecond;
    now.m_milliseconds = 0;
    now.m_dayOfWeek = 6;
}

// Holds one terrain job in a temporary folder of its own. Settings, clock, configuration source
// and cluster database are process-wide, so the constructor sets the first three up afresh and the
// destructor puts them back and closes the database; without that, one test's values would leak
// into the next. The creator works on m_job through a pointer, so tests may change the job between
// runs.
class TerrainJobTest : public ::testing::Test {
protected:
    TerrainJobTest()
        : m_job(true)
    {
        terrain_fixture::CurrentSettings() = terrain_fixture::Settings();
        DTMHandlerFI::SetConfigurationSource(&terrain_fixture::SmallTerrain);
        SetDateTimeSource(&FixedTerrainClock);
        g_terrainSecond = 0;
        // The date needs a reset as well as the second, since a test may have left another one in
        // the global array.
        const int32_t start[5] = { 2000, 1, 1, 0, 0 };
        std::copy(start, start + 5, g_terrainDate);
        m_tiles = m_folder.path().string() + "/tiles";
        std::filesystem::create_directories(m_tiles);
        m_clusterPath = m_folder.file("cluster.dbs");
        m_job.m_mode = AppConfig::ModeTerrainOnly;
        m_job.m_clusterDbPath = ZtString::FromUtf8(m_clusterPath.c_str());
        m_job.m_clusterDbConfig.m_dtmSourcePath = ZtString::FromUtf8(m_tiles.c_str());
        m_job.m_exportConfig.m_outputPath = ZtString::FromUtf8(m_folder.file("terrain.dtm").c_str());
        m_creator.SetAppConfig(&m_job);
    }
    // The body runs before the members are destroyed, so the database is closed while m_folder
    // still exists. The close is needed here because a failed ASSERT leaves a test early, possibly
    // with the database open.
    ~TerrainJobTest() override
    {
        DTMHandlerFI::SetConfigurationSource(nullptr);
        SetDateTimeSource(nullptr);
        terrain_fixture::CurrentSettings() = terrain_fixture::Settings();
        ProDatabase::GetClusterDatabase().close();
    }

    // Opens what a run has written, read-only, in the one process-wide cluster database. The
    // cursors in the tests read from it, so this must come after RunGuarded and before the first
    // select. Tests that run the job again close it first.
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
    // The capture has to exist before the run, as the checks below look for lines written during
    // it.
    LogCapture log;
    EXPECT_EQ(m_creator.RunGuarded(), 0);
    EXPECT_TRUE(log.Has("Detected 1 holes in source grid:"));
    EXPECT_TRUE(log.Has("Cluster Database Time Stamp: 2851200 (01/01/2000, 00:00:00)"));
    EXPECT_TRUE(log.Has("Start Compilation of Work Patches"));
    EXPECT_TRUE(log.Has(" DTM Work Patch (001,001) 100.0%, FINISHED"));
    EXPECT_TRUE(log.Has(" Normal Clusters 100.0%, FINISHED"));
    EXPECT_TRUE(log.Has("Maximum deviations caused by float32 and integer format:"));
    // The axis labels are six characters long, so substr(6) starts at the number. A missing line
    // leaves small at false and fails too, and with several lines for an axis the last one
    // decides.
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
    // Angles are stored as integers of 1e-7 degree: 156250 is 0.015625 degree, or 1/64. Grid
    // widths double from layer to layer, so layer 2 has 1/32 degree, and its 5 points per row span
    // 4 intervals, which gives the 1/8 degree checked next.
    EXPECT_EQ(configuration->m_layers[1].m_wgsGridWidth, 156250) << "1/64 degree";
    EXPECT_EQ(configuration->m_layers[2].m_wgsClusterWidth, 1250000) << "1/8 degree";
    EXPECT_EQ(configuration->GetTimeStamp(), 2851200u);
    EXPECT_EQ(std::string(ZtString(configuration->m_dbProperties.m_srcDirectory).ToUtf8().GetConstData()), m_tiles);

    const std::vector<terrain_fixture::StoredCluster> clusters = terrain_fixture::ReadClusters();
    EXPECT_EQ(terrain_fixture::FindBorderMismatch(clusters), "");
    // The bounds count pixels of the finest layer. Three by two tiles of 16 pixels give 48 by 32,
    // and the missing tile must be covered as well, because its heights are emulated and not left
    // out.
    EXPECT_EQ(terrain_fixture::FindCoverageFault(clusters, 1024, 6144, 1024 + 48, 6144 + 32, 3), "");
    // Away from the hole (the two western columns of tiles, southern row) the plane holds.
    for (int32_t level = 0; level < 3; level++)
        EXPECT_LE(terrain_fixture::MaxSurfaceDistance(clusters, 1024, 6144, 1024 + 16, 6144 + 16, level), 4.0) << level;

    // One normal cluster per layer and ring from the southernmost to the northernmost one in use.
    int expected = 0;
    // Counts the rings from lowest to highest per layer, including rings in between that no
    // cluster uses. The start values make a layer without clusters add 0, since -1 lies below 1 <<
    // 30. Rings 384 and 385, for example, add 2.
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
        // These two checks must stay ahead of the counter below: ASSERT ends the test before a bad
        // layer number could index outside rings.
        ASSERT_GE(normal->m_discretizationLayer, 0);
        ASSERT_LT(normal->m_discretizationLayer, 3);
        rings[normal->m_discretizationLayer]++;
        ASSERT_EQ(normal->m_sinTheta.size(), 5u);
        // Five points span four intervals, and the interval doubles with the layer. For layer 2
        // this is 4 * 4 = 16 pixels, the 1/8 degree checked above.
        const double width = 4.0 * std::ldexp(terrain_fixture::kPixel, normal->m_discretizationLayer);
        const double latitude = normal->m_latitudeIndex * width * 0.017453292519943295;
        // Sines and cosines are stored as integers scaled by 1e9, which still fits a signed 32-bit
        // value. The first entry belongs to the latitude at which the ring starts, index times
        // width, converted to radians. The comparison is exact, so the writer has to round to the
        // nearest integer as lround does.
        EXPECT_EQ(normal->m_sinTheta[0], static_cast<int32_t>(std::lround(1e9 * std::sin(latitude))));
        EXPECT_EQ(normal->m_cosPhi[0], 1000000000) << "column 0 lies on the tie point's meridian";
    }
    // The covered area is 32 pixels high and a layer 2 cluster 16, so two rings are expected.
    EXPECT_EQ(rings[2], 2) << "the coarsest layer's two rings";
}

TEST_F(TerrainJobTest, SeaLevelNeedsNoSources)
{
    // Has to be set before the run, which takes its terrain settings from this shared object. The
    // tile folder stays empty in this test.
    terrain_fixture::CurrentSettings().seaLevel = true;
    g_terrainSecond = 1;
    EXPECT_EQ(m_creator.RunGuarded(), 0);
    ASSERT_TRUE(OpenResult());
    dbCursor<DbDTMConfiguration> configuration;
    ASSERT_EQ(configuration.select(), 1);
    EXPECT_TRUE(configuration->m_seaLevelFlag);
    EXPECT_EQ(configuration->GetTimeStamp(), 2851201u) << "one second later";
    // The job does name a tile folder, yet a sea-level terrain must not record it as its source.
    EXPECT_TRUE(ZtString(configuration->m_dbProperties.m_srcDirectory).IsEmpty());
    const std::vector<terrain_fixture::StoredCluster> clusters = terrain_fixture::ReadClusters();
    ASSERT_FALSE(clusters.empty());
    for (const auto& cluster : clusters) {
        for (int16_t height : cluster.heights)
            ASSERT_EQ(height, 0);
    }
    // Without tiles the covered area is 32 by 16 pixels, smaller than in the test with 3 x 2
    // tiles.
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
        // Both cases use the same folder, so it is emptied first; otherwise the 8-bit tile or
        // other leftovers of one case could decide the outcome of the next.
        std::filesystem::remove_all(m_tiles);
        std::filesystem::create_directories(m_tiles);
        ASSERT_TRUE(terrain_fixture::WriteSurfaceTiles(m_tiles, 2, 2, 1, 1));
        // Tile (1,1) was left out just above. Writing it here with the case's bit depth closes the
        // hole, so this case fails on the raster format and not on the hole.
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
        // A failed run still leaves a database that can be opened; what it must not contain is
        // height or normal clusters.
        ASSERT_TRUE(OpenResult()) << c.name;
        EXPECT_EQ(dbCursor<DbDTMNormalCluster>().select(), 0) << c.name;
        EXPECT_EQ(dbCursor<DbDTMCluster>().select(), 0) << c.name;
        // The next case runs the job on the same database path and opens the result again, so this
        // one must be closed first.
        ProDatabase::GetClusterDatabase().close();
    }
}

namespace {

// A terrain file whose write number `write` (counted from 1: header, configuration, then the
// records) reaches the disk with one byte changed: of a height record the first height (or the
// top byte of a plane's base), so every height reads wrong; of a normal record the top byte of the
// first sin theta value.
class RecordDamagingFile : public File {
public:
    RecordDamagingFile(const ZtString& name, uint32_t write, bool height)
        : File(name, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL)
        , m_write(write)
        , m_height(height)
    {
    }
    // The counter is raised first in the condition, so short writes count too and the numbering
    // stays that of the calls. The limit of 40 keeps index 39 inside the buffer; a chosen write
    // shorter than that, such as a 38-byte record of a constant cluster, goes through unchanged.
    int32_t Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override
    {
        if (++m_writes != m_write || count < 40)
            return File::Write(buffer, count, bytesWritten);
        // The change is made in a copy, because the caller's buffer is const and must keep the
        // right values. Only then does the file differ from what the exporter meant to write.
        std::vector<uint8_t> damaged(static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + count);
        // Byte 35 of the record decides which byte is hit: 39 for values from 16 up, 37 below.
        // Flipping the lowest bit of a 16-bit value's top byte moves the value by 256. In a normal
        // record, 0x10 in the top byte of a 32-bit value moves it by 2^28, about 0.27 at the scale
        // of 1e9.
        if (m_height)
            damaged[damaged[35] >= 16 ? 39 : 37] ^= 1;
        else
            damaged[5] ^= 0x10;
        // Passes on the result of the real write with the full count, so the exporter sees a
        // successful write and the damage can show only when the contents are verified.
        return File::Write(damaged.data(), count, bytesWritten);
    }

private:
    uint32_t m_write;
    bool m_height;
    uint32_t m_writes = 0;
};

// Replaces nothing but the creation of the output file, so writing, verification and clean-up run
// through DTMExporter's own code. The write number and the kind of record are handed on to the
// file.
class RecordDamagingExporter : public DTMExporter {
public:
    RecordDamagingExporter(uint32_t write, bool height)
        : m_write(write)
        , m_height(height)
    {
    }

protected:
    std::unique_ptr<File> CreateOutputFile(const ZtString& path) override
    {
        return std::unique_ptr<File>(new RecordDamagingFile(path, m_write, m_height));
    }

private:
    uint32_t m_write;
    bool m_height;
};

// Does not report a failed load, so a caller has to check the size before it compares two results.
std::vector<uint8_t> TerrainFileBytes(const std::string& path)
{
    terrain_file::Reader reader;
    reader.Load(path);
    return reader.bytes;
}

} // namespace

TEST_F(TerrainJobTest, TheTerrainFileReadsBackThroughItsIndex)
{
    struct Case {
        const char* name;
        bool seaLevel;
        const char* contentType;
    };
    const Case cases[] = { { "tiles with a hole", false, "REGULAR" }, { "sea level", true, "SEA LEVEL" } };
    // Day, month, hour and minute have one digit, so the report below shows which of them get a
    // leading zero: 5/3/2009, 7:04h pads the minute alone.
    const int32_t date[5] = { 2009, 3, 5, 7, 4 };
    std::copy(date, date + 5, g_terrainDate);
    ASSERT_TRUE(terrain_fixture::WriteSurfaceTiles(m_tiles, 3, 2, 2, 1));
    const std::string path = m_folder.file("terrain.dtm");
    for (const Case& c : cases) {
        terrain_fixture::CurrentSettings().seaLevel = c.seaLevel;
        LogCapture log;
        ASSERT_EQ(m_creator.RunGuarded(), 0) << c.name;
        // The exporter's temporary name must be gone once the run has succeeded.
        EXPECT_FALSE(std::filesystem::exists(path + ".part")) << c.name;
        terrain_file::Reader file;
        ASSERT_TRUE(file.Load(path)) << c.name;
        const uint64_t size = file.bytes.size();

        // The header.
        const uint32_t expectedHeader[][2] = { { 0, 1 }, { 2, 1 }, { 4, 1 }, { 6, 1109 }, { 8, 7 }, { 90, 0 },
            { 92, 0 }, { 94, 0 }, { 140, 0 }, { 142, 0 }, { 144, c.seaLevel ? 1u : 0u }, { 146, 1 }, { 148, 0 } };
        for (const auto& field : expectedHeader)
            EXPECT_EQ(file.U16(field[0]), field[1]) << c.name << " offset " << field[0];
        // The header takes 150 bytes and the configuration record follows at once, which is why
        // offset 116 holds 150 as well.
        EXPECT_EQ(file.U32(10), 150u);
        EXPECT_EQ(file.U32(14), size) << c.name;
        EXPECT_EQ(file.U32(18), 503090704u) << c.name << ": 5 March 2009, 07:04";
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.At(22))), "cluster.dbs") << c.name;
        // The name has 11 characters and its terminating zero lies at offset 33. Offset 34 is the
        // first byte behind it and must still hold the filler.
        EXPECT_EQ(file.bytes[22 + 12], 0xAA) << c.name;
        EXPECT_EQ(file.U32(96), 0u);
        EXPECT_EQ(file.U32(116), 150u);
        // Three 16-bit values and a 32-bit grid width per layer make 18 bytes. The first height
        // record therefore starts at 150 + 18 = 168, which is checked further down.
        EXPECT_EQ(file.U32(120), 6u + 4 * 3) << c.name;
        // This is the size of the index header, 4 + 12 * 3 = 40 bytes, used again below to find
        // where the fill bytes begin.
        EXPECT_EQ(file.U32(128), 4u + 12 * 3) << c.name;
        EXPECT_TRUE(log.Has(" Creation Date ................. : 5/3/2009, 7:04h")) << c.name;
        EXPECT_TRUE(log.Has(std::string(" Content Type .................. : ") + c.contentType)) << c.name;
        EXPECT_TRUE(log.Has("Total QVX Content (" + std::to_string(size) + " bytes)")) << c.name;

        ASSERT_TRUE(OpenResult()) << c.name;
        dbCursor<DbDTMConfiguration> configuration;
        ASSERT_EQ(configuration.select(), 1);
        EXPECT_EQ(file.U32(86), configuration->GetTimeStamp()) << c.name;
        // The configuration record: L, N, A and the layers' grid widths.
        EXPECT_EQ(file.U16(150), 3u);
        const uint32_t n = file.U16(152);
        EXPECT_EQ(n, 5u);
        EXPECT_EQ(file.U16(154), 1u);
        for (uint32_t layer = 0; layer < 3; layer++)
            EXPECT_EQ(file.I32(156 + 4 * layer), configuration->m_layers[layer].m_wgsGridWidth) << c.name << layer;

        // Every cluster is found by its rectangle in the R-tree of each of its layers, and its
        // record decodes to the database's heights; one record per cluster whatever its layers.
        const terrain_file::ClusterSummary summary = terrain_file::CheckClusters(file);
        EXPECT_EQ(summary.fault, "") << c.name;
        const std::set<uint32_t>& heightRecords = summary.heightRecords;
        ASSERT_FALSE(heightRecords.empty()) << c.name;
        // The set holds record offsets, so equal counts mean that no two clusters share a height
        // record. The comparison with the database then shows that none was left out.
        EXPECT_EQ(heightRecords.size(), summary.clusters) << c.name;
        EXPECT_EQ(heightRecords.size(), static_cast<size_t>(dbCursor<DbDTMCluster>().select())) << c.name;
        if (c.seaLevel) {
            EXPECT_EQ(summary.largestHeight, 38u) << "a flat cluster is one constant";
        }
        // Height records are grouped by their highest layer, the finest first.
        int32_t previous = 0;
        for (const auto& at : summary.highestLayerAt) {
            EXPECT_GE(at.second, previous) << c.name;
            previous = at.second;
        }
        EXPECT_EQ(*heightRecords.begin(), 150u + 6 + 4 * 3) << c.name;
        // A normal cluster shared by several clusters is written once.
        EXPECT_EQ(summary.normalMismatches, 0u) << c.name;
        // Collects the offsets of the normal records. If two normal clusters pointed to the same
        // record, the set would be smaller than the map it is built from.
        std::set<uint32_t> distinctNormals;
        for (const auto& normal : summary.normalRecords)
            distinctNormals.insert(normal.second);
        EXPECT_EQ(distinctNormals.size(), summary.normalRecords.size()) << c.name;
        EXPECT_EQ(static_cast<int>(summary.normalRecords.size()), dbCursor<DbDTMNormalCluster>().select()) << c.name;
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(file.I32(100 + 4 * i), summary.united[i]) << c.name << i;
        EXPECT_EQ(file.U16(132), summary.largestHeight) << c.name;
        EXPECT_EQ(file.U16(134), summary.largestHeight) << c.name;
        EXPECT_EQ(file.U16(136), summary.largestNormal) << c.name;
        EXPECT_EQ(file.U16(138), summary.largestNormal) << c.name;

        // The index header behind the last root, then 0xFF up to 8193 bytes behind that root.
        ASSERT_EQ(file.Layers(), 3u);
        EXPECT_EQ(file.bytes[file.IndexHeader() + 2], 0xBB);
        EXPECT_EQ(file.bytes[file.IndexHeader() + 3], 0xBB);
        for (uint32_t layer = 0; layer < 3; layer++) {
            EXPECT_GE(file.Levels(layer), 1u);
            // A root is a 4-byte entry count followed by its entries. They take 32 bytes when the
            // root is the tree's single level and 20 when there are levels below it: three entries
            // give 100 or 64 bytes.
            EXPECT_EQ(file.RootSize(layer),
                file.Levels(layer) == 1 ? 4 + 32 * file.U32(file.Root(layer)) : 4 + 20 * file.U32(file.Root(layer)));
        }
        EXPECT_EQ(file.Root(2) + file.RootSize(2), file.IndexHeader()) << c.name;
        const uint64_t indexEnd = file.IndexHeader() + 40ull;
        // The padding is measured from the start of the last root, not from the end of the index.
        // With a root of 100 bytes the index header ends 140 bytes behind that start, which leaves
        // 8193 - 140 = 8053 fill bytes. A root too large for this gets none, hence the maximum.
        EXPECT_EQ(size, std::max<uint64_t>(indexEnd, file.Root(2) + 8193ull)) << c.name;
        for (uint64_t at = indexEnd; at < size; at++)
            ASSERT_EQ(file.bytes[at], 0xFF) << at;
        EXPECT_TRUE(log.Has("Appending " + std::to_string(size - indexEnd) + " fill bytes.")) << c.name;
        ProDatabase::GetClusterDatabase().close();
    }
}

// Compares byte for byte, which can hold only because the clock is fixed: creation date and time
// stamp are part of the file.
TEST_F(TerrainJobTest, TwoRunsOnTheSameSourcesWriteTheSameFile)
{
    ASSERT_TRUE(terrain_fixture::WriteSurfaceTiles(m_tiles, 2, 2));
    const std::string first = m_folder.file("terrain.dtm");
    ASSERT_EQ(m_creator.RunGuarded(), 0);
    // The second run keeps its cluster database of the same name in another folder: only the name
    // enters the file.
    const std::string again = m_folder.path().string() + "/again";
    std::filesystem::create_directories(again);
    // The creator sees the new paths through its pointer to m_job. The file name has to stay
    // cluster.dbs, as it is stored in the terrain header.
    m_job.m_clusterDbPath = ZtString::FromUtf8((again + "/cluster.dbs").c_str());
    m_job.m_exportConfig.m_outputPath = ZtString::FromUtf8((again + "/terrain.dtm").c_str());
    ASSERT_EQ(m_creator.RunGuarded(), 0);
    const std::vector<uint8_t> one = TerrainFileBytes(first);
    // Two empty vectors would compare equal, so the size is checked first. A complete file is
    // longer than 8193 bytes because of its padding.
    ASSERT_GT(one.size(), 8193u);
    EXPECT_TRUE(one == TerrainFileBytes(again + "/terrain.dtm"));
}

TEST_F(TerrainJobTest, AFailedTerrainExportLeavesNoFile)
{
    ASSERT_TRUE(terrain_fixture::WriteSurfaceTiles(m_tiles, 2, 2));
    const std::string path = m_folder.file("terrain.dtm");
    struct Case {
        const char* name;
        const char* outputPath; // null: the usual one
        int damage; // 0 none, 1 the first height record, 2 the first normal record
        int32_t result;
        const char* message;
        const char* verdict;
    };
    const Case cases[] = {
        { "empty output path", "", 0, DTMExporter::ResultEmptyPath, "Specified EMPTY file name for QVX.",
            "DTM export failed!" },
        { "missing folder", "missing/terrain.dtm", 0, DTMExporter::ResultCannotOpen, "Could not open QVX file",
            "DTM export failed!" },
        { "damaged height byte", nullptr, 1, DTMExporter::ResultVerifyClusters,
            "  Height values do not match:", "Verification of DTM block FAILED" },
        { "damaged normal record", nullptr, 2, DTMExporter::ResultVerifyNormals,
            "-> Comparing trigonometric integer values", "Verification of normal block FAILED" },
    };
    for (const Case& c : cases) {
        // An older terrain file stays where it is.
        {
            // Written anew for each case, so a case that replaced the file cannot hide behind the
            // one before it.
            std::ofstream older(path, std::ios::binary | std::ios::trunc);
            older << "older terrain";
        }
        // A null path means the usual file, an empty one stays empty, and anything else is placed
        // in the test folder. The temporary string behind the last c_str() lives until the end of
        // this statement, long enough for the conversion.
        m_job.m_exportConfig.m_outputPath = ZtString::FromUtf8(
            c.outputPath == nullptr ? path.c_str() : (*c.outputPath == 0 ? "" : m_folder.file(c.outputPath).c_str()));
        LogCapture log;
        if (c.damage == 0) {
            EXPECT_EQ(m_creator.RunGuarded(), c.result) << c.name;
        } else {
            // The damaged cases need their own exporter, so the creator builds just the database
            // here, with its export switched off. The exporter is then run by hand while that
            // database is open.
            m_job.m_export = false;
            ASSERT_EQ(m_creator.RunGuarded(), 0);
            ASSERT_TRUE(OpenResult());
            // Header and configuration come first, the normal records behind every height record.
            const uint32_t write = c.damage == 1 ? 3 : 3 + static_cast<uint32_t>(dbCursor<DbDTMCluster>().select());
            RecordDamagingExporter exporter(write, c.damage == 1);
            EXPECT_EQ(exporter.Run(m_job), c.result) << c.name;
            EXPECT_FALSE(log.Has(" Content Type .................. : REGULAR")) << "no header report";
            ProDatabase::GetClusterDatabase().close();
            // Switched on again because m_job is shared by the cases; a following case that goes
            // through the creator would otherwise export nothing.
            m_job.m_export = true;
        }
        EXPECT_TRUE(log.Has(c.message)) << c.name;
        EXPECT_TRUE(log.Has(c.verdict)) << c.name;
        EXPECT_FALSE(std::filesystem::exists(path + ".part")) << c.name;
        // The exporter must not create the folder that the output path lacks.
        EXPECT_FALSE(std::filesystem::exists(m_folder.file("missing"))) << c.name;
        std::ifstream older(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(older)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "older terrain") << c.name;
    }
}

// Needs no fixture: the report is printed from a header built in memory, without a job, a database
// or a file.
TEST(TerrainFileHeaderReport, LinesFollowTheHeaderAndItsFormatVersion)
{
    struct Case {
        const char* name;
        uint32_t major, minor, totalSize, contentType;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        { "format 1.1, bytes", 1, 1, 500, 0,
            { " File Type ..................... : 1 (OK)", " Total File Size ............... : 500 ",
                " Content Type .................. : REGULAR", " Minimum Application Version ... : 1.0",
                " Source Database Time Stamp .... : 332233444 (5/3/2009, 7:04:04)",
                " Creation Date ................. : 5/3/2009, 7:04h", " Source Database ............... : db.dbs" },
            { "This log will contain errors." } },
        { "format 1.1, kilobytes, sea level", 1, 1, 3000, 1,
            { " Total File Size ............... : 3000 (2.92969 KB)", " Content Type .................. : SEA LEVEL" },
            {} },
        { "format 1.0, megabytes", 1, 0, 3 << 20, 1, { " Total File Size ............... : 3145728 (3 MB)" },
            { " Content Type .................. : SEA LEVEL", " Content Type .................. : REGULAR" } },
        { "format 0.1", 0, 1, 500, 0,
            { "The minimum compatible header version is 0.2.", "This log will contain errors." }, {} },
    };
    for (const Case& c : cases) {
        // Filled with 0xAA so that fields left unset hold a recognisable value and not zeros that
        // could pass for real ones.
        std::vector<uint8_t> header(OnBDTMFileHeaderWriter::kSize, 0xAA);
        OnBDTMFileHeaderWriter writer(header.data());
        writer.SetU16(OnBDTMFileHeaderWriter::kFileType, 1);
        writer.SetU16(OnBDTMFileHeaderWriter::kFormatMajor, c.major);
        writer.SetU16(OnBDTMFileHeaderWriter::kFormatMinor, c.minor);
        writer.SetHeaderSize();
        // The sizes cover the three forms of the report line: 500 stays in bytes, 3000 / 1024
        // gives 2.92969 KB, and 3 << 20 is exactly 3 MB.
        writer.SetU32(OnBDTMFileHeaderWriter::kTotalFileSize, c.totalSize);
        writer.SetU32(OnBDTMFileHeaderWriter::kCreationDate, 503090704);
        // Given with a folder, although the report must show just db.dbs.
        writer.SetSourceDatabase("/tmp/QVXCreator-a1b2c3/db.dbs");
        writer.SetU32(
            OnBDTMFileHeaderWriter::kSourceTimeStamp, OnBDTMFileHeaderWriter::SourceTimeStamp(2009, 3, 5, 7, 4, 4));
        // Set in all cases, but a format 1.0 header must print no content type line, even with the
        // sea-level value 1 stored here.
        writer.SetU16(OnBDTMFileHeaderWriter::kContentType, c.contentType);
        writer.SetU16(OnBDTMFileHeaderWriter::kMinAppMajor, 1);
        writer.SetU16(OnBDTMFileHeaderWriter::kMinAppMinor, 0);
        // A new capture per case; lines left from an earlier case would upset the checks for
        // absent lines.
        LogCapture log;
        DTMExporter::PrintFileHeader(header.data());
        for (const std::string& line : c.present)
            EXPECT_TRUE(log.Has(line)) << c.name << ": " << line;
        for (const std::string& line : c.absent)
            EXPECT_FALSE(log.Has(line)) << c.name << ": " << line;
    }
}

} // namespace terrain_job_test
