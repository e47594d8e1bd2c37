/*
 * Looks the 3D view up on each call, so no pointer outlives it.
 */
#include "views/TerrainPoint.h"

#include "views/WVentora.h"

P3D terrainPointAt(double x, double y)
{
    const WVentora* view = WVentora::instance();
    return view ? view->terrainPoint(x, y) : P3D(0, 0, 0);
}
