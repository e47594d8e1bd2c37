#pragma once

// Counts the heap that a benchmark program holds through operator new: the bytes in use and their
// high-water mark since the last reset. Each block counts as the allocator's whole chunk (its
// usable size plus the 8-byte chunk header of glibc's malloc), so many small blocks cost what they
// really cost. Include this header in exactly one file of a program: it replaces the global
// operator new and delete, out of line (inlined, the compiler would pair its new with a free).
#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace heapCounter {

inline std::atomic<long long> inUse{0};
inline std::atomic<long long> peak{0};

inline void add(void* p)
{
    if (!p)
        return;
    const long long now = inUse += static_cast<long long>(malloc_usable_size(p)) + 8;
    long long seen = peak.load();
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
}

inline void remove(void* p)
{
    if (p)
        inUse -= static_cast<long long>(malloc_usable_size(p)) + 8;
}

// Starts a new high-water mark at the bytes in use now; returns them.
inline long long resetPeak()
{
    const long long now = inUse.load();
    peak = now;
    return now;
}

[[gnu::noinline]] inline void* allocate(std::size_t size)
{
    void* p = std::malloc(size ? size : 1);
    add(p);
    return p;
}

[[gnu::noinline]] inline void release(void* p)
{
    remove(p);
    std::free(p);
}

}  // namespace heapCounter

[[gnu::noinline]] void* operator new(std::size_t size)
{
    if (void* p = heapCounter::allocate(size))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size)
{
    if (void* p = heapCounter::allocate(size))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return heapCounter::allocate(size); }
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return heapCounter::allocate(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { heapCounter::release(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { heapCounter::release(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { heapCounter::release(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { heapCounter::release(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { heapCounter::release(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { heapCounter::release(p); }
