#pragma once

#include "geometry/base/P2D.h"

class ParamSurface;

// Ties an object to a surface (not owned) and to a parameter point on it.
class SurfaceAssociation {
public:
    virtual ~SurfaceAssociation() = default;

    // Stores the point and marks it set.
    virtual void setP2D(const P2D& p);

    void setSurface(ParamSurface* s) { surface = s; }
    ParamSurface* getSurface() const { return surface; }
    const P2D& getP2D() const { return point; }
    int isP2DSet() const { return pointSet; }

protected:
    ParamSurface* surface = nullptr;
    P2D point;
    int pointSet = 0;
};
