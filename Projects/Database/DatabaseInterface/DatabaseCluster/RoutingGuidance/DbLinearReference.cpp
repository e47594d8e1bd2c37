/*
 * Describes the linear location record to the object database and registers its table. Location
 * code, country code and table number are indexed keys, while names and administrative area are
 * references to other records.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLinearReference.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbAreaReference.h"

DB_DESCRIBE(DbLinearReference, DB_FIELD(m_firstName), DB_FIELD(m_secondName), DB_FIELD(m_roadName),
    DB_FIELD(m_additionalRoadName), DB_FIELD(m_type), DB_KEY(m_id, dbIndexed), DB_KEY(m_countryCode, dbIndexed),
    DB_KEY(m_locationTableNumber, dbIndexed), DB_FIELD(m_administrativeAreaReference))
DB_REGISTER_TABLE(DbLinearReference)
