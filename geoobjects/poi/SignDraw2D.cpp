/*
 * Sets the GL state for flat signs, places a sign beside its point and works out its background's
 * alpha. placeSign joins signPosition and connector; connector and the outlines draw with the
 * blending and texturing that setSignState last set. With the depth test off, what is drawn later
 * lies on top.
 */
#include "geoobjects/poi/SignDraw2D.h"

#include "engine3d/core/DispManager.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "geoobjects/poi/SignBatch2D.h"

#include <GL/gl.h>

namespace signdraw2d {

// Signs added between the two hooks are kept, and the second one draws them.
const GLStateKind plainSignState { "2D text signs and markers", &beginSignRun, &endSignRun };

// On false, height keeps the caller's value.
bool cameraHeight(const POIDrawable2D& drawable, double& height)
{
    const DispManager* manager = drawable.displayManager();
    if (!manager)
        return false;
    height = manager->camera().getPosition().z;
    return true;
}

void setSignState(bool textured)
{
    glDisable(GL_DEPTH_TEST);
    if (textured)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LINE_STIPPLE);
}

void connector(const P2D& from, const P2D& to)
{
    GLfloat width = 1;
    glGetFloatv(GL_LINE_WIDTH, &width);
    glEnable(GL_LINE_STIPPLE);
    glLineWidth(2);
    // The patterns complement each other and each bit lasts 10 pixels, so black and white dashes
    // alternate without gaps, black first.
    const GLushort patterns[2] = { 0xAAAA, 0x5555 };
    const GLfloat grey[2] = { 1, 0 };
    for (int k = 0; k < 2; ++k) {
        glLineStipple(10, patterns[k]);
        glColor4f(grey[k], grey[k], grey[k], 1);
        glBegin(GL_LINES);
        glVertex3d(from.x, from.y, 1);
        glVertex3d(to.x, to.y, 1);
        glEnd();
    }
    glDisable(GL_LINE_STIPPLE);
    glLineWidth(width);
}

P2D signPosition(POIDrawable2D& drawable, const P2D& position, bool& moved)
{
    moved = false;
    POI* owner = drawable.poi();
    V2D offset;
    if (!owner || !owner->advanceDisplayOffset(offset))
        return position;
    moved = true;
    return position + offset;
}

// The connector is drawn at once, so a sign drawn afterwards covers its end.
P2D placeSign(POIDrawable2D& drawable, const P2D& position, bool& moved)
{
    const P2D aside = signPosition(drawable, position, moved);
    if (moved)
        connector(position, aside);
    return aside;
}

// Dimming takes precedence over fading, which lowers alpha to half at fade 0: alpha 0.8 at fade
// 0.5 gives 0.8 * 0.75 = 0.6.
double backgroundAlpha(const POIDrawable2D& drawable, double alpha, bool dimmed)
{
    if (dimmed)
        return alpha * 0.7;
    const double fade = drawable.fadeOpacity();
    return fade < 1 ? alpha * (0.5 + 0.5 * fade) : alpha;
}

void outline(const P2D& low, const P2D& high, double z)
{
    glBegin(GL_LINE_LOOP);
    glVertex3d(low.x, low.y, z);
    glVertex3d(high.x, low.y, z);
    glVertex3d(high.x, high.y, z);
    glVertex3d(low.x, high.y, z);
    glEnd();
}

void squareOutline(const P2D& centre, double half, double z)
{
    outline(P2D(centre.x - half, centre.y - half), P2D(centre.x + half, centre.y + half), z);
}

} // namespace signdraw2d
