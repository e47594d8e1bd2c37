/*
 * Supplies the clusterer's three qsort comparators: one reads raw point words, the other two
 * resolve references through their container first, so a sort moves only the references.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/PolygonLine.h"

#include <cstring>

int ComparePointsByYThenX(const void* a, const void* b)
{
    uint32_t first[2];
    uint32_t second[2];
    std::memcpy(first, a, sizeof first);
    std::memcpy(second, b, sizeof second);
    if (first[1] != second[1])
        return first[1] < second[1] ? -1 : 1;
    return first[0] < second[0] ? -1 : 1;
}

namespace {

// Compares instead of subtracting, since a - b could overflow for coordinates far apart.
int Sign(int32_t a, int32_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

WkPolygonPoint PointOf(const void* reference)
{
    const PolygonPointRef* ref = static_cast<const PolygonPointRef*>(reference);
    return ref->m_container->GetPointAt(ref->m_position);
}

} // namespace

int ComparePointRefsByX(const void* a, const void* b)
{
    return Sign(PointOf(a).GetX(), PointOf(b).GetX());
}

int ComparePointRefsByY(const void* a, const void* b)
{
    return Sign(PointOf(a).GetY(), PointOf(b).GetY());
}
