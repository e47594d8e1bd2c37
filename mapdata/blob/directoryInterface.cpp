/*
 * Loads the name table from its dump, first probing the file so that an absent one fails without a
 * report.
 */
#include "mapdata/blob/directoryInterface.h"

#include <cstdio>

directoryInterface::directoryInterface()
    : table(blobHashTable::kDirectoryBuckets)
{
}

bool directoryInterface::load(const char* path)
{
    FILE* probe = path ? std::fopen(path, "rb") : nullptr;
    if (!probe)
        return false;
    std::fclose(probe);
    return table.readBinary(path);
}
