// The map drawing stage run by the pipeline driver after the routing and geocoding stages, against
// the throw-away MariaDB store, for both supplier families: the map configuration and its layers,
// map clusters with the city centres of the geocoding hierarchy, and every routing edge linked to a
// map layer.
#include "Projects/QVXCreator/Import/tests/WithStore/StageRunSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapConfiguration.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPoint.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPolygon.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/Fixtures/GdfAdminFixtures.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/CustomMapData/MapCityCenterHandler.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/MountainPolygonConfiguration.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/MountainPolygonHandler.h"
#include "Projects/QVXCreator/Import/tests/MapDrawingTestSupport.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace map_drawing_stage_with_store_test {

using namespace StoreTest;

namespace {

// Each test builds its input in the scratch folder, compiles it with a lambda that adjusts the
// job, then walks the finished cluster database with cursors and compares its records and the
// captured log with values known from the input. The fixture class adds nothing of its own; the
// folder, the database name and the store configuration are inherited. m_storeConfig is filled
// before Compile is called. The first two tests take ten roads from AddRoads, while the third runs
// in map-only mode on mountain polygons it has exported itself.
class MapDrawingStageWithStore : public StageRunWithStore { };

// Ten named roads of the family in the area, each between junctions of its own (ten routing edges).
void AddRoads(GdfFixtureBuilder& b, dbReference<DbAreaFeature> area)
{
    for (int i = 0; i < 10; i++) {
        GdfLineDef def = GdfFixtureBuilder::RoadDef(2);
        def.attributes.push_back(b.AddAttributes({ GdfAttributeField { u"ON", 0, u"", b.AddName(u"Hauptstraße") } }));
        // Road 1 runs from (2000, 0) to (3000, 500) and road 2 starts at x 4000, so a gap of 1000
        // keeps neighbours from sharing a junction. The edge count of 10 expected by the first
        // test depends on this.
        const dbReference<DbLineFeature> line
            = b.AddRoad(b.AddJunction(2000 * i, 0), b.AddJunction(2000 * i + 1000, 500), def);
        // AddRoad is given no area, so this relationship is what places the road in the area.
        b.AddRelationship(1001, { GdfPart::Of(line), GdfPart::Of(area) });
    }
}

} // namespace

