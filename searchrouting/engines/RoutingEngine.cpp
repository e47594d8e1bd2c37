#include "searchrouting/engines/RoutingEngine.h"

#include "mapdata/manager/FeatureManager.h"
#include "searchrouting/engines/SearchEngine.h"
#include "searchrouting/engines/SearchEngineV5.h"

RoutingEngine* RoutingEngine::instance()
{
    // Kept to the end of the process: the feature manager releases it when it goes.
    static RoutingEngine* engine = new RoutingEngine();
    return engine;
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
