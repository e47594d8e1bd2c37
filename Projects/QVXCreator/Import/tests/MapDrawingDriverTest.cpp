// The map drawing stage driver through fakes of the supplier parts: the layers from the most
// detailed to the coarsest, edges and polygons simplified per layer and clustered, one polygon group
// id per area over all layers, the layer record, and routing edges linked to their first map layer.
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"
#include "Projects/QVXCreator/Import/tests/MapDrawingTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapConfiguration.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/FeatureProxyFactoryFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/FeatureProxyFactoryFDTA.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/Lines/MapEdgeFactoryFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MapElementProviderFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MapMergingManagerFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MapPolygonFactoryFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapDrawingHandlerFI.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapHardCodedPoints.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapEdge.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPoint.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/NameWriterFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/MapElementProviderFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/MapMergingManagerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/MapPolygonFactoryFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/NameWriterFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/MapElementProviderFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/MapMergingManagerFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/MapPolygonFactoryFDTA.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace map_drawing_driver_test {

using namespace MapDrawingTest;

namespace {

// Line features are drawn from layer 4 on.
class FakeLineProvider : public MapLineElementProviderFD {
public:
    bool AcceptFeature(LineFeatureProxyFI*, const MapLayerConfigurationLines& layer, int32_t& keep) override
    {
        keep = layer.m_layerId >= 4 ? 1 : 0;
        return true;
    }
};

// The same line groups and area features on every layer.
class FakeElementProvider : public MapElementProviderFD {
public:
    int32_t GetLines(const MapLayerConfigurationLines&, MapLineFeatureGroups& groups) override
    {
        MapFeatureIdList group;
        for (uint32_t id : m_lines)
            group.Add(id);
        groups.Add(group);
        return group.GetSize();
    }
    int32_t GetAreaFeatures(const MapLayerConfigurationAreas&, MapFeatureIdList& features) override
    {
        for (uint32_t id : m_areas)
            features.Add(id);
        return features.GetSize();
    }
    MapLineElementProviderFD* GetLineElementProvider() override { return &m_lineProvider; }

    std::vector<uint32_t> m_lines;
    std::vector<uint32_t> m_areas;
    FakeLineProvider m_lineProvider;
};

// Edges of a table by line feature id; an edge may take the next feature of its group with it.
class FakeEdgeFactory : public MapEdgeFactoryFD {
public:
    struct Line {
        uint16_t type;
        Ring points;
        uint32_t merges = 0;
    };
    MapEdge* CreateMapEdge(uint32_t id, const MapLayerConfigurationLines&) override
    {
        m_asked.push_back(id);
        const auto found = m_lines.find(id);
        if (found == m_lines.end())
            return nullptr;
        MapEdge* edge = new MapEdge(found->second.type, 1);
        for (const auto& point : found->second.points)
            edge->m_geometry.Add(PolygonPointOf(point.first, point.second));
        if (found->second.merges != 0 && GetAssignment() != nullptr)
            (*GetAssignment())[found->second.merges] = edge;
        return edge;
    }
    std::map<uint32_t, Line> m_lines;
    std::vector<uint32_t> m_asked;
};

// One square polygon per area feature, of the feature's table entry.
class FakePolygonFactory : public MapPolygonFactoryFD {
public:
    void CreatePolygons(const MapFeatureIdList& features, int32_t first, int32_t last, PolygonList& polygons) override
    {
        for (int32_t i = first; i <= last; i++) {
            const auto found = m_shapes.find(features[i]);
            if (found != m_shapes.end())
                polygons.Add(MakePolygon(found->second, 3));
        }
    }
    std::map<uint32_t, std::vector<Ring>> m_shapes;
};

class MapDrawingDriverTest : public ::testing::Test {
protected:
    MapDrawingDriverTest()
    {
        g_mapDumpFolder = ZtString::FromUtf8(m_dumps.path().string().c_str());
        // Two areas of one outline with other names, and a road and a railway.
        GdfFixtureBuilder& gdf = m_gdf.Builder();
        for (const char16_t* name : { u"See", u"Meer" }) {
            GdfAreaDef area;
            area.featureClassCode = 4310;
            area.boundary = { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 10, 0 }, { 0, 0, 0 } };
            area.attributes = { m_gdf.Attr({ GdfAttributeField { u"ON", 0, u"", m_gdf.Name(name) } }) };
            m_areas.push_back(gdf.AddArea(area).getOid());
        }
        GdfLineDef line;
        line.coordinates = { { 0, 0, 0 }, { 100, 0, 0 } };
        m_line = gdf.AddLine(line);
        m_gdf.Open();
        dbCursor<DbLineFeature> lines;
        m_lineFeatureId = lines.at(m_line)->m_combinedLineFeatureId;

