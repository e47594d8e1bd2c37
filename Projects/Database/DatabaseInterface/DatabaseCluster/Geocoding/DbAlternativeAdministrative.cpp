#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAlternativeAdministrative.h"

DB_DESCRIBE(DbAlternativeAdministrative, DB_FIELD(m_exportZone))
DB_REGISTER_TABLE(DbAlternativeAdministrative)
