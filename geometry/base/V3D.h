#pragma once

#include <cmath>
#include <iosfwd>

// A displacement in space. Null already when its length is at most epsilon; its equality includes
// the bound (unlike the points').
class V3D {
public:
    static constexpr double epsilon = 1e-6;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr V3D() = default;
    constexpr V3D(double x_, double y_, double z_)
        : x(x_)
        , y(y_)
        , z(z_)
    {
    }

    void set(double x_, double y_, double z_)
    {
        x = x_;
        y = y_;
        z = z_;
    }
    double getX() const { return x; }
    double getY() const { return y; }
    double getZ() const { return z; }

    double length() const { return std::sqrt(x * x + y * y + z * z); }

    // A unit vector of the same direction; (0, 0, 0) with a report when the length is <= epsilon.
    V3D getNormalized() const;
    // Normalises in place and returns the length measured before; a too short vector is reported
    // and left as it is (its length is still returned).
    double normalize();

    bool isNull() const { return *this == V3D(); }

    V3D operator+(const V3D& v) const { return V3D(x + v.x, y + v.y, z + v.z); }
    V3D operator-(const V3D& v) const { return V3D(x - v.x, y - v.y, z - v.z); }

    bool operator==(const V3D& v) const
    {
        return std::fabs(x - v.x) <= epsilon && std::fabs(y - v.y) <= epsilon && std::fabs(z - v.z) <= epsilon;
    }
    bool operator!=(const V3D& v) const { return !(*this == v); }
};

inline V3D operator*(double f, const V3D& v)
{
    return V3D(f * v.x, f * v.y, f * v.z);
}

inline V3D cross(const V3D& a, const V3D& b)
{
    return V3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

inline double dot(const V3D& a, const V3D& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

std::ostream& operator<<(std::ostream& os, const V3D& v);
