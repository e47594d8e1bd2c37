/*
 * Places a button within its parent rectangle and paints it with immediate-mode OpenGL, the shadow
 * first so that the face covers most of it.
 */
#include "views/GadgetButton.h"

#include <GL/gl.h>

void GadgetButton::place(const BBox2D& parent)
{
    // With parent.max.x 200, x = -5 and width 20, the button spans 175 to 195.
    const double left = x >= 0 ? parent.min.x + x : parent.max.x + x - width;
    const double bottom = y >= 0 ? parent.min.y + y : parent.max.y + y - height;
    rect = BBox2D(P2D(left, bottom), P2D(left + width, bottom + height));
}

void GadgetButton::draw()
{
    const double x0 = rect.min.x, y0 = rect.min.y, x1 = rect.max.x, y1 = rect.max.y;
    // One percent of the mean side length, which scales shadow and glyph with the button: 20 x 20
    // gives 0.2, so the glyph sits 6 pixels from the left and top and 3 from the right and bottom.
    const double u = (rect.getWidth() + rect.getHeight()) / 200;
    glColor4f(0, 0, 0, 0.5f);
    glBegin(GL_QUADS);
    glVertex2d(x0 + 15 * u, y0 - 15 * u);
    glVertex2d(x1 + 20 * u, y0 - 15 * u);
    glVertex2d(x1 + 20 * u, y1 - 15 * u);
    glVertex2d(x0 + 15 * u, y1 - 15 * u);
    glEnd();
    glColor4f(1, 1, 1, 1);
    boxPrimitive(rect, GL_QUADS);
    glColor4f(0, 0, 0, 1);
    boxPrimitive(rect, GL_LINE_LOOP);
    glBegin(GL_LINE_LOOP);
    glVertex2d(x0 + 30 * u, y0 + 15 * u);
    glVertex2d(x1 - 15 * u, y0 + 15 * u);
    glVertex2d(x1 - 15 * u, y1 - 30 * u);
    glVertex2d(x0 + 30 * u, y1 - 30 * u);
    glEnd();
}

void boxPrimitive(const BBox2D& box, unsigned int mode, const BBox2D* texture)
{
    const P2D corners[4] = { box.min, P2D(box.max.x, box.min.y), box.max, P2D(box.min.x, box.max.y) };
    glBegin(mode);
    for (int i = 0; i < 4; ++i) {
        // Corners 0 and 3 are the left ones, 0 and 1 the bottom ones. The coordinate must precede
        // glVertex2d, which picks up the current one.
        if (texture)
            glTexCoord2d(i == 0 || i == 3 ? texture->min.x : texture->max.x, i < 2 ? texture->min.y : texture->max.y);
        glVertex2d(corners[i].x, corners[i].y);
    }
    glEnd();
}
