#pragma once

#include "mapdata/features/FeatureLine.h"
#include "mapdata/features/FeatureSimpleStreetData.h"
#include "mapdata/shapes/StreetShape.h"

#include <memory>

class FeatureStreetName;
class StreetDesign;

// One named street line, from which the label positions of its name are made. Drawn like a highway,
// but without setting the design's level; never written to the cache.
class FeatureSimpleStreet : public FeatureLine {
public:
    int type() const override { return 3; }
    void beginDraw(bool in3D) override;
    bool draw(bool in3D) override;
    // Writes nothing: true.
    bool storeToCache(TreeId tile) override { return true; }

    void setNameId(std::int32_t value) { nameId = value; }
    std::int32_t getNameId() const { return nameId; }
    // Takes the new shape; the box becomes the shape's (empty for none).
    void setShape(StreetShape* newShape);
    StreetShape* getShape() const { return shape.get(); }
    void setData(FeatureSimpleStreetData* value) { data.reset(value); }
    FeatureSimpleStreetData* getData() const { return data.get(); }
    void setDesign(StreetDesign* value) { design = value; }

    // The label positions along the street, added to the target: none below length 10; one in the
    // middle below 90; else one at each end and one every length / floor(length / 60) between.
    void createNamePositions(FeatureStreetName& target);

private:
    std::unique_ptr<FeatureSimpleStreetData> data;
    std::unique_ptr<StreetShape> shape;
    StreetDesign* design = nullptr; // not owned
    std::int32_t nameId = 0;
};
