#include "geoobjects/poi/TextSignDraw2D.h"

#include "app/config/ConfigManager.h"
#include "geoobjects/poi/POIDrawable2D.h"

void TextSignDraw2D::applyDefaults(POIDrawable2D* drawable)
{
    const ConfigManager* config = ConfigManager::instance();
    drawable->setTextColor(config->colorValue("TEXTPOITEXTCOLOR"));
    drawable->setFrameColor(config->colorValue("TEXTPOIBACKCOLOR"));
    drawable->setBorderColor(config->colorValue("TEXTPOIBORDERCOLOR"));
    drawable->setArrowColor(config->colorValue("TEXTPOIARROWCOLOR"));
    drawable->setBackAlpha(config->doubleValue("TEXTPOIALPHA", 1));
    drawable->setDistance(static_cast<float>(config->doubleValue("TEXTPOIDISTANCE", 1)));
    drawable->setScaleFac(config->doubleValue("TEXTPOISIZE2D", 1));
    drawable->setBorderType(config->intValue("TEXTPOIBORDER", 0));
}
