/*
 * Describes polygon points to the object database and builds them from WkPolygonPoint coordinates,
 * with both flags supplied by the caller.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPolygonPoint.h"

#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"

DB_DESCRIBE(DbMapPolygonPoint, DB_FIELD(m_x), DB_FIELD(m_y), DB_FIELD(m_isArtificial), DB_FIELD(m_isEndPoint))

DbMapPolygonPoint::DbMapPolygonPoint(const WkPolygonPoint& point, bool isArtificial, bool isEndPoint)
    : m_x(point.GetX()), m_y(point.GetY()), m_isArtificial(isArtificial), m_isEndPoint(isEndPoint)
{
}
