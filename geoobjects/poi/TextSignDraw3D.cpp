#include "geoobjects/poi/TextSignDraw3D.h"

#include "app/config/ConfigManager.h"
#include "geoobjects/poi/POIDrawable3D.h"
#include "geoobjects/poi/SignDraw3D.h"

void TextSignDraw3D::applyDefaults(POIDrawable3D* drawable)
{
    const ConfigManager* config = ConfigManager::instance();
    drawable->setTextColor(config->colorValue("TEXTPOITEXTCOLOR"));
    drawable->setFrameColor(config->colorValue("TEXTPOIBACKCOLOR"));
    drawable->setBorderColor(config->colorValue("TEXTPOIBORDERCOLOR"));
    drawable->setArrowColor(config->colorValue("TEXTPOIARROWCOLOR"));
    drawable->setBackAlpha(config->doubleValue("TEXTPOIALPHA", 1));
    drawable->setDistance(static_cast<float>(config->doubleValue("TEXTPOIDISTANCE", 1)));
    drawable->setScaleFac(static_cast<float>(config->doubleValue("TEXTPOISIZE3D", 1)));
    drawable->setBorderType(config->intValue("TEXTPOIBORDER", 0));
    drawable->setArrowType(config->intValue("TEXTPOIARROW", 0));
    drawable->setChanged(true);
    drawable->setGeometryChanged(true);
}

void TextSignDraw3D::draw(POIDrawable3D* drawable)
{
    signdraw3d::drawSign(*drawable, false);
}
