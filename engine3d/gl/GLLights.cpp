/*
 * Sends the scene's lights to fixed-function OpenGL and draws their optional markers. OpenGL
 * transforms a light's position and spot direction by the model-view matrix current at the call,
 * so the camera must be loaded before apply runs.
 */
#include "engine3d/gl/GLLights.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

// Marker (when shown), attenuations, the position or direction, the colours; not yet enabled.
void sendCommon(const Light& l, GLenum light, const float* position)
{
    glLightf(light, GL_CONSTANT_ATTENUATION, l.constantAttenuation);
    glLightf(light, GL_LINEAR_ATTENUATION, l.linearAttenuation);
    glLightf(light, GL_QUADRATIC_ATTENUATION, l.quadraticAttenuation);
    glLightfv(light, GL_POSITION, position);
    glLightfv(light, GL_AMBIENT, l.ambient);
    glLightfv(light, GL_DIFFUSE, l.diffuse);
    glLightfv(light, GL_SPECULAR, l.specular);
}

void drawSphere(const Light& l)
{
    // The push and pop keep the marker's translation out of the model-view matrix, which would
    // otherwise shift the light position sent afterwards. The front material colours are not
    // restored.
    glPushMatrix();
    glTranslatef(l.position[0], l.position[1], l.position[2]);
    const GLfloat c[4] = { l.markerColour.r, l.markerColour.g, l.markerColour.b, 1.0f };
    glMaterialfv(GL_FRONT, GL_AMBIENT, c);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, c);
    glMaterialfv(GL_FRONT, GL_SPECULAR, c);
    // Without memory for the quadric the marker is skipped, and the matrix is still popped.
    if (GLUquadric* quadric = gluNewQuadric()) {
        gluQuadricDrawStyle(quadric, GLU_LINE);
        gluSphere(quadric, l.markerSize, 10, 10);
        gluDeleteQuadric(quadric);
    }
    glPopMatrix();
}

} // namespace

void GLOmniLight::apply(unsigned int light)
{
    if (showMarker)
        drawMarker();
    sendCommon(*this, light, position);
    glEnable(light);
}

void GLOmniLight::drawMarker()
{
    drawSphere(*this);
}

void GLSpotLight::apply(unsigned int light)
{
    if (showMarker)
        drawMarker();
    sendCommon(*this, light, position);
    glLightfv(light, GL_SPOT_DIRECTION, spotDirection);
    glLightf(light, GL_SPOT_EXPONENT, exponent);
    glLightf(light, GL_SPOT_CUTOFF, cutOff);
    glEnable(light);
}

void GLSpotLight::drawMarker()
{
    drawSphere(*this);
}

void GLDirectionalLight::apply(unsigned int light)
{
    if (showMarker)
        drawMarker();
    // The direction goes out through the position parameter, while the marker still stands at the
    // light's position.
    sendCommon(*this, light, direction);
    glEnable(light);
}

void GLDirectionalLight::drawMarker()
{
    drawSphere(*this);
}
