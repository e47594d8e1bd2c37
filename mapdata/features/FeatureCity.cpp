/*
 * Draws a place name as a label and writes new places to the feature cache. In 2D, queueLabel2D
 * only measures the name and hands it to PlaceLabels, and the text appears when drawQueuedLabels
 * runs later; in 3D, drawLabel3D draws at once. The name lives in the data record, which setName
 * creates when needed; a place without that record is neither valid, drawn nor stored.
 */
#include "mapdata/features/FeatureCity.h"

#include "engine3d/core/Camera.h"
#include "geoobjects/coords/CoordManager.h"
#include "mapdata/db/SQLPreparedCommand.h"
#include "mapdata/labels/FeatureText.h"
#include "mapdata/labels/PlaceLabels.h"
#include "mapdata/manager/FeatureManager.h"

#include <cmath>
#include <cstring>

bool FeatureCity::isValid() const
{
    return std::sqrt(position.x * position.x + position.y * position.y) >= 1.0 && data != nullptr;
}

bool FeatureCity::draw(bool in3D)
{
    if (!data)
        return false;
    return in3D ? drawLabel3D() : queueLabel2D();
}

bool FeatureCity::draw2D()
{
    return queueLabel2D();
}

bool FeatureCity::draw3D()
{
    return drawLabel3D();
}

void FeatureCity::setName(const char* text)
{
    if (!data)
        data = std::make_unique<FeaturePOIData>();
    data->setFeatureId(id);
    data->setName(text);
}

// Eye height 1100 and viewport height 1000 give 1100 / 55 x 1000 / 1000 = 20; level 1 makes that
// 32 and level 2 makes it 28. Above level 9 the factor is negative, and queueLabel2D then refuses
// the size.
double FeatureCity::placeLabelSize(int adminLevel)
{
    const double viewport = FeatureManager::getViewportHeight2D();
    if (!(viewport > 0))
        return 0.0;
    double s = (FeatureManager::getEyeHeight2D() / 55.0 * 1000.0) / viewport;
    if (s < 0.0001)
        return s;
    if (adminLevel > 0)
        s *= 1.8f - 0.2f * static_cast<float>(adminLevel);
    return s;
}

bool FeatureCity::queueLabel2D()
{
    const char* name = data ? data->getName() : nullptr;
    // A name of one character or none counts as handled, not as a failure.
    if (!name || std::strlen(name) <= 1)
        return true;
    const double s = placeLabelSize(adminLevel);
    if (s < 0.0001)
        return false;
    FeatureText* text = FeatureText::instance();
    text->setSize(s);
    double w = 0.0;
    double h = 0.0;
    text->measureText(name, w, h, adminLevel == 1 ? 2 : adminLevel == 2 ? 1 : 0);
    PlaceLabels::queue(name, position.x, position.y, w, h, s, adminLevel);
    return true;
}

bool FeatureCity::drawLabel3D()
{
    FeatureManager* manager = FeatureManager::instance();
    const double* city3D = manager->getCity3D();
    const double limit = city3D[0];
    const double offset = city3D[1];
    const double textSize = city3D[2];
    const char* name = data ? data->getName() : nullptr;
    if (offset < 0 || !(textSize > 0) || limit < 0 || !name || std::strlen(name) <= 1)
        return true;
    // Without heights in the database the sign stands at a fixed 2600, to which neither the offset
    // nor the height scale applies.
    double z = 2600.0;
    if (manager->isDatabaseWithZ())
        z = (position.z + offset) * manager->getHeightScale();
    double d = 0.0;
    double fade = 1.0;
    if (!fadeAt3D(limit, 100.0, d, fade))
        return true;
    z *= fade;
    const Camera* camera = manager->getLastCamera3D();
    const V3D& v = camera->halfWidthVector;
    const double vl = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A vector along x gives heading 0 and one along y gives 90; a vector of almost no length
    // gives 0, which avoids dividing by zero.
    const double heading
        = static_cast<float>(vl) <= 0.001f ? 0.0 : 90.0 - std::atan2(v.x / vl, v.y / vl) * 180.0 / M_PI;
    const P2D origin = CoordManager::instance()->sceneOrigin();
    FeatureText::instance()->drawText3D(
        position.x - origin.x, position.y - origin.y, z, 90.0, heading, textSize, name, true);
    return true;
}

void FeatureCity::drawQueuedLabels()
{
    PlaceLabels::drawQueued();
}

bool FeatureCity::storeToCache(TreeId tile)
{
    if (cacheState != 2)
        return true;
    if (!data)
        return false;
    FeatureManager* manager = FeatureManager::instance();
    const bool withZ = manager->isDatabaseWithZ();
    const bool ok = manager->insertRow(FeatureManager::cityInsert, [&](SQLPreparedCommand& insert) {
        bool bound = insert.bindInt(0, id) && insert.bindInt(1, static_cast<std::int32_t>(tile.getValue()))
            && insert.bindInt(2, adminLevel) && insert.bindText(3, data->getName())
            && insert.bindFloat(4, static_cast<float>(position.x))
            && insert.bindFloat(5, static_cast<float>(position.y));
        // Value 6 is bound only for a database with z, and the && keeps an earlier failed bind
        // from being overwritten.
        if (withZ)
            bound = bound && insert.bindFloat(6, static_cast<float>(position.z));
        return bound;
    });
    // After a failed insert the state stays 2, so the next call tries again.
    if (ok)
        cacheState = 0;
    return ok;
}
