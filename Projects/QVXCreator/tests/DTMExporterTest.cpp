// The terrain exporter on a terrain model made by hand: more clusters in a layer than one leaf
// holds, a cluster used by three layers, a layer without clusters, normal clusters shared by rows.
#include "TestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMConfiguration.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMNormalCluster.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/ExportDTM/DTMExporter.h"
#include "Projects/QVXCreator/tests/TerrainFileReader.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace dtm_exporter_test {

namespace {

const int32_t kHandMadeWest = 80000000;
const int32_t kHandMadeSouth = 480000000;

// Builds a cluster of 3 x 3 points. Ids divisible by 3 are flat at 40, the rest get even heights
// from 0 to 98. Id 1 starts with 14, 18, 30: 2 * (7 + 0), 2 * (7 + 2), 2 * (7 + 8). The second
// rectangle is just the first one doubled, not a projection. The pair level and normalIndex has to
// name a normal cluster that the test also inserts.
DbDTMCluster HandMadeCluster(uint32_t id, int32_t left, int32_t bottom, int32_t width, uint8_t level, uint8_t minLayer,
    uint8_t maxLayer, int32_t normalIndex)
{
    DbDTMCluster cluster;
    cluster.m_clusterID = id;
    cluster.m_wgsRect = dbRectangle(left, bottom, left + width, bottom + width);
    cluster.m_mercRect = dbRectangle(2 * left, 2 * bottom, 2 * (left + width), 2 * (bottom + width));
    cluster.m_numPointsPerRow = 3;
    cluster.m_discretizationLevel = level;
    cluster.m_minLayer = minLayer;
    cluster.m_maxLayer = maxLayer;
    cluster.m_normalPatchIdx = normalIndex;
    // Multiples of the accuracy 2: every third cluster flat, the others in varying steps.
    for (uint32_t k = 0; k < 9; k++)
        cluster.m_heights.append(static_cast<int16_t>(id % 3 == 0 ? 40 : 2 * ((id * 7 + k * k * (id % 5 + 1)) % 50)));
    return cluster;
}

// The values are on the scale where 1000000000 is 1.0, but they are only roughly sines and
// cosines. They vary with index so that the normals of the rows differ: the first m_sinTheta is
// 100000000 for index 0 and 101000000 for index 1.
DbDTMNormalCluster HandMadeNormals(int32_t level, int32_t index)
{
    DbDTMNormalCluster normal;
    normal.m_discretizationLayer = level;
    normal.m_latitudeIndex = index;
    // The loop below assigns by index, so the arrays need their three elements first.
    normal.SetPointsPerRow(3);
    for (uint32_t i = 0; i < 3; i++) {
        normal.m_sinTheta[i] = 100000000 + 1000000 * index + 10000 * static_cast<int32_t>(i);
        normal.m_cosTheta[i] = 990000000 - 100000 * index - 1000 * static_cast<int32_t>(i * i);
        normal.m_sinPhi[i] = 2000000 * static_cast<int32_t>(i);
        normal.m_cosPhi[i] = 1000000000 - 2000 * static_cast<int32_t>(i * i);
    }
    return normal;
}

} // namespace

