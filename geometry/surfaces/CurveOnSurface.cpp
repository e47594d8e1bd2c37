/*
 * Composes two maps: the plane curve turns t into a surface parameter, which the surface turns
 * into a space point. Both borrowed pointers must be set first.
 */
#include "geometry/surfaces/CurveOnSurface.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/curves/ParamCurve2D.h"
#include "geometry/surfaces/ParamSurface.h"

GeoObjectTypeId CurveOnSurface::getTypeId() const
{
    static const GeoObjectTypeId id("CurveOnSurface");
    return id;
}

P3D CurveOnSurface::getPoint(double t) const
{
    if (!surface || !curve) {
        reportError(4, "CurveOnSurface::getPoint", "Surface or curve not set");
        return P3D();
    }
    return surface->getPoint(curve->getPoint(t));
}
