/*
 * Moves camera state between the camera values and OpenGL's matrix stacks. The two reading
 * functions take whatever matrices are loaded, so the wanted view must be in place before them.
 */
#include "engine3d/gl/GLCameraCalls.h"

#include "engine3d/core/COGLCamera.h"
#include "engine3d/core/ProjectiveCamera.h"

#include <GL/gl.h>
#include <GL/glu.h>

void grabMatrices(COGLCamera& camera)
{
    float projection[16];
    float modelView[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    camera.setMatrices(projection, modelView);
}

void applyGL(const ProjectiveCamera& camera)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The glu calls multiply onto the current matrix, hence the identity first. A fovY of 15 opens
    // 30 degrees vertically.
    gluPerspective(2.0 * camera.fovY, camera.width / camera.height, camera.nearDistance, camera.farDistance);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(camera.eye.x, camera.eye.y, camera.eye.z, camera.lookAt.x, camera.lookAt.y, camera.lookAt.z, camera.up.x,
        camera.up.y, camera.up.z);
}

void prepareScreenProjection(ProjectiveCamera& camera)
{
    float projection[16];
    float modelView[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    camera.prepareScreenProjection(projection, modelView);
}
