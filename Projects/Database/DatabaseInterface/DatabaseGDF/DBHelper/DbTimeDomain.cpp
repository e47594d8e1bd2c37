/*
 * Registers the table of time domains, in which records are indexed by combined id.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbTimeDomain.h"

DB_DESCRIBE(DbTimeDomain, DB_KEY(m_combinedTimeDomainId, dbIndexed), DB_FIELD(m_timeDomain))
DB_REGISTER_TABLE(DbTimeDomain)
