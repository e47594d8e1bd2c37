// The map edge factories of both families: edge types and attribute bits by feature class, the
// merging of roads (names, forks, complex roads, complex intersections), simple chains of boundaries
// and railways, the edge objects of complex features, and the line proxy operations they read.
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/FeatureProxyFactoryFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/LineFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/FeatureProxyFactoryFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/tests/DbAccessTestSupport.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/Lines/EdgeObjects/ComplexIntersectionEdgeObject.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/Lines/EdgeObjects/ComplexRoadEdgeObject.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfigurationLines.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapEdge.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/Lines/MapEdgeFactoryFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/Lines/MapEdgeFactoryFDTA.h"
#include "Projects/WkCommon/UtilProcs/RoadNameItem.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace map_edge_factory_test {

namespace {

typedef std::vector<std::pair<int32_t, int32_t>> Points;

Points PointsOf(const MapEdge& edge)
{
    Points points;
    for (int32_t i = 0; i < edge.GetNumPoints(); i++)
        points.emplace_back(edge.GetPoint(i).x, edge.GetPoint(i).y);
    return points;
}

std::vector<std::string> NamesOf(const MapEdge& edge)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < edge.m_names.GetSize(); i++)
        names.push_back(std::to_string(edge.m_names[i].m_nameKind) + " " + Utf8(edge.m_names[i].m_text));
    return names;
}

// A line layer whose cluster keys 0 (complex roads), 1 (complex intersections) and 2 (route numbers
// only) are as given.
MapLayerConfigurationLines Layer(bool complexRoads = false, bool intersections = false, bool routeNumbersOnly = false)
{
    MapLayerConfigurationLines layer;
    layer.SetLayerId(2);
    layer.m_cluster.SetBooleanValue(0, complexRoads);
    layer.m_cluster.SetBooleanValue(1, intersections);
    layer.m_cluster.SetBooleanValue(2, routeNumbersOnly);
    return layer;
}

// A GDF database of one family, its proxy factory and the edge factory over it, run as the stage
// driver runs it over a group.
template<class PROXIES, class FACTORY> class EdgeFixture {
public:
    explicit EdgeFixture(GdfSupplierFamily family)
        : m_gdf(family)
    {
    }
    GdfFixtureBuilder& B() { return m_gdf.Builder(); }
    GdfAttributeField Name(const std::u16string& text) { return GdfAttributeField { u"ON", 0, u"", m_gdf.Name(text) }; }
    // A line between two nodes over the shape points, of the class and attributes.
    uint32_t Line(dbReference<DbPointFeature> from, dbReference<DbPointFeature> to, GdfLineDef def,
        const std::vector<GdfAttributeField>& fields = {}, const std::vector<DbCoordXYZ>& shape = {})
    {
        if (!fields.empty())
            def.attributes.push_back(m_gdf.Attr(fields));
        return B().AddRoad(from, to, def, shape).getOid();
    }
    static GdfLineDef Def(int32_t featureClass, int8_t frc = 2)
    {
        GdfLineDef def = GdfFixtureBuilder::RoadDef(frc);
        def.featureClassCode = featureClass;
        return def;
    }

    // Makes the edges of the group in group order, as the stage driver does.
    std::vector<std::unique_ptr<MapEdge>> Edges(
        const std::vector<uint32_t>& group, const MapLayerConfigurationLines& layer)
    {
        m_assignment.RemoveAll();
        for (uint32_t id : group)
            m_assignment[id] = nullptr;
        m_factory.SetProxyFactory(&m_proxies);
        m_factory.SetSelectedRoads(&m_selected);
        m_factory.SetAssignment(&m_assignment);
        std::vector<std::unique_ptr<MapEdge>> edges;
        for (uint32_t id : group) {
            MapEdge* merged = nullptr;
            if (m_assignment.Lookup(id, merged) && merged == nullptr) {
                if (MapEdge* edge = m_factory.CreateMapEdge(id, layer))
                    edges.emplace_back(edge);
            }
        }
        m_factory.SetAssignment(nullptr);
        return edges;
    }
    MapEdge* AssignedTo(uint32_t id)
    {
        MapEdge* edge = nullptr;
        m_assignment.Lookup(id, edge);
        return edge;
    }

    ClusterCountries m_countries { ClusterCountries::World(), 0 }; // the line's country ids
    GdfFile m_gdf;
    PROXIES m_proxies;
    FACTORY m_factory;
    MapSelectedRoadMap m_selected;
    MapEdgeAssignmentMap m_assignment;
};