        m_config.m_gdfDatabasePath = ZtString::FromUtf8(m_gdf.Path().c_str());
        m_config.m_createMap2 = false;
        m_handler.reset(new MapDrawingHandlerFI());
        m_handler->SetConfig(&m_config);
        m_handler->SetProxyFactory(&m_proxies);
        m_handler->SetElementProvider(&m_elements);
        m_handler->SetEdgeFactory(&m_edges);
        m_handler->SetPolygonFactory(&m_polygons);
        m_handler->SetMergingManager(&m_merging);
        m_handler->SetNameWriter(&m_names);
    }
    ~MapDrawingDriverTest() override { g_mapDumpFolder = ZtString(); }

    TempFolder m_dumps { "mapdump" };
    GeocodingTest::ClusterDb m_db { 1 };
    GdfFile m_gdf { GdfSupplierFamily::TeleAtlas };
    std::vector<uint32_t> m_areas;
    dbReference<DbLineFeature> m_line;
    uint64_t m_lineFeatureId = 0;
    ClusterDbConfig m_config { true };
    FeatureProxyFactoryFDTA m_proxies;
    FakeElementProvider m_elements;
    FakeEdgeFactory m_edges;
    FakePolygonFactory m_polygons;
    MapMergingManagerFD m_merging;
    NameWriterFDTA m_names;
    std::unique_ptr<MapDrawingHandlerFI> m_handler;
};

} // namespace

