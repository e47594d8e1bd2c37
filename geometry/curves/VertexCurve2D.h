#pragma once

#include "geometry/base/P3D.h"
#include "geometry/base/V3D.h"
#include "geometry/curves/ParamCurve2D.h"

#include <vector>

class PolygonalMesh;

// A plane curve defined by control points in homogeneous form (X, Y, W): the curve point is
// (X / W, Y / W) of a homogeneous curve point that a subclass computes (getPointP3D), and its
// derivatives follow exactly from the homogeneous ones. A non-rational curve has W = 1 at every
// control point, and its homogeneous derivatives are the plane ones.
//
// The curve holds one reference on its control polygon.
class VertexCurve2D : public ParamCurve2D {
public:
    VertexCurve2D() = default;
    // Takes a reference on the interval and on the control polygon.
    VertexCurve2D(Domain1D* domain, PolygonalMesh* controlPolygon, int rational);
    ~VertexCurve2D() override;

    GeoObjectTypeId getTypeId() const override;
    P2D getPoint(double t) const override;
    V2D getuDerivation(double t) const override;
    V2D getuuDerivation(double t) const override;
    // Maps every control point to the homogeneous form of (p - origin) / scale, W unchanged.
    void normalizeGeometry(const P2D& origin, double scale) override;

    // Takes a reference on m and gives back the one on the previous control polygon.
    virtual void setControlPolygon(PolygonalMesh* m);
    // Sets vertex i of the control polygon; indices outside it are ignored.
    virtual void setControlPoint(int i, const P3D& point);
    // Vertex i; (0, 0, 1) outside the control points.
    virtual P3D getControlPoint(int i) const;
    // Unimplemented here: reported, (0, 0, 1).
    virtual P3D getPointP3D(double t) const;
    virtual V3D getDerivationV3D(double t) const;
    virtual V3D getSecondDerivationV3D(double t) const;

    int getNumberOfControlPoints() const;
    PolygonalMesh* getControlPolygon() const { return controlPolygon; }
    int isRational() const { return rational; }

protected:
    PolygonalMesh* controlPolygon = nullptr;
    int rational = 0;
    // Work space of the evaluation, one point per control point.
    mutable std::vector<P3D> workPoints;
};
