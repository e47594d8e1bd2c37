/*
 * Describes one edge entry of a line feature, holding the edge's id, reference and direction.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineEdge.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbEdge.h"

DB_DESCRIBE(DbLineEdge, DB_FIELD(m_edgeId), DB_FIELD(m_edge), DB_FIELD(m_lineDirection))
