/*
 * Describes the generic extension's byte array and registers its table.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionGeneric.h"

DB_DESCRIBE(DbPOIExtensionGeneric, DB_FIELD(m_data))
DB_REGISTER_TABLE(DbPOIExtensionGeneric)
