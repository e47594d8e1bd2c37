/*
 * Wraps the drawing of the gadgets in a temporary pixel projection and puts the view's matrices
 * back afterwards, and provides a scope guard for the blend, texture and depth switches.
 */
#include "views/GadgetDrawable.h"

#include "engine3d/core/DispManager.h"
#include "views/Gadget.h"

#include <GL/gl.h>

// The list keeps the bare pointer and the class has no removal, so a gadget must outlive this
// drawable's last draw. Null is ignored.
void GadgetDrawable::addGadget(Gadget* gadget)
{
    if (!gadget)
        return;
    list.push_back(gadget);
    gadget->drawable = this;
}

void GadgetDrawable::draw()
{
    const DispManager* display = displayManager();
    if (!enabled || !display)
        return;
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, display->viewportWidth, 0, display->viewportHeight, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    for (Gadget* gadget : list) {
        gadget->viewWidth = display->viewportWidth;
        gadget->viewHeight = display->viewportHeight;
        // A gadget without a width keeps its last rect but is still drawn.
        if (gadget->width > 0)
            gadget->updateLayout();
        gadget->draw();
    }
    // A pop acts on the selected matrix stack, so the mode is set before each one; modelview is
    // left selected.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_LIGHTING);
}

// The initialisers read the three switches before the body changes them, which is what lets the
// destructor put them back.
GadgetDrawState::GadgetDrawState()
    : blending(glIsEnabled(GL_BLEND))
    , texturing(glIsEnabled(GL_TEXTURE_2D))
    , depth(glIsEnabled(GL_DEPTH_TEST))
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
}

GadgetDrawState::~GadgetDrawState()
{
    glBindTexture(GL_TEXTURE_2D, 0);
    if (blending)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    if (texturing)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
    if (depth)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
}
