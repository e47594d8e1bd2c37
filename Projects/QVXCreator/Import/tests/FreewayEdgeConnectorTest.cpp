// The freeway edge connector: exits of motorway nodes, the walk up to 2000 m from each exit, the
// approach edges recorded in the POIs reached, and the correction of one intersection.
#include "Projects/QVXCreator/Import/tests/POITestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionFreeway.h"
#include "Projects/QVXCreator/Import/POIFI/FreewayEdgeConnector/FreewayEdgeConnectorFI.h"
#include "Projects/QVXCreator/Import/POIFI/POIClusterer.h"

#include <gtest/gtest.h>

namespace freeway_edge_connector_test {

using namespace POITest;

namespace {

// Near the equator, where a map unit is about a metre: a motorway m1 - m2 through n2, a ramp from n2
// to n4 600 m long, a road from n4 3000 m long, and a ramp one-way towards the motorway.
struct Network {
    // The node numbers make the distances easy to follow: n2 and n4 differ by 600 in y only, n4
    // and n5 by 3000, and m1 and m2 are 1000 long each.
    explicit Network(ClusterDb& db)
    {
        n1 = db->AddRoutingNode(1000000, 1000);
        n2 = db->AddRoutingNode(1001000, 1000);
        n3 = db->AddRoutingNode(1002000, 1000);
        n4 = db->AddRoutingNode(1001000, 1600);
        n5 = db->AddRoutingNode(1001000, 4600);
        n6 = db->AddRoutingNode(1001500, 500);
        m1 = Edge(db, n1, n2, true, false);
        m2 = Edge(db, n2, n3, true, false);
        ramp = Edge(db, n2, n4, false, true);
        road = Edge(db, n4, n5, false, false);
        entry = Edge(db, n6, n2, false, true, 0); // open from n6 to n2 only
        DbRoutingEdge::CreateIndexes();
    }

    // The geometry is the straight line between the two node coordinates. The motorway flag is
    // written to the stored record in a second step, after the edge has been added. A speedBtoA of
    // 0 closes the direction from B to A, while the default of 50 leaves it open.
    dbReference<DbRoutingEdge> Edge(ClusterDb& db, dbReference<DbRoutingNode> a, dbReference<DbRoutingNode> b,
        bool motorway, bool ramp, uint8_t speedBtoA = 50)
    {
        const DbRoutingNode nodeA = GeocodingTest::Load(a);
        const DbRoutingNode nodeB = GeocodingTest::Load(b);
        RoutingEdgeDef def;
        def.nodeA = a;
        def.nodeB = b;
        GuidanceEdgeDef guidance;
        guidance.coords = { nodeA.m_coord, nodeB.m_coord };
        guidance.ramp = ramp;
        def.guidance.push_back(guidance);
        def.speedBtoA = speedBtoA;
        const dbReference<DbRoutingEdge> edge = db->AddRoutingEdge(def);
        GeocodingTest::Change(edge, [motorway](DbRoutingEdge& record) { record.m_motorway = motorway; });
        return edge;
    }

