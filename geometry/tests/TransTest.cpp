/*
 * Checks the matrix classes Mat, Mat33 and Mat44 and the transformation class Trans built on them.
 * A Trans carries a matrix, its inverse, a kind and the flags hasInverse and isAffine; composing
 * two of them has to keep all of these consistent. Products apply the right operand first. Misuse
 * does not throw: it writes a message and yields a fallback value, so the tests compare the exact
 * text from captureReports and then the fallback. Variables are often preset to some other value
 * to show that the fallback was really assigned.
 */
#include "geometry/base/Trans.h"
#include "geometry/base/ErrorReporting.h"
#include "geometry/base/Mat.h"
#include "geometry/base/Mat33.h"
#include "geometry/base/Mat44.h"
#include "geometry/base/P3D.h"
#include "geometry/base/P4D.h"
#include "geometry/base/V3D.h"
#include "geometry/base/V4D.h"
#include "geometry/tests/ReportCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace trans_test {

namespace {

constexpr double pi = 3.14159265358979323846;

void expectPoint(const P3D& p, double x, double y, double z, double tol = 1e-12)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

void expectVector(const V3D& v, double x, double y, double z, double tol = 1e-12)
{
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

// Compares size and elements. A failed ASSERT leaves only this helper and the calling test goes
// on; it also keeps the loops from reading elements that m does not have.
void expectMatrix(const Mat& m, std::initializer_list<std::initializer_list<double>> expected, double tol = 1e-12)
{
    ASSERT_EQ(m.getRows(), static_cast<int>(expected.size()));
    int i = 0;
    for (const auto& row : expected) {
        ASSERT_EQ(m.getCols(), static_cast<int>(row.size()));
        int j = 0;
        for (double value : row) {
            EXPECT_NEAR(m(i, j), value, tol) << "(" << i << "," << j << ")";
            ++j;
        }
        ++i;
    }
}

TEST(MatTest, ConstructionCopyAndElementAccess)
{
    // The type of the second argument picks the constructor: two ints give a zero matrix of rows x
    // columns, while an int and a double give a square matrix with that value on the diagonal.
    // Mat(3, 2.0) is therefore 3 x 3, and Mat(3, 2) would be 3 x 2.
    Mat m(2, 3);
    m.setCoeff(1, 2, 5.0);
    expectMatrix(m, { { 0, 0, 0 }, { 0, 0, 5 } });
    expectMatrix(Mat(3, 2.0), { { 2, 0, 0 }, { 0, 2, 0 }, { 0, 0, 2 } });

    Mat copy(m);
    // Writing to the copy must leave m unchanged, so the two may not share their elements.
    copy.setCoeff(0, 0, 1.0);
    EXPECT_EQ(m(0, 0), 0.0);
    Mat assigned(4, 1.0);
    // Assignment takes over the size as well: the 4 x 4 target becomes 2 x 3.
    assigned = m;
    expectMatrix(assigned, { { 0, 0, 0 }, { 0, 0, 5 } });
    // Self-assignment has to keep the elements, which an assignment that frees its storage before
    // copying would lose.
    assigned = assigned;
    expectMatrix(assigned, { { 0, 0, 0 }, { 0, 0, 5 } });

    Mat empty(0, 3);
    assigned = empty;
    EXPECT_EQ(assigned.getRows(), 0);
    const Mat emptyCopy(Mat(3, 0));
    EXPECT_EQ(emptyCopy.getCols(), 0);
    // A negative size counts as 0.
    EXPECT_EQ(Mat(-2, 3).getRows(), 0);
}

TEST(MatTest, IndicesOutOfRangeAreReported)
{
    Mat m(4, 1.0);
    struct Case {
        int i, j;
    } cases[] = { { 4, 0 }, { 0, 4 }, { -1, 0 }, { 0, -1 } };
    // One index past the end and one before the start, for the row and for the column. A read
    // answers 0 and a write changes nothing, as the identity matrix after the loop shows.
    for (const Case& c : cases) {
        double value = 9;
        EXPECT_EQ(captureReports([&] { value = m(c.i, c.j); }), "\nError in Mat::op(): Indices out of range\n");
        EXPECT_EQ(value, 0.0);
        EXPECT_EQ(
            captureReports([&] { m.setCoeff(c.i, c.j, 7.0); }), "\nError in Mat::setCoeff(): Indices out of range\n");
    }
    expectMatrix(m, { { 1, 0, 0, 0 }, { 0, 1, 0, 0 }, { 0, 0, 1, 0 }, { 0, 0, 0, 1 } });

    Mat none(0, 0);
    EXPECT_EQ(captureReports([&] { none(0, 0); }), "\nError in Mat::op(): Indices out of range\n");
}

TEST(MatTest, Products)
{
    Mat a(2, 3);
    Mat b(3, 2);
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 3; ++j) {
            a.setCoeff(i, j, i * 3 + j + 1); // 1 2 3 / 4 5 6
            b.setCoeff(j, i, j * 2 + i + 1); // 1 2 / 3 4 / 5 6
        }
    }
    expectMatrix(a * b, { { 22, 28 }, { 49, 64 } });

