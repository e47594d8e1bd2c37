#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbEdge.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbNewNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbXYZCoord.h"

DB_DESCRIBE(DbEdge, DB_KEY(m_combinedEdgeId, dbIndexed), DB_FIELD(m_geometryId), DB_FIELD(m_geometryPresent),
    DB_FIELD(m_fromNodeId), DB_FIELD(m_toNodeId), DB_FIELD(m_status), DB_FIELD(m_geometry), DB_FIELD(m_fromNode),
    DB_FIELD(m_toNode), DB_FIELD(m_rect))
DB_REGISTER_TABLE(DbEdge)
