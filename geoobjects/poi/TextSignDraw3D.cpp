/*
 * Leaves the drawing of text signs to the 3D sign code in signdraw3d and fills a drawable's look
 * from the settings.
 */
#include "geoobjects/poi/TextSignDraw3D.h"

#include "app/config/ConfigManager.h"
#include "geoobjects/poi/POIDrawable3D.h"
#include "geoobjects/poi/SignDraw3D.h"

void TextSignDraw3D::applyDefaults(POIDrawable3D* drawable)
{
    const ConfigManager* config = ConfigManager::instance();
    // The colours, alpha, distance and border come from the same keys as in the 2D text sign, so
    // changing one of these settings affects the defaults of both.
    drawable->setTextColor(config->colorValue(QStringLiteral("TEXTPOITEXTCOLOR")));
    drawable->setFrameColor(config->colorValue(QStringLiteral("TEXTPOIBACKCOLOR")));
    drawable->setBorderColor(config->colorValue(QStringLiteral("TEXTPOIBORDERCOLOR")));
    drawable->setArrowColor(config->colorValue(QStringLiteral("TEXTPOIARROWCOLOR")));
    drawable->setBackAlpha(config->doubleValue(QStringLiteral("TEXTPOIALPHA"), 1));
    drawable->setDistance(static_cast<float>(config->doubleValue(QStringLiteral("TEXTPOIDISTANCE"), 1)));
    // The size has a key of its own, apart from TEXTPOISIZE2D.
    drawable->setScaleFac(static_cast<float>(config->doubleValue(QStringLiteral("TEXTPOISIZE3D"), 1)));
    drawable->setBorderType(config->intValue(QStringLiteral("TEXTPOIBORDER"), 0));
    drawable->setArrowType(config->intValue(QStringLiteral("TEXTPOIARROW"), 0));
    // Raised once all values are in place. Scale and arrow type affect the sign's shape and not
    // just its colours, hence the second flag.
    drawable->setChanged(true);
    drawable->setGeometryChanged(true);
}

void TextSignDraw3D::draw(POIDrawable3D* drawable)
{
    signdraw3d::drawSign(*drawable, false);
}
