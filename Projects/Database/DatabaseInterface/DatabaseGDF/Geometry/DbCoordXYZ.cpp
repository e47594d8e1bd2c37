/*
 * Describes a coordinate's fields; it lives inside other records, without its own table.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbCoordXYZ.h"

DB_DESCRIBE(DbCoordXYZ, DB_FIELD(m_x), DB_FIELD(m_y), DB_FIELD(m_z))
