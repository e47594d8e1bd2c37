#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbOrder8.h"

DB_DESCRIBE(DbOrder8, DB_FIELD(m_exportZone))
DB_REGISTER_TABLE(DbOrder8)
