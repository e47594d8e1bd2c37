#pragma once

#include "geometry/surfaces/ParamSurface.h"

class ParamCurve;

// The surface swept by a profile curve rotating about an axis: (u, v) is the profile's point at u
// turned by the angle v about the line through the axis point with the axis direction. The
// derivatives are the numeric ones. The profile is neither owned nor counted: it must outlive the
// surface.
class RotSurface : public ParamSurface {
public:
    // The domain becomes the rectangle from (start, 0) to (end, 6.283185306) over the profile's
    // interval; the surface holds it like any domain.
    RotSurface(const P3D& axisPoint, const V3D& axisDirection, ParamCurve* profile);
    RotSurface(const RotSurface&) = delete;
    RotSurface& operator=(const RotSurface&) = delete;

    GeoObjectTypeId getTypeId() const override;
    // The origin (reported) without profile.
    P3D getPoint(const P2D& p) const override;

private:
    ParamCurve* profile = nullptr;
    V3D axisDirection;
    P3D axisPoint;
};
