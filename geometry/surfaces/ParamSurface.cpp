/*
 * Derives the differential quantities of a surface from getPoint by finite differences: first and
 * second derivatives sample around a parameter, the normal and fundamental forms combine them, and
 * getNet and getMaxDerivation evaluate them over the parameter mesh or its box. Most combinations
 * call the virtual derivative methods, so overrides take effect. The numeric derivatives first
 * pass acceptsParameter, which needs a domain. centreSample is state shared between calls: a
 * numeric first derivative leaves the surface point there and getNet picks it up, saving an
 * evaluation. Domain and parameter mesh are reference counted; the grid array is owned outright.
 */
#include "geometry/surfaces/ParamSurface.h"

#include "geometry/base/BBox2D.h"
#include "geometry/base/BBox3D.h"
#include "geometry/base/ErrorReporting.h"
#include "geometry/curves/ParamCurve2D.h"
#include "geometry/domains/Domain2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/Mesh3D.h"
#include "geometry/surfaces/CurveOnSurface.h"
#include "geometry/triangulation/ConstrDelMesh2D.h"

#include <cmath>
#include <new>

namespace {

// The step of the numeric derivatives, in parameter units.
const double baseStep = 0.01;

P2D shifted(const P2D& p, int axis, double d)
{
    return axis == 0 ? P2D(p.x + d, p.y) : P2D(p.x, p.y + d);
}

V3D asVector(const P3D& p)
{
    return V3D(p.x, p.y, p.z);
}

// The number of sample intervals over a length for a step: at least 1, and small enough to be
// counted in an int whatever the step.
int intervalCount(double length, double step)
{
    // Adding 0.5 before the cut rounds to the nearest count: length 1 and step 0.3 give 3.83, so 3
    // intervals.
    const double q = std::fabs(length) / step + 0.5;
    // Written as a negation so that NaN, as from 0 / 0, also ends up as 1 interval.
    if (!(q >= 1.0))
        return 1;
    // A zero step over a positive length gives infinity and is caught here, before the cast to int
    // could overflow.
    if (q > 1.0e6)
        return 1000000;
    return static_cast<int>(q);
}

} // namespace

ParamSurface::ParamSurface() = default;

ParamSurface& ParamSurface::operator=(const ParamSurface& other)
{
    if (this == &other)
        return *this;
    // The new references first, so that sharing the same objects cannot delete them.
    if (other.domain)
        other.domain->ref();
    if (other.paramMesh)
        other.paramMesh->ref();
    if (domain)
        domain->unrefAndDelete();
    if (paramMesh)
        paramMesh->unrefAndDelete();
    domain = other.domain;
    paramMesh = other.paramMesh;
    delete gridArray;
    // The copy is made without throwing: when memory runs out this surface simply has no grid
    // array.
    gridArray = other.gridArray ? new (std::nothrow) GrVertexArray(*other.gridArray) : nullptr;
    numericDerivatives = other.numericDerivatives;
    centreSample = other.centreSample;
    reserved1 = other.reserved1;
    reserved2 = other.reserved2;
    return *this;
}

ParamSurface::~ParamSurface()
{
    if (domain)
        domain->unrefAndDelete();
    if (paramMesh)
        paramMesh->unrefAndDelete();
    delete gridArray;
}

GeoObjectTypeId ParamSurface::getTypeId() const
{
    static const GeoObjectTypeId id("ParamSurface");
    return id;
}

P3D ParamSurface::getPoint(const P2D&) const
{
    reportError(4, "ParamSurface::getPoint", "tried to call unimplemented getPoint");
    return P3D();
}

void ParamSurface::setDomain(Domain2D* d)
{
    if (d == domain)
        return;
    // The old reference is given up, but none is added for d, because the caller's own reference
    // moves into the field.
    if (domain)
        domain->unrefAndDelete();
    domain = d;
}