typedef EdgeFixture<FeatureProxyFactoryFDNT, MapEdgeFactoryFDNT> NavteqEdges;
typedef EdgeFixture<FeatureProxyFactoryFDTA, MapEdgeFactoryFDTA> TeleAtlasEdges;

} // namespace

// Each feature alone (its own nodes): the type, the attribute word and the names of its edge.
TEST(MapEdgeFactory, TypesAndAttributesByFeatureClass)
{
    NavteqEdges f(GdfSupplierFamily::Navteq);
    struct Case {
        const char* what;
        GdfLineDef def;
        std::vector<GdfAttributeField> fields;
        uint32_t type; // MapEdge::GetType: category in bits 16 and up, the attribute bits below
        std::vector<std::string> names;
        size_t reports;
        uint32_t id;
    };
    const uint32_t kLane1 = 1u << 1, kTunnel = 1u << 4, kDigitized = 1u << 5, kUnpaved = 1u << 7, kSeason = 1u << 8,
                   kSelected = 1u << 9;
    GdfLineDef motorway = NavteqEdges::Def(4110);
    motorway.generalAttributes.m_formOfWay = 1;
    motorway.generalAttributes.m_paved = false;
    motorway.generalAttributes.m_passengerCarFlow.m_seasonRestricted = 1;
    GdfLineDef ferry2 = GdfFixtureBuilder::FerryDef();
    ferry2.generalAttributes.m_ferryType = 2;
    GdfLineDef ferry4 = GdfFixtureBuilder::FerryDef();
    ferry4.generalAttributes.m_ferryType = 4;
    GdfLineDef boundary = NavteqEdges::Def(1199);
    GdfLineDef contour = NavteqEdges::Def(7190);
    GdfLineDef shape = NavteqEdges::Def(10000);
    std::vector<Case> cases = {
        { "road of class 2", NavteqEdges::Def(4110), { f.Name(u"Hauptstraße") }, (2u << 16) | kLane1 | kDigitized,
            { "0 Hauptstraße" }, 0, 0 },
        { "motorway, unpaved, season restricted", motorway, {}, kLane1 | kDigitized | kUnpaved | kSeason, {}, 0, 0 },
        { "selected road of class 3", NavteqEdges::Def(4110, 3), {}, (3u << 16) | kLane1 | kDigitized | kSelected, {},
            0, 0 },
        { "road in a tunnel", NavteqEdges::Def(4110), {}, (2u << 16) | kLane1 | kDigitized | kTunnel, {}, 0, 0 },
        { "hiking trail", NavteqEdges::Def(4110, 5), { Field(u"3W", 1) }, (17u << 16) | kLane1 | kDigitized, {}, 0, 0 },
        { "ferry of type 1", GdfFixtureBuilder::FerryDef(), {}, (21u << 16) | kLane1 | kDigitized, {}, 0, 0 },
        { "ferry of type 2", ferry2, {}, (22u << 16) | kLane1 | kDigitized, {}, 0, 0 },
        { "ferry of type 4", ferry4, {}, (21u << 16) | kLane1 | kDigitized, {}, 1, 0 },
        { "railway", NavteqEdges::Def(4210), { f.Name(u"Bahn") }, 8u << 16, { "0 Bahn" }, 0, 0 },
        { "water line", NavteqEdges::Def(4310), {}, 10u << 16, {}, 0, 0 },
        { "international boundary", boundary, { Field(u"12", 0) }, 9u << 16, {}, 0, 0 },
        { "national boundary", boundary, { Field(u"12", 1) }, 11u << 16, {}, 0, 0 },
        { "boundary of order 2", boundary, { Field(u"12", 2) }, 11u << 16, {}, 1, 0 },
        { "contour line", contour, { Field(u"KH", 350) }, 13u << 16, { "0 350" }, 0, 0 },
        { "shape polyline", shape, { Field(u">T", 15) }, 15u << 16, {}, 0, 0 },
    };
    int32_t x = 0;
    for (Case& c : cases) {
        auto from = f.B().AddJunction(x, 0);
        auto to = f.B().AddJunction(x + 100, 0);
        c.id = f.Line(from, to, c.def, c.fields);
        x += 1000;
    }
    // The tunnel: a crossing structure (7500) with "BT" 4 in a relationship 2200 with the road.
    const auto structure
        = f.Line(f.B().AddJunction(-500, 0), f.B().AddJunction(-400, 0), NavteqEdges::Def(7500), { Field(u"BT", 4) });
    f.B().AddRelationship(2200,
        { GdfPart::Of(dbReference<DbLineFeature>(cases[3].id)), GdfPart::Of(dbReference<DbLineFeature>(structure)) });
    f.m_gdf.Open();
    f.m_selected[cases[2].id] = 1;
    for (const Case& c : cases) {
        AssertionRecorder assertions;
        auto edges = f.Edges({ c.id }, Layer());
        ASSERT_EQ(edges.size(), 1u) << c.what;
        EXPECT_EQ(edges[0]->GetType(), c.type) << c.what;
        EXPECT_EQ(NamesOf(*edges[0]), c.names) << c.what;
        EXPECT_EQ(PointsOf(*edges[0]).size(), 2u) << c.what;
        EXPECT_EQ(f.AssignedTo(c.id), edges[0].get()) << c.what;
        EXPECT_EQ(assertions.Count(), c.reports) << c.what;
    }
    // Classes the factory does not draw give no edge.
    EXPECT_TRUE(f.Edges({ structure }, Layer()).empty());
}

