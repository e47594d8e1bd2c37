#pragma once

#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"

#include <cstdint>

// A point of the storage format: two signed 32-bit map coordinates. Points order by y first, then by x,
// which is the order the polygon and R-tree code of the format sorts and searches in.
struct IntPoint {
    int32_t x = 0;
    int32_t y = 0;

    IntPoint() = default;
    IntPoint(int32_t px, int32_t py)
        : x(px)
        , y(py)
    {
    }
    // The coordinates of a polygon point without its flag bit.
    explicit IntPoint(const WkPolygonPoint& p)
        : x(p.GetX())
        , y(p.GetY())
    {
    }

    bool operator==(const IntPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const IntPoint& o) const { return !(*this == o); }
    bool operator<(const IntPoint& o) const { return y < o.y || (y == o.y && x < o.x); }
    bool operator>(const IntPoint& o) const { return o < *this; }
    bool operator<=(const IntPoint& o) const { return !(o < *this); }
    bool operator>=(const IntPoint& o) const { return !(*this < o); }
};
