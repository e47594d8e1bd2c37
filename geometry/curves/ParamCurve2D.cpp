/*
 * Derives samples, polylines, derivatives and lengths of a plane curve from its interval and the
 * virtual getPoint. The numerical helpers for derivatives, arc length and adaptive polygons work
 * on space points, so plane points are lifted to z = 0 on the way in and vectors flattened on the
 * way out. Work to a tolerance goes from getMaxDerivation through getParamNet and getNet to
 * getAdapParamNet. Bounding box, text form and normalisation are placeholders for subclasses to
 * override.
 */
#include "geometry/curves/ParamCurve2D.h"

#include "geometry/base/BBox2D.h"
#include "geometry/base/ErrorReporting.h"
#include "geometry/curves/CurveNumerics.h"
#include "geometry/curves/Domain1D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/Polygon1D.h"
#include "geometry/meshes/Polygon2D.h"

#include <cmath>
#include <vector>

int curve2DSamplesPerUnit = 10;

namespace {

// Lifting to z = 0 changes no distances, so lengths and chord deviations computed in space hold
// for the plane curve as well.
P3D inSpace(const P2D& p)
{
    return P3D(p.x, p.y, 0.0);
}

// Drops the z component, the counterpart of the lift above.
V2D inPlane(const V3D& v)
{
    return V2D(v.x, v.y);
}

} // namespace

ParamCurve2D::ParamCurve2D(Domain1D* d)
    : domain(d)
{
    // Matches the release in the destructor, so the caller keeps its own reference on the
    // interval.
    if (domain)
        domain->ref();
}

ParamCurve2D::~ParamCurve2D()
{
    if (domain)
        domain->unrefAndDelete();
}

GeoObjectTypeId ParamCurve2D::getTypeId() const
{
    static const GeoObjectTypeId id("ParamCurve2D");
    return id;
}

bool ParamCurve2D::hasDomain(const char* where) const
{
    if (domain)
        return true;
    reportError(4, where, "Parameters not set");
    return false;
}

P2D ParamCurve2D::getStartPoint() const
{
    // Calls the virtual getPoint, so a subclass that overrides only that gets matching end points.
    // A missing interval is not reported here.
    return domain ? getPoint(domain->start) : P2D();
}

P2D ParamCurve2D::getEndPoint() const
{
    return domain ? getPoint(domain->end) : P2D();
}

P2D ParamCurve2D::getPoint(double) const
{
    reportError(4, "ParamCurve2D::getPoint", "tried to call unimplemented getPoint");
    return P2D();
}

P2D* ParamCurve2D::getPoly(double step) const
{
    if (!hasDomain("ParamCurve2D::getPoly"))
        return nullptr;
    return curve_numerics::samplesByStep<P2D>(*this, *domain, step, "ParamCurve2D::getPoly");
}

P2D* ParamCurve2D::getPoly(int n) const
{
    if (!hasDomain("ParamCurve2D::getPoly"))
        return nullptr;
    return curve_numerics::equalSamples<P2D>(*this, *domain, n, "ParamCurve2D::getPoly");
}

Polygon2D* ParamCurve2D::getNet(const Polygon1D* params) const
{
    // A missing interval is reported, while a null polygon gives null silently.
    if (!hasDomain("ParamCurve::getNet") || !params)
        return nullptr;
    Polygon2D* net = new Polygon2D(*params);
    const int n = net->getNumVertices();
    for (int i = 0; i < n; ++i)
        net->setPoint(i, getPoint(params->getCoord(i)));
    return net;
}

Polygon2D* ParamCurve2D::getNet(int n) const
{
    if (!hasDomain("ParamCurve2D::getNet"))
        return nullptr;
    Polygon1D* params = curve_numerics::makeParamNet(domain->start, domain->end, n, "ParamCurve2D::getNet");
    if (!params)
        return nullptr;
    Polygon2D* net = getNet(params);
    // Only the parameters are temporary; the net built from them goes to the caller.
    delete params;
    return net;
}

Polygon1D* ParamCurve2D::getAdapParamNet(double tolerance) const
{
    Polygon1D* params = getParamNet(tolerance);
    if (!params)
        return nullptr;
    Polygon2D* samples = getNet(params);
    Polygon1D* result = nullptr;
    if (samples) {
        const int n = samples->getNumVertices();
        // The adaptive helper is shared with the space curves and takes space points, so the
        // samples are copied over with z = 0.
        std::vector<P3D> points(n);
        for (int i = 0; i < n; ++i)
            points[i] = inSpace(samples->getPoint(i));
        result = curve_numerics::makeAdaptiveParamNet(*params, points, tolerance, 1);
        delete samples;
    }
    delete params;
    return result;
}

