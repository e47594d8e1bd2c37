#include "views/FlightManager.h"

FlightManager* FlightManager::instance()
{
    static FlightManager* manager = new FlightManager;
    return manager;
}

void FlightManager::doCameraFlight()
{
    if (!active)
        return;
}