    Mat wrong(0, 0);
    // A 2 x 3 matrix cannot be multiplied by a 2 x 3 one. The result still gets the rows of the
    // left and the columns of the right operand, filled with zeros.
    EXPECT_EQ(captureReports([&] { wrong = a * a; }), "\nError in Mat::op*(Mat): wrong dimension\n");
    expectMatrix(wrong, { { 0, 0, 0 }, { 0, 0, 0 } });

    Mat m(4, 2.0);
    // The entry in the last column acts as a translation: with w = 0 it adds nothing and x is 2 *
    // 1 = 2, with w = 1 it gives 2 + 1 = 3. The result is not divided by w, which stays 2.
    m.setCoeff(0, 3, 1.0);
    const V4D v = m * V4D(1, 2, 3, 0);
    EXPECT_EQ(v.x, 2.0);
    EXPECT_EQ(v.z, 6.0);
    const P4D p = m * P4D(1, 2, 3, 1);
    EXPECT_EQ(p.x, 3.0);
    EXPECT_EQ(p.w, 2.0);

    V4D badV(9, 9, 9, 9);
    EXPECT_EQ(
        captureReports([&] { badV = a * V4D(1, 1, 1, 1); }), "\nError in Mat::op*(V4D): Mat has wrong dimension\n");
    EXPECT_EQ(badV.x, 0.0);
    EXPECT_EQ(badV.w, 0.0);
    P4D badP(9, 9, 9, 9);
    EXPECT_EQ(
        captureReports([&] { badP = a * P4D(1, 1, 1, 1); }), "\nError in Mat::op*(P4D): Mat has wrong dimension\n");
    // The fallback point is the origin with w = 1, whereas the fallback vector above has w = 0.
    EXPECT_EQ(badP.x, 0.0);
    EXPECT_EQ(badP.w, 1.0);
}

TEST(MatTest, RotationMatrixTurnsCounterClockwiseAboutTheAxis)
{
    // The axis has length 2, so the matrix comes out right only if the axis is normalized first.
    expectMatrix(getRotationMat(V3D(0, 0, 2), pi / 2), { { 0, -1, 0 }, { 1, 0, 0 }, { 0, 0, 1 } });
    expectMatrix(getRotationMat(V3D(1, 0, 0), pi / 2), { { 1, 0, 0 }, { 0, 0, -1 }, { 0, 1, 0 } });
    // A third of a turn about the diagonal permutes the axes.
    expectMatrix(getRotationMat(V3D(1, 1, 1), 2 * pi / 3), { { 0, 0, 1 }, { 1, 0, 0 }, { 0, 1, 0 } });
}

