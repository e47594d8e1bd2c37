/*
 * Describes the fields of a media item and registers its table.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbMedia.h"

DB_DESCRIBE(DbMedia, DB_FIELD(m_index), DB_FIELD(m_fileName), DB_FIELD(m_source), DB_FIELD(m_mediaData))
DB_REGISTER_TABLE(DbMedia)
