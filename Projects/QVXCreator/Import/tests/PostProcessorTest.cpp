// The fixed corrections of the finished routing graph: manoeuvres switched off inside a rectangle and
// straight-on successors added between the edges nearest to two points.
#include "RoutingStageTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbStraightOn.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGuidancePostProcessorFI.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

namespace post_processor_test {

using namespace RoutingTest;

namespace {

class PostProcessor : public RoutingStageTest {
protected:
    // A cluster database without roads, for records made by hand.
    void OpenEmpty()
    {
        Open(GdfSupplierFamily::Navteq, [](GdfFixtureBuilder&) {});
        m_cluster = insert(DbRoutingCluster(0, 1, 49, false, 1));
    }
    dbReference<DbRoutingNode> AddNode(int32_t x, int32_t y)
    {
        DbRoutingNode node;
        node.m_coord = DbCoord { x, y };
        node.m_manoeuvre = 1;
        node.m_cluster = m_cluster;
        const dbReference<DbRoutingNode> reference = insert(node);
        dbCursor<DbRoutingCluster> clusters(dbCursorForUpdate);
        dbCursor<DbRoutingNode> nodes;
        nodes.at(reference);
        clusters.at(m_cluster)->SetRoutingNode(nodes, static_cast<int32_t>(clusters->m_routingNodes.size()));
        clusters.update();
        return reference;
    }
    dbReference<DbRoutingEdge> AddEdge(std::vector<DbCoord> points)
    {
        DbGuidanceEdge guidance;
        guidance.m_coordList.assign(points.data(), points.size());
        DbRoutingEdge edge;
        edge.m_nodeA = AddNode(points.front().m_x, points.front().m_y);
        edge.m_nodeB = AddNode(points.back().m_x, points.back().m_y);
        return AddEdgeBetween(edge.m_nodeA, edge.m_nodeB, guidance, edge);
    }
    DbStraightOn StraightOnOf(dbReference<DbRoutingEdge> edge)
    {
        const DbGuidanceEdge guidance = Guidance(Edge(edge).m_guidanceEdges[0]);
        if (guidance.m_straightOn.isNull())
            return DbStraightOn();
        dbCursor<DbStraightOn> straightOns;
        return *straightOns.at(guidance.m_straightOn);
    }

    dbReference<DbRoutingCluster> m_cluster;
};

} // namespace

// The network at the fixed places: one junction in each rectangle, and the roads near the points of
// the two straight-on corrections (south to north ending at J, J to the east-south-east, and one from
// the north that ends at J).
TEST_F(PostProcessor, AllFourFixedCorrectionsApplyAtTheirPlaces)
{
    dbReference<DbLineFeature> fromSouth, toEast, fromNorth;
    Open(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf) {
        const GdfLineDef road = GdfFixtureBuilder::RoadDef();
        for (const DbCoordXYZ& at : { DbCoordXYZ { 1270100, 6261100, 0 }, DbCoordXYZ { 1268250, 6233100, 0 } }) {
            const dbReference<DbPointFeature> inside = gdf.AddJunction(at.m_x, at.m_y);
            gdf.AddRoad(gdf.AddJunction(at.m_x - 2000, at.m_y), inside, road);
            gdf.AddRoad(inside, gdf.AddJunction(at.m_x + 2000, at.m_y), GdfFixtureBuilder::RoadDef(3));
            gdf.AddRoad(inside, gdf.AddJunction(at.m_x, at.m_y + 2000), road);
        }
        const dbReference<DbPointFeature> j = gdf.AddJunction(13043683, 3742100);
        fromSouth = gdf.AddRoad(gdf.AddJunction(13043683, 3741000), j, road);
        toEast = gdf.AddRoad(j, gdf.AddJunction(13044700, 3741900), road);
        fromNorth = gdf.AddRoad(gdf.AddJunction(13043691, 3743000), j, road, { { 13043691, 3742106, 0 } });
    });
    LogCapture log;
    m_stage->Start();
    EXPECT_TRUE(log.Has("4 post processing steps successfully performed.")) << "after the stage";
    const DbStraightOn south = StraightOnOf(EdgeOf(fromSouth));
    const DbStraightOn north = StraightOnOf(EdgeOf(fromNorth));
    ASSERT_EQ(south.m_successorsAB.size() + south.m_successorsBA.size(), 1u);
    ASSERT_EQ(north.m_successorsAB.size() + north.m_successorsBA.size(), 1u);
    // Northwards on the road from the south, southwards on the one from the north: each the direction
    // in which its geometry runs.
    EXPECT_EQ(
        south.m_successorsAB.size() == 1 ? south.m_successorsAB[0] : dbReference<DbRoutingEdge>(), EdgeOf(toEast));
    EXPECT_EQ(
        north.m_successorsAB.size() == 1 ? north.m_successorsAB[0] : dbReference<DbRoutingEdge>(), EdgeOf(fromSouth));
}

