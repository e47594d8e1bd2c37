#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdgeMap.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"

DB_DESCRIBE(DbRoutingEdgeMap, DB_KEY(m_lineFeatureOID, dbIndexed), DB_FIELD(m_routingEdge))
DB_REGISTER_TABLE(DbRoutingEdgeMap)
