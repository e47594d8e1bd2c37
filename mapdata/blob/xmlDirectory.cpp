/*
 * Derives the dump's path from the XML path and loads it; a null path is kept as an empty string.
 */
#include "mapdata/blob/xmlDirectory.h"

xmlDirectory::xmlDirectory(const char* path)
    : xmlPath(path ? path : "")
{
}

std::unique_ptr<directoryInterface> xmlDirectory::buildDirectory() const
{
    std::unique_ptr<directoryInterface> directory(new directoryInterface);
    if (!directory->load((xmlPath + ".hashDump").c_str()))
        return nullptr;
    return directory;
}
