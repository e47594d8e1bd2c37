#pragma once

#include <cmath>
#include <iosfwd>

// A displacement in the plane. Null only when its length is exactly 0.
class V2D {
public:
    static constexpr double epsilon = 1e-6;

    double x = 0.0;
    double y = 0.0;

    constexpr V2D() = default;
    constexpr V2D(double x_, double y_)
        : x(x_)
        , y(y_)
    {
    }

    double length() const { return std::sqrt(x * x + y * y); }

    // A unit vector of the same direction; (0, 0) with a report for the null vector.
    V2D getNormalized() const;
    // Normalises in place; the null vector is reported and left as it is.
    void normalize();

    V2D operator+(const V2D& v) const { return V2D(x + v.x, y + v.y); }
    V2D operator-(const V2D& v) const { return V2D(x - v.x, y - v.y); }
    V2D operator*(double f) const { return V2D(x * f, y * f); }
    V2D operator/(double d) const { return V2D(x / d, y / d); }

    bool operator==(const V2D& v) const { return std::fabs(x - v.x) < epsilon && std::fabs(y - v.y) < epsilon; }
    bool operator!=(const V2D& v) const { return !(*this == v); }
};

inline double dot(const V2D& a, const V2D& b)
{
    return a.x * b.x + a.y * b.y;
}

std::ostream& operator<<(std::ostream& os, const V2D& v);
