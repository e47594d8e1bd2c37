/*
 * Connects two singletons to the draw calls of the 2D view. The search drawable passes its display
 * manager's camera to the marker store, and the feature drawable first copies the view's state
 * into the feature manager and then has it draw.
 */
#include "views/SearchDrawables.h"

#include "engine3d/core/Camera.h"
#include "engine3d/core/DispManager.h"
#include "mapdata/manager/FeatureManager.h"
#include "views/SearchMarkers.h"
#include "views/Viewer2D.h"

#include <cmath>

void SearchDrawable2D::draw()
{
    SearchMarkers* store = SearchMarkers::instance();
    // Until a display manager is attached there is no camera, and nothing is drawn.
    if (const DispManager* display = displayManager())
        store->draw2D(display->camera());
}

void SearchDrawable3D::draw()
{
    SearchMarkers::instance();
}

FeatureDrawable* FeatureDrawable::instance()
{
    static FeatureDrawable* drawable = new FeatureDrawable;
    return drawable;
}

void FeatureDrawable::draw()
{
    FeatureManager* features = FeatureManager::instance();
    if (!features)
        return;
    if (Viewer2D* view = Viewer2D::instance()) {
        features->setViewBox(view->visibleArea());
        if (const DispManager* display = view->displayManager()) {
            FeatureManager::setEyeHeight2D(display->camera().eye.z);
            FeatureManager::setViewportHeight2D(std::lround(display->camera().height));
        }
    }
    // Without a 2D view the features are still drawn, with the box and heights set last.
    features->draw2D();
}
