/*
 * Answers questions about a stored supra edge: its output id, the directed routing edge at either
 * end, and the octant there. The chain in m_routingEdges runs from supra node A to supra node B,
 * so end A is read from its first element and end B from its last. Travel that leaves B or arrives
 * at A goes against the chain, so that element is handed out with its direction turned round. Each
 * call opens its own cursors and keeps no record afterwards.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficPattern.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/RoutingOutputId.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/RunTimeIndexes.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

// The list names every data member of the class, so a member added there belongs here too.
DB_DESCRIBE(DbSupraRoutingEdge, DB_FIELD(m_supraRoutingNodeA), DB_FIELD(m_supraRoutingNodeB), DB_FIELD(m_routingEdges),
    DB_FIELD(m_avgSpeedAtoB), DB_FIELD(m_avgSpeedBtoA), DB_FIELD(m_length), DB_FIELD(m_ferry), DB_FIELD(m_train),
    DB_FIELD(m_tollRoad), DB_FIELD(m_specialCharge), DB_FIELD(m_tunnel), DB_FIELD(m_throughTraffic),
    DB_FIELD(m_motorway), DB_FIELD(m_pedestrians), DB_FIELD(m_timeRestricted), DB_FIELD(m_seasonRestricted),
    DB_FIELD(m_paved), DB_FIELD(m_fullyDigitized), DB_FIELD(m_exportZone), DB_FIELD(m_cluster), DB_FIELD(m_rect),
    DB_FIELD(m_borderEdge), DB_FIELD(m_outside), DB_FIELD(m_targetId), DB_FIELD(m_trafficPatternsAtoB),
    DB_FIELD(m_trafficPatternsBtoA))
DB_REGISTER_TABLE(DbSupraRoutingEdge)

namespace {

DirectedRoutingEdge Reversed(const DirectedRoutingEdge& edge)
{
    return DirectedRoutingEdge(edge.m_edge, edge.m_directionAB ? 0 : 1);
}

} // namespace

uint32_t DbSupraRoutingEdge::GetTargetId(dbReference<DbSupraRoutingEdge> supraEdge)
{
    dbCursor<DbSupraRoutingEdge> edges;
    const DbSupraRoutingEdge* record = edges.at(supraEdge);
    // An outside supra edge carries its id itself and returns before m_cluster is read, so it
    // needs no cluster.
    if (record->m_outside)
        return record->m_targetId;
    dbCursor<DbSupraRoutingCluster> clusters;
    const DbSupraRoutingCluster* cluster = clusters.at(record->m_cluster);
    // The id rests on the position in m_supraEdges, so reordering that array changes the ids of
    // its edges.
    return RoutingOutputId::ForSupra(cluster->m_clusterNumber, dbArrayIndexOf(cluster->m_supraEdges, supraEdge));
}

bool DbSupraRoutingEdge::CreateIndexes()
{
    return CreateRunTimeIndexes(dbTable(), { u"m_exportZone", u"m_rect" });
}

DirectedRoutingEdge DbSupraRoutingEdge::GetLeavingEdge(dbReference<DbSupraRoutingNode> supraNode) const
{
    // This comes before any indexing, because length() - 1 is no valid position in an empty chain.
    if (m_routingEdges.empty()) {
        WK_ASSERTION_FAILED();
        return DirectedRoutingEdge();
    }
    // For a chain of e1 travelled A to B and e2 travelled B to A, leaving supra node A gives e1
    // from A to B, and leaving supra node B gives e2 from A to B. If both ends are the same supra
    // node, this first test decides.
    if (supraNode == m_supraRoutingNodeA)
        return m_routingEdges[0];
    if (supraNode == m_supraRoutingNodeB)
        return Reversed(m_routingEdges[m_routingEdges.length() - 1]);
    WK_ASSERTION_FAILED();
    return DirectedRoutingEdge();
}

// For the same supra node the result is the edge of GetLeavingEdge with its direction reversed, so
// the two methods have to test the ends in the same order.
DirectedRoutingEdge DbSupraRoutingEdge::GetArrivingEdge(dbReference<DbSupraRoutingNode> supraNode) const
{
    if (m_routingEdges.empty()) {
        WK_ASSERTION_FAILED();
        return DirectedRoutingEdge();
    }
    if (supraNode == m_supraRoutingNodeA)
        return Reversed(m_routingEdges[0]);
    if (supraNode == m_supraRoutingNodeB)
        return m_routingEdges[m_routingEdges.length() - 1];
    WK_ASSERTION_FAILED();
    return DirectedRoutingEdge();
}

uint8_t DbSupraRoutingEdge::GetOctantA() const
{
    if (m_routingEdges.empty()) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    const DirectedRoutingEdge& first = m_routingEdges[0];
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge* edge = edges.at(first.m_edge);
    return first.m_directionAB ? edge->m_octantA : edge->m_octantB;
}

uint8_t DbSupraRoutingEdge::GetOctantB() const
{
    if (m_routingEdges.empty()) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    const DirectedRoutingEdge& last = m_routingEdges[m_routingEdges.length() - 1];
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge* edge = edges.at(last.m_edge);
    return last.m_directionAB ? edge->m_octantB : edge->m_octantA;
}
