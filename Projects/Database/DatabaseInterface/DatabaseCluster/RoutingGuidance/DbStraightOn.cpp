/*
 * Describes the two successor lists to the object database and registers their table.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbStraightOn.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"

DB_DESCRIBE(DbStraightOn, DB_FIELD(m_successorsAB), DB_FIELD(m_successorsBA))
DB_REGISTER_TABLE(DbStraightOn)
