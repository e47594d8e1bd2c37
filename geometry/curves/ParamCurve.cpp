/*
 * Derives samples, polylines, derivatives and lengths of a space curve from its interval and the
 * virtual getPoint. Work to a tolerance runs as a chain: getMaxDerivation estimates the largest
 * second derivative and a step, getParamNet turns that into a number of equally spaced parameters,
 * getNet evaluates the points, and getAdapParamNet passes parameters and points on to build the
 * adaptive polygon. The base getPoint only reports, so a subclass has to override it, and
 * setDomain has to come before the base methods can evaluate anything.
 */
#include "geometry/curves/ParamCurve.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/curves/CurveNumerics.h"
#include "geometry/curves/Domain1D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/Polygon1D.h"
#include "geometry/meshes/Polygon3D.h"

#include <cmath>
#include <vector>

int curveSamplesPerUnit = 50;

ParamCurve::~ParamCurve()
{
    if (domain)
        domain->unrefAndDelete();
}

GeoObjectTypeId ParamCurve::getTypeId() const
{
    static const GeoObjectTypeId id("ParamCurve");
    return id;
}

bool ParamCurve::hasDomain(const char* where) const
{
    if (domain)
        return true;
    reportError(4, where, "Parameters not set");
    return false;
}

P3D ParamCurve::getStartPoint() const
{
    // Calls the virtual getPoint, so a subclass that overrides only that gets matching end points.
    // A missing interval is not reported here.
    return domain ? getPoint(domain->start) : P3D();
}

P3D ParamCurve::getEndPoint() const
{
    return domain ? getPoint(domain->end) : P3D();
}

P3D ParamCurve::getPoint(double) const
{
    reportError(4, "ParamCurve::getPoint", "tried to call unimplemented getPoint");
    return P3D();
}

P3D* ParamCurve::getPoly(double step) const
{
    if (!hasDomain("ParamCurve::getPoly"))
        return nullptr;
    return curve_numerics::samplesByStep<P3D>(*this, *domain, step, "ParamCurve::getPoly");
}

P3D* ParamCurve::getPoly(int n) const
{
    if (!hasDomain("ParamCurve::getPoly"))
        return nullptr;
    return curve_numerics::equalSamples<P3D>(*this, *domain, n, "ParamCurve::getPoly");
}

Polygon3D* ParamCurve::getNet(const Polygon1D* params) const
{
    if (!hasDomain("ParamCurve::getNet"))
        return nullptr;
    if (!params)
        return nullptr;
    Polygon3D* net = new Polygon3D(*params);
    GrVertexArray* vertices = net->getVertexArray();
    if (!vertices)
        return net;
    // The ends are sorted first because the interval may run backwards. For an interval from 1 to
    // 0, a parameter of 1.2 is clamped to 1 and one of -0.3 to 0.
    const double lo = domain->start < domain->end ? domain->start : domain->end;
    const double hi = domain->start < domain->end ? domain->end : domain->start;
    const int n = vertices->getCount();
    for (int i = 0; i < n; ++i) {
        double t = params->getCoord(i);
        if (t < lo)
            t = lo;
        if (t > hi)
            t = hi;
        vertices->setPoint(i, getPoint(t));
        vertices->setNormal(i, V3D());
    }
    return net;
}

Polygon3D* ParamCurve::getNet(int n) const
{
    if (!hasDomain("ParamCurve::getNet"))
        return nullptr;
    Polygon1D* params = curve_numerics::makeParamNet(domain->start, domain->end, n, "ParamCurve::getNet");
    if (!params)
        return nullptr;
    Polygon3D* net = getNet(params);
    // The parameters are needed only while the points are evaluated; the net goes to the caller.
    delete params;
    return net;
}

Polygon1D* ParamCurve::getAdapParamNet(double tolerance) const
{
    // The starting polygon is equally spaced and already fine enough for the tolerance by
    // getParamNet's estimate. It and its sampled points are temporaries, freed here on the way
    // out; only the adaptive polygon is handed to the caller.
    Polygon1D* params = getParamNet(tolerance);
    if (!params)
        return nullptr;
    Polygon3D* samples = getNet(params);
    Polygon1D* result = nullptr;
    if (samples) {
        const int n = samples->getNumVertices();
        std::vector<P3D> points(n);
        for (int i = 0; i < n; ++i)
            points[i] = samples->getPoint(i);
        result = curve_numerics::makeAdaptiveParamNet(*params, points, tolerance, 16);
        delete samples;
    }
    delete params;
    return result;
}

