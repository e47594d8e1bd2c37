#pragma once

#include "geometry/base/V2D.h"

#include <cmath>
#include <iosfwd>

// A position in the plane.
class P2D {
public:
    static constexpr double epsilon = 1e-6;

    double x = 0.0;
    double y = 0.0;

    constexpr P2D() = default;
    constexpr P2D(double x_, double y_)
        : x(x_)
        , y(y_)
    {
    }
    constexpr explicit P2D(const V2D& v)
        : x(v.x)
        , y(v.y)
    {
    }
    constexpr explicit operator V2D() const { return V2D(x, y); }

    V2D operator-(const P2D& p) const { return V2D(x - p.x, y - p.y); }
    P2D operator+(const V2D& v) const { return P2D(x + v.x, y + v.y); }

    bool operator==(const P2D& p) const { return std::fabs(x - p.x) < epsilon && std::fabs(y - p.y) < epsilon; }
    bool operator!=(const P2D& p) const { return !(*this == p); }
};

inline double distance(const P2D& a, const P2D& b)
{
    return (a - b).length();
}

inline double getSquaredDistance(const P2D& a, const P2D& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Coordinate-wise minimum and maximum; on equal values the second point's value is taken.
inline P2D getMin(const P2D& a, const P2D& b)
{
    return P2D(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y);
}

inline P2D getMax(const P2D& a, const P2D& b)
{
    return P2D(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y);
}

std::ostream& operator<<(std::ostream& os, const P2D& p);
// Reads "(x,y)": the three separators are consumed whatever they are.
std::istream& operator>>(std::istream& is, P2D& p);
