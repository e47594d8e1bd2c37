#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbWorld.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"

DB_DESCRIBE(DbWorld, DB_FIELD(m_countries))
DB_REGISTER_TABLE(DbWorld)
