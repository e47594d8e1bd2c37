/*
 * Describes map points to the object database and orders them by type. CompareByType gets pointers
 * to references, not records, so it copies each type out through one cursor before comparing.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPoint.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

DB_DESCRIBE(DbMapPoint, DB_FIELD(m_type), DB_FIELD(m_capital), DB_FIELD(m_pos), DB_FIELD(m_names), DB_FIELD(m_poiRef))
DB_REGISTER_TABLE(DbMapPoint)

int DbMapPoint::CompareByType(const void* first, const void* second, void* /*context*/)
{
    dbCursor<DbMapPoint> points;
    const uint16_t a = points.at(*static_cast<const dbReference<DbMapPoint>*>(first))->m_type;
    const uint16_t b = points.at(*static_cast<const dbReference<DbMapPoint>*>(second))->m_type;
    return a < b ? -1 : a > b ? 1 : 0;
}