TEST(TransTest, ScalingAndItsInverse)
{
    const Trans s(TRANS_SCALING, V3D(2, 0.5, 1));
    EXPECT_EQ(s.type, TRANS_SCALING);
    EXPECT_TRUE(s.hasInverse);
    expectPoint(s * P3D(1, 2, 3), 2, 1, 3);
    expectVector(s * V3D(1, 2, 3), 2, 1, 3);
    const Trans inv = s.getInvers();
    EXPECT_EQ(inv.type, TRANS_SCALING);
    // The inverse transformation has the two matrices exchanged: its matrix holds the reciprocal
    // factors and its inverse the original ones.
    expectMatrix(inv.matrix, { { 0.5, 0, 0, 0 }, { 0, 2, 0, 0 }, { 0, 0, 1, 0 }, { 0, 0, 0, 1 } });
    expectMatrix(inv.inverse, { { 2, 0, 0, 0 }, { 0, 0.5, 0, 0 }, { 0, 0, 1, 0 }, { 0, 0, 0, 1 } });

    // A negative factor, a zero and a factor as small as 0.5e-6 all leave the scaling without an
    // inverse, even the mirroring by -1, which could be undone mathematically.
    for (const V3D& factors : { V3D(-1, 1, 1), V3D(1, 0, 1), V3D(1, 1, 0.5e-6) }) {
        const Trans mirror(TRANS_SCALING, factors);
        EXPECT_FALSE(mirror.hasInverse);
        Trans result(TRANS_TRANSLATION, V3D(1, 1, 1));
        EXPECT_EQ(captureReports([&] { result = mirror.getInvers(); }),
            "\nError in Trans::getInvers(): Transformation not invertable\n");
        EXPECT_EQ(result.type, TRANS_IDENTITY);
        expectPoint(result * P3D(1, 2, 3), 1, 2, 3);
    }
}

TEST(TransTest, UnsupportedTypesGiveTheIdentity)
{
    Trans t;
    // A rotation needs an angle and a translation must not have one; each constructor refuses the
    // other's kind and leaves an identity.
    EXPECT_EQ(captureReports([&] { t = Trans(TRANS_ROTATION, V3D(1, 2, 3)); }),
        "\nError in Trans::Trans( Trans_type, V3D&): Trans_type not supported\n");
    EXPECT_EQ(t.type, TRANS_IDENTITY);
    EXPECT_EQ(captureReports([&] { t = Trans(TRANS_TRANSLATION, V3D(0, 0, 1), 1.0); }),
        "\nError in Trans::Trans( Trans_type, V3D&, double): Trans_type not supported\n");
    EXPECT_EQ(t.type, TRANS_IDENTITY);
    expectPoint(t * P3D(4, 5, 6), 4, 5, 6);

    // An axis this short has no usable direction. Unlike an unsupported kind, it gives the
    // identity without a message.
    std::string reports = captureReports([&] { t = Trans(TRANS_ROTATION, V3D(0, 0, 0.5e-6), 1.0); });
    EXPECT_EQ(reports, "");
    EXPECT_EQ(t.type, TRANS_IDENTITY);
}

TEST(TransTest, RotationMovesPointsAndVectors)
{
    const Trans r(TRANS_ROTATION, V3D(0, 0, 1), pi / 2);
    EXPECT_EQ(r.type, TRANS_ROTATION);
    expectPoint(r * P3D(1, 0, 0), 0, 1, 0);
    expectVector(r * V3D(0, 1, 5), -1, 0, 5);
    expectPoint(r.getInvers() * P3D(0, 1, 0), 1, 0, 0);
}

TEST(TransTest, TranslationMovesPointsButNotVectors)
{
    const Trans t(TRANS_TRANSLATION, V3D(1, 2, 3));
    expectPoint(t * P3D(0, 0, 0), 1, 2, 3);
    V3D moved;
    // A warning of level 1, below the default threshold: shown with every level.
    EXPECT_EQ(captureAllReports([&] { moved = t * V3D(1, 0, 0); }),
        "\nWarning in op*( Trans&, V3D&): Translation of vector ignored\n");
    expectVector(moved, 1, 0, 0);
}

