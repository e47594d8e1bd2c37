#pragma once

#include "geometry/base/P2D.h"
#include "geometry/curves/ParamCurve2D.h"

// A circle as a plane curve: t maps to center + radius (cos t, sin t). Circles are made over the
// full-circle interval and get their centre and radius from their text form.
class Circle2D : public ParamCurve2D {
public:
    // Centre (0, 0), radius 0, over fullCircleDomain.
    Circle2D();

    GeoObjectTypeId getTypeId() const override;
    P2D getPoint(double t) const override;
    // Equal steps whose chords stay within tolerance of the arc (a tolerance below 1e-6 becomes
    // 1% of the radius). Null (reported) for a radius that is not positive or a tolerance above the
    // diameter, which no chord can reach.
    Polygon1D* getAdapParamNet(double tolerance) const override;
    BBox2D getBoundingBox2D() const override;
    void write(std::ostream& out) const override;
    int read(std::istream& in) override;
    void normalizeGeometry(const P2D& origin, double scale) override;

    P2D getCenter() const { return center; }
    double getRadius() const { return radius; }

private:
    P2D center;
    double radius = 0.0;
};
