/*
 * Describes map labels and their placement points to the object database; labels form a table,
 * while the points live inside m_points.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapLabel.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"

DB_DESCRIBE(DbMapLabelPoint, DB_FIELD(m_coordinate), DB_FIELD(m_angle), DB_FIELD(m_circleRadius))
DB_DESCRIBE(DbMapLabel, DB_FIELD(m_firstPointIsReferencePoint), DB_FIELD(m_names), DB_FIELD(m_points),
    DB_FIELD(m_exportZone), DB_FIELD(m_polygonArea))
DB_REGISTER_TABLE(DbMapLabel)
