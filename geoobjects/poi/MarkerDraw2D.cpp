/*
 * Collects a marker's settings into one sign description, hands it to addSign and stores the box
 * the marker covers. The size follows the camera height, which keeps it constant on the screen.
 */
#include "geoobjects/poi/MarkerDraw2D.h"

#include "app/config/ConfigManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "geoobjects/poi/SignBatch2D.h"
#include "geoobjects/poi/SignDraw2D.h"

void MarkerDraw2D::applyDefaults(POIDrawable2D* drawable)
{
    const ConfigManager* config = ConfigManager::instance();
    drawable->setMarkerType(config->intValue(QStringLiteral("MARKERTYPE"), 0));
    drawable->setBorderType(config->intValue(QStringLiteral("MARKERBORDER"), 0));
    drawable->setBackAlpha(config->doubleValue(QStringLiteral("MARKERALPHA"), 1));
    drawable->setScaleFac(config->doubleValue(QStringLiteral("MARKERSIZE"), 1));
    drawable->setFrameColor(config->colorValue(QStringLiteral("MARKERBACKCOLOR")));
    drawable->setBorderColor(config->colorValue(QStringLiteral("MARKERBORDERCOLOR")));
}

void MarkerDraw2D::draw(POIDrawable2D* drawable)
{
    using namespace signdraw2d;
    double height = 0;
    // Without a point or a camera height nothing is added and the former sign box stays.
    if (!drawable->poi() || !cameraHeight(*drawable, height))
        return;
    // Half the marker's size in map units: a camera height of 400 and a scale factor of 2 give 20,
    // and the box below then reaches 32 to each side.
    const double s = height / 40.0 * drawable->scaleFac();
    SignLook look;
    look.shape = markerShape(drawable->markerType());
    look.half = s;
    look.point = drawable->poi()->mapPosition();
    // Also sets look.moved, which the dimming on the next line reads, so the order matters.
    look.at = signPosition(*drawable, look.point, look.moved);
    const bool dimmed = GeoObjectManager::instance()->displayOffsetsActive() && !look.moved;
    look.frame = drawable->frameColor();
    // Replaces the alpha that came with the frame colour, so it has to follow that assignment.
    look.frame.a = static_cast<float>(backgroundAlpha(*drawable, drawable->backAlpha(), dimmed));
    look.border = drawable->borderColor();
    look.bordered = drawable->borderType() != 0;
    look.selected = drawable->isSelected();
    addSign(look);
    const P2D& p = look.at;
    drawable->setSignBox(BBox2D(P2D(p.x - 1.6 * s, p.y - 1.6 * s), P2D(p.x + 1.6 * s, p.y + 1.6 * s)));
}

const GLStateKind* MarkerDraw2D::glStateKind() const
{
    return &signdraw2d::plainSignState;
}
