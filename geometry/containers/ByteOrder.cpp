/*
 * Reverses byte runs in place, singly or item by item: 01 02 03 04 becomes 04 03 02 01.
 */
#include "geometry/containers/ByteOrder.h"

#include <algorithm>

void swapBytes(void* address, int size)
{
    if (!address || size < 2)
        return;
    unsigned char* bytes = static_cast<unsigned char*>(address);
    std::reverse(bytes, bytes + size);
}

void swapBytesArray(void* address, int itemSize, int count)
{
    if (!address || itemSize < 2)
        return;
    unsigned char* bytes = static_cast<unsigned char*>(address);
    // The offset is widened first, so large blocks don't overflow int.
    for (int i = 0; i < count; ++i)
        swapBytes(bytes + static_cast<long long>(i) * itemSize, itemSize);
}
