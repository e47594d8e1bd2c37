/*
 * Describes the fields of a boundary edge, which is stored within DbFace records and has no table.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbFaceEdge.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbEdge.h"

DB_DESCRIBE(DbFaceEdge, DB_FIELD(m_edgeId), DB_FIELD(m_orient), DB_FIELD(m_edge))
