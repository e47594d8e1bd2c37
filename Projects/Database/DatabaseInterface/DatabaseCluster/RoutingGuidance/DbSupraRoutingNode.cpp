#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"

DB_DESCRIBE(DbExtendedConnection, DB_FIELD(m_fromEdgeIndex), DB_FIELD(m_toEdgeIndex), DB_FIELD(m_avgSpeed),
    DB_FIELD(m_length), DB_FIELD(m_path))
DB_DESCRIBE(DbSupraRoutingNode, DB_FIELD(m_meetingSupraEdges), DB_FIELD(m_internalRoutingEdges),
    DB_FIELD(m_simpleConnectionMatrix), DB_FIELD(m_extendedConnectionMatrix), DB_FIELD(m_cluster),
    DB_FIELD(m_borderNode), DB_FIELD(m_outside), DB_FIELD(m_targetId))
DB_REGISTER_TABLE(DbSupraRoutingNode)
