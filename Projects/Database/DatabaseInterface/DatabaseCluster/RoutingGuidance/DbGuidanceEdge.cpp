#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbJunctionView.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLaneInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbStraightOn.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbThroughRouteInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficSignInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/RunTimeIndexes.h"

DB_DESCRIBE(DbGuidanceLineFeature, DB_FIELD(m_combinedID), DB_FIELD(m_fromToEqualsAB))
DB_DESCRIBE(DbValidityPeriod, DB_FIELD(m_startHour), DB_FIELD(m_startMinute), DB_FIELD(m_endHour),
    DB_FIELD(m_endMinute))
DB_DESCRIBE(DbGuidanceSpeedLimit, DB_FIELD(m_limit), DB_FIELD(m_type), DB_FIELD(m_direction), DB_FIELD(m_daymask),
    DB_FIELD(m_validityPeriods))
DB_DESCRIBE(DbGuidanceEdge, DB_FIELD(m_lineFeatureList), DB_FIELD(m_coordList), DB_FIELD(m_enhancedGeometry),
    DB_FIELD(m_roadClass), DB_FIELD(m_drawingCategory), DB_FIELD(m_laneCategory), DB_FIELD(m_roundabout),
    DB_FIELD(m_ramp), DB_FIELD(m_urban), DB_FIELD(m_speedLimits), DB_FIELD(m_intersectionInternal),
    DB_FIELD(m_laneInfo), DB_FIELD(m_pluralJunction), DB_FIELD(m_junctionViews), DB_FIELD(m_enclosedTrafficArea),
    DB_FIELD(m_throughRouteInfo), DB_FIELD(m_trafficSignInfos), DB_FIELD(m_gradeCategory), DB_FIELD(m_straightOn),
    DB_FIELD(m_dynamicSpeedLimitAB), DB_FIELD(m_dynamicSpeedLimitBA), DB_FIELD(m_passageAllowed),
    DB_FIELD(m_controlledAccess))
DB_REGISTER_TABLE(DbGuidanceEdge)

bool DbGuidanceEdge::CreateIndexes()
{
    return CreateRunTimeIndexes(dbTable(), { u"m_roadClass", u"m_drawingCategory" });
}
