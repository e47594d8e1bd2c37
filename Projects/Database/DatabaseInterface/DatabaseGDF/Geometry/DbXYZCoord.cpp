/*
 * Registers the table of coordinate lists that nodes and edges refer to.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbXYZCoord.h"

DB_DESCRIBE(DbXYZCoord, DB_KEY(m_combinedXyzId, dbIndexed), DB_FIELD(m_coordList))
DB_REGISTER_TABLE(DbXYZCoord)
