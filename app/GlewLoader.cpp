// GLEW's header must come before every other GL header.
#include <GL/glew.h>

#include "app/GlewLoader.h"

bool initGlew(QString& errorText)
{
    const GLenum result = glewInit();
    if (result == GLEW_OK)
        return true;
    errorText = QString::fromLatin1(reinterpret_cast<const char*>(glewGetErrorString(result)));
    return false;
}