// A TeleAtlas water centre line: "WD" 1 to 3 gives 19, another value 20; without "WD" it is logged and
// drawn as type 20 (not 0, the motorway category). Connected ones chain into one edge.
TEST(MapEdgeFactory, WaterCentreLinesOfTheSecondFamily)
{
    TeleAtlasEdges f(GdfSupplierFamily::TeleAtlas);
    const GdfLineDef def = TeleAtlasEdges::Def(9315);
    auto a = f.B().AddJunction(0, 0);
    auto b = f.B().AddJunction(100, 0);
    auto c = f.B().AddJunction(200, 0);
    const uint32_t major = f.Line(a, b, def, { Field(u"WD", 2) });
    const uint32_t next = f.Line(b, c, def, { Field(u"WD", 2) });
    const uint32_t minor = f.Line(f.B().AddJunction(0, 500), f.B().AddJunction(100, 500), def, { Field(u"WD", 5) });
    const uint32_t without = f.Line(f.B().AddJunction(0, 900), f.B().AddJunction(100, 900), def);
    f.m_gdf.Open();
    LogLines log;
    auto edges = f.Edges({ major, next, minor, without }, Layer());
    ASSERT_EQ(edges.size(), 3u);
    EXPECT_EQ(edges[0]->m_type, 19);
    EXPECT_EQ(PointsOf(*edges[0]), (Points { { 0, 0 }, { 100, 0 }, { 100, 0 }, { 200, 0 } }));
    EXPECT_EQ(edges[1]->m_type, 20);
    EXPECT_EQ(edges[2]->m_type, 20);
    EXPECT_TRUE(log.Has(
        "TeleAtlas GDF Error: mandatory 'WD' not found for water center line (9315): " + std::to_string(without)));
}

