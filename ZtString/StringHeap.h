#pragma once

#include <cstddef>

class SegFitsAllocator;

// Inside the library only: the memory functions of the library's own data, served by the
// process-wide segregated-fits pool under its lock.

// The process-wide pool, created (and its arena obtained) on the first call; null only when the
// pool object itself could not be obtained, in which case the functions below use the C heap.
SegFitsAllocator* GetStringHeap();

void* StringHeapAlloc(size_t size);
void StringHeapFree(void* p);
void* StringHeapRealloc(void* p, size_t size);
