/*
 * Checks lines, planes, frames, segments, triangles and boxes in space against values worked out
 * by hand, with special weight on degenerate shapes and on points about 1e-6 from a border.
 * Several classes keep derived objects such as a line, edges, a plane, a sphere or box faces. The
 * tests therefore build these first and then change, copy or assign the shape, to show that
 * nothing outdated or shared survives. The last test runs degenerate input through the classes and
 * expects the error reporter to stay silent.
 */
#include "geometry/base/BBox3D.h"
#include "geometry/base/Line3D.h"
#include "geometry/base/LineSegment3D.h"
#include "geometry/base/Plane3D.h"
#include "geometry/base/PlaneFrame3D.h"
#include "geometry/base/Tr2D.h"
#include "geometry/base/Tr3D.h"
#include "geometry/tests/ReportCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace space_primitives_test {

namespace {

// Vectors are checked here too, converted to P3D by the caller.
void expectPoint(const P3D& p, double x, double y, double z, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

TEST(Line3DTest, DistanceAndFoot)
{
    const Line3D line(P3D(0, 0, 0), P3D(2, 0, 0));
    EXPECT_DOUBLE_EQ(line.direction.x, 1.0);
    P3D foot;
    // The foot is (1,0,0), which leaves the offset (0,3,4) of length 5.
    EXPECT_DOUBLE_EQ(line.distance(P3D(1, 3, 4), foot), 5.0);
    expectPoint(foot, 1, 0, 0);

    // Points on a slanted line are at distance 0, never "not a number" from rounding.
    const P3D p(0.1, 0.2, 0.3);
    const V3D d(0.6, 1.7, -2.6);
    const Line3D slanted(p, p + d);
    for (int i = -50; i <= 50; ++i) {
        const double dist = slanted.distance(p + (i * 0.173) * d, foot);
        EXPECT_FALSE(std::isnan(dist)) << i;
        EXPECT_LT(dist, 1e-6) << i;
    }

    // The two points are only 0.5e-6 apart, so the direction stays the plain difference and is not
    // scaled to length 1. Code using such a line can't count on a unit direction.
    const Line3D point(P3D(1, 1, 1), P3D(1, 1, 1 + 0.5e-6));
    EXPECT_NEAR(point.direction.z, 0.5e-6, 1e-15);
}

TEST(Plane3DTest, ConstructionEvalAndProjection)
{
    const Plane3D xy(P3D(0, 0, 0), P3D(1, 0, 0), P3D(0, 1, 0));
    expectPoint(P3D(xy.normal), 0, 0, 1);
    EXPECT_EQ(xy.d, 0.0);

    const Plane3D raised(P3D(0, 0, 5), V3D(0, 3, 0), V3D(2, 0, 0)); // normal points down
    expectPoint(P3D(raised.normal), 0, 0, -1);
    // With the normal (0,0,-1) the plane equation is -z + 5 = 0. At z = 7 eval gives the signed
    // value -2, while project returns the distance 2.
    EXPECT_DOUBLE_EQ(raised.d, 5.0);
    EXPECT_DOUBLE_EQ(raised.eval(P3D(3, 4, 7)), -2.0);
    P3D foot;
    EXPECT_DOUBLE_EQ(raised.project(P3D(3, 4, 7), foot), 2.0);
    expectPoint(foot, 3, 4, 5);
    EXPECT_TRUE(raised.contains(P3D(-8, 1, 5 + 0.5e-6)));
    EXPECT_FALSE(raised.contains(P3D(-8, 1, 5 + 2e-6)));

    const Plane3D tilted(P3D(1, 0, 0), P3D(0, 1, 0), P3D(0, 0, 1));
    // The plane is x + y + z = 1 with its normal scaled by 1/sqrt(3), so the origin lies on the
    // negative side and eval returns d itself.
    EXPECT_NEAR(tilted.eval(P3D(0, 0, 0)), -1 / std::sqrt(3.0), 1e-12);

    // Points on one line define no plane. Normal and d become 0, eval is then 0 everywhere, and
    // contains accepts any point.
    const Plane3D collinear(P3D(0, 0, 0), P3D(1, 1, 1), P3D(2, 2, 2));
    EXPECT_EQ(collinear.normal.x, 0.0);
    EXPECT_EQ(collinear.d, 0.0);
    EXPECT_TRUE(collinear.contains(P3D(100, -3, 7)));
}

TEST(PlaneFrame3DTest, AxesAreOrthonormalInThePlane)
{
    const PlaneFrame3D frame(P3D(1, 2, 3), V3D(2, 0, 0), V3D(1, 1, 0));
    expectPoint(P3D(frame.u), 1, 0, 0);
    // The second vector (1,1,0) is not perpendicular to the first; only its part across u remains,
    // giving (0,1,0).
    expectPoint(P3D(frame.v), 0, 1, 0);
    expectPoint(P3D(frame.plane.normal), 0, 0, 1);
    EXPECT_DOUBLE_EQ(frame.plane.d, -3.0);
    expectPoint(frame.origin, 1, 2, 3);
    // The box starts out empty, with infinite bounds.
    EXPECT_TRUE(std::isinf(frame.box.min.x));
    EXPECT_EQ(frame.index1, 0);
    EXPECT_EQ(frame.point.x, 0.0);

    const PlaneFrame3D skew(P3D(0, 0, 0), V3D(1, 1, 1), V3D(0, 0, 5));
    EXPECT_NEAR(dot(skew.u, skew.v), 0.0, 1e-12);
    EXPECT_NEAR(skew.v.length(), 1.0, 1e-12);
    EXPECT_NEAR(dot(skew.plane.normal, skew.v), 0.0, 1e-12);

    PlaneFrame3D copy(skew);
    copy.index1 = 7;
    copy = frame;
    expectPoint(P3D(copy.v), 0, 1, 0);
}

TEST(LineSegment3DTest, ContainsAndParameter)
{
    const LineSegment3D s(P3D(0, 0, 0), P3D(2, 0, 0));
    // contains gives 1 between the ends, 2 at an end and 0 off the segment; getParam gives -1 for
    // a point that is off. An end reaches further than 0.5e-6 but less than 1.5e-6: 2 + 0.5e-6
    // still counts as the end, whereas 2 - 1.5e-6 is already an inner point with parameter 1 -
    // 0.75e-6.
    struct Case {
        P3D p;
        int contains;
        double param;
    } cases[] = {
        { P3D(1, 0, 0), 1, 0.5 },
        { P3D(0.5, 0, 0), 1, 0.25 },
        { P3D(2, 0, 0), 2, 1.0 },
        { P3D(0, 0, 0), 2, 0.0 },
        { P3D(2 + 0.5e-6, 0, 0), 2, 1.0 },
        { P3D(1, 1e-3, 0), 0, -1 },
        { P3D(1, 0, 0.5e-6), 1, 0.5 },
        { P3D(3, 0, 0), 0, -1 },
        { P3D(2 + 2e-6, 0, 0), 0, -1 },
        { P3D(2 - 1.5e-6, 0, 0), 1, 1 - 0.75e-6 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s.contains(c.p), c.contains) << (&c - cases);
        EXPECT_NEAR(s.getParam(c.p), c.param, 1e-6) << (&c - cases);
    }
    expectPoint(s.getPoint(1), 2, 0, 0);
    // Index 2 names no end point and still yields (0,0,0), which is also the start of this
    // segment.
    expectPoint(s.getPoint(2), 0, 0, 0);

    // Without any length the single point counts as an end, and the parameter is 0 instead of the
    // result of a division by zero.
    const LineSegment3D point(P3D(1, 1, 1), P3D(1, 1, 1));
    EXPECT_EQ(point.contains(P3D(1, 1, 1)), 2);
    EXPECT_EQ(point.getParam(P3D(1, 1, 1)), 0.0);
}

TEST(LineSegment3DTest, DistanceToFootOrEnd)
{
    const LineSegment3D s(P3D(0, 0, 0), P3D(2, 0, 0));
    // inside is 1 when the foot falls within the segment and 0 when the nearest point is an end.
    // For (5,4,0) that end is (2,0,0), and the offset (3,4,0) gives 5.
    struct Case {
        P3D p;
        double distance;
        P3D nearest;
        int inside;
    } cases[] = {
        { P3D(1, 3, 4), 5.0, P3D(1, 0, 0), 1 },
        { P3D(5, 4, 0), 5.0, P3D(2, 0, 0), 0 },
        { P3D(-3, 0, 4), 5.0, P3D(0, 0, 0), 0 },
    };
    for (const Case& c : cases) {
        P3D nearest;
        // Starts at a value no case expects, so an output that was never set shows up.
        int inside = -1;
        EXPECT_DOUBLE_EQ(s.distance(c.p, nearest, inside), c.distance);
        expectPoint(nearest, c.nearest.x, c.nearest.y, c.nearest.z);
        EXPECT_EQ(inside, c.inside);
        EXPECT_DOUBLE_EQ(s.distance(c.p, nearest), c.distance);
    }
}

TEST(LineSegment3DTest, CopiesAreNewObjectsWithTheirOwnLine)
{
    LineSegment3D s(P3D(0, 0, 0), P3D(0, 3, 0));
    s.ref();
    s.stamp = 5;
    // The line is built before copying; otherwise a copy that shared the pointer would go
    // unnoticed.
    s.getLine();
    const LineSegment3D copy(s);
    EXPECT_EQ(copy.getRefCount(), 0);
    EXPECT_NE(copy.getLine(), s.getLine());
    EXPECT_DOUBLE_EQ(copy.getLine()->direction.y, 1.0);

    LineSegment3D other(P3D(1, 1, 1), P3D(2, 2, 2));
    other.getLine();
    other = LineSegment3D(P3D(0, 0, 0), P3D(0, 0, 4));
    EXPECT_DOUBLE_EQ(other.getLength(), 4.0);
    EXPECT_DOUBLE_EQ(other.getLine()->direction.z, 1.0); // the old line was dropped
    // Both sides hold a line at this point, and the target may not take over the source's pointer,
    // as each segment has its own.
    other = s;
    EXPECT_DOUBLE_EQ(other.getLength(), 3.0);
    EXPECT_NE(other.getLine(), s.getLine());
}

TEST(Tr3DTest, KindsAndNormal)
{
    Tr3D t;
    EXPECT_EQ(t.getRefCount(), 0);
    EXPECT_EQ(t.stamp, 0);
    t.set(P3D(0, 0, 0), P3D(1, 0, 0), P3D(0, 1, 0));
    EXPECT_EQ(t.getKind(), TR3D_TRIANGLE);
    expectPoint(P3D(t.getNormal()), 0, 0, 1);
    // The same object is set again and again, so the kind has to be worked out anew each time.
    // Distinct corners on one line make a segment with a zero normal, and corners within 0.5e-6 of
    // each other make a point.
    t.set(P3D(0, 0, 0), P3D(1, 1, 1), P3D(3, 3, 3));
    EXPECT_EQ(t.getKind(), TR3D_SEGMENT);
    EXPECT_EQ(t.getNormal().x, 0.0);
    t.set(P3D(1, 1, 1), P3D(1, 1, 1), P3D(1, 1, 1 + 0.5e-6));
    EXPECT_EQ(t.getKind(), TR3D_POINT);
    t.set(P3D(1, 1, 1), P3D(1, 1, 1), P3D(1, 1, 2));
    EXPECT_EQ(t.getKind(), TR3D_SEGMENT);
}

TEST(Tr3DTest, BarycentricCoordinatesAndDistances)
{
    Tr3D t(P3D(0, 0, 0), P3D(1, 0, 0), P3D(0, 1, 0));
    const P3D l = t.getBary(P3D(0.25, 0.25, 0));
    // The weights belong to the corners in order: 1 - 0.25 - 0.25 = 0.5 for the first, then 0.25
    // each. A point off the plane gets -1 three times, so callers must test for that before using
    // the weights.
    expectPoint(l, 0.5, 0.25, 0.25);
    expectPoint(t.getBary(P3D(0.25, 0.25, 1)), -1, -1, -1);
    expectPoint(t.getPointAt(0.5, 0.25, 0.25), 0.25, 0.25, 0);

    // where tells on what the nearest point lies: 1 the face, 2 an edge, 3 a corner. For (1,1,0)
    // it is the middle of the slanted edge, (0.5,0.5,0), at distance sqrt(0.5), and the first
    // corner has weight 0.
    struct Case {
        P3D p;
        double distance;
        P3D nearest;
        int where;
        P3D bary;
    } cases[] = {
        { P3D(0.25, 0.25, 2), 2.0, P3D(0.25, 0.25, 0), 1, P3D(0.5, 0.25, 0.25) },
        { P3D(2, 0, 0), 1.0, P3D(1, 0, 0), 3, P3D(0, 1, 0) },
        { P3D(0.5, -1, 0), 1.0, P3D(0.5, 0, 0), 2, P3D(0.5, 0.5, 0) },
        { P3D(1, 1, 0), std::sqrt(0.5), P3D(0.5, 0.5, 0), 2, P3D(0, 0.5, 0.5) },
        { P3D(-1, -1, 1), std::sqrt(3.0), P3D(0, 0, 0), 3, P3D(1, 0, 0) },
        { P3D(-2, 0.5, 0), 2.0, P3D(0, 0.5, 0), 2, P3D(0.5, 0, 0.5) },
    };
    for (const Case& c : cases) {
        P3D nearest, bary;
        int where = -1;
        const double d = t.getDistance(c.p, nearest, bary, where);
        EXPECT_NEAR(d, c.distance, 1e-12) << (&c - cases);
        expectPoint(nearest, c.nearest.x, c.nearest.y, c.nearest.z);
        expectPoint(bary, c.bary.x, c.bary.y, c.bary.z);
        EXPECT_EQ(where, c.where) << (&c - cases);
        EXPECT_NEAR(t.getSquaredDistance(c.p), d * d, 1e-12) << (&c - cases);
        EXPECT_NEAR(t.getDistance(c.p), d, 1e-12) << (&c - cases);
    }
}

TEST(Tr3DTest, BothDistanceAlgorithmsAgreeAroundATiltedTriangle)
{
    // The squared distance works in a plane frame, the other form on edges and projections.
    for (int turn = 0; turn < 2; ++turn) {
        const P3D a(0.3, -0.2, 1.1), b(2.1, 0.9, -0.4), c(-0.4, 1.7, 0.6);
        // The second turn exchanges two corners, which reverses the normal; distances must not
        // depend on the orientation.
        Tr3D t = turn == 0 ? Tr3D(a, b, c) : Tr3D(a, c, b);
        for (int i = 0; i < 9; ++i) {
            for (int j = 0; j < 9; ++j) {
                for (int k = 0; k < 3; ++k) {
                    // The samples reach past the triangle's extent on every axis, so faces, edges
                    // and corners all get a chance to be nearest.
                    const P3D p(-1.2 + i * 0.45, -1.1 + j * 0.4, -1.0 + k * 1.3);
                    P3D nearest, bary;
                    int where = 0;
                    const double d = t.getDistance(p, nearest, bary, where);
                    EXPECT_NEAR(t.getDistance(p), d, 1e-9) << p.x << "," << p.y << "," << p.z;
                    // The outputs are checked against each other as well: the nearest point has to
                    // lie at the returned distance, and the weights have to lead back to it.
                    EXPECT_NEAR(distance(p, nearest), d, 1e-9);
                    const P3D back = t.getPointAt(bary.x, bary.y, bary.z);
                    expectPoint(back, nearest.x, nearest.y, nearest.z, 1e-9);
                }
            }
        }
    }
}

TEST(Tr3DTest, SegmentAndPointTriangles)
{
    // a and b coincide: the segment runs from c to b, and the corners are exchanged to match.
    Tr3D t(P3D(0, 0, 0), P3D(0, 0, 0), P3D(4, 0, 0));
    EXPECT_NEAR(t.getSquaredDistance(P3D(2, 3, 0)), 9.0, 1e-12);
    EXPECT_NEAR(t.getSquaredDistance(P3D(7, 4, 0)), 25.0, 1e-12);
    // As the corners may have been exchanged, the single weights are not compared, only the point
    // they produce.
    const P3D l = t.getBary(P3D(1, 0, 0));
    expectPoint(t.getPointAt(l.x, l.y, l.z), 1, 0, 0);
    expectPoint(t.getBary(P3D(1, 1, 0)), -1, -1, -1);

    P3D nearest, bary;
    int where = 0;
    EXPECT_NEAR(t.getDistance(P3D(2, 3, 0), nearest, bary, where), 3.0, 1e-12);
    expectPoint(nearest, 2, 0, 0);
    // A foot inside the segment is reported as lying on an edge, and one at its end as a corner.
    EXPECT_EQ(where, 2);
    EXPECT_NEAR(t.getDistance(P3D(7, 4, 0), nearest, bary, where), 5.0, 1e-12);
    expectPoint(nearest, 4, 0, 0);
    EXPECT_EQ(where, 3);
    expectPoint(t.getPointAt(bary.x, bary.y, bary.z), 4, 0, 0);

    // For a segment the sphere is the smallest one through both ends: centre at the middle, radius
    // 4 / 2 = 2.
    const Sphere3D* sphere = t.getCircumsphere();
    expectPoint(sphere->centre, 2, 0, 0);
    EXPECT_DOUBLE_EQ(sphere->radius, 2.0);

    Tr3D point(P3D(1, 2, 3), P3D(1, 2, 3), P3D(1, 2, 3));
    EXPECT_DOUBLE_EQ(point.getSquaredDistance(P3D(1, 2, 5)), 4.0);
    expectPoint(point.getBary(P3D(1, 2, 3)), 1, 0, 0);
    expectPoint(point.getBary(P3D(1, 2, 4)), -1, -1, -1);
    EXPECT_DOUBLE_EQ(point.getDistance(P3D(1, 2, 5), nearest, bary, where), 2.0);
    // A single point counts as a corner when seen from elsewhere, but the query that coincides
    // with it gives 1.
    EXPECT_EQ(where, 3);
    point.getDistance(P3D(1, 2, 3), nearest, bary, where);
    EXPECT_EQ(where, 1);
    expectPoint(point.getCircumsphere()->centre, 1, 2, 3);
    EXPECT_EQ(point.getCircumsphere()->radius, 0.0);
}

TEST(Tr3DTest, CircumsphereAndCachesFollowTheCorners)
{
    Tr3D t(P3D(0, 0, 0), P3D(1, 0, 0), P3D(0, 1, 0));
    const Sphere3D* sphere = t.getCircumsphere();
    // The triangle has a right angle, so the centre is the middle of the longest side.
    expectPoint(sphere->centre, 0.5, 0.5, 0);
    EXPECT_NEAR(sphere->radius, std::sqrt(0.5), 1e-12);
    // The same pointer shows that the sphere is kept rather than built again.
    EXPECT_EQ(t.getCircumsphere(), sphere);

    // Together with the two calls below, this fills what the triangle keeps, so that set has
    // something to discard.
    t.setFlat(new Tr2D(P2D(0, 0), P2D(1, 0), P2D(0, 1)));
    ASSERT_NE(t.getFlat(), nullptr);
    t.getEdges();
    t.getPlane();

    const P3D a(1, 2, 3), b(4, -1, 2), c(0, 5, -2);
    t.set(a, b, c);
    // The flat triangle was supplied from outside and can't be rebuilt from the new corners, so it
    // becomes null. The sphere, plane and edges are built again on request.
    EXPECT_EQ(t.getFlat(), nullptr);
    sphere = t.getCircumsphere();
    EXPECT_NEAR(distance(sphere->centre, a), sphere->radius, 1e-9);
    EXPECT_NEAR(distance(sphere->centre, b), sphere->radius, 1e-9);
    EXPECT_NEAR(distance(sphere->centre, c), sphere->radius, 1e-9);
    EXPECT_TRUE(t.getPlane()->contains(sphere->centre));
    LineSegment3D* const* edges = t.getEdges();
    // Edge 1 starts at the second corner, and edge 2 ends at the first, so the edges run round the
    // triangle.
    expectPoint(edges[1]->getPoint(0), 4, -1, 2);
    expectPoint(edges[2]->getPoint(1), 1, 2, 3);

    const Tr3D copy(t);
    EXPECT_EQ(copy.getKind(), TR3D_TRIANGLE);
    expectPoint(copy.getC(), 0, 5, -2);
}

TEST(BBox3DTest, GrowthCornersAndBand)
{
    BBox3D box;
    EXPECT_FALSE(box.contains(P3D(0, 0, 0)));
    EXPECT_EQ(box.index1, -1);
    box.extend(P3D(1, 2, 3));
    expectPoint(box.min, 1, 2, 3);
    expectPoint(box.max, 1, 2, 3);
    box.extend(P3D(-1, 5, 0));
    expectPoint(box.getCorner(0), -1, 2, 0);
    // Corner 6 is the maximum on all axes and corner 3 has only y at its maximum, so the index is
    // not a mask with one bit per axis. Index 8 is out of range and gives the origin.
    expectPoint(box.getCorner(6), 1, 5, 3);
    expectPoint(box.getCorner(3), -1, 5, 0);
    expectPoint(box.getCorner(5), 1, 2, 3);
    expectPoint(box.getCorner(8), 0, 0, 0);
    EXPECT_TRUE(box.contains(P3D(1 + 0.5e-6, 5, 3)));
    EXPECT_FALSE(box.contains(P3D(1, 5, 3 + 2e-6)));

    const BBox3D tri(P3D(0, 5, 1), P3D(2, -1, 0), P3D(1, 0, 4));
    expectPoint(tri.min, 0, -1, 0);
    expectPoint(tri.max, 2, 5, 4);
    const BBox3D two(P3D(3, 0, 1), P3D(0, 2, -1));
    expectPoint(two.min, 0, 0, -1);
}

TEST(BBox3DTest, FacesCoverTheSidesInOrder)
{
    BBox3D box(P3D(0, 0, 0), P3D(2, 3, 4));
    EXPECT_EQ(box.getFaces(), nullptr);
    box.buildFaces();
    Tr3D* faces = box.getFaces();
    ASSERT_NE(faces, nullptr);
    // Sides y = min.y, x = max.x, y = max.y, x = min.x, z = min.z, z = max.z.
    const int axis[6] = { 1, 0, 1, 0, 2, 2 };
    const double value[6] = { 0, 2, 3, 0, 0, 4 };
    for (int i = 0; i < 12; ++i) {
        // Two triangles in a row cover each side, so faces 2 and 3 both belong to x = max.x.
        const int side = i / 2;
        EXPECT_EQ(faces[i].getKind(), TR3D_TRIANGLE);
        for (const P3D& p : { faces[i].getA(), faces[i].getB(), faces[i].getC() }) {
            const double coordinate = axis[side] == 0 ? p.x : axis[side] == 1 ? p.y : p.z;
            // An exact comparison works because face corners take their coordinates unchanged from
            // the box.
            EXPECT_EQ(coordinate, value[side]) << "face " << i;
        }
    }
    expectPoint(faces[0].getA(), 0, 0, 0);
    expectPoint(faces[0].getB(), 2, 0, 0);
    expectPoint(faces[0].getC(), 2, 0, 4);

    // The distance from outside is the smallest distance to the faces.
    double nearest = 1e20;
    for (int i = 0; i < 12; ++i)
        nearest = std::fmin(nearest, faces[i].getDistance(P3D(5, 1, 2)));
    // The point (5,1,2) is beyond the box in x only, so the distance is 5 - 2 = 3.
    EXPECT_DOUBLE_EQ(nearest, 3.0);

    // Growing rebuilds all twelve.
    box.extend(P3D(10, 1, 1));
    Tr3D* grown = box.getFaces();
    ASSERT_NE(grown, nullptr);
    expectPoint(grown[2].getA(), 10, 0, 0);
    // Face 0 lies on y = min.y, a side that did not move, but its far corner follows max.x from 2
    // to 10.
    expectPoint(grown[0].getC(), 10, 0, 4);
}

TEST(BBox3DTest, CopiesAndAssignmentsOwnNoFaces)
{
    BBox3D box(P3D(0, 0, 0), P3D(1, 1, 1));
    box.buildFaces();
    box.index1 = 4;
    const BBox3D copy(box);
    EXPECT_EQ(copy.getFaces(), nullptr);
    // The index fields are reset to -1 along with the faces; only the extent is copied.
    EXPECT_EQ(copy.index1, -1);
    expectPoint(copy.max, 1, 1, 1);

    BBox3D target(P3D(5, 5, 5), P3D(6, 6, 6));
    target.buildFaces();
    target.index2 = 9;
    target = box;
    EXPECT_EQ(target.getFaces(), nullptr);
    EXPECT_EQ(target.index2, -1);
    expectPoint(target.min, 0, 0, 0);
    target.extend(P3D(2, 2, 2));
    // Growing rebuilds faces only where they had been built; here the assignment removed them, so
    // none appear.
    EXPECT_EQ(target.getFaces(), nullptr);

    box.buildFaces(); // building again replaces the owned faces
    EXPECT_NE(box.getFaces(), nullptr);
}

TEST(SpacePrimitivesTest, NothingReportsForDegenerateInput)
{
    // The results are discarded, since only the silence matters: a flattened triangle, a plane
    // with two equal points and a segment without length are all accepted input.
    const std::string reports = captureReports([] {
        Tr3D segment(P3D(0, 0, 0), P3D(1, 1, 1), P3D(2, 2, 2));
        segment.getBary(P3D(5, 5, 5));
        segment.getCircumsphere();
        const Plane3D zero(P3D(0, 0, 0), P3D(0, 0, 0), P3D(1, 0, 0));
        zero.contains(P3D(1, 1, 1));
        LineSegment3D(P3D(1, 1, 1), P3D(1, 1, 1)).getParam(P3D(1, 1, 1));
    });
    EXPECT_EQ(reports, "");
}

} // namespace

} // namespace space_primitives_test