// Roads merge over the nodes where one unmerged neighbour continues them with the same attributes
// and names, in both directions from the start; forks and other names end an edge.
TEST(MapEdgeFactory, RoadsMergeUntilAForkOrOtherNames)
{
    NavteqEdges f(GdfSupplierFamily::Navteq);
    const GdfLineDef road = NavteqEdges::Def(4110);
    auto n1 = f.B().AddJunction(0, 0);
    auto n2 = f.B().AddJunction(100, 0);
    auto n3 = f.B().AddJunction(200, 0);
    auto n4 = f.B().AddJunction(300, 0);
    auto n5 = f.B().AddJunction(400, 0);
    auto n6 = f.B().AddJunction(400, 100);
    auto n7 = f.B().AddJunction(400, -100);
    const uint32_t a = f.Line(n1, n2, road, { f.Name(u"Lindenweg") }, { { 50, 10, 0 } });
    const uint32_t b = f.Line(n3, n2, road, { f.Name(u"Lindenweg") }); // stored against the direction
    const uint32_t c = f.Line(n3, n4, road, { f.Name(u"Eichenweg") });
    const uint32_t d = f.Line(n4, n5, road, { f.Name(u"Eichenweg") });
    const uint32_t e = f.Line(n5, n6, road, { f.Name(u"Eichenweg") });
    const uint32_t g = f.Line(n7, n5, road, { f.Name(u"Eichenweg") });
    const uint32_t t = f.Line(n6, f.B().AddJunction(400, 200), NavteqEdges::Def(4110, 3), { f.Name(u"Eichenweg") });
    f.m_gdf.Open();
    auto edges = f.Edges({ b, a, c, d, e, g, t }, Layer());
    ASSERT_EQ(edges.size(), 4u);
    // From b (stored from n3 to n2): its points from its from side, pass 0 stops at c's other name
    // at n3, pass 1 appends a (entered at its to side: reversed) behind.
    EXPECT_EQ(PointsOf(*edges[0]), (Points { { 200, 0 }, { 100, 0 }, { 100, 0 }, { 50, 10 }, { 0, 0 } }));
    EXPECT_EQ(NamesOf(*edges[0]), (std::vector<std::string> { "0 Lindenweg" }));
    EXPECT_EQ(f.AssignedTo(a), edges[0].get());
    // c and d end at the fork at n5 (two unmerged neighbours there); e and g, the two left at the
    // fork, continue each other; t has another road class.
    EXPECT_EQ(PointsOf(*edges[1]), (Points { { 200, 0 }, { 300, 0 }, { 300, 0 }, { 400, 0 } }));
    EXPECT_EQ(f.AssignedTo(d), edges[1].get());
    EXPECT_EQ(PointsOf(*edges[2]), (Points { { 400, -100 }, { 400, 0 }, { 400, 0 }, { 400, 100 } }));
    EXPECT_EQ(edges[3]->m_type, 3);
    EXPECT_EQ(f.AssignedTo(t), edges[3].get());
}

// A divided road: two carriageways of one complex road (4140) between the same two nodes. With
// complex roads simplified the edge passes through them as one piece (the other carriageway merged
// without points); without, the edge ends where they part.
TEST(MapEdgeFactory, ComplexRoadsAreOnePieceOfLine)
{
    struct Case {
        bool simplify;
        size_t edges;
        Points first;
    };
    const Case cases[] = {
        { true, 1, { { 0, 0 }, { 100, 0 }, { 100, 0 }, { 150, 10 }, { 200, 0 }, { 200, 0 }, { 300, 0 } } },
        { false, 2, { { 0, 0 }, { 100, 0 } } },
    };
    for (const Case& test : cases) {
        NavteqEdges f(GdfSupplierFamily::Navteq);
        const GdfLineDef road = NavteqEdges::Def(4110);
        auto n0 = f.B().AddJunction(0, 0);
        auto n1 = f.B().AddJunction(100, 0);
        auto n2 = f.B().AddJunction(200, 0);
        auto n3 = f.B().AddJunction(300, 0);
        const uint32_t r0 = f.Line(n0, n1, road);
        const uint32_t p = f.Line(n1, n2, road, {}, { { 150, 10, 0 } });
        const uint32_t q = f.Line(n2, n1, road, {}, { { 150, -10, 0 } });
        const uint32_t r1 = f.Line(n2, n3, road);
        f.B().AddComplexFeature(
            4140, { GdfPart::Of(dbReference<DbLineFeature>(p)), GdfPart::Of(dbReference<DbLineFeature>(q)) }, {});
        f.m_gdf.Open();
        auto edges = f.Edges({ r0, p, q, r1 }, Layer(test.simplify));
        ASSERT_EQ(edges.size(), test.edges) << test.simplify;
        EXPECT_EQ(PointsOf(*edges[0]), test.first) << test.simplify;
        if (test.simplify) {
            for (uint32_t id : { r0, p, q, r1 })
                EXPECT_EQ(f.AssignedTo(id), edges[0].get()) << id;
        }
    }
}

