/*
 * Tests lines, segments and triangles in the plane, mainly near the 1e-6 band within which a point
 * counts as lying on a line or corner. A line's value is positive to the right of its direction,
 * and the segment and triangle tests build on that sign: the inside of a counter-clockwise
 * triangle is negative for its edges. Segments and triangles hand out lines belonging to the
 * object itself, so copying, assigning and setting new corners are tested after those lines have
 * been requested.
 */
#include "geometry/base/Line2D.h"
#include "geometry/base/LineSegment2D.h"
#include "geometry/base/P3D.h"
#include "geometry/base/Tr2D.h"
#include "geometry/tests/ReportCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace plane_lines_test {

namespace {

void expectPoint(const P2D& actual, double x, double y, double tol = 1e-12)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
}

TEST(Line2DTest, NormalIsUnitAndPointsToTheRight)
{
    // The normal is (0, -1), so eval gives -y: positive below the x axis, which is to the right
    // when walking towards (1, 0).
    const Line2D l(P2D(0, 0), P2D(1, 0));
    EXPECT_DOUBLE_EQ(l.a, 0.0);
    EXPECT_DOUBLE_EQ(l.b, -1.0);
    EXPECT_DOUBLE_EQ(l.c, 0.0);
    EXPECT_EQ(l.side(P2D(0, -1)), 1);
    EXPECT_EQ(l.side(P2D(5, 1)), -1);

    // eval is the signed distance on a slanted line too.
    const Line2D slanted(P2D(1, 1), P2D(4, 5));
    // The direction is (3, 4) / 5 and its right-hand normal (0.8, -0.6). Two units along it must
    // give 2, although the defining points are 5 apart.
    EXPECT_NEAR(slanted.eval(P2D(1, 1) + V2D(0.8, -0.6) * 2.0), 2.0, 1e-12);

    // The side band includes neither 1e-6 bound beyond it.
    EXPECT_EQ(l.side(P2D(3, 0.5e-6)), 0);
    EXPECT_EQ(l.side(P2D(3, -2e-6)), 1);
}

TEST(Line2DTest, CoincidingPointsGiveTheZeroLine)
{
    // Each coordinate differs by 0.9e-6, while the points are about 1.27e-6 apart. They still
    // count as one point.
    const Line2D l(P2D(2, 3), P2D(2 + 0.9e-6, 3 - 0.9e-6));
    EXPECT_EQ(l.a, 0.0);
    EXPECT_EQ(l.b, 0.0);
    EXPECT_EQ(l.c, 0.0);
    // With all coefficients zero, eval is 0 everywhere. A side of 0 therefore does not prove that
    // a point lies on a real line.
    EXPECT_EQ(l.side(P2D(100, -40)), 0);
}

TEST(Line2DTest, IntersectKinds)
{
    int kind = -1;
    const P2D p = Line2D(P2D(0, 0), P2D(2, 2)).intersect(Line2D(P2D(0, 2), P2D(2, 0)), kind);
    EXPECT_EQ(kind, 1);
    expectPoint(p, 1, 1);

    // Lines are endless, so the gap between the two pairs of points does not matter: this is the
    // same line, kind 3.
    Line2D(P2D(0, 0), P2D(1, 0)).intersect(Line2D(P2D(5, 0), P2D(7, 0)), kind);
    EXPECT_EQ(kind, 3);
    const P2D parallel = Line2D(P2D(0, 0), P2D(1, 0)).intersect(Line2D(P2D(0, 1), P2D(1, 1)), kind);
    EXPECT_EQ(kind, 0);
    // Parallel lines return the origin, which could also be a true intersection. The kind has to
    // be looked at before the point is used.
    expectPoint(parallel, 0, 0);
}

TEST(Line2DTest, CollinearTakesTheLineThroughTheFarthestPair)
{
    // b lies 0.5e-6 off the line (a, c), far apart: collinear. Measured from the short pair (a, b)
    // the same c would be far off, so the choice of pair matters.
    EXPECT_TRUE(collinear(P2D(0, 0), P2D(1e-3, 0.5e-6), P2D(10, 0)));
    // The same points in rotated order. Extended from the short pair, the slope 0.5e-6 / 1e-3
    // would miss (10, 0) by 5e-3, far outside the band.
    EXPECT_TRUE(collinear(P2D(1e-3, 0.5e-6), P2D(10, 0), P2D(0, 0)));
    EXPECT_TRUE(collinear(P2D(10, 0), P2D(0, 0), P2D(1e-3, 0.5e-6)));
    // The middle point is 2e-6 off the line through the outer two, which is beyond the band.
    EXPECT_FALSE(collinear(P2D(0, 0), P2D(1, 2e-6), P2D(2, 0)));
    EXPECT_TRUE(collinear(P2D(1, 1), P2D(1, 1), P2D(1, 1)));
}

