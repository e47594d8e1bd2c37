#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNodeMap.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"

DB_DESCRIBE(DbRoutingNodeMap, DB_KEY(m_pointFeatureOID, dbIndexed), DB_FIELD(m_routingNode))
DB_REGISTER_TABLE(DbRoutingNodeMap)
