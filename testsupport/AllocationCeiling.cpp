/*
 * Sends the replaced operator new forms through one size check in allocate and the operator delete
 * forms to std::free. The throwing forms turn a null from allocate into std::bad_alloc, while the
 * nothrow forms hand it on. Refusals are kept in two atomics, so threads can allocate at the same
 * time.
 */
#include "testsupport/AllocationCeiling.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VENTORA_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VENTORA_ASAN 1
#endif

namespace {

// Constant-initialised, so both are ready for allocations made by other static initialisers.
std::atomic<std::size_t> refused { 0 };
std::atomic<std::size_t> largest { 0 };

} // namespace

namespace allocationceiling {

std::size_t refusedCount()
{
    return refused.load();
}

std::size_t largestRefused()
{
    return largest.load();
}

} // namespace allocationceiling

#ifndef VENTORA_ASAN

namespace {

// Null for a request above the ceiling (counted) or without memory.
void* allocate(std::size_t size, std::size_t alignment)
{
    // Exactly 1 << 30 bytes still passes; 1073741825 is the first size refused.
    if (size > allocationceiling::ceiling) {
        ++refused;
        std::size_t seen = largest.load();
        // A failed exchange reloads seen, so the loop ends once the maximum is stored or another
        // thread has recorded one at least as large.
        while (size > seen && !largest.compare_exchange_weak(seen, size)) { }
        return nullptr;
    }
    // malloc(0) may return null, which allocateOrThrow would take for exhausted memory.
    if (size == 0)
        size = 1;
    // The forms without an alignment pass 0 and so end up here.
    if (alignment <= alignof(std::max_align_t))
        return std::malloc(size);
    void* p = nullptr;
    // Failure comes back as the return value, not through p. The block can be released with
    // std::free like one from malloc, so the deletes ignore size and alignment.
    return posix_memalign(&p, alignment, size) == 0 ? p : nullptr;
}

void* allocateOrThrow(std::size_t size, std::size_t alignment)
{
    void* p = allocate(size, alignment);
    if (!p)
        throw std::bad_alloc();
    return p;
}

} // namespace

void* operator new(std::size_t n)
{
    return allocateOrThrow(n, 0);
}
void* operator new[](std::size_t n)
{
    return allocateOrThrow(n, 0);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    return allocate(n, 0);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept
{
    return allocate(n, 0);
}
void* operator new(std::size_t n, std::align_val_t a)
{
    return allocateOrThrow(n, std::size_t(a));
}
void* operator new[](std::size_t n, std::align_val_t a)
{
    return allocateOrThrow(n, std::size_t(a));
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return allocate(n, std::size_t(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return allocate(n, std::size_t(a));
}

void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
// Runs when a constructor throws inside an aligned nothrow new expression.
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}

#endif