void ParamSurface::setParamMesh(TriangleMesh2D* mesh)
{
    if (mesh == paramMesh)
        return;
    if (paramMesh)
        paramMesh->unrefAndDelete();
    paramMesh = mesh;
}

void ParamSurface::getParamArea(double& uMin, double& vMin, double& size)
{
    if (!domain) {
        uMin = 0.0;
        vMin = 0.0;
        size = 1.0;
        return;
    }
    // The size is a single number, so the area is a square that covers the box: corners (1, 2) and
    // (4, 4) give the corner (1, 2) and size 3.
    const BBox2D box = domain->getBoundingBox2D();
    uMin = box.min.x;
    vMin = box.min.y;
    const double width = box.max.x - box.min.x;
    const double height = box.max.y - box.min.y;
    size = height > width ? height : width;
}

CurveOnSurface* ParamSurface::getCurveOnSurface(ParamCurve2D* curve)
{
    if (!curve) {
        reportError(4, "ParamSurface::getCurveOnSurface", "No plane curve given");
        return nullptr;
    }
    CurveOnSurface* result = new (std::nothrow) CurveOnSurface();
    if (!result) {
        reportError(7, "ParamSurface::getCurveOnSurface", "Out of memory");
        return nullptr;
    }
    // The curve borrows this surface and the plane curve, so both must outlive it. Its interval is
    // copied from the plane curve so that both run over the same t.
    result->setSurface(this);
    result->setCurve(curve);
    result->setDomain(curve->getInterval());
    return result;
}

bool ParamSurface::acceptsParameter(const P2D& p, const char* where)
{
    // A missing domain is refused as well, so the derivative code may use domain without a further
    // check once this returned true.
    if (domain && domain->isInside(p))
        return true;
    reportError(4, where, "Point not in Domain");
    return false;
}

double ParamSurface::oneSidedStep(const P2D& p, int axis, double sign, const char* where)
{
    double h = baseStep;
    // Halves the step until the fourth sample fits. With 0.03 of room, 4 * 0.01 falls outside and
    // 4 * 0.005 inside, so h is 0.005. The domain must be set.
    for (int halvings = 0; !domain->isInside(shifted(p, axis, sign * 4.0 * h)); ++halvings) {
        if (halvings >= maxStepHalvings) {
            reportError(4, where, "No derivative step inside the domain");
            return 0.0;
        }
        h *= 0.5;
    }
    return h;
}

// Uses five samples centred on p if the domain holds p - 2h and p + 2h, otherwise five samples
// running from p to one side. Both formulas weight the samples so that the lower error terms
// cancel. f may return surface points or, for the mixed derivative, u-derivatives.
template<typename F>
V3D ParamSurface::firstDerivative(const P2D& p, int axis, F&& f, const char* where, bool surfaceSamples)
{
    if (!acceptsParameter(p, where))
        return V3D();
    const double h = baseStep;
    const bool lowerInside = domain->isInside(shifted(p, axis, -2.0 * h)) != 0;
    if (lowerInside && domain->isInside(shifted(p, axis, 2.0 * h))) {
        const V3D fm2 = f(shifted(p, axis, -2.0 * h));
        const V3D fm1 = f(shifted(p, axis, -h));
        const V3D f0 = f(p);
        const V3D fp1 = f(shifted(p, axis, h));
        const V3D fp2 = f(shifted(p, axis, 2.0 * h));
        // f(p) has no weight in the central formula; it is recorded here for getNet.
        if (surfaceSamples)
            centreSample = P3D(f0);
        // The factors are 8 / (12h) and 1 / (12h) for h = 0.01, so they must change together with
        // baseStep. For f = u the terms are 66.67 * 0.02 - 8.33 * 0.04 = 1.
        return 66.66666666666667 * (fp1 - fm1) + 8.333333333333334 * (fm2 - fp2);
    }
    // One-sided: backward when the lower side is in the domain, else forward.
    const double sign = lowerInside ? -1.0 : 1.0;
    const V3D f0 = f(p);
    // Recorded before the step search, so the surface point is available even when no step fits
    // and the derivative is zero.
    if (surfaceSamples)
        centreSample = P3D(f0);
    const double step = oneSidedStep(p, axis, sign, where);
    if (step <= 0.0)
        return V3D();
    V3D fk[5];
    fk[0] = f0;
    for (int k = 1; k <= 4; ++k)
        fk[k] = f(shifted(p, axis, sign * k * step));
    // The weights act on differences from f0 and yield step times the slope: for f = u going
    // forward, 4 - 6 + 4 - 1 = 1 step. The factor sign / step then also turns a backward
    // difference the right way round.
    const V3D d = 4.0 * (fk[1] - f0) - 3.0 * (fk[2] - f0) + (4.0 / 3.0) * (fk[3] - f0) - 0.25 * (fk[4] - f0);
    return (sign / step) * d;
}

