// The 2D map window's spreading of overlapping point objects and the fading of those drawn above a
// selected one.
#include "views/Win2D.h"

#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGeoObject.h"
#include "views/MapObjects.h"

void Win2D::spreadObjects(int x, int y, bool spread)
{
    if (spread) {
        spreadPointObjects(candidates, P2D(x, y), spreadArea);
        return;
    }
    candidates.clear();
    activeObject = collapseSpreadObjects(P2D(x, y));
    if (activeObject)
        selectAndFocus(activeObject);
}

void Win2D::updateFading(bool all)
{
    if (markCoveringObjects(all, candidates, activeObject != nullptr))
        fadeActive = true;
}
