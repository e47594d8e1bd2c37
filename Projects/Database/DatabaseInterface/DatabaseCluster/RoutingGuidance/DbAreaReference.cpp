/*
 * Describes the area location record to the object database and registers its table, with location
 * code, country code and table number indexed.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbAreaReference.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"

DB_DESCRIBE(DbAreaReference, DB_FIELD(m_name), DB_FIELD(m_areaReference), DB_FIELD(m_type), DB_KEY(m_id, dbIndexed),
    DB_KEY(m_countryCode, dbIndexed), DB_KEY(m_locationTableNumber, dbIndexed))
DB_REGISTER_TABLE(DbAreaReference)
