/*
 * Pins down box geometry on a fixed 10 by 10 square, from growing an empty box to clipping lines
 * and telling boxes and triangles apart. Most tests run a table of inputs and expected results
 * through one loop and stream the case index or the point into the failure message. Probe points
 * lie 0.5e-6 and 2e-6 from a side, which fixes the tolerance band somewhere between the two. The
 * line clipping tests go through a small wrapper that gathers the many output arguments into one
 * result, so that they can be checked by name.
 */
#include "geometry/base/BBox2D.h"
#include "geometry/base/LineSegment2D.h"
#include "geometry/base/Tr2D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace b_box2_d_test {

namespace {

// The default tolerance is far below the 0.5e-6 probes, so a coordinate that is off by the width
// of the band still fails.
void expectPoint(const P2D& actual, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
}

// The corners are passed in the wrong order on purpose: the tests below expect sides at 0 and 10,
// so the constructor has to sort them.
const BBox2D square(P2D(10, 10), P2D(0, 0));

TEST(BBox2DTest, EmptyBoxGrowsToThePointAndKeepsItsCornersInStep)
{
    // An empty box has min at plus infinity and max at minus infinity, so the first extend takes
    // the point for both corners without a special case.
    BBox2D box;
    EXPECT_TRUE(std::isinf(box.min.x) && box.min.x > 0);
    EXPECT_TRUE(std::isinf(box.max.y) && box.max.y < 0);
    EXPECT_FALSE(box.contains(P2D(0, 0)));
    EXPECT_TRUE(box.isDisjoint(square));
    // This triangle covers the origin and reaches far around it, yet an empty box must still count
    // as disjoint from it.
    EXPECT_TRUE(box.isDisjoint(Tr2D(P2D(-100, -100), P2D(100, -100), P2D(0, 100))));

    box.extend(P2D(1, 2));
    expectPoint(box.min, 1, 2);
    expectPoint(box.max, 1, 2);
    expectPoint(box.lowerRight, 1, 2);
    expectPoint(box.upperLeft, 1, 2);

    box.extend(P2D(-3, 5));
    // After the two points the box spans (-3, 2) to (1, 5); adding the box (0, 0) to (2, 1) lowers
    // min.y to 0 and raises max.x to 2.
    box.extend(BBox2D(P2D(0, 0), P2D(2, 1)));
    expectPoint(box.min, -3, 0);
    expectPoint(box.max, 2, 5);
    expectPoint(box.getCorner(1), 2, 0);
    expectPoint(box.getCorner(3), -3, 5);
    // Index 4 names no corner and gives (0, 0). The corner (-3, 0) would show up here if the index
    // wrapped round.
    expectPoint(box.getCorner(4), 0, 0);
    EXPECT_DOUBLE_EQ(box.getWidth(), 5.0);
    EXPECT_DOUBLE_EQ(box.getHeight(), 5.0);

    // The target starts with other corners, lowerRight at (8, 7), so the check fails if assignment
    // copies min and max but leaves the two remaining corners stale.
    BBox2D copy(P2D(7, 7), P2D(8, 8));
    copy = box;
    expectPoint(copy.lowerRight, 2, 0);
    const BBox2D made(box);
    expectPoint(made.upperLeft, -3, 5);
}

TEST(BBox2DTest, PointTestsAndOutcodesUseTheBand)
{
    // The outcode is a sum of bits: 1 right, 2 left, 4 below, 8 above. So (-1, 11) gives 2 + 8 =
    // 10 and (11, -1) gives 1 + 4 = 5. The band widens contains but narrows isInterior: 10 -
    // 0.5e-6 is contained without being interior, and 10 + 0.5e-6 is still contained with outcode
    // 0.
    struct Case {
        P2D p;
        bool contains;
        bool interior;
        int outcode;
    } cases[] = {
        { P2D(5, 5), true, true, 0 },
        { P2D(10 + 0.5e-6, 5), true, false, 0 },
        { P2D(10, 5), true, false, 0 },
        { P2D(10 - 0.5e-6, 5), true, false, 0 },
        { P2D(10 - 2e-6, 5), true, true, 0 },
        { P2D(10 + 2e-6, 5), false, false, 1 },
        { P2D(-2e-6, 5), false, false, 2 },
        { P2D(5, -2e-6), false, false, 4 },
        { P2D(5, 10 + 2e-6), false, false, 8 },
        { P2D(-1, 11), false, false, 10 },
        { P2D(11, -1), false, false, 5 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(square.contains(c.p), c.contains) << c.p.x << "," << c.p.y;
        EXPECT_EQ(square.isInterior(c.p), c.interior) << c.p.x << "," << c.p.y;
        EXPECT_EQ(square.getOutcode(c.p), c.outcode) << c.p.x << "," << c.p.y;
    }
}

TEST(BBox2DTest, BoxRelations)
{
    // Disjoint and contained are not opposites: the last box surrounds the square, so both are
    // false.
    struct Case {
        BBox2D other;
        bool disjoint;
        bool contained;
    } cases[] = {
        { BBox2D(P2D(10, 0), P2D(20, 10)), false, false }, // touching along a side
        { BBox2D(P2D(10 + 0.5e-6, 0), P2D(20, 10)), false, false }, // just apart, within the band
        { BBox2D(P2D(10 + 2e-6, 0), P2D(20, 10)), true, false },
        { BBox2D(P2D(0, -5), P2D(5, -2e-6)), true, false },
        { BBox2D(P2D(2, 2), P2D(3, 3)), false, true },
        { BBox2D(P2D(0, 0), P2D(10 + 0.5e-6, 10)), false, true },
        { BBox2D(P2D(-1, -1), P2D(11, 11)), false, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(square.isDisjoint(c.other), c.disjoint) << (&c - cases);
        // Disjointness must not depend on which of the two boxes is asked, whereas containment is
        // checked in one direction only.
        EXPECT_EQ(c.other.isDisjoint(square), c.disjoint) << (&c - cases);
        EXPECT_EQ(square.contains(c.other), c.contained) << (&c - cases);
    }
}

TEST(BBox2DTest, ClipSegments)
{
    // A result of 1 comes with ends moved onto the box, 0 with ends left alone in the table. In
    // the last case the slope is 3 / 30 = 0.1, so y is 5 at x = 10 and 4 at x = 0; the ends keep
    // their order from right to left.
    struct Case {
        P2D a, b;
        int result;
        P2D ca, cb;
    } cases[] = {
        { P2D(2, 3), P2D(8, 9), 1, P2D(2, 3), P2D(8, 9) }, // inside: unchanged
        { P2D(2, 11), P2D(8, 12), 0, P2D(2, 11), P2D(8, 12) }, // both above: unchanged
        { P2D(5, 5), P2D(20, 5), 1, P2D(5, 5), P2D(10, 5) }, // centre to far right
        { P2D(-5, 5), P2D(15, 5), 1, P2D(0, 5), P2D(10, 5) }, // through
        { P2D(5, -10), P2D(5, 30), 1, P2D(5, 0), P2D(5, 10) }, // vertical through
        { P2D(-5, -5), P2D(15, 15), 1, P2D(0, 0), P2D(10, 10) }, // diagonal through corners
        { P2D(20, 6), P2D(-10, 3), 1, P2D(10, 5), P2D(0, 4) },
    };
    for (const Case& c : cases) {
        // clip moves its arguments in place, so it works on copies and the table entry stays
        // usable for the segment below.
        P2D a = c.a;
        P2D b = c.b;
        EXPECT_EQ(square.clip(a, b), c.result) << (&c - cases);
        expectPoint(a, c.ca.x, c.ca.y);
        expectPoint(b, c.cb.x, c.cb.y);

        LineSegment2D segment(c.a, c.b);
        // The line is asked for before clipping, so the length check below also covers a segment
        // that was used before its ends moved.
        segment.getLine();
        EXPECT_EQ(square.clip(segment), c.result);
        expectPoint(segment.getStart(), c.ca.x, c.ca.y);
        expectPoint(segment.getEnd(), c.cb.x, c.cb.y);
        EXPECT_NEAR(segment.getLength(), distance(c.ca, c.cb), 1e-9);
    }

    // A segment passing by the corner outside is rejected.
    P2D a(-5, 8), b(5, 18);
    // The ends have outcodes 2 and 8, which share no bit, so they alone do not rule the segment
    // out. On y = x + 13 the height at x = 0 is already 13, above the box.
    EXPECT_EQ(square.clip(a, b), 0);
}

// The integer fields start at -5, a value no test expects, so an output that is checked but was
// not written shows up as a failure.
struct ClipLineResult {
    double tA = 0, tB = 0;
    P2D A, B;
    int count = -5, sideA = -5, sideB = -5, edgeA = -5, edgeB = -5, cornerA = -5, cornerB = -5;
};

// The line starts at p and (dx, dy) is its whole extent, so parameter 0 is p and parameter 1 is p
// + (dx, dy).
ClipLineResult clipLine(const BBox2D& box, const P2D& p, double dx, double dy)
{
    ClipLineResult r;
    box.clipLine(p, dx, dy, r.tA, r.tB, r.A, r.B, r.count, r.sideA, r.sideB, r.edgeA, r.edgeB, r.cornerA, r.cornerB);
    return r;
}

TEST(BBox2DTest, ClipLineFromInsideToAbove)
{
    // The line runs from (5, 5) to (5, 15) and meets y = 10 at 5 / 10 = 0.5. End A is inside and
    // was not clipped, which is reported as -1 for its parameter, side and edge. Sides use the
    // outcode bits, while edges count 0 bottom, 1 right, 2 top, 3 left.
    const ClipLineResult r = clipLine(square, P2D(5, 5), 0, 10);
    expectPoint(r.A, 5, 5);
    EXPECT_EQ(r.sideA, -1);
    EXPECT_EQ(r.tA, -1);
    expectPoint(r.B, 5, 10);
    EXPECT_NEAR(r.tB, 0.5, 1e-12);
    EXPECT_EQ(r.sideB, 8);
    EXPECT_EQ(r.edgeB, 2);
    EXPECT_EQ(r.edgeA, -1);
    EXPECT_EQ(r.cornerB, 0);
    EXPECT_EQ(r.count, 1);
}

TEST(BBox2DTest, ClipLineTrivialCases)
{
    ClipLineResult r = clipLine(square, P2D(1, 1), 2, 3);
    EXPECT_EQ(r.tA, 0);
    EXPECT_EQ(r.tB, 1);
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.sideA, -1);
    expectPoint(r.B, 3, 4);

    r = clipLine(square, P2D(-5, 11), 30, 1); // above all along
    // The count is 0 here as well as for a line wholly inside; only the parameters, -1 and -1
    // against 0 and 1, tell the two apart.
    EXPECT_EQ(r.tA, -1);
    EXPECT_EQ(r.tB, -1);
    EXPECT_EQ(r.count, 0);
}

TEST(BBox2DTest, ClipLineThroughTheBox)
{
    // The line ends at (30, 6). It reaches x = 0 at 10 / 40 = 0.25, where y is 4 + 0.25 * 2 = 4.5,
    // and x = 10 at 20 / 40 = 0.5, where y is 5.
    ClipLineResult r = clipLine(square, P2D(-10, 4), 40, 2); // enters left at y 4.5, leaves right at 5
    expectPoint(r.A, 0, 4.5);
    expectPoint(r.B, 10, 5);
    EXPECT_EQ(r.sideA, 2);
    EXPECT_EQ(r.edgeA, 3);
    EXPECT_EQ(r.sideB, 1);
    EXPECT_EQ(r.edgeB, 1);
    EXPECT_EQ(r.count, 2);
    EXPECT_NEAR(r.tA, 0.25, 1e-12);
    EXPECT_NEAR(r.tB, 0.5, 1e-12);

    // A line that misses the box: the ends move but the parameters say there is no crossing.
    r = clipLine(square, P2D(-5, 8), 10, 10);
    EXPECT_EQ(r.tA, -1);
    EXPECT_EQ(r.tB, -1);
}

TEST(BBox2DTest, ClipLineThroughCornersChoosesTheSideByDirection)
{
    // The line ends at (15, 15), so the corners are met at 5 / 20 = 0.25 and 15 / 20 = 0.75. Two
    // sides meet at a corner, so the reported side is a convention that these checks fix.
    ClipLineResult r = clipLine(square, P2D(-5, -5), 20, 20);
    expectPoint(r.A, 0, 0);
    expectPoint(r.B, 10, 10);
    EXPECT_NEAR(r.tA, 0.25, 1e-12);
    EXPECT_NEAR(r.tB, 0.75, 1e-12);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.cornerA, 1);
    EXPECT_EQ(r.cornerB, 1);
    EXPECT_EQ(r.sideA, 4); // at min going up-right: stays below
    EXPECT_EQ(r.edgeA, 0);
    EXPECT_EQ(r.sideB, 1); // at max going right: right side, edge kept from the top
    EXPECT_EQ(r.edgeB, 2);

    // Reversing the direction changes the side at the same corner: the max corner now gives 8
    // instead of 1, and the min corner 2 instead of 4.
    r = clipLine(square, P2D(15, 15), -20, -20);
    EXPECT_EQ(r.cornerA, 1);
    EXPECT_EQ(r.sideA, 8);
    EXPECT_EQ(r.cornerB, 1);
    EXPECT_EQ(r.sideB, 2);

    r = clipLine(square, P2D(-5, 15), 20, -20); // through upperLeft and lowerRight
    expectPoint(r.A, 0, 10);
    expectPoint(r.B, 10, 0);
    EXPECT_EQ(r.cornerA, 1);
    EXPECT_EQ(r.sideA, 8);
    EXPECT_EQ(r.cornerB, 1);
    EXPECT_EQ(r.sideB, 1);
}

TEST(BBox2DTest, IntersectDiagonal)
{
    // Diagonal 1 rises along y = x and diagonal 2 falls along y = 10 - x. In the first case 6 -
    // 10t = 10t gives t = 0.3 and the point (3, 3). An ok of 0 comes in two forms: a crossing
    // beyond the end still reports its t, here 3.0, with the point (0, 0), while a crossing
    // outside the box or a parallel line leaves t unwritten and returns the start point.
    struct Case {
        P2D p;
        int diagonal;
        double dx, dy;
        int ok;
        double t;
        P2D point;
    } cases[] = {
        { P2D(0, 6), 1, 10, -10, 1, 0.3, P2D(3, 3) }, { P2D(0, 0), 2, 10, 10, 1, 0.5, P2D(5, 5) },
        { P2D(4, -5), 1, 0, 20, 1, 0.45, P2D(4, 4) }, // vertical line
        { P2D(4, -5), 2, 0, 20, 1, 0.55, P2D(4, 6) }, // vertical line, falling diagonal
        { P2D(0, 6), 1, 1, -1, 0, 3.0, P2D(0, 0) }, // crossing beyond the end
        { P2D(-5, 30), 1, 10, -10, 0, -99, P2D(-5, 30) }, // crossing outside the box
        { P2D(0, 1), 1, 1, 1, 0, -99, P2D(0, 1) }, // parallel
    };
    for (const Case& c : cases) {
        // These start values differ from the results of a successful call, so the -99 in the table
        // means that t was not touched.
        P2D point(7, 7);
        double t = -99;
        int ok = -1;
        square.intersectDiagonal(point, c.p, c.diagonal, c.dx, c.dy, t, ok);
        EXPECT_EQ(ok, c.ok) << (&c - cases);
        EXPECT_NEAR(t, c.t, 1e-12) << (&c - cases);
        expectPoint(point, c.point.x, c.point.y);
    }

    P2D point(7, 7);
    double t = -99;
    int ok = -1;
    // There is no diagonal 3: ok and t keep their start values, but the point is still reset to
    // (0, 0).
    square.intersectDiagonal(point, P2D(0, 6), 3, 10, -10, t, ok);
    EXPECT_EQ(ok, -1);
    EXPECT_EQ(t, -99);
    expectPoint(point, 0, 0);
}

TEST(BBox2DTest, DisjointFromTriangles)
{
    // The cases beside the corner have bounding boxes that overlap the unit box, so comparing
    // boxes cannot decide them. The slanted edge x + y = 2.2 passes the corner (1, 1), whose sum
    // is 2, while x + y = 1.8 cuts it off. Both appear again with the vertices reversed, since the
    // answer must not depend on orientation.
    const BBox2D unit(P2D(0, 0), P2D(1, 1));
    struct Case {
        Tr2D triangle;
        bool disjoint;
    } cases[] = {
        { Tr2D(P2D(5, 5), P2D(6, 5), P2D(5, 6)), true },
        { Tr2D(P2D(0.5, 0.5), P2D(6, 5), P2D(5, 6)), false }, // a corner inside
        { Tr2D(P2D(-10, -10), P2D(10, -10), P2D(0, 10)), false }, // the box inside
        { Tr2D(P2D(-1, 0.5), P2D(2, 0.4), P2D(0.5, 5)), false }, // an edge across
        { Tr2D(P2D(0.6, 1.6), P2D(1.6, 0.6), P2D(1.6, 1.6)), true }, // beside the corner
        { Tr2D(P2D(0.4, 1.4), P2D(1.4, 0.4), P2D(1.4, 1.4)), false }, // cuts the corner
        { Tr2D(P2D(1.6, 0.6), P2D(0.6, 1.6), P2D(1.6, 1.6)), true }, // clockwise
        { Tr2D(P2D(1.4, 0.4), P2D(0.4, 1.4), P2D(1.4, 1.4)), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(unit.isDisjoint(c.triangle), c.disjoint) << (&c - cases);
}

} // namespace

} // namespace b_box2_d_test
