/*
 * Grows bounding rectangles in place. Both ways of growing go through the union, so the corner
 * rule stands in one place.
 */
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbRectangleOps.h"

#include <algorithm>

void DbRectUnion(dbRectangle& rect, const dbRectangle& other)
{
    rect.boundary[dbRectangle::minX] = std::min(rect.boundary[dbRectangle::minX], other.boundary[dbRectangle::minX]);
    rect.boundary[dbRectangle::minY] = std::min(rect.boundary[dbRectangle::minY], other.boundary[dbRectangle::minY]);
    rect.boundary[dbRectangle::maxX] = std::max(rect.boundary[dbRectangle::maxX], other.boundary[dbRectangle::maxX]);
    rect.boundary[dbRectangle::maxY] = std::max(rect.boundary[dbRectangle::maxY], other.boundary[dbRectangle::maxY]);
}

void DbRectAddPoint(dbRectangle& rect, int32_t x, int32_t y)
{
    // A point is a rectangle of no extent: (0, 0, 4, 4) with point (6, 2) becomes (0, 0, 6, 4).
    DbRectUnion(rect, dbRectangle(x, y, x, y));
}
