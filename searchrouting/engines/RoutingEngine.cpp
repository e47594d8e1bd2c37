#include "searchrouting/engines/RoutingEngine.h"

#include "engine3d/core/DispManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/poi/POI.h"
#include "mapdata/manager/FeatureManager.h"
#include "searchrouting/engines/SearchEngine.h"
#include "searchrouting/engines/SearchEngineV5.h"

RoutingEngine* RoutingEngine::instance()
{
    // Kept to the end of the process: the feature manager releases it when it goes.
    static RoutingEngine* engine = new RoutingEngine();
    return engine;
}

RoutingEngine::RoutingEngine() = default;
RoutingEngine::~RoutingEngine() = default;

void RoutingEngine::setMarkerFontRect(int x, int y, int width, int height)
{
    fontRectX = x;
    fontRectY = y;
    fontRectWidth = width;
    fontRectHeight = height;
}

std::unique_ptr<POI> RoutingEngine::makeFlag(const QString& picture)
{
    auto flag = std::make_unique<POI>(0, POI::noDrawType3D);
    flag->setPicFileName(0, picture);
    flag->setScaleFactor(0, 1.05);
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

std::vector<POI*> RoutingEngine::allFlags() const
{
    std::vector<POI*> flags;
    for (POI* flag : {start.get(), destination.get()})
        if (flag)
            flags.push_back(flag);
    return flags;
}

POI* RoutingEngine::flagForDrawable(const DrawableObject* drawable) const
{
    if (!drawable)
        return nullptr;
    for (POI* flag : allFlags())
        if (flag->drawable2D() == drawable || flag->drawable3D() == drawable)
            return flag;
    return nullptr;
}

std::vector<POI*> RoutingEngine::selectedFlags() const
{
    std::vector<POI*> flags;
    for (POI* flag : allFlags())
        if (flag->isSelected())
            flags.push_back(flag);
    return flags;
}

void RoutingEngine::deselectFlags()
{
    for (POI* flag : allFlags())
        flag->setSelected(false);
}

void RoutingEngine::releaseDatabase()
{
    connection = nullptr;
}

void RoutingEngine::attachDatabase()
{
    FeatureManager* features = FeatureManager::instance();
    connection = features->getConnection();
    dataBox = features->getDataBox();
    deepestLevel = features->getDefLevel();
}

void registerFeatureDatabaseUsers()
{
    FeatureManager* features = FeatureManager::instance();
    features->setRoutePlanner(RoutingEngine::instance());
    features->addSearchEngine(SearchEngine::instance());
    features->addSearchEngine(SearchEngineV5::instance());
}
