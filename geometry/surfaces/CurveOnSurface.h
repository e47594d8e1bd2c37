#pragma once

#include "geometry/curves/ParamCurve.h"
#include "geometry/surfaces/Curve2DAssociation.h"
#include "geometry/surfaces/SurfaceAssociation.h"

// The space curve that a plane curve of the parameter plane draws on a surface: t maps to the
// surface point at the plane curve's point at t. Every other curve operation (nets, adaptive
// parameter polygons, derivatives) works through that. Neither the surface nor the plane curve is
// owned; ParamSurface::getCurveOnSurface makes one with both set and the plane curve's interval.
class CurveOnSurface : public ParamCurve, public SurfaceAssociation, public Curve2DAssociation {
public:
    CurveOnSurface() = default;

    GeoObjectTypeId getTypeId() const override;
    // The zero point (reported) when the surface or the plane curve is missing.
    P3D getPoint(double t) const override;
};
