/*
 * Draws the text sign of the 2D map and gives new signs their look from the settings. draw works
 * out a size from the camera height, collects position, colours and state in a SignLook and passes
 * it to addSign, then stores the box the sign covers. Nothing is kept in the class itself: what a
 * sign needs comes from its drawable.
 */
#include "geoobjects/poi/TextSignDraw2D.h"

#include "app/config/ConfigManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "geoobjects/poi/SignBatch2D.h"
#include "geoobjects/poi/SignDraw2D.h"

void TextSignDraw2D::applyDefaults(POIDrawable2D* drawable)
{
    const ConfigManager* config = ConfigManager::instance();
    drawable->setTextColor(config->colorValue(QStringLiteral("TEXTPOITEXTCOLOR")));
    drawable->setFrameColor(config->colorValue(QStringLiteral("TEXTPOIBACKCOLOR")));
    drawable->setBorderColor(config->colorValue(QStringLiteral("TEXTPOIBORDERCOLOR")));
    drawable->setArrowColor(config->colorValue(QStringLiteral("TEXTPOIARROWCOLOR")));
    drawable->setBackAlpha(config->doubleValue(QStringLiteral("TEXTPOIALPHA"), 1));
    drawable->setDistance(static_cast<float>(config->doubleValue(QStringLiteral("TEXTPOIDISTANCE"), 1)));
    drawable->setScaleFac(config->doubleValue(QStringLiteral("TEXTPOISIZE2D"), 1));
    drawable->setBorderType(config->intValue(QStringLiteral("TEXTPOIBORDER"), 0));
}

void TextSignDraw2D::draw(POIDrawable2D* drawable)
{
    using namespace signdraw2d;
    double height = 0;
    // Without a POI or a camera height nothing is added, and the sign box stays as it was.
    if (!drawable->poi() || !cameraHeight(*drawable, height))
        return;
    // Half the sign's side grows with the camera height, which keeps its size on the screen: at
    // scale 1 a height of 400 gives 10 and 800 gives 20.
    const double s = height / 40.0 * drawable->scaleFac();
    SignLook look;
    look.shape = SignLook::textSign;
    look.half = s;
    look.point = drawable->poi()->mapPosition();
    // Has to come before dimmed, which reads look.moved.
    look.at = signPosition(*drawable, look.point, look.moved);
    const bool dimmed = GeoObjectManager::instance()->displayOffsetsActive() && !look.moved;
    double alpha = drawable->backAlpha();
    // A value out of range counts as opaque and is not clamped: -0.2 becomes 1, not 0.
    if (alpha < 0 || alpha > 1)
        alpha = 1;
    alpha = backgroundAlpha(*drawable, alpha, dimmed);
    look.frame = drawable->frameColor();
    // Replaces the alpha of the frame colour; text and border keep their own.
    look.frame.a = static_cast<float>(alpha);
    look.text = drawable->textColor();
    look.border = drawable->borderColor();
    look.bordered = drawable->borderType() != 0;
    look.selected = drawable->isSelected();
    addSign(look);
    const P2D& p = look.at;
    // The box is a quarter larger than the symbol: with s = 10 at (100, 50) it runs from (87.5,
    // 37.5) to (112.5, 62.5).
    drawable->setSignBox(BBox2D(P2D(p.x - 1.25 * s, p.y - 1.25 * s), P2D(p.x + 1.25 * s, p.y + 1.25 * s)));
}

const GLStateKind* TextSignDraw2D::glStateKind() const
{
    return &signdraw2d::plainSignState;
}
