#include "geoobjects/poi/AnnotationDraw2D.h"

#include "app/config/ConfigManager.h"
#include "geoobjects/poi/POIDrawable2D.h"

void AnnotationDraw2D::applyDefaults(POIDrawable2D* drawable)
{
    const ConfigManager* config = ConfigManager::instance();
    drawable->setTextColor(config->colorValue("ANNOTATIONSCOLOR"));
    drawable->setFrameColor(config->colorValue("ANNOTATIONSBACKCOLOR"));
    drawable->setBackAlpha(config->doubleValue("ANNOTATIONSALPHA", 1));
    drawable->setScaleFac(config->doubleValue("ANNOTATIONSSIZE", 1));
}
