/*
 * Checks how a parametric curve derives everything from its point function and its interval:
 * numeric derivatives, curvature and torsion, sample arrays, parameter nets and arc length.
 * FunctionCurve supplies the points and logs the parameters asked for, so tests can see which
 * samples a method takes as well as what it returns. The interval is a reference-counted Domain1D
 * that curves may share; its count is the number of holders beyond the first, so 0 means a single
 * holder. Failing calls are run inside captureReports, and their text is compared along with the
 * null, zero or default value they return.
 */
#include "geometry/curves/ParamCurve.h"
#include "geometry/base/P3D.h"
#include "geometry/curves/Domain1D.h"
#include "geometry/curves/ParamLine.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/Polygon1D.h"
#include "geometry/meshes/Polygon3D.h"

#include "CurveTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace param_curve_test {

using curve_test::captureReports;
using curve_test::errorReport;

namespace {

constexpr double pi = 3.14159265358979323846;

// A space curve given by a function; it records the parameters it was asked for.
class FunctionCurve : public ParamCurve {
public:
    // Without d the curve has no interval, which is the state the "Parameters not set" checks
    // need.
    explicit FunctionCurve(std::function<P3D(double)> f, Domain1D* d = nullptr)
        : f(std::move(f))
    {
        if (d)
            setDomain(d);
    }
    P3D getPoint(double t) const override
    {
        asked.push_back(t);
        return f(t);
    }
    std::function<P3D(double)> f;
    // Mutable because getPoint is const. It grows with each call until a test clears it.
    mutable std::vector<double> asked;
};

// A curve over an interval that it owns alone.
struct OwnedCurve {
    // The new interval starts with this struct as its one holder, and setDomain adds the curve as
    // a second.
    OwnedCurve(std::function<P3D(double)> f, double start, double end)
        : domain(new Domain1D(start, end))
        , curve(f)
    {
        curve.setDomain(domain);
    }
    ~OwnedCurve()
    {
        // The curve member is destroyed after this body has run, so it must let go of the interval
        // first. That leaves this struct as the last holder when unrefAndDelete is called.
        curve.setDomain(nullptr);
        domain->unrefAndDelete();
    }
    Domain1D* domain;
    FunctionCurve curve;
};

// Its derivatives are (1, 2t, 3t^2), (0, 2, 6t) and (0, 0, 6), which the numeric ones are compared
// with.
P3D cubic(double t)
{
    return P3D(t, t * t, t * t * t);
}

// A tol of 0 demands exact equality, as the failure checks do for the zero vector.
void expectVector(const V3D& v, double x, double y, double z, double tol)
{
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

std::vector<double> coordsOf(const Polygon1D& p)
{
    std::vector<double> result;
    for (int i = 0; i < p.getNumVertices(); ++i)
        result.push_back(p.getCoord(i));
    return result;
}

} // namespace

TEST(ParamCurveTest, DerivativesPickTheSchemeByTheRoomAroundTheParameter)
{
    // h is the step of the first derivative. The central scheme needs 2h on both sides and skips t
    // itself, so it takes four samples; the one-sided schemes take five, reaching 4h to one side.
    // In the last case 4h = 0.0004 exceeds the width 0.0003, while half the step reaches 0.0002
    // and fits.
    const double h = 0.0001;
    struct Case {
        double start, end, t;
        std::vector<double> expected; // parameters asked for by the first derivative
    } cases[] = {
        // Central in the middle, forward at the start, backward at the end.
        { 0.0, 1.0, 0.5, { 0.5 + h, 0.5 - h, 0.5 - 2 * h, 0.5 + 2 * h } },
        { 0.0, 1.0, 0.0, { 0.0, h, 2 * h, 3 * h, 4 * h } },
        { 0.0, 1.0, 1.0, { 1.0, 1.0 - h, 1.0 - 2 * h, 1.0 - 3 * h, 1.0 - 4 * h } },
        // Too little room even for t + 4h: the forward step is halved until it fits.
        { 0.0, 0.0003, 0.0, { 0.0, h / 2, h, 3 * h / 2, 2 * h } },
    };
    for (const Case& c : cases) {
        OwnedCurve o(cubic, c.start, c.end);
        o.curve.getuDerivation(c.t);
        std::vector<double> asked = o.curve.asked;
        std::vector<double> expected = c.expected;
        // Both lists are sorted because the set of parameters matters here, not the order in which
        // they are evaluated.
        std::sort(asked.begin(), asked.end());
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(asked.size(), expected.size()) << c.t;
        for (size_t i = 0; i < asked.size(); ++i)
            EXPECT_NEAR(asked[i], expected[i], 1e-15) << c.t;
    }
}

TEST(ParamCurveTest, NumericDerivativesOfACubicAreExactUpToRounding)
{
    OwnedCurve o(cubic, 0.0, 1.0);
    // 0.00005 and 0.99999 lie closer than 2h to an end, so they exercise the one-sided schemes
    // away from the exact end points. The tolerances widen from 1e-9 over 1e-5 to 1e-2 because
    // each further derivative divides the rounding error by another small step.
    for (double t : { 0.0, 0.00005, 0.3, 0.5, 0.99999, 1.0 }) {
        expectVector(o.curve.getuDerivation(t), 1.0, 2 * t, 3 * t * t, 1e-9);
        expectVector(o.curve.getuuDerivation(t), 0.0, 2.0, 6 * t, 1e-5);
    }
    for (double t : { 0.0, 0.5, 1.0 })
        expectVector(o.curve.getuuuDerivation(t), 0.0, 0.0, 6.0, 1e-2);
    // The third derivative has no band: outside [start, end] it is the zero vector, unreported.
    EXPECT_EQ(captureReports([&] { expectVector(o.curve.getuuuDerivation(1.0 + 0.5e-6), 0, 0, 0, 0); }), "");
}

TEST(ParamCurveTest, DerivativeFailuresAreReportedWithTheirPlaces)
{
    OwnedCurve o(cubic, 0.0, 1.0);
    EXPECT_EQ(captureReports([&] { expectVector(o.curve.getuDerivation(1.5), 0, 0, 0, 0); }),
        errorReport("ParamCurve:getuDerivation", "Not in param-area"));
    EXPECT_EQ(captureReports([&] { expectVector(o.curve.getuuDerivation(-0.1), 0, 0, 0, 0); }),
        errorReport("ParamCurve:getuDerivation", "Not in param-area"));

    // An interval shorter than 1e-6 can only be made by setting its ends.
    o.domain->end = 5e-7;
    // The curve shares the Domain1D, so it sees the changed end at once. t = 0 still lies in [0,
    // 5e-7]; it is the width that is refused, not the parameter.
    EXPECT_EQ(captureReports([&] { expectVector(o.curve.getuDerivation(0.0), 0, 0, 0, 0); }),
        errorReport("ParamSurface:getuDerivation", "Param-area too small"));

    FunctionCurve bare(cubic);
    EXPECT_EQ(captureReports([&] { expectVector(bare.getuDerivation(0.5), 0, 0, 0, 0); }),
        errorReport("ParamCurve:getuDerivation", "Parameters not set"));
}

TEST(ParamCurveTest, CurvatureAndTorsionOfCircleAndHelix)
{
    const double r = 2.0;
    OwnedCurve circle([r](double t) { return P3D(r * std::cos(t), r * std::sin(t), 0.0); }, 0.0, 2 * pi);
    // The helix has curvature 1 / 1.25 = 0.8 and torsion 0.5 / 1.25 = 0.4 at every t. The circle
    // has curvature 0.5 and, being flat, torsion 0.
    const double a = 1.0, b = 0.5;
    OwnedCurve helix([a, b](double t) { return P3D(a * std::cos(t), a * std::sin(t), b * t); }, 0.0, 4 * pi);
    // Up to the ends of the interval, where the third derivative's stencil moves inwards.
    const std::string reports = captureReports([&] {
        for (double t : { 0.0, 1.0, 3.0, 2 * pi }) {
            EXPECT_NEAR(circle.curve.getCurvature(t), 1.0 / r, 1e-6) << t;
            EXPECT_NEAR(circle.curve.getTorsion(t), 0.0, 1e-9) << t;
        }
        for (double t : { 0.0, 0.0001, 2.0, 4 * pi - 0.0001, 4 * pi }) {
            EXPECT_NEAR(helix.curve.getCurvature(t), a / (a * a + b * b), 1e-6) << t;
            // Three differences deep, rounding of the larger coordinates near the end shows.
            EXPECT_NEAR(helix.curve.getTorsion(t), b / (a * a + b * b), 5e-3) << t;
        }
    });
    // An empty text shows that no derivative was refused on the way, even at the ends of the
    // intervals.
    EXPECT_EQ(reports, "");
}

TEST(ParamCurveTest, EqualSamplesIncludeBothEndsAndStepSamplesStopShortOfTheEnd)
{
    OwnedCurve o([](double t) { return P3D(t, 0, 0); }, 0.0, 1.0);
    // An int argument to getPoly is a number of points, a double is a step. Both forms return an
    // array that the caller must free with delete[], hence the unique_ptr<P3D[]>.
    std::unique_ptr<P3D[]> five(o.curve.getPoly(5));
    ASSERT_TRUE(five);
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(five[i].x, 0.25 * i);

    // Drops the five parameters logged above, so that the next comparison sees the step samples
    // alone.
    o.curve.asked.clear();
    std::unique_ptr<P3D[]> byStep(o.curve.getPoly(0.25));
    ASSERT_TRUE(byStep);
    // The interval has 1 / 0.25 = 4 whole steps but gives three samples, one fewer than the steps:
    // neither 0.75 nor 1.0 is asked for. The array carries no length, so a caller has to work out
    // the count by the same rule.
    EXPECT_EQ(o.curve.asked, (std::vector<double> { 0.0, 0.25, 0.5 }));

    // On a reversed interval the step runs backwards.
    OwnedCurve reversed([](double t) { return P3D(t, 0, 0); }, 1.0, 0.0);
    // The step is passed as a positive number; the direction comes from the interval, whose start
    // 1.0 is above its end 0.0.
    std::unique_ptr<P3D[]> back(reversed.curve.getPoly(0.25));
    EXPECT_EQ(reversed.curve.asked, (std::vector<double> { 1.0, 0.75, 0.5 }));
}

TEST(ParamCurveTest, SampleCountsThatCannotBeMetAreRefused)
{
    OwnedCurve o([](double t) { return P3D(t, 0, 0); }, 0.0, 1.0);
    const std::string tooFew = errorReport("ParamCurve::getPoly", "At least two points are needed");
    for (int n : { 1, 0, -4 }) {
        P3D* points = nullptr;
        EXPECT_EQ(captureReports([&] { points = o.curve.getPoly(n); }), tooFew) << n;
        EXPECT_EQ(points, nullptr);
    }
    // A step against the interval's direction, a zero step and one that asks for more samples
    // than any net holds.
    for (double step : { -0.25, 0.0, 1e-12, std::nan("") }) {
        // 1e-12 would ask for about 1e12 samples on this interval, and NaN gives no count at all.
        // The check is for some report, not for its wording.
        P3D* points = nullptr;
        EXPECT_NE(captureReports([&] { points = o.curve.getPoly(step); }), "") << step;
        EXPECT_EQ(points, nullptr) << step;
    }
    // Fewer than one whole step after the first: an empty array.
    std::unique_ptr<P3D[]> none(o.curve.getPoly(0.6));
    // 0.6 fits once into the interval, and one step less one leaves no samples. The pointer is
    // still not null, which tells this empty result from a refusal, and it must be freed like the
    // others.
    EXPECT_TRUE(none);

    FunctionCurve bare(cubic);
    EXPECT_EQ(captureReports([&] { EXPECT_EQ(bare.getPoly(5), nullptr); }),
        errorReport("ParamCurve::getPoly", "Parameters not set"));
    EXPECT_EQ(captureReports([&] { EXPECT_EQ(bare.getNet(5), nullptr); }),
        errorReport("ParamCurve::getNet", "Parameters not set"));
    EXPECT_EQ(captureReports([&] { EXPECT_EQ(bare.getParamNet(0.1), nullptr); }),
        errorReport("ParamCurve::getNet", "Parameters not set"));
    EXPECT_EQ(captureReports([&] { EXPECT_EQ(bare.getAdapParamNet(0.1), nullptr); }),
        errorReport("ParamCurve::getNet", "Parameters not set"));
    // The end points are returned by value and cannot be null, so a curve without an interval
    // answers with a default P3D.
    EXPECT_EQ(bare.getStartPoint(), P3D());
    EXPECT_EQ(bare.getEndPoint(), P3D());
}

TEST(ParamCurveTest, NetsClampTheirParametersIntoTheInterval)
{
    OwnedCurve o([](double t) { return P3D(t, 2 * t, 1); }, 0.0, 1.0);
    Polygon1D params(4, 1);
    const double coords[] = { -0.5, 0.25, 0.75, 3.0 };
    for (int i = 0; i < 4; ++i)
        params.setCoord(i, coords[i]);
    // getNet takes either a polygon of parameters, which the caller keeps, or a number of equally
    // spaced ones. Here -0.5 is moved to 0 and 3.0 to 1, so the last point is (1, 2, 1) and not
    // (3, 6, 1); the vertex count stays at four.
    std::unique_ptr<Polygon3D> net(o.curve.getNet(&params));
    ASSERT_TRUE(net);
    ASSERT_EQ(net->getNumVertices(), 4);
    const double clamped[] = { 0.0, 0.25, 0.75, 1.0 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(net->getPoint(i), P3D(clamped[i], 2 * clamped[i], 1)) << i;

    std::unique_ptr<Polygon3D> three(o.curve.getNet(3));
    ASSERT_TRUE(three);
    ASSERT_EQ(three->getNumVertices(), 3);
    EXPECT_EQ(three->getPoint(1), P3D(0.5, 1.0, 1));
    // Fewer than two parameters become two.
    std::unique_ptr<Polygon3D> two(o.curve.getNet(-3));
    ASSERT_TRUE(two);
    EXPECT_EQ(two->getNumVertices(), 2);
}

TEST(ParamCurveTest, StraightLineNeedsNoRefinementBeyondTheSamplesPerUnit)
{
    Domain1D* unit = new Domain1D();
    ParamLine line(P3D(0, 0, 0), P3D(1, 0, 0));
    line.setDomain(unit);
    double step = 0.0;
    // The second derivative of a line is zero up to rounding, so the tolerance sets no limit on
    // the step. What remains is the sampling setting of 50 per unit, which gives the step 1 / 50
    // and 50 parameters over the unit interval.
    EXPECT_LT(line.getMaxDerivation(0.01, step), 1e-6);
    EXPECT_DOUBLE_EQ(step, 1.0 / 50);
    std::unique_ptr<Polygon1D> net(line.getParamNet(0.01));
    ASSERT_TRUE(net);
    EXPECT_EQ(net->getNumVertices(), 50);
    // One beyond the first holder: this test and the line.
    EXPECT_EQ(unit->getRefCount(), 1);
    unit->unref(); // the line becomes the only holder
}

TEST(ParamCurveTest, ParamNetFollowsTheSecondDerivativeAndTheSetting)
{
    // curveSamplesPerUnit is a setting outside the curve, and this test lowers it to 5 further
    // down, so it is guarded for the tests that follow.
    curve_test::SettingGuard guard(curveSamplesPerUnit);
    // x = 4 t^2: second derivative 8 everywhere.
    OwnedCurve o([](double t) { return P3D(4 * t * t, 0, 0); }, 0.0, 2.0);
    double step = 0.0;
    EXPECT_NEAR(o.curve.getMaxDerivation(0.01, step), 8.0, 1e-5);
    // A chord over a step s strays from the curve by at most s^2 * M / 8, where M bounds the
    // second derivative. Solved for s with tolerance 0.01 and M = 8 this gives sqrt(0.08 / 8) =
    // 0.1.
    EXPECT_NEAR(step, std::sqrt(8 * 0.01 / 8.0), 1e-7); // 0.1
    std::unique_ptr<Polygon1D> net(o.curve.getParamNet(0.01));
    ASSERT_TRUE(net);
    // 2 / 0.1 = 20 steps, raised to 2 * 50 = 100 by the setting.
    EXPECT_EQ(net->getNumVertices(), 100);

    // At 5 per unit the setting asks for just 2 * 5 = 10 parameters, so the tolerance decides:
    // sqrt(8 * 0.0001 / 8) = 0.01.
    curveSamplesPerUnit = 5;
    net.reset(o.curve.getParamNet(0.0001));
    ASSERT_TRUE(net);
    // 2 / 0.01 steps; the measured bound may round the count down by one.
    EXPECT_NEAR(net->getNumVertices(), 200, 1);
    // Whatever the count is rounded to, the net must begin and end exactly on the interval's ends.
    EXPECT_DOUBLE_EQ(net->getCoord(0), 0.0);
    EXPECT_DOUBLE_EQ(net->getCoord(net->getNumVertices() - 1), 2.0);

    // A tolerance that would need an unbounded number of parameters is refused, not allocated.
    EXPECT_NE(captureReports([&] { EXPECT_EQ(o.curve.getParamNet(0.0), nullptr); }), "");
    // 1e-30 gives a step of 1e-15 and so about 2e15 parameters over the interval; a tolerance of 0
    // gives no positive step at all.
    EXPECT_NE(captureReports([&] { EXPECT_EQ(o.curve.getAdapParamNet(1e-30), nullptr); }), "");
}

TEST(ParamCurveTest, AdaptiveNetOfCollinearSamplesKeepsTheEnds)
{
    // The speed changes along t but the points stay on the x axis. Each sample has distance 0 from
    // the chord between the ends, so no inner one is kept.
    OwnedCurve o([](double t) { return P3D(t * t * t, 0, 0); }, 0.0, 1.0);
    std::unique_ptr<Polygon1D> net(o.curve.getAdapParamNet(0.001));
    ASSERT_TRUE(net);
    ASSERT_EQ(net->getNumVertices(), 2);
    EXPECT_EQ(coordsOf(*net), (std::vector<double> { 0.0, 1.0 }));
    const GrVertexArray* vertices = net->getVertexArray();
    ASSERT_TRUE(vertices);
    EXPECT_TRUE(vertices->getMode() & 16);
    // An inner parameter carries in its alpha the distance at which it was inserted. The ends are
    // not inserted by distance and carry -100 instead, a value no distance can take.
    EXPECT_FLOAT_EQ(vertices->getAlpha(0), -100.0f);
    EXPECT_FLOAT_EQ(vertices->getAlpha(1), -100.0f);
}

TEST(ParamCurveTest, AdaptiveNetKeepsEverySampleWithinTheToleranceOfItsChord)
{
    const double tolerance = 0.01;
    OwnedCurve o([](double t) { return P3D(std::cos(t), std::sin(t), 0.2 * t); }, 0.0, pi);
    std::unique_ptr<Polygon1D> net(o.curve.getAdapParamNet(tolerance));
    // The plain net for the same tolerance supplies the dense samples: the adaptive net must keep
    // fewer of them and still stay close to them all.
    std::unique_ptr<Polygon1D> samples(o.curve.getParamNet(tolerance));
    ASSERT_TRUE(net);
    ASSERT_TRUE(samples);
    const std::vector<double> kept = coordsOf(*net);
    // On the unit circle a chord strays by 1 - cos(w / 2) over an angle w, which reaches 0.01 at w
    // = 0.283. Half a turn then takes pi / 0.283, about 11 chords, so 10 parameters is a cautious
    // lower limit.
    ASSERT_GE(kept.size(), 10u); // a chord of the unit circle within 0.01 spans about 0.3 at most
    EXPECT_LT(kept.size(), static_cast<size_t>(samples->getNumVertices()));
    EXPECT_FLOAT_EQ(kept.front(), 0.0);
    EXPECT_FLOAT_EQ(kept.back(), static_cast<float>(pi));
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));

