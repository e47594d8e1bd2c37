/*
 * Tests the plane curves through their public calls, from derivative estimates and parameter nets
 * to reading and writing text. The base class algorithms run on curves made from a lambda, so the
 * expected derivatives follow from a formula; polylines, segments and circles are checked against
 * points worked out by hand. A parameter net leaves a curve as a Polygon1D and can go back into
 * getNet, which gives the points over it. Nets and point arrays come back as raw pointers the
 * caller owns, and intervals are reference counted. Tests that change the global
 * curve2DSamplesPerUnit do so under a guard.
 */
#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "geometry/curves/Circle2D.h"
#include "geometry/curves/Domain1D.h"
#include "geometry/curves/ParamCurve2D.h"
#include "geometry/curves/ParamLine2D.h"
#include "geometry/curves/PolygonalLine2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/Polygon1D.h"
#include "geometry/meshes/Polygon2D.h"

#include "CurveTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace plane_curves_test {

using curve_test::captureReports;
using curve_test::errorReport;

namespace {

// A plane curve given by a function, over an interval it holds a reference on.
class FunctionCurve2D : public ParamCurve2D {
public:
    FunctionCurve2D(std::function<P2D(double)> f, double start, double end)
        : f(std::move(f))
    {
        // The creator's own reference must be dropped after setDomain has taken the curve's;
        // dropped earlier, the count would reach zero while the interval is still needed.
        Domain1D* d = new Domain1D(start, end);
        setDomain(d);
        d->unref(); // the curve is its only holder
    }
    P2D getPoint(double t) const override { return f(t); }
    std::function<P2D(double)> f;
};

// Keeps the points in the order given, duplicates included; the tests with repeated vertices
// depend on that.
Polygon2D polyline(const std::vector<P2D>& points)
{
    Polygon2D p;
    for (const P2D& point : points)
        p.addPoint(point);
    return p;
}

// Copies the coordinates into a vector so that a whole net can be compared, length included, in
// one expectation.
std::vector<double> coordsOf(const Polygon1D& p)
{
    std::vector<double> result;
    for (int i = 0; i < p.getNumVertices(); ++i)
        result.push_back(p.getCoord(i));
    return result;
}

// The tolerance is absolute and applies to x and y separately, so a caller with larger coordinates
// or a rounded parameter has to pass a wider one.
void expectPoint(const P2D& p, double x, double y, double tol = 1e-12)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

} // namespace

TEST(ParamCurve2DTest, DerivativesReportTheirOwnPlacesAndCurvatureUsesLengths)
{
    // A parabola: first derivative (1, 2t), second (0, 2).
    FunctionCurve2D parabola([](double t) { return P2D(t, t * t); }, 0.0, 1.0);
    // FunctionCurve2D overrides getPoint alone, so the derivatives have to be estimated from
    // points. 0.0 and 1.0 are the ends of the interval, where there is room on one side only. At t
    // = 0.5 the first derivative is (1, 1) and the curvature 2 / 2^1.5, about 0.707.
    for (double t : { 0.0, 0.5, 1.0 }) {
        const V2D d1 = parabola.getuDerivation(t);
        const V2D d2 = parabola.getuuDerivation(t);
        EXPECT_NEAR(d1.x, 1.0, 1e-9);
        EXPECT_NEAR(d1.y, 2 * t, 1e-9);
        // The tolerance is wider than for the first derivative, because differencing points twice
        // loses more digits.
        EXPECT_NEAR(d2.y, 2.0, 1e-6);
        // |d2| / |d1|^3, not the cross product of the space curves.
        EXPECT_NEAR(parabola.getCurvature(t), 2.0 / std::pow(1 + 4 * t * t, 1.5), 1e-6);
    }
    EXPECT_EQ(captureReports([&] { parabola.getuDerivation(2.0); }),
        errorReport("ParamCurve:getuDerivation", "Not in param-area"));

    FunctionCurve2D tiny([](double t) { return P2D(t, t); }, 0.0, 1.0);
    double start = 0, end = 0;
    tiny.getDomain(start, end);
    // Only the end is moved, so the interval is 5e-7 long and still contains 0.0. The report is
    // therefore about the length of the interval and not about the place of the parameter.
    Domain1D* shortInterval = new Domain1D();
    shortInterval->end = 5e-7;
    tiny.setDomain(shortInterval);
    shortInterval->unref();
    EXPECT_EQ(captureReports([&] { tiny.getuuDerivation(0.0); }),
        errorReport("ParamCurve::getuDerivation", "Param-area too small"));
}

