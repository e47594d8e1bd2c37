#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "geometry/base/P3D.h"
#include "geometry/base/Plane3D.h"
#include "geometry/base/V3D.h"

// A plane with an origin and an orthonormal pair of axes u, v of its own. The box, point and the
// two indices are kept for the owner (empty and zero when made).
class PlaneFrame3D {
public:
    Plane3D plane;
    P3D origin;
    V3D u;
    V3D v;
    BBox2D box;
    P2D point;
    int index1 = 0;
    int index2 = 0;

    // u is s made unit, v the part of t orthogonal to u, made unit.
    PlaneFrame3D(const P3D& origin, const V3D& s, const V3D& t);
    // Copies plane, origin and axes; the owner's values start afresh.
    PlaneFrame3D(const PlaneFrame3D& other);
    PlaneFrame3D& operator=(const PlaneFrame3D& other);
};
