#include "resources/files/CTileFileResource.h"

#include <climits>

void CTileFileResource::reset()
{
    CFileResource::reset();
    threadCount = 1;
    threadPriority = -15;
    dropThreshold = 3;
}

bool CTileFileResource::open(const FileOpenParams& params)
{
    threadCount = params.threadCount;
    if (params.threadPriority != INT_MAX)
        threadPriority = params.threadPriority;
    if (!setFileName(params.fileName.c_str()))
        return false;
    readConfig();
    return true;
}

CTileFileResource* createHeightfieldTileFileResource(const FileOpenParams& params)
{
    if (fileKindFromName(params.fileName) != fileKindQthf)
        return nullptr;
    return new CHeightfieldTileFileResource();
}
