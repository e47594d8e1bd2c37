#include "geometry/curves/PolygonalLine2D.h"

#include "geometry/base/AffinComb.h"
#include "geometry/base/BBox2D.h"
#include "geometry/base/ErrorReporting.h"
#include "geometry/curves/ClassicLocaleScope.h"
#include "geometry/curves/Domain1D.h"

#include <istream>
#include <new>
#include <ostream>
#include <string>

PolygonalLine2D::PolygonalLine2D(const Polygon2D& p)
    : polygon(p)
{
    // The curve's own interval: no reference added, so it goes with the curve.
    domain = new Domain1D();
    computeParams();
}

PolygonalLine2D::~PolygonalLine2D()
{
    delete[] params;
}

GeoObjectTypeId PolygonalLine2D::getTypeId() const
{
    static const GeoObjectTypeId id("PolygonalLine2D");
    return id;
}

double PolygonalLine2D::computeParams()
{
    length = 0.0;
    delete[] params;
    params = nullptr;
    const int n = polygon.getNumVertices();
    if (n <= 0)
        return length;
    params = new (std::nothrow) double[n];
    if (!params) {
        reportError(7, "PolygonalLine2D::computeParams()", "Out of memory");
        return length;
    }
    params[0] = 0.0;
    P2D previous = polygon.getPoint(0);
    for (int i = 1; i < n; ++i) {
        const P2D p = polygon.getPoint(i);
        // A repeated vertex keeps its predecessor's parameter.
        if (p != previous)
            length += distance(p, previous);
        params[i] = length;
        previous = p;
    }
    if (length > 0.0) {
        for (int i = 1; i < n; ++i)
            params[i] /= length;
    } else if (n > 1) {
        // Every vertex coincides: all parameters stay 0 and every parameter maps to that point.
        reportError(1, "PolygonalLine2D::computeParams()", "All vertices coincide");
    }
    return length;
}

double PolygonalLine2D::getParam(int i) const
{
    if (!params || i < 0 || i >= polygon.getNumVertices())
        return 0.0;
    return params[i];
}

P2D PolygonalLine2D::getStartPoint() const
{
    return polygon.getPoint(0);
}

P2D PolygonalLine2D::getEndPoint() const
{
    return polygon.getPoint(polygon.getNumVertices() - 1);
}

P2D PolygonalLine2D::getPoint(double t) const
{
    if (!hasDomain("PolygonalLine2D::getPoint"))
        return P2D();
    const int n = polygon.getNumVertices();
    if (n <= 0 || !params) {
        reportError(4, "PolygonalLine2D::getPoint", "Polygon has no vertices");
        return P2D();
    }
    if (n == 1 || !(length > 0.0))
        return polygon.getPoint(0);

    const double u = t / (domain->end - domain->start);
    int i = 0;
    while (i < n - 1 && !(u <= params[i]))
        ++i;
    int k = i > 0 ? i - 1 : 0;
    if (!(params[k + 1] > params[k])) {
        // A repeated vertex gives a segment without parameter width: take the nearest real
        // segment, forward when u lies at or before it, else backward.
        if (u <= params[k]) {
            while (k < n - 2 && !(params[k + 1] > params[k]))
                ++k;
        } else {
            while (k > 0 && !(params[k + 1] > params[k]))
                --k;
        }
    }
    const double f = (u - params[k]) / (params[k + 1] - params[k]);
    return AffinComb(polygon.getPoint(k + 1), f, polygon.getPoint(k));
}

BBox2D PolygonalLine2D::getBoundingBox2D() const
{
    BBox2D box;
    const int n = polygon.getNumVertices();
    for (int i = 0; i < n; ++i)
        box.extend(polygon.getPoint(i));
    return box;
}

void PolygonalLine2D::write(std::ostream& out) const
{
    ClassicLocaleScope cLocale(out);
    out << "PolygonalLine2D" << std::endl;
    out << polygon << std::endl;
}

int PolygonalLine2D::read(std::istream& in)
{
    ClassicLocaleScope cLocale(in);
    std::string word;
    if (!(in >> word) || word != "PolygonalLine2D")
        return 0;
    const Polygon2D read(in);
    // A missing or truncated polygon is no curve.
    if (in.fail() || read.getNumVertices() < 2)
        return 0;
    polygon = read;
    computeParams();
    return 1;
}

void PolygonalLine2D::normalizeGeometry(const P2D& origin, double scale)
{
    const int n = polygon.getNumVertices();
    for (int i = 0; i < n; ++i) {
        const P2D p = polygon.getPoint(i);
        polygon.setPoint(i, (p.x - origin.x) / scale, (p.y - origin.y) / scale);
    }
    computeParams();
}
