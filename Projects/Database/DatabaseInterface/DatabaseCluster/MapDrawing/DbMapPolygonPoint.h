#pragma once

#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"

#include <cstdint>

class WkPolygonPoint;

// A point of a map polygon's outline (and the position of a label point). A polygon's outline holds
// one or more rings one after the other, each ending at a point with m_isEndPoint set.
struct DbMapPolygonPoint {
    int32_t m_x = 0; // x
    int32_t m_y = 0; // y
    bool m_isArtificial = false; // artificial point
    bool m_isEndPoint = false; // ends its ring

    DbMapPolygonPoint() = default;
    DbMapPolygonPoint(int32_t x, int32_t y, bool isArtificial, bool isEndPoint)
        : m_x(x), m_y(y), m_isArtificial(isArtificial), m_isEndPoint(isEndPoint)
    {
    }
    // The coordinates of point without its flag bit.
    DbMapPolygonPoint(const WkPolygonPoint& point, bool isArtificial, bool isEndPoint);

    bool SamePosition(const DbMapPolygonPoint& other) const { return m_x == other.m_x && m_y == other.m_y; }

    DB_STRUCT_CLASS();
};
