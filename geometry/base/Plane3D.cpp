/*
 * Builds planes from a point and a cross product, then tests and projects points with the signed
 * distance from eval().
 */
#include "geometry/base/Plane3D.h"

#include <cmath>

Plane3D::Plane3D(const P3D& p, const P3D& q, const P3D& r)
{
    init(p, cross(q - p, r - p));
}

Plane3D::Plane3D(const P3D& p, const V3D& s, const V3D& t)
{
    init(p, cross(s, t));
}

void Plane3D::init(const P3D& p, const V3D& n)
{
    const double length = n.length();
    if (length > 1e-6) {
        normal = (1.0 / length) * n;
        // n is not yet unit, hence the division; it makes eval(p) zero up to rounding.
        d = -dot(n, V3D(p)) / length;
    } else {
        normal = V3D();
        d = 0.0;
    }
}

bool Plane3D::contains(const P3D& p) const
{
    return std::fabs(eval(p)) < 1e-6;
}

double Plane3D::project(const P3D& point, P3D& foot) const
{
    const double e = eval(point);
    // The signed e moves points from either side onto the plane.
    foot = point + (-e) * normal;
    return std::fabs(e);
}
