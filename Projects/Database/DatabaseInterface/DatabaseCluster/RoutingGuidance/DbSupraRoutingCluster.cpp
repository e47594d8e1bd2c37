/*
 * Fills supra routing clusters: each method stores the id of a cursor's current record in a member
 * list, and all but AddSupraNode also fit m_rect to the new member.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingCluster.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/ClusterMembers.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbRectangleOps.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

DB_DESCRIBE(DbSupraRoutingCluster, DB_FIELD(m_supraEdges), DB_FIELD(m_supraNodes), DB_FIELD(m_rect),
    DB_FIELD(m_clusterNumber), DB_FIELD(m_exportZone))
DB_REGISTER_TABLE(DbSupraRoutingCluster)

void DbSupraRoutingCluster::AddSupraEdge(dbCursor<DbSupraRoutingEdge>& supraEdge)
{
    // Read before Append, after which the list is no longer empty and the first edge would be
    // united with the initial m_rect.
    const bool first = m_supraEdges.empty();
    ClusterMembers::Append(m_supraEdges, supraEdge.currentId());
    if (first)
        m_rect = supraEdge->m_rect;
    else
        DbRectUnion(m_rect, supraEdge->m_rect);
}

void DbSupraRoutingCluster::SetSupraEdge(dbCursor<DbSupraRoutingEdge>& supraEdge, int32_t index)
{
    // Checked first, so a refused index leaves m_rect unchanged too.
    if (!ClusterMembers::AcceptIndex(index))
        return;
    // Tested before Store grows the list. Replacing a stored edge only extends m_rect; it does not
    // shrink.
    if (m_supraEdges.empty())
        m_rect = supraEdge->m_rect;
    else
        DbRectUnion(m_rect, supraEdge->m_rect);
    ClusterMembers::Store(m_supraEdges, supraEdge.currentId(), index);
}

void DbSupraRoutingCluster::AddSupraNode(dbCursor<DbSupraRoutingNode>& supraNode)
{
    ClusterMembers::Append(m_supraNodes, supraNode.currentId());
}

void DbSupraRoutingCluster::SetSupraNode(dbCursor<DbSupraRoutingNode>& supraNode, int32_t index, int32_t x, int32_t y)
{
    if (!ClusterMembers::AcceptIndex(index))
        return;
    // Both lists count, so a node set after an edge extends the edge's area instead of replacing
    // it.
    if (m_supraEdges.empty() && m_supraNodes.empty())
        m_rect = dbRectangle(x, y, x, y);
    else
        DbRectAddPoint(m_rect, x, y);
    ClusterMembers::Store(m_supraNodes, supraNode.currentId(), index);
}
