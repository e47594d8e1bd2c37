#pragma once

#include "geometry/base/Mat.h"

class P3D;
class V3D;

enum Trans_type {
    TRANS_GENERAL = 0,
    TRANS_SCALING = 1,
    TRANS_TRANSLATION = 2,
    TRANS_ROTATION = 3,
    TRANS_IDENTITY = 4,
    TRANS_MOTION = 5,
};

// An affine transformation of space: a 4x4 matrix applied to column vectors (x, y, z, 1), kept
// together with the matrix of its inverse. Its kind lets the frequent cases (scaling, translation,
// rotation, rotation with translation, identity) be applied with a few multiplications and two
// translations be combined by adding their columns; carrying the inverse along means inverting
// never solves a system.
class Trans {
public:
    Trans_type type = TRANS_IDENTITY;
    bool hasInverse = true;
    bool isAffine = true;
    Mat matrix;
    // Empty in a copy of a transformation without inverse.
    Mat inverse;

    // The identity.
    Trans();
    Trans(const Trans& other);
    Trans& operator=(const Trans& other);
    // TRANS_SCALING by (v.x, v.y, v.z) (invertible only when every factor is at least 1e-6) or
    // TRANS_TRANSLATION by v; any other type is reported and gives the identity.
    Trans(Trans_type type, const V3D& v);
    // TRANS_ROTATION by angle (radians) about axis through the origin; a null axis gives the
    // identity. Any other type is reported and gives the identity.
    Trans(Trans_type type, const V3D& axis, double angle);

    // This after b: (a * b)(x) = a(b(x)).
    virtual Trans operator*(const Trans& b) const;

    // The inverse transformation; the identity with a report when there is none.
    Trans getInvers() const;
};

// Applies the transformation to a vector; translations leave vectors unchanged (with a warning).
V3D operator*(const Trans& t, const V3D& v);
P3D operator*(const Trans& t, const P3D& p);
