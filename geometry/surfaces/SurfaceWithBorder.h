#pragma once

#include "geometry/meshes/GeoObject.h"

class P2D;
class P3D;
class V3D;

// The interface of the surfaces bounded by the border of a parameter domain. It has no data; the
// normal and the projection are left to the parametric surfaces.
class SurfaceWithBorder : public GeoObjectWithBorder {
public:
    ~SurfaceWithBorder() override = default;

    GeoObjectTypeId getTypeId() const override;
    // Kept for subclasses; 0 here.
    virtual int getReserved() const { return 0; }
    // Unimplemented here: reported, the zero vector.
    virtual V3D getNormalP2D(const P2D& p);
    // Unimplemented here: reported, (0, 0).
    virtual P2D projectPoint(const P3D& point, const P2D& startP2D);
};
