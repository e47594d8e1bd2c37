#pragma once

#include <GL/gl.h>

// The process-wide source of texture object names for asynchronous textures. It keeps no names of
// its own: each acquire makes a new one and each release deletes the object, so aging has nothing
// to do. Every call runs on the thread whose OpenGL context is current.
class COGLTextureObjectManager {
public:
    // Created on first use under ACE's recursive thread mutex; null when it cannot be created.
    static COGLTextureObjectManager* instance();

    // Generates one new texture name in the current context; reused is set false.
    GLuint acquireTextureName(
        GLenum target, GLenum internalFormat, GLsizei width, GLsizei height, bool mipmapped, bool& reused);
    // Deletes the texture object.
    void releaseTextureName(GLuint name);
    // Called once per pass by the mesh drawables with limit 200; no name is kept, so nothing ages.
    void ageTextureNames(int limit);
};
