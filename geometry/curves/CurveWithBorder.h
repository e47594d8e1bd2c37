#pragma once

#include "geometry/base/P3D.h"
#include "geometry/meshes/GeoObject.h"

// The interface of the space curves.
class CurveWithBorder : public GeoObjectWithBorder {
public:
    ~CurveWithBorder() override = default;
    GeoObjectTypeId getTypeId() const override;
    // Both the zero point here.
    virtual P3D getStartPoint() const;
    virtual P3D getEndPoint() const;
};
