/*
 * Describes the routing cluster record to the object database and fills its edge and node lists
 * while maintaining the covering rectangle m_rect. Members arrive as cursors that must stand on a
 * record, because its id is stored and, except in AddRoutingNode, its extent is read. The first
 * edge overwrites m_rect, so nodes stored through SetRoutingNode count in it only when the edges
 * go in before them.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/ClusterMembers.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbRectangleOps.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/RunTimeIndexes.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

DB_DESCRIBE(DbRoutingCluster, DB_FIELD(m_routingEdges), DB_FIELD(m_routingNodes), DB_FIELD(m_rect), DB_FIELD(m_layer),
    DB_FIELD(m_clusterNumber), DB_FIELD(m_countryCode), DB_FIELD(m_drivingSideLeft), DB_FIELD(m_exportZone),
    DB_FIELD(m_additionalClustersForRouting))
DB_REGISTER_TABLE(DbRoutingCluster)

void DbRoutingCluster::AddRoutingEdge(dbCursor<DbRoutingEdge>& edge)
{
    // Must be read before the append, after which the list is no longer empty and the first
    // rectangle would be merged into the default one instead of replacing it.
    const bool first = m_routingEdges.empty();
    ClusterMembers::Append(m_routingEdges, edge.currentId());
    if (first)
        m_rect = edge->m_rect;
    else
        DbRectUnion(m_rect, edge->m_rect);
}

void DbRoutingCluster::SetRoutingEdge(dbCursor<DbRoutingEdge>& edge, int32_t index)
{
    // Checking first means that a refused index leaves both m_rect and the list untouched.
    if (!ClusterMembers::AcceptIndex(index))
        return;
    if (m_routingEdges.empty())
        m_rect = edge->m_rect;
    else
        DbRectUnion(m_rect, edge->m_rect);
    // Overwriting a position does not shrink m_rect, which still covers the edge that was there
    // before.
    ClusterMembers::Store(m_routingEdges, edge.currentId(), index);
}

void DbRoutingCluster::AddRoutingNode(dbCursor<DbRoutingNode>& node)
{
    ClusterMembers::Append(m_routingNodes, node.currentId());
}

void DbRoutingCluster::SetRoutingNode(dbCursor<DbRoutingNode>& node, int32_t index)
{
    if (!ClusterMembers::AcceptIndex(index))
        return;
    const DbCoord& coord = node->m_coord;
    // A node is a single point, so the first member gives a rectangle of zero width and height
    // that later members widen.
    if (m_routingEdges.empty() && m_routingNodes.empty())
        m_rect = dbRectangle(coord.m_x, coord.m_y, coord.m_x, coord.m_y);
    else
        DbRectAddPoint(m_rect, coord.m_x, coord.m_y);
    ClusterMembers::Store(m_routingNodes, node.currentId(), index);
}

int32_t DbRoutingCluster::IndexOfRoutingEdge(dbReference<DbRoutingEdge> edge) const
{
    return dbArrayIndexOf(m_routingEdges, edge);
}

int32_t DbRoutingCluster::IndexOfRoutingNode(dbReference<DbRoutingNode> node) const
{
    return dbArrayIndexOf(m_routingNodes, node);
}

bool DbRoutingCluster::CreateIndexes()
{
    return CreateRunTimeIndexes(dbTable(), { u"m_layer", u"m_rect", u"m_clusterNumber", u"m_exportZone" });
}
