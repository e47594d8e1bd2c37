#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficPattern.h"

DB_DESCRIBE(DbTrafficPatternDay, DB_FIELD(m_weekdayMask), DB_FIELD(m_speedArray))
DB_DESCRIBE(DbTrafficPattern, DB_FIELD(m_supplier), DB_FIELD(m_tmcCode), DB_FIELD(m_timeResolutionInMinutes),
    DB_FIELD(m_tmcCountryCode), DB_FIELD(m_locationTableNumber), DB_FIELD(m_pathDirection), DB_KEY(m_id, dbIndexed),
    DB_FIELD(m_trafficPatternVersion), DB_FIELD(m_trafficPattern))
DB_REGISTER_TABLE(DbTrafficPattern)
