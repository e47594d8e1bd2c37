/*
 * Describes the freeway extension's two lists to the object database and registers its table.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionFreeway.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"

DB_DESCRIBE(DbPOIExtensionFreeway, DB_FIELD(m_exitNumbers), DB_FIELD(m_relatedRoutingEdges))
DB_REGISTER_TABLE(DbPOIExtensionFreeway)