    // Every kept inner sample was inserted at a distance of at least the tolerance.
    const GrVertexArray* vertices = net->getVertexArray();
    EXPECT_FLOAT_EQ(vertices->getAlpha(0), -100.0f);
    EXPECT_FLOAT_EQ(vertices->getAlpha(static_cast<int>(kept.size()) - 1), -100.0f);
    // The loop leaves out the first and last entries, whose alpha of -100 would fail the
    // comparison.
    for (int k = 1; k + 1 < static_cast<int>(kept.size()); ++k)
        EXPECT_GE(vertices->getAlpha(k), tolerance) << k;

    // Every sample lies within the tolerance of the chord over it.
    size_t span = 0;
    for (int i = 0; i < samples->getNumVertices(); ++i) {
        const double t = samples->getCoord(i);
        // Samples come in ascending order, so span moves forward only and one pass is enough. The
        // bound on span keeps kept[span + 1] valid for the last chord, even if rounding puts a
        // sample just past the last kept parameter.
        while (span + 2 < kept.size() && t > kept[span + 1])
            ++span;
        const P3D a = o.curve.f(kept[span]);
        const P3D b = o.curve.f(kept[span + 1]);
        const P3D p = o.curve.f(t);
        const V3D ab = b - a;
        // s is the position of the foot along the chord, clamped so that the distance is measured
        // to the segment and not to the endless line through it.
        const double s = std::clamp(dot(p - a, ab) / dot(ab, ab), 0.0, 1.0);
        const P3D foot = a + s * ab;
        EXPECT_LT(distance(p, foot), tolerance + 1e-6) << t;
    }
}