TEST(TransTest, TwoTranslationsAddTheirColumns)
{
    const Trans t = Trans(TRANS_TRANSLATION, V3D(1, 0, 0)) * Trans(TRANS_TRANSLATION, V3D(0, 2, 0));
    EXPECT_EQ(t.type, TRANS_TRANSLATION);
    expectPoint(t * P3D(0, 0, 0), 1, 2, 0);
    // The inverse keeps the kind and negates the summed column (1, 2, 0).
    const Trans back = t.getInvers();
    EXPECT_EQ(back.type, TRANS_TRANSLATION);
    expectPoint(back * P3D(0, 0, 0), -1, -2, 0);
}

TEST(TransTest, CompositionKinds)
{
    const Trans s(TRANS_SCALING, V3D(2, 3, 4));
    const Trans t(TRANS_TRANSLATION, V3D(1, 2, 3));
    const Trans r(TRANS_ROTATION, V3D(0, 0, 1), pi / 2);
    // A translation combined with a rotation is a motion. It serves as an operand below, so that
    // products of products are covered too.
    const Trans m = t * r;
    const Trans id;
    // The expected kind of a * b: equal simple kinds keep their kind, rotations and translations
    // mix to a motion, a scaling mixed with another kind is general, and the identity takes on the
    // kind of its partner.
    struct Case {
        const Trans* a;
        const Trans* b;
        Trans_type type;
    } cases[] = {
        { &s, &s, TRANS_SCALING },
        { &s, &t, TRANS_GENERAL },
        { &t, &s, TRANS_GENERAL },
        { &s, &r, TRANS_GENERAL },
        { &t, &r, TRANS_MOTION },
        { &r, &t, TRANS_MOTION },
        { &r, &r, TRANS_ROTATION },
        { &m, &t, TRANS_MOTION },
        { &r, &m, TRANS_MOTION },
        { &m, &s, TRANS_GENERAL },
        { &id, &s, TRANS_SCALING },
        { &t, &id, TRANS_TRANSLATION },
    };
    const P3D p(0.5, -1.5, 2);
    for (const Case& c : cases) {
        // Order matters for the mixed kinds: s * t takes p to (1.5, 0.5, 5) and then (3, 1.5, 20),
        // while t * s gives (2, -2.5, 11).
        const Trans ab = *c.a * *c.b;
        EXPECT_EQ(ab.type, c.type) << (&c - cases);
        EXPECT_TRUE(ab.hasInverse);
        EXPECT_TRUE(ab.isAffine);
        // Applies b first, then a, whatever shortcut the kind takes.
        const P3D expected = *c.a * (*c.b * p);
        const P3D actual = ab * p;
        expectPoint(actual, expected.x, expected.y, expected.z, 1e-12);
        // Going back to p shows that the stored inverse was composed in the opposite order, a
        // undone before b.
        const P3D back = ab.getInvers() * actual;
        expectPoint(back, p.x, p.y, p.z, 1e-12);
    }
}

TEST(TransTest, ConjugationTurnsAboutTheMovedPoint)
{
    // T moves (1, 1, 0) to the origin; T^-1 R T turns about (1, 1, 0).
    const Trans t(TRANS_TRANSLATION, V3D(-1, -1, 0));
    const Trans r(TRANS_ROTATION, V3D(0, 0, 1), pi / 2);
    const Trans about = t.getInvers() * r * t;
    // Step by step, (2, 1, 0) moves to (1, 0, 0), turns to (0, 1, 0) and moves back to (1, 2, 0).
    // The next point lies on the axis and stays put.
    expectPoint(about * P3D(2, 1, 0), 1, 2, 0);
    expectPoint(about * P3D(1, 1, 7), 1, 1, 7);
}

