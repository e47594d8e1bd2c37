#pragma once

#include "geometry/base/V2D.h"

// A 3x3 matrix on the stack, used as a rotation of the plane.
class Mat33 {
public:
    double m[3][3];

    // The identity.
    Mat33();
    // The counter-clockwise rotation of the plane by angle (radians).
    explicit Mat33(double angle);

    // Only the upper left 2x2 block acts.
    V2D operator*(const V2D& v) const { return V2D(m[0][0] * v.x + m[0][1] * v.y, m[1][0] * v.x + m[1][1] * v.y); }
};