// A complex intersection (4145): with cluster key 1 an edge that reaches it from outside takes its
// centre and goes on with its exit; its internal lines start no edge and stay unmerged.
TEST(MapEdgeFactory, ComplexIntersectionsBecomeTheirCentre)
{
    NavteqEdges f(GdfSupplierFamily::Navteq);
    const GdfLineDef road = NavteqEdges::Def(4110);
    auto n0 = f.B().AddJunction(0, 0);
    auto n1 = f.B().AddJunction(1000, 0);
    auto n2 = f.B().AddJunction(1010, 10);
    auto n3 = f.B().AddJunction(1030, 0);
    auto n4 = f.B().AddJunction(2000, 0);
    const uint32_t w = f.Line(n0, n1, road, { f.Name(u"Ringstraße") });
    const uint32_t i1 = f.Line(n1, n2, road);
    const uint32_t i2 = f.Line(n2, n3, road);
    const uint32_t e = f.Line(n3, n4, road, { f.Name(u"Ringstraße") });
    const auto intersection = f.B().AddComplexFeature(
        4145, { GdfPart::Of(dbReference<DbLineFeature>(i1)), GdfPart::Of(dbReference<DbLineFeature>(i2)) }, {});
    f.m_gdf.Open();
    {
        auto edges = f.Edges({ i1, w, i2, e }, Layer(false, true));
        ASSERT_EQ(edges.size(), 1u);
        // Rectangles (1000, 0)-(1010, 10) and (1010, 0)-(1030, 10): centre (4050 / 4, 20 / 4).
        EXPECT_EQ(PointsOf(*edges[0]), (Points { { 0, 0 }, { 1000, 0 }, { 1012, 5 }, { 1030, 0 }, { 2000, 0 } }));
        EXPECT_EQ(f.AssignedTo(i1), nullptr);
        EXPECT_EQ(f.AssignedTo(i2), nullptr);
        EXPECT_EQ(f.AssignedTo(e), edges[0].get());
    }
    // Without the key the intersection's lines are plain roads: w, i1, i2 and e are one chain.
    auto plain = f.Edges({ w, i1, i2, e }, Layer());
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0]->GetNumPoints(), 8);

    // The intersection object itself: its exits (one candidate, the last unmerged one) and its centre.
    MapEdgeAssignmentMap assignment;
    for (uint32_t id : { w, i1, i2, e })
        assignment[id] = nullptr;
    MapEdge edge;
    ComplexIntersectionEdgeObject object;
    object.m_currentFeature = object.m_firstFeature = i1;
    object.m_edge = &edge;
    object.m_assignment = &assignment;
    object.Init();
    EXPECT_EQ(object.m_intersection, static_cast<uint32_t>(intersection.getOid()));
    EXPECT_FALSE(object.CanStartEdge());
    MapFeatureIdList candidates;
    int32_t met = 0;
    EXPECT_EQ(object.GetCandidates(candidates, &met), 1);
    EXPECT_EQ(met, 2);
    EXPECT_EQ(candidates[0], e);
    EXPECT_EQ(object.m_endNode, static_cast<uint32_t>(n3.getOid()));
    assignment[e] = &edge;
    candidates.RemoveAll();
    EXPECT_EQ(object.GetCandidates(candidates, &met), 1);
    EXPECT_EQ(candidates[0], w);
}

