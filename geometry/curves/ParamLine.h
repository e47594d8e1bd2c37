#pragma once

#include "geometry/base/P3D.h"
#include "geometry/curves/ParamCurve.h"

// A space segment as a curve: t maps to u = t / (end - start) between the two points, so the
// interval is taken to start at 0; parameters beyond it extrapolate along the line. The caller
// gives the line its interval with setDomain.
class ParamLine : public ParamCurve {
public:
    ParamLine(const P3D& a, const P3D& b)
        : startPoint(a)
        , endPoint(b)
    {
    }

    GeoObjectTypeId getTypeId() const override;
    // The two points, without evaluation and without an interval.
    P3D getStartPoint() const override { return startPoint; }
    P3D getEndPoint() const override { return endPoint; }
    // The zero point (reported) without an interval.
    P3D getPoint(double t) const override;
    // The two parameters 0 and 1, whatever the tolerance and the interval.
    Polygon1D* getAdapParamNet(double tolerance) const override;

private:
    P3D startPoint;
    P3D endPoint;
};
