/*
 * Sorts rectangle corners and tests overlap on the sorted copies.
 */
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <algorithm>

dbRectangle dbRectangle::normalized() const
{
    return dbRectangle(std::min(boundary[minX], boundary[maxX]), std::min(boundary[minY], boundary[maxY]),
        std::max(boundary[minX], boundary[maxX]), std::max(boundary[minY], boundary[maxY]));
}

bool dbRectangle::overlaps(const dbRectangle& other) const
{
    const dbRectangle a = normalized();
    const dbRectangle b = other.normalized();
    // The ranges must meet on both axes; with <=, x ranges 0..5 and 5..9 meet, 0..4 and 5..9 do
    // not.
    return a.boundary[minX] <= b.boundary[maxX] && b.boundary[minX] <= a.boundary[maxX]
        && a.boundary[minY] <= b.boundary[maxY] && b.boundary[minY] <= a.boundary[maxY];
}