TEST(TransTest, CompositionWithoutInverseHasNone)
{
    const Trans flatten(TRANS_SCALING, V3D(1, 1, 0));
    const Trans s(TRANS_SCALING, V3D(2, 2, 2));
    // A transformation without an inverse has an inverse matrix with no rows, and copying must
    // carry that over.
    const Trans copy(flatten);
    EXPECT_FALSE(copy.hasInverse);
    EXPECT_EQ(copy.inverse.getRows(), 0);

    for (const Trans* a : { &flatten, &copy }) {
        Trans c1, c2;
        // The operand without an inverse stands once on the left and once on the right. Composing
        // is silent in both cases; only asking for the inverse is reported.
        const std::string reports = captureReports([&] {
            c1 = *a * s;
            c2 = Trans(TRANS_ROTATION, V3D(1, 0, 0), 1.0) * *a;
        });
        EXPECT_EQ(reports, "");
        EXPECT_EQ(c1.type, TRANS_SCALING);
        EXPECT_FALSE(c1.hasInverse);
        EXPECT_FALSE(c2.hasInverse);
        expectPoint(c1 * P3D(1, 2, 3), 2, 4, 0);
        EXPECT_NE(captureReports([&] { c1.getInvers(); }), "");
    }
}

TEST(TransTest, NonAffineTransformationsAreRefused)
{
    Trans t(TRANS_TRANSLATION, V3D(1, 1, 1));
    // The flag is set by hand, since the constructors used here give affine transformations. The
    // operand then comes back untouched instead of as (2, 3, 4).
    t.isAffine = false;
    P3D p;
    EXPECT_EQ(
        captureReports([&] { p = t * P3D(1, 2, 3); }), "\nError in op*( Trans&, P3D&): Transformation not affine\n");
    expectPoint(p, 1, 2, 3);
    V3D v;
    EXPECT_EQ(
        captureReports([&] { v = t * V3D(1, 2, 3); }), "\nError in op*( Trans&, V3D&): Transformation not affine\n");
    expectVector(v, 1, 2, 3);
}

TEST(Mat44Test, AxisRotations)
{
    expectVector(Mat44(1, pi / 2) * V3D(0, 0, 1), 1, 0, 0);
    expectVector(Mat44(0, pi / 2) * V3D(0, 1, 0), 0, 0, 1);
    expectVector(Mat44(2, pi / 2) * V3D(1, 0, 0), 0, 1, 0);
    // Index 3 names no axis, and the result leaves the vector as it is.
    expectVector(Mat44(3, pi / 2) * V3D(1, 2, 3), 1, 2, 3);

    // About the coordinate axes the general form agrees with the axis index form.
    for (int axis = 0; axis < 3; ++axis) {
        // Length 3 shows that the general form normalizes its axis; otherwise its elements would
        // differ from the index form.
        const V3D direction(axis == 0 ? 3 : 0, axis == 1 ? 3 : 0, axis == 2 ? 3 : 0);
        const Mat44 a(axis, 0.7);
        const Mat44 b(direction, 0.7);
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j)
                EXPECT_NEAR(a.m[i][j], b.m[i][j], 1e-12) << axis << ":" << i << "," << j;
        }
    }

    const Mat44 twice = Mat44(2, pi / 4) * Mat44(2, pi / 4);
    expectVector(twice * V3D(1, 0, 0), 0, 1, 0);

    Mat44 null;
    // With a zero axis only the cosine part of the rotation formula is left, so the vector is
    // scaled by cos(pi / 3) = 0.5. Trans would give the identity for such an axis.
    EXPECT_EQ(captureReports([&] { null = Mat44(V3D(0, 0, 0), pi / 3); }),
        "\nError in V3D::getNormalized(): Can't normalize; length <= epsilon.\n");
    expectVector(null * V3D(1, 2, 3), 0.5, 1, 1.5);
    EXPECT_EQ(null.m[3][3], 1.0);
}

TEST(Mat33Test, PlaneRotation)
{
    const V2D v = Mat33(pi / 2) * V2D(1, 0);
    EXPECT_NEAR(v.x, 0, 1e-12);
    EXPECT_NEAR(v.y, 1, 1e-12);
    // A default Mat33 is the identity, so the values come back exactly and need no tolerance.
    const V2D same = Mat33() * V2D(3, 4);
    EXPECT_EQ(same.x, 3.0);
    EXPECT_EQ(same.y, 4.0);
}

} // namespace

} // namespace trans_test
