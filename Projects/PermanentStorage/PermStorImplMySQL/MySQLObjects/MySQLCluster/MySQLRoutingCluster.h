#pragma once

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLTable.h"

#include <cstdint>

// Table TRoutingCluster: the cluster-number chunks of every export zone, one row per chunk. A
// zone's chunks are counted from index 0; the chunk number (chunkOffset) is the count of chunks its
// world region had when the chunk was taken.
class MySQLRoutingCluster : public MySQLTable {
public:
    using MySQLTable::MySQLTable;

    // The chunk number of the zone's chunk index, taking it under a lock of the table when it does
    // not exist (inside an enclosing lock set, under that one).
    uint32_t GetChunkOffset(int32_t worldRegion, uint32_t exportZone, uint32_t chunkIndex);
    // The first cluster number of the zone's chunk 0, taking the chunk when needed.
    uint32_t GetFirstClusterNumber(int32_t worldRegion, uint32_t exportZone);
    // The last cluster number of the zone's last chunk and that chunk's index. A zone without
    // chunks is logged and reported, and gives 0.
    uint32_t GetLastClusterNumber(int32_t worldRegion, uint32_t exportZone, uint32_t& lastChunkIndex);
};
