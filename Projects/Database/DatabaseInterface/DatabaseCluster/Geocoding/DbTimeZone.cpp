/*
 * Describes the time zone record and the date rule that it holds twice, and registers its table.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbTimeZone.h"

DB_DESCRIBE(DbTimeZoneDate, DB_FIELD(m_type), DB_FIELD(m_month), DB_FIELD(m_day), DB_FIELD(m_dayOfWeek),
    DB_FIELD(m_hour))
DB_DESCRIBE(DbTimeZone, DB_FIELD(m_timeOffset), DB_FIELD(m_hasDST), DB_FIELD(m_fromDate), DB_FIELD(m_toDate))
DB_REGISTER_TABLE(DbTimeZone)
