#pragma once

#include "geometry/surfaces/ParamSurface.h"

// A sphere in longitude u and polar angle v: v = 0 is the south pole, v = pi the north pole. Its
// derivatives are in closed form and do not check the domain; the user sets the domain.
class SphereSurface : public ParamSurface {
public:
    // Radius 0 at the origin.
    SphereSurface();
    SphereSurface(double radius, const P3D& centre);
    SphereSurface(const SphereSurface&) = delete;
    SphereSurface& operator=(const SphereSurface& other);

    GeoObjectTypeId getTypeId() const override;
    // The outward unit normal.
    V3D getNormalP2D(const P2D& p) override;
    P3D getPoint(const P2D& p) const override;
    V3D getuDerivation(P2D p) override;
    V3D getvDerivation(P2D p) override;
    V3D getvvDerivation(P2D p) override;
    V3D getuuDerivation(P2D p) override;
    V3D getuvDerivation(P2D p) override;

    double getRadius() const { return radius; }
    const P3D& getCentre() const { return centre; }

private:
    double radius = 0.0;
    P3D centre;
};
