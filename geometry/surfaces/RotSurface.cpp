/*
 * Evaluates a surface of revolution by taking the profile's point at p.x and turning it about the
 * axis by p.y. The constructor derives the domain from the profile's interval, so without a
 * profile it sets none.
 */
#include "geometry/surfaces/RotSurface.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/base/Trans.h"
#include "geometry/curves/ParamCurve.h"
#include "geometry/domains/RectangleDomain2D.h"

#include <new>

RotSurface::RotSurface(const P3D& axisPoint_, const V3D& axisDirection_, ParamCurve* profile_)
    : profile(profile_)
    , axisDirection(axisDirection_)
    , axisPoint(axisPoint_)
{
    if (!profile) {
        reportError(4, "RotSurface::RotSurface()", "No profile curve given");
        return;
    }
    double start = 0.0, end = 0.0;
    profile->getDomain(start, end);
    setDomain(new (std::nothrow) RectangleDomain2D(P2D(start, 0.0), P2D(end, 6.283185306)));
}

GeoObjectTypeId RotSurface::getTypeId() const
{
    static const GeoObjectTypeId id("RotSurface");
    return id;
}

P3D RotSurface::getPoint(const P2D& p) const
{
    if (!profile) {
        reportError(4, "RotSurface::getPoint", "No profile curve given");
        return P3D();
    }
    const V3D toAxis(axisPoint.x, axisPoint.y, axisPoint.z);
    // The rightmost factor acts first: axis to the origin, turn, back. With a z axis through (1,
    // 0, 0), a half turn takes (3, 0, 0) over (2, 0, 0) and (-2, 0, 0) to (-1, 0, 0).
    const Trans transform = Trans(TRANS_TRANSLATION, toAxis) * Trans(TRANS_ROTATION, axisDirection, p.y)
        * Trans(TRANS_TRANSLATION, -1.0 * toAxis);
    return transform * profile->getPoint(p.x);
}
