#pragma once

#include "geometry/curves/VertexCurveWithKnots2D.h"

// A B-spline of the control points and knots, evaluated by de Boor's algorithm; its derivatives
// come from derivative curves built exactly from the control points and knots. With n control
// points and m knots the degree is p = m - n - 1, and the curve is defined on [u(p), u(n)]; its
// interval must lie within that range.
class BSplineCurve2D : public VertexCurveWithKnots2D {
public:
    // No interval, control polygon or knots, not rational; read fills them.
    BSplineCurve2D() = default;
    // Takes a reference on each of the three.
    BSplineCurve2D(Domain1D* domain, Knots1D* knots, PolygonalMesh* controlPolygon, int rational);

    GeoObjectTypeId getTypeId() const override;
    // The largest length of the plane second derivative: bounded by the second derivative curve's
    // control points for a non-rational curve, sampled by differences for a rational one. step
    // receives sqrt(8 tolerance / M), 1e30 for a vanishing second derivative, and 0 below degree 2.
    double getMaxDerivation(double tolerance, double& step) const override;
    // The box of the control points.
    BBox2D getBoundingBox2D() const override;
    void write(std::ostream& out) const override;
    // Reads the text form into a curve without interval, knots and control polygon; the curve then
    // owns the three, and its interval runs from the first knot to the last.
    int read(std::istream& in) override;
    // The homogeneous curve point. Below the interval the first control point, above it the last.
    // Failures are reported: (0, 0, 0) without control points, knots or interval; +inf three times
    // for a degree below 1, an interval shorter than 1e-6, or a parameter whose knot span lies
    // beyond the control points (a knot vector that does not fit them, or an interval reaching past
    // u(n)).
    P3D getPointP3D(double t) const override;
    // The point of the derivative curve; the zero vector when there is none.
    V3D getDerivationV3D(double t) const override;
    // The derivative of the derivative curve; the zero vector when there is none.
    V3D getSecondDerivationV3D(double t) const override;

    // The derivative curve: degree p - 1, the same interval, the knots without the first and the
    // last one. Null (reported) without control points, knots or interval, below degree 1, or for
    // an interval shorter than 1e-6. The caller owns it.
    BSplineCurve2D* determineDerivationCurve() const;

    int getDegree() const { return degree; }

private:
    // m - n - 1 for m knots and n control points.
    int computedDegree() const;

    int degree = 0;
};
