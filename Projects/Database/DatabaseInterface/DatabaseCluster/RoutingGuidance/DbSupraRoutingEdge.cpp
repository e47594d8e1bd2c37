#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficPattern.h"

DB_DESCRIBE(DbSupraRoutingEdge, DB_FIELD(m_supraRoutingNodeA), DB_FIELD(m_supraRoutingNodeB),
    DB_FIELD(m_routingEdges), DB_FIELD(m_avgSpeedAtoB), DB_FIELD(m_avgSpeedBtoA), DB_FIELD(m_length),
    DB_FIELD(m_ferry), DB_FIELD(m_train), DB_FIELD(m_tollRoad), DB_FIELD(m_specialCharge), DB_FIELD(m_tunnel),
    DB_FIELD(m_throughTraffic), DB_FIELD(m_motorway), DB_FIELD(m_pedestrians), DB_FIELD(m_timeRestricted),
    DB_FIELD(m_seasonRestricted), DB_FIELD(m_paved), DB_FIELD(m_fullyDigitized), DB_FIELD(m_exportZone),
    DB_FIELD(m_cluster), DB_FIELD(m_rect), DB_FIELD(m_borderEdge), DB_FIELD(m_outside), DB_FIELD(m_targetId),
    DB_FIELD(m_trafficPatternsAtoB), DB_FIELD(m_trafficPatternsBtoA))
DB_REGISTER_TABLE(DbSupraRoutingEdge)
