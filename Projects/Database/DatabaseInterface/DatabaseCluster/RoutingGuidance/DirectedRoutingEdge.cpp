#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DirectedRoutingEdge.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"

DB_DESCRIBE(DirectedRoutingEdge, DB_FIELD(m_edge), DB_FIELD(m_directionAB))