// Samples getPoint directly, not an overridden first derivative, and leaves centreSample alone.
// The choice between central and one-sided samples is the same as in firstDerivative.
V3D ParamSurface::secondDerivative(const P2D& p, int axis, const char* where)
{
    if (!acceptsParameter(p, where))
        return V3D();
    auto S = [this](const P2D& q) { return asVector(getPoint(q)); };
    const double h = baseStep;
    const bool lowerInside = domain->isInside(shifted(p, axis, -2.0 * h)) != 0;
    const V3D f0 = S(p);
    if (lowerInside && domain->isInside(shifted(p, axis, 2.0 * h))) {
        const V3D fm2 = S(shifted(p, axis, -2.0 * h));
        const V3D fm1 = S(shifted(p, axis, -h));
        const V3D fp1 = S(shifted(p, axis, h));
        const V3D fp2 = S(shifted(p, axis, 2.0 * h));
        const V3D near = fp1 - 2.0 * f0 + fm1;
        const V3D far = fp2 - 2.0 * f0 + fm2;
        // 10000 is 1 / h² for h = 0.01 and is tied to baseStep. For f = u², near is 0.0002 and far
        // 0.0008, which gives 10000 * (0.000267 - 0.000067) = 2.
        return 10000.0 * ((4.0 / 3.0) * near - (1.0 / 12.0) * far);
    }
    const double sign = lowerInside ? -1.0 : 1.0;
    const double step = oneSidedStep(p, axis, sign, where);
    if (step <= 0.0)
        return V3D();
    V3D fk[5];
    fk[0] = f0;
    for (int k = 1; k <= 4; ++k)
        fk[k] = S(shifted(p, axis, sign * k * step));
    // The weights add up to 0 and cancel the linear and cubic parts: for f = u² at 0 with step 1
    // they give -9 + 40 - 45 + 16 = 2. A second derivative is the same in both directions, so sign
    // is not needed here.
    const V3D d = 3.0 * f0 - 9.0 * fk[1] + 10.0 * fk[2] - 5.0 * fk[3] + fk[4];
    return (1.0 / (step * step)) * d;
}

V3D ParamSurface::getuDerivation(P2D p)
{
    return firstDerivative(
        p, 0, [this](const P2D& q) { return asVector(getPoint(q)); }, "ParamSurface:getuDerivation", true);
}

V3D ParamSurface::getvDerivation(P2D p)
{
    return firstDerivative(
        p, 1, [this](const P2D& q) { return asVector(getPoint(q)); }, "ParamSurface:getvDerivation", true);
}

V3D ParamSurface::getvvDerivation(P2D p)
{
    return secondDerivative(p, 1, "ParamSurface:getvvDerivation");
}

V3D ParamSurface::getuuDerivation(P2D p)
{
    return secondDerivative(p, 0, "ParamSurface:getuuDerivation");
}

// The inner u-derivatives may still overwrite centreSample, with points at shifted parameters, so
// it must not be read as S(p) after this call.
V3D ParamSurface::getuvDerivation(P2D p)
{
    // The v-derivative of Su, so that a subclass's own u-derivative is used.
    return firstDerivative(
        p, 1, [this](const P2D& q) { return getuDerivation(q); }, "ParamSurface:getuvDerivation", false);
}

