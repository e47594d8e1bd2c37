/*
 * Describes a metadata entry with its three value arrays and registers its table.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbMetaData.h"

DB_DESCRIBE(DbMetaData, DB_FIELD(m_type), DB_FIELD(m_key), DB_FIELD(m_valueUInt), DB_FIELD(m_valueInt),
    DB_FIELD(m_valueString))
DB_REGISTER_TABLE(DbMetaData)