double ParamCurve::getMaxDerivation(double tolerance, double& step) const
{
    if (!hasDomain("ParamCurve::getMaxDerivation")) {
        step = 0.0;
        return 0.0;
    }
    const int samplesPerUnit = curveSamplesPerUnit;
    // Squared lengths are compared, so one square root after the search is enough. The lambda
    // calls the virtual getuuDerivation, so a subclass with an exact second derivative improves
    // the estimate.
    const double max2 = curve_numerics::maxSquaredLength(*domain, samplesPerUnit, [this](double t) {
        const V3D v = getuuDerivation(t);
        return v.x * v.x + v.y * v.y + v.z * v.z;
    });
    const double max = std::sqrt(max2);
    // A chord over a parameter step h deviates by about h * h * max / 8, and solving for h gives
    // the root below. Tolerance 0.01 with max 2 gives a step of 0.2. For a nearly straight curve
    // that division would blow up, so the sampling step is used instead, 0.02 at the starting
    // setting.
    if (max < 1e-6)
        step = 1.0 / samplesPerUnit;
    else
        step = std::sqrt(8.0 * tolerance / max);
    return max;
}

Polygon1D* ParamCurve::getParamNet(double tolerance) const
{
    if (!hasDomain("ParamCurve::getNet"))
        return nullptr;
    double step = 0.0;
    // Must run before step is read below, since it fills step in.
    const double max = getMaxDerivation(tolerance, step);
    const double width = domain->end - domain->start;
    const double fromSetting = width * curveSamplesPerUnit;
    double count = std::trunc(fromSetting);
    if (std::fabs(max) >= 1e-6) {
        count = std::trunc(std::fabs(width) / step);
        // The global setting is a lower bound on the count. A width of 2 at 50 samples per unit
        // asks for 100, so a step of 0.2, which alone would give 10, is raised to 100.
        if (count < fromSetting)
            count = std::trunc(fromSetting);
    }
    return curve_numerics::makeParamNet(domain->start, domain->end, count, "ParamCurve::getNet");
}

void ParamCurve::getDomain(double& start, double& end) const
{
    if (!hasDomain("ParamCurve::getDomain")) {
        start = 0.0;
        end = 0.0;
        return;
    }
    start = domain->start;
    end = domain->end;
}

void ParamCurve::setDomain(Domain1D* d)
{
    // The new reference first, so that setting the same interval again cannot delete it.
    if (d)
        d->ref();
    if (domain)
        domain->unrefAndDelete();
    domain = d;
}

double ParamCurve::getArcLength(double t) const
{
    if (!hasDomain("ParamCurve::getArcLength"))
        return 0.0;
    return curve_numerics::arcLength(*domain, t, [this](double s) { return getPoint(s); });
}

V3D ParamCurve::getuDerivation(double t) const
{
    if (!hasDomain("ParamCurve:getuDerivation"))
        return V3D();
    return curve_numerics::firstDerivative(
        *domain, t, "ParamSurface:getuDerivation", [this](double s) { return getPoint(s); });
}

V3D ParamCurve::getuuDerivation(double t) const
{
    if (!hasDomain("ParamCurve:getuDerivation"))
        return V3D();
    return curve_numerics::secondDerivative(
        *domain, t, "ParamSurface:getuDerivation", [this](double s) { return getPoint(s); });
}

V3D ParamCurve::getuuuDerivation(double t) const
{
    if (!domain)
        return V3D();
    // Built from second derivatives, not from points, so an overridden getuuDerivation carries
    // through to here and to the torsion.
    return curve_numerics::thirdDerivative(*domain, t, [this](double s) { return getuuDerivation(s); });
}

double ParamCurve::getCurvature(double t) const
{
    const V3D d1 = getuDerivation(t);
    const V3D d2 = getuuDerivation(t);
    const double speed = d1.length();
    // For a circle of radius 2 run through by its angle, both derivatives have length 2 and are
    // perpendicular, so this gives 4 / 8 = 0.5, the reciprocal of the radius.
    return cross(d1, d2).length() / (speed * speed * speed);
}

double ParamCurve::getTorsion(double t) const
{
    const V3D c = cross(getuDerivation(t), getuuDerivation(t));
    const double c2 = dot(c, c);
    // The cross product vanishes where the derivatives are parallel, as on a straight piece;
    // torsion is then taken as 0 instead of dividing by almost nothing. For the helix (cos t, sin
    // t, t), c2 is 2 and the dot product 1, giving 0.5.
    if (c2 > 1e-15)
        return dot(c, getuuuDerivation(t)) / c2;
    return 0.0;
}
