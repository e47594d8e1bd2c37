/*
 * Converts points between the map system and degree-scaled Mercator through longitude and
 * latitude, which the CoordManager singleton supplies and takes back.
 */
#include "mobileexport/Local2DMercatorTransform.h"

#include "geoobjects/coords/CoordManager.h"

#include <cmath>

Local2DMercatorTransform::Local2DMercatorTransform()
    : degreesPerRadian(180.0 / M_PI)
{
}

P2D Local2DMercatorTransform::toMercator(const P2D& map) const
{
    P2D geo;
    CoordManager::instance()->mapToGeo(map, geo);
    const double phi = geo.y / degreesPerRadian;
    return P2D(geo.x, std::log(std::tan(phi) + 1.0 / std::cos(phi)) * degreesPerRadian);
}

P2D Local2DMercatorTransform::fromMercator(const P2D& mercator) const
{
    // asin(tanh(y)) inverts ln(tan phi + sec phi), so ordinate 0 gives latitude 0.
    const P2D geo(mercator.x, std::asin(std::tanh(mercator.y / degreesPerRadian)) * degreesPerRadian);
    P2D map;
    CoordManager::instance()->geoToMap(geo, map);
    return map;
}
