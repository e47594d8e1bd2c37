#pragma once

#include "geometry/base/P2D.h"
#include "geometry/curves/ParamCurve2D.h"

// A plane segment as a curve: t maps to u = t / (end - start) between the two points, so the
// interval is taken to start at 0; parameters beyond it extrapolate along the line.
class ParamLine2D : public ParamCurve2D {
public:
    // Both points (0, 0), no interval.
    ParamLine2D() = default;
    // The segment from a to b over an interval [0, 1] of its own.
    ParamLine2D(const P2D& a, const P2D& b);

    GeoObjectTypeId getTypeId() const override;
    // The two points, without evaluation.
    P2D getStartPoint() const override { return startPoint; }
    P2D getEndPoint() const override { return endPoint; }
    P2D getPoint(double t) const override;
    // The two parameters 0 and 1, whatever the tolerance and the interval.
    Polygon1D* getAdapParamNet(double tolerance) const override;
    // 0, with step unchanged.
    double getMaxDerivation(double tolerance, double& step) const override;
    BBox2D getBoundingBox2D() const override;
    void write(std::ostream& out) const override;
    int read(std::istream& in) override;
    void normalizeGeometry(const P2D& origin, double scale) override;

private:
    P2D startPoint;
    P2D endPoint;
};
