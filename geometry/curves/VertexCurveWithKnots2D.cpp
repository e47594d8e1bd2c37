#include "geometry/curves/VertexCurveWithKnots2D.h"

#include "geometry/curves/Knots1D.h"

VertexCurveWithKnots2D::VertexCurveWithKnots2D(
    Domain1D* domain_, Knots1D* knots_, PolygonalMesh* controlPolygon_, int rational_)
    : VertexCurve2D(domain_, controlPolygon_, rational_)
{
    setKnots(knots_);
}

VertexCurveWithKnots2D::~VertexCurveWithKnots2D()
{
    if (knots)
        knots->unrefAndDelete();
}

GeoObjectTypeId VertexCurveWithKnots2D::getTypeId() const
{
    static const GeoObjectTypeId id("VertexCurveWithKnots2D");
    return id;
}

void VertexCurveWithKnots2D::setKnots(Knots1D* k)
{
    // The new reference first, so that setting the same vector again cannot delete it.
    if (k)
        k->ref();
    if (knots)
        knots->unrefAndDelete();
    knots = k;
}

void VertexCurveWithKnots2D::setKnot(int i, double value)
{
    if (knots)
        knots->setKnot(i, value);
}

double VertexCurveWithKnots2D::getKnot(int i) const
{
    if (!knots || i < 0 || i >= knots->getCount())
        return 0.0;
    return knots->getKnot(i);
}

int VertexCurveWithKnots2D::getNumberOfKnots() const
{
    return knots ? knots->getCount() : 0;
}
