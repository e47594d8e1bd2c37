#include "geoobjects/poi/PicSignDraw2D.h"

#include "app/config/ConfigManager.h"
#include "geoobjects/poi/POIDrawable2D.h"

void PicSignDraw2D::applyDefaults(POIDrawable2D* drawable)
{
    const ConfigManager* config = ConfigManager::instance();
    drawable->setBorderColor(config->colorValue("PICPOIBORDERCOLOR"));
    drawable->setArrowColor(config->colorValue("PICPOIARROWCOLOR"));
    drawable->setBackAlpha(config->doubleValue("PICPOIALPHA", 1));
    drawable->setDistance(static_cast<float>(config->doubleValue("PICPOIDISTANCE", 1)));
    drawable->setScaleFac(config->doubleValue("PICPOISIZE2D", 1));
    drawable->setBorderType(config->intValue("PICPOIBORDER", 0));
}
