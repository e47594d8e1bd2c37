/*
 * Gives a supra node its output id, puts its meeting supra edges in order and maintains the simple
 * matrix of allowed turns. The matrix addresses supra edges by their position in
 * m_meetingSupraEdges, so SortMeetingSupraEdges has to run before InitConnectionMatrix, and
 * ProhibitTurn after it. Sorting later would leave the bits attached to other supra edges. The
 * simple matrix is meant for nodes without internal routing edges, which both matrix methods
 * check.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/RoutingOutputId.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <vector>

DB_DESCRIBE(DbExtendedConnection, DB_FIELD(m_fromEdgeIndex), DB_FIELD(m_toEdgeIndex), DB_FIELD(m_avgSpeed),
    DB_FIELD(m_length), DB_FIELD(m_path))
DB_DESCRIBE(DbSupraRoutingNode, DB_FIELD(m_meetingSupraEdges), DB_FIELD(m_internalRoutingEdges),
    DB_FIELD(m_simpleConnectionMatrix), DB_FIELD(m_extendedConnectionMatrix), DB_FIELD(m_cluster),
    DB_FIELD(m_borderNode), DB_FIELD(m_outside), DB_FIELD(m_targetId))
DB_REGISTER_TABLE(DbSupraRoutingNode)

uint32_t DbSupraRoutingNode::GetTargetId(dbReference<DbSupraRoutingNode> supraNode)
{
    dbCursor<DbSupraRoutingNode> nodes;
    const DbSupraRoutingNode* record = nodes.at(supraNode);
    if (record->m_outside)
        return record->m_targetId;
    dbCursor<DbSupraRoutingCluster> clusters;
    const DbSupraRoutingCluster* cluster = clusters.at(record->m_cluster);
    return RoutingOutputId::ForSupra(cluster->m_clusterNumber, dbArrayIndexOf(cluster->m_supraNodes, supraNode));
}

void DbSupraRoutingNode::SortMeetingSupraEdges()
{
    WK_ASSERT(!m_cluster.isNull());
    std::vector<dbReference<DbSupraRoutingEdge>> own;
    std::vector<dbReference<DbSupraRoutingEdge>> others;
    dbCursor<DbSupraRoutingEdge> edges;
    for (const dbReference<DbSupraRoutingEdge>& edge : m_meetingSupraEdges) {
        // The supra edges are first split into two lists of their own, since writing back at once
        // would overwrite elements not yet read.
        if (edges.at(edge)->m_cluster == m_cluster)
            own.push_back(edge);
        else
            others.push_back(edge);
    }
    size_t position = 0;
    for (const dbReference<DbSupraRoutingEdge>& edge : own)
        m_meetingSupraEdges[position++] = edge;
    // With a and c in the node's own cluster and b and d in others, the order a, b, c, d becomes
    // a, c, d, b.
    for (auto edge = others.rbegin(); edge != others.rend(); ++edge)
        m_meetingSupraEdges[position++] = *edge;
}

void DbSupraRoutingNode::InitConnectionMatrix()
{
    WK_ASSERT(m_internalRoutingEdges.empty());
    const size_t count = m_meetingSupraEdges.length();
    // A row has 32 bits, one for each position a turn can come from.
    WK_ASSERT(count <= 32);
    m_simpleConnectionMatrix.assign(std::vector<uint32_t>(count, 0xFFFFFFFFu).data(), count);
}

void DbSupraRoutingNode::ProhibitTurn(int32_t from, int32_t to)
{
    WK_ASSERT(m_internalRoutingEdges.empty());
    const int32_t count = static_cast<int32_t>(m_meetingSupraEdges.length());
    if (from < 0 || from >= count || to < 0 || to >= count) {
        WK_ASSERTION_FAILED();
        return;
    }
    // The matrix can be shorter than the list of meeting supra edges when InitConnectionMatrix has
    // not run since the list grew, and shifting a 32-bit value by 32 or more is undefined.
    if (static_cast<size_t>(to) >= m_simpleConnectionMatrix.length() || from >= 32) {
        WK_ASSERTION_FAILED();
        return;
    }
    // Forbidding the turn from position 2 into position 0 clears bit 2 of row 0: 0xFFFFFFFF
    // becomes 0xFFFFFFFB.
    m_simpleConnectionMatrix[static_cast<size_t>(to)] &= ~(1u << from);
}
