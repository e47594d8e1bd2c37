#pragma once

#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"

#include <cstdint>

// Inside the geometry classes: exact predicates on the coordinates of polygon points (flags
// removed). Coordinates lie in -2^30 .. 2^30 - 1, so differences fit 32 bits and their products
// 63; a sign of a difference of two products is found by comparing them, without subtracting.
namespace IntegerGeometry {

struct Point {
    int64_t x;
    int64_t y;
    bool operator==(const Point& other) const { return x == other.x && y == other.y; }
    bool operator!=(const Point& other) const { return !(*this == other); }
};

inline Point Of(const WkPolygonPoint& p)
{
    return Point { p.GetX(), p.GetY() };
}

inline int CompareProducts(int64_t a, int64_t b, int64_t c, int64_t d)
{
    const int64_t left = a * b;
    const int64_t right = c * d;
    return (left > right) - (left < right);
}

// 1 when c lies left of the line from a to b (y up), -1 right of it, 0 on it (or a == b).
inline int Orientation(const Point& a, const Point& b, const Point& c)
{
    return CompareProducts(b.x - a.x, c.y - a.y, b.y - a.y, c.x - a.x);
}

// Sign of the cross product u x v of two vectors.
inline int Cross(const Point& u, const Point& v)
{
    return CompareProducts(u.x, v.y, u.y, v.x);
}

// Whether c lies in the bounding box of a and b.
inline bool InBox(const Point& a, const Point& b, const Point& c)
{
    return (a.x <= b.x ? a.x <= c.x && c.x <= b.x : b.x <= c.x && c.x <= a.x)
        && (a.y <= b.y ? a.y <= c.y && c.y <= b.y : b.y <= c.y && c.y <= a.y);
}

} // namespace IntegerGeometry
