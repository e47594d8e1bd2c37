/*
 * Passes display list names on from GL through one object, made at the first call and kept until
 * the process ends.
 */
#include "engine3d/terrain/OGLDisplayListManager.h"

#include <mutex>

OGLDisplayListManager* OGLDisplayListManager::instance()
{
    static std::recursive_mutex creation;
    static OGLDisplayListManager* manager = nullptr;
    std::lock_guard<std::recursive_mutex> guard(creation);
    if (!manager)
        manager = new OGLDisplayListManager();
    return manager;
}

GLuint OGLDisplayListManager::genLists(GLsizei n)
{
    return glGenLists(n);
}
