#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficSignInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DirectedRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbGeneralAttributes.h"
#include "Projects/Database/tests/ClusterDbTest.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace directed_edge_guidance_test {

namespace {

const double kPi = 3.14159265358979323846;

std::vector<DirectedRoutingEdge> Elements(const dbArray<DirectedRoutingEdge>& list)
{
    return std::vector<DirectedRoutingEdge>(list.begin(), list.end());
}

// A crossing at node n: edges from n to the west (w), east (e) and north (north, a one-way street
// that leads away from n), each with n as its node A unless said otherwise.
class DirectedEdgeTest : public ClusterDbTest {
protected:
    void SetUp() override
    {
        ClusterDbTest::SetUp();
        n = builder->AddRoutingNode(0, 0);
        west = Edge(n, builder->AddRoutingNode(-100, 0), 50, 50);
        east = Edge(builder->AddRoutingNode(100, 0), n, 50, 50); // n is its node B
        north = Edge(n, builder->AddRoutingNode(0, 100), 50, 0);
    }
    dbReference<DbRoutingEdge> Edge(dbReference<DbRoutingNode> a, dbReference<DbRoutingNode> b, uint8_t ab, uint8_t ba)
    {
        RoutingEdgeDef def;
        def.nodeA = a;
        def.nodeB = b;
        def.speedAtoB = ab;
        def.speedBtoA = ba;
        def.guidance = { { { Read(a).m_coord, Read(b).m_coord } } };
        return builder->AddRoutingEdge(def);
    }

    dbReference<DbRoutingNode> n;
    dbReference<DbRoutingEdge> west, east, north;
};

} // namespace

TEST_F(DirectedEdgeTest, StartAndEndNodesFollowTheDirection)
{
    const DirectedRoutingEdge forward(west, 1);
    const DirectedRoutingEdge backward(west, 0);
    EXPECT_FALSE(forward == backward);
    EXPECT_TRUE(forward == DirectedRoutingEdge(west, 7)); // any non-zero direction is A to B
    EXPECT_EQ(forward.GetStartNode(), n);
    EXPECT_EQ(backward.GetEndNode(), n);
    EXPECT_EQ(forward.GetEndNode(), backward.GetStartNode());
    EXPECT_NEAR(forward.GetBearing(15), 1.5 * kPi, 1e-9); // leaving n westwards
    EXPECT_NEAR(backward.GetBearing(15), 0.5 * kPi, 1e-9); // leaving the far end eastwards
}

TEST_F(DirectedEdgeTest, SuccessorsAndPredecessorsAtACrossing)
{
    struct Case {
        DirectedRoutingEdge from;
        bool skipSelf;
        std::vector<DirectedRoutingEdge> successors;
    } cases[] = {
        // Arriving at n from the east: on to the west, back east (U-turn), north.
        { { east, 1 }, false, { { west, 1 }, { east, 0 }, { north, 1 } } },
        { { east, 1 }, true, { { west, 1 }, { north, 1 } } },
        { { west, 0 }, true, { { east, 0 }, { north, 1 } } },
    };
    for (const Case& c : cases) {
        dbArray<DirectedRoutingEdge> found;
        EXPECT_EQ(c.from.GetSuccessors(found, c.skipSelf, false), static_cast<int32_t>(c.successors.size()));
        EXPECT_EQ(Elements(found), c.successors);
    }

    // Predecessors of leaving n to the west: from the east; the one-way north cannot lead into n.
    dbArray<DirectedRoutingEdge> found;
    found.append(DirectedRoutingEdge(north, 0)); // kept: the array is appended to
    EXPECT_EQ(DirectedRoutingEdge(west, 1).GetPredecessors(found, true, false), 2);
    EXPECT_EQ(Elements(found), (std::vector<DirectedRoutingEdge> { { north, 0 }, { east, 1 } }));

    // A prohibited turn is no successor, and clones are left out on request.
    Update(n, [&](DbRoutingNode& node) { node.ProhibitTurn(east, north); });
    dbCursor<DbRoutingEdge> edges;
    const dbReference<DbRoutingEdge> clone = edges.at(west)->Clone(west);
    found.clear();
    DirectedRoutingEdge(east, 1).GetSuccessors(found, true, false);
    EXPECT_EQ(Elements(found), (std::vector<DirectedRoutingEdge> { { west, 1 }, { clone, 1 } }));
    found.clear();
    DirectedRoutingEdge(east, 1).GetSuccessors(found, true, true);
    EXPECT_EQ(Elements(found), (std::vector<DirectedRoutingEdge> { { west, 1 } }));
}

