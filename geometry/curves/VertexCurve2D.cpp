#include "geometry/curves/VertexCurve2D.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/PolygonalMesh.h"

VertexCurve2D::VertexCurve2D(Domain1D* domain_, PolygonalMesh* controlPolygon_, int rational_)
    : ParamCurve2D(domain_)
    , rational(rational_)
{
    setControlPolygon(controlPolygon_);
}

VertexCurve2D::~VertexCurve2D()
{
    if (controlPolygon)
        controlPolygon->unrefAndDelete();
}

GeoObjectTypeId VertexCurve2D::getTypeId() const
{
    static const GeoObjectTypeId id("VertexCurve2D");
    return id;
}

void VertexCurve2D::setControlPolygon(PolygonalMesh* m)
{
    // The new reference first, so that setting the same polygon again cannot delete it.
    if (m)
        m->ref();
    if (controlPolygon)
        controlPolygon->unrefAndDelete();
    controlPolygon = m;
    workPoints.assign(getNumberOfControlPoints(), P3D());
}

int VertexCurve2D::getNumberOfControlPoints() const
{
    return controlPolygon ? controlPolygon->getNumVertices() : 0;
}

void VertexCurve2D::setControlPoint(int i, const P3D& point)
{
    if (GrVertexArray* vertices = controlPolygon ? controlPolygon->getVertexArray() : nullptr)
        vertices->setPoint(i, point);
}

P3D VertexCurve2D::getControlPoint(int i) const
{
    GrVertexArray* vertices = controlPolygon ? controlPolygon->getVertexArray() : nullptr;
    if (!vertices || i < 0 || i >= vertices->getCount())
        return P3D(0.0, 0.0, 1.0);
    return vertices->getPoint(i);
}

P3D VertexCurve2D::getPointP3D(double) const
{
    reportError(4, "VertexCurve2D::getPointP3D()", "tried to call unimplemented getPoint");
    return P3D(0.0, 0.0, 1.0);
}

V3D VertexCurve2D::getDerivationV3D(double) const
{
    reportError(4, "VertexCurve2D::getDerivationV3D()", "tried to call unimplemented getPoint");
    return V3D(0.0, 0.0, 1.0);
}

V3D VertexCurve2D::getSecondDerivationV3D(double) const
{
    reportError(4, "VertexCurve2D::getSecondDerivationV3D()", "tried to call unimplemented getPoint");
    return V3D(0.0, 0.0, 1.0);
}

P2D VertexCurve2D::getPoint(double t) const
{
    const P3D p = getPointP3D(t);
    return P2D(p.x / p.z, p.y / p.z);
}

V2D VertexCurve2D::getuDerivation(double t) const
{
    if (!rational) {
        const V3D d = getDerivationV3D(t);
        return V2D(d.x, d.y);
    }
    const P3D p = getPointP3D(t);
    const V3D d = getDerivationV3D(t);
    const double w2 = p.z * p.z;
    return V2D((d.x * p.z - p.x * d.z) / w2, (d.y * p.z - p.y * d.z) / w2);
}

V2D VertexCurve2D::getuuDerivation(double t) const
{
    if (!rational) {
        const V3D s = getSecondDerivationV3D(t);
        return V2D(s.x, s.y);
    }
    const P3D p = getPointP3D(t);
    const V3D d = getDerivationV3D(t);
    const V3D s = getSecondDerivationV3D(t);
    const double w = p.z;
    const double w2 = w * w;
    const double w3 = w2 * w;
    // (x'' W^2 - x W W'' - 2 x' W' W + 2 x W'^2) / W^3 for x = X and x = Y.
    const auto component = [&](double x, double x1, double x2) {
        return (x2 * w2 - x * w * s.z - 2.0 * x1 * d.z * w + 2.0 * x * d.z * d.z) / w3;
    };
    return V2D(component(p.x, d.x, s.x), component(p.y, d.y, s.y));
}

void VertexCurve2D::normalizeGeometry(const P2D& origin, double scale)
{
    GrVertexArray* vertices = controlPolygon ? controlPolygon->getVertexArray() : nullptr;
    if (!vertices)
        return;
    const int n = vertices->getCount();
    for (int i = 0; i < n; ++i) {
        const P3D p = vertices->getPoint(i);
        // The origin is weighted by W, so that the plane point (X / W, Y / W) moves by it.
        vertices->setPoint(i, P3D((p.x - origin.x * p.z) / scale, (p.y - origin.y * p.z) / scale, p.z));
    }
}