TEST(ParamCurve2DTest, ZeroSecondDerivativeGivesAHugeStepAndAThousandParameters)
{
    FunctionCurve2D line([](double t) { return P2D(3 * t, t); }, 0.0, 1.0);
    // With no second derivative there is nothing to divide the tolerance by. The returned maximum
    // may carry rounding noise and is only bounded, while step is the exact fallback 1e30;
    // getParamNet then gives a fixed number of vertices instead of using that step.
    double step = 0.0;
    EXPECT_LT(line.getMaxDerivation(0.01, step), 1e-6);
    EXPECT_EQ(step, 1e30);
    std::unique_ptr<Polygon1D> net(line.getParamNet(0.01));
    ASSERT_TRUE(net);
    EXPECT_EQ(net->getNumVertices(), 1000);
}

TEST(ParamCurve2DTest, StepIsAtLeastOneOverTheSamplesPerUnit)
{
    // Taken before the setting is changed further down, so that the new value stays within this
    // test.
    curve_test::SettingGuard guard(curve2DSamplesPerUnit);
    // Second derivative 8: step sqrt(8 * tol / 8) = sqrt(tol).
    FunctionCurve2D parabola([](double t) { return P2D(4 * t * t, 0); }, 0.0, 2.0);
    double step = 0.0;
    EXPECT_NEAR(parabola.getMaxDerivation(0.0001, step), 8.0, 1e-5);
    EXPECT_DOUBLE_EQ(step, 0.1); // sqrt(0.0001) = 0.01 is raised to 1 / 10
    std::unique_ptr<Polygon1D> net(parabola.getParamNet(0.0001));
    ASSERT_TRUE(net);
    // The interval is 2 long, and 2 / 0.1 gives 20. One vertex either way is allowed for rounding
    // at the end of the interval.
    EXPECT_NEAR(net->getNumVertices(), 20, 1);

    // The lower bound for the step drops to 1 / 10000, below the computed 0.01. The tolerance now
    // decides, and 2 / 0.01 gives 200 vertices.
    curve2DSamplesPerUnit = 10000;
    net.reset(parabola.getParamNet(0.0001));
    ASSERT_TRUE(net);
    EXPECT_NEAR(net->getNumVertices(), 200, 1);
}

TEST(ParamCurve2DTest, AdaptiveNetCarriesInsertionDistancesAsIntensity)
{
    // A quarter of the unit circle.
    FunctionCurve2D arc([](double t) { return P2D(std::cos(t), std::sin(t)); }, 0.0, 1.5707963267948966);
    curve_test::SettingGuard guard(curve2DSamplesPerUnit);
    curve2DSamplesPerUnit = 100;
    std::unique_ptr<Polygon1D> net(arc.getAdapParamNet(0.001));
    ASSERT_TRUE(net);
    const GrVertexArray* vertices = net->getVertexArray();
    ASSERT_TRUE(vertices);
    EXPECT_TRUE(vertices->getMode() & 1);
    EXPECT_FALSE(vertices->getMode() & 16);
    const int n = net->getNumVertices();
    // Four vertices leave at least two between the ends, so the loop below has something to check.
    ASSERT_GE(n, 4);
    // The two ends are there from the start and have no insertion distance; -100 marks them. A
    // vertex in between carries the distance that caused its insertion, which cannot be below the
    // tolerance of 0.001.
    EXPECT_FLOAT_EQ(vertices->getIntensity(0), -100.0f);
    EXPECT_FLOAT_EQ(vertices->getIntensity(n - 1), -100.0f);
    for (int k = 1; k + 1 < n; ++k) {
        EXPECT_GE(vertices->getIntensity(k), 0.001f);
        EXPECT_GT(net->getCoord(k), net->getCoord(k - 1));
    }
    // The point net over it lies on the circle.
    std::unique_ptr<Polygon2D> points(arc.getNet(net.get()));
    ASSERT_TRUE(points);
    // P2D() is the origin and so the centre of the arc, which makes the distance the radius.
    for (int k = 0; k < n; ++k)
        EXPECT_NEAR(distance(points->getPoint(k), P2D()), 1.0, 1e-6);
}

