#pragma once

class V3D;

// A 4x4 matrix on the stack, used as a rotation of space.
class Mat44 {
public:
    double m[4][4];

    // The identity.
    Mat44();
    // The rotation by angle (radians) about coordinate axis 0 (x), 1 (y) or 2 (z); another index
    // gives the identity.
    Mat44(int axis, double angle);
    // The rotation by angle about axis (Rodrigues' formula). An axis too short to normalise is
    // reported and leaves cos(angle) times the identity in the upper left 3x3 block.
    Mat44(const V3D& axis, double angle);

    Mat44 operator*(const Mat44& other) const;
    // Only the upper left 3x3 block acts.
    V3D operator*(const V3D& v) const;
};