TEST(ParamCurveTest, ArcLengthSumsTheHundredthStepsBeforeTheParameter)
{
    OwnedCurve o([](double t) { return P3D(2 * t, 0, 0); }, 0.0, 1.0);
    // The hundredth steps that end before 0.505 reach 0.50, and at speed 2 this is a length of
    // 1.0. For 0.005 not even the first step is complete, so the length is 0.
    EXPECT_NEAR(o.curve.getArcLength(0.505), 1.0, 1e-9);
    EXPECT_NEAR(o.curve.getArcLength(0.005), 0.0, 1e-12);
    EXPECT_EQ(o.curve.getArcLength(-1.0), 0.0);
    // A parameter past the end gives the length of the whole interval. Rounding may lose the last
    // step, so both 99 * 0.02 = 1.98 and 100 * 0.02 = 2.0 are accepted.
    const double whole = o.curve.getArcLength(7.0);
    EXPECT_GE(whole, 1.98 - 1e-9);
    EXPECT_LE(whole, 2.0 + 1e-9);

    // A start so large that a hundredth of the interval vanishes against it still ends.
    OwnedCurve far([](double t) { return P3D(t, 0, 0); }, 1e17, 1e17 + 64.0);
    // Doubles near 1e17 are 16 apart, so adding the step of 0.64 changes nothing. A loop waiting
    // for such a sum to reach the end would never stop.
    EXPECT_GE(far.curve.getArcLength(1e17 + 64.0), 0.0);
}

