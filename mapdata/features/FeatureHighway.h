#pragma once

#include "mapdata/features/FeatureLine.h"
#include "mapdata/shapes/StreetShape.h"

#include <memory>
#include <vector>

class FeatureHighwayData;
class StreetDesign;

// One street line of one road class (1 to 12), drawn in the 2D view as a GL line strip with the
// street design of its class. It owns its shape; data and design belong to others.
class FeatureHighway : public FeatureLine {
public:
    FeatureHighway() = default;
    // Takes id, box, data, road class, design and cache state, and a copy of the shape.
    FeatureHighway(const FeatureHighway& other);
    FeatureHighway& operator=(const FeatureHighway&) = delete;

    int type() const override { return 4; }
    // 2D with shape and design: the design's level becomes the feature's and the shape sets the GL
    // state from the design.
    void beginDraw(bool in3D) override;
    // True in 3D at once; false without shape or design; else draws the shape.
    bool draw(bool in3D) override;
    bool isValid() const override { return shape && design && data; }
    // State 2 with a shape: inserts (tile, road class, shape blob) into FeatureShapes. State 1 only
    // prints "update wird doch benutzt".
    bool storeToCache(TreeId tile) override;

    FeatureHighwayData* getData() const { return data; }
    std::int32_t getRoadType() const { return roadType; }
    StreetShape* getShape() const { return shape.get(); }
    // Takes the new shape (the box does not change).
    void setShape(StreetShape* newShape) { shape.reset(newShape); }
    void setData(FeatureHighwayData* value) { data = value; }
    void setRoadType(std::int32_t value) { roadType = value; }
    StreetDesign* getDesign() const { return design; }
    void setDesign(StreetDesign* value) { design = value; }

    // Whether the shape meets the box.
    bool intersects(const BBox2D& box) const;
    // Copies of this highway, one per piece of the shape inside the box; empty when the shape's box
    // misses it.
    std::vector<std::unique_ptr<FeatureHighway>> splitAt(const BBox2D& box) const;

private:
    FeatureHighwayData* data = nullptr; // not owned
    std::int32_t roadType = 0;
    std::unique_ptr<StreetShape> shape;
    StreetDesign* design = nullptr; // not owned: the design manager's
};
