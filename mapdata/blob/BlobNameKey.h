#pragma once

#include <cstddef>
#include <cstdint>

// Bob Jenkins' 1996 32-bit hash ("lookup2"): the bytes, their count and an initial value. Blob
// containers and name directories choose a name's bucket with it, so its values are part of the
// stored files and must never change.
uint32_t jenkinsHash(const void* bytes, size_t length, uint32_t initval);

// The key under which a name is indexed: the bucket hash and the MD5 digest of the name's bytes
// (without the terminator). Two names are the same key when their digests are equal; the hash only
// chooses the bucket.
struct BlobNameKey {
    uint32_t hash = 0;
    uint8_t digest[16] = {};

    // The key of a zero-terminated name.
    static BlobNameKey of(const char* name);
    // The bucket in a table of bucketCount (> 0) buckets.
    uint32_t bucket(uint32_t bucketCount) const { return hash % bucketCount; }
    // Digest word i (0-3): bytes 4i to 4i + 3 read as a little-endian number, as the index stores it.
    uint32_t digestWord(int i) const;
};