TEST(ParamCurve2DTest, BaseOperationsReportAndNetsNeedAnInterval)
{
    // A bare ParamCurve2D has neither an interval nor a formula. Its operations must still return
    // a neutral value, such as the origin, null or an empty box, next to the report.
    ParamCurve2D base;
    // The return value is checked inside the captured call, so one call proves both the value and
    // the report.
    EXPECT_EQ(captureReports([&] { EXPECT_EQ(base.getPoint(0.5), P2D()); }),
        errorReport("ParamCurve2D::getPoint", "tried to call unimplemented getPoint"));
    // Starts as a valid box, so that the empty result below can only come from the call.
    BBox2D box(P2D(0, 0), P2D(1, 1));
    EXPECT_EQ(captureReports([&] { box = base.getBoundingBox2D(); }),
        errorReport("ParamCurve2D::getBoundingBox2D()", "-> pure virtual"));
    EXPECT_GT(box.min.x, box.max.x); // empty
    EXPECT_EQ(captureReports([&] { EXPECT_EQ(base.getPoly(3), nullptr); }),
        errorReport("ParamCurve2D::getPoly", "Parameters not set"));
    EXPECT_EQ(captureReports([&] { EXPECT_EQ(base.getNet(3), nullptr); }),
        errorReport("ParamCurve2D::getNet", "Parameters not set"));
    // The parameters themselves are fine; getNet still refuses them because the curve has no
    // interval.
    Polygon1D params(0.0, 1.0, 3);
    EXPECT_EQ(captureReports([&] { EXPECT_EQ(base.getNet(&params), nullptr); }),
        errorReport("ParamCurve::getNet", "Parameters not set"));
    EXPECT_EQ(captureReports([&] { EXPECT_EQ(base.getParamNet(0.1), nullptr); }),
        errorReport("ParamCurve::getNet", "Parameters not set"));
    std::ostringstream out;
    base.write(out);
    EXPECT_EQ(out.str(), "");
    // Even its own type word is not accepted: the base writes nothing and has nothing to read.
    std::istringstream in("ParamCurve2D");
    EXPECT_EQ(base.read(in), 0);
    EXPECT_EQ(base.getStartPoint(), P2D());
    EXPECT_EQ(base.getTypeId(), GeoObjectTypeId("ParamCurve2D"));
    EXPECT_EQ(base.getReserved1(), -1);
    EXPECT_EQ(base.getReserved2(), -1);

    FunctionCurve2D line([](double t) { return P2D(t, 0); }, 0.0, 1.0);
    // The argument's type picks the overload: an int is a number of points, a double is a
    // parameter step. One point is too few for a polyline, and with step 0.25 the point at index 2
    // belongs to t = 0.5.
    EXPECT_EQ(captureReports([&] { EXPECT_EQ(line.getPoly(1), nullptr); }),
        errorReport("ParamCurve2D::getPoly", "At least two points are needed"));
    std::unique_ptr<P2D[]> points(line.getPoly(0.25));
    ASSERT_TRUE(points);
    EXPECT_EQ(points[2], P2D(0.5, 0));
    // The plane net does not clamp its parameters.
    params.setCoord(2, 2.0);
    std::unique_ptr<Polygon2D> net(line.getNet(&params));
    ASSERT_TRUE(net);
    EXPECT_EQ(net->getPoint(2), P2D(2.0, 0));
}

