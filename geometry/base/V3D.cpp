/*
 * Scales space vectors to unit length and prints them, treating any length up to epsilon as null,
 * so (1e-7, 0, 0) is reported rather than scaled.
 */
#include "geometry/base/V3D.h"

#include "geometry/base/ErrorReporting.h"

#include <ostream>

V3D V3D::getNormalized() const
{
    const double len = length();
    if (len <= epsilon) {
        reportError(4, "V3D::getNormalized()", "Can't normalize; length <= epsilon.");
        return V3D();
    }
    const double inv = 1.0 / len;
    return V3D(x * inv, y * inv, z * inv);
}

double V3D::normalize()
{
    const double len = length();
    // A returned length at or below epsilon tells the caller that the components were not scaled.
    if (len <= epsilon) {
        reportError(4, "V3D::normalize()", "Can't normalize; length <= epsilon.");
        return len;
    }
    const double inv = 1.0 / len;
    x *= inv;
    y *= inv;
    z *= inv;
    return len;
}

std::ostream& operator<<(std::ostream& os, const V3D& v)
{
    return os << '(' << v.x << ',' << v.y << ',' << v.z << ')';
}
