#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/BlockReader.h"

class File;

// Reads back blocks of the output file while it is being written (the id trees' and indexes'
// checks): each read seeks to the block, reads it and returns to the position the writer left.
class SyncQVXCache : public BlockReader {
public:
    // file: not owned, open, outlives the cache.
    explicit SyncQVXCache(File* file)
        : m_file(file)
    {
    }

protected:
    // 0 with the block; 4 when the file cannot seek or read, 7 when it ends before the block does
    // (a short read is reported to the assertion handler). The file position is restored in every case.
    int32_t Read(const BlockAddress& address, uint8_t* buffer) override;

private:
    File* m_file;
};
