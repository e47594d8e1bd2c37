/*
 * Keeps the route planner's marker settings and builds its two flags, which it owns while the 2D
 * scene is handed plain pointers to their drawables.
 */
#include "searchrouting/engine/RoutingEngine.h"

#include "engine3d/core/DispManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/poi/POI.h"

// The function-local static is initialised once, even with concurrent first calls. The object is
// never deleted here, so its destructor does not run at exit.
RoutingEngine* RoutingEngine::instance()
{
    static RoutingEngine* engine = new RoutingEngine;
    return engine;
}

// Defined here because destroying unique_ptr<POI> needs the complete POI type, which the header
// only forward-declares.
RoutingEngine::~RoutingEngine() = default;

void RoutingEngine::setMarkerFontRect(int x, int y, int width, int height)
{
    fontRectX = x;
    fontRectY = y;
    fontRectWidth = width;
    fontRectHeight = height;
}

void RoutingEngine::takeOverFeatureSettings()
{
}

std::unique_ptr<POI> RoutingEngine::makeFlag(const QString& picture)
{
    auto flag = std::make_unique<POI>(0, POI::noDrawType3D);
    flag->setPicFileName(0, picture);
    flag->setScaleFactor(0, 1.05);
    // Hidden before the scene gets the drawable.
    flag->setVisible(false);
    if (DispManager* scene = GeoObjectManager::instance()->dispManager2D())
        if (flag->drawable2D())
            scene->addDrawableWithPriority(flag->drawable2D(), 100);
    return flag;
}

void RoutingEngine::createFlags()
{
    start = makeFlag(QStringLiteral("data/flag_start.tif"));
    destination = makeFlag(QStringLiteral("data/flag_destination.tif"));
}