    dbReference<DbRoutingNode> n1, n2, n3, n4, n5, n6;
    dbReference<DbRoutingEdge> m1, m2, ramp, road, entry;
};

// The edge is handed in and not searched for, so a null reference gives a POI without an edge. The
// entries of near stand for approach edges that were recorded before the connector runs.
dbReference<DbPOI> AddPOI(int32_t x, int32_t y, dbReference<DbRoutingEdge> edge, uint16_t type = 1,
    const std::vector<DbNearFreeWayEdge>& near = {})
{
    DbPOI poi(type, 1);
    poi.m_position = DbCoord { x, y };
    poi.m_edge = edge;
    for (const DbNearFreeWayEdge& element : near)
        poi.m_nearFreeWayEdges.append(element);
    return insert(poi);
}

// Flattens the recorded approach edges into pairs of edge id and distance in their stored order,
// so that one comparison checks number, order and values together.
std::vector<std::pair<oid_t, int32_t>> Near(dbReference<DbPOI> poi)
{
    std::vector<std::pair<oid_t, int32_t>> result;
    const DbPOI record = GeocodingTest::Load(poi);
    for (size_t i = 0; i < record.m_nearFreeWayEdges.size(); i++)
        result.emplace_back(record.m_nearFreeWayEdges[i].m_edge.getOid(), record.m_nearFreeWayEdges[i].m_distance);
    return result;
}

} // namespace

TEST(FreewayEdgeConnector, ExitsWalkAndApproachEdges)
{
    ClusterDb db;
    AssertionRecorder assertions;
    SetExportZones({ 1 });
    const Network net(db);
    // The distance 77 differs from the roughly 300 m that the walk gives for the same position, so
    // an overwritten entry would show.
    DbNearFreeWayEdge earlier;
    earlier.m_edge = net.m1;
    earlier.m_distance = 77;
    const dbReference<DbPOI> onRamp = AddPOI(1001000, 1300, net.ramp);
    // The ramp's 600 m and 1000 m of the road make 1600 m, within the limit of 2000 m. The next
    // POI lies at 600 + 1900 = 2500 m, beyond it, although its edge is the same.
    const dbReference<DbPOI> alongRoad = AddPOI(1001000, 2600, net.road);
    const dbReference<DbPOI> tooFar = AddPOI(1001000, 3500, net.road);
    const dbReference<DbPOI> linked = AddPOI(1001000, 1300, net.ramp, 1, { earlier });
    const dbReference<DbPOI> withoutEdge = AddPOI(1001000, 1300, dbReference<DbRoutingEdge>());
    POIClusterer clusterer;
    clusterer.CreateClusters();

    FreewayEdgeConnectorFI connector;
    std::vector<FreewayExit> exits;
    connector.CollectExits(exits);
    ASSERT_EQ(exits.size(), 1u); // the ramp; the one-way entry and plain motorway nodes give none
    EXPECT_EQ(exits[0].m_exit.m_edge, net.ramp);
    EXPECT_TRUE(exits[0].m_exit.m_directionAB);
    // Both motorway edges are open in both directions, so n2 can be reached on m1 from n1 and on
    // m2 from n3. That makes both of them approach edges of the one exit.
    EXPECT_EQ(exits[0].m_approachEdges, (std::vector<dbReference<DbRoutingEdge>> { net.m1, net.m2 }));

    connector.ConnectFreewayPOIs();
    const oid_t m1 = net.m1.getOid();
    const oid_t m2 = net.m2.getOid();
    // The expected value comes from the connector's own distance function, so that the exact
    // comparison below does not depend on rounding. The check against 300 keeps that value honest.
    const int32_t rampMetres
        = int32_t(FreewayEdgeConnectorFI::DistanceAlongEdge(DirectedRoutingEdge(net.ramp, 1), 1001000, 1300));
    EXPECT_NEAR(rampMetres, 300, 1);
    EXPECT_EQ(Near(onRamp), (std::vector<std::pair<oid_t, int32_t>> { { m1, rampMetres }, { m2, rampMetres } }));
    const std::vector<std::pair<oid_t, int32_t>> road = Near(alongRoad);
    ASSERT_EQ(road.size(), 2u);
    EXPECT_NEAR(road[0].second, 1600, 2);
    EXPECT_TRUE(Near(tooFar).empty());
    EXPECT_EQ(Near(linked), (std::vector<std::pair<oid_t, int32_t>> { { m1, 77 } })); // kept, m2 not added
    EXPECT_TRUE(Near(withoutEdge).empty());
    dbCursor<DbClusterConfig> configs;
    configs.select();
    EXPECT_EQ(configs->m_maxPOIFreewayEdgeDistance, 2000);
}

TEST(FreewayEdgeConnector, CorrectionOfOneIntersection)
{
    ClusterDb db;
    SetExportZones({ 1 });
    const Network net(db);
    const dbReference<DbPOIExtensionFreeway> extension = insert(DbPOIExtensionFreeway());
    const dbReference<DbPOI> junction = AddPOI(1000500, 1100, net.m1, 282);
    GeocodingTest::Change(junction, [&](DbPOI& poi) { poi.m_freewayExtension = extension; });
    // This POI of another type lies at x 1000400, inside the fourth case's rectangle that ends at
    // 1000450. The junction at 1000500 is outside it, so that case shows that the type is compared
    // too.
    AddPOI(1000400, 1100, net.m1, 281);
    POIClusterer clusterer;
    clusterer.CreateClusters();

    // Both rectangles are given as left, top, right, bottom, with the larger y second.
    struct Case {
        int32_t poiRect[4];
        int32_t edgeRect[4];
        uint16_t type;
        bool added;
    };
    const Case cases[] = {
        { { 1000000, 2000, 1000600, 0 }, { 999000, 2000, 1001000, 0 }, 282, true }, // m1 wholly inside
        { { 1000000, 2000, 1000600, 0 }, { 999000, 2000, 1001000, 0 }, 282, false }, // already there
        { { 1000000, 2000, 1000600, 0 }, { 999000, 2000, 1000900, 0 }, 282, false }, // m1 not wholly inside
        { { 1000000, 2000, 1000450, 0 }, { 999000, 2000, 1002000, 0 }, 282, false }, // no such POI inside
        { { 1000000, 2000, 1000600, 0 }, { 1000000, 5000, 1002000, 0 }, 282, true }, // m2; the ramp is no motorway
    };
    // The cases share one database and must run in this order: the second expects false because
    // the first has already added m1, and the last adds m2 alone for the same reason.
    for (const Case& c : cases)
        EXPECT_EQ(FreewayEdgeConnectorFI::CorrectFreewayIntersection(c.poiRect, c.edgeRect, c.type), c.added);
    const DbPOIExtensionFreeway record = GeocodingTest::Load(extension);
    // Five calls leave two entries, in the order in which they were added, so the calls that
    // returned false have stored nothing.
    ASSERT_EQ(record.m_relatedRoutingEdges.size(), 2u);
    EXPECT_EQ(record.m_relatedRoutingEdges[0], net.m1);
    EXPECT_EQ(record.m_relatedRoutingEdges[1], net.m2);
}

} // namespace freeway_edge_connector_test
