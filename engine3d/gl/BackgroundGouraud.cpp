/*
 * Draws a four-colour background from a display list: the lower colours up to the horizon, then a
 * blend to the upper ones. compile records the list once, draw compiles on demand and replays it,
 * and invalidate deletes it so that the next draw records anew. Colours and horizon are baked into
 * the list, so a change to them shows only after invalidate.
 */
#include "engine3d/gl/BackgroundGouraud.h"

#include "engine3d/core/DispManager.h"

RGBAColor opaque(const RGBAColor& colour)
{
    return RGBAColor(colour.r, colour.g, colour.b, 1.0f);
}

namespace {

void vertex(const RGBAColor& colour, float x, float y)
{
    glColor3f(colour.r, colour.g, colour.b);
    // With the depth range of -1 to 1 given to glOrtho, this z lands just in front of the far
    // plane.
    glVertex3f(x, y, -0.9999f);
}

} // namespace

BackgroundGouraud::BackgroundGouraud(const RGBAColor& lowerLeft, const RGBAColor& lowerRight,
    const RGBAColor& upperRight, const RGBAColor& upperLeft, float horizon)
    : lowerLeft(lowerLeft)
    , lowerRight(lowerRight)
    , upperLeft(upperLeft)
    , upperRight(upperRight)
    , horizon(horizon)
{
    setNeedsCompile(true);
}

BackgroundGouraud::BackgroundGouraud(const RGBAColor& lowerColour, const RGBAColor& upperColour, float horizon)
    : BackgroundGouraud(lowerColour, lowerColour, upperColour, upperColour, horizon)
{
}

void BackgroundGouraud::compile()
{
    if (list != 0)
        return;
    if (const DispManager* display = displayManager())
        glViewport(0, 0, display->viewportWidth, display->viewportHeight);
    list = glGenLists(1);
    // glGenLists answers 0 on failure; list then stays 0 and the next draw tries again.
    if (list == 0)
        return;
    // A horizon outside 0 to 1 counts as 0: the lower quad has no height and the blend fills the
    // viewport.
    const float h = horizon < 0 || horizon > 1 ? 0.0f : horizon;
    glNewList(list, GL_COMPILE);
    glDisable(GL_FOG);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT, GL_FILL);
    glShadeModel(GL_SMOOTH);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDepthFunc(GL_ALWAYS);
    glBegin(GL_QUADS);
    vertex(lowerLeft, 0, 0);
    vertex(lowerRight, 1, 0);
    vertex(lowerRight, 1, h);
    vertex(lowerLeft, 0, h);
    vertex(lowerLeft, 0, h);
    vertex(lowerRight, 1, h);
    vertex(upperRight, 1, 1);
    vertex(upperLeft, 0, 1);
    glEnd();
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_LIGHTING);
    glEndList();
}

void BackgroundGouraud::invalidate()
{
    if (list != 0)
        glDeleteLists(list, 1);
    list = 0;
    setNeedsCompile(true);
}

void BackgroundGouraud::draw()
{
    if (list == 0)
        compile();
    // The list loads the identity into both matrices, so both are saved around it.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glCallList(list);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}
