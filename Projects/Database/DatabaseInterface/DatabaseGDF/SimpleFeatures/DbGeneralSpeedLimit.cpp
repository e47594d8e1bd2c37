/*
 * Describes one speed limit, the element type of DbGeneralAttributes::m_speedLimits, with its time
 * domain held by reference.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbGeneralSpeedLimit.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbTimeDomain.h"

DB_DESCRIBE(DbGeneralSpeedLimit, DB_FIELD(m_limit), DB_FIELD(m_type), DB_FIELD(m_direction), DB_FIELD(m_time))