double ParamCurve2D::getMaxDerivation(double tolerance, double& step) const
{
    if (!hasDomain("ParamCurve2D::getMaxDerivation")) {
        step = 0.0;
        return 0.0;
    }
    const int samplesPerUnit = curve2DSamplesPerUnit;
    // Squared lengths are compared, so the root is taken once after the search. The virtual
    // getuuDerivation is called, so an exact override in a subclass is used.
    const double max2 = curve_numerics::maxSquaredLength(*domain, samplesPerUnit, [this](double t) {
        const V2D v = getuuDerivation(t);
        return v.x * v.x + v.y * v.y;
    });
    const double max = std::sqrt(max2);
    // A nearly straight curve would lead to a division by almost zero; the huge step stands for no
    // limit and passes the check below unchanged.
    if (max < 1e-6)
        step = 1e30;
    else
        step = std::sqrt(8.0 * tolerance / max);
    // The setting bounds the step from below, so it limits the density here, while in ParamCurve
    // it guarantees a minimum count. At 10 samples per unit, tolerance 0.001 with max 8 gives
    // about 0.032, which is raised to 0.1; tolerance 0.01 with max 2 gives 0.2, which stays.
    if (1.0 / samplesPerUnit > step)
        step = 1.0 / samplesPerUnit;
    return max;
}

Polygon1D* ParamCurve2D::getParamNet(double tolerance) const
{
    if (!hasDomain("ParamCurve::getNet"))
        return nullptr;
    // ParamLine2D's override returns 0 without writing step, so the initial value stands; the
    // count below does not read step in that case.
    double step = 0.0;
    const double max = getMaxDerivation(tolerance, step);
    // A maximum below 1e-6 selects a fixed 1000 and ignores step. Otherwise an interval of width 1
    // with step 0.2 gives 5, and fabs keeps the count positive for a reversed interval.
    const double count = std::fabs(max) < 1e-6 ? 1000.0 : std::trunc(std::fabs(domain->end - domain->start) / step);
    return curve_numerics::makeParamNet(domain->start, domain->end, count, "ParamCurve::getNet");
}

void ParamCurve2D::getDomain(double& start, double& end) const
{
    if (!hasDomain("ParamCurve2D::getDomain")) {
        start = 0.0;
        end = 0.0;
        return;
    }
    start = domain->start;
    end = domain->end;
}

void ParamCurve2D::setDomain(Domain1D* d)
{
    // The new reference first, so that setting the same interval again cannot delete it.
    if (d)
        d->ref();
    if (domain)
        domain->unrefAndDelete();
    domain = d;
}

double ParamCurve2D::getArcLength(double t) const
{
    if (!hasDomain("ParamCurve2D::getArcLength"))
        return 0.0;
    // The lifted points all have z = 0, so the length in space equals the length in the plane.
    return curve_numerics::arcLength(*domain, t, [this](double s) { return inSpace(getPoint(s)); });
}

V2D ParamCurve2D::getuDerivation(double t) const
{
    if (!hasDomain("ParamCurve:getuDerivation"))
        return V2D();
    return inPlane(curve_numerics::firstDerivative(
        *domain, t, "ParamCurve::getuDerivation", [this](double s) { return inSpace(getPoint(s)); }));
}

V2D ParamCurve2D::getuuDerivation(double t) const
{
    if (!hasDomain("ParamCurve:getuDerivation"))
        return V2D();
    return inPlane(curve_numerics::secondDerivative(
        *domain, t, "ParamCurve::getuDerivation", [this](double s) { return inSpace(getPoint(s)); }));
}

V2D ParamCurve2D::getuuuDerivation(double t) const
{
    if (!domain)
        return V2D();
    // Differentiates the second derivative once more instead of starting from points, so an
    // overridden getuuDerivation carries through. The vector is widened by hand because inSpace
    // takes points.
    return inPlane(curve_numerics::thirdDerivative(*domain, t, [this](double s) {
        const V2D v = getuuDerivation(s);
        return V3D(v.x, v.y, 0.0);
    }));
}

double ParamCurve2D::getCurvature(double t) const
{
    const double speed = getuDerivation(t).length();
    return getuuDerivation(t).length() / (speed * speed * speed);
}

BBox2D ParamCurve2D::getBoundingBox2D() const
{
    reportError(4, "ParamCurve2D::getBoundingBox2D()", "-> pure virtual");
    return BBox2D();
}

void ParamCurve2D::write(std::ostream&) const
{
}

int ParamCurve2D::read(std::istream&)
{
    return 0;
}

void ParamCurve2D::normalizeGeometry(const P2D&, double)
{
}
