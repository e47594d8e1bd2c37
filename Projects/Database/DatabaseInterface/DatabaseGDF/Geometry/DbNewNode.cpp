/*
 * Registers the table of nodes, indexed by combined id; the position is kept in a separate
 * DbXYZCoord record.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbNewNode.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbXYZCoord.h"

DB_DESCRIBE(DbNewNode, DB_KEY(m_combinedNodeID, dbIndexed), DB_FIELD(m_xyzID), DB_FIELD(m_status), DB_FIELD(m_xyz),
    DB_FIELD(m_rect))
DB_REGISTER_TABLE(DbNewNode)
