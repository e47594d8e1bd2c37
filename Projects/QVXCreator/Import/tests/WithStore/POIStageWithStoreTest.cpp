// The POI stage run by the pipeline driver after the routing and geocoding stages, against the
// throw-away MariaDB store, for both supplier families: GDF POIs on their road elements with names,
// edges, areas and units, POI clusters, and the freeway distance of the configuration.
#include "Projects/QVXCreator/Import/tests/WithStore/StageRunSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOICluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/Fixtures/GdfAdminFixtures.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace poi_stage_with_store_test {

using namespace StoreTest;

namespace {

// POIs attached to roads in the GDF input must come out of a full compile as records linked to an
// edge, to areas and to a cluster. AddRoadsWithPOIs extends the geocoding fixture of each family,
// the test compiles the result with POI creation switched on, and cursors then walk the cluster
// database. The expected counts follow from what the helper wrote: two POIs with one official name
// each. Both passes use the store configuration that is set before the loop.
class POIStageWithStore : public StageRunWithStore { };

// Two named roads in the area, each with a restaurant of a known brand on it (relationship 1022).
void AddRoadsWithPOIs(GdfFixtureBuilder& b, dbReference<DbAreaFeature> area)
{
    for (int i = 0; i < 2; i++) {
        GdfLineDef def = GdfFixtureBuilder::RoadDef(2);
        def.attributes.push_back(b.AddAttributes({ GdfAttributeField { u"ON", 0, u"", b.AddName(u"Hauptstraße") } }));
        const dbReference<DbLineFeature> line
            = b.AddRoad(b.AddJunction(2000 * i, 0), b.AddJunction(2000 * i + 1000, 500), def);
        b.AddRelationship(1001, { GdfPart::Of(line), GdfPart::Of(area) });
        GdfPointDef point;
        point.featureClassCode = 7315;
        // The point is the middle of its road: (500, 250) lies halfway between (0, 0) and (1000,
        // 500), and the second restaurant at (2500, 250) halfway along the road that starts at x
        // 2000.
        point.position = DbCoordXYZ { 2000 * i + 500, 250, 0 };
        point.attributes.push_back(b.AddAttributes({ GdfAttributeField { u"ON", 0, u"", b.AddName(u"Burger King") },
            GdfAttributeField { u"BN", 0, u"", b.AddName(u"Burger King") } }));
        const dbReference<DbPointFeature> restaurant = b.AddPoint(point);
        // The point definition names no road, so this relationship is where the input ties the
        // restaurant to its line.
        b.AddRelationship(1022, { GdfPart::Of(line), GdfPart::Of(restaurant) });
    }
}

} // namespace

TEST_F(POIStageWithStore, TheDriverImportsAndClustersThePOIsOfBothFamilies)
{
    m_storeConfig = WriteConfig(m_databaseName);
    for (const int32_t supplier : { 0, 1 }) {
        SCOPED_TRACE(supplier == 0 ? "navteq" : "teleatlas");
        // The supplier number keeps the files of the two passes apart in the shared folder.
        const std::string gdf = m_folder.file(std::to_string(supplier) + "-poi.dbs");
        if (supplier == 0) {
            BuildGdfGeocodingFixtureFDNT(gdf, [&](GdfFixtureBuilder& b, const GdfGeocodingFixtureFDNT& f) {
                b.Config().m_format = 0;
                AddRoadsWithPOIs(b, f.order8);
            });
        } else {
            BuildGdfGeocodingFixtureFDTA(gdf, [&](GdfFixtureBuilder& b, const GdfGeocodingFixtureFDTA& f) {
                b.Config().m_format = 1;
                AddRoadsWithPOIs(b, f.order8);
            });
        }
        const std::string cluster = m_folder.file(std::to_string(supplier) + "-poi-cluster.dbs");
        LogCapture log;
        ASSERT_EQ(Compile(gdf, cluster, supplier, log, true,
                      [](AppConfig& job) { job.m_clusterDbConfig.m_createPOIs = true; }),
            0);
        for (const char* line : { "Start creating POIs ...", "Creating POI Cluster ...", "Committing DB..." })
            EXPECT_TRUE(log.Has(line)) << line;

        OpenCluster(cluster, gdf);
        int pois = 0;
        dbCursor<DbPOI> records;
        for (DbPOI* poi = records.select() ? records.get() : nullptr; poi != nullptr; poi = records.next()) {
            pois++;
            EXPECT_EQ(poi->m_type, 1501);
            EXPECT_FALSE(poi->m_edge.isNull()) << "on its road element";
            EXPECT_FALSE(poi->m_administratives.empty());
            EXPECT_FALSE(poi->m_cluster.isNull());
            // The input gives the same text under both ON and BN, yet just one official name is
            // expected on the record.
            EXPECT_EQ(poi->m_officialNames.size(), 1u);
        }
        // Without this count, a database holding no POIs would pass every check in the loop.
        EXPECT_EQ(pois, 2);
        dbCursor<DbPOICluster> clusters;
        // The number of clusters is left open; it is enough that at least one was written.
        EXPECT_GE(static_cast<int>(clusters.select()), 1);
        dbCursor<DbClusterConfig> configs;
        ASSERT_EQ(static_cast<int>(configs.select()), 1);
        // The test changes only m_createPOIs in the job, so it does not choose this distance
        // itself.
        EXPECT_EQ(configs->m_maxPOIFreewayEdgeDistance, 2000);
        CloseCluster();
    }
}

} // namespace poi_stage_with_store_test
