#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"

DB_DESCRIBE(DbPenaltyConnection, DB_FIELD(m_length), DB_FIELD(m_speedLimit))
DB_DESCRIBE(DbRoutingNode, DB_FIELD(m_meetingEdges), DB_FIELD(m_meetingSupraEdges), DB_FIELD(m_connectionMatrixType),
    DB_FIELD(m_simpleConnectionMatrix), DB_FIELD(m_penaltyConnectionMatrix), DB_FIELD(m_trafficLight),
    DB_FIELD(m_manoeuvre), DB_FIELD(m_sourceEdgeIndex), DB_FIELD(m_cluster), DB_KEY(m_sourceId, dbIndexed),
    DB_FIELD(m_sourceType), DB_FIELD(m_internalLineFeatureList), DB_FIELD(m_outside), DB_FIELD(m_targetId),
    DB_FIELD(m_coord))
DB_REGISTER_TABLE(DbRoutingNode)
