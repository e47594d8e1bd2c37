/*
 * Registers the table of locality references; no field is declared as a key, so none is indexed
 * here.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/LocalityIndex/DbLocalityReference.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/LocalityIndex/DbLocality.h"

DB_DESCRIBE(DbLocalityReference, DB_FIELD(m_side), DB_FIELD(m_nameId), DB_FIELD(m_priority), DB_FIELD(m_sourceBitMask),
    DB_FIELD(m_locality))
DB_REGISTER_TABLE(DbLocalityReference)