TEST_F(DirectedEdgeTest, TheOnlyEdgeAtANodeFollowsItselfByAUTurn)
{
    dbArray<DirectedRoutingEdge> found;
    const DirectedRoutingEdge towardsEnd(west, 1); // ends at the west node, where it is alone
    EXPECT_EQ(towardsEnd.GetSuccessors(found, true, false), 0);
    EXPECT_EQ(towardsEnd.GetSuccessors(found, false, false), 1);
    EXPECT_EQ(Elements(found), (std::vector<DirectedRoutingEdge> { { west, 0 } }));
    const DirectedRoutingEdge oneWay(north, 1); // no U-turn against the one-way direction
    found.clear();
    EXPECT_EQ(oneWay.GetSuccessors(found, false, false), 0);
}

TEST_F(DirectedEdgeTest, BearingToAPointFromTheStart)
{
    struct Case {
        int32_t x, y;
        double bearing;
    } cases[] = { { 0, 50, 0.0 }, { 50, 0, kPi / 2 }, { 0, -50, kPi }, { -50, 0, 1.5 * kPi }, { -50, 50, 1.75 * kPi } };
    const DirectedRoutingEdge fromN(west, 1); // starts at n = (0, 0)
    const DirectedRoutingEdge fromEast(east, 1); // starts at (100, 0)
    for (const Case& c : cases) {
        EXPECT_NEAR(fromN.GetBearingTo(c.x, c.y), c.bearing, 1e-9) << c.x << "," << c.y;
        EXPECT_NEAR(fromEast.GetBearingTo(c.x + 100, c.y), c.bearing, 1e-9) << c.x << "," << c.y;
    }
    AssertionRecorder recorder;
    EXPECT_NEAR(DirectedRoutingEdge(east, 0).GetBearingTo(0, 0), kPi / 2, 1e-12); // its start is n itself
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST(GuidanceEdgeRecords, LengthBoxAndEncodedPoints)
{
    DbGuidanceEdge edge;
    AssertionRecorder recorder;
    EXPECT_EQ(edge.GetBoundingBox(), dbRectangle());
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(edge.GetLength(), 0u);
    EXPECT_EQ(edge.CountEncodedPoints(1, -128, 127), 1u);

    const DbCoord points[] = { { 0, 0 }, { 10, 10 }, { 310, 15 } };
    edge.m_coordList.assign(points, 3);
    EXPECT_EQ(edge.GetBoundingBox(), dbRectangle(0, 0, 310, 15));
    struct Case {
        int32_t resolution, lower, upper;
        uint32_t count;
    } cases[] = {
        { 1, -128, 127, 4 }, // 1 + 1 + 300 / 127
        { 2, -128, 127, 3 }, // deltas (5, 5) and (150, 3): 1 + 1 + 1
        { 20, -8, 8, 3 }, // (0.5, 0.5) rounds to (1, 1); (15, 0.25) to (15, 0): 1 + 1 + 15 / 8
        { 1, -10, 10, 32 }, // 10 is no longer inside: 1 + 10 / 10 + 300 / 10
    };
    for (const Case& c : cases)
        EXPECT_EQ(edge.CountEncodedPoints(c.resolution, c.lower, c.upper), c.count) << c.resolution;
    EXPECT_EQ(edge.CountEncodedPoints(-20, -8, 8), 3u); // rounding goes away from zero either way
    EXPECT_EQ(edge.CountEncodedPoints(0, -8, 8), 1u);
    EXPECT_EQ(recorder.Count(), 2u);

    // On the equator a map unit is a metre; a repeated point adds nothing.
    const DbCoord steps[] = { { 0, 0 }, { 30, 0 }, { 30, 0 }, { 60, 0 } };
    edge.m_coordList.assign(steps, 4);
    EXPECT_EQ(edge.GetLength(), 60u);
}

TEST_F(DirectedEdgeTest, TrafficSignsAreOrderedByCategory)
{
    auto sign = [](uint8_t category) {
        DbTrafficSignInfo info;
        info.m_signCategory = category;
        return insert(info);
    };
    const dbReference<DbTrafficSignInfo> first = sign(1), second = sign(2), third = sign(3);
    struct Case {
        std::vector<dbReference<DbTrafficSignInfo>> list;
        uint8_t category;
        size_t position;
    } cases[] = {
        { { first, second }, 0, 1 }, // before the first of category 2 or more
        { { first, third }, 5, 1 },
        { { first, first }, 0, 2 }, // none of category 2 or more: at the end
        { { second, first }, 1, 0 }, // category 1 at the front
        { { first, third }, 2, 2 }, // category 2 at the end
        { {}, 0, 0 },
    };
    const dbReference<DbTrafficSignInfo> added = sign(9);
    for (const Case& c : cases) {
        DbGuidanceEdge edge;
        for (const dbReference<DbTrafficSignInfo>& listed : c.list)
            edge.m_trafficSignInfos.append(listed);
        edge.AddTrafficSignInfo(added, c.category);
        ASSERT_EQ(edge.m_trafficSignInfos.length(), c.list.size() + 1);
        EXPECT_EQ(edge.m_trafficSignInfos[c.position], added) << int(c.category);
    }
}

TEST(GeneralAttributeRecords, TrafficFlowAndSpeedLimits)
{
    DbTrafficFlow flow;
    flow.m_directionOfTrafficFlow = 2;
    flow.m_transientDirection = 3;
    flow.m_timeRestricted = true;
    const DbTrafficFlow reversed = flow.Reversed();
    EXPECT_EQ(reversed.m_directionOfTrafficFlow, 3);
    EXPECT_EQ(reversed.m_transientDirection, 2);
    EXPECT_TRUE(reversed.m_timeRestricted);
    EXPECT_TRUE(reversed != flow);
    EXPECT_FALSE(reversed.Reversed() != flow);
    DbTrafficFlow both;
    both.m_directionOfTrafficFlow = 1;
    EXPECT_FALSE(both.Reversed() != both);
    DbTrafficFlow transient = both;
    transient.m_transientDirection = 4; // the member that is not stored counts too
    EXPECT_TRUE(transient != both);

    DbGeneralAttributes attributes;
    attributes.m_passengerCarFlow = both;
    EXPECT_TRUE(attributes.IsUndividedTwoWay());
    attributes.m_divided = true;
    EXPECT_FALSE(attributes.IsUndividedTwoWay());
    attributes.m_divided = false;
    attributes.m_passengerCarFlow = flow;
    EXPECT_FALSE(attributes.IsUndividedTwoWay());

    auto limits = [](std::initializer_list<DbGeneralSpeedLimit> items) {
        dbArray<DbGeneralSpeedLimit> list;
        for (const DbGeneralSpeedLimit& item : items)
            list.append(item);
        return list;
    };
    const dbReference<DbTimeDomain> time(77);
    struct Case {
        dbArray<DbGeneralSpeedLimit> first, second;
        bool equal, equalReversed;
    } cases[] = {
        { limits({ { 50, 1, 2, {} } }), limits({ { 50, 1, 3, {} } }), false, true },
        { limits({ { 50, 1, 2, {} } }), limits({ { 50, 1, 2, {} } }), true, false },
        { limits({ { 50, 1, 1, {} } }), limits({ { 50, 1, 1, {} } }), true, true },
        { limits({ { 50, 1, 4, {} } }), limits({ { 50, 1, 1, {} } }), false, true }, // other directions meet any
        { limits({ { 50, 1, 1, {} } }), limits({ { 50, 1, 1, time } }), false, false },
        { limits({ { 50, 1, 1, {} } }), limits({ { 60, 1, 1, {} } }), false, false },
        { limits({ { 50, 1, 1, {} } }), limits({ { 50, 2, 1, {} } }), false, false },
        { limits({ { 50, 1, 1, {} }, { 50, 1, 1, {} } }), limits({ { 50, 1, 1, {} }, { 30, 1, 1, {} } }), true, true },
        { limits({ { 50, 1, 1, {} } }), limits({ { 50, 1, 1, {} }, { 50, 1, 1, {} } }), false, false },
        { limits({}), limits({}), true, true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DbGeneralAttributes::SpeedLimitsEqual(c.first, c.second, false), c.equal) << c.first.length();
        EXPECT_EQ(DbGeneralAttributes::SpeedLimitsEqual(c.first, c.second, true), c.equalReversed) << c.first.length();
    }
}

} // namespace directed_edge_guidance_test
