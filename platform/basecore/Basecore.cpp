/*
 * Backs the heap with malloc and free.
 */
#include "platform/basecore/Basecore.h"

#include <cstdlib>

void* BcHeapAlloc(size_t size)
{
    // malloc(0) may return null.
    return std::malloc(size != 0 ? size : 1);
}

void BcHeapFree(void* block)
{
    std::free(block);
}
