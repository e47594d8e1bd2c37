/*
 * Registers the table of postal codes with country and position.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbExtZip.h"

DB_DESCRIBE(DbExtZip, DB_FIELD(m_country), DB_FIELD(m_position), DB_FIELD(m_zipCode))
DB_REGISTER_TABLE(DbExtZip)
