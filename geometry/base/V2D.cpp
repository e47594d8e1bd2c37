/*
 * Scales plane vectors to unit length and prints them; the normalisers reject only a length of
 * exactly 0, so a tiny vector such as (1e-9, 0) still becomes (1, 0).
 */
#include "geometry/base/V2D.h"

#include "geometry/base/ErrorReporting.h"

#include <ostream>

V2D V2D::getNormalized() const
{
    const double len = length();
    if (len == 0.0) {
        reportError(4, "V2D::getNormalized()", "Can't normalize a null-vector");
        return V2D();
    }
    const double inv = 1.0 / len;
    return V2D(x * inv, y * inv);
}

void V2D::normalize()
{
    const double len = length();
    if (len == 0.0) {
        reportError(4, "V2D::normalize()", "Can't normalize a null-vector");
        return;
    }
    const double inv = 1.0 / len;
    x *= inv;
    y *= inv;
}

std::ostream& operator<<(std::ostream& os, const V2D& v)
{
    return os << '(' << v.x << ',' << v.y << ')';
}
