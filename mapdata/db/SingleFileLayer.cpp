#include "mapdata/db/SingleFileLayer.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <mutex>

const char* const kSingleFileLayerName = "singleFileWin32";

namespace {

sqlite3_vfs singleFile;
sqlite3_vfs* platformLayer = nullptr;

// Whether a file of that name is there, empty or not.
bool fileExists(const char* name)
{
    struct stat st { };
    return stat(name, &st) == 0;
}

// Deletes the file; while it still exists, waits 100 ms and deletes again, at most three more times.
int deleteFile(sqlite3_vfs*, const char* name, int syncDirectory)
{
    int rc = platformLayer->xDelete(platformLayer, name, syncDirectory);
    for (int retry = 0; rc != SQLITE_OK && retry < 3 && fileExists(name); ++retry) {
        platformLayer->xSleep(platformLayer, 100000);
        rc = platformLayer->xDelete(platformLayer, name, syncDirectory);
    }
    if (rc == SQLITE_OK || !fileExists(name))
        return SQLITE_OK;
    return SQLITE_IOERR_DELETE;
}

} // namespace

bool registerSingleFileLayer()
{
    static std::mutex once;
    std::lock_guard<std::mutex> lock(once);
    if (sqlite3_vfs_find(kSingleFileLayerName))
        return true;
    platformLayer = sqlite3_vfs_find("unix");
    if (!platformLayer)
        platformLayer = sqlite3_vfs_find(nullptr);
    if (!platformLayer)
        return false;
    singleFile = *platformLayer;
    singleFile.iVersion = 1;
    singleFile.pNext = nullptr;
    singleFile.zName = kSingleFileLayerName;
    singleFile.xDelete = deleteFile;
    return sqlite3_vfs_register(&singleFile, 0) == SQLITE_OK;
}
