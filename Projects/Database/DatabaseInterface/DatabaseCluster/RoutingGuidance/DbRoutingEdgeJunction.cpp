// Two routing edges at a common node: the node they share, whether they may be joined, and their
// order by drawing category.
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// The two ends and speeds of an edge, read once.
struct EdgeEnds {
    dbReference<DbRoutingNode> a, b;
    uint8_t speedAtoB = 0, speedBtoA = 0;

    explicit EdgeEnds(dbReference<DbRoutingEdge> edge)
    {
        dbCursor<DbRoutingEdge> edges;
        const DbRoutingEdge* record = edges.at(edge);
        a = record->m_nodeA;
        b = record->m_nodeB;
        speedAtoB = record->m_avgSpeedAtoB;
        speedBtoA = record->m_avgSpeedBtoA;
    }
    bool Has(dbReference<DbRoutingNode> node) const { return node == a || node == b; }
    DbRoutingNode::TurnEdge Turn() const { return DbRoutingNode::TurnEdge { a, b, speedAtoB, speedBtoA }; }
};

// Speed towards the node and away from it; false when the node is no end of the edge.
bool SpeedsAt(const DbRoutingNode::TurnEdge& edge, dbReference<DbRoutingNode> node, uint8_t& arriving, uint8_t& leaving)
{
    if (node != edge.nodeA && node != edge.nodeB)
        return false;
    arriving = node == edge.nodeB ? edge.speedAtoB : edge.speedBtoA;
    leaving = node == edge.nodeA ? edge.speedAtoB : edge.speedBtoA;
    return true;
}

int8_t DrawingCategory(dbReference<DbRoutingEdge> edge)
{
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge* record = edges.at(edge);
    if (record->m_guidanceEdges.empty()) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    dbCursor<DbGuidanceEdge> guidance;
    return guidance.at(record->m_guidanceEdges[0])->m_drawingCategory;
}

} // namespace

dbReference<DbRoutingNode> DbRoutingEdge::GetOtherNode(dbReference<DbRoutingNode> node) const
{
    if (node == m_nodeA)
        return m_nodeB;
    if (node == m_nodeB)
        return m_nodeA;
    WK_ASSERTION_FAILED();
    return dbReference<DbRoutingNode>();
}

dbReference<DbRoutingNode> DbRoutingEdge::GetCommonNode(
    dbReference<DbRoutingEdge> first, dbReference<DbRoutingEdge> second)
{
    const EdgeEnds one(first);
    const EdgeEnds two(second);
    const bool sharesA = two.Has(one.a);
    const bool sharesB = two.Has(one.b);
    if (sharesA && sharesB) {
        // A loop of two edges between the same nodes: the node at which a one-way edge is closed.
        if (one.speedAtoB == 0)
            return one.a;
        if (one.speedBtoA == 0)
            return one.b;
        if (two.speedAtoB == 0)
            return two.a;
        if (two.speedBtoA == 0)
            return two.b;
        WK_ASSERTION_FAILED();
        return one.a;
    }
    if (sharesA)
        return one.a;
    if (sharesB)
        return one.b;
    WK_ASSERTION_FAILED();
    return dbReference<DbRoutingNode>();
}

bool DbRoutingEdge::IsTransitionAllowed(
    dbReference<DbRoutingEdge> first, dbReference<DbRoutingEdge> second, dbReference<DbRoutingNode> node)
{
    return DbRoutingNode::IsTransitionAllowed(node, first, EdgeEnds(first).Turn(), second, EdgeEnds(second).Turn());
}

bool DbRoutingNode::IsTransitionAllowed(dbReference<DbRoutingNode> node, dbReference<DbRoutingEdge> first,
    const TurnEdge& firstEnds, dbReference<DbRoutingEdge> second, const TurnEdge& secondEnds)
{
    uint8_t arrive1 = 0, leave1 = 0, arrive2 = 0, leave2 = 0;
    const bool firstAtNode = SpeedsAt(firstEnds, node, arrive1, leave1);
    const bool secondAtNode = SpeedsAt(secondEnds, node, arrive2, leave2);
    if (!firstAtNode || !secondAtNode) {
        WK_ASSERTION_FAILED();
        return false;
    }
    // Joined, the two must be one-way alike: open into the node on one side exactly when open out of
    // it on the other.
    if ((arrive1 == 0) != (leave2 == 0) || (arrive2 == 0) != (leave1 == 0))
        return false;
    if (arrive1 == 0 && leave1 == 0)
        return true;
    // IsTurnAllowed both ways, the node read once and the edges' ends as given.
    dbCursor<DbRoutingNode> nodes;
    nodes.setFields("m_meetingEdges, m_connectionMatrixType, m_simpleConnectionMatrix");
    const DbRoutingNode* record = nodes.at(node);
    auto turnAllowed = [&](dbReference<DbRoutingEdge> fromEdge, const TurnEdge& arriving,
                           dbReference<DbRoutingEdge> toEdge, const TurnEdge& leaving) {
        const int32_t from = dbArrayIndexOf(record->m_meetingEdges, fromEdge);
        const int32_t to = dbArrayIndexOf(record->m_meetingEdges, toEdge);
        WK_ASSERT(from >= 0);
        WK_ASSERT(to >= 0);
        if (from < 0 || to < 0)
            return false;
        return record->MatrixAllowsTurn(from, to) && CanArrive(arriving, node) && CanLeave(leaving, node);
    };
    if (arrive1 != 0 && !turnAllowed(first, firstEnds, second, secondEnds))
        return false;
    if (leave1 != 0 && !turnAllowed(second, secondEnds, first, firstEnds))
        return false;
    return true;
}

int DbRoutingEdge::CompareByDrawingCategory(
    const dbReference<DbRoutingEdge>* first, const dbReference<DbRoutingEdge>* second)
{
    const int8_t one = DrawingCategory(*first);
    const int8_t two = DrawingCategory(*second);
    return one < two ? -1 : (one > two ? 1 : 0);
}
