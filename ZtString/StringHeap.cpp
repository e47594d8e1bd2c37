/*
 * Puts one lazily created pool behind three memory functions, each of which fetches the pool,
 * takes its lock and forwards the call.
 */
#include "ZtString/StringHeap.h"

#include "ZtString/SegFitsAllocator.h"

#include <cstdlib>
#include <mutex>
#include <new>

namespace {

SegFitsAllocator* CreateStringHeap()
{
    // The pool object itself comes from the ordinary heap, and a failure gives null instead of an
    // exception.
    SegFitsAllocator* pool = new (std::nothrow) SegFitsAllocator();
    if (pool != nullptr)
        pool->Init();
    return pool;
}

} // namespace

SegFitsAllocator* GetStringHeap()
{
    // Created once, also when two threads ask at the same time; it lives to the end of the process.
    static SegFitsAllocator* const pool = CreateStringHeap();
    return pool;
}

void* StringHeapAlloc(size_t size)
{
    SegFitsAllocator* pool = GetStringHeap();
    // Keeps the pool's rule that 0 bytes give null, which malloc doesn't promise.
    if (pool == nullptr)
        return size ? std::malloc(size) : nullptr;
    std::lock_guard<std::mutex> lock(pool->CriticalSection());
    return pool->Allocate(size);
}

void StringHeapFree(void* p)
{
    SegFitsAllocator* pool = GetStringHeap();
    if (pool == nullptr) {
        std::free(p);
        return;
    }
    std::lock_guard<std::mutex> lock(pool->CriticalSection());
    pool->Free(p);
}

void* StringHeapRealloc(void* p, size_t size)
{
    SegFitsAllocator* pool = GetStringHeap();
    if (pool == nullptr)
        return std::realloc(p, size);
    // Held for the whole call, as Reallocate allocates, copies and frees in one go.
    std::lock_guard<std::mutex> lock(pool->CriticalSection());
    return pool->Reallocate(p, size);
}
