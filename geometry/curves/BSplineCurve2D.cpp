#include "geometry/curves/BSplineCurve2D.h"

#include "geometry/base/AffinComb.h"
#include "geometry/base/BBox2D.h"
#include "geometry/base/ErrorReporting.h"
#include "geometry/curves/ClassicLocaleScope.h"
#include "geometry/curves/CurveNumerics.h"
#include "geometry/curves/Domain1D.h"
#include "geometry/curves/Knots1D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/Polygon3D.h"

#include <cmath>
#include <istream>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

P3D infinitePoint()
{
    const double inf = std::numeric_limits<double>::infinity();
    return P3D(inf, inf, inf);
}

} // namespace

BSplineCurve2D::BSplineCurve2D(Domain1D* domain_, Knots1D* knots_, PolygonalMesh* controlPolygon_, int rational_)
    : VertexCurveWithKnots2D(domain_, knots_, controlPolygon_, rational_)
    , degree(computedDegree())
{
}

GeoObjectTypeId BSplineCurve2D::getTypeId() const
{
    static const GeoObjectTypeId id("BSplineCurve2D");
    return id;
}

int BSplineCurve2D::computedDegree() const
{
    return getNumberOfKnots() - getNumberOfControlPoints() - 1;
}

P3D BSplineCurve2D::getPointP3D(double t) const
{
    const char* where = "BSplineCurve2D::getPoint";
    if (!controlPolygon || !domain || !knots) {
        reportError(4, where, "No control points or no knot vector or no domain");
        return P3D();
    }
    const int n = getNumberOfControlPoints();
    const int p = computedDegree();
    if (p <= 0) {
        reportError(4, where, "Knot vector is too small");
        return infinitePoint();
    }
    const double lo = domain->start;
    const double hi = domain->end;
    if (hi - lo < 1e-6) {
        reportError(4, where, "Wrong knot vector, loparam >= hiparam");
        return infinitePoint();
    }
    if (lo - t > 1e-6)
        return getControlPoint(0);
    if (t - hi > 1e-6)
        return getControlPoint(n - 1);

    // Span k with t in (u(k), u(k+1)] within 1e-6, never below p; at an inner knot the span to its
    // left. The points Q(k-p) .. Q(k) must be control points.
    const Knots1D& u = *knots;
    int k = p;
    if (k > n - 1) {
        reportError(4, where, "Knot span beyond the control points");
        return infinitePoint();
    }
    while (t - u.getKnot(k + 1) > 1e-6) {
        if (k + 1 > n - 1) {
            reportError(4, where, "Knot span beyond the control points");
            return infinitePoint();
        }
        ++k;
    }

    workPoints.resize(n);
    for (int i = 0; i < n; ++i)
        workPoints[i] = getControlPoint(i);
    // De Boor's recurrence on the left-hand points: after pass r, Q(i) is the point d(i+r) of that
    // pass.
    for (int r = 1; r <= p; ++r) {
        for (int i = k - p; i <= k - r; ++i) {
            const double a = u.getKnot(i + p + 1);
            const double b = u.getKnot(i + r);
            const double alpha = std::fabs(a - b) < 1e-6 ? 1.0 : (a - t) / (a - b);
            workPoints[i] = AffinComb(workPoints[i], alpha, workPoints[i + 1]);
        }
    }
    return workPoints[k - p];
}

BSplineCurve2D* BSplineCurve2D::determineDerivationCurve() const
{
    const char* where = "BSplineCurve2D::determineDerivationCurve()";
    if (!controlPolygon || !domain || !knots) {
        reportError(4, where, "No control points or no knot vector or no domain");
        return nullptr;
    }
    const int n = getNumberOfControlPoints();
    const int m = getNumberOfKnots();
    const int p = computedDegree();
    if (p <= 0) {
        reportError(4, where, "Knot vector is too small");
        return nullptr;
    }
    if (domain->end - domain->start < 1e-6) {
        reportError(4, "BSplineCurve2D::getDerivation()", "Wrong knot vector, loparam >= hiparam");
        return nullptr;
    }

    const Knots1D& u = *knots;
    Polygon3D* points = new Polygon3D(n - 1, 1);
    for (int j = n - 1; j >= 1; --j) {
        const double a = u.getKnot(j + p);
        const double b = u.getKnot(j);
        // A span without width carries no part of the curve.
        if (a - b < 1e-6) {
            points->setPoint(j - 1, P3D(0.0, 0.0, 1.0));
            continue;
        }
        const V3D difference = getControlPoint(j) - getControlPoint(j - 1);
        points->setPoint(j - 1, P3D((p / (a - b)) * difference));
    }
    Knots1D* inner = new Knots1D(m - 2);
    for (int i = 0; i < m - 2; ++i)
        inner->setKnot(i, u.getKnot(i + 1));
    Domain1D* interval = new Domain1D(domain->start, domain->end);

    BSplineCurve2D* derivative = new BSplineCurve2D(interval, inner, points, rational);
    // The derivative curve becomes the only holder of the three.
    interval->unref();
    inner->unref();
    points->unref();
    return derivative;
}

