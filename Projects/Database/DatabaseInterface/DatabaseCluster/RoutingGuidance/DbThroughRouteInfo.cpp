/*
 * Describes the two successor fields of DbThroughRouteInfo to the object database and registers
 * its table.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbThroughRouteInfo.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"

DB_DESCRIBE(DbThroughRouteInfo, DB_FIELD(m_successorsAB), DB_FIELD(m_successorsBA))
DB_REGISTER_TABLE(DbThroughRouteInfo)
