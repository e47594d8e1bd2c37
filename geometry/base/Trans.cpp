/*
 * Represents space transformations as a 4x4 matrix, its inverse and a type tag, composes them, and
 * applies them to vectors and points. Translations sit in column 3, and in a product the
 * right-hand factor acts first. The tag selects shortcuts that read only part of the matrix, so
 * tag and coefficients must always be changed together. The inverse may be read only while
 * hasInverse is set.
 */
#include "geometry/base/Trans.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/base/P4D.h"
#include "geometry/base/V4D.h"

namespace {

// Identities never get here, as operator* returns before. Scaling mixed with another kind is
// general; rotation with translation, or either with a motion, is a motion.
Trans_type composedType(Trans_type a, Trans_type b)
{
    if (a == TRANS_GENERAL || b == TRANS_GENERAL)
        return TRANS_GENERAL;
    if (a == TRANS_SCALING || b == TRANS_SCALING)
        return a == b ? TRANS_SCALING : TRANS_GENERAL;
    if (a == b)
        return a; // two translations, two rotations or two motions
    return TRANS_MOTION;
}

} // namespace

Trans::Trans()
    : matrix(4, 1.0)
    , inverse(4, 1.0)
{
}

// Without an inverse the copy gets an empty matrix in its place, so hasInverse must be tested
// before that member is used.
Trans::Trans(const Trans& other)
    : type(other.type)
    , hasInverse(other.hasInverse)
    , isAffine(other.isAffine)
    , matrix(other.matrix)
    , inverse(other.hasInverse ? other.inverse : Mat(0, 0))
{
}

Trans& Trans::operator=(const Trans& other)
{
    if (this == &other)
        return *this;
    type = other.type;
    hasInverse = other.hasInverse;
    isAffine = other.isAffine;
    matrix = other.matrix;
    inverse = other.hasInverse ? other.inverse : Mat(0, 0);
    return *this;
}

Trans::Trans(Trans_type type_, const V3D& v)
    : Trans()
{
    switch (type_) {
    case TRANS_SCALING:
        type = TRANS_SCALING;
        matrix.setCoeff(0, 0, v.x);
        matrix.setCoeff(1, 1, v.y);
        matrix.setCoeff(2, 2, v.z);
        // Every factor must reach 1e-6, so zero and negative factors leave the transformation
        // without an inverse. The inverse matrix then keeps its initial coefficients, which do not
        // belong to this scaling.
        hasInverse = v.x >= 1e-6 && v.y >= 1e-6 && v.z >= 1e-6;
        if (hasInverse) {
            inverse.setCoeff(0, 0, 1 / v.x);
            inverse.setCoeff(1, 1, 1 / v.y);
            inverse.setCoeff(2, 2, 1 / v.z);
        }
        break;
    case TRANS_TRANSLATION:
        type = TRANS_TRANSLATION;
        matrix.setCoeff(0, 3, v.x);
        matrix.setCoeff(1, 3, v.y);
        matrix.setCoeff(2, 3, v.z);
        inverse.setCoeff(0, 3, -v.x);
        inverse.setCoeff(1, 3, -v.y);
        inverse.setCoeff(2, 3, -v.z);
        break;
    default:
        reportError(4, "Trans::Trans( Trans_type, V3D&)", "Trans_type not supported");
        break;
    }
}

Trans::Trans(Trans_type type_, const V3D& axis, double angle)
    : Trans()
{
    if (type_ != TRANS_ROTATION) {
        reportError(4, "Trans::Trans( Trans_type, V3D&, double)", "Trans_type not supported");
        return;
    }
    // An axis too short to give a direction yields the initial transformation, without a report.
    if (axis.length() < 1e-6)
        return;
    const Mat rotation = getRotationMat(axis, angle);
    // Turning by the opposite angle about the same axis undoes the rotation, so no matrix has to
    // be inverted.
    const Mat back = getRotationMat(axis, -angle);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            matrix.setCoeff(i, j, rotation(i, j));
            inverse.setCoeff(i, j, back(i, j));
        }
    }
    type = TRANS_ROTATION;
}