V3D BSplineCurve2D::getDerivationV3D(double t) const
{
    std::unique_ptr<BSplineCurve2D> derivative(determineDerivationCurve());
    if (!derivative)
        return V3D();
    const P3D p = derivative->getPointP3D(t);
    return V3D(p.x, p.y, p.z);
}

V3D BSplineCurve2D::getSecondDerivationV3D(double t) const
{
    std::unique_ptr<BSplineCurve2D> derivative(determineDerivationCurve());
    if (!derivative)
        return V3D();
    return derivative->getDerivationV3D(t);
}

double BSplineCurve2D::getMaxDerivation(double tolerance, double& step) const
{
    if (computedDegree() <= 1) {
        step = 0.0;
        return 0.0;
    }
    if (rational) {
        // No control points bound a rational curve's plane second derivative, and its exact form
        // needs degree 3; it is taken by differences of the plane points at the samples of the
        // interval instead.
        if (!domain) {
            step = 0.0;
            return 0.0;
        }
        const double max2 = curve_numerics::maxSquaredLength(*domain, curve2DSamplesPerUnit, [this](double t) {
            const V3D v = curve_numerics::secondDerivative(*domain, t, "ParamCurve::getuDerivation", [this](double s) {
                const P2D p = getPoint(s);
                return P3D(p.x, p.y, 0.0);
            });
            return v.x * v.x + v.y * v.y;
        });
        const double max = std::sqrt(max2);
        step = max < 1e-6 ? 1e30 : std::sqrt(8.0 * tolerance / max);
        return max;
    }

    // A non-rational curve's second derivative is the B-spline of the second derivative curve's
    // control points, so it lies within their convex hull: the longest of them bounds it. Their W
    // carries nothing for such a curve (W is 1 throughout), so it is not divided by.
    std::unique_ptr<BSplineCurve2D> first(determineDerivationCurve());
    std::unique_ptr<BSplineCurve2D> second(first ? first->determineDerivationCurve() : nullptr);
    if (!second) {
        step = 0.0;
        return 0.0;
    }
    double max2 = 0.0;
    const int n = second->getNumberOfControlPoints();
    for (int i = 0; i < n; ++i) {
        const P3D c = second->getControlPoint(i);
        const double value = c.x * c.x + c.y * c.y;
        if (value > max2)
            max2 = value;
    }
    const double max = std::sqrt(max2);
    step = max < 1e-6 ? 1e30 : std::sqrt(8.0 * tolerance / max);
    return max;
}

BBox2D BSplineCurve2D::getBoundingBox2D() const
{
    BBox2D box;
    const int n = getNumberOfControlPoints();
    for (int i = 0; i < n; ++i)
        box.extend(static_cast<P2D>(getControlPoint(i)));
    return box;
}

void BSplineCurve2D::write(std::ostream& out) const
{
    ClassicLocaleScope cLocale(out);
    const int m = getNumberOfKnots();
    out << "BSplineCurve2D" << std::endl;
    out << "Degree " << degree << std::endl;
    out << "Rational " << rational << std::endl;
    out << "knots-size-values " << m << std::endl;
    for (int i = 0; i < m; ++i)
        out << "  " << knots->getKnot(i);
    out << std::endl;

    if (const Polygon3D* polygon = dynamic_cast<const Polygon3D*>(controlPolygon)) {
        out << *polygon;
        return;
    }
    // Any other control mesh is written as the polygon of its vertices.
    const int n = getNumberOfControlPoints();
    Polygon3D polygon(n, 1);
    for (int i = 0; i < n; ++i)
        polygon.setPoint(i, getControlPoint(i));
    out << polygon;
}

int BSplineCurve2D::read(std::istream& in)
{
    ClassicLocaleScope cLocale(in);
    std::string word;
    if (!(in >> word) || word != "BSplineCurve2D")
        return 0;
    int readDegree = 0;
    int readRational = 0;
    int m = 0;
    if (!(in >> word >> readDegree >> word >> readRational >> word >> m) || m <= 0)
        return 0;
    // The knots are collected as they are read, so that a count the data does not hold costs no
    // memory.
    std::vector<double> values;
    for (int i = 0; i < m; ++i) {
        double value = 0.0;
        if (!(in >> value))
            return 0;
        values.push_back(value);
    }
    std::unique_ptr<Polygon3D> polygon(new Polygon3D(in));
    if (in.fail() || polygon->getNumVertices() < 2)
        return 0;

    Knots1D* readKnots = new Knots1D(m);
    for (int i = 0; i < m; ++i)
        readKnots->setKnot(i, values[i]);
    // The curve holds the three without an added reference: they go with it.
    if (domain)
        domain->unrefAndDelete();
    domain = new Domain1D(values.front(), values.back());
    if (knots)
        knots->unrefAndDelete();
    knots = readKnots;
    if (controlPolygon)
        controlPolygon->unrefAndDelete();
    controlPolygon = polygon.release();
    workPoints.assign(getNumberOfControlPoints(), P3D());
    degree = readDegree;
    rational = readRational != 0 ? 1 : 0;
    return 1;
}
