#include "geometry/base/Line3D.h"

#include <cmath>

Line3D::Line3D(const P3D& p, const P3D& q)
    : direction(q - p)
    , origin(p)
{
    if (p != q)
        direction.normalize();
}

double Line3D::distance(const P3D& point, P3D& foot) const
{
    const V3D w = point - origin;
    const double g = dot(direction, w);
    foot = origin + g * direction;
    // Rounding can make the difference a hair negative for points on the line.
    const double squared = dot(w, w) - g * g;
    return squared > 0 ? std::sqrt(squared) : 0.0;
}
