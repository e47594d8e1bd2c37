/*
 * Draws the vector map features through one shared drawable, and draws nothing while the feature
 * manager or the display manager that holds the camera is missing.
 */
#include "engine3d/gl/FeatureDrawable3D.h"

#include "engine3d/core/DispManager.h"
#include "mapdata/manager/FeatureManager.h"

#include <new>

FeatureDrawable3D* FeatureDrawable3D::instance()
{
    static FeatureDrawable3D* drawable = nullptr;
    if (!drawable)
        drawable = new (std::nothrow) FeatureDrawable3D;
    return drawable;
}

void FeatureDrawable3D::draw()
{
    FeatureManager* features = FeatureManager::instance();
    const DispManager* display = displayManager();
    if (!features || !display)
        return;
    features->draw3D(display->camera());
}
