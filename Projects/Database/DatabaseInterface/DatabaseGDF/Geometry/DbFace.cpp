/*
 * Registers the table of faces, indexed by combined id, with boundary edges held in each record.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbFace.h"

DB_DESCRIBE(DbFace, DB_KEY(m_combinedFaceId, dbIndexed), DB_FIELD(m_edgeList), DB_FIELD(m_rect))
DB_REGISTER_TABLE(DbFace)
