#pragma once

#include "geometry/meshes/GeoObject.h"

class P2D;

// The interface of the plane curves.
class CurveWithBorder2D : public GeoObjectWithBorder {
public:
    ~CurveWithBorder2D() override = default;
    GeoObjectTypeId getTypeId() const override;
    // Both (0, 0) here.
    virtual P2D getStartPoint() const;
    virtual P2D getEndPoint() const;
};
