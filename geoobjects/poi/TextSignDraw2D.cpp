#include "geoobjects/poi/TextSignDraw2D.h"

#include "app/config/ConfigManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "geoobjects/poi/SignDraw2D.h"

#include <GL/gl.h>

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
    if (!drawable->poi() || !cameraHeight(*drawable, height))
        return;
    const double s = height / 40.0 * drawable->scaleFac();
    setSignState(false);
    bool moved = false;
    const P2D p = placeSign(*drawable, drawable->poi()->mapPosition(), moved);
    const bool dimmed = GeoObjectManager::instance()->displayOffsetsActive() && !moved;
    double alpha = drawable->backAlpha();
    if (alpha < 0 || alpha > 1)
        alpha = 1;
    alpha = backgroundAlpha(*drawable, alpha, dimmed);

    const RGBAColor frame = drawable->frameColor();
    glColor4f(frame.r, frame.g, frame.b, static_cast<float>(alpha));
    glBegin(GL_QUADS);
    glVertex3d(p.x - s, p.y - s, 1);
    glVertex3d(p.x + s, p.y - s, 1);
    glVertex3d(p.x + s, p.y + s, 1);
    glVertex3d(p.x - s, p.y + s, 1);
    glEnd();

    // The lines are opaque: blending stays on (plainSignState).
    const RGBAColor text = drawable->textColor();
    glColor4f(text.r, text.g, text.b, 1);
    glBegin(GL_LINES);
    glVertex3d(p.x - s, p.y - s, 1);
    glVertex3d(p.x + s, p.y + s, 1);
    glVertex3d(p.x - s, p.y + s, 1);
    glVertex3d(p.x + s, p.y - s, 1);
    glEnd();
    if (drawable->borderType() != 0) {
        const RGBAColor border = drawable->borderColor();
        glColor4f(border.r, border.g, border.b, 1);
        squareOutline(p, s, 1);
    }
    if (drawable->isSelected()) {
        glColor4f(selectionRed, selectionGreen, selectionBlue, 1);
        squareOutline(p, 1.25 * s, 1);
    }
    drawable->setSignBox(BBox2D(P2D(p.x - 1.25 * s, p.y - 1.25 * s), P2D(p.x + 1.25 * s, p.y + 1.25 * s)));
}

const GLStateKind* TextSignDraw2D::glStateKind() const
{
    return &signdraw2d::plainSignState;
}
