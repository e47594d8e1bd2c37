/*
 * Draws a street line in 2D, stores it in the cache as a blob and cuts it at a box. beginDraw
 * hands one feature's design and level to StreetShape, and draw then only draws its own shape, so
 * the features of one list share that style. Copies own their shape but share the design.
 */
#include "mapdata/features/FeatureHighway.h"

#include "mapdata/db/SQLPreparedCommand.h"
#include "mapdata/designs/StreetDesign.h"
#include "mapdata/manager/FeatureManager.h"
#include "platform/debug/DebugOutput.h"

FeatureHighway::FeatureHighway(const FeatureHighway& other)
    : FeatureLine(other)
    , data(other.data)
    , roadType(other.roadType)
    , shape(other.shape ? std::make_unique<StreetShape>(*other.shape) : nullptr)
    , design(other.design)
{
    // The copy needs setLevel before it opens a list: at level -1 the design's current width reads
    // as 0.0.
    level = -1;
}

void FeatureHighway::beginDraw(bool in3D)
{
    if (in3D || !shape || !design)
        return;
    design->setLevel(level);
    StreetShape::beginDraw(design);
}

bool FeatureHighway::draw(bool in3D)
{
    if (in3D)
        return true;
    if (!shape || !design)
        return false;
    shape->draw();
    return true;
}

bool FeatureHighway::storeToCache(TreeId tile)
{
    // Nothing is written for a changed feature, and its state stays 1.
    if (cacheState == 1) {
        debugOutput("update wird doch benutzt");
        return true;
    }
    if (cacheState != 2)
        return true;
    if (!shape)
        return false;
    const std::vector<std::uint8_t> blob = shape->toBlob();
    const bool ok = FeatureManager::instance()->insertRow(FeatureManager::shapeInsert, [&](SQLPreparedCommand& insert) {
        return insert.bindInt(0, static_cast<std::int32_t>(tile.getValue())) && insert.bindInt(1, roadType)
            && insert.bindBlob(2, blob.data(), static_cast<int>(blob.size()));
    });
    if (ok)
        cacheState = 0;
    return ok;
}

bool FeatureHighway::intersects(const BBox2D& box) const
{
    return shape && shape->intersects(box);
}

std::vector<std::unique_ptr<FeatureHighway>> FeatureHighway::splitAt(const BBox2D& box) const
{
    std::vector<std::unique_ptr<FeatureHighway>> parts;
    if (!shape || shape->getBox().isDisjoint(box))
        return parts;
    for (auto& piece : shape->clip(box)) {
        // The copy brings the whole shape along, which setShape then replaces with the clipped
        // piece.
        auto part = std::make_unique<FeatureHighway>(*this);
        part->setShape(new StreetShape(*piece));
        parts.push_back(std::move(part));
    }
    return parts;
}
