/*
 * Draws a point's picture as a flat quad on the 2D map and supplies the configured look for this
 * kind of sign. The drawable holds all values, and the renderer keeps none between calls. A draw
 * sizes the quad from the camera height, lets placeSign settle its centre, then paints picture,
 * border and selection frame in that order and stores the covered box in the drawable.
 */
#include "geoobjects/poi/PicSignDraw2D.h"

#include "app/config/ConfigManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "geoobjects/poi/SignDraw2D.h"
#include "resources/gl/CTextureManager.h"

#include <GL/gl.h>

// Text colour and background colour are not set here, so the drawable keeps the ones it has.
void PicSignDraw2D::applyDefaults(POIDrawable2D* drawable)
{
    const ConfigManager* config = ConfigManager::instance();
    drawable->setBorderColor(config->colorValue(QStringLiteral("PICPOIBORDERCOLOR")));
    drawable->setArrowColor(config->colorValue(QStringLiteral("PICPOIARROWCOLOR")));
    drawable->setBackAlpha(config->doubleValue(QStringLiteral("PICPOIALPHA"), 1));
    drawable->setDistance(static_cast<float>(config->doubleValue(QStringLiteral("PICPOIDISTANCE"), 1)));
    drawable->setScaleFac(config->doubleValue(QStringLiteral("PICPOISIZE2D"), 1));
    drawable->setBorderType(config->intValue(QStringLiteral("PICPOIBORDER"), 0));
}

// Without an owner or a camera height it returns before the matrix push, and the sign box stays as
// it was.
void PicSignDraw2D::draw(POIDrawable2D* drawable)
{
    using namespace signdraw2d;
    double height = 0;
    POI* owner = drawable->poi();
    if (!owner || !cameraHeight(*drawable, height))
        return;
    // Half the longer side, growing with the camera height: height 150 and scale factor 1 give 10.
    const double s = height / 15.0 * drawable->scaleFac();
    drawable->loadPicture();
    glPushMatrix();
    // Without a texture the picture is an untextured white quad.
    bool textured = false;
    CTextureManager* textures = CTextureManager::instance();
    if (textures && !drawable->pictureTexture().isNull())
        textured = textures->loadTextureLevel(drawable->pictureTexture(), 0);
    // The connector of a moved sign is drawn untextured; the picture's texture comes on after it.
    setSignState(false);
    if (!textured)
        glBindTexture(GL_TEXTURE_2D, 0);

    // The longer side of the picture measures 2 s.
    const double q = drawable->pictureAspect();
    // The aspect is height over width. With s = 10, an aspect of 0.5 gives half sizes 10 by 5, and
    // 2 gives 5 by 10.
    const double w = q <= 1 ? s : s / q;
    const double h = q <= 1 ? s * q : s;
    const P2D offset = owner->pictureOffset();
    // The offset counts in half sizes: x = 1 puts the picture's left edge on the point.
    const P2D centre(owner->mapPosition().x + offset.x * w, owner->mapPosition().y + offset.y * h);
    bool moved = false;
    const P2D p = placeSign(*drawable, centre, moved);
    // While display offsets are active, a sign that placeSign left in place counts as dimmed.
    const bool dimmed = GeoObjectManager::instance()->displayOffsetsActive() && !moved;
    const double alpha = backgroundAlpha(*drawable, drawable->backAlpha(), dimmed);
    if (textured)
        glEnable(GL_TEXTURE_2D);

    glColor4f(1, 1, 1, static_cast<float>(alpha));
    glBegin(GL_QUADS);
    glTexCoord2d(0, 1);
    glVertex3d(p.x - w, p.y - h, 1);
    glTexCoord2d(1, 1);
    glVertex3d(p.x + w, p.y - h, 1);
    glTexCoord2d(1, 0);
    glVertex3d(p.x + w, p.y + h, 1);
    glTexCoord2d(0, 0);
    glVertex3d(p.x - w, p.y + h, 1);
    glEnd();
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);

    // Blending and texturing are off by now, so the lines come out opaque and in their plain
    // colour.
    if (drawable->borderType() != 0) {
        const RGBAColor border = drawable->borderColor();
        glColor4f(border.r, border.g, border.b, 1);
        outline(P2D(p.x - w, p.y - h), P2D(p.x + w, p.y + h), 1);
    }
    if (drawable->isSelected()) {
        glColor4f(selectionRed, selectionGreen, selectionBlue, 1);
        outline(P2D(p.x - 1.15 * w, p.y - 1.15 * h), P2D(p.x + 1.15 * w, p.y + 1.15 * h), 1);
    }
    // The box has the selection frame's extent even when the sign is not selected.
    drawable->setSignBox(BBox2D(P2D(p.x - 1.15 * w, p.y - 1.15 * h), P2D(p.x + 1.15 * w, p.y + 1.15 * h)));
    glPopMatrix();
}