TEST_F(MapDrawingDriverTest, LayersFromTheMostDetailedToTheCoarsest)
{
    m_elements.m_lines = { 1, 2, 3, 4 };
    m_edges.m_lines[1] = { 2, { { 0, 0 }, { 300000, 0 }, { 300000, 300000 } } };
    m_edges.m_lines[2] = { 8, { { 0, 10 }, { 300000, 10 } }, 3 };
    m_edges.m_lines[4] = { 10, { { 0, 20 }, { 40, 20 } } }; // a short waterway: the coarse layers drop it
    m_elements.m_areas = m_areas;
    m_polygons.m_shapes[m_areas[0]] = { Square(0, 0, 200000, 200000) };
    m_polygons.m_shapes[m_areas[1]] = { Square(0, 0, 200000, 200000) };
    // A routing edge of layer 0 whose line feature is drawn from layer 4 on, one of layer 6 (not read).
    const dbReference<DbRoutingNode> a = m_db->AddRoutingNode(0, 0);
    const dbReference<DbRoutingNode> b = m_db->AddRoutingNode(100, 0);
    RoutingEdgeDef road;
    road.nodeA = a;
    road.nodeB = b;
    road.guidance = { GuidanceEdgeDef { { { 0, 0 }, { 100, 0 } }, m_lineFeatureId } };
    const dbReference<DbRoutingEdge> low = m_db->AddRoutingEdge(road);
    road.layer = 6;
    const dbReference<DbRoutingEdge> high = m_db->AddRoutingEdge(road);

    AssertionRecorder assertions;
    LogCapture log;
    m_handler->Run();
    EXPECT_EQ(assertions.Count(), 0u);
    for (const char* line : { "Start creating map ...", "Finished rebuild of map configuration: OK",
             "Creating map zoom level 9 (0 real meters).", "Creating map zoom level 0 (11000 real meters).",
             "Configuration of Map Elements on layer [4]:", "2 polygons with 8 points total.",
             "Linking 2 routing edges to their minimum map layer:", "Bits EdgePoints PolyPoints" })
        EXPECT_TRUE(log.Has(line)) << line;
    EXPECT_LT(log.IndexOf("Creating map zoom level 9 (0 real meters)."),
        log.IndexOf("Creating map zoom level 0 (11000 real meters)."));
    // The most detailed layers keep the waterway and cut the long segments (65535 m on layer 9,
    // 262140 m on layer 8); the coarse layers drop it.
    EXPECT_TRUE(log.Has("3 edges with 19 points total."));
    EXPECT_TRUE(log.Has("3 edges with 10 points total."));
    EXPECT_EQ(log.Count("2 edges with 5 points total."), 8);
    // Feature 3 went into the edge of feature 2: the factory is not asked for it.
    EXPECT_EQ(std::count(m_edges.m_asked.begin(), m_edges.m_asked.end(), 3u), 0);
    EXPECT_EQ(std::count(m_edges.m_asked.begin(), m_edges.m_asked.end(), 1u), 10);

    // The layer record: resolutions from the coarsest layer down.
    dbCursor<DbMapConfiguration> records;
    ASSERT_EQ(static_cast<int>(records.select()), 1);
    std::vector<int32_t> resolutions;
    for (const DbMapLayer2D& layer : records->m_layers2D)
        resolutions.push_back(layer.m_resolution);
    EXPECT_EQ(resolutions, (std::vector<int32_t> { 11000, 7000, 3000, 1030, 300, 150, 40, 25, 12, 0 }));
    EXPECT_TRUE(records->m_layers3D.empty());

    // Clusters on every layer; the two areas keep one group id each over all layers; the waterway
    // only on the two most detailed layers.
    std::set<int> layers;
    std::set<int32_t> ids;
    std::set<int> waterways;
    dbCursor<DbMapCluster> clusters;
    for (DbMapCluster* cluster = clusters.select() ? clusters.get() : nullptr; cluster != nullptr;
         cluster = clusters.next()) {
        layers.insert(cluster->m_zoomLevel);
        for (const dbReference<DbMapPolygon>& polygon : cluster->m_polygons)
            ids.insert(GeocodingTest::Load(polygon).m_id);
        for (const dbReference<DbMapEdge>& edge : cluster->m_edges) {
            if (GeocodingTest::Load(edge).GetTypeHigh() == 10)
                waterways.insert(cluster->m_zoomLevel);
        }
    }
    EXPECT_EQ(layers, (std::set<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
    EXPECT_EQ(ids, (std::set<int32_t> { 1, 2 })) << "one id per named area over all layers";
    EXPECT_EQ(waterways, (std::set<int> { 8, 9 }));

    EXPECT_EQ(GeocodingTest::Load(low).m_minimumMapLayer, 4);
    EXPECT_EQ(GeocodingTest::Load(high).m_minimumMapLayer, 9) << "routing layer 6: the most detailed map layer";
}

TEST_F(MapDrawingDriverTest, GroupIdsEdgesFromOtherPartsAndFixedPoints)
{
    AssertionRecorder assertions;
    LogCapture log;
    // Without names the same outline is the same area; a polygon of 2 points keeps its id.
    std::unique_ptr<MapPolygon> first(MakePolygon({ Square(0, 0, 100, 100) }));
    std::unique_ptr<MapPolygon> again(MakePolygon({ Square(0, 0, 100, 100) }));
    std::unique_ptr<MapPolygon> other(MakePolygon({ Square(0, 0, 100, 90) }));
    m_handler->AssignPolygonGroupId(*first, nullptr);
    m_handler->AssignPolygonGroupId(*again, nullptr);
    m_handler->AssignPolygonGroupId(*other, nullptr);
    EXPECT_EQ(first->m_id, 1u);
    EXPECT_EQ(again->m_id, 1u);
    EXPECT_EQ(other->m_id, 2u);
    MapPolygon line;
    line.m_id = 77;
    line.m_geometry.Add(PolygonPointOf(0, 0));
    line.m_geometry.Add(PolygonPointOf(5, 5));
    m_handler->AssignPolygonGroupId(line, nullptr);
    EXPECT_EQ(line.m_id, 77u);
    // With the names of the source features, equal outlines of other names are other areas.
    MapFeatureIdList see;
    see.Add(m_areas[0]);
    MapFeatureIdList meer;
    meer.Add(m_areas[1]);
    m_handler->AssignPolygonGroupId(*first, &see);
    m_handler->AssignPolygonGroupId(*again, &meer);
    EXPECT_EQ(first->m_id, 3u);
    EXPECT_EQ(again->m_id, 4u);

    // Edges of other parts of the stage: nothing left of it, or stored.
    m_handler->GetMapConfiguration().Rebuild(m_config);
    MapEdge* vanishing = new MapEdge(10, 1);
    vanishing->m_geometry.Add(PolygonPointOf(0, 0));
    vanishing->m_geometry.Add(PolygonPointOf(3, 0));
    EXPECT_EQ(m_handler->AddMapEdge(vanishing), -1) << "index 0 is a stored edge; the rejected edge is deleted";
    MapEdge* kept = new MapEdge(14, 1);
    kept->m_geometry.Add(PolygonPointOf(0, 0));
    kept->m_geometry.Add(PolygonPointOf(30000, 0)); // longer than the accuracy of layer 0
    EXPECT_EQ(m_handler->AddMapEdge(kept), 0);
    EXPECT_EQ(m_handler->GetElements().GetSize(), 1);

    // The regions of China: layers 0 to 7.
    int32_t count = 0;
    const MapHardCodedPoint* table = GetChinaRegionPoints(count);
    EXPECT_EQ(count, 34);
    MapShapeList points;
    EXPECT_EQ(MapDrawingHandlerFI::CreateHardCodedPoints(7, table, count, points), 34);
    EXPECT_EQ(MapDrawingHandlerFI::CreateHardCodedPoints(8, table, count, points), 0);
    const MapPoint& beijing = *static_cast<const MapPoint*>(points[11]);
    EXPECT_EQ(beijing.m_type, 60076);
    EXPECT_EQ(beijing.m_exportZone, 909);
    EXPECT_EQ(beijing.m_names[0].m_text.ToUtf8(), ZtString::FromUtf8("北京市").ToUtf8());
    for (int32_t i = 0; i < points.GetSize(); i++)
        delete points[i];
    EXPECT_TRUE(log.Has("Created 0 points from hard-coded list."));
    EXPECT_EQ(assertions.Count(), 0u);
}

TEST_F(MapDrawingDriverTest, WithoutSwitchesTheLayerListIsStoredEmpty)
{
    m_config.m_createMap = false;
    LogCapture log;
    m_handler->Run();
    EXPECT_TRUE(log.Has("Finished rebuild of map configuration: OK"));
    EXPECT_FALSE(log.Mentions("Creating map zoom level"));
    dbCursor<DbMapConfiguration> records;
    ASSERT_EQ(static_cast<int>(records.select()), 1);
    EXPECT_TRUE(records->m_layers2D.empty());
    EXPECT_TRUE(records->m_layers3D.empty());

    // The 3D layer: its display limit, and no landmarks yet.
    dbCursor<DbMapConfiguration>(dbCursorForUpdate).removeAll();
    m_config.m_createMap2 = true;
    log.Clear();
    m_handler->Run();
    EXPECT_TRUE(log.Has("Creating 3D Landmarks"));
    EXPECT_TRUE(log.Has("Created 0 valid 3D landmarks:"));
    EXPECT_TRUE(log.Has("  finished 3D Landmarks on layer 0"));
    ASSERT_EQ(static_cast<int>(records.select()), 1);
    ASSERT_EQ(records->m_layers3D.size(), 1u);
    EXPECT_EQ(records->m_layers3D[0].m_resolution, 0);
}

namespace {

// Runs the map drawing stage over the GDF database with the family's own element provider, merging
// manager and polygon factory (no edge factory); true when the run succeeded.
template<class PROXIES, class ELEMENTS, class POLYGONS, class MERGING, class NAMES> bool RunAreas(GdfFile& gdf)
{
    ClusterDbConfig config(true);
    config.m_gdfDatabasePath = ZtString::FromUtf8(gdf.Path().c_str());
    config.m_createMap2 = false;
    PROXIES proxies;
    ELEMENTS elements;
    elements.SetConfig(&config);
    elements.SetProxyFactory(&proxies);
    MapEdgeFactoryFD edges;
    POLYGONS polygons;
    MERGING merging;
    NAMES names;
    MapDrawingHandlerFI handler;
    handler.SetConfig(&config);
    handler.SetProxyFactory(&proxies);
    handler.SetElementProvider(&elements);
    handler.SetEdgeFactory(&edges);
    handler.SetPolygonFactory(&polygons);
    handler.SetMergingManager(&merging);
    handler.SetNameWriter(&names);
    handler.Run();
    return !handler.HasFailed();
}

} // namespace

// A lake cut at a dataset section border, with an island hole in one half, merges into one polygon
// with its hole on the layers that draw lakes.
TEST(MapDrawingAreas, LakeAcrossTwoSectionsWithAHole)
{
    TempFolder dumps("mapdump");
    g_mapDumpFolder = ZtString::FromUtf8(dumps.path().string().c_str());
    GeocodingTest::ClusterDb db { 1 };
    GdfFile gdf(GdfSupplierFamily::TeleAtlas);
    GdfFixtureBuilder& builder = gdf.Builder();
    auto node = [&](int32_t x, int32_t y) { return builder.AddNode(DbCoordXYZ { x, y, 0 }); };
    const int32_t k = 10000; // the halves lie within 25 km of each other
    GdfAttributeField lake;
    lake.type = u"WT";
    lake.valueInt = 2;
    GdfAreaDef def;
    def.featureClassCode = 4310;
    def.attributes = { gdf.Attr({ lake }), gdf.Attr({ GdfAttributeField { u"ON", 0, u"", gdf.Name(u"See") } }) };
    // West half, section 1, with an island (a counter-clockwise ring of the face); its border edge at
    // x = 2k runs down.
    const dbReference<DbNewNode> a = node(0, 0);
    const dbReference<DbNewNode> b = node(0, 2 * k);
    const dbReference<DbNewNode> c = node(2 * k, 2 * k);
    const dbReference<DbNewNode> d = node(2 * k, 0);
    std::vector<std::pair<dbReference<DbEdge>, bool>> west { { builder.AddEdge(a, b), false },
        { builder.AddEdge(b, c), false }, { builder.AddEdge(c, d), false }, { builder.AddEdge(d, a), false } };
    const std::vector<dbReference<DbNewNode>> island
        = { node(k / 2, k / 2), node(k, k / 2), node(k, k), node(k / 2, k) };
    for (size_t i = 0; i < island.size(); i++)
        west.emplace_back(builder.AddEdge(island[i], island[(i + 1) % island.size()]), false);
    builder.AddArea(def, { builder.AddFace(west) });
    // East half, section 2: its own copy of the border edge, stored the same way, run upwards.
    builder.UseSection(builder.AddDatasetSection(1, 2));
    const dbReference<DbNewNode> c2 = node(2 * k, 2 * k);
    const dbReference<DbNewNode> d2 = node(2 * k, 0);
    const dbReference<DbNewNode> e = node(4 * k, 2 * k);
    const dbReference<DbNewNode> f = node(4 * k, 0);
    builder.AddArea(def,
        { builder.AddFace({ { builder.AddEdge(c2, d2), true }, { builder.AddEdge(c2, e), false },
            { builder.AddEdge(e, f), false }, { builder.AddEdge(f, d2), false } }) });
    gdf.Open();
    LogCapture log;
    EXPECT_TRUE((RunAreas<FeatureProxyFactoryFDTA, MapElementProviderFDTA, MapPolygonFactoryFDTA, MapMergingManagerFDTA,
        NameWriterFDTA>(gdf)));
    // One merged polygon on every layer that draws lakes: the outline's four corners and the hole's
    // four, and the ring's first point, a border node on the straight outline that the simplification
    // keeps as the start of the ring (the other border node is simplified away).
    EXPECT_GE(log.Count("1 polygons with 9 points total."), 5);
    EXPECT_FALSE(log.Mentions("2 polygons with"));
    int holes = 0;
    dbCursor<DbMapCluster> clusters;
    for (DbMapCluster* cluster = clusters.select() ? clusters.get() : nullptr; cluster != nullptr;
         cluster = clusters.next()) {
        for (const dbReference<DbMapPolygon>& reference : cluster->m_polygons) {
            const DbMapPolygon polygon = GeocodingTest::Load(reference);
            EXPECT_EQ(polygon.m_type, 4) << "lake";
            holes += MapDrawingTest::Rings(polygon.m_geometry).size() == 2 ? 1 : 0;
        }
    }
    EXPECT_GT(holes, 0);
    g_mapDumpFolder = ZtString();
}

// A NAVTEQ land-use area without feature type has no drawing category: it is logged, builds nothing
// and the stage fails.
TEST(MapDrawingAreas, AnAreaWithoutCategoryFailsTheRun)
{
    TempFolder dumps("mapdump");
    g_mapDumpFolder = ZtString::FromUtf8(dumps.path().string().c_str());
    GeocodingTest::ClusterDb db { 1 };
    GdfFile gdf(GdfSupplierFamily::Navteq);
    GdfAreaDef def;
    def.featureClassCode = 7110;
    def.boundary = { { 0, 0, 0 }, { 20000, 0, 0 }, { 20000, 20000, 0 }, { 0, 20000, 0 }, { 0, 0, 0 } };
    gdf.Builder().AddArea(def);
    gdf.Open();
    LogCapture log;
    AssertionRecorder assertions;
    EXPECT_FALSE((RunAreas<FeatureProxyFactoryFDNT, MapElementProviderFDNT, MapPolygonFactoryFDNT,
        MapMergingManagerFDNT, NameWriterFDNT>(gdf)));
    EXPECT_TRUE(log.Mentions("No attribute FEATURE_TYPE(@4) in area feature"));
    EXPECT_TRUE(log.Mentions("MapPolygonFactoryFDNT::CreatePolygons: no drawing category for area feature"));
    EXPECT_FALSE(log.Mentions("1 polygons with"));
    g_mapDumpFolder = ZtString();
}

} // namespace map_drawing_driver_test
