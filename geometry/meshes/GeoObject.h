#pragma once

#include "geometry/containers/GeoObjectTypeId.h"

// The root of the curves, surfaces and the approximation structure: any of them can be destroyed
// through a GeoObject pointer.
class GeoObject {
public:
    GeoObject() = default;
    virtual ~GeoObject() = default;
};

// A geometry object that knows its class's type id.
class GeoObjectWithBorder : public GeoObject {
public:
    ~GeoObjectWithBorder() override = default;
    virtual GeoObjectTypeId getTypeId() const;
};