TEST(ParamCurveTest, CurvesHoldOneReferenceOnTheirInterval)
{
    Domain1D* first = new Domain1D(0.0, 2.0);
    Domain1D* second = new Domain1D(0.0, 3.0);
    {
        FunctionCurve a(cubic, first);
        FunctionCurve b(cubic, first);
        // Three holders, the test and two curves, give a count of 2.
        EXPECT_EQ(first->getRefCount(), 2);
        double start = -1, end = -1;
        a.getDomain(start, end);
        EXPECT_EQ(start, 0.0);
        EXPECT_EQ(end, 2.0);
        a.setDomain(second);
        // Moving a to the second interval releases its hold on the first, which leaves the test
        // and b.
        EXPECT_EQ(first->getRefCount(), 1);
        EXPECT_EQ(second->getRefCount(), 1);
        // Setting the same interval again keeps it alive.
        a.setDomain(second);
        // The count neither grows nor falls: the new hold is matched by the release of the old
        // one.
        EXPECT_EQ(second->getRefCount(), 1);
        EXPECT_EQ(a.getEndPoint(), cubic(3.0));
    }
    // Both curves are gone and the test is the single holder of each interval, so it has to free
    // them itself.
    EXPECT_EQ(first->getRefCount(), 0);
    EXPECT_EQ(second->getRefCount(), 0);
    first->unrefAndDelete();
    second->unrefAndDelete();

    FunctionCurve bare(cubic);
    // Values of -1 show that getDomain writes 0 to both ends even when it fails.
    double start = -1, end = -1;
    EXPECT_EQ(captureReports([&] { bare.getDomain(start, end); }),
        errorReport("ParamCurve::getDomain", "Parameters not set"));
    EXPECT_EQ(start, 0.0);
    EXPECT_EQ(end, 0.0);
}

