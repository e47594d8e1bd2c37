/*
 * Sets up a plane with two perpendicular unit axes in it, made from the spanning vectors s and t.
 */
#include "geometry/base/PlaneFrame3D.h"

PlaneFrame3D::PlaneFrame3D(const P3D& origin_, const V3D& s, const V3D& t)
    : plane(origin_, s, t)
    , origin(origin_)
    , u(s)
{
    u.normalize();
    // Needs u already unit. For s = (2, 0, 0) and t = (3, 4, 0) this leaves (0, 4, 0), then
    // normalised to (0, 1, 0).
    v = t - dot(t, u) * u;
    v.normalize();
}

PlaneFrame3D::PlaneFrame3D(const PlaneFrame3D& other)
    : plane(other.plane)
    , origin(other.origin)
    , u(other.u)
    , v(other.v)
{
}

PlaneFrame3D& PlaneFrame3D::operator=(const PlaneFrame3D& other)
{
    plane = other.plane;
    origin = other.origin;
    u = other.u;
    v = other.v;
    return *this;
}
