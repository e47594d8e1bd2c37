// Edge objects: candidates at a node, and the direction in which a feature's points join the edge.
#include "Projects/QVXCreator/Import/MapDrawingFD/Lines/EdgeObjects/EdgeObject.h"
#include "Projects/QVXCreator/DbAccess/tests/DbAccessTestSupport.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapEdge.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace edge_object_test {

namespace {

// Plain pairs let a test compare a whole point sequence with one EXPECT_EQ, order included.
std::vector<std::pair<int32_t, int32_t>> PointsOf(const MapEdge& edge)
{
    std::vector<std::pair<int32_t, int32_t>> points;
    for (int32_t i = 0; i < edge.GetNumPoints(); i++)
        points.emplace_back(edge.GetPoint(i).x, edge.GetPoint(i).y);
    return points;
}

// A fork: a runs from node 1 (0, 0) to node 2 (100, 0) over a shape point; b, c and d leave node 2.
class EdgeObjects : public ::testing::Test {
protected:
    // Road c is stored from node 4 to node 2, so it meets the fork with its to end, whereas b and
    // d meet it with their from end. A search at node 2 has to look at both ends of a feature.
    void SetUp() override
    {
        GdfFixtureBuilder& builder = m_gdf.Builder();
        auto n1 = builder.AddJunction(0, 0);
        auto n2 = builder.AddJunction(100, 0);
        auto n3 = builder.AddJunction(200, 0);
        auto n4 = builder.AddJunction(100, 100);
        auto n5 = builder.AddJunction(100, -100);
        m_node1 = n1.getOid();
        m_node2 = n2.getOid();
        m_a = builder.AddRoad(n1, n2, GdfFixtureBuilder::RoadDef(), { { 50, 10, 0 } }).getOid();
        m_b = builder.AddRoad(n2, n3, GdfFixtureBuilder::RoadDef()).getOid();
        m_c = builder.AddRoad(n4, n2, GdfFixtureBuilder::RoadDef()).getOid();
        m_d = builder.AddRoad(n2, n5, GdfFixtureBuilder::RoadDef()).getOid();
        builder.Finish();
        m_gdf.Open();
        // A key with a null edge stands for a feature that may still be merged. A set edge means
        // it is already taken, and a missing key keeps the feature out altogether.
        for (uint32_t id : { m_a, m_b, m_c, m_d })
            m_assignment[id] = nullptr;
    }
    // The fields are filled before Init, and the object keeps pointers to the fixture's edge and
    // map, so objects placed in one test share both.
    void Place(EdgeObject& object, uint32_t feature, uint32_t node)
    {
        object.m_currentFeature = object.m_firstFeature = feature;
        object.m_endNode = node;
        object.m_edge = &m_edge;
        object.m_assignment = &m_assignment;
        object.Init();
    }

    GdfFile m_gdf { GdfSupplierFamily::Navteq };
    MapEdgeAssignmentMap m_assignment;
    MapEdge m_edge;
    uint32_t m_node1 = 0, m_node2 = 0, m_a = 0, m_b = 0, m_c = 0, m_d = 0;
};

} // namespace

// The result counts the unmerged features, met those at the node that have a key. With a merged
// and d removed, a, b and c are met, but b and c alone are candidates.
TEST_F(EdgeObjects, CandidatesAtTheEndNode)
{
    PlainEdgeObject object;
    Place(object, m_a, m_node2);
    MapFeatureIdList candidates;
    int32_t met = -1;
    EXPECT_EQ(object.GetCandidates(candidates, &met), 4); // a itself is unmerged too
    EXPECT_EQ(met, 4);
    m_assignment[m_a] = &m_edge;
    m_assignment.RemoveKey(m_d);
    candidates.RemoveAll();
    EXPECT_EQ(object.GetCandidates(candidates, &met), 2);
    EXPECT_EQ(met, 3);
    EXPECT_EQ(candidates[0], m_b);
    EXPECT_EQ(candidates[1], m_c);
    // The output is appended to; no end node gives nothing.
    object.m_endNode = 0;
    // The 2 is the length of the list, still holding b and c from the call before, not the number
    // found now; met is set afresh to 0.
    EXPECT_EQ(object.GetCandidates(candidates, &met), 2);
    EXPECT_EQ(met, 0);
}

// After the append, the end node's point lies at the outer end of the edge: first when added in
// front, last when added behind. Starting at from and going in front, the walk ends at node 2, so
// (100, 0) comes first.
TEST_F(EdgeObjects, PointsRunAwayFromTheEndNode)
{
    struct Case {
        bool toSide; // where the walk starts
        bool front;
        std::vector<std::pair<int32_t, int32_t>> points;
    };
    const Case cases[] = {
        { false, true, { { 100, 0 }, { 50, 10 }, { 0, 0 } } }, // entered at from, in front: reversed
        { true, true, { { 0, 0 }, { 50, 10 }, { 100, 0 } } }, // entered at to, in front: stored order
        { false, false, { { 0, 0 }, { 50, 10 }, { 100, 0 } } }, // entered at from, behind: stored order
        { true, false, { { 100, 0 }, { 50, 10 }, { 0, 0 } } },
    };
    for (const Case& test : cases) {
        // Edge and assignment are shared by the cases, so both are reset; otherwise the points of
        // the previous case would remain.
        m_edge.m_geometry.RemoveAll();
        m_assignment[m_a] = nullptr;
        PlainEdgeObject object;
        // No end node is given here, because Start chooses it from the side.
        Place(object, m_a, 0);
        object.Start(test.toSide);
        EXPECT_EQ(object.m_endNode, test.toSide ? m_node2 : m_node1);
        object.AppendGeometry(test.front);
        EXPECT_EQ(PointsOf(m_edge), test.points) << test.toSide << test.front;
        // Appending carries the walk across the feature, so the end node is now the opposite one.
        EXPECT_EQ(object.m_endNode, test.toSide ? m_node1 : m_node2);
        MapEdge* merged = nullptr;
        EXPECT_TRUE(m_assignment.Lookup(m_a, merged));
        EXPECT_EQ(merged, &m_edge);
    }
    PlainEdgeObject walker;
    Place(walker, m_a, m_node2);
    // Road c is entered at node 2, its to end, so the walk must come out at some other node.
    walker.AdvanceTo(m_c, true);
    EXPECT_EQ(walker.m_currentFeature, m_c);
    EXPECT_NE(walker.m_endNode, m_node2);
    walker.AdvanceTo(m_b, false);
    EXPECT_EQ(walker.m_currentFeature, m_b);
}

} // namespace edge_object_test
