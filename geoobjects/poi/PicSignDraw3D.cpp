#include "geoobjects/poi/PicSignDraw3D.h"

#include "app/config/ConfigManager.h"
#include "geoobjects/poi/POIDrawable3D.h"
#include "geoobjects/poi/SignDraw3D.h"

void PicSignDraw3D::applyDefaults(POIDrawable3D* drawable)
{
    const ConfigManager* config = ConfigManager::instance();
    drawable->setBorderColor(config->colorValue("PICPOIBORDERCOLOR"));
    drawable->setArrowColor(config->colorValue("PICPOIARROWCOLOR"));
    drawable->setBackAlpha(config->doubleValue("PICPOIALPHA", 1));
    drawable->setDistance(static_cast<float>(config->doubleValue("PICPOIDISTANCE", 1)));
    drawable->setScaleFac(static_cast<float>(config->doubleValue("PICPOISIZE3D", 1)));
    drawable->setBorderType(config->intValue("PICPOIBORDER", 0));
    drawable->setArrowType(config->intValue("PICPOIARROW", 0));
    drawable->setChanged(true);
    drawable->setGeometryChanged(true);
}

void PicSignDraw3D::draw(POIDrawable3D* drawable)
{
    signdraw3d::drawSign(*drawable, true);
}
