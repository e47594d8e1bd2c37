/*
 * Gives a picture sign its look from the configuration and passes its drawing on to signdraw3d,
 * with the drawable carrying the settings from the one step to the other.
 */
#include "geoobjects/poi/PicSignDraw3D.h"

#include "app/config/ConfigManager.h"
#include "geoobjects/poi/POIDrawable3D.h"
#include "geoobjects/poi/SignDraw3D.h"

void PicSignDraw3D::applyDefaults(POIDrawable3D* drawable)
{
    const ConfigManager* config = ConfigManager::instance();
    drawable->setBorderColor(config->colorValue(QStringLiteral("PICPOIBORDERCOLOR")));
    drawable->setArrowColor(config->colorValue(QStringLiteral("PICPOIARROWCOLOR")));
    drawable->setBackAlpha(config->doubleValue(QStringLiteral("PICPOIALPHA"), 1));
    drawable->setDistance(static_cast<float>(config->doubleValue(QStringLiteral("PICPOIDISTANCE"), 1)));
    drawable->setScaleFac(static_cast<float>(config->doubleValue(QStringLiteral("PICPOISIZE3D"), 1)));
    drawable->setBorderType(config->intValue(QStringLiteral("PICPOIBORDER"), 0));
    drawable->setArrowType(config->intValue(QStringLiteral("PICPOIARROW"), 0));
    // Distance and scale bear on the sign's geometry and not only on its colours, so both flags
    // are raised.
    drawable->setChanged(true);
    drawable->setGeometryChanged(true);
}

void PicSignDraw3D::draw(POIDrawable3D* drawable)
{
    signdraw3d::drawSign(*drawable, true);
}
