/*
 * Draws the text label of a point on the 2D map with direct OpenGL calls and fills a drawable's
 * look from the configuration. Drawing first settles where the label goes, then issues the
 * background rectangle, the text and, for a selected label, an outline. The drawable holds the
 * text measures unscaled, so each distance here is multiplied by its scale factor S. The last step
 * stores the area the sign covers in the drawable.
 */
#include "geoobjects/poi/AnnotationDraw2D.h"

#include "app/config/ConfigManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "geoobjects/poi/SignDraw2D.h"

#include <FTGL/ftgl.h>
#include <GL/gl.h>

void AnnotationDraw2D::applyDefaults(POIDrawable2D* drawable)
{
    const ConfigManager* config = ConfigManager::instance();
    drawable->setTextColor(config->colorValue(QStringLiteral("ANNOTATIONSCOLOR")));
    drawable->setFrameColor(config->colorValue(QStringLiteral("ANNOTATIONSBACKCOLOR")));
    drawable->setBackAlpha(config->doubleValue(QStringLiteral("ANNOTATIONSALPHA"), 1));
    drawable->setScaleFac(config->doubleValue(QStringLiteral("ANNOTATIONSSIZE"), 1));
}

void AnnotationDraw2D::draw(POIDrawable2D* drawable)
{
    using namespace signdraw2d;
    POI* owner = drawable->poi();
    if (!owner)
        return;
    const double S = drawable->scaleFac();
    const double w = drawable->textWidth();
    const P2D point = owner->mapPosition();
    P2D p = point;
    bool moved = false;
    V2D offset;
    // A label with a display offset is drawn away from its point, and two connector lines tie it
    // back: one from the point itself, one from its right end. With w = 100 and S = 2 the second
    // line starts 240 map units to the right.
    if (owner->advanceDisplayOffset(offset)) {
        moved = true;
        p = point + offset;
        const V2D right((w + 20) * S, 0);
        connector(point, p);
        connector(point + right, p + right);
    }
    const bool dimmingOn = GeoObjectManager::instance()->displayOffsetsActive();
    // While display offsets are active, a label that did not move is dimmed; without active
    // offsets none is.
    const bool dimmed = dimmingOn && !moved;
    const double alpha = backgroundAlpha(*drawable, drawable->backAlpha(), dimmed);
    const double x = p.x;
    const double y = p.y;

    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPushMatrix();
    // ensureFont can throw when no font can be had. The matrix pushed above must be popped on that
    // way out too, or the OpenGL matrix stack would stay one level too deep for whatever is drawn
    // next.
    try {
        // Issued every frame, without a display list: a driver may keep small lists in one store
        // that it searches through for each new one, so that 10^5 labels made the first frame grow
        // with their square; a rectangle and two colours cost less than the text that follows.
        if (drawable->isChanged() || !drawable->currentFont()) {
            drawable->setChanged(false);
            drawable->ensureFont();
            drawable->measureText();
        }
        const double textWidth = drawable->textWidth();
        const double textHeight = drawable->textHeight();
        const RGBAColor frame = drawable->frameColor();
        glColor4f(frame.r, frame.g, frame.b, static_cast<float>(alpha));
        // Margins are 20 units left and right and 50 below the text origin. With x = 100, S = 2
        // and a text width of 60 the rectangle runs from 60 to 260.
        glRectf(static_cast<float>(x - 20 * S), static_cast<float>(y - 50 * S),
            static_cast<float>(x + (textWidth + 20) * S), static_cast<float>(y + textHeight * S));
        // The translation has to come before the scaling: x and y are map coordinates and must not
        // be multiplied by S. The z of 1 separates the text from the rectangle, which glRectf puts
        // at z = 0.
        if (drawable->currentFont())
            glTranslated(x, y, 1);
        const RGBAColor text = drawable->textColor();
        glColor4f(text.r, text.g, text.b, 1);
        if (S != 1) {
            glEnable(GL_NORMALIZE);
            glScaled(S, S, S);
        }
        if (FTFont* font = drawable->currentFont())
            font->Render(drawable->text().toUtf8().constData());
    } catch (...) {
        glPopMatrix();
        throw;
    }
    glPopMatrix();
    glEnable(GL_BLEND);

    // Read again here, because measureText above may have replaced the values that were taken at
    // the start.
    const double w2 = drawable->textWidth();
    const double h2 = drawable->textHeight();
    if (drawable->isSelected()) {
        glColor4f(selectionRed, selectionGreen, selectionBlue, 1);
        glBegin(GL_LINE_STRIP);
        glVertex3d(x - 30 * S, y - 60 * S, 1);
        glVertex3d(x + (w2 + 30) * S, y - 60 * S, 1);
        glVertex3d(x + (w2 + 30) * S, y + (h2 + 20) * S, 1);
        glVertex3d(x - 30 * S, y + (h2 + 20) * S, 1);
        glVertex3d(x - 30 * S, y - 60 * S, 1);
        glEnd();
    }
    drawable->setSignBox(BBox2D(P2D(x - 30 * S, y - 30 * S), P2D(x + (w2 + 30) * S, y + (h2 + 30) * S)));
}
