#pragma once

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cstdint>

// The routing cluster numbers of the permanent store. All export zones of one world region share
// one number space, handed out in chunks of GetChunkSize() numbers: chunk number k covers k * size
// to k * size + size - 1, and each new chunk of a zone takes the next free chunk number of its
// region. The table operations need an open store and throw PSTException (ConnectionError when
// the store is not open, QueryError, DatabaseInconsistence).
class PSTClusterAgent {
public:
    virtual ~PSTClusterAgent() { }

    // The chunk number of the zone's chunk chunkIndex, taking the chunk when the zone has none yet.
    virtual uint32_t GetChunkOffset(int32_t worldRegion, uint32_t exportZone, uint32_t chunkIndex) = 0;
    virtual uint32_t GetChunkSize() const = 0;
    // Where the supra border clusters of a zone start within its first chunk: half the chunk size.
    virtual uint32_t GetSupraClusterOffset() const = 0;
    // The first cluster number of the zone's chunk 0, taking the chunk when needed.
    virtual uint32_t GetFirstClusterNumber(int32_t worldRegion, uint32_t exportZone) = 0;
    // The last cluster number of the zone's last chunk, and that chunk's index.
    virtual uint32_t GetLastClusterNumber(int32_t worldRegion, uint32_t exportZone, uint32_t& lastChunkIndex) = 0;

    // The cluster number after current: the next one in the chunk, or the first one of the zone's
    // next chunk (chunkIndex then grows by one). Numbers above 0x7FFFF (they travel in 19-bit
    // fields) are reported and returned.
    uint32_t GetNextClusterNumber(int32_t worldRegion, uint32_t exportZone, uint32_t current, uint32_t& chunkIndex)
    {
        uint32_t next = current + 1;
        if (next % GetChunkSize() == 0) {
            chunkIndex++;
            next = GetChunkOffset(worldRegion, exportZone, chunkIndex) * GetChunkSize();
        }
        WK_ASSERT(next <= 0x7FFFF);
        return next;
    }
};