TEST(DTMExporter, ATerrainMadeByHandReadsBackThroughItsIndex)
{
    TempFolder folder { "dtm-exporter" };
    const std::string database = folder.file("hand.dbs");
    {
        // The block ends the builder's life before the same database is opened read only for the
        // export.
        ClusterFixtureBuilder builder(database);
        DbDTMConfiguration configuration;
        // Has to agree with the nine heights of HandMadeCluster and the three points of
        // HandMadeNormals.
        configuration.m_numPointsPerClusterRow = 3;
        configuration.m_topAccuracy = 2;
        for (int32_t width : { 500, 1000, 2000, 4000, 8000 }) {
            DbDTMLayer layer;
            layer.m_wgsGridWidth = width;
            configuration.m_layers.append(layer);
        }
        insert(configuration);
        // Layer 0: 20 x 15 clusters, one normal cluster per row.
        for (uint32_t row = 0; row < 15; row++) {
            // Ids run without gaps from 0 to 14 * 20 + 19 = 299; a cluster's row is also its
            // normal index.
            for (uint32_t column = 0; column < 20; column++)
                insert(HandMadeCluster(row * 20 + column, kHandMadeWest + 1000 * column, kHandMadeSouth + 1000 * row,
                    1000, 0, 0, 0, static_cast<int32_t>(row)));
            insert(HandMadeNormals(0, static_cast<int32_t>(row)));
        }
        // One coarse cluster for layers 2 to 4, none only for layer 1.
        insert(HandMadeCluster(1000, kHandMadeWest, kHandMadeSouth, 16000, 2, 2, 4, 7));
        // Index 7 exists on level 0 as well, so the index alone does not identify a normal
        // cluster; the level belongs to the key.
        insert(HandMadeNormals(2, 7));
    }
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(database, dbDatabase::dbReadOnly));
    // Declared only after the open has succeeded. It closes the shared database on each way out of
    // the test, a failed ASSERT included, and before folder is destroyed.
    struct CloseAtEnd {
        ~CloseAtEnd() { ProDatabase::GetClusterDatabase().close(); }
    } closeAtEnd;

    AppConfig job(true);
    job.m_clusterDbPath = ZtString::FromUtf8(database.c_str());
    const std::string path = folder.file("hand.dtm");
    job.m_exportConfig.m_outputPath = ZtString::FromUtf8(path.c_str());
    LogCapture log;
    DTMExporter exporter;
    EXPECT_EQ(exporter.Run(job), 0);
    EXPECT_EQ(exporter.GetLayerCount(), 0u) << "reset after the run";

    terrain_file::Reader file;
    ASSERT_TRUE(file.Load(path));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.At(22))), "hand.dbs");
    EXPECT_EQ(file.U32(120), 6u + 4 * 5);
    ASSERT_EQ(file.Layers(), 5u);
    const terrain_file::ClusterSummary summary = terrain_file::CheckClusters(file);
    EXPECT_EQ(summary.fault, "");
    EXPECT_EQ(summary.clusters, 301u);
    EXPECT_EQ(summary.heightRecords.size(), 301u) << "the coarse cluster's record is written once";
    EXPECT_EQ(summary.normalMismatches, 0u);
    // 15 rows on level 0 and the one on level 2; the 20 clusters of a row share a record instead
    // of adding their own.
    EXPECT_EQ(summary.normalRecords.size(), 16u);
    EXPECT_EQ(summary.highestLayerAt.rbegin()->second, 4) << "the coarse cluster comes last";

    // 300 clusters take two leaves and an inner node of two entries; the empty layer has no tree.
    EXPECT_EQ(file.Levels(0), 2u);
    // A 4-byte count and two child entries of 20 bytes.
    EXPECT_EQ(file.RootSize(0), 44u);
    EXPECT_TRUE(log.Has(" |     0 |      300 |      2 |      1 |      2 |"));
    EXPECT_TRUE(log.Has(" |     1 |        0 |      0 |      0 |      0 |"));
    EXPECT_EQ(file.Levels(1), 0u);
    for (uint32_t layer = 2; layer < 5; layer++) {
        EXPECT_EQ(file.Levels(layer), 1u) << layer;
        // A 4-byte count and a single cluster entry of 32 bytes. Each of the three layers has its
        // own leaf, though all refer to the same cluster.
        EXPECT_EQ(file.RootSize(layer), 36u) << layer;
    }
    EXPECT_EQ(file.bytes.size(), file.Root(4) + 8193u);
    EXPECT_TRUE(log.Has("300 clusters on d-layer 0"));
    EXPECT_TRUE(log.Has("No clusters on d-layer 1"));
    EXPECT_TRUE(log.Has("Exported 301 DTM cluster"));
    EXPECT_TRUE(log.Has("Exported 16 DTM normal cluster"));
    // The ids 0, 3 and so on up to 297 are flat, 100 in all; 1000 leaves a remainder of 1 and is
    // not. 100 of 301 is 33.22%.
    EXPECT_TRUE(log.Has(" | CONSTANT_VALUE        |     100 (33.22%) |"));
}

} // namespace dtm_exporter_test
