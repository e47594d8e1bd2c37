/*
 * Describes a street key record together with the intersection entries it holds, and registers its
 * table. The key is the one indexed field; intersections are described as a plain struct, being
 * stored inside the record's array, not in a table.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreetAdministrative.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"

DB_DESCRIBE(DbStreetIntersection, DB_FIELD(m_thisStreet), DB_FIELD(m_thisRoutingEdge), DB_FIELD(m_node),
    DB_FIELD(m_otherStreet), DB_FIELD(m_otherRoutingEdge))
DB_DESCRIBE(DbStreetAdministrative, DB_KEY(m_key, dbIndexed), DB_FIELD(m_streets), DB_FIELD(m_intersections),
    DB_FIELD(m_exportZone), DB_FIELD(m_countryCode), DB_FIELD(m_id), DB_FIELD(m_languageCodes))
DB_REGISTER_TABLE(DbStreetAdministrative)
