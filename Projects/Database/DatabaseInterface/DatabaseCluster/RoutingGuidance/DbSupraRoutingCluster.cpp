#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingCluster.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"

DB_DESCRIBE(DbSupraRoutingCluster, DB_FIELD(m_supraEdges), DB_FIELD(m_supraNodes), DB_FIELD(m_rect),
    DB_FIELD(m_clusterNumber), DB_FIELD(m_exportZone))
DB_REGISTER_TABLE(DbSupraRoutingCluster)
