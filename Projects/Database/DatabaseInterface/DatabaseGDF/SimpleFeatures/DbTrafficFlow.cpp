#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbTrafficFlow.h"

DB_DESCRIBE(DbTrafficFlow, DB_FIELD(m_directionOfTrafficFlow), DB_FIELD(m_throughTraffic),
    DB_FIELD(m_seasonRestricted), DB_FIELD(m_timeRestricted))