TEST_F(MapDrawingStageWithStore, TheDriverDrawsTheMapOfBothFamilies)
{
    m_storeConfig = WriteConfig(m_databaseName);
    for (const int32_t supplier : { 0, 1 }) {
        SCOPED_TRACE(supplier == 0 ? "navteq" : "teleatlas");
        // Both passes share one folder, so the file names begin with the supplier number to keep
        // the second compile away from the databases of the first.
        const std::string gdf = m_folder.file(std::to_string(supplier) + ".dbs");
        if (supplier == 0) {
            BuildGdfGeocodingFixtureFDNT(gdf, [&](GdfFixtureBuilder& b, const GdfGeocodingFixtureFDNT& f) {
                // The format number agrees with the supplier number handed to Compile: 0 in this
                // branch, 1 in the other.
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
        // The first supplier's configuration switches landmarks on, which need their model folder.
        const std::string supplierFolder = m_folder.file("supplier");
        // The same folder is asked for on both passes. create_directories makes the missing
        // parents and accepts a folder that already exists, so the second pass does not fail here.
        std::filesystem::create_directories(supplierFolder + "/0Q0/3DLandmarks/OBJ");
        // A result other than 0 ends the test, since everything below reads the database this run
        // has to write.
        ASSERT_EQ(Compile(gdf, cluster, supplier, log, true,
                      [&](AppConfig& job) {
                          job.m_clusterDbConfig.m_createMap = true;
                          job.m_clusterDbConfig.m_supplierBasePaths[0] = ZtString(supplierFolder.c_str());
                      }),
            0);
        for (const char* line : { "Start creating map ...", "Finished rebuild of map configuration: OK",
                 "Creating map zoom level 9 (0 real meters).", "Creating map zoom level 0 (11000 real meters).",
                 "Bits EdgePoints PolyPoints" })
            EXPECT_TRUE(log.Has(line)) << line;
        // The zoom levels are worked from the most detailed, 9, to the coarsest, 0. Both messages
        // are confirmed in the loop above first, because a message that was never logged has no
        // position to compare.
        EXPECT_LT(log.IndexOf("Creating map zoom level 9 (0 real meters)."),
            log.IndexOf("Creating map zoom level 0 (11000 real meters)."));
        EXPECT_TRUE(
            log.Mentions("--- Clustering Export Zone ") && log.Mentions("MapClusterer: complete polygon parts: "));
        EXPECT_TRUE(log.Mentions(" map cluster created."));
        // The 10 in the message is the number of roads made by AddRoads, with one routing edge for
        // each.
        const int linking = log.IndexOf("Linking 10 routing edges to their minimum map layer:");
        EXPECT_GE(linking, 0);
        EXPECT_TRUE(log.Mentions("edges 100.0%, FINISHED")) << "the progress of the link";

        OpenCluster(cluster, gdf);
        {
            dbCursor<DbMapConfiguration> records;
            ASSERT_EQ(static_cast<int>(records.select()), 1);
            // The index of a layer is its zoom level, so ten layers give the levels 0 to 9 and the
            // two resolutions below match the log messages above. The size has to be asserted
            // before elements 0 and 9 are read.
            ASSERT_EQ(records->m_layers2D.size(), 10u);
            EXPECT_EQ(records->m_layers2D[0].m_resolution, 11000);
            EXPECT_EQ(records->m_layers2D[9].m_resolution, 0);
        }
        // The city centres of the hierarchy, by position: each appears in a cluster that holds it, with
        // the type of its population (capital types for capitals).
        std::map<std::pair<int32_t, int32_t>, std::set<uint16_t>> centres;
        {
            dbCursor<DbAdministrative> areas;
            for (DbAdministrative* area = areas.select() ? areas.get() : nullptr; area != nullptr;
                 area = areas.next()) {
                // An area without a city name of its own contributes no centre. A city point drawn
                // at such a place, with no other area centred there, would fail the lookup further
                // down.
                if (!area->HasOwnCityName())
                    continue;
                // The key is the position because a map point is matched back to its area by
                // nothing else. Areas with the same centre share one entry, and their permitted
                // types are merged.
                std::set<uint16_t>& types = centres[{ area->m_cityCenter.m_x, area->m_cityCenter.m_y }];
                // Two types are permitted for the capital of a country, the one for capitals and
                // the one its population alone would give. For other areas both calls have the
                // same arguments, so the set gains a single type.
                types.insert(MapCityCenterHandler::GetCityType(area->m_population, area->m_isCapitalOfCountry));
                types.insert(MapCityCenterHandler::GetCityType(area->m_population, false));
            }
        }
        // With no centres at all, the later comparison of seen and centres would be 0 against 0
        // and would prove nothing.
        ASSERT_FALSE(centres.empty());
        // A set, because the same centre can be drawn in clusters of several layers and must count
        // once.
        std::set<std::pair<int32_t, int32_t>> seen;
        std::set<int> layers;
        dbCursor<DbMapCluster> clusters;
        dbCursor<DbMapPoint> points;
        for (DbMapCluster* c = clusters.select() ? clusters.get() : nullptr; c != nullptr; c = clusters.next()) {
            layers.insert(c->m_zoomLevel);
            for (const dbReference<DbMapPoint>& reference : c->m_points) {
                const DbMapPoint* point = points.at(reference);
                // The rectangle is stored as minimum x, minimum y, maximum x, maximum y, and its
                // borders count as inside. This is checked for points of every type, before the
                // city centres are picked out.
                EXPECT_TRUE(point->m_pos.m_x >= c->m_rect.boundary[0] && point->m_pos.m_x <= c->m_rect.boundary[2]
                    && point->m_pos.m_y >= c->m_rect.boundary[1] && point->m_pos.m_y <= c->m_rect.boundary[3]);
                if (point->m_type < 60000 || point->m_type > 60069)
                    continue;
                const auto centre = centres.find({ point->m_pos.m_x, point->m_pos.m_y });
                // This has to stop the test, as the next line reads through the iterator. It also
                // rejects a city point at a position where no named area has its centre.
                ASSERT_NE(centre, centres.end());
                EXPECT_EQ(centre->second.count(point->m_type), 1u) << point->m_type;
                seen.insert(centre->first);
            }
        }
        // Only keys found in centres enter seen, so equal sizes mean equal sets.
        EXPECT_EQ(seen.size(), centres.size()) << "every city centre is drawn on the detailed layers";
        EXPECT_TRUE(layers.count(9) && layers.count(7));
        dbCursor<DbRoutingEdge> edges;
        int linked = 0;
        for (DbRoutingEdge* edge = edges.select() ? edges.get() : nullptr; edge != nullptr; edge = edges.next()) {
            // 9 is the index of the last of the ten layers, so a larger value would point past the
            // configuration.
            EXPECT_LE(edge->m_minimumMapLayer, 9);
            linked++;
        }
        // The count shows that the loop really ran; with no edges its check would pass unnoticed.
        EXPECT_EQ(linked, 10);
        CloseCluster();
    }
}

TEST_F(MapDrawingStageWithStore, PublicTrafficLinesOnTheTwoMostDetailedLayers)
{
    m_storeConfig = WriteConfig(m_databaseName);
    const std::string gdf = m_folder.file("traffic.dbs");
    BuildGdfGeocodingFixtureFDTA(gdf, [&](GdfFixtureBuilder& b, const GdfGeocodingFixtureFDTA& f) {
        b.Config().m_format = 1;
        AddRoads(b, f.order8);
    });
    // Three lines near the roads of the fixture, one of each category.
    MercatorPosition corner;
    // The roads are laid out in Mercator units but the XML takes degrees. Position (0, 0), where
    // the first road begins, is therefore converted and serves as the origin of the three lines.
    corner.m_x = 0;
    corner.m_y = 0;
    const WGSPosition origin = corner.GetWGS();
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PublicTraffic>\n";
    const char* categories[] = { "210", "230", "240" };
    for (int i = 0; i < 3; i++) {
        xml += "<Traffic><ObjID>" + std::to_string(i + 1) + "</ObjID><CatID>" + categories[i] + "</CatID>";
        // The first line carries two names, which the import is expected to join into "A,B"; the
        // last check of this test looks for that text.
        xml += i == 0 ? "<ObjName>A</ObjName><ObjName>B</ObjName>" : "<ObjName>Linie</ObjName>";
        xml += "<GeomLIN>";
        for (int v = 0; v < 3; v++) {
            char point[128];
            // The vertices of a line lie 0.001 degrees of longitude apart, and each further line
            // is moved 0.001 degrees in latitude, so the lines run parallel and never cross. For
            // line i = 2 and vertex v = 1 the offsets are 0.0012 in longitude and 0.002 in
            // latitude.
            std::snprintf(point, sizeof point, "<GeoCode><GeoX>%.6f</GeoX><GeoY>%.6f</GeoY></GeoCode>",
                origin.m_longitude + 0.001 * v + 0.0001 * i, origin.m_latitude + 0.001 * i);
            xml += point;
        }
        xml += "</GeomLIN></Traffic>\n";
    }
    xml += "</PublicTraffic>\n";
    const std::string file = m_folder.file("vantel.xml");
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before the compile reads it.
    std::ofstream(file, std::ios::binary) << xml;
    const std::string cluster = m_folder.file("traffic-cluster.dbs");
    LogCapture log;
    ASSERT_EQ(Compile(gdf, cluster, 1, log, true,
                  [&](AppConfig& job) {
                      job.m_clusterDbConfig.m_createMap = true;
                      job.m_clusterDbConfig.m_importPublicTraffic = true;
                      job.m_clusterDbConfig.m_vantelConfigPath = ZtString::FromUtf8(file.c_str());
                  }),
        0);
    // The three lines are read once for each of the two layers, so the message with the count 3
    // comes twice rather than once with 6.
    EXPECT_EQ(log.Count("3 map edges created."), 2) << "read on layers 8 and 9";
    EXPECT_EQ(log.Count("3 VANTEL public traffic edges created."), 2);

    OpenCluster(cluster, gdf);
    std::map<uint16_t, std::set<int>> layersByType;
    std::set<std::string> names;
    dbCursor<DbMapCluster> clusters;
    dbCursor<DbMapEdge> edges;
    for (DbMapCluster* c = clusters.select() ? clusters.get() : nullptr; c != nullptr; c = clusters.next()) {
        for (const dbReference<DbMapEdge>& reference : c->m_edges) {
            const DbMapEdge* edge = edges.at(reference);
            const uint16_t type = edge->GetTypeHigh();
            // Edges of other types are passed over, so that the comparison below sees only the
            // public traffic lines.
            if (type < 14 || type > 16)
                continue;
            layersByType[type].insert(c->m_zoomLevel);
            // The conversion needs a length, which is found by scanning m_text up to its
            // terminating zero.
            for (const DbMapEdgeName& name : edge->m_names)
                names.insert(
                    Utf16ToUtf8(name.m_string.m_text, std::char_traits<char16_t>::length(name.m_string.m_text)));
        }
    }
    // Comparing the whole map catches an absent category or layer as well as a line that also
    // turns up on a coarser layer.
    EXPECT_EQ(
        layersByType, (std::map<uint16_t, std::set<int>> { { 14, { 8, 9 } }, { 15, { 8, 9 } }, { 16, { 8, 9 } } }));
    EXPECT_EQ(names.count("A,B"), 1u);
    CloseCluster();
}

TEST_F(MapDrawingStageWithStore, MountainPolygonsFromAPreparedSetList)
{
    m_storeConfig = WriteConfig(m_databaseName);
    // One set per contour height, the list read from its end.
    const std::string sets = m_folder.file("mpSets");
    std::filesystem::create_directories(sets);
    MountainPolygonConfiguration configuration;
    // The writer is given the folder with a closing slash, while the job below names the same
    // folder without one.
    configuration.m_temporaryDirectory = ZtString::FromUtf8((sets + "/").c_str());
    MountainPolygonHandler writer;
    const int32_t heights[] = { 50, 100, 200, 500, 1000, 1500, 2000, 3000, 4000 };
    for (int32_t i = 0; i < 9; i++) {
        uint16_t category = 0;
        ASSERT_TRUE(MountainPolygonHandler::HeightToDrawingCategory(heights[i], category));
        MountainPolygonHandler::PolygonList polygons;
        // Nested squares 400 km wide and less, the higher inside the lower.
        const int32_t inset = 20000 * i;
        // With i = 0 the square spans 0 to 400000; with i = 8 the inset is 160000, leaving 160000
        // to 240000. The inset stays below half the width, so no square collapses.
        polygons.Add(MapDrawingTest::MakePolygon(
            { MapDrawingTest::Square(inset, inset, 400000 - inset, 400000 - inset) }, category, 1500));
        ASSERT_TRUE(writer.ExportPolygonSet(polygons, heights[i], 0, i, configuration));
        // The test frees the polygon itself once the export has used it. The list still holds the
        // pointer and must not be read after this.
        delete polygons[0];
    }
    // The list is written by the same handler object that exported the sets, and only after all
    // nine exports.
    ASSERT_TRUE(writer.WritePolygonSetList(configuration));

    const std::string cluster = m_folder.file("mountain-cluster.dbs");
    LogCapture log;
    ASSERT_EQ(Compile("", cluster, 1, log, false,
                  [&](AppConfig& job) {
                      job.m_mode = AppConfig::ModeMapOnly;
                      job.m_clusterDbConfig.m_createMap = true;
                      job.m_clusterDbConfig.m_mountainPolygonSetDirectory = ZtString::FromUtf8(sets.c_str());
                      job.m_clusterDbConfig.m_mountainPolygonLogDirectory
                          = ZtString::FromUtf8(m_folder.file("mpLog").c_str());
                  }),
        0);
    EXPECT_TRUE(log.Has("Registered 9 polygon sets as sources"));
    EXPECT_TRUE(log.Mentions("POLYGON SET: 4000 meters,     1 polygons"));

    // The database is opened directly and read-only here, because OpenCluster also takes a GDF
    // path and this run has no GDF database.
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(cluster, dbDatabase::dbReadOnly));
    std::map<int, std::set<uint16_t>> categoriesByLayer;
    dbCursor<DbMapCluster> clusters;
    dbCursor<DbMapPolygon> polygons;
    for (DbMapCluster* c = clusters.select() ? clusters.get() : nullptr; c != nullptr; c = clusters.next()) {
        // An entry for a layer arises only when a polygon is inserted, so a layer whose clusters
        // hold no polygons does not appear in the map.
        for (const dbReference<DbMapPolygon>& reference : c->m_polygons)
            categoriesByLayer[c->m_zoomLevel].insert(polygons.at(reference)->m_type);
    }
    // The first and last elements of the collected types are read below, which is undefined for an
    // empty set.
    ASSERT_FALSE(categoriesByLayer.empty());
    std::set<uint16_t> all;
    for (const auto& layer : categoriesByLayer) {
        EXPECT_LE(layer.first, 4) << "mountain polygons on layers 0 to 4 only";
        for (const uint16_t type : layer.second) {
            EXPECT_GE(type, 23);
            EXPECT_LE(type, 31);
            all.insert(type);
        }
    }
    // Together with the upper limit of 4 checked above, five different layers mean that each of
    // the levels 0 to 4 holds mountain polygons.
    EXPECT_EQ(categoriesByLayer.size(), 5u);
    // The range 23 to 31 has nine values, as many as there are heights. Only its two ends are
    // required to appear on some layer.
    EXPECT_EQ(*all.begin(), 23);
    EXPECT_EQ(*all.rbegin(), 31);
    dbCursor<DbClusterConfig> configs;
    ASSERT_EQ(static_cast<int>(configs.select()), 1);
    EXPECT_EQ(configs->m_supplier, 1);
    EXPECT_EQ(configs->m_majorContentVersion, 2008);
    EXPECT_EQ(configs->m_minorContentVersion, 11);
    ProDatabase::GetClusterDatabase().close();
}

} // namespace map_drawing_stage_with_store_test
