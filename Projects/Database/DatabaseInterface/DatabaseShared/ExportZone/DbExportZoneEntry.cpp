/*
 * Describes DbExportZoneEntry to the object database, number before name.
 */
#include "Projects/Database/DatabaseInterface/DatabaseShared/ExportZone/DbExportZoneEntry.h"

DB_DESCRIBE(DbExportZoneEntry, DB_FIELD(m_zone), DB_FIELD(m_name))
