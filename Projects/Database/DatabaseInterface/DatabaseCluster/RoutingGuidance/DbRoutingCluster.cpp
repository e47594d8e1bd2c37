#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"

DB_DESCRIBE(DbRoutingCluster, DB_FIELD(m_routingEdges), DB_FIELD(m_routingNodes), DB_FIELD(m_rect), DB_FIELD(m_layer),
    DB_FIELD(m_clusterNumber), DB_FIELD(m_countryCode), DB_FIELD(m_drivingSideLeft), DB_FIELD(m_exportZone),
    DB_FIELD(m_additionalClustersForRouting))
DB_REGISTER_TABLE(DbRoutingCluster)