TEST(LineSegment2DTest, ContainsWithinTheBand)
{
    const LineSegment2D s(P2D(0, 0), P2D(2, 0));
    // The band applies across the segment and also beyond its ends: 0.5e-6 is inside in both
    // directions, 2e-6 is not.
    struct Case {
        P2D p;
        bool inside;
    } cases[] = {
        { P2D(1, 0.5e-6), true },
        { P2D(2 + 0.5e-6, 0), true },
        { P2D(0, 0), true },
        { P2D(1, 2e-6), false },
        { P2D(2 + 2e-6, 0), false },
        { P2D(-1, 0), false },
        { P2D(3, 0), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.contains(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(LineSegment2DTest, DegenerateSegmentContainsNothingOnEveryCall)
{
    // The segment does not even contain its own position. The call is repeated because anything
    // kept from the first one must not change the answer.
    const LineSegment2D s(P2D(1, 1), P2D(1, 1));
    EXPECT_TRUE(s.isDegenerate());
    EXPECT_FALSE(s.contains(P2D(1, 1)));
    EXPECT_FALSE(s.contains(P2D(1, 1)));
}

TEST(LineSegment2DTest, DistanceAndNearestPoint)
{
    const LineSegment2D s(P2D(0, 0), P2D(2, 0));
    // (3, 1) and (-3, -4) project beyond an end, so the nearest point is that end; the other two
    // project into the segment.
    struct Case {
        P2D p;
        double distance;
        P2D nearest;
    } cases[] = {
        { P2D(3, 1), std::sqrt(2.0), P2D(2, 0) },
        { P2D(1, 1), 1.0, P2D(1, 0) },
        { P2D(-3, -4), 5.0, P2D(0, 0) },
        { P2D(0.5, -2), 2.0, P2D(0.5, 0) },
    };
    for (const Case& c : cases) {
        P2D nearest;
        EXPECT_NEAR(s.distance(c.p, nearest), c.distance, 1e-12);
        expectPoint(nearest, c.nearest.x, c.nearest.y);
    }

    // A point segment still measures the distance to its position.
    P2D nearest;
    EXPECT_NEAR(LineSegment2D(P2D(1, 1), P2D(1, 1)).distance(P2D(4, 5), nearest), 5.0, 1e-12);
    expectPoint(nearest, 1, 1);
}

TEST(LineSegment2DTest, IntersectionKindsAndPoints)
{
    // Kind 1 is a crossing inside both segments, 2 a contact at an end of at least one, 3 a shared
    // stretch and 0 no intersection. For kinds 0 the point is the origin.
    struct Case {
        P2D s0, s1, o0, o1;
        int kind;
        P2D point;
    } cases[] = {
        { P2D(0, 0), P2D(2, 2), P2D(0, 2), P2D(2, 0), 1, P2D(1, 1) },
        { P2D(0, 0), P2D(1, 0), P2D(1, 0), P2D(2, 1), 2, P2D(1, 0) },
        { P2D(0, 0), P2D(2, 0), P2D(1, 0), P2D(3, 0), 3, P2D(1, 0) },
        { P2D(0, 0), P2D(2, 0), P2D(1, -1), P2D(1, 0), 2, P2D(1, 0) }, // T junction
        { P2D(0, 0), P2D(1, 0), P2D(2, 0), P2D(3, 0), 0, P2D(0, 0) }, // collinear, apart
        { P2D(0, 0), P2D(1, 0), P2D(2, -1), P2D(2, 1), 0, P2D(0, 0) }, // line crosses, segment not
        { P2D(0, 0), P2D(2, 0), P2D(1, -1), P2D(1, -0.5), 0, P2D(0, 0) }, // stops short
        { P2D(0, 0), P2D(0, 0), P2D(0, 0), P2D(1, 1), 0, P2D(0, 0) }, // degenerate
    };
    for (const Case& c : cases) {
        const LineSegment2D s(c.s0, c.s1);
        const LineSegment2D o(c.o0, c.o1);
        EXPECT_EQ(s.intersects(o), c.kind) << "case " << (&c - cases);
        // The kind may not depend on which segment is asked.
        EXPECT_EQ(o.intersects(s), c.kind) << "case " << (&c - cases) << " swapped";
        int kind = -1;
        // For the overlap of [0, 2] and [1, 3] the point returned is (1, 0), where the shared
        // stretch begins.
        const P2D p = s.intersection(o, kind);
        EXPECT_EQ(kind, c.kind);
        expectPoint(p, c.point.x, c.point.y);
    }
}

TEST(LineSegment2DTest, CopiesOwnTheirLinesAndSetDropsIt)
{
    LineSegment2D s(P2D(0, 0), P2D(1, 0));
    // Makes sure a line exists before the copy is taken. The same is done for assigned, so that
    // the assignment meets a line made for the old ends.
    s.getLine();
    LineSegment2D copy(s);
    LineSegment2D assigned(P2D(5, 5), P2D(6, 7));
    assigned.getLine();
    assigned = s;
    // A shared line would be left dangling or out of date as soon as one of the segments changed
    // or was destroyed.
    EXPECT_NE(copy.getLine(), s.getLine());
    EXPECT_NE(assigned.getLine(), s.getLine());
    EXPECT_DOUBLE_EQ(assigned.getLength(), 1.0);
    EXPECT_DOUBLE_EQ(assigned.getLine()->b, -1.0);

    s.set(P2D(0, 0), P2D(0, 3));
    EXPECT_DOUBLE_EQ(s.getLength(), 3.0);
    EXPECT_DOUBLE_EQ(s.getLine()->a, 1.0); // rebuilt for the new ends
    EXPECT_EQ(s.side(P2D(1, 1)), 1);
}

class Tr2DTest : public ::testing::Test {
protected:
    // A right triangle in counter-clockwise order. The fixture is built anew for each test, so
    // nothing computed on demand carries over.
    Tr2D unit { P2D(0, 0), P2D(1, 0), P2D(0, 1) };
};

TEST_F(Tr2DTest, OrientationAreaAndCentroid)
{
    EXPECT_EQ(unit.getOrientation(), TR2D_CCW);
    // The area has a sign, positive for counter-clockwise corners; the same triangle with two
    // corners swapped gives -0.5.
    EXPECT_DOUBLE_EQ(unit.area(), 0.5);
    EXPECT_FALSE(unit.isDegenerate());
    expectPoint(unit.getCentroid(), 1.0 / 3, 1.0 / 3);

    const Tr2D cw(P2D(0, 0), P2D(0, 1), P2D(1, 0));
    EXPECT_EQ(cw.getOrientation(), TR2D_CW);
    EXPECT_DOUBLE_EQ(cw.area(), -0.5);

    const Tr2D flat(P2D(0, 0), P2D(1, 1), P2D(2, 2));
    // Zero area falls on the clockwise side, so the orientation alone does not reveal a flat
    // triangle; isDegenerate does.
    EXPECT_EQ(flat.getOrientation(), TR2D_CW);
    EXPECT_TRUE(flat.isDegenerate());

    // An orientation passed in is kept as given.
    EXPECT_EQ(Tr2D(P2D(0, 0), P2D(0, 1), P2D(1, 0), TR2D_CCW).getOrientation(), TR2D_CCW);
}

TEST_F(Tr2DTest, CornersAndEdgeLines)
{
    expectPoint(unit.getPoint(2), 0, 1);
    expectPoint(unit.getPoint(3), 0, 0);
    // An index outside 0 to 2 gives null, which callers must check before using the line.
    ASSERT_EQ(unit.getLine(3), nullptr);
    ASSERT_EQ(unit.getLine(-1), nullptr);
    // Edge 0 = (a, b), 1 = (b, c), 2 = (c, a): for a counter-clockwise triangle the inside is left
    // of every edge.
    const P2D inside(0.2, 0.2);
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(unit.getLine(k), nullptr);
        EXPECT_EQ(unit.getLine(k)->side(inside), -1) << k;
    }
    // The origin is sqrt(0.5) away from the slanted edge and on its left, hence the minus sign.
    EXPECT_NEAR(unit.getLine(1)->eval(P2D(0, 0)), -std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(unit.getLine(2)->eval(P2D(1, 0)), -1.0, 1e-12);
}

TEST_F(Tr2DTest, AnglesInDegrees)
{
    EXPECT_NEAR(unit.getAngle(0), 90.0, 1e-6);
    EXPECT_NEAR(unit.getAngle(1), 45.0, 1e-6);
    EXPECT_NEAR(unit.getCosAngle(2), std::sqrt(0.5), 1e-12);
    // An index out of range gives 0, the same value as a right angle.
    EXPECT_EQ(unit.getCosAngle(3), 0.0);
    double min = 0, max = 0;
    unit.getMinMaxAngle(min, max);
    EXPECT_NEAR(min, 45.0, 1e-6);
    EXPECT_NEAR(max, 90.0, 1e-6);

    // A corner with a zero-length side counts as angle 0, and nearly straight angles stay finite.
    const Tr2D needle(P2D(0, 0), P2D(0, 0), P2D(1, 0));
    EXPECT_EQ(needle.getCosAngle(0), 1.0);
    EXPECT_EQ(needle.getAngle(0), 0.0);
    const Tr2D straight(P2D(0, 0), P2D(1e8, 1e-9), P2D(-3e7, 0));
    // Rounding can push a cosine near -1 slightly past it, where acos would return NaN.
    EXPECT_FALSE(std::isnan(straight.getAngle(0)));
}

TEST_F(Tr2DTest, BarycentricCoordinates)
{
    // The weights belong to the corners in order and add up to 1: 0.25 each for b and c leaves 0.5
    // for a.
    const P3D l = unit.Bary(P2D(0.25, 0.25));
    EXPECT_DOUBLE_EQ(l.x, 0.5);
    EXPECT_DOUBLE_EQ(l.y, 0.25);
    EXPECT_DOUBLE_EQ(l.z, 0.25);
    // Outside the triangle a weight turns negative. (2, 0) is twice corner c, so a has to make up
    // for it with -1.
    const P3D outside = Tr2D(P2D(0, 0), P2D(0, 1), P2D(1, 0)).Bary(P2D(2, 0));
    EXPECT_DOUBLE_EQ(outside.x, -1.0);
    EXPECT_DOUBLE_EQ(outside.y, 0.0);
    EXPECT_DOUBLE_EQ(outside.z, 2.0);

    const Tr2D flat(P2D(0, 0), P2D(1, 1), P2D(2, 2));
    // Preset to nonzero values so that the zeros must come from Bary. They add up to 0 instead of
    // 1.
    P3D r(9, 9, 9);
    const std::string reports = captureReports([&] { r = flat.Bary(P2D(1, 0)); });
    EXPECT_EQ(reports, "\nError in Tr2D::Bary(): Triangle degenerated\n\n");
    EXPECT_EQ(r.x, 0.0);
    EXPECT_EQ(r.y, 0.0);
    EXPECT_EQ(r.z, 0.0);
}

TEST_F(Tr2DTest, LocateInBothOrientations)
{
    const Tr2D cw(P2D(0, 0), P2D(0, 1), P2D(1, 0));
    // 1 is inside, 2 on an edge, 3 at a corner and 0 outside. (2, 0) lies on the line of an edge
    // but beyond its end, so it is outside. The last point is about 0.35e-6 from the slanted edge
    // and still counts as on it.
    struct Case {
        P2D p;
        int where;
    } cases[] = {
        { P2D(0.25, 0.25), 1 },
        { P2D(0.5, 0), 2 },
        { P2D(0, 0.5), 2 },
        { P2D(0.5, 0.5), 2 },
        { P2D(0, 0), 3 },
        { P2D(1, 0.5e-6), 3 },
        { P2D(2, 2), 0 },
        { P2D(-1, 0.5), 0 },
        { P2D(0.5, -1), 0 },
        { P2D(0.6, 0.6), 0 },
        { P2D(0.5, 1e-7), 2 },
        { P2D(0.1, 0.8), 1 },
        { P2D(2, 0), 0 },
        { P2D(-0.5, -0.5), 0 },
        { P2D(0.3, 0.7 + 0.5e-6), 2 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unit.locate(c.p), c.where) << c.p.x << "," << c.p.y;
        EXPECT_EQ(cw.locate(c.p), c.where) << "cw " << c.p.x << "," << c.p.y;
    }
}

TEST_F(Tr2DTest, LocateAgreesWithBarycentricSignsOnAGrid)
{
    // The quadrant shortcut must never disagree with the plain side test.
    const Tr2D t(P2D(0.3, -0.2), P2D(2.1, 0.9), P2D(-0.4, 1.7));
    // The grid runs past the triangle on all sides, so points outside are tested in every
    // direction.
    for (int i = -5; i <= 25; ++i) {
        for (int j = -5; j <= 25; ++j) {
            const P2D p(-0.6 + i * 0.13, -0.4 + j * 0.11);
            const P3D l = t.Bary(p);
            const double smallest = std::fmin(l.x, std::fmin(l.y, l.z));
            // Near an edge the smallest weight is close to zero and locate may answer 2 or 3, so
            // these points are left out.
            if (std::fabs(smallest) < 1e-3)
                continue;
            EXPECT_EQ(t.locate(p), smallest > 0 ? 1 : 0) << p.x << "," << p.y;
        }
    }
}

TEST_F(Tr2DTest, InCircleAndCircumcircle)
{
    const Tr2D cw(P2D(0, 0), P2D(0, 1), P2D(1, 0));
    // The circle has its centre at (0.5, 0.5) and radius 0.707. (-0.2, 0.5) is 0.7 away and
    // inside, although it is outside the triangle; (-0.3, 0.5) is 0.8 away.
    struct Case {
        P2D p;
        int where;
    } cases[] = {
        { P2D(0.25, 0.25), 1 },
        { P2D(1, 1), 2 },
        { P2D(10, 10), 0 },
        { P2D(0.5, 0.5), 1 },
        { P2D(-0.2, 0.5), 1 },
        { P2D(-0.3, 0.5), 0 },
        { P2D(0, 0), 2 },
        { P2D(1.25, 0.5), 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unit.inCircle(c.p), c.where) << c.p.x << "," << c.p.y;
        EXPECT_EQ(cw.inCircle(c.p), c.where) << "cw " << c.p.x << "," << c.p.y;
    }

    P2D centre;
    double radius = 0;
    unit.getCircumcircle(centre, radius);
    expectPoint(centre, 0.5, 0.5);
    EXPECT_NEAR(radius, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(cw.getCircumradius(), std::sqrt(0.5), 1e-12);

    const Tr2D flat(P2D(0, 0), P2D(1, 1), P2D(2, 2));
    // Centre and radius still hold the previous circle, so the zeros below show that a flat
    // triangle overwrites both.
    flat.getCircumcircle(centre, radius);
    expectPoint(centre, 0, 0);
    EXPECT_EQ(radius, 0.0);
}

TEST_F(Tr2DTest, InCircleOnASliverStaysConsistentWithTheCircle)
{
    // A flat, long triangle: the pivot choice keeps the answer right for points near its circle.
    const Tr2D sliver(P2D(0, 0), P2D(1000, 0), P2D(500, 1));
    P2D centre;
    double radius = 0;
    sliver.getCircumcircle(centre, radius);
    for (int i = 0; i < 16; ++i) {
        const double angle = i * 0.3926990816987241;
        const P2D near(centre.x + 0.999 * radius * std::cos(angle), centre.y + 0.999 * radius * std::sin(angle));
        const P2D far(centre.x + 1.001 * radius * std::cos(angle), centre.y + 1.001 * radius * std::sin(angle));
        EXPECT_EQ(sliver.inCircle(near), 1) << i;
        EXPECT_EQ(sliver.inCircle(far), 0) << i;
    }
}

TEST_F(Tr2DTest, SetAndAssignRenewCachedData)
{
    Tr2D t(P2D(0, 0), P2D(1, 0), P2D(0, 1));
    // This call and the next compute data for the old corners, which set must discard.
    t.getLine(0);
    EXPECT_NEAR(t.getCircumradius(), std::sqrt(0.5), 1e-12);
    t.set(P2D(0, 0), P2D(4, 0), P2D(0, 2));
    // In a right triangle the radius is half the hypotenuse: sqrt(16 + 4) / 2 = sqrt(5). (4, 2)
    // completes the rectangle and so lies on the circle.
    EXPECT_NEAR(t.getCircumradius(), std::sqrt(5.0), 1e-12);
    EXPECT_NEAR(t.getLine(1)->eval(P2D(0, 0)), -4 / std::sqrt(5.0), 1e-12);
    EXPECT_EQ(t.inCircle(P2D(4, 2)), 2);

    Tr2D assigned;
    // Asks for the radius before the assignment, so a value kept from the default triangle would
    // show up afterwards.
    assigned.getCircumradius();
    assigned = t;
    EXPECT_NEAR(assigned.getCircumradius(), std::sqrt(5.0), 1e-12);
    EXPECT_EQ(assigned.getOrientation(), TR2D_CCW);
    EXPECT_EQ(assigned.inCircle(P2D(4, 2)), 2);
    const Tr2D copy(assigned);
    EXPECT_NE(copy.getLine(0), assigned.getLine(0));
    EXPECT_EQ(copy.locate(P2D(1, 0.5)), 1);
}

} // namespace

} // namespace plane_lines_test
