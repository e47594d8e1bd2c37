/*
 * Exercises the point and vector types by value: normalising, comparing within a tolerance,
 * converting from homogeneous coordinates, arithmetic and text streams. Calls whose error output
 * matters run inside captureReports, which returns what was reported, so a test can demand either
 * silence or one exact message. Expectations on whole points and vectors go through the tolerant
 * operator== of those types; where the exact value matters, single coordinates or the sign bit are
 * compared instead. The tests share no state.
 */
#include "geometry/base/AffinComb.h"
#include "geometry/base/P2D.h"
#include "geometry/base/P3D.h"
#include "geometry/base/P4D.h"
#include "geometry/base/V2D.h"
#include "geometry/base/V3D.h"
#include "geometry/base/V4D.h"
#include "geometry/tests/ReportCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

namespace points_vectors_test {

namespace {

TEST(V2DTest, NormalisesTinyVectorsAndReportsOnlyTheExactNullVector)
{
    // A length of 1e-9 lies far below the 1e-6 at which V3D refuses, yet V2D must still scale it
    // to 1.
    V2D tiny(1e-9, 0);
    std::string reports = captureReports([&] {
        const V2D n = tiny.getNormalized();
        EXPECT_DOUBLE_EQ(n.x, 1.0);
        EXPECT_DOUBLE_EQ(n.y, 0.0);
        tiny.normalize();
        EXPECT_DOUBLE_EQ(tiny.x, 1.0);
    });
    EXPECT_EQ(reports, "");

    // A default V2D is (0, 0). Both calls must report under their own name and leave zero
    // coordinates, where a plain division by the length would give NaN.
    V2D null;
    reports = captureReports([&] {
        const V2D n = null.getNormalized();
        EXPECT_EQ(n.x, 0.0);
        EXPECT_EQ(n.y, 0.0);
    });
    EXPECT_EQ(reports, "\nError in V2D::getNormalized(): Can't normalize a null-vector\n");

    reports = captureReports([&] { null.normalize(); });
    EXPECT_EQ(reports, "\nError in V2D::normalize(): Can't normalize a null-vector\n");
    EXPECT_EQ(null.x, 0.0);
    EXPECT_EQ(null.y, 0.0);
}

TEST(V3DTest, VectorsUpToEpsilonCannotBeNormalised)
{
    V3D shortVec(1e-7, 0, 0);
    std::string reports = captureReports([&] {
        const V3D n = shortVec.getNormalized();
        EXPECT_EQ(n, V3D(0, 0, 0));
        // The comparison above would also hold for an unchanged (1e-7, 0, 0), because it tolerates
        // 1e-6; this exact check proves that the result is a true zero.
        EXPECT_EQ(n.x, 0.0);
    });
    EXPECT_EQ(reports, "\nError in V3D::getNormalized(): Can't normalize; length <= epsilon.\n");

    double before = 0;
    // normalize() returns the length before scaling even when it refuses, and then leaves the
    // vector as it was, unlike getNormalized(), which answers with zeros.
    reports = captureReports([&] { before = shortVec.normalize(); });
    EXPECT_EQ(reports, "\nError in V3D::normalize(): Can't normalize; length <= epsilon.\n");
    EXPECT_DOUBLE_EQ(before, 1e-7);
    EXPECT_EQ(shortVec.x, 1e-7);

    V3D atBound(1e-6, 0, 0);
    reports = captureReports([&] { atBound.getNormalized(); });
    EXPECT_NE(reports, "") << "a length of exactly epsilon must be refused";

    V3D v(0, 3, 4);
    reports = captureReports([&] { before = v.normalize(); });
    EXPECT_EQ(reports, "");
    EXPECT_DOUBLE_EQ(before, 5.0);
    EXPECT_DOUBLE_EQ(v.y, 0.6);
    EXPECT_DOUBLE_EQ(v.z, 0.8);
}

TEST(ToleranceTest, BoundsDifferBetweenVectorAndPointTypes)
{
    // V3D includes the bound, the points and V2D exclude it.
    EXPECT_TRUE(V3D(1e-6, 0, 0).isNull());
    EXPECT_TRUE(V3D(1e-6, 0, 0) == V3D(0, 0, 0));
    EXPECT_FALSE(V3D(1.1e-6, 0, 0).isNull());
    EXPECT_FALSE(P3D(1e-6, 0, 0) == P3D(0, 0, 0));
    EXPECT_TRUE(P3D(0.9e-6, 0, 0) == P3D(0, 0, 0));
    EXPECT_FALSE(P2D(0, 1e-6) == P2D(0, 0));
    EXPECT_TRUE(P2D(0, 0.9e-6) == P2D(0, 0));
    EXPECT_FALSE(V2D(1e-6, 0) == V2D(0, 0));
    EXPECT_TRUE(V2D(1e-6, 0) != V2D(0, 0));
    EXPECT_TRUE(P3D(1e-6, 0, 0) != P3D(0, 0, 0));
    // Each coordinate is compared by itself: this vector is about 1.73e-6 long, beyond the bound,
    // but no single coordinate differs by more than 1e-6.
    EXPECT_FALSE(V3D(-1e-6, 1e-6, -1e-6) != V3D());
}

TEST(HomogeneousTest, ConversionsDivideByTheLastCoordinate)
{
    std::string reports = captureReports([] {
        const P2D p = static_cast<P2D>(P3D(2, 4, 2));
        EXPECT_EQ(p, P2D(1, 2));
        // A P4D made from a P3D has w = 1, so the division on the way back changes nothing; (2, 4,
        // 6, 2) below becomes (1, 2, 3).
        const P3D q = static_cast<P3D>(P4D(P3D(1.5, -2, 7)));
        EXPECT_EQ(q, P3D(1.5, -2, 7));
        EXPECT_EQ(static_cast<P3D>(P4D(2, 4, 6, 2)), P3D(1, 2, 3));
    });
    EXPECT_EQ(reports, "");

    // With a zero last coordinate the conversion reports and yields the origin rather than
    // infinities.
    reports = captureReports([] { EXPECT_EQ(static_cast<P2D>(P3D(1, 1, 0)), P2D(0, 0)); });
    EXPECT_EQ(reports, "\nError in P3D::op P2D(): Can't normalize\n");

    reports = captureReports([] { EXPECT_EQ(static_cast<P3D>(P4D(1, 2, 3, 0)), P3D(0, 0, 0)); });
    EXPECT_EQ(reports, "\nError in P4D::op P3D(): Can't normalize\n");

    const P4D fromPoint(P3D(1, 2, 3));
    EXPECT_EQ(fromPoint.w, 1.0);
    const V4D fromVector(V3D(1, 2, 3));
    EXPECT_EQ(fromVector.w, 0.0);
    EXPECT_EQ(fromVector.z, 3.0);
}

TEST(ArithmeticTest, PointsAndVectorsCombineAsAffineValues)
{
    const P2D a(1, 2), b(4, 6);
    const V2D d = b - a;
    EXPECT_EQ(d, V2D(3, 4));
    EXPECT_DOUBLE_EQ(d.length(), 5.0);
    EXPECT_DOUBLE_EQ(distance(a, b), 5.0);
    EXPECT_DOUBLE_EQ(getSquaredDistance(a, b), 25.0);
    EXPECT_EQ(a + d, b);
    EXPECT_EQ(d * 2.0, V2D(6, 8));
    EXPECT_EQ(d / 2.0, V2D(1.5, 2));
    EXPECT_EQ(d + d - d, d);
    EXPECT_EQ(static_cast<V2D>(a), V2D(1, 2));
    EXPECT_EQ(P2D(V2D(1, 2)), a);

    const P3D p(1, 2, 3), q(2, 4, 5);
    V3D e = q - p;
    EXPECT_EQ(e, V3D(1, 2, 2));
    EXPECT_DOUBLE_EQ(distance(p, q), 3.0);
    P3D r = p;
    r += e;
    EXPECT_EQ(r, q);
    EXPECT_EQ(p + e, q);
    EXPECT_EQ(2.0 * e, V3D(2, 4, 4));
    EXPECT_EQ(cross(V3D(1, 0, 0), V3D(0, 1, 0)), V3D(0, 0, 1));
    EXPECT_EQ(cross(V3D(0, 1, 0), V3D(1, 0, 0)), V3D(0, 0, -1));
    // 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3. No component is zero, so a swapped term
    // shows here that the unit axes above could hide.
    EXPECT_EQ(cross(V3D(1, 2, 3), V3D(4, 5, 6)), V3D(-3, 6, -3));
    r.set(7, 8, 9);
    EXPECT_EQ(r.getX() + r.getY() + r.getZ(), 24.0);
}

TEST(ArithmeticTest, AffineCombinationAndCoordinateWiseExtremes)
{
    const P2D a(4, 8), b(0, 0);
    // The factor weighs the first point: 0.25 * (4, 8) + 0.75 * (0, 0) = (1, 2).
    EXPECT_EQ(AffinComb(a, 0.25, b), P2D(1, 2)) << "a quarter of the way from b to a";
    EXPECT_EQ(AffinComb(a, 1.0, b), a);
    EXPECT_EQ(AffinComb(a, 0.0, b), b);
    EXPECT_EQ(AffinComb(P3D(4, 4, 4), 0.5, P3D(0, 2, -4)), P3D(2, 3, 0));

    EXPECT_EQ(getMin(P2D(1, 5), P2D(3, 2)), P2D(1, 2));
    EXPECT_EQ(getMax(P2D(1, 5), P2D(3, 2)), P2D(3, 5));
    EXPECT_EQ(getMin(P3D(1, 5, -1), P3D(3, 2, 0)), P3D(1, 2, -1));
    EXPECT_EQ(getMax(P3D(1, 5, -1), P3D(3, 2, 0)), P3D(3, 5, 0));
    // On equal values the second point's coordinate is taken (visible with signed zeros).
    EXPECT_TRUE(std::signbit(getMin(P2D(0.0, 0.0), P2D(-0.0, -0.0)).x));
    EXPECT_TRUE(std::signbit(getMax(P3D(0.0, 0.0, 0.0), P3D(-0.0, -0.0, -0.0)).z));
}

TEST(StreamTest, TextFormsWriteAndReadParenthesisedCoordinates)
{
    std::ostringstream out;
    out << P3D(1, 2, 3) << V3D(-1, 0.5, 0) << P2D(1.5, 2) << V2D(0, -7);
    EXPECT_EQ(out.str(), "(1,2,3)(-1,0.5,0)(1.5,2)(0,-7)");

    struct Case {
        const char* text;
        P2D expected;
    } cases[] = {
        { "(1.5,2)", P2D(1.5, 2) }, { "  ( -3 , 4e2 )", P2D(-3, 400) },
        { "[7;8]", P2D(7, 8) }, // separators are consumed whatever they are
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        P2D p;
        in >> p;
        EXPECT_TRUE(static_cast<bool>(in)) << c.text;
        EXPECT_EQ(p, c.expected) << c.text;
    }

    // The first read must consume its closing parenthesis, or the second would start on it.
    std::istringstream in3("(1,2,3) (4,5,6)");
    P3D p, q;
    in3 >> p >> q;
    EXPECT_EQ(p, P3D(1, 2, 3));
    EXPECT_EQ(q, P3D(4, 5, 6));
}

} // namespace

} // namespace points_vectors_test
