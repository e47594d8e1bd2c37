/*
 * Walks the routing graph from an edge with a direction of travel. The direction decides which end
 * counts as the start, and the bearings and both neighbour searches build on that choice.
 * GetSuccessors and GetPredecessors share CollectNeighbours, which filters the edges meeting at
 * one node and gives each result a direction, so that a result can be asked for its own neighbours
 * in turn. Nothing is cached: each call reads the records through new cursors.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DirectedRoutingEdge.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cmath>

DB_DESCRIBE(DirectedRoutingEdge, DB_FIELD(m_edge), DB_FIELD(m_directionAB))

namespace {

const char* const kSourceFile = "DirectedRoutingEdge";
const double kDirectedRoutingEdgePi = 3.14159265358979323846;

enum class Walk { Successors, Predecessors };

// The meeting edges of node that the walk keeps, appended to out. Successors leave node, so the turn
// goes from self into them; predecessors arrive at it, so the turn goes from them into self.
int32_t CollectNeighbours(dbReference<DbRoutingEdge> self, dbReference<DbRoutingNode> node, Walk walk,
    dbArray<DirectedRoutingEdge>& out, bool skipSelf, bool skipClones)
{
    // The list is taken out of the node record in a scope of its own, so this cursor is gone
    // before IsTurnAllowed is called for the same node.
    dbArray<dbReference<DbRoutingEdge>> meetingEdges;
    {
        dbCursor<DbRoutingNode> nodes;
        meetingEdges = nodes.at(node)->m_meetingEdges;
    }
    dbCursor<DbRoutingEdge> edges;
    for (const dbReference<DbRoutingEdge>& edge : meetingEdges) {
        // The edge itself meets at the node too, so without skipSelf a permitted U-turn is among
        // the results.
        if (skipSelf && edge == self)
            continue;
        const bool allowed = walk == Walk::Successors ? DbRoutingNode::IsTurnAllowed(node, self, edge)
                                                      : DbRoutingNode::IsTurnAllowed(node, edge, self);
        if (!allowed)
            continue;
        const DbRoutingEdge* record = edges.at(edge);
        if (skipClones && record->IsClone())
            continue;
        // A successor leaves the node, so it runs from A to B exactly when the node is its
        // m_nodeA. A predecessor arrives there, so the test is on its m_nodeB.
        if (walk == Walk::Successors)
            out.append(DirectedRoutingEdge(edge, record->m_nodeA == node));
        else
            out.append(DirectedRoutingEdge(edge, record->m_nodeB == node));
    }
    return static_cast<int32_t>(out.length());
}

} // namespace

dbReference<DbRoutingNode> DirectedRoutingEdge::GetStartNode() const
{
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge* edge = edges.at(m_edge);
    return m_directionAB ? edge->m_nodeA : edge->m_nodeB;
}

dbReference<DbRoutingNode> DirectedRoutingEdge::GetEndNode() const
{
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge* edge = edges.at(m_edge);
    return m_directionAB ? edge->m_nodeB : edge->m_nodeA;
}

double DirectedRoutingEdge::GetBearing(int32_t maxMetres) const
{
    dbCursor<DbRoutingEdge> edges;
    return edges.at(m_edge)->GetBearing(m_directionAB, maxMetres);
}

double DirectedRoutingEdge::GetBearingTo(int32_t x, int32_t y) const
{
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge* edge = edges.at(m_edge);
    // The guidance edges and their points are taken to run from A to B, so travel from B to A
    // starts at the last point of the last one.
    const dbArray<dbReference<DbGuidanceEdge>>& guidanceEdges = edge->m_guidanceEdges;
    if (guidanceEdges.empty()) {
        WK_ASSERTION_FAILED();
        return kDirectedRoutingEdgePi / 2;
    }
    dbCursor<DbGuidanceEdge> guidance;
    const DbGuidanceEdge* first
        = guidance.at(m_directionAB ? guidanceEdges[0] : guidanceEdges[guidanceEdges.length() - 1]);
    const dbArray<DbCoord>& coords = first->m_coordList;
    if (coords.empty()) {
        WK_ASSERTION_FAILED();
        return kDirectedRoutingEdgePi / 2;
    }
    const DbCoord& start = m_directionAB ? coords[0] : coords[coords.length() - 1];
    // The coordinates are widened before subtracting, because the difference of two 32-bit values
    // may not fit in 32 bits.
    const int64_t dx = static_cast<int64_t>(x) - start.m_x;
    const int64_t dy = static_cast<int64_t>(y) - start.m_y;
    if (dx == 0 && dy == 0) {
        AssertionFailed(kSourceFile, 209);
        return kDirectedRoutingEdgePi / 2;
    }
    const double angle = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    // The angle of atan2 runs counterclockwise from east, and subtracting it from pi / 2 makes it
    // run clockwise from north. In the quarter with dx < 0 and dy >= 0 that would be negative, so
    // a full turn is added: a point due west has the angle pi and gives 1.5 pi. For a point due
    // south the angle is -pi / 2 and the result is pi without any addition.
    return dx < 0 && dy >= 0 ? 2.5 * kDirectedRoutingEdgePi - angle : kDirectedRoutingEdgePi / 2 - angle;
}

int32_t DirectedRoutingEdge::GetSuccessors(
    dbArray<DirectedRoutingEdge>& successors, bool skipSelf, bool skipClones) const
{
    return CollectNeighbours(m_edge, GetEndNode(), Walk::Successors, successors, skipSelf, skipClones);
}

// The turn is tested from the neighbour into this edge, the reverse of GetSuccessors, since turn
// permissions need not be the same both ways.
int32_t DirectedRoutingEdge::GetPredecessors(
    dbArray<DirectedRoutingEdge>& predecessors, bool skipSelf, bool skipClones) const
{
    return CollectNeighbours(m_edge, GetStartNode(), Walk::Predecessors, predecessors, skipSelf, skipClones);
}
