/*
 * Describes the phoneme text and its language code, and registers the table.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbPhonemData.h"

DB_DESCRIBE(DbPhonemData, DB_FIELD(m_phonem), DB_FIELD(m_languageCode))
DB_REGISTER_TABLE(DbPhonemData)
