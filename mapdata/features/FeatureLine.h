#pragma once

#include "geometry/base/BBox2D.h"
#include "mapdata/features/Feature.h"

// The root of the line features, with the map box of the line.
class FeatureLine : public Feature {
public:
    virtual BBox2D getBoundingBox() const { return boundingBox; }
    virtual void setBoundingBox(const BBox2D& box) { boundingBox = box; }

protected:
    BBox2D boundingBox;
};
