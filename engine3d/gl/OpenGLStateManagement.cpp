/*
 * Saves and restores GL's server attributes; client arrays and matrix stack contents are not
 * covered.
 */
#include "engine3d/gl/OpenGLStateManagement.h"

#include <GL/gl.h>

void OpenGLStateManagement::pushState()
{
    glPushAttrib(0xfffff);
}

void OpenGLStateManagement::popState()
{
    glPopAttrib();
}
