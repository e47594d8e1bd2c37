/*
 * Checks plane B-spline curves against results worked out independently: the Bezier formulas, a
 * basis function recursion and finite differences. Control points are homogeneous (X, Y, W), and
 * the plane point is X / W, Y / W. The helpers build a curve from plain lists and leave it the
 * sole holder of its reference-counted parts. Failing calls run inside captureReports, whose text
 * is compared exactly with the expected report, and an empty text means that nothing was reported.
 * Further tests cover sampling steps, shared ownership, normalisation and the text form.
 */
#include "geometry/curves/BSplineCurve2D.h"
#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "geometry/curves/Domain1D.h"
#include "geometry/curves/Knots1D.h"
#include "geometry/meshes/Polygon1D.h"
#include "geometry/meshes/Polygon3D.h"

#include "CurveTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace b_spline_curve2_d_test {

using curve_test::captureReports;
using curve_test::errorReport;
using curve_test::fatalReport;

namespace {

// The caller holds the new polygon and has to give that hold back, with unref once a curve has
// taken it or with unrefAndDelete.
Polygon3D* makePolygon(const std::vector<P3D>& points)
{
    Polygon3D* polygon = new Polygon3D(static_cast<int>(points.size()), 1);
    for (size_t i = 0; i < points.size(); ++i)
        polygon->setPoint(static_cast<int>(i), points[i]);
    return polygon;
}

// The values are stored as given. Neither their order nor their number is checked against any
// control points, which lets the tests build knot vectors that do not fit. The caller holds the
// result, as with makePolygon.
Knots1D* makeKnots(const std::vector<double>& values)
{
    Knots1D* knots = new Knots1D(static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        knots->setKnot(static_cast<int>(i), values[i]);
    return knots;
}

// A B-spline that is the only holder of its interval, knots and control polygon.
std::unique_ptr<BSplineCurve2D> makeSpline(
    const std::vector<P3D>& points, const std::vector<double>& knots, int rational, double lo, double hi)
{
    // The curve takes its own reference on each part, so the three unref calls must come after its
    // construction. They drop the hold of this function and leave the parts to live as long as the
    // curve.
    Domain1D* domain = new Domain1D(lo, hi);
    Knots1D* k = makeKnots(knots);
    Polygon3D* polygon = makePolygon(points);
    std::unique_ptr<BSplineCurve2D> curve(new BSplineCurve2D(domain, k, polygon, rational));
    domain->unref();
    k->unref();
    polygon->unref();
    return curve;
}

// The homogeneous point sum N(i,p)(t) P(i) by the Cox-de Boor recursion, on half-open spans; t
// must lie inside [u(p), u(n)).
P3D referencePoint(const std::vector<P3D>& points, const std::vector<double>& u, double t)
{
    // The degree follows from the counts, as a B-spline has n + p + 1 knots: 5 points and 8 knots
    // give degree 2.
    const int n = static_cast<int>(points.size());
    const int p = static_cast<int>(u.size()) - n - 1;
    std::vector<double> basis(u.size() - 1);
    // Exactly one half-open span contains a t inside the interval, and spans of zero width contain
    // none. At the last knot no span would match and the sum would be 0, hence the limit on t.
    for (size_t i = 0; i + 1 < u.size(); ++i)
        basis[i] = (u[i] <= t && t < u[i + 1]) ? 1.0 : 0.0;
    for (int d = 1; d <= p; ++d) {
        // The update works in place and must go upwards: basis[i + 1] still holds the value of
        // degree d - 1 when basis[i] is replaced.
        for (size_t i = 0; i + d + 1 < u.size(); ++i) {
            double value = 0.0;
            // Repeated knots make the denominator 0. By convention such a term counts as 0, so it
            // is skipped instead of dividing.
            if (u[i + d] > u[i])
                value += (t - u[i]) / (u[i + d] - u[i]) * basis[i];
            if (u[i + d + 1] > u[i + 1])
                value += (u[i + d + 1] - t) / (u[i + d + 1] - u[i + 1]) * basis[i + 1];
            basis[i] = value;
        }
    }
    P3D sum;
    // W is summed like X and Y, so the result is still homogeneous and needs projected() to become
    // a plane point.
    for (int i = 0; i < n; ++i)
        sum += basis[i] * V3D(points[i].x, points[i].y, points[i].z);
    return sum;
}

// Divides out the weight, for example (2, 4, 2) becomes (1, 2). The weight must not be 0.
P2D projected(const P3D& p)
{
    return P2D(p.x / p.z, p.y / p.z);
}

void expectPoint(const P3D& p, const P3D& q, double tol)
{
    EXPECT_NEAR(p.x, q.x, tol);
    EXPECT_NEAR(p.y, q.y, tol);
    EXPECT_NEAR(p.z, q.z, tol);
}

// Most failed evaluations return plus infinity in all three coordinates. The sign is tested too,
// so minus infinity or NaN does not pass.
bool isInfinite(const P3D& p)
{
    return std::isinf(p.x) && std::isinf(p.y) && std::isinf(p.z) && p.x > 0 && p.y > 0 && p.z > 0;
}

// Four equal knots at either end of a cubic make the curve start and end exactly on the outer
// control points.
const std::vector<P3D> bezierPoints = { P3D(0, 0, 1), P3D(1, 2, 1), P3D(3, 3, 1), P3D(4, 0, 1) };
const std::vector<double> bezierKnots = { 0, 0, 0, 0, 1, 1, 1, 1 };

// A cubic with a double inner knot and uneven spans.
const std::vector<P3D> cubicPoints
    = { P3D(0, 0, 1), P3D(1, 3, 1), P3D(2, -1, 1), P3D(4, 4, 1), P3D(5, -2, 1), P3D(7, 1, 1), P3D(8, 0, 1) };
const std::vector<double> cubicKnots = { 0, 0, 0, 0, 0.3, 0.3, 0.7, 1, 1, 1, 1 };

} // namespace

TEST(Knots1DTest, AccessOutsideTheVectorIsReportedAndStoresNothing)
{
    Knots1D knots(3);
    EXPECT_EQ(knots.getCount(), 3);
    knots.setKnot(0, 1.5);
    knots.setKnot(2, 4.0);
    EXPECT_EQ(knots.getStartPoint(), 1.5);
    EXPECT_EQ(knots.getEndPoint(), 4.0);
    // Knot 1 was not set, so this shows that a new vector starts out with zeros.
    EXPECT_EQ(knots.getKnot(1), 0.0);
    // The indices are one below the range, the first one past it, and one far outside.
    for (int i : { -1, 3, 1000 }) {
        EXPECT_EQ(captureReports([&] { knots.setKnot(i, 9.0); }), fatalReport("Knots1D::setKnot", "Range Check Error"));
        // Starting from 1.0 proves that the 0.0 below was returned by the refused call.
        double value = 1.0;
        EXPECT_EQ(
            captureReports([&] { value = knots.getKnot(i); }), fatalReport("Knots1D::getKnot", "Range Check Error"));
        EXPECT_EQ(value, 0.0);
    }
    EXPECT_EQ(knots.getKnot(0), 1.5);
    EXPECT_EQ(knots.getKnot(2), 4.0);

    Knots1D empty(0);
    EXPECT_EQ(captureReports([&] { EXPECT_EQ(empty.getStartPoint(), 0.0); }),
        fatalReport("Knots1D::getStartPoint", "Range Check Error"));
    // The report is compared letter by letter, including the parentheses that the report for
    // getStartPoint does not have.
    EXPECT_EQ(captureReports([&] { EXPECT_EQ(empty.getEndPoint(), 0.0); }),
        fatalReport("Knots1D::getEndPoint()", "Range Check Error"));
    // The pointer lives outside the lambda so that the object can be inspected after its
    // construction has been reported. A negative count ends up as an empty vector.
    std::unique_ptr<Knots1D> negative;
    EXPECT_NE(captureReports([&] { negative.reset(new Knots1D(-5)); }), "");
    EXPECT_EQ(negative->getCount(), 0);
}

TEST(BSplineCurve2DTest, CubicOverTwoEndKnotsIsTheBezierCurve)
{
    const auto curve = makeSpline(bezierPoints, bezierKnots, 0, 0.0, 1.0);
    EXPECT_EQ(curve->getDegree(), 3);
    expectPoint(curve->getPointP3D(0.0), bezierPoints[0], 1e-12);
    expectPoint(curve->getPointP3D(1.0), bezierPoints[3], 1e-12);
    // (P0 + 3 P1 + 3 P2 + P3) / 8
    expectPoint(curve->getPointP3D(0.5), P3D(2.0, 1.875, 1.0), 1e-12);
    // By the formula above, x is (0 + 3 + 9 + 4) / 8 = 2 and y is (0 + 6 + 9 + 0) / 8 = 1.875.
    // With W equal to 1 the plane point has the same x and y.
    EXPECT_EQ(curve->getPoint(0.5), P2D(2.0, 1.875));

    // Derivatives of the Bezier curve: 3 [(1-t)^2 (P1-P0) + 2t(1-t)(P2-P1) + t^2 (P3-P2)] and
    // 6 [(1-t)(P2 - 2P1 + P0) + t (P3 - 2P2 + P1)].
    for (double t : { 0.0, 0.25, 0.5, 1.0 }) {
        const double s = 1 - t;
        // The plain numbers in the checks are differences of control points: P1 - P0 = (1, 2), P2
        // - P1 = (2, 1) and P3 - P2 = (1, -3), then (1, -1) and (-1, -4) for the second
        // differences. At t = 0 the first derivative is thus (3, 6).
        const V2D d1 = curve->getuDerivation(t);
        EXPECT_NEAR(d1.x, 3 * (s * s * 1 + 2 * t * s * 2 + t * t * 1), 1e-9) << t;
        EXPECT_NEAR(d1.y, 3 * (s * s * 2 + 2 * t * s * 1 + t * t * -3), 1e-9) << t;
        const V2D d2 = curve->getuuDerivation(t);
        EXPECT_NEAR(d2.x, 6 * (s * 1 + t * -1), 1e-9) << t;
        EXPECT_NEAR(d2.y, 6 * (s * -1 + t * -4), 1e-9) << t;
    }
}

TEST(BSplineCurve2DTest, DeBoorAgreesWithTheBasisFunctionsAtEverySpan)
{
    struct Case {
        std::vector<P3D> points;
        std::vector<double> knots;
        double lo, hi;
    } cases[] = {
        { { P3D(0, 0, 1), P3D(1, 2, 1), P3D(2, -1, 1), P3D(4, 3, 1), P3D(5, 0, 1) }, { 0, 0, 0, 1, 2, 3, 3, 3 }, 0, 3 },
        { cubicPoints, cubicKnots, 0, 1 },
        // Rational weights.
        { { P3D(0, 0, 1), P3D(2, 4, 2), P3D(1.5, -0.5, 0.5), P3D(4, 3, 1), P3D(10, 0, 2) }, { 0, 0, 0, 1, 2, 3, 3, 3 },
            0, 3 },
    };
    for (const Case& c : cases) {
        // The flag stays 0 even for the weighted points, because getPointP3D is compared in
        // homogeneous form, before any division by W.
        const auto curve = makeSpline(c.points, c.knots, 0, c.lo, c.hi);
        // Sixty steps land on the inner knots: 1 and 2 at i = 20 and 40 on the interval up to 3,
        // and 0.3 and 0.7 at i = 18 and 42 on the unit interval.
        for (int i = 0; i <= 60; ++i) {
            // Knots themselves included: the spline is continuous there.
            double t = c.lo + (c.hi - c.lo) * i / 60.0;
            // Only the reference is moved off the ends, because its half-open spans do not cover
            // the last knot. The shift of 1e-13 disappears in the tolerance of 1e-9, and the curve
            // itself is still asked at the exact end.
            const double reference = std::min(std::max(t, c.lo + 1e-13), c.hi - 1e-13);
            expectPoint(curve->getPointP3D(t), referencePoint(c.points, c.knots, reference), 1e-9);
        }
        // Beyond the interval by more than 1e-6: the end control points as they are.
        EXPECT_EQ(curve->getPointP3D(c.lo - 0.5), c.points.front());
        // 2e-6 lies just past the margin of 1e-6. The expected point is the stored homogeneous
        // one, so for the weighted case it is (10, 0, 2) and not its plane point.
        EXPECT_EQ(curve->getPointP3D(c.hi + 2e-6), c.points.back());
    }
}

TEST(BSplineCurve2DTest, DerivativesFollowTheCurveAtUnevenKnots)
{
    for (int rational : { 0, 1 }) {
        std::vector<P3D> points = cubicPoints;
        if (rational) {
            // The same plane points under uneven weights.
            const double weights[] = { 1, 0.5, 2, 1.5, 1, 3, 1 };
            // X and Y are scaled along with W, so (1, 3) with weight 0.5 is stored as (0.5, 1.5,
            // 0.5). The control points stay put in the plane, but the curve between them changes,
            // so a derivative that ignores the weights would fail.
            for (size_t i = 0; i < points.size(); ++i)
                points[i] = P3D(points[i].x * weights[i], points[i].y * weights[i], weights[i]);
        }
        const auto curve = makeSpline(points, cubicKnots, rational, 0.0, 1.0);
        for (double t : { 0.1, 0.3, 0.45, 0.7, 0.9 }) {
            const double h = 1e-6;
            // The differences are taken from the reference and not from the curve, so an error
            // shared by the curve's points and derivatives cannot cancel out. At the double knot
            // 0.3 a cubic still has a continuous first derivative, so stepping across it is
            // allowed.
            const P2D before = projected(referencePoint(points, cubicKnots, t - h));
            const P2D after = projected(referencePoint(points, cubicKnots, t + h));
            const V2D d1 = curve->getuDerivation(t);
            // Control points are stored as floats; at the double knot the second derivative jumps.
            EXPECT_NEAR(d1.x, (after.x - before.x) / (2 * h), 1e-3) << t << " " << rational;
            EXPECT_NEAR(d1.y, (after.y - before.y) / (2 * h), 1e-3) << t << " " << rational;
            // Away from the knots, where the second derivative jumps.
            if (std::fabs(t - 0.3) > 0.01 && std::fabs(t - 0.7) > 0.01) {
                // The step is larger than h because the rounding error is divided by its square:
                // 1e-4 squared is 1e-8, whereas 1e-6 squared would be 1e-12 and bring the rounding
                // error near the tolerance of 1e-3.
                const double g = 1e-4;
                const P2D c0 = projected(referencePoint(points, cubicKnots, t));
                const P2D cm = projected(referencePoint(points, cubicKnots, t - g));
                const P2D cp = projected(referencePoint(points, cubicKnots, t + g));
                const V2D d2 = curve->getuuDerivation(t);
                EXPECT_NEAR(d2.x, (cp.x - 2 * c0.x + cm.x) / (g * g), 1e-3) << t << " " << rational;
                EXPECT_NEAR(d2.y, (cp.y - 2 * c0.y + cm.y) / (g * g), 1e-3) << t << " " << rational;
            }
        }
    }
}

TEST(BSplineCurve2DTest, RationalQuadraticDrawsTheQuarterCircle)
{
    // The weight is the cosine of 45 degrees. The middle control point (w, w, w) is (1, 1) in the
    // plane, where the tangents at both ends of the arc meet, and this weight turns the parabola
    // into a circle.
    const double w = std::sqrt(0.5);
    const auto arc = makeSpline({ P3D(1, 0, 1), P3D(w, w, w), P3D(0, 1, 1) }, { 0, 0, 0, 1, 1, 1 }, 1, 0.0, 1.0);
    for (double t : { 0.0, 0.2, 0.5, 0.8, 1.0 }) {
        const P2D p = arc->getPoint(t);
        // Up to the single precision of the stored weight.
        EXPECT_NEAR(p.x * p.x + p.y * p.y, 1.0, 1e-7) << t;
        // The tangent is perpendicular to the radius.
        EXPECT_NEAR(dot(arc->getuDerivation(t), V2D(p.x, p.y)), 0.0, 1e-7) << t;
    }
}

TEST(BSplineCurve2DTest, DerivativeCurveDropsTheEndKnotsAndMarksEmptySpans)
{
    // Linear, with a double inner knot: the span of control point 2 has no width.
    const auto curve
        = makeSpline({ P3D(0, 0, 1), P3D(2, 0, 1), P3D(2, 3, 1), P3D(5, 3, 1) }, { 0, 0, 1, 1, 2, 2 }, 0, 0.0, 2.0);
    ASSERT_EQ(curve->getDegree(), 1);
    // determineDerivationCurve hands over a new curve that the caller has to delete.
    std::unique_ptr<BSplineCurve2D> derivative(curve->determineDerivationCurve());
    ASSERT_TRUE(derivative);
    EXPECT_EQ(derivative->getDegree(), 0);
    EXPECT_EQ(derivative->getNumberOfControlPoints(), 3);
    // For degree 1 a derivative point is the difference of two neighbours over their knot span:
    // (2, 0) / (1 - 0) = (2, 0). W is 0 because the weights are equal and cancel.
    EXPECT_EQ(derivative->getControlPoint(0), P3D(2, 0, 0));
    // The second span runs from knot 1 to knot 1. Instead of dividing by 0 the curve stores (0, 0,
    // 1) there, and the W of 1 sets it apart from the other points.
    EXPECT_EQ(derivative->getControlPoint(1), P3D(0, 0, 1));
    EXPECT_EQ(derivative->getControlPoint(2), P3D(3, 0, 0));
    // Of the six knots the first and the last are dropped, which leaves 6 - 2 = 4 and lowers the
    // degree by one for three control points.
    ASSERT_EQ(derivative->getNumberOfKnots(), 4);
    const double expectedKnots[] = { 0, 1, 1, 2 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(derivative->getKnot(i), expectedKnots[i]);
    double lo = -1, hi = -1;
    derivative->getDomain(lo, hi);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 2.0);
    EXPECT_EQ(derivative->isRational(), 0);

    // Degree 0 cannot be evaluated: the first derivative of a linear spline is reported.
    P3D p;
    EXPECT_EQ(captureReports([&] { p = derivative->getPointP3D(0.5); }),
        errorReport("BSplineCurve2D::getPoint", "Knot vector is too small"));
    EXPECT_TRUE(isInfinite(p));
}

TEST(BSplineCurve2DTest, EvaluationFailuresAreReported)
{
    BSplineCurve2D empty;
    P3D p(1, 1, 1);
    EXPECT_EQ(captureReports([&] { p = empty.getPointP3D(0.5); }),
        errorReport("BSplineCurve2D::getPoint", "No control points or no knot vector or no domain"));
    // A curve without any parts gives the zero point, unlike the failures below, which give
    // infinity.
    EXPECT_EQ(p, P3D(0, 0, 0));
    EXPECT_EQ(captureReports([&] { EXPECT_EQ(empty.determineDerivationCurve(), nullptr); }),
        errorReport("BSplineCurve2D::determineDerivationCurve()", "No control points or no knot vector or no domain"));
    EXPECT_EQ(empty.getKnot(0), 0.0);

    // n + 1 knots: degree 0.
    const auto flat = makeSpline({ P3D(0, 0, 1), P3D(1, 0, 1) }, { 0, 0.5, 1 }, 0, 0.0, 1.0);
    EXPECT_EQ(captureReports([&] { p = flat->getPointP3D(0.5); }),
        errorReport("BSplineCurve2D::getPoint", "Knot vector is too small"));
    EXPECT_TRUE(isInfinite(p));
    EXPECT_EQ(captureReports([&] { EXPECT_EQ(flat->determineDerivationCurve(), nullptr); }),
        errorReport("BSplineCurve2D::determineDerivationCurve()", "Knot vector is too small"));

    // An interval shorter than 1e-6 (or reversed).
    const auto bezier = makeSpline(bezierPoints, bezierKnots, 0, 1.0, 0.0);
    EXPECT_EQ(captureReports([&] { p = bezier->getPointP3D(0.5); }),
        errorReport("BSplineCurve2D::getPoint", "Wrong knot vector, loparam >= hiparam"));
    EXPECT_TRUE(isInfinite(p));
    // This failure is reported under the name getDerivation(), unlike the two failures of
    // determineDerivationCurve above, so the expected text has to differ as well.
    EXPECT_EQ(captureReports([&] { EXPECT_EQ(bezier->determineDerivationCurve(), nullptr); }),
        errorReport("BSplineCurve2D::getDerivation()", "Wrong knot vector, loparam >= hiparam"));
    // The derivatives go on without a derivative curve: the zero vector.
    captureReports([&] { EXPECT_EQ(bezier->getDerivationV3D(0.5), V3D()); });

    // The three evaluations share one message and one result, (0, 0, 1); only the method name in
    // the report tells them apart.
    VertexCurve2D vertexCurve;
    EXPECT_EQ(captureReports([&] { EXPECT_EQ(vertexCurve.getPointP3D(0.5), P3D(0, 0, 1)); }),
        errorReport("VertexCurve2D::getPointP3D()", "tried to call unimplemented getPoint"));
    EXPECT_EQ(captureReports([&] { EXPECT_EQ(vertexCurve.getDerivationV3D(0.5), V3D(0, 0, 1)); }),
        errorReport("VertexCurve2D::getDerivationV3D()", "tried to call unimplemented getPoint"));
    EXPECT_EQ(captureReports([&] { EXPECT_EQ(vertexCurve.getSecondDerivationV3D(0.5), V3D(0, 0, 1)); }),
        errorReport("VertexCurve2D::getSecondDerivationV3D()", "tried to call unimplemented getPoint"));
}

TEST(BSplineCurve2DTest, KnotSpansBeyondTheControlPointsAreRefusedNotRead)
{
    const std::string beyond = errorReport("BSplineCurve2D::getPoint", "Knot span beyond the control points");
    // Unclamped: the interval from the first knot to the last reaches past u(n) = 4.
    const std::vector<P3D> points = { P3D(0, 0, 1), P3D(1, 1, 1), P3D(2, 0, 1), P3D(3, 1, 1) };
    // Four points and seven knots give degree 2, so the curve is defined on u(2) = 2 to u(4) = 4.
    // At t = 5 the span needs points 3 to 5, but the last one is 3. At t = 3 it needs points 1 to
    // 3, which exist.
    const auto unclamped = makeSpline(points, { 0, 1, 2, 3, 4, 5, 6 }, 0, 0.0, 6.0);
    P3D p;
    EXPECT_EQ(captureReports([&] { p = unclamped->getPointP3D(5.0); }), beyond);
    EXPECT_TRUE(isInfinite(p));
    EXPECT_EQ(captureReports([&] { p = unclamped->getPointP3D(3.0); }), "");
    expectPoint(p, referencePoint(points, { 0, 1, 2, 3, 4, 5, 6 }, 3.0), 1e-12);
    // Sampling such a curve reports but reads nothing outside the control points.
    captureReports([&] { delete unclamped->getAdapParamNet(0.01); });

    // More knots than twice the control points: the first span already lies beyond them.
    const auto overlong = makeSpline({ P3D(0, 0, 1), P3D(1, 1, 1) }, { 0, 0, 0, 0, 1, 1 }, 0, 0.0, 1.0);
    EXPECT_EQ(captureReports([&] { p = overlong->getPointP3D(0.5); }), beyond);
    EXPECT_TRUE(isInfinite(p));
    // Results and reports are dropped here: it is enough that the calls come back with so few
    // control points. The returned net belongs to the caller.
    captureReports([&] {
        double step = 0;
        overlong->getMaxDerivation(0.01, step);
        delete overlong->getAdapParamNet(0.01);
        overlong->getuuDerivation(0.5);
    });
}

TEST(BSplineCurve2DTest, SecondDerivativeBoundAndParameterStep)
{
    const auto bezier = makeSpline(bezierPoints, bezierKnots, 0, 0.0, 1.0);
    double step = 0.0;
    // The second derivative's control points are 6 (P2 - 2 P1 + P0) and 6 (P3 - 2 P2 + P1).
    const double max = 6 * std::sqrt(17.0);
    EXPECT_NEAR(bezier->getMaxDerivation(0.01, step), max, 1e-9);
    // A chord over a step h strays from the curve by at most h * h * max / 8. Solving for a
    // tolerance of 0.01 gives a step of about 0.0569.
    EXPECT_NEAR(step, std::sqrt(8 * 0.01 / max), 1e-12);
    std::unique_ptr<Polygon1D> net(bezier->getParamNet(0.01));
    ASSERT_TRUE(net);
    // The count is the interval length over the step, cut down to a whole number: 1 / 0.0569 is
    // about 17.6, so 17.
    EXPECT_EQ(net->getNumVertices(), static_cast<int>(1.0 / std::sqrt(8 * 0.01 / max)));

    // The bound holds over the whole curve.
    const auto cubic = makeSpline(cubicPoints, cubicKnots, 0, 0.0, 1.0);
    const double bound = cubic->getMaxDerivation(0.01, step);
    for (int i = 0; i <= 100; ++i) {
        // The small slack allows for rounding where the derivative comes close to the bound
        // itself.
        const V2D d2 = cubic->getuuDerivation(i / 100.0);
        EXPECT_LE(d2.length(), bound + 1e-9) << i;
    }
    std::unique_ptr<Polygon1D> adaptive(cubic->getAdapParamNet(0.001));
    ASSERT_TRUE(adaptive);
    EXPECT_GT(adaptive->getNumVertices(), 2);

    // Below degree 2 there is nothing to bound: step 0, and a thousand parameters.
    const auto linear = makeSpline({ P3D(0, 0, 1), P3D(1, 1, 1), P3D(2, 0, 1) }, { 0, 0, 0.5, 1, 1 }, 0, 0.0, 1.0);
    // The step is set to 1.0 first, so the 0.0 below shows that the call wrote it.
    step = 1.0;
    EXPECT_EQ(linear->getMaxDerivation(0.01, step), 0.0);
    EXPECT_EQ(step, 0.0);
    net.reset(linear->getParamNet(0.01));
    ASSERT_TRUE(net);
    // With a step of 0 the count cannot come from a division, so a fixed number of parameters is
    // used.
    EXPECT_EQ(net->getNumVertices(), 1000);

    // A rational curve's bound is sampled from its plane points, also for a quadratic, whose exact
    // second derivative needs a degree-0 curve that cannot be evaluated; it is checked against
    // second differences of the points.
    const double w = std::sqrt(0.5);
    const auto arc = makeSpline({ P3D(1, 0, 1), P3D(w, w, w), P3D(0, 1, 1) }, { 0, 0, 0, 1, 1, 1 }, 1, 0.0, 1.0);
    double arcBound = 0.0;
    // The empty report matters as much as the value: it shows that the bound was found without
    // evaluating a degree-0 curve.
    EXPECT_EQ(captureReports([&] { arcBound = arc->getMaxDerivation(0.001, step); }), "");
    double sampled = 0.0;
    // The ends are left out so that t - g and t + g stay inside the interval, where the points lie
    // on the curve.
    for (int i = 1; i < 100; ++i) {
        const double t = i / 100.0, g = 1e-4;
        const P2D a = arc->getPoint(t - g), b = arc->getPoint(t), c = arc->getPoint(t + g);
        sampled = std::max(sampled, std::hypot(a.x - 2 * b.x + c.x, a.y - 2 * b.y + c.y) / (g * g));
    }
    // Both values come from sampling and may miss the exact maximum by different amounts, hence a
    // margin of five percent.
    EXPECT_NEAR(arcBound, sampled, 0.05 * sampled);
    EXPECT_NEAR(step, std::sqrt(8 * 0.001 / arcBound), 1e-12);
    EXPECT_EQ(captureReports([&] { net.reset(arc->getParamNet(0.001)); }), "");
    ASSERT_TRUE(net);
    // step still holds the value from getMaxDerivation above, which was called with the same
    // tolerance of 0.001.
    EXPECT_EQ(net->getNumVertices(), static_cast<int>(1.0 / step));
}

TEST(BSplineCurve2DTest, ControlPolygonKnotsAndIntervalAreHeldByReference)
{
    Domain1D* domain = new Domain1D(0.0, 1.0);
    Knots1D* knots = makeKnots(bezierKnots);
    Polygon3D* polygon = makePolygon(bezierPoints);
    {
        BSplineCurve2D curve(domain, knots, polygon, 0);
        // The count leaves out the creator's own hold: it is 0 for a fresh object and 1 as soon as
        // the curve shares it.
        EXPECT_EQ(domain->getRefCount(), 1);
        EXPECT_EQ(knots->getRefCount(), 1);
        EXPECT_EQ(polygon->getRefCount(), 1);
        EXPECT_EQ(curve.getKnots(), knots);
        EXPECT_EQ(curve.getControlPolygon(), polygon);

        // Replacing the polygon gives back the reference on the old one.
        Polygon3D* other = makePolygon({ P3D(0, 0, 1), P3D(1, 0, 1), P3D(2, 0, 1), P3D(3, 0, 1), P3D(4, 0, 1) });
        curve.setControlPolygon(other);
        // From here the curve is the only holder of the second polygon, so putting the first one
        // back lets go of the last reference to it.
        other->unref();
        EXPECT_EQ(polygon->getRefCount(), 0);
        curve.setControlPolygon(polygon);
        // These are the knots the curve already holds, so setting them again must not count them
        // twice.
        curve.setKnots(knots);
        EXPECT_EQ(knots->getRefCount(), 1);

        curve.setControlPoint(1, P3D(1, 5, 1));
        EXPECT_EQ(curve.getControlPoint(1), P3D(1, 5, 1));
        curve.setControlPoint(4, P3D(9, 9, 9)); // outside: ignored
        // The polygon has points 0 to 3. Reads on either side of that range give (0, 0, 1), the
        // plane origin with weight 1, and not the ignored (9, 9, 9).
        EXPECT_EQ(curve.getControlPoint(4), P3D(0, 0, 1));
        EXPECT_EQ(curve.getControlPoint(-1), P3D(0, 0, 1));
        curve.setKnot(2, 0.0);
        // Every knot is reachable, also those past the number of control points.
        EXPECT_EQ(curve.getKnot(5), 1.0);
        // Index 8 is the first one past the eight knots and reads as 0.
        EXPECT_EQ(curve.getKnot(8), 0.0);
    }
    // The curve has gone out of scope and given its references back, but the parts survive because
    // the test still holds them. It therefore has to delete them itself.
    EXPECT_EQ(domain->getRefCount(), 0);
    EXPECT_EQ(polygon->getRefCount(), 0);
    domain->unrefAndDelete();
    knots->unrefAndDelete();
    polygon->unrefAndDelete();
}

TEST(BSplineCurve2DTest, NormalisationAndBoxWorkOnThePlanePoints)
{
    // Weights other than 1: the plane points are X / W and Y / W.
    const auto curve = makeSpline({ P3D(2, 4, 2), P3D(9, 3, 3), P3D(5, 5, 1) }, { 0, 0, 0, 1, 1, 1 }, 1, 0.0, 1.0);
    // The plane points are (1, 2), (3, 1) and (5, 5), so the box runs from (1, 1) to (5, 5).
    // Taking X and Y without the division would give a maximum x of 9.
    const BBox2D box = curve->getBoundingBox2D();
    EXPECT_EQ(box.min, P2D(1, 1));
    EXPECT_EQ(box.max, P2D(5, 5));
    const P2D before = curve->getPoint(0.4);
    curve->normalizeGeometry(P2D(1, -1), 2.0);
    const P2D after = curve->getPoint(0.4);
    EXPECT_NEAR(after.x, (before.x - 1) / 2.0, 1e-12);
    EXPECT_NEAR(after.y, (before.y + 1) / 2.0, 1e-12);
    // Normalising subtracts the origin and divides by the scale in the plane: (1, 2) becomes (0,
    // 1.5). Stored again with its unchanged weight of 2 this is (0, 3, 2).
    EXPECT_EQ(curve->getControlPoint(0), P3D(0, 3, 2));
}

TEST(BSplineCurve2DTest, TextFormRoundTripsInTheCLocale)
{
    const auto curve = makeSpline({ P3D(0, 0, 1), P3D(1.5, 2, 1), P3D(3, 3.25, 1), P3D(4, 0, 1), P3D(6, -1, 1) },
        { 0, 0, 0, 0, 0.5, 1, 1, 1, 1 }, 0, 0.0, 1.0);
    std::ostringstream classic;
    curve->write(classic);
    EXPECT_EQ(classic.str(),
        "BSplineCurve2D\nDegree 3\nRational 0\nknots-size-values 9\n"
        "  0  0  0  0  0.5  1  1  1  1\n"
        "Polygon3D\n5\n0  (0,0,1)\n1  (1.5,2,1)\n2  (3,3.25,1)\n3  (4,0,1)\n4  (6,-1,1)\n");

    std::stringstream text;
    // With a decimal comma 0.5 would come out as 0,5 and clash with the commas between
    // coordinates, so writing and reading must not follow the locale of the stream.
    text.imbue(curve_test::decimalCommaLocale());
    curve->write(text);
    EXPECT_EQ(text.str(), classic.str());
    // The extra word shows later that read stops after the last control point and leaves the rest
    // of the stream alone.
    text << "next";

    BSplineCurve2D read;
    ASSERT_EQ(read.read(text), 1);
    EXPECT_EQ(read.getDegree(), 3);
    EXPECT_EQ(read.isRational(), 0);
    ASSERT_EQ(read.getNumberOfKnots(), 9);
    ASSERT_EQ(read.getNumberOfControlPoints(), 5);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(read.getKnots()->getKnot(i), curve->getKnots()->getKnot(i));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(read.getControlPoint(i), curve->getControlPoint(i));
    double lo = -1, hi = -1;
    // The text holds no interval, so read has to set one; the expected ends are the first and the
    // last knot.
    read.getDomain(lo, hi);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 1.0);
    // The points can be compared without a tolerance because knots and coordinates such as 0.5 and
    // 3.25 survive the text form exactly.
    for (double t : { 0.0, 0.3, 0.5, 0.9, 1.0 })
        EXPECT_EQ(read.getPoint(t), curve->getPoint(t)) << t;
    std::string word;
    text >> word;
    EXPECT_EQ(word, "next");

