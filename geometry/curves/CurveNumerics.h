#pragma once

// Numeric schemes shared by the space curves and the plane curves. A plane curve hands its points
// in as space points with z = 0, which leaves x and y of every result as the plane computation
// would give them.

#include "geometry/base/ErrorReporting.h"
#include "geometry/base/P3D.h"
#include "geometry/base/V3D.h"
#include "geometry/curves/Domain1D.h"

#include <cmath>
#include <new>
#include <vector>

class Polygon1D;

namespace curve_numerics {

// The most samples a curve computes or allocates for one net: a guard against tolerances and
// intervals that would ask for an unbounded number of them.
constexpr int maxSamples = 10000000;

// The derivative step, and the reach of the central schemes.
constexpr double step = 0.0001;
constexpr double centralReach = 0.0002;

// Common tests of the first and second derivative: t inside the interval, the interval not
// shorter than 1e-6.
inline bool derivativeAllowed(const Domain1D& d, double t, const char* tooSmallWhere)
{
    if (!d.isInside(t)) {
        reportError(4, "ParamCurve:getuDerivation", "Not in param-area");
        return false;
    }
    if (std::fabs(d.end - d.start) < 1e-6) {
        reportError(4, tooSmallWhere, "Param-area too small");
        return false;
    }
    return true;
}

// The step of a one-sided scheme: halved until t + 4h (direction +1) or t - 4h (-1) lies inside.
// It ends because t itself lies inside, with a band of 1e-6.
inline double oneSidedStep(const Domain1D& d, double t, double direction)
{
    double h = step;
    while (h > 0.0 && !d.isInside(t + direction * 4.0 * h))
        h *= 0.5;
    return h;
}

inline V3D toVector(const P3D& p)
{
    return V3D(p.x, p.y, p.z);
}

// First derivative of f: central fourth-order differences inside, one-sided ones near an end.
template<class F> V3D firstDerivative(const Domain1D& d, double t, const char* tooSmallWhere, F f)
{
    if (!derivativeAllowed(d, t, tooSmallWhere))
        return V3D();
    if (d.isInside(t - centralReach) && d.isInside(t + centralReach)) {
        const double h = step;
        return 6666.666666666666 * (toVector(f(t + h)) - toVector(f(t - h)))
            + 833.3333333333333 * (toVector(f(t - 2 * h)) - toVector(f(t + 2 * h)));
    }
    const double direction = d.isInside(t - centralReach) ? -1.0 : 1.0;
    const double h = oneSidedStep(d, t, direction);
    const V3D f0 = toVector(f(t));
    V3D diff[5];
    for (int k = 1; k <= 4; ++k)
        diff[k] = toVector(f(t + direction * k * h)) - f0;
    const V3D sum = 4.0 * diff[1] - 3.0 * diff[2] + (4.0 / 3.0) * diff[3] - 0.25 * diff[4];
    return (direction / h) * sum;
}

// Second derivative of f, with the same tests and choice of scheme as the first.
template<class F> V3D secondDerivative(const Domain1D& d, double t, const char* tooSmallWhere, F f)
{
    if (!derivativeAllowed(d, t, tooSmallWhere))
        return V3D();
    if (d.isInside(t - centralReach) && d.isInside(t + centralReach)) {
        const double h = step;
        const V3D f0 = toVector(f(t));
        const V3D near = toVector(f(t + h)) - 2.0 * f0 + toVector(f(t - h));
        const V3D far = toVector(f(t + 2 * h)) - 2.0 * f0 + toVector(f(t - 2 * h));
        return 1e8 * ((4.0 / 3.0) * near - (1.0 / 12.0) * far);
    }
    // Exact for cubics, in either direction with the same sign.
    const double direction = d.isInside(t - centralReach) ? -1.0 : 1.0;
    const double h = oneSidedStep(d, t, direction);
    V3D fk[5];
    for (int k = 0; k <= 4; ++k)
        fk[k] = toVector(f(t + direction * k * h));
    const V3D sum = 3.0 * fk[0] - 9.0 * fk[1] + 10.0 * fk[2] - 5.0 * fk[3] + fk[4];
    return (1.0 / (h * h)) * sum;
}

// Third derivative from the second derivative g by the four-point staggered difference of step
// 0.0001; the zero vector, unreported, outside [start, end] (an interval with start > end has no
// inside here). Within 0.00015 of an end the stencil is moved inwards, so that g is only asked
// for parameters of the interval.
template<class G> V3D thirdDerivative(const Domain1D& d, double t, G g)
{
    if (!(d.start <= t && t <= d.end))
        return V3D();
    const double reach = 0.00015;
    if (d.end - d.start >= 2 * reach) {
        if (t < d.start + reach)
            t = d.start + reach;
        else if (t > d.end - reach)
            t = d.end - reach;
    }
    const V3D sum = g(t - reach) - 27.0 * g(t - 0.00005) + 27.0 * g(t + 0.00005) - g(t + reach);
    return 416.66666666666663 * sum;
}

// The length of the polygon through 100 equal steps of the interval, up to the last sample
// before t (the piece from there to t is not added).
template<class F> double arcLength(const Domain1D& d, double t, F f)
{
    if (t < d.start)
        return 0.0;
    if (t > d.end)
        t = d.end;
    const double dt = (d.end - d.start) / 100.0;
    if (!(dt > 0.0))
        return 0.0;
    double length = 0.0;
    P3D p = f(d.start);
    // At most the 100 steps of the interval, also where rounding would let s stand still.
    int steps = 0;
    for (double s = d.start + dt; s < t && steps <= 100; s += dt, ++steps) {
        const P3D q = f(s);
        length += distance(q, p);
        p = q;
    }
    return length;
}

// The largest squared length of g over count + 1 equal steps of the interval, count = |W N + 0.5|
// for the interval's width W and N samples per unit (at most maxSamples steps).
template<class G> double maxSquaredLength(const Domain1D& d, int samplesPerUnit, G squaredLength)
{
    const double width = d.end - d.start;
    double countValue = std::fabs(width * samplesPerUnit + 0.5);
    if (!(countValue <= maxSamples)) {
        reportError(1, "ParamCurve::getMaxDerivation", "Too many samples, sampling %d", maxSamples);
        countValue = maxSamples;
    }
    const int count = static_cast<int>(countValue);
    const double dt = width / count;
    double max = 0.0;
    for (int i = 0; i < count; ++i) {
        const double value = squaredLength(d.start + i * dt);
        if (value > max)
            max = value;
    }
    return max;
}

// A sample count computed from a tolerance or a setting, checked before it becomes an int:
// -1 (reported at where) when it is not finite or above maxSamples; negative counts become 0.
int checkedSampleCount(double count, const char* where);

// A new array of count points of the curve from start by step; null (reported at where) when count
// is not a usable sample count.
template<class Point, class Curve>
Point* samplePoints(const Curve& curve, double start, double step, double count, const char* where)
{
    const int n = checkedSampleCount(count, where);
    if (n < 0)
        return nullptr;
    Point* points = new (std::nothrow) Point[n];
    if (!points) {
        reportError(7, where, "Out of memory");
        return nullptr;
    }
    for (int i = 0; i < n; ++i)
        points[i] = curve.getPoint(start + i * step);
    return points;
}

// Samples from the start by step (its sign follows the interval), stopping short of the end: one
// less than the number of whole steps. A step that gives no count or a negative one is reported.
template<class Point, class Curve>
Point* samplesByStep(const Curve& curve, const Domain1D& d, double step, const char* where)
{
    const double width = d.end - d.start;
    if (width < 0.0)
        step = -step;
    const double count = std::trunc(width / step) - 1.0;
    if (count < 0.0) {
        reportError(4, where, "Step does not fit the parameter interval");
        return nullptr;
    }
    return samplePoints<Point>(curve, d.start, step, count, where);
}

// n equally spaced samples, both ends included; fewer than 2 are reported.
template<class Point, class Curve> Point* equalSamples(const Curve& curve, const Domain1D& d, int n, const char* where)
{
    if (n < 2) {
        reportError(4, where, "At least two points are needed");
        return nullptr;
    }
    return samplePoints<Point>(curve, d.start, (d.end - d.start) / (n - 1), n, where);
}

// The parameter polygon over [start, end] with count equally spaced vertices (at least 2); null
// (reported at where) when count is not a usable sample count.
Polygon1D* makeParamNet(double start, double end, double count, const char* where);

// The adaptive parameter polygon: a top-down split of the samples at the sample farthest from its
// chord, as long as that distance reaches the tolerance. params holds the samples' parameters and
// points their positions. The kept samples, in order, become the vertices of the result; each
// carries the chord distance at which it was inserted (-100 for the two ends) in the attribute of
// attributeMode (a mode bit of the vertex arrays: alpha or intensity).
Polygon1D* makeAdaptiveParamNet(
    const Polygon1D& params, const std::vector<P3D>& points, double tolerance, int attributeMode);

} // namespace curve_numerics
