/*
 * Converts once through the shared CoordManager and keeps only the geographic result, not the map
 * position.
 */
#include "searchrouting/points/RoutingPathPoint.h"

#include "geoobjects/coords/CoordManager.h"

void RoutingPathPoint::setMapPosition(const P2D& map)
{
    geoPosition = CoordManager::instance()->mapToGeo(map);
}

void RoutingPathPoint::setUserMapPosition(const P2D& map)
{
    userGeoPosition = CoordManager::instance()->mapToGeo(map);
}