// The centre of an intersection: the point of a relationship 1029, else the mean of its lines'
// rectangle corners (a relationship point at (0, 0) counts as none), else its last point part.
TEST(MapEdgeFactory, IntersectionCentres)
{
    NavteqEdges f(GdfSupplierFamily::Navteq);
    const GdfLineDef road = NavteqEdges::Def(4110);
    GdfLineDef a = road;
    a.coordinates = { { 0, 0, 0 }, { 10, 10, 0 } };
    GdfLineDef b = road;
    b.coordinates = { { 20, 0, 0 }, { 30, 10, 0 } };
    const auto la = f.B().AddLine(a);
    const auto lb = f.B().AddLine(b);
    const auto lines = f.B().AddComplexFeature(4145, { GdfPart::Of(la), GdfPart::Of(lb) }, {});
    const auto atZero = f.B().AddComplexFeature(4145, { GdfPart::Of(la), GdfPart::Of(lb) }, {});
    f.B().AddRelationship(1029, { GdfPart::Of(f.B().AddJunction(0, 0)), GdfPart::Of(atZero) });
    const auto related = f.B().AddComplexFeature(4145, { GdfPart::Of(la), GdfPart::Of(lb) }, {});
    f.B().AddRelationship(1029, { GdfPart::Of(f.B().AddJunction(500, 7)), GdfPart::Of(related) });
    const auto points = f.B().AddComplexFeature(
        4145, { GdfPart::Of(f.B().AddJunction(1, 2)), GdfPart::Of(f.B().AddJunction(3, 4)) }, {});
    const auto empty = f.B().AddComplexFeature(4145, {}, {});
    f.m_gdf.Open();
    const std::pair<dbReference<DbComplexFeature>, std::pair<int32_t, int32_t>> cases[] = {
        { lines, { 15, 5 } },
        { atZero, { 15, 5 } },
        { related, { 500, 7 } },
        { points, { 3, 4 } },
        { empty, { 0, 0 } },
    };
    for (const auto& c : cases) {
        int32_t x = -1;
        int32_t y = -1;
        ComplexIntersectionEdgeObject::ComputeCentre(static_cast<uint32_t>(c.first.getOid()), x, y);
        EXPECT_EQ(std::make_pair(x, y), c.second) << c.first.getOid();
    }
}

// Complex road objects: candidates of one complex road collapse into one, candidates of two do not;
// a connector whose two ends touch the complex road counts as merged with it.
TEST(MapEdgeFactory, ComplexRoadCandidatesAndConnectors)
{
    NavteqEdges f(GdfSupplierFamily::Navteq);
    const GdfLineDef road = NavteqEdges::Def(4110);
    auto n0 = f.B().AddJunction(0, 0);
    auto n1 = f.B().AddJunction(100, 0);
    auto n2 = f.B().AddJunction(200, 0);
    auto n3 = f.B().AddJunction(300, 0);
    const uint32_t r0 = f.Line(n0, n1, road);
    const uint32_t p = f.Line(n1, n2, road, {}, { { 150, 10, 0 } });
    const uint32_t q = f.Line(n1, n3, road);
    const uint32_t connector = f.Line(n2, n3, road);
    const uint32_t other = f.Line(n1, f.B().AddJunction(100, 100), road);
    const auto complex = f.B().AddComplexFeature(
        4140, { GdfPart::Of(dbReference<DbLineFeature>(p)), GdfPart::Of(dbReference<DbLineFeature>(q)) }, {});
    f.B().AddComplexFeature(4140, { GdfPart::Of(dbReference<DbLineFeature>(other)) }, {});
    f.m_gdf.Open();
    MapEdgeAssignmentMap assignment;
    for (uint32_t id : { r0, p, q, connector })
        assignment[id] = nullptr;
    MapEdge edge;
    ComplexRoadEdgeObject object;
    object.m_currentFeature = object.m_firstFeature = r0;
    object.m_endNode = static_cast<uint32_t>(n1.getOid());
    object.m_edge = &edge;
    object.m_assignment = &assignment;
    assignment[r0] = &edge;
    MapFeatureIdList candidates;
    EXPECT_EQ(object.GetCandidates(candidates, nullptr), 1);
    EXPECT_EQ(candidates[0], p);
    assignment[other] = nullptr; // a candidate of another complex road
    candidates.RemoveAll();
    EXPECT_EQ(object.GetCandidates(candidates, nullptr), 3);

    assignment.RemoveKey(other);
    EXPECT_TRUE(ComplexRoadEdgeObject::TouchesAtBothEnds(static_cast<uint32_t>(complex.getOid()), connector));
    EXPECT_FALSE(ComplexRoadEdgeObject::TouchesAtBothEnds(static_cast<uint32_t>(complex.getOid()), r0));
    ComplexRoadEdgeObject walker;
    walker.m_currentFeature = walker.m_firstFeature = p;
    walker.m_endNode = static_cast<uint32_t>(n1.getOid());
    walker.m_edge = &edge;
    walker.m_assignment = &assignment;
    walker.AppendGeometry(false);
    for (uint32_t id : { p, q, connector }) {
        MapEdge* merged = nullptr;
        EXPECT_TRUE(assignment.Lookup(id, merged));
        EXPECT_EQ(merged, &edge) << id;
    }
}