V3D ParamSurface::getNormalP2D(const P2D& p)
{
    V3D su = getuDerivation(p);
    V3D sv = getvDerivation(p);
    if (su.length() < 1e-6 || sv.length() < 1e-6) {
        // The qualified calls bypass the overrides and force the finite differences. Both vectors
        // are replaced, even if only one was too short.
        su = ParamSurface::getuDerivation(p);
        sv = ParamSurface::getvDerivation(p);
    }
    return cross(su, sv).getNormalized();
}

void ParamSurface::getuDerivations(P2D p, V3D& du, V3D& duu)
{
    du = getuDerivation(p);
    duu = getuuDerivation(p);
}

void ParamSurface::getvDerivations(P2D p, V3D& dv, V3D& dvv)
{
    dv = getvDerivation(p);
    dvv = getvvDerivation(p);
}

// Runs through the virtual methods one by one, so analytic and numeric derivatives can be mixed in
// one result.
void ParamSurface::getDerivations(P2D p, V3D& du, V3D& duu, V3D& dv, V3D& dvv, V3D& duv)
{
    getuDerivations(p, du, duu);
    getvDerivations(p, dv, dvv);
    duv = getuvDerivation(p);
}

void ParamSurface::getFirstFundamentalForm(P2D p, double& E, double& F, double& G)
{
    const V3D su = getuDerivation(p);
    const V3D sv = getvDerivation(p);
    E = dot(su, su);
    F = dot(su, sv);
    G = dot(sv, sv);
}

void ParamSurface::getSecondFundamentalForm(P2D p, double& L, double& M, double& N)
{
    V3D su, suu, sv, svv, suv;
    getDerivations(p, su, suu, sv, svv, suv);
    // The normal comes from the derivatives just computed, without the numeric fallback of
    // getNormalP2D.
    V3D n = cross(su, sv);
    n.normalize();
    L = dot(suu, n);
    M = dot(suv, n);
    N = dot(svv, n);
}

// On false the four outputs are left untouched, so callers must check the result before using
// them.
bool ParamSurface::paramMeshBox(double& xmin, double& ymin, double& xmax, double& ymax) const
{
    if (!paramMesh || paramMesh->getNumVertices() == 0)
        return false;
    const BBox2D box = paramMesh->getBBox();
    xmin = box.min.x;
    ymin = box.min.y;
    xmax = box.max.x;
    ymax = box.max.y;
    return true;
}

void ParamSurface::getMaxDerivation(double& duu, double& duv, double& dvv, double tolerance, double& step)
{
    // Keeps the incoming duu, which later caps all three results. If it is below 1e-6, the 50s
    // only set the sampling density and the results stay uncapped.
    const double cap = duu;
    if (duu < 1e-6) {
        duu = 50.0;
        duv = 50.0;
        dvv = 50.0;
    }
    // The first guess of the edge length, used as sample spacing: tolerance 0.01 with the three
    // 50s gives sqrt(0.08 / 200) = 0.02, or 50 intervals over a side of length 1.
    const double h = std::sqrt(8.0 * tolerance / (2.0 * duv + duu + dvv));
    double xmin, ymin, xmax, ymax;
    if (!domain || !paramMeshBox(xmin, ymin, xmax, ymax)) {
        reportError(4, "ParamSurface::getMaxDerivation", "Parameters not set");
        step = h;
        return;
    }
    const int nx = intervalCount(xmax - xmin, h);
    const int ny = intervalCount(ymax - ymin, h);
    const double dx = (xmax - xmin) / nx;
    const double dy = (ymax - ymin) / ny;
    double maxUu = 0.0, maxUv = 0.0, maxVv = 0.0;
    for (int i = 0; i <= ny; ++i) {
        for (int j = 0; j <= nx; ++j) {
            const P2D p(xmin + j * dx, ymin + i * dy);
            // The box can reach beyond the domain, where each derivative would report an error and
            // return zero.
            if (!domain->isInside(p))
                continue;
            // fmax ignores a NaN operand, so one undefined sample does not spoil the maximum.
            maxUu = std::fmax(maxUu, getuuDerivation(p).length());
            maxUv = std::fmax(maxUv, getuvDerivation(p).length());
            maxVv = std::fmax(maxVv, getvvDerivation(p).length());
        }
    }
    duu = maxUu;
    duv = maxUv;
    dvv = maxVv;
    if (cap > 1e-6) {
        duu = std::fmin(duu, cap);
        duv = std::fmin(duv, cap);
        dvv = std::fmin(dvv, cap);
    }
    // If all three maxima are exactly 0, a positive tolerance gives an infinite step: linear
    // interpolation then needs no subdivision.
    step = std::sqrt(8.0 * tolerance / (2.0 * duv + duu + dvv));
}

