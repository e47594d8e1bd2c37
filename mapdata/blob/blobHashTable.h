#pragma once

#include "geometry/containers/HashTable.h"

#include <cstdint>

// One name of a blob set's name directory. The name itself is not kept, only its MD5 digest.
struct blobHashElement {
    int32_t indexInTable = 0;
    int32_t indexInBlob = -1; // the block number in the blob set
    uint8_t md5Key[16] = {}; // the digest bytes, the same in either byte order
};

// The name directory of an external blob set, stored as a binary dump (".hashDump"): magic
// 0x00033C01, the element count, the bucket count, then per element, bucket by bucket from the head
// of each chain: bucket number, the node's three key words, indexInBlob, indexInTable and the
// digest. All fields are 32-bit little-endian; a dump whose magic reads reversed was written with the
// other byte order and is read with its fields reversed.
//
// Failures are reported through the geometry library's error reporter at level 4 and answered with
// false or -1. The table owns its elements. Not locked: one thread at a time.
class blobHashTable : public HashTable {
public:
    explicit blobHashTable(int requestedSize);
    ~blobHashTable();

    // Writes the dump. False, with a report, when the file cannot be created or a write fails; a
    // dump that was not written whole is removed.
    bool dumpBinary(const char* path) const;
    // Replaces the table with the dump's content. False, with a report and an empty table, when the
    // file is missing, damaged or holds counts that do not fit in it (elements beyond its end, more
    // buckets than maxBucketsFor allows).
    bool readBinary(const char* path);
    // The block number of the name, or -1 when its digest is not in the name's bucket.
    int lookup(const char* name) const;

    // The bucket count a blob set's name directory asks for (its table has 151,813 buckets).
    static constexpr int kDirectoryBuckets = 100000;
    // The most buckets a dump of the given size may ask for: those of the name directory's own
    // table, or more while the file holds as many elements.
    static uint64_t maxBucketsFor(uint64_t fileBytes);

private:
    void deleteElements();
};
