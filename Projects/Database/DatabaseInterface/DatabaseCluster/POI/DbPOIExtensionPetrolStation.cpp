/*
 * Describes the petrol station's id and fuel flags to the object database and registers its table.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionPetrolStation.h"

DB_DESCRIBE(DbPOIExtensionPetrolStation, DB_FIELD(m_id), DB_FIELD(m_petrol), DB_FIELD(m_diesel), DB_FIELD(m_lpg),
    DB_FIELD(m_cng), DB_FIELD(m_e85), DB_FIELD(m_hydrogen), DB_FIELD(m_aus32))
DB_REGISTER_TABLE(DbPOIExtensionPetrolStation)
