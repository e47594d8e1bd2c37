#pragma once

#include "geometry/base/P3D.h"
#include "geometry/base/V3D.h"

// The plane normal . x + d = 0 with a unit normal, so eval() is the signed distance. A degenerate
// plane is all zero and contains every point.
class Plane3D {
public:
    V3D normal;
    double d = 0.0;

    Plane3D() = default;
    // Through p, q and r.
    Plane3D(const P3D& p, const P3D& q, const P3D& r);
    // Through p, spanned by s and t.
    Plane3D(const P3D& p, const V3D& s, const V3D& t);

    // Within 1e-6 of the plane.
    bool contains(const P3D& p) const;
    double eval(const P3D& p) const { return dot(normal, V3D(p)) + d; }
    // Projects the point onto the plane (foot) and returns its distance.
    double project(const P3D& point, P3D& foot) const;

private:
    void init(const P3D& p, const V3D& n);
};