TEST_F(PostProcessor, RemoveManoeuvresCountsTheNodesInsideWithTheirBorders)
{
    OpenEmpty();
    const dbReference<DbRoutingNode> corner = AddNode(100, 200);
    AddNode(99, 150);
    LogCapture log;
    EXPECT_TRUE(RoutingGuidancePostProcessorFI::RemoveManoeuvres(100, 300, 200, 200)); // the corner only
    EXPECT_EQ(Node(corner).m_manoeuvre, 0);
    EXPECT_FALSE(RoutingGuidancePostProcessorFI::RemoveManoeuvres(1000, 2000, 2000, 1000)); // nobody
    const dbReference<DbRoutingNode> second = AddNode(150, 250);
    EXPECT_FALSE(RoutingGuidancePostProcessorFI::RemoveManoeuvres(100, 300, 200, 200));
    EXPECT_EQ(Node(second).m_manoeuvre, 0) << "both lose their manoeuvre";
    EXPECT_TRUE(log.Has("more than one (2) routing nodes' manoeuvre are removed in rect(100, 200, 200, 300)!"));
}

TEST_F(PostProcessor, AddStraightOnByTheDirectionOfTheGeometry)
{
    OpenEmpty();
    const dbReference<DbRoutingEdge> northwards = AddEdge({ { 0, 0 }, { 0, 1000 } });
    const dbReference<DbRoutingEdge> flat = AddEdge({ { 5000, 0 }, { 6000, 0 } });
    const dbReference<DbRoutingEdge> target = AddEdge({ { 20000, 0 }, { 21000, 0 } });
    const dbReference<DbRoutingEdge> other = AddEdge({ { 30000, 0 }, { 31000, 0 } });
    // North on a road that runs north: A to B; again: taken; south: B to A, the record's other list.
    EXPECT_TRUE(RoutingGuidancePostProcessorFI::AddStraightOn(0, 500, 0, 20500, 0));
    EXPECT_FALSE(RoutingGuidancePostProcessorFI::AddStraightOn(0, 500, 0, 30500, 0));
    EXPECT_TRUE(RoutingGuidancePostProcessorFI::AddStraightOn(0, 500, 1, 30500, 0));
    const DbStraightOn straightOn = StraightOnOf(northwards);
    ASSERT_EQ(straightOn.m_successorsAB.size(), 1u);
    EXPECT_EQ(straightOn.m_successorsAB[0], target);
    ASSERT_EQ(straightOn.m_successorsBA.size(), 1u);
    EXPECT_EQ(straightOn.m_successorsBA[0], other);
    EXPECT_EQ(Count<DbStraightOn>(), 1);
    // A road that runs neither north nor south: both codes mean B to A.
    EXPECT_TRUE(RoutingGuidancePostProcessorFI::AddStraightOn(5500, 0, 0, 20500, 0));
    EXPECT_FALSE(RoutingGuidancePostProcessorFI::AddStraightOn(5500, 0, 1, 20500, 0));
    EXPECT_EQ(StraightOnOf(flat).m_successorsBA.size(), 1u);
    // Nothing near either point.
    EXPECT_FALSE(RoutingGuidancePostProcessorFI::AddStraightOn(9000, 9000, 0, 20500, 0));
    EXPECT_FALSE(RoutingGuidancePostProcessorFI::AddStraightOn(5500, 0, 2, 9000, 9000));
}

} // namespace post_processor_test
