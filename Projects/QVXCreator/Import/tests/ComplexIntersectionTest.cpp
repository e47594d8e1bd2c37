// Complex intersections of TeleAtlas-family data: connecting roads marked by the plural-junction
// groups, and teardrops that leave an intersection and come back into it.
#include "RoutingStageTestSupport.h"

#include "Projects/QVXCreator/Import/RoutingGuidanceFI/TeardropDetector.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/ComplexIntersectionCorrector.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

namespace complex_intersection_test {

using namespace RoutingTest;

namespace {

// Checks which guidance edges of TeleAtlas-family data end up as intersection-internal. One test
// goes through the road import with GDF features and reads the flags of the resulting edge; the
// other puts a graph together edge by edge and runs first the teardrop detector alone and then the
// corrector. Internal reads the stored records anew at each call, so calls before and after a step
// show what that step has written.
class ComplexIntersections : public RoutingStageTest {
protected:
    dbReference<DbRoutingNode> AddNode() { return insert(DbRoutingNode()); }
    // An edge whose one guidance edge is intersection-internal or not.
    dbReference<DbRoutingEdge> AddEdge(dbReference<DbRoutingNode> a, dbReference<DbRoutingNode> b, bool internal)
    {
        DbGuidanceEdge guidance;
        guidance.m_coordList.append(DbCoord { 0, 0 });
        guidance.m_coordList.append(DbCoord { 10, 0 });
        guidance.m_intersectionInternal = internal;
        return AddEdgeBetween(a, b, guidance, DbRoutingEdge());
    }
    bool Internal(dbReference<DbRoutingEdge> edge)
    {
        return Guidance(Edge(edge).m_guidanceEdges[0]).m_intersectionInternal;
    }
};

} // namespace

// The two lengths lie on either side of the limit of 100 m. The 40 m connector becomes internal
// and loses its plural-junction flag; the 150 m one keeps the flag, stays external and is reported
// in the log.
TEST_F(ComplexIntersections, AShortPluralJunctionBetweenTwoNamedCarriagewaysBecomesInternal)
{
    for (int32_t length : { 40, 150 }) {
        // Declared outside the callback, which fills it while Open runs, because the edge made
        // from it is looked up after the import.
        dbReference<DbLineFeature> connector;
        Open(GdfSupplierFamily::TeleAtlas, [&](GdfFixtureBuilder& gdf) {
            const std::vector<dbReference<DbSegmentedAttribute>> a1
                = { gdf.AddAttributes({ { u"ON", 0, u"", gdf.AddName(u"A1") } }) };
            GdfLineDef carriageway = GdfFixtureBuilder::RoadDef(0);
            carriageway.generalAttributes.m_formOfWay = 2;
            carriageway.generalAttributes.m_passengerCarFlow.m_directionOfTrafficFlow = 2;
            carriageway.attributes = a1;
            // The junctions lie half the length above and below y = 0, so for 40 the connector
            // runs from y = 20 to y = -20. The upper carriageway is drawn eastwards and the lower
            // one westwards.
            const dbReference<DbPointFeature> m1 = gdf.AddJunction(0, length / 2);
            const dbReference<DbPointFeature> m2 = gdf.AddJunction(0, -length / 2);
            gdf.AddRoad(gdf.AddJunction(-2000, length / 2), m1, carriageway);
            gdf.AddRoad(m1, gdf.AddJunction(2000, length / 2), carriageway);
            gdf.AddRoad(gdf.AddJunction(2000, -length / 2), m2, carriageway);
            gdf.AddRoad(m2, gdf.AddJunction(-2000, -length / 2), carriageway);
            GdfLineDef link = GdfFixtureBuilder::RoadDef(0);
            link.generalAttributes.m_pluralJunction = 1;
            connector = gdf.AddRoad(m1, m2, link);
        });
        LogCapture log;
        m_handler->ImportRoads();
        const DbGuidanceEdge guidance = Guidance(Edge(EdgeOf(connector)).m_guidanceEdges[0]);
        EXPECT_EQ(guidance.m_intersectionInternal, length < 100) << length;
        EXPECT_EQ(guidance.m_pluralJunction, length >= 100) << length;
        EXPECT_EQ(log.Mentions("because length exceeds 100m!"), length >= 100) << length;
        // The connector was settled by the road import itself, so the correction of complex
        // intersections finds nothing left to do.
        EXPECT_TRUE(log.Has("0 corrected complex intersections!")) << length;
        EXPECT_TRUE(log.Has("No problematic complex intersections found")) << length;
    }
}

TEST_F(ComplexIntersections, RoadsThatLeaveTheInternalAreaAndComeBackAreMarked)
{
    Open(GdfSupplierFamily::TeleAtlas, [](GdfFixtureBuilder&) {});
    // Inside: a-b-c internal. A shortcut a-c; a teardrop c-x-y-a through nodes of two edges; a road
    // a-z out of the area that ends at z.
    const dbReference<DbRoutingNode> a = AddNode();
    const dbReference<DbRoutingNode> b = AddNode();
    const dbReference<DbRoutingNode> c = AddNode();
    const dbReference<DbRoutingNode> x = AddNode();
    const dbReference<DbRoutingNode> y = AddNode();
    const dbReference<DbRoutingNode> z = AddNode();
    const dbReference<DbRoutingEdge> ab = AddEdge(a, b, true);
    AddEdge(b, c, true);
    const dbReference<DbRoutingEdge> shortcut = AddEdge(a, c, false);
    const dbReference<DbRoutingEdge> cx = AddEdge(c, x, false);
    const dbReference<DbRoutingEdge> xy = AddEdge(x, y, false);
    const dbReference<DbRoutingEdge> ya = AddEdge(y, a, false);
    const dbReference<DbRoutingEdge> az = AddEdge(a, z, false);

    {
        IdSet handled(nullptr, 10, 17);
        TeardropDetector detector(handled);
        dbCursor<DbRoutingEdge> start;
        // The detector starts from the edge under the cursor, here one that is already internal.
        start.at(ab);
        // With false the detector only finds the edges and leaves the records alone. The corrector
        // below therefore starts from the unchanged graph.
        detector.Run(start, false);
        EXPECT_TRUE(detector.HasEdgesToMark());
        EXPECT_FALSE(Internal(shortcut)) << "nothing applied";
    }
    LogCapture log;
    ComplexIntersectionCorrector corrector;
    corrector.Run();
    EXPECT_TRUE(Internal(shortcut)) << "both its ends are inside";
    EXPECT_TRUE(Internal(cx));
    EXPECT_TRUE(Internal(xy)) << "the chain through nodes of two edges";
    EXPECT_TRUE(Internal(ya));
    EXPECT_FALSE(Internal(az)) << "a road that does not come back";
    EXPECT_TRUE(log.Mentions("Problematic complex intersections found at Routing Edge oid="));
    EXPECT_TRUE(log.Has("Warning:Teardrop found, which will be set to intersection internal, Routing Edge oid="
        + std::to_string(cx.getOid()) + "!"))
        << "the shortcut joins the ends of the teardrop as well";
    EXPECT_TRUE(log.Has("Successful!"));
    // The count is of intersections and not of edges: four edges were marked here, the shortcut
    // and the three of the teardrop, all at one intersection.
    EXPECT_TRUE(log.Has("1 corrected complex intersections!"));
    EXPECT_TRUE(log.Has("No problematic complex intersections found"));
}

} // namespace complex_intersection_test
