#pragma once

#include "geometry/meshes/GeoObject.h"

class P3D;

// The interface of the space curves.
class CurveWithBorder : public GeoObjectWithBorder {
public:
    ~CurveWithBorder() override = default;
    GeoObjectTypeId getTypeId() const override;
    // Both the zero point here.
    virtual P3D getStartPoint() const;
    virtual P3D getEndPoint() const;
};
