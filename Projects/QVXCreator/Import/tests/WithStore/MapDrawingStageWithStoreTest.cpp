// The map drawing stage run by the pipeline driver after the routing and geocoding stages, against
// the throw-away MariaDB store, for both supplier families: the map configuration and its layers,
// map clusters with the city centres of the geocoding hierarchy, and every routing edge linked to a
// map layer.
#include "Projects/QVXCreator/Import/tests/WithStore/StageRunSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapConfiguration.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPoint.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/Fixtures/GdfAdminFixtures.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/CustomMapData/MapCityCenterHandler.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

using namespace StoreTest;

namespace {

class MapDrawingStageWithStore : public StageRunWithStore {
};

// Ten named roads of the family in the area, each between junctions of its own (ten routing edges).
void AddRoads(GdfFixtureBuilder& b, dbReference<DbAreaFeature> area)
{
    for (int i = 0; i < 10; i++) {
        GdfLineDef def = GdfFixtureBuilder::RoadDef(2);
        def.attributes.push_back(b.AddAttributes({ GdfAttributeField { u"ON", 0, u"", b.AddName(u"Hauptstraße") } }));
        const dbReference<DbLineFeature> line
            = b.AddRoad(b.AddJunction(2000 * i, 0), b.AddJunction(2000 * i + 1000, 500), def);
        b.AddRelationship(1001, { GdfPart::Of(line), GdfPart::Of(area) });
    }
}

} // namespace

TEST_F(MapDrawingStageWithStore, TheDriverDrawsTheMapOfBothFamilies)
{
    m_storeConfig = WriteConfig(m_databaseName);
    for (const int32_t supplier : { 0, 1 }) {
        SCOPED_TRACE(supplier == 0 ? "navteq" : "teleatlas");
        const std::string gdf = m_folder.file(std::to_string(supplier) + ".dbs");
        if (supplier == 0) {
            BuildGdfGeocodingFixtureFDNT(gdf, [&](GdfFixtureBuilder& b, const GdfGeocodingFixtureFDNT& f) {
                b.Config().m_format = 0;
                AddRoads(b, f.order8);
            });
        } else {
            BuildGdfGeocodingFixtureFDTA(gdf, [&](GdfFixtureBuilder& b, const GdfGeocodingFixtureFDTA& f) {
                b.Config().m_format = 1;
                AddRoads(b, f.order8);
            });
        }
        const std::string cluster = m_folder.file(std::to_string(supplier) + "-cluster.dbs");
        LogCapture log;
        ASSERT_EQ(Compile(gdf, cluster, supplier, log, true,
                      [](AppConfig& job) { job.m_clusterDbConfig.m_createMap = true; }),
            0);
        for (const char* line : { "Start creating map ...", "Finished rebuild of map configuration: OK",
                 "Creating map zoom level 9 (0 real meters).", "Creating map zoom level 0 (11000 real meters).",
                 "Bits EdgePoints PolyPoints" })
            EXPECT_TRUE(log.Has(line)) << line;
        EXPECT_LT(log.IndexOf("Creating map zoom level 9 (0 real meters)."),
            log.IndexOf("Creating map zoom level 0 (11000 real meters)."));
        EXPECT_TRUE(log.Mentions("--- Clustering Export Zone ") && log.Mentions("MapClusterer: complete polygon parts: "));
        EXPECT_TRUE(log.Mentions(" map cluster created."));
        const int linking = log.IndexOf("Linking 10 routing edges to their minimum map layer:");
        EXPECT_GE(linking, 0);
        EXPECT_TRUE(log.Mentions("edges 100.0%, FINISHED")) << "the progress of the link";

        OpenCluster(cluster, gdf);
        {
            dbCursor<DbMapConfiguration> records;
            ASSERT_EQ(static_cast<int>(records.select()), 1);
            ASSERT_EQ(records->m_layers2D.size(), 10u);
            EXPECT_EQ(records->m_layers2D[0].m_resolution, 11000);
            EXPECT_EQ(records->m_layers2D[9].m_resolution, 0);
        }
        // The city centres of the hierarchy, by position: each appears in a cluster that holds it, with
        // the type of its population (capital types for capitals).
        std::map<std::pair<int32_t, int32_t>, std::set<uint16_t>> centres;
        {
            dbCursor<DbAdministrative> areas;
            for (DbAdministrative* area = areas.select() ? areas.get() : nullptr; area != nullptr; area = areas.next()) {
                if (!area->HasOwnCityName())
                    continue;
                std::set<uint16_t>& types = centres[{ area->m_cityCenter.m_x, area->m_cityCenter.m_y }];
                types.insert(MapCityCenterHandler::GetCityType(area->m_population, area->m_isCapitalOfCountry));
                types.insert(MapCityCenterHandler::GetCityType(area->m_population, false));
            }
        }
        ASSERT_FALSE(centres.empty());
        std::set<std::pair<int32_t, int32_t>> seen;
        std::set<int> layers;
        dbCursor<DbMapCluster> clusters;
        dbCursor<DbMapPoint> points;
        for (DbMapCluster* c = clusters.select() ? clusters.get() : nullptr; c != nullptr; c = clusters.next()) {
            layers.insert(c->m_zoomLevel);
            for (const dbReference<DbMapPoint>& reference : c->m_points) {
                const DbMapPoint* point = points.at(reference);
                EXPECT_TRUE(point->m_pos.m_x >= c->m_rect.boundary[0] && point->m_pos.m_x <= c->m_rect.boundary[2]
                    && point->m_pos.m_y >= c->m_rect.boundary[1] && point->m_pos.m_y <= c->m_rect.boundary[3]);
                if (point->m_type < 60000 || point->m_type > 60069)
                    continue;
                const auto centre = centres.find({ point->m_pos.m_x, point->m_pos.m_y });
                ASSERT_NE(centre, centres.end());
                EXPECT_EQ(centre->second.count(point->m_type), 1u) << point->m_type;
                seen.insert(centre->first);
            }
        }
        EXPECT_EQ(seen.size(), centres.size()) << "every city centre is drawn on the detailed layers";
        EXPECT_TRUE(layers.count(9) && layers.count(7));
        dbCursor<DbRoutingEdge> edges;
        int linked = 0;
        for (DbRoutingEdge* edge = edges.select() ? edges.get() : nullptr; edge != nullptr; edge = edges.next()) {
            EXPECT_LE(edge->m_minimumMapLayer, 9);
            linked++;
        }
        EXPECT_EQ(linked, 10);
        CloseCluster();
    }
}
