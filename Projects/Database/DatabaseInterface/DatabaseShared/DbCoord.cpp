/*
 * Describes DbCoord to the object database, m_x before m_y.
 */
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbCoord.h"

DB_DESCRIBE(DbCoord, DB_FIELD(m_x), DB_FIELD(m_y))
