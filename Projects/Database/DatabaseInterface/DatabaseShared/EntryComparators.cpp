#include "Projects/Database/DatabaseInterface/DatabaseShared/EntryComparators.h"

#include <cstdint>
#include <cstring>

namespace {

// The centre of the rectangle's axis that starts at word low, read without alignment demands.
int64_t Centre(const void* entry, int low)
{
    int32_t words[4];
    std::memcpy(words, entry, sizeof words);
    const int64_t a = words[low];
    const int64_t b = words[low + 2];
    return a + (b - a) / 2;
}

template<class T>
int Order(T a, T b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

} // namespace

int CompareCentreX(const void* first, const void* second, void* /*context*/)
{
    return Order(Centre(first, 0), Centre(second, 0));
}

int CompareCentreY(const void* first, const void* second, void* /*context*/)
{
    return Order(Centre(first, 1), Centre(second, 1));
}

int CompareUnsigned(const void* first, const void* second, void* /*context*/)
{
    uint32_t a;
    uint32_t b;
    std::memcpy(&a, first, sizeof a);
    std::memcpy(&b, second, sizeof b);
    return Order(a, b);
}
