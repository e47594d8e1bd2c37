#include "searchrouting/engines/SearchEngineV5.h"

#include "mapdata/manager/FeatureManager.h"

SearchEngineV5* SearchEngineV5::instance()
{
    // Kept to the end of the process: the feature manager releases it when it goes.
    static SearchEngineV5* engine = new SearchEngineV5();
    return engine;
}

void SearchEngineV5::start()
{
    if (FeatureManager::instance()->getConnection())
        worker.start();
}

void SearchEngineV5::stop()
{
    worker.stop();
}
