/*
 * Generates a new OpenGL texture name for each request and deletes it on release. Nothing is
 * pooled, so reused comes back false, the format and size arguments are ignored and ageing has
 * nothing to do.
 */
#include "resources/gl/COGLTextureObjectManager.h"

#include <ace/Recursive_Thread_Mutex.h>
#include <ace/Singleton.h>

COGLTextureObjectManager* COGLTextureObjectManager::instance()
{
    return ACE_Singleton<COGLTextureObjectManager, ACE_Recursive_Thread_Mutex>::instance();
}

GLuint COGLTextureObjectManager::acquireTextureName(GLenum, GLenum, GLsizei, GLsizei, bool, bool& reused)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    reused = false;
    return name;
}

void COGLTextureObjectManager::releaseTextureName(GLuint name)
{
    if (name != 0)
        glDeleteTextures(1, &name);
}

void COGLTextureObjectManager::ageTextureNames(int)
{
}