    // Any rational flag but 0 reads as 1.
    std::istringstream rationalText("BSplineCurve2D\nDegree 2\nRational 7\nknots-size-values 6\n  0 0 0 1 1 1\n"
                                    "Polygon3D\n3\n0  (1,0,1)\n1  (1,1,1)\n2  (0,1,1)\n");
    BSplineCurve2D rational;
    ASSERT_EQ(rational.read(rationalText), 1);
    EXPECT_EQ(rational.isRational(), 1);
}

TEST(BSplineCurve2DTest, ReadRefusesBadTextWithoutHugeAllocations)
{
    const char* polygon = "Polygon3D\n3\n0  (1,0,1)\n1  (1,1,1)\n2  (0,1,1)\n";
    // The cases break the text at different depths: the type name, the knot count, the degree, the
    // list of knots and the polygon. In the last one the polygon is complete, but degree 2 with 6
    // knots calls for 6 - 2 - 1 = 3 points and it has one.
    const std::string cases[] = {
        "BSplineCurve2Dx\nDegree 2\nRational 0\nknots-size-values 6\n  0 0 0 1 1 1\n" + std::string(polygon),
        "Circle2D\n(0,0) 1\n",
        "BSplineCurve2D\nDegree 2\nRational 0\nknots-size-values -6\n",
        "BSplineCurve2D\nDegree 2\nRational 0\nknots-size-values 0\n" + std::string(polygon),
        "BSplineCurve2D\nDegree two\nRational 0\nknots-size-values 6\n  0 0 0 1 1 1\n" + std::string(polygon),
        // A count that the data does not hold, however large.
        "BSplineCurve2D\nDegree 2\nRational 0\nknots-size-values 2000000000\n  0 0 0 1 1 1\n" + std::string(polygon),
        "BSplineCurve2D\nDegree 2\nRational 0\nknots-size-values 6\n  0 0 0 1 1 1\nPolygon3D\n3\n0  (1,0,1)\n",
        "BSplineCurve2D\nDegree 2\nRational 0\nknots-size-values 6\n  0 0 0 1 1 1\nPolygon3D\n1\n0  (1,0,1)\n",
    };
    for (const std::string& c : cases) {
        BSplineCurve2D curve;
        std::istringstream in(c);
        // Starting from -1 makes sure that the 0 below was returned by read.
        int result = -1;
        captureReports([&] { result = curve.read(in); });
        EXPECT_EQ(result, 0) << c;
        // A refused text must leave the curve empty, even when the knots were complete and only
        // the polygon after them was cut short.
        EXPECT_EQ(curve.getNumberOfKnots(), 0) << c;
        EXPECT_EQ(curve.getNumberOfControlPoints(), 0) << c;
    }
}

} // namespace b_spline_curve2_d_test
