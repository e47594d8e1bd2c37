#pragma once

#include "geometry/base/P2D.h"
#include "geometry/base/P3D.h"

// t * a + (1 - t) * b, coordinate by coordinate: t = 1 gives a, t = 0 gives b.
inline P2D AffinComb(const P2D& a, double t, const P2D& b)
{
    const double s = 1.0 - t;
    return P2D(t * a.x + s * b.x, t * a.y + s * b.y);
}

inline P3D AffinComb(const P3D& a, double t, const P3D& b)
{
    const double s = 1.0 - t;
    return P3D(t * a.x + s * b.x, t * a.y + s * b.y, t * a.z + s * b.z);
}
