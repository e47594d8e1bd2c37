/*
 * Turns a name into the key a container's index looks it up by. BlobNameKey::of runs the same
 * bytes through jenkinsHash, which picks the bucket, and through MD5, whose digest tells names in
 * one bucket apart; digestWord then hands that digest out as four words. Bytes are combined lowest
 * first, so the results do not depend on the machine's byte order.
 */
#include "mapdata/blob/BlobNameKey.h"

#include "mapdata/blob/MD5.h"

#include <cstring>

namespace {

// The mixing step of the 1996 hash, on three 32-bit words.
inline void mix(uint32_t& a, uint32_t& b, uint32_t& c)
{
    // The subtractions wrap modulo 2^32, which unsigned arithmetic guarantees.
    a -= b;
    a -= c;
    a ^= (c >> 13);
    b -= c;
    b -= a;
    b ^= (a << 8);
    c -= a;
    c -= b;
    c ^= (b >> 13);
    a -= b;
    a -= c;
    a ^= (c >> 12);
    b -= c;
    b -= a;
    b ^= (a << 16);
    c -= a;
    c -= b;
    c ^= (b >> 5);
    a -= b;
    a -= c;
    a ^= (c >> 3);
    b -= c;
    b -= a;
    b ^= (a << 10);
    c -= a;
    c -= b;
    c ^= (b >> 15);
}

// Bytes 01 02 03 04 give 0x04030201; k needs no alignment.
inline uint32_t wordAt(const uint8_t* k)
{
    return k[0] + (uint32_t(k[1]) << 8) + (uint32_t(k[2]) << 16) + (uint32_t(k[3]) << 24);
}

} // namespace

uint32_t jenkinsHash(const void* bytes, size_t length, uint32_t initval)
{
    const uint8_t* k = static_cast<const uint8_t*>(bytes);
    uint32_t a = 0x9e3779b9u; // the golden ratio, an arbitrary value
    uint32_t b = a;
    uint32_t c = initval;
    size_t len = length;
    while (len >= 12) {
        a += wordAt(k);
        b += wordAt(k + 4);
        c += wordAt(k + 8);
        mix(a, b, c);
        k += 12;
        len -= 12;
    }
    // The length counts modulo 2^32, as in the original 32-bit code.
    c += static_cast<uint32_t>(length);
    // The last 11 bytes; the lowest byte of c is reserved for the length.
    switch (len) {
    // Each case falls through to the lower ones. For 14 bytes the loop takes 12 and case 2 adds
    // k[1] << 8, then k[0].
    case 11:
        c += uint32_t(k[10]) << 24;
        [[fallthrough]];
    case 10:
        c += uint32_t(k[9]) << 16;
        [[fallthrough]];
    case 9:
        c += uint32_t(k[8]) << 8;
        [[fallthrough]];
    case 8:
        b += uint32_t(k[7]) << 24;
        [[fallthrough]];
    case 7:
        b += uint32_t(k[6]) << 16;
        [[fallthrough]];
    case 6:
        b += uint32_t(k[5]) << 8;
        [[fallthrough]];
    case 5:
        b += k[4];
        [[fallthrough]];
    case 4:
        a += uint32_t(k[3]) << 24;
        [[fallthrough]];
    case 3:
        a += uint32_t(k[2]) << 16;
        [[fallthrough]];
    case 2:
        a += uint32_t(k[1]) << 8;
        [[fallthrough]];
    case 1:
        a += k[0];
        break;
    default:
        break;
    }
    // Runs even when no bytes are left over, so 12 bytes are mixed twice and an empty input once.
    mix(a, b, c);
    return c;
}

BlobNameKey BlobNameKey::of(const char* name)
{
    BlobNameKey key;
    // A null name gets the same key as an empty one.
    const size_t length = name ? std::strlen(name) : 0;
    key.hash = jenkinsHash(name, length, 1);
    MD5 md5;
    md5.update(name, length);
    md5.finalize();
    std::memcpy(key.digest, md5.digest(), sizeof key.digest);
    return key;
}

uint32_t BlobNameKey::digestWord(int i) const
{
    return wordAt(digest + 4 * i);
}
