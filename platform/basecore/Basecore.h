#pragma once

#include <cstddef>

// The heap of the Basecore library. The string library takes the memory of its operators new and
// delete and of its wide-character blocks from here.

#if defined(BASECORE_BUILD)
#define BASECORE_EXPORT __attribute__((visibility("default")))
#else
#define BASECORE_EXPORT
#endif

extern "C" {

// Returns a block of at least size bytes, or null when the heap has none left. A request of 0
// bytes gives a valid block that must be freed as well.
BASECORE_EXPORT void* BcHeapAlloc(size_t size);

// Releases a block from BcHeapAlloc; a null block does nothing.
BASECORE_EXPORT void BcHeapFree(void* block);
}