// A complex road that closes into a ring (every node joins two of its parts): the walk to the far
// end of the chain stops where it began, and the ring becomes one edge that covers it once.
TEST(MapEdgeFactory, AComplexRoadRingEndsItsWalk)
{
    NavteqEdges f(GdfSupplierFamily::Navteq);
    const GdfLineDef road = NavteqEdges::Def(4110);
    auto a = f.B().AddJunction(0, 0);
    auto b = f.B().AddJunction(100, 0);
    auto c = f.B().AddJunction(100, 100);
    const uint32_t ab = f.Line(a, b, road);
    const uint32_t bc = f.Line(b, c, road);
    const uint32_t ca = f.Line(c, a, road);
    f.B().AddComplexFeature(4140,
        { GdfPart::Of(dbReference<DbLineFeature>(ab)), GdfPart::Of(dbReference<DbLineFeature>(bc)),
            GdfPart::Of(dbReference<DbLineFeature>(ca)) },
        {});
    f.m_gdf.Open();
    auto edges = f.Edges({ ab, bc, ca }, Layer(true));
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_EQ(edges[0]->GetNumPoints(), 6);
    for (uint32_t id : { ab, bc, ca })
        EXPECT_EQ(f.AssignedTo(id), edges[0].get()) << id;
}

// Boundaries and railways chain through nodes where exactly two group members meet: a closed ring
// becomes one edge that covers it once; a chain stops at another export zone or another order.
TEST(MapEdgeFactory, SimpleChainsOfBoundariesAndRailways)
{
    NavteqEdges f(GdfSupplierFamily::Navteq);
    const GdfLineDef boundary = NavteqEdges::Def(1199);
    auto a = f.B().AddJunction(0, 0);
    auto b = f.B().AddJunction(100, 0);
    auto c = f.B().AddJunction(100, 100);
    const uint32_t ab = f.Line(a, b, boundary, { Field(u"12", 1) });
    const uint32_t bc = f.Line(b, c, boundary, { Field(u"12", 1) });
    const uint32_t ca = f.Line(c, a, boundary, { Field(u"12", 1) });
    // Railways: r1 - r2 in zone 1, r3 in zone 2; a boundary of another order after the ring's node.
    GdfLineDef rail = NavteqEdges::Def(4210);
    auto m = f.B().AddJunction(0, 1000);
    auto n = f.B().AddJunction(100, 1000);
    auto o = f.B().AddJunction(200, 1000);
    auto p = f.B().AddJunction(300, 1000);
    const uint32_t r1 = f.Line(m, n, rail);
    const uint32_t r2 = f.Line(o, n, rail);
    GdfLineDef otherZone = rail;
    otherZone.exportZone = 2;
    const uint32_t r3 = f.Line(o, p, otherZone);
    auto x = f.B().AddJunction(0, 2000);
    auto y = f.B().AddJunction(100, 2000);
    auto z = f.B().AddJunction(200, 2000);
    const uint32_t national = f.Line(x, y, boundary, { Field(u"12", 1) });
    const uint32_t international = f.Line(y, z, boundary, { Field(u"12", 0) });
    f.m_gdf.Open();

    auto ring = f.Edges({ ab, bc, ca }, Layer());
    ASSERT_EQ(ring.size(), 1u);
    // The walk back stops before the start; the appending begins with the feature next to the start
    // on its to side.
    EXPECT_EQ(PointsOf(*ring[0]), (Points { { 100, 0 }, { 100, 100 }, { 100, 100 }, { 0, 0 }, { 0, 0 }, { 100, 0 } }));

    auto rails = f.Edges({ r2, r1, r3 }, Layer());
    ASSERT_EQ(rails.size(), 2u);
    // From r2's from side: the walk back stops at r3's other zone, so the points run from there.
    EXPECT_EQ(PointsOf(*rails[0]), (Points { { 200, 1000 }, { 100, 1000 }, { 100, 1000 }, { 0, 1000 } }));
    EXPECT_EQ(rails[1]->m_exportZone, 2);

    auto orders = f.Edges({ national, international }, Layer());
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0]->m_type, 11);
    EXPECT_EQ(orders[1]->m_type, 9);
}

