#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"

DB_DESCRIBE(DbSignpostAttribute, DB_FIELD(m_directionAB), DB_FIELD(m_signTextType), DB_FIELD(m_signpostType),
    DB_FIELD(m_signpostSubType))
DB_DESCRIBE(DbSignpostInfo, DB_FIELD(m_signpostStrings), DB_FIELD(m_signpostAttributes), DB_FIELD(m_fromEdges))
DB_DESCRIBE(DbRoadName, DB_FIELD(m_officialNames), DB_FIELD(m_alternateNames), DB_FIELD(m_signpostInfos),
    DB_FIELD(m_additionalInfo), DB_FIELD(m_routeNumberNames), DB_FIELD(m_routeNumberTypes),
    DB_FIELD(m_routeNumberCompassDirections), DB_FIELD(m_exitNumber), DB_FIELD(m_streets), DB_FIELD(m_smallestUnits))
DB_REGISTER_TABLE(DbRoadName)
