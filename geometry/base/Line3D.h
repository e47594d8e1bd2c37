#pragma once

#include "geometry/base/P3D.h"
#include "geometry/base/V3D.h"

// A line of space: an origin and a unit direction. Built from two coinciding points (P3D ==) the
// direction stays their (near) zero difference.
class Line3D {
public:
    V3D direction;
    P3D origin;

    Line3D(const P3D& p, const P3D& q);

    // Distance of the point from the line; foot receives its perpendicular foot.
    double distance(const P3D& point, P3D& foot) const;
};
