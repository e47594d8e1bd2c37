/*
 * Keeps one tile set file open through the file manager and copies its boxes, no-data height and
 * depths. open replaces the file held so far, and the destructor closes the last one if the
 * manager still exists.
 */
#include "engine3d/terrain/HeightfieldMRModel.h"

HeightfieldMRModel::~HeightfieldMRModel()
{
    if (!fileHandle.isNull())
        if (CFileManager* files = CFileManager::instance())
            files->closeFile(fileHandle);
}

void HeightfieldMRModel::refresh()
{
    if (CFileManager* files = CFileManager::instance())
        files->setFileFlag(fileHandle);
}

bool HeightfieldMRModel::open(
    const char* fileName, bool waitForHeader, std::int32_t threadCount, std::int32_t threadPriority)
{
    CFileManager* files = CFileManager::instance();
    if (!files)
        return false;
    const CFileManager::Handle handle = files->openFile(fileName, waitForHeader, threadCount, threadPriority);
    if (handle.isNull())
        return false;
    // Another kind of file under that name stays open for whoever opened it.
    if (!files->isHeightfieldTileFile(handle))
        return false;
    // The old file is closed only now, so a failed open leaves it and its values in place. If the
    // manager returned the handle already held, closing it would close the file just opened.
    if (!fileHandle.isNull() && fileHandle != handle)
        files->closeFile(fileHandle);
    fileHandle = handle;
    modelBox = files->getHeightfieldModelBBox(handle);
    quadtreeBox = files->getHeightfieldQuadtreeBBox(handle);
    noDataValue = files->getHeightfieldNoHeightValue(handle);
    maxDepth = static_cast<std::int32_t>(files->getHeightfieldMaxDepth(handle));
    realDepth = static_cast<std::int32_t>(files->getHeightfieldRealDepth(handle));
    return true;
}
