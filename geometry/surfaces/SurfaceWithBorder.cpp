/*
 * Supplies the type name and fallback bodies that report error 4 and return a default value, so a
 * call that reaches them continues with a result that says nothing about the surface.
 */
#include "geometry/surfaces/SurfaceWithBorder.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/base/P2D.h"
#include "geometry/base/V3D.h"

GeoObjectTypeId SurfaceWithBorder::getTypeId() const
{
    static const GeoObjectTypeId id("SurfaceWithBorder");
    return id;
}

V3D SurfaceWithBorder::getNormalP2D(const P2D&)
{
    reportError(4, "SurfaceWithBorder::getNormalP2D", "tried to call unimplemented function");
    return V3D();
}

P2D SurfaceWithBorder::projectPoint(const P3D&, const P2D&)
{
    reportError(4, "SurfaceWithBorder::projectPoint startP2D", "tried to call unimplemented function");
    return P2D();
}
