#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficPattern.h"

DB_DESCRIBE(DbRoutingEdge, DB_FIELD(m_nodeA), DB_FIELD(m_nodeB), DB_FIELD(m_roadName), DB_FIELD(m_guidanceEdges),
    DB_FIELD(m_avgSpeedAtoB), DB_FIELD(m_avgSpeedBtoA), DB_FIELD(m_length), DB_FIELD(m_octantA), DB_FIELD(m_octantB),
    DB_FIELD(m_ferry), DB_FIELD(m_train), DB_FIELD(m_tollRoad), DB_FIELD(m_specialCharge), DB_FIELD(m_tunnel),
    DB_FIELD(m_uTurnPossible), DB_FIELD(m_throughTraffic), DB_FIELD(m_motorway), DB_FIELD(m_layer), DB_FIELD(m_rect),
    DB_FIELD(m_cluster), DB_FIELD(m_isoCountryCode), DB_FIELD(m_hasTMCInfo), DB_FIELD(m_houseNumbers),
    DB_FIELD(m_exportZone), DB_FIELD(m_pedestrians), DB_FIELD(m_oppositeLane), DB_FIELD(m_timeRestricted),
    DB_FIELD(m_seasonRestricted), DB_FIELD(m_outside), DB_FIELD(m_targetId), DB_FIELD(m_cloneOf),
    DB_FIELD(m_partOfSupraEdge), DB_FIELD(m_partOfSupraNode), DB_FIELD(m_paved), DB_FIELD(m_fullyDigitized),
    DB_FIELD(m_urban), DB_FIELD(m_trafficPatternsAtoB), DB_FIELD(m_trafficPatternsBtoA), DB_FIELD(m_minimumMapLayer))
DB_REGISTER_TABLE(DbRoutingEdge)
