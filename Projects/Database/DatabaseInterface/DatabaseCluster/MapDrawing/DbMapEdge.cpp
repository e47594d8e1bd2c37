/*
 * Computes the bounding box of a drawing line and orders lines by the rank of their category.
 * CompareByCategory works as a sort callback: it gets pointers to two references, loads both
 * records and compares the ranks that GetCategoryRank gives.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapEdge.h"

#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>

DB_DESCRIBE(DbMapEdgeName, DB_FIELD(m_nameType), DB_FIELD(m_string))
DB_DESCRIBE(DbMapEdge, DB_FIELD(m_type), DB_FIELD(m_geometry), DB_FIELD(m_names), DB_FIELD(m_countryCode))
DB_REGISTER_TABLE(DbMapEdge)

dbRectangle DbMapEdge::GetBoundingBox() const
{
    if (m_geometry.empty()) {
        AssertionFailed("DbMapEdge", 112);
        return dbRectangle();
    }
    // The box starts from the first point, since growing the all-zero rectangle would pull the
    // origin into it.
    dbRectangle box(m_geometry[0].m_x, m_geometry[0].m_y, m_geometry[0].m_x, m_geometry[0].m_y);
    for (const DbCoord& point : m_geometry) {
        box.boundary[dbRectangle::minX] = std::min(box.boundary[dbRectangle::minX], point.m_x);
        box.boundary[dbRectangle::minY] = std::min(box.boundary[dbRectangle::minY], point.m_y);
        box.boundary[dbRectangle::maxX] = std::max(box.boundary[dbRectangle::maxX], point.m_x);
        box.boundary[dbRectangle::maxY] = std::max(box.boundary[dbRectangle::maxY], point.m_y);
    }
    return box;
}

uint32_t DbMapEdge::GetCategoryRank(uint16_t category)
{
    switch (category) {
    case 14:
        return 0;
    case 15:
        return 1;
    case 16:
        return 2;
    default:
        // The offset keeps other categories behind the three special ones: 0 ranks 100 and 13
        // ranks 113.
        return static_cast<uint32_t>(category) + 100;
    }
}

int DbMapEdge::CompareByCategory(const void* first, const void* second, void* /*context*/)
{
    dbCursor<DbMapEdge> edges;
    // The first rank is copied out before the shared cursor goes on to the second record.
    const uint32_t a = GetCategoryRank(edges.at(*static_cast<const dbReference<DbMapEdge>*>(first))->GetTypeHigh());
    const uint32_t b = GetCategoryRank(edges.at(*static_cast<const dbReference<DbMapEdge>*>(second))->GetTypeHigh());
    return a < b ? -1 : a > b ? 1 : 0;
}
