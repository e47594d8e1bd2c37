/*
 * Builds rotations of space and applies or chains them. Both rotation constructors start from the
 * identity and write only within the upper left 3x3 block, so the fourth row and column keep their
 * identity values. Vectors are columns: (a * b) * v applies b first, then a.
 */
#include "geometry/base/Mat44.h"

#include "geometry/base/V3D.h"

#include <cmath>

Mat44::Mat44()
    : m { { 1, 0, 0, 0 }, { 0, 1, 0, 0 }, { 0, 0, 1, 0 }, { 0, 0, 0, 1 } }
{
}

Mat44::Mat44(int axis, double angle)
    : Mat44()
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    switch (axis) {
    case 0:
        m[1][1] = c;
        m[1][2] = -s;
        m[2][1] = s;
        m[2][2] = c;
        break;
    case 1:
        m[0][0] = c;
        // The signs are mirrored against the other two cases because a positive turn about y takes
        // z towards x: at a quarter turn (0, 0, 1) becomes (1, 0, 0).
        m[0][2] = s;
        m[2][0] = -s;
        m[2][2] = c;
        break;
    case 2:
        m[0][0] = c;
        m[0][1] = -s;
        m[1][0] = s;
        m[1][1] = c;
        break;
    default:
        break;
    }
}

Mat44::Mat44(const V3D& axis, double angle)
    : Mat44()
{
    const V3D u = axis.getNormalized();
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // For u = (0, 0, 1) the terms in t leave only m[2][2] = c + t = 1, and the rest matches case 2
    // above.
    const double t = 1 - c;
    m[0][0] = c + u.x * u.x * t;
    m[0][1] = u.x * u.y * t - u.z * s;
    m[0][2] = u.x * u.z * t + u.y * s;
    m[1][0] = u.x * u.y * t + u.z * s;
    m[1][1] = c + u.y * u.y * t;
    m[1][2] = u.y * u.z * t - u.x * s;
    m[2][0] = u.x * u.z * t - u.y * s;
    m[2][1] = u.y * u.z * t + u.x * s;
    m[2][2] = c + u.z * u.z * t;
}

Mat44 Mat44::operator*(const Mat44& other) const
{
    Mat44 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += m[i][k] * other.m[k][j];
            r.m[i][j] = sum;
        }
    }
    return r;
}

V3D Mat44::operator*(const V3D& v) const
{
    return V3D(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
        m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z);
}
