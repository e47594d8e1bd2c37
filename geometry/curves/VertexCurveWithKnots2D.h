#pragma once

#include "geometry/curves/VertexCurve2D.h"

class Knots1D;

// A vertex curve with a knot vector, on which the curve holds one reference.
class VertexCurveWithKnots2D : public VertexCurve2D {
public:
    VertexCurveWithKnots2D() = default;
    // Takes a reference on the interval, the knot vector and the control polygon.
    VertexCurveWithKnots2D(Domain1D* domain, Knots1D* knots, PolygonalMesh* controlPolygon, int rational);
    ~VertexCurveWithKnots2D() override;

    GeoObjectTypeId getTypeId() const override;

    // Takes a reference on k and gives back the one on the previous knot vector.
    virtual void setKnots(Knots1D* k);
    // Sets knot i; nothing without a knot vector.
    virtual void setKnot(int i, double value);
    // Knot i; 0 without a knot vector or outside it.
    virtual double getKnot(int i) const;

    Knots1D* getKnots() const { return knots; }
    int getNumberOfKnots() const;

protected:
    Knots1D* knots = nullptr;
};
