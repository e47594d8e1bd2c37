#pragma once

#include "geometry/base/V3D.h"

#include <cmath>
#include <iosfwd>

class P2D;

// A position in space; also read as a homogeneous plane point (x, y, w) by its conversion to P2D.
class P3D {
public:
    static constexpr double epsilon = 1e-6;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr P3D() = default;
    constexpr P3D(double x_, double y_, double z_)
        : x(x_)
        , y(y_)
        , z(z_)
    {
    }
    constexpr explicit P3D(const V3D& v)
        : x(v.x)
        , y(v.y)
        , z(v.z)
    {
    }
    constexpr explicit operator V3D() const { return V3D(x, y, z); }

    // (x / z, y / z); (0, 0) with a report when |z| < epsilon.
    explicit operator P2D() const;

    void set(double x_, double y_, double z_)
    {
        x = x_;
        y = y_;
        z = z_;
    }
    double getX() const { return x; }
    double getY() const { return y; }
    double getZ() const { return z; }

    V3D operator-(const P3D& p) const { return V3D(x - p.x, y - p.y, z - p.z); }
    P3D operator+(const V3D& v) const { return P3D(x + v.x, y + v.y, z + v.z); }
    P3D& operator+=(const V3D& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }

    bool operator==(const P3D& p) const
    {
        return std::fabs(x - p.x) < epsilon && std::fabs(y - p.y) < epsilon && std::fabs(z - p.z) < epsilon;
    }
    bool operator!=(const P3D& p) const { return !(*this == p); }
};

inline double distance(const P3D& a, const P3D& b)
{
    return (a - b).length();
}

// Coordinate-wise minimum and maximum; on equal values the second point's value is taken.
inline P3D getMin(const P3D& a, const P3D& b)
{
    return P3D(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z);
}

inline P3D getMax(const P3D& a, const P3D& b)
{
    return P3D(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z);
}

std::ostream& operator<<(std::ostream& os, const P3D& p);
// Reads "(x,y,z)": the four separators are consumed whatever they are.
std::istream& operator>>(std::istream& is, P3D& p);
