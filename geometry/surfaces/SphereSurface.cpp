/*
 * Evaluates a sphere and its first and second derivatives from radius and centre. Each formula
 * first shifts p.y to the angle from the equator, so the derivatives match getPoint only while all
 * use the same shift. The centre enters the point but drops out of the derivatives.
 */
#include "geometry/surfaces/SphereSurface.h"

#include "geometry/base/P2D.h"

#include <cmath>

namespace {

// The polar angle is measured from the equator; the constant is the one the stored spheres were
// made with, not pi / 2 to full precision.
const double quarterTurn = 1.570796327;

} // namespace

SphereSurface::SphereSurface()
{
    numericDerivatives = 0;
}

SphereSurface::SphereSurface(double radius_, const P3D& centre_)
    : radius(radius_)
    , centre(centre_)
{
    numericDerivatives = 0;
}

SphereSurface& SphereSurface::operator=(const SphereSurface& other)
{
    ParamSurface::operator=(other);
    radius = other.radius;
    centre = other.centre;
    return *this;
}

GeoObjectTypeId SphereSurface::getTypeId() const
{
    static const GeoObjectTypeId id("SphereSurface");
    return id;
}

P3D SphereSurface::getPoint(const P2D& p) const
{
    // For radius 2 about the origin, p = (0, quarterTurn) gives phi 0 and the equator point (2, 0,
    // 0).
    const double phi = p.y - quarterTurn;
    return P3D(radius * std::cos(p.x) * std::cos(phi) + centre.x, radius * std::sin(p.x) * std::cos(phi) + centre.y,
        radius * std::sin(phi) + centre.z);
}

V3D SphereSurface::getNormalP2D(const P2D& p)
{
    // Taken from the position, not from a cross product of derivatives, because the u derivative
    // vanishes at the poles.
    return (getPoint(p) - centre).getNormalized();
}

V3D SphereSurface::getuDerivation(P2D p)
{
    const double phi = p.y - quarterTurn;
    return V3D(-radius * std::sin(p.x) * std::cos(phi), radius * std::cos(p.x) * std::cos(phi), 0.0);
}

V3D SphereSurface::getvDerivation(P2D p)
{
    const double phi = p.y - quarterTurn;
    // phi differs from p.y by a constant, so differentiating by either gives the same result.
    return V3D(
        -radius * std::cos(p.x) * std::sin(phi), -radius * std::sin(p.x) * std::sin(phi), radius * std::cos(phi));
}

V3D SphereSurface::getuuDerivation(P2D p)
{
    const double phi = p.y - quarterTurn;
    return V3D(-radius * std::cos(p.x) * std::cos(phi), -radius * std::sin(p.x) * std::cos(phi), 0.0);
}

V3D SphereSurface::getvvDerivation(P2D p)
{
    const double phi = p.y - quarterTurn;
    return V3D(
        -radius * std::cos(p.x) * std::cos(phi), -radius * std::sin(p.x) * std::cos(phi), -radius * std::sin(phi));
}

V3D SphereSurface::getuvDerivation(P2D p)
{
    const double phi = p.y - quarterTurn;
    return V3D(radius * std::sin(p.x) * std::sin(phi), -radius * std::cos(p.x) * std::sin(phi), 0.0);
}