TEST(PolygonalLine2DTest, ParametersFollowTheNormalisedArcLength)
{
    // Both segments have length 1, so the middle vertex sits at 1 / 2 of the total.
    PolygonalLine2D line(polyline({ P2D(0, 0), P2D(1, 0), P2D(1, 1) }));
    EXPECT_EQ(line.getLength(), 2.0);
    EXPECT_EQ(line.getParam(0), 0.0);
    EXPECT_EQ(line.getParam(1), 0.5);
    EXPECT_EQ(line.getParam(2), 1.0);
    // The parameters jump back and forth, so a result may not depend on the previous query. For t
    // = 1.5 the last segment runs from 0.5 to 1.0, which gives (1.5 - 0.5) / 0.5 = 2 segment
    // lengths from (1, 0), hence (1, 2).
    struct Case {
        double t, x, y;
    } cases[] = {
        { 0.25, 0.5, 0 },
        { 0.5, 1, 0 },
        { 1.0, 1, 1 },
        { 0.75, 1, 0.5 },
        { 0.0, 0, 0 },
        // Beyond the ends: extrapolated along the first and the last segment.
        { 1.5, 1, 2 },
        { -0.5, -1, 0 },
    };
    for (const Case& c : cases)
        expectPoint(line.getPoint(c.t), c.x, c.y);
    EXPECT_EQ(line.getStartPoint(), P2D(0, 0));
    EXPECT_EQ(line.getEndPoint(), P2D(1, 1));
    const BBox2D box = line.getBoundingBox2D();
    EXPECT_EQ(box.min, P2D(0, 0));
    EXPECT_EQ(box.max, P2D(1, 1));

    // Another interval: t maps through t / (end - start) onto the same parameters.
    Domain1D* two = new Domain1D(0.0, 2.0);
    line.setDomain(two);
    two->unref();
    // 1.0 / (2 - 0) is 0.5, the middle vertex. The stored vertex parameters stay normalised and do
    // not follow the interval.
    expectPoint(line.getPoint(1.0), 1, 0);
    EXPECT_EQ(line.getParam(1), 0.5);
}

TEST(PolygonalLine2DTest, RepeatedAndCoincidentVerticesGiveFinitePoints)
{
    // A repeated vertex shares its predecessor's parameter; the segment between them has no width.
    PolygonalLine2D repeatedFirst(polyline({ P2D(0, 0), P2D(0, 0), P2D(2, 0) }));
    // The parameters are 0, 0, 1. Interpolating or extrapolating in the first segment would divide
    // by zero, so t = -0.5 has to use the segment to (2, 0) and reach x = -1.
    EXPECT_EQ(repeatedFirst.getParam(1), 0.0);
    EXPECT_EQ(repeatedFirst.getParam(2), 1.0);
    expectPoint(repeatedFirst.getPoint(0.0), 0, 0);
    expectPoint(repeatedFirst.getPoint(0.5), 1, 0);
    expectPoint(repeatedFirst.getPoint(-0.5), -1, 0);

    PolygonalLine2D repeatedLast(polyline({ P2D(0, 0), P2D(2, 0), P2D(2, 0) }));
    // The same at the other end: the parameters are 0, 1, 1, and t = 1.5 continues the segment
    // from (0, 0) to x = 3.
    expectPoint(repeatedLast.getPoint(1.0), 2, 0);
    expectPoint(repeatedLast.getPoint(1.5), 3, 0);

    PolygonalLine2D repeatedMiddle(polyline({ P2D(0, 0), P2D(1, 0), P2D(1, 0), P2D(1, 1) }));
    expectPoint(repeatedMiddle.getPoint(0.5), 1, 0);
    expectPoint(repeatedMiddle.getPoint(0.75), 1, 0.5);

    // Every vertex at one place: every parameter gives that place.
    PolygonalLine2D point(polyline({ P2D(3, 4), P2D(3, 4), P2D(3, 4) }));
    // A total length of zero cannot be used to normalise the parameters, so this case needs its
    // own path.
    EXPECT_EQ(point.getLength(), 0.0);
    for (double t : { -1.0, 0.0, 0.3, 1.0, 2.0 }) {
        const P2D p = point.getPoint(t);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        expectPoint(p, 3, 4);
    }
    PolygonalLine2D single(polyline({ P2D(5, 6) }));
    expectPoint(single.getPoint(0.5), 5, 6);

    // The empty polyline is given an interval so that missing vertices are all that getPoint can
    // report.
    Domain1D* unit = new Domain1D();
    PolygonalLine2D empty;
    empty.setDomain(unit);
    unit->unref();
    EXPECT_EQ(captureReports([&] { EXPECT_EQ(empty.getPoint(0.5), P2D()); }),
        errorReport("PolygonalLine2D::getPoint", "Polygon has no vertices"));
    EXPECT_EQ(empty.getStartPoint(), P2D());
}