TEST(ParamCurveTest, BaseCurveHasNoPointMapAndReportsItsTypeAndReservedValues)
{
    ParamCurve base;
    // Starts away from the default point, so that the value returned by the failing call shows.
    P3D p(1, 1, 1);
    EXPECT_EQ(captureReports([&] { p = base.getPoint(0.5); }),
        errorReport("ParamCurve::getPoint", "tried to call unimplemented getPoint"));
    EXPECT_EQ(p, P3D());
    EXPECT_EQ(base.getTypeId(), GeoObjectTypeId("ParamCurve"));
    EXPECT_EQ(base.getReserved1(), -1);
    EXPECT_EQ(base.getReserved2(), -1);
    const CurveWithBorder border;
    EXPECT_EQ(border.getTypeId(), GeoObjectTypeId("CurveWithBorder"));
    EXPECT_EQ(border.getStartPoint(), P3D());
}

TEST(ParamLineTest, MapsTheIntervalFromZeroOntoTheSegment)
{
    ParamLine line(P3D(0, 0, 0), P3D(2, 0, 0));
    // The ends are known without an interval.
    EXPECT_EQ(line.getStartPoint(), P3D(0, 0, 0));
    EXPECT_EQ(line.getEndPoint(), P3D(2, 0, 0));
    EXPECT_EQ(captureReports([&] { EXPECT_EQ(line.getPoint(0.5), P3D()); }),
        errorReport("ParamLine::getPoint", "Parameters not set"));

    Domain1D* unit = new Domain1D();
    line.setDomain(unit);
    // Hands the test's own hold over to the line, which now keeps the interval alive alone.
    unit->unref();
    EXPECT_EQ(line.getPoint(0.25), P3D(0.5, 0, 0));
    // Parameters beyond the interval are not clamped but extend the line: 1.5 * 2 = 3.
    EXPECT_EQ(line.getPoint(1.5), P3D(3, 0, 0));
    expectVector(line.getuDerivation(0.5), 2, 0, 0, 1e-9);
    EXPECT_EQ(line.getTypeId(), GeoObjectTypeId("ParamLine"));

    // [2, 4]: t is divided by the width only.
    Domain1D* shifted = new Domain1D(2.0, 4.0);
    line.setDomain(shifted);
    shifted->unref();
    // The width is 2, so t = 1 is halfway along the segment, although 1 lies outside [2, 4].
    EXPECT_EQ(line.getPoint(1.0), P3D(1, 0, 0));

    // A line always answers with the two parameters 0 and 1, whatever the tolerance or interval.
    // Even a tolerance of 0, which a general curve refuses, is accepted.
    for (double tolerance : { 0.0, 1e-9, 0.5, 100.0 }) {
        std::unique_ptr<Polygon1D> net(line.getAdapParamNet(tolerance));
        ASSERT_TRUE(net);
        EXPECT_EQ(coordsOf(*net), (std::vector<double> { 0.0, 1.0 }));
    }
}

} // namespace param_curve_test