Mesh3D* ParamSurface::getNet()
{
    if (!paramMesh || paramMesh->getNumVertices() == 0 || !domain) {
        reportError(4, "ParamSurface::getNet", "Parameters not set");
        return nullptr;
    }
    Mesh3D* net = new (std::nothrow) Mesh3D(*paramMesh);
    GrVertexArray* vertices = net ? net->getVertexArray() : nullptr;
    // Parameters are read from the parameter mesh, since the copy's points are overwritten with
    // space points below.
    const GrVertexArray* params = paramMesh->getVertexArray();
    const int n = paramMesh->getNumVertices();
    if (!vertices || vertices->getCount() != n) {
        reportError(7, "ParamSurface::getNet", "Out of memory");
        delete net;
        return nullptr;
    }
    vertices->changeMode(GRV_NORMAL | GRV_TEXTURE, 3);
    const BBox2D box = domain->getBoundingBox2D();
    const double ex = box.max.x - box.min.x;
    const double ey = box.max.y - box.min.y;
    for (int i = 0; i < n; ++i) {
        const P2D p = params->getPoint2(i);
        // The numeric normal evaluates S(p) last; the point is taken from there.
        centreSample = P3D(HUGE_VAL, HUGE_VAL, HUGE_VAL);
        vertices->setNormal(i, getNormalP2D(p));
        // The infinite marker survives if the derivatives refused p, and an overridden derivative
        // need not set centreSample at all; in both cases getPoint is called.
        const bool reuse = numericDerivatives == 1 && std::isfinite(centreSample.x);
        vertices->setPoint(i, reuse ? centreSample : getPoint(p));
        // Texture coordinates are the position within the domain's box: u = 3 in a box from 2 to 6
        // gives 0.25. A box without extent gives 0 instead of a division by zero.
        vertices->setTexCoord(i, P2D(ex > 0.0 ? (p.x - box.min.x) / ex : 0.0, ey > 0.0 ? (p.y - box.min.y) / ey : 0.0));
    }
    return net;
}

BBox3D ParamSurface::getBoundingBox3D()
{
    BBox3D box;
    if (!domain)
        return box;
    ConstrDelMesh2D* net = domain->getNet(0.0);
    if (!net)
        return box;
    const GrVertexArray* vertices = net->getVertexArray();
    for (int i = 0; vertices && i < vertices->getCount(); ++i)
        box.extend(getPoint(vertices->getPoint2(i)));
    // Gives back the reference obtained from getNet, after the last read of its vertices.
    net->unrefAndDelete();
    return box;
}

P3D ParamSurface::getVertexP3D(const GrVertex& vertex)
{
    const P3D p = vertex.getPoint();
    switch (vertex.getDimension()) {
    case 0:
    case 1:
        return P3D();
    case 2:
        // Sets z to 0 whatever getPoint returned there, so a plane vertex lies in the plane z = 0.
        return P3D(p.x, p.y, 0.0);
    default:
        return p;
    }
}