TEST(PolygonalLine2DTest, NormalisationMovesTheVerticesAndKeepsTheParameters)
{
    // Subtracting (1, 1) and dividing by 4 gives (0, 0), (1, 0), (1, 2). The length falls from 12
    // to 3, but the middle vertex stays at one third, since both segments shrink by the same
    // factor.
    PolygonalLine2D line(polyline({ P2D(1, 1), P2D(5, 1), P2D(5, 9) }));
    line.normalizeGeometry(P2D(1, 1), 4.0);
    EXPECT_EQ(line.getStartPoint(), P2D(0, 0));
    EXPECT_EQ(line.getEndPoint(), P2D(1, 2));
    EXPECT_DOUBLE_EQ(line.getLength(), 3.0);
    EXPECT_NEAR(line.getParam(1), 1.0 / 3.0, 1e-12);
}

TEST(ParamLine2DTest, SegmentMapsAndItsAdaptiveNetIsItsEnds)
{
    ParamLine2D line(P2D(1, 1), P2D(3, 1));
    expectPoint(line.getPoint(0.5), 2, 1);
    expectPoint(line.getPoint(1.5), 4, 1);
    // A segment does not deviate from its chord, so the tolerance has no influence, not even zero.
    for (double tolerance : { 0.0, 0.001, 10.0 }) {
        std::unique_ptr<Polygon1D> net(line.getAdapParamNet(tolerance));
        ASSERT_TRUE(net);
        EXPECT_EQ(coordsOf(*net), (std::vector<double> { 0.0, 1.0 }));
    }
    // Preset to a value the call must leave alone. The override for segments returns 0 without
    // touching step, unlike the base class, which sets 1e30.
    double step = 0.125;
    EXPECT_EQ(line.getMaxDerivation(0.01, step), 0.0);
    EXPECT_EQ(step, 0.125);
    // x falls and y rises from start to end, so the box has to sort the two coordinates
    // independently.
    const BBox2D box = ParamLine2D(P2D(3, -1), P2D(1, 2)).getBoundingBox2D();
    EXPECT_EQ(box.min, P2D(1, -1));
    EXPECT_EQ(box.max, P2D(3, 2));
    line.normalizeGeometry(P2D(1, 1), 2.0);
    EXPECT_EQ(line.getStartPoint(), P2D(0, 0));
    EXPECT_EQ(line.getEndPoint(), P2D(1, 0));

    ParamLine2D bare;
    EXPECT_EQ(captureReports([&] { EXPECT_EQ(bare.getPoint(0.5), P2D()); }),
        errorReport("ParamLine2D::getPoint", "Parameters not set"));
}

