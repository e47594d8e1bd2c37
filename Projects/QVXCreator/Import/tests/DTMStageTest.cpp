// The terrain stage's records with the built-in configuration: the normal clusters of the rings the
// statistic names, with their deviation report.
#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMNormalCluster.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMCompilationStatistic.h"
#include "Projects/QVXCreator/Import/DTMFI/Configuration/DTMConfiguration.h"
#include "Projects/QVXCreator/Import/DTMFI/DTMHandlerFI.h"

#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dtm_stage_test {

TEST(DTMStage, NormalClustersOfTheBuiltInConfiguration)
{
    TempFolder folder("dtmstage");
    ClusterFixtureBuilder cluster(folder.file("cluster.dbs"));
    const ZtString savedDumpFolder = g_mapDumpFolder;
    DTMConfiguration config;
    config.SetDefaults(ZtString("/data/dtm/"));
    g_mapDumpFolder = savedDumpFolder;
    DTMCompilationStatistic statistic;
    ASSERT_TRUE(statistic.InitSizes(config));
    // Layer 3 in rings 2 to 4 (a gap at 3 included), layer 9 in ring 0 alone, no other layer.
    statistic.UpdateLatitudeRange(2, 3);
    statistic.UpdateLatitudeRange(-4, 3);
    statistic.UpdateLatitudeRange(0, 9);
    DTMHandlerFI stage;
    LogCapture log;
    ASSERT_TRUE(stage.WriteNormalClusters(config, statistic));
    EXPECT_TRUE(log.Has("Writing Normal Clusters (4):"));
    EXPECT_TRUE(log.Has(" ... done"));

    dbCursor<DbDTMNormalCluster> normals;
    ASSERT_EQ(normals.select(), 4);
    int perLayer[10] = {};
    for (DbDTMNormalCluster* normal = normals.get(); normal != nullptr; normal = normals.next()) {
        perLayer[normal->m_discretizationLayer]++;
        EXPECT_EQ(normal->m_numPointsPerRow, 17);
        ASSERT_EQ(normal->m_cosTheta.size(), 17u);
        const double step = config.GetClusterWidth(normal->m_discretizationLayer) / 16.0;
        const double first = normal->m_latitudeIndex * 16.0 * step;
        EXPECT_EQ(normal->m_sinTheta[0], std::lround(1e9 * std::sin(first * 0.017453292519943295)));
        EXPECT_EQ(normal->m_sinPhi[16], std::lround(1e9 * std::sin(16.0 * step * 0.017453292519943295)));
        if (normal->m_discretizationLayer == 9) {
            EXPECT_EQ(normal->m_sinTheta[0], 0) << "ring 0 starts at the tie point's latitude";
        }
    }
    EXPECT_EQ(perLayer[3], 3);
    EXPECT_EQ(perLayer[9], 1);
    // Single precision limits what a reader rebuilds; the report gives it in "%.3e" form.
    for (const char* axis : { "  dX: ", "  dY: ", "  dZ: " }) {
        bool small = false;
        for (const std::string& line : log.Lines()) {
            if (line.rfind(axis, 0) == 0)
                small = line.size() == 15 && std::stod(line.substr(6)) < 1e-6;
        }
        EXPECT_TRUE(small) << axis;
    }

    // A statistic without clusters writes none.
    DTMCompilationStatistic empty;
    ASSERT_TRUE(empty.InitSizes(config));
    LogCapture emptyLog;
    ASSERT_TRUE(stage.WriteNormalClusters(config, empty));
    EXPECT_TRUE(emptyLog.Has("Writing Normal Clusters (0):"));
}

} // namespace dtm_stage_test
