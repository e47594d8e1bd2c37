#pragma once

class COGLCamera;
class ProjectiveCamera;

// The camera operations that talk to OpenGL; the cameras themselves are GL-free values.

// Reads the current projection and model-view matrices into the camera; combined becomes
// projection x model-view.
void grabMatrices(COGLCamera& camera);

// Loads the camera into OpenGL: projection = identity x gluPerspective(2 x fovY, width / height, near,
// far) with the clip distances as they are (not moved), model-view = identity x gluLookAt(eye,
// look-at point, up). The model-view matrix is current afterwards.
void applyGL(const ProjectiveCamera& camera);

// Half the camera's resolution as the half viewport, then the current GL matrices (grabMatrices):
// ready for projectBox and projectPoint.
void prepareScreenProjection(ProjectiveCamera& camera);
