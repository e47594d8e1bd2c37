/*
 * Builds the path in the requested folder, adding a slash only where the folder name lacks one.
 */
#include "geometry/triangulation/GeometryDebugFiles.h"

#include <cstdlib>

std::string geometryDebugFilePath(const char* name)
{
    const char* dir = std::getenv(geometryDebugDirVariable);
    if (!dir || !*dir || !name)
        return std::string();
    std::string path(dir);
    if (path.back() != '/')
        path += '/';
    return path + name;
}
