#pragma once

#include "geometry/base/P3D.h"
#include "mapdata/features/Feature.h"
#include "mapdata/features/FeaturePOIData.h"

#include <memory>

class FeaturePOIDesign;

// One point of interest, drawn as the icon of its sub-type's design: in 2D a square sized by the 2D
// view's zoom, which it registers as a hit area; in 3D an upright square facing the camera that
// fades out near the configured distance limit. A POI needs a type, a sub-type and a position at
// least 1 from the origin. When the design has no icon texture the square is drawn untextured.
class FeaturePOI : public Feature {
public:
    FeaturePOI() = default;
    // Takes id, position, design, types, admin level, cache state and a copy of the data record.
    FeaturePOI(const FeaturePOI& other);
    FeaturePOI& operator=(const FeaturePOI&) = delete;

    int type() const override { return 1; }
    void beginDraw(bool in3D) override { in3D ? beginDraw3D() : beginDraw2D(); }
    bool draw(bool in3D) override { return in3D ? draw3D() : draw2D(); }
    void endDraw(bool in3D) override { in3D ? endDraw3D() : endDraw2D(); }
    bool isValid() const override;
    // State 2: inserts the POI (coordinates as single-precision floats, with Z when the cache
    // carries heights) into FeaturePOI.
    bool storeToCache(TreeId tile) override;

    virtual std::int32_t getPOIType() const { return poiType; }
    virtual std::int32_t getPOISubType() const { return poiSubType; }
    virtual P3D getPosition() const { return position; }
    virtual void setPosition(double x, double y, double z) { position = P3D(x, y, z); }
    virtual void setPOIType(std::int32_t value) { poiType = value; }
    virtual void setPOISubType(std::int32_t value) { poiSubType = value; }
    virtual void setAdminLevel(std::int32_t value) { adminLevel = value; }
    virtual std::int32_t getAdminLevel() const { return adminLevel; }
    virtual bool draw2D();
    virtual void beginDraw2D();
    virtual void endDraw2D();
    virtual bool draw3D();
    virtual void beginDraw3D();
    virtual void endDraw3D();

    FeaturePOIData* getData() const { return data.get(); }
    void setData(FeaturePOIData* value) { data.reset(value); }
    FeaturePOIDesign* getDesign() const { return design; }
    void setDesign(FeaturePOIDesign* value) { design = value; }

protected:
    // Distance from the 3D camera's eye in x and y, and the fade factor; false when the point lies
    // beyond the limit or closer than nearest.
    bool fadeAt3D(double limit, double nearest, double& d, double& fade) const;

    std::int32_t poiType = 0;
    std::int32_t poiSubType = 0;
    P3D position;
    std::unique_ptr<FeaturePOIData> data;
    FeaturePOIDesign* design = nullptr; // not owned: the design manager's
    std::int32_t adminLevel = 0;
};