Trans Trans::operator*(const Trans& b) const
{
    if (b.type == TRANS_IDENTITY)
        return Trans(*this);
    if (type == TRANS_IDENTITY)
        return Trans(b);

    Trans result;
    result.type = composedType(type, b.type);
    // Offsets simply add: x shifts of 1 and 3 give 4, with -4 in the inverse, and no matrix
    // product is needed.
    if (type == TRANS_TRANSLATION && b.type == TRANS_TRANSLATION) {
        for (int i = 0; i < 3; ++i) {
            const double sum = matrix(i, 3) + b.matrix(i, 3);
            result.matrix.setCoeff(i, 3, sum);
            result.inverse.setCoeff(i, 3, -sum);
        }
        return result;
    }

    // A part without inverse leaves the composition without one, whatever its kind.
    result.hasInverse = hasInverse && b.hasInverse;
    // Every kind other than general is affine by nature; a general result is affine only if both
    // factors are.
    result.isAffine = result.type != TRANS_GENERAL || (isAffine && b.isAffine);
    result.matrix = matrix * b.matrix;
    // The factors are undone in reverse order. If b doubles and this shifts x by 1, 3 becomes 7;
    // going back, the shift is removed first, (7 - 1) / 2 = 3.
    if (result.hasInverse)
        result.inverse = b.inverse * inverse;
    return result;
}

Trans Trans::getInvers() const
{
    if (!hasInverse) {
        reportError(4, "Trans::getInvers()", "Transformation not invertable");
        return Trans();
    }
    Trans result;
    // The kind carries over because the inverse of a scaling, translation, rotation or motion is
    // of the same kind.
    result.type = type;
    result.matrix = inverse;
    result.inverse = matrix;
    return result;
}

V3D operator*(const Trans& t, const V3D& v)
{
    if (!t.isAffine) {
        reportError(4, "op*( Trans&, V3D&)", "Transformation not affine");
        return v;
    }
    const Mat& m = t.matrix;
    switch (t.type) {
    case TRANS_GENERAL: {
        const V4D r = m * V4D(v);
        return V3D(r.x, r.y, r.z);
    }
    case TRANS_SCALING:
        return V3D(m(0, 0) * v.x, m(1, 1) * v.y, m(2, 2) * v.z);
    case TRANS_TRANSLATION:
        reportError(1, "op*( Trans&, V3D&)", "Translation of vector ignored");
        return v;
    // A direction is not moved by a shift, so a motion's column 3 is left out and both kinds share
    // this branch. If a motion turns (1,0,0) into (0,1,0) and shifts x by 1, the vector becomes
    // (0,1,0), but the point (1,1,0).
    case TRANS_ROTATION:
    case TRANS_MOTION:
        return V3D(m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z);
    default:
        return v;
    }
}

P3D operator*(const Trans& t, const P3D& p)
{
    if (!t.isAffine) {
        reportError(4, "op*( Trans&, P3D&)", "Transformation not affine");
        return p;
    }
    const Mat& m = t.matrix;
    switch (t.type) {
    case TRANS_GENERAL:
        return P3D(m * P4D(p));
    case TRANS_SCALING:
        return P3D(m(0, 0) * p.x, m(1, 1) * p.y, m(2, 2) * p.z);
    case TRANS_TRANSLATION:
        return P3D(p.x + m(0, 3), p.y + m(1, 3), p.z + m(2, 3));
    // Leaves out column 3, which the rotation constructor never fills; a matrix with an offset
    // there must carry the motion tag, or the offset would be lost.
    case TRANS_ROTATION:
        return P3D(m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z, m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z,
            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z);
    case TRANS_MOTION:
        return P3D(m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
            m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3));
    default:
        return p;
    }
}
