#pragma once

#include <GL/gl.h>

// The process-wide source of the terrain tiles' display list names, created on first use under a
// recursive lock. Its calls run with the GL context of the lists current.
class OGLDisplayListManager {
public:
    static OGLDisplayListManager* instance();

    // n new consecutive display list names from GL (the first of them); 0 when GL gives none.
    GLuint genLists(GLsizei n);

private:
    OGLDisplayListManager() = default;
};
