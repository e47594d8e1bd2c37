#include "mapdata/db/TextCollations.h"

#include <sqlite3.h>

#include <algorithm>

uint8_t foldCollationByte(uint8_t c)
{
    // Only A-Z: the C library's lower-casing in the program's locale, which must not depend on the
    // locale of this machine.
    if (c >= 'A' && c <= 'Z')
        return static_cast<uint8_t>(c + ('a' - 'A'));
    switch (c) {
    case 0xDC:
        return 0xFC; // Ü
    case 0xC4:
        return 0xE4; // Ä
    case 0xD6:
        return 0xF6; // Ö
    default:
        return c;
    }
}

void foldCollationKey(uint8_t* key, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        key[i] = foldCollationByte(key[i]);
}

namespace {

uint8_t firstFolded(int length, const void* key)
{
    return length > 0 ? foldCollationByte(*static_cast<const uint8_t*>(key)) : 0;
}

// Compares the first n bytes of both keys folded, as unsigned bytes: the first difference, or 0. The
// keys are folded on the fly, which gives the same answer as comparing folded copies.
int compareFolded(const void* a, const void* b, int n)
{
    const uint8_t* pa = static_cast<const uint8_t*>(a);
    const uint8_t* pb = static_cast<const uint8_t*>(b);
    for (int i = 0; i < n; ++i) {
        const int d = int(foldCollationByte(pa[i])) - int(foldCollationByte(pb[i]));
        if (d != 0)
            return d;
    }
    return 0;
}

} // namespace

int compareNoLen(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    const int8_t fa = static_cast<int8_t>(firstFolded(lengthA, a));
    const int8_t fb = static_cast<int8_t>(firstFolded(lengthB, b));
    if (fa != fb)
        return int(fa) - int(fb);
    // A is cut to B's length when it is longer: B as a prefix of A makes them equal.
    const int cutA = std::min(lengthA, lengthB);
    const int d = compareFolded(a, b, cutA);
    if (d != 0)
        return d;
    return cutA < lengthB ? -1 : 0;
}

int compareNoLenIndex(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    const uint8_t fa = firstFolded(lengthA, a);
    const uint8_t fb = firstFolded(lengthB, b);
    if (fa != fb)
        return fa > fb ? 1 : -1;
    return compareFolded(a, b, std::min(lengthA, lengthB));
}

int registerTextCollations(sqlite3* database, void* user)
{
    int rc = sqlite3_create_collation_v2(database, "KtDAL_STRING_NOLEN", SQLITE_UTF8, user, compareNoLen, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    return sqlite3_create_collation_v2(
        database, "KtDAL_STRING_NOLEN_INDEX", SQLITE_UTF8, user, compareNoLenIndex, nullptr);
}