TEST(Circle2DTest, AdaptiveNetStepsAlongTheArcForTheTolerance)
{
    Circle2D circle;
    std::istringstream in("Circle2D\n(0,0) 1");
    ASSERT_EQ(circle.read(in), 1);
    std::unique_ptr<Polygon1D> net(circle.getAdapParamNet(0.01));
    ASSERT_TRUE(net);
    // A chord within 0.01 of the unit circle spans at most 2 * acos(0.99), about 0.283. The full
    // turn holds 22.2 of these, which gives 22 steps and 23 vertices.
    EXPECT_EQ(net->getNumVertices(), 23);
    EXPECT_FLOAT_EQ(net->getCoord(22), 6.28318530718f);
    // A tolerance below 1e-6 becomes 1% of the radius.
    net.reset(circle.getAdapParamNet(0.0));
    ASSERT_TRUE(net);
    EXPECT_EQ(net->getNumVertices(), 23);
    // The whole diameter: one chord from the start to the end.
    net.reset(circle.getAdapParamNet(2.0));
    ASSERT_TRUE(net);
    // 2 * acos(1 - 2) is the full turn, so a single step covers the interval. Anything larger
    // would leave the range of acos, which is why 2.5 is refused below.
    EXPECT_EQ(net->getNumVertices(), 2);

    EXPECT_EQ(captureReports([&] { EXPECT_EQ(circle.getAdapParamNet(2.5), nullptr); }),
        errorReport("Circle2D::getAdapParamNet", "Tolerance exceeds the diameter"));
    // Until a read succeeds the circle has no usable radius, and the net cannot be computed.
    Circle2D unread;
    EXPECT_EQ(captureReports([&] { EXPECT_EQ(unread.getAdapParamNet(0.01), nullptr); }),
        errorReport("Circle2D::getAdapParamNet", "Radius is not positive"));
}

TEST(Circle2DTest, PointsBoxAndNormalisation)
{
    Circle2D circle;
    std::istringstream in("Circle2D (3,5) 4");
    ASSERT_EQ(circle.read(in), 1);
    expectPoint(circle.getPoint(0.0), 7, 5);
    expectPoint(circle.getPoint(1.5707963267948966), 3, 9);
    expectPoint(circle.getStartPoint(), 7, 5);
    // The interval ends at 6.28318530718, about 4e-13 beyond the full turn. Times the radius 4
    // that is about 1.7e-12 in y, more than the default tolerance allows.
    expectPoint(circle.getEndPoint(), 7, 5, 1e-9);
    const BBox2D box = circle.getBoundingBox2D();
    EXPECT_EQ(box.min, P2D(-1, 1));
    EXPECT_EQ(box.max, P2D(7, 9));
    // The centre is moved and scaled, ((3, 5) - (1, 1)) / 2, while the radius is only scaled, 4 /
    // 2.
    circle.normalizeGeometry(P2D(1, 1), 2.0);
    EXPECT_EQ(circle.getCenter(), P2D(1, 2));
    EXPECT_EQ(circle.getRadius(), 2.0);
    EXPECT_EQ(circle.getTypeId(), GeoObjectTypeId("Circle2D"));
}

TEST(Circle2DTest, CirclesShareTheFullCircleInterval)
{
    // The count is compared with its value on entry, since other holders may exist. The inner
    // block ends the life of both circles, and each must give its reference back.
    const int before = fullCircleDomain.getRefCount();
    {
        Circle2D a;
        Circle2D b;
        EXPECT_EQ(fullCircleDomain.getRefCount(), before + 2);
        double start = 1, end = 0;
        a.getDomain(start, end);
        EXPECT_EQ(start, 0.0);
        EXPECT_EQ(end, 6.28318530718);
    }
    EXPECT_EQ(fullCircleDomain.getRefCount(), before);
}

