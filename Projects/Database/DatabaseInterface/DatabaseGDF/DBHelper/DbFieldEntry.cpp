/*
 * Describes DbFieldEntry's fields to the database without registering a table, since entries are
 * array elements.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbName.h"

DB_DESCRIBE(DbFieldEntry, DB_KEY(m_type, dbIndexed), DB_KEY(m_valueInt, dbIndexed), DB_KEY(m_valueString, dbIndexed),
    DB_FIELD(m_name))
