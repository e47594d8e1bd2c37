#include "geoobjects/poi/MarkerDraw2D.h"

#include "app/config/ConfigManager.h"
#include "geoobjects/poi/POIDrawable2D.h"

void MarkerDraw2D::applyDefaults(POIDrawable2D* drawable)
{
    const ConfigManager* config = ConfigManager::instance();
    drawable->setMarkerType(config->intValue("MARKERTYPE", 0));
    drawable->setBorderType(config->intValue("MARKERBORDER", 0));
    drawable->setBackAlpha(config->doubleValue("MARKERALPHA", 1));
    drawable->setScaleFac(config->doubleValue("MARKERSIZE", 1));
    drawable->setFrameColor(config->colorValue("MARKERBACKCOLOR"));
    drawable->setBorderColor(config->colorValue("MARKERBORDERCOLOR"));
}