TEST(PlaneCurveTextTest, EachCurveReadsBackWhatItWrote)
{
    PolygonalLine2D polygonal(polyline({ P2D(0.5, -1.25), P2D(3, 4), P2D(1e-3, 2.5e4) }));
    ParamLine2D segment(P2D(-1.5, 2), P2D(0.125, 1e5));
    Circle2D circle;
    std::istringstream circleText("Circle2D (1.5,-2.25) 0.75");
    ASSERT_EQ(circle.read(circleText), 1);

    std::ostringstream out;
    segment.write(out);
    EXPECT_EQ(out.str(), "ParamLine2D\n(-1.5,2) (0.125,100000)\n");
    out.str("");
    circle.write(out);
    EXPECT_EQ(out.str(), "Circle2D\n(1.5,-2.25) 0.75\n");
    out.str("");
    polygonal.write(out);
    EXPECT_EQ(out.str(), "PolygonalLine2D\nPolygon2D\n3\n0  (0.5,-1.25)\n1  (3,4)\n2  (0.001,25000)\n\n");

    // The pointers in written refer to the curves above and own nothing; make returns a new empty
    // curve that the caller has to delete.
    struct Case {
        const ParamCurve2D* written;
        std::function<ParamCurve2D*()> make;
    } cases[] = {
        { &polygonal, [] { return new PolygonalLine2D(); } },
        { &segment, [] { return new ParamLine2D(); } },
        { &circle, [] { return new Circle2D(); } },
    };
    for (const Case& c : cases) {
        std::ostringstream classic;
        c.written->write(classic);
        // Numbers keep their decimal point and no grouping even on a stream with a German locale.
        std::stringstream text;
        text.imbue(curve_test::decimalCommaLocale());
        c.written->write(text);
        EXPECT_EQ(text.str(), classic.str());
        std::unique_ptr<ParamCurve2D> read(c.make());
        // The stream still has the German locale here, so reading has to ignore it just as writing
        // did.
        ASSERT_EQ(read->read(text), 1) << text.str();
        EXPECT_EQ(read->getTypeId(), c.written->getTypeId());
        EXPECT_EQ(read->getStartPoint(), c.written->getStartPoint());
        EXPECT_EQ(read->getEndPoint(), c.written->getEndPoint());
        const BBox2D a = read->getBoundingBox2D();
        const BBox2D b = c.written->getBoundingBox2D();
        EXPECT_EQ(a.min, b.min);
        EXPECT_EQ(a.max, b.max);
    }
}

TEST(PlaneCurveTextTest, ReadRefusesAnotherWordAndIncompleteData)
{
    // The word must match as a whole, so a longer word with the right beginning is refused. The
    // polygon cases stop before the announced third vertex, hold a single vertex, or have no
    // polygon at all.
    struct Case {
        std::function<ParamCurve2D*()> make;
        const char* text;
    } cases[] = {
        { [] { return new ParamLine2D(); }, "Circle2D\n(0,0) 1" },
        { [] { return new ParamLine2D(); }, "ParamLine2Dx\n(0,0) (1,1)" },
        { [] { return new ParamLine2D(); }, "ParamLine2D\n(0,0)" },
        { [] { return new Circle2D(); }, "Circle2D\n(0,0)" },
        { [] { return new Circle2D(); }, "" },
        { [] { return new PolygonalLine2D(); }, "PolygonalLine2D\nPolygon2D\n3\n0  (0,0)\n1  (1,0)\n" },
        { [] { return new PolygonalLine2D(); }, "PolygonalLine2D\nPolygon2D\n1\n0  (0,0)\n" },
        { [] { return new PolygonalLine2D(); }, "PolygonalLine2D\n" },
    };
    for (const Case& c : cases) {
        std::unique_ptr<ParamCurve2D> curve(c.make());
        std::istringstream in(c.text);
        // Starts at a value that differs from the expected 0, so the result has to come from read.
        // The reports are captured but not compared.
        int result = -1;
        captureReports([&] { result = curve->read(in); });
        EXPECT_EQ(result, 0) << c.text;
    }
}

} // namespace plane_curves_test