// The line proxy operations of both families that the edges read: display names (names in the
// country's language first, the route number in front; route numbers alone on request in the first
// family only) and the tunnel test.
TEST(MapEdgeFactory, DisplayNamesAndTunnelsOfTheLineProxies)
{
    ClusterCountries countries(ClusterCountries::World(), 0);
    GdfFile nt(GdfSupplierFamily::Navteq);
    GdfFixtureBuilder& b = nt.Builder();
    const auto name = [&](const char16_t* code, const std::u16string& text, const std::u16string& language) {
        return Field(code, 0, u"", b.AddName(text, language));
    };
    const dbReference<DbLineFeature> named = AddTestLine(b,
        { { { Field(u"&R", 0, u"", b.AddName(u"A9", u"UND")), Field(u"@7", 2) },
            { name(u"ON", u"Rue", u"FRE"), name(u"ON", u"Straße", u"GER"), name(u"AN", u"Allee", u"FRE"),
                name(u"AN", u"Weg", u"GER") } } });
    const dbReference<DbLineFeature> plain = AddTestLine(b, { { { name(u"ON", u"Rue", u"FRE") } } });
    const dbReference<DbLineFeature> bridge = AddTestLine(b, { { { Field(u"BT", 1) } }, nullptr, 7500 });
    const dbReference<DbLineFeature> tube = AddTestLine(b, { { { Field(u"BT", 4) } }, nullptr, 7500 });
    const dbReference<DbLineFeature> underBridge = AddTestLine(b, {});
    const dbReference<DbLineFeature> inTunnel = AddTestLine(b, {});
    b.AddRelationship(2200, { GdfPart::Of(underBridge), GdfPart::Of(bridge) });
    b.AddRelationship(2200, { GdfPart::Of(inTunnel), GdfPart::Of(tube) });
    nt.Open();
    LineFeatureProxyFDNT proxy;
    WkArrayExtL<RoadNameItem> items;
    struct Case {
        dbReference<DbLineFeature> line;
        bool routeNumbersOnly;
        bool result;
        std::vector<std::string> names;
        bool tunnel;
    };
    const Case cases[] = {
        { named, false, true, { "2 0 9", "0 3 Weg", "0 3 Straße", "0 2 Rue", "0 2 Allee" }, false },
        { named, true, true, { "2 0 9" }, false },
        { plain, false, false, { "0 2 Rue" }, false },
        { underBridge, false, false, {}, false },
        { inTunnel, false, false, {}, true },
    };
    for (const Case& c : cases) {
        proxy.MoveTo(c.line);
        EXPECT_EQ(proxy.GetDisplayNames(items, c.routeNumbersOnly), c.result) << c.line.getOid();
        EXPECT_EQ(RoadNameItemTexts(items), c.names) << c.line.getOid();
        EXPECT_EQ(proxy.IsTunnel(), c.tunnel) << c.line.getOid();
    }
}

} // namespace map_edge_factory_test
