/*
 * Draws street polylines with immediate-mode OpenGL. beginDraw sets the shared state, colour and
 * line width, and draw then only sends vertices, so beginDraw has to come first and can serve
 * several shapes of one design.
 */
#include "mapdata/shapes/StreetShape.h"

#include "mapdata/designs/StreetDesign.h"

#include <GL/gl.h>

#include <cstdio>

namespace {

GLubyte toByte(float channel)
{
    // Adding 0.5 rounds to nearest: 0.5 becomes 128 and 1.0 stays 255. Channels must lie in 0..1,
    // as nothing is clamped.
    return static_cast<GLubyte>(static_cast<int>(channel * 255.0f + 0.5f));
}

} // namespace

void StreetShape::beginDraw(StreetDesign* design)
{
    if (!design) {
        std::fprintf(stderr, "Fehlendes Design für Shape!\n");
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_COLOR_MATERIAL);
    const RGBAColor colour = design->getBackColor();
    glColor3ub(toByte(colour.r), toByte(colour.g), toByte(colour.b));
    const double width = design->getWidth(-1);
    glLineWidth(width <= 1.01 ? 1.0f : static_cast<float>(width));
}

void StreetShape::draw() const
{
    const int n = getPointCount();
    if (n < 2) {
        std::fprintf(stderr, "Fehler im Blob: Da lag ein Shape mit %d Punkten vor !\n", n);
        return;
    }
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < n; ++i) {
        const P2D p = getPoint(static_cast<unsigned>(i));
        glVertex3f(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f);
    }
    glEnd();
}
