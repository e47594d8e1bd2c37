/*
 * Describes the landmark cluster with its nested landmarks and models, registers its table, and
 * converts coordinates and rectangles into the form the records store.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMap3DCluster.h"

#include "Projects/Database/DatabaseInterface/DatabaseShared/RunTimeIndexes.h"

DB_DESCRIBE(DbMap3DModel, DB_FIELD(m_numTriangles), DB_FIELD(m_fileNameExtension))
DB_DESCRIBE(DbMap3DLandmark, DB_FIELD(m_boundingRect), DB_FIELD(m_position), DB_FIELD(m_orientation),
    DB_FIELD(m_name), DB_FIELD(m_fileNameBase), DB_FIELD(m_models))
DB_DESCRIBE(DbMap3DCluster, DB_FIELD(m_layer), DB_FIELD(m_rect), DB_FIELD(m_clusterID), DB_FIELD(m_unitSize),
    DB_FIELD(m_exportZone), DB_FIELD(m_landmarks))
DB_REGISTER_TABLE(DbMap3DCluster)

uint64_t DbMap3DLandmark::SetPosition(int32_t x, int32_t y)
{
    m_position.m_x = x;
    m_position.m_y = y;
    // Going through uint32_t keeps a negative x from spreading its sign into y's half: x = -1, y =
    // 2 gives 0x00000002FFFFFFFF.
    return static_cast<uint64_t>(static_cast<uint32_t>(x)) | (static_cast<uint64_t>(static_cast<uint32_t>(y)) << 32);
}

void DbMap3DLandmark::SetBoundingRect(const dbRectangle& rect)
{
    // For example, (0, 10, 20, 30) is stored as (0, 30, 20, 10), so the minY slot holds the larger
    // y.
    m_boundingRect = dbRectangle(rect.boundary[dbRectangle::minX], rect.boundary[dbRectangle::maxY],
        rect.boundary[dbRectangle::maxX], rect.boundary[dbRectangle::minY]);
}

void DbMap3DCluster::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    m_rect = dbRectangle(left, bottom, right, top);
}

bool DbMap3DCluster::CreateIndexes()
{
    return CreateRunTimeIndexes(dbTable(), { u"m_rect", u"m_exportZone" });
}
