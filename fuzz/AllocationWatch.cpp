/*
 * Keeps process-wide counts of the bytes allocated and held, and calls a guard when they pass set
 * marks. Blocks arrive either through the sanitizer's hooks or through the malloc family defined
 * here, and both ways end in watchAllocated and watchFreed. These update shared atomics, which the
 * functions of fuzz::allocationwatch read, reset or set from any thread without a lock.
 */
#include "fuzz/AllocationWatch.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test is nested because a compiler without __has_feature could not parse the call in the same
// condition. GCC announces the sanitizer through __SANITIZE_ADDRESS__ instead.
#define VENTORA_FUZZ_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VENTORA_FUZZ_ASAN 1
#endif

#ifndef VENTORA_FUZZ_ASAN
#include <malloc.h>
#endif

namespace {

// Constant-initialised: the C library and the loader allocate before any constructor runs.
std::atomic<std::uint64_t> watchHandedOut { 0 };
// Signed, because freeing blocks handed out before the watch began can take it below zero.
std::atomic<std::int64_t> watchHeld { 0 };
std::atomic<std::int64_t> watchPeak { 0 };
// Counts blocks only while a guard is set.
std::atomic<std::uint64_t> watchBlocks { 0 };
std::atomic<void (*)()> watchGuard { nullptr };
std::atomic<std::uint64_t> watchAllocatedMark { 0 };
std::atomic<std::int64_t> watchHeldMark { 0 };

void watchAllocated(std::size_t bytes)
{
    // fetch_add answers the old value, so bytes is added again to get the total with this block.
    const std::uint64_t total = watchHandedOut.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    const std::int64_t now = watchHeld.fetch_add(static_cast<std::int64_t>(bytes), std::memory_order_relaxed)
        + static_cast<std::int64_t>(bytes);
    std::int64_t seen = watchPeak.load(std::memory_order_relaxed);
    // Raises the peak without a lock. When another thread gets in first, the failed exchange
    // reloads seen: with now 900 and a new peak of 950 the loop ends and 950 stays.
    while (now > seen && !watchPeak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) { }
    void (*guard)() = watchGuard.load(std::memory_order_relaxed);
    if (guard == nullptr)
        return;
    // Taken before the marks are compared, so the counter moves on with every guarded block. The
    // old count is tested, so counts 0, 65,536, 131,072 and so on tick.
    const bool tick = (watchBlocks.fetch_add(1, std::memory_order_relaxed) & 0xffff) == 0;
    if (tick || total > watchAllocatedMark.load(std::memory_order_relaxed)
        || now > watchHeldMark.load(std::memory_order_relaxed))
        guard();
}

void watchFreed(std::size_t bytes)
{
    watchHeld.fetch_sub(static_cast<std::int64_t>(bytes), std::memory_order_relaxed);
}

} // namespace

#ifdef VENTORA_FUZZ_ASAN

// The sanitizer's allocator calls these for every block (malloc and new alike); a block's size is
// still known when the free hook runs.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(
    void (*mallocHook)(const volatile void*, std::size_t), void (*freeHook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
int __sanitizer_get_ownership(const volatile void* p);
}

namespace {

void watchMallocHook(const volatile void*, std::size_t bytes)
{
    watchAllocated(bytes);
}

void watchFreeHook(const volatile void* p)
{
    // The size may only be asked for a block that the sanitizer's allocator owns.
    if (p != nullptr && __sanitizer_get_ownership(p))
        watchFreed(__sanitizer_get_allocated_size(p));
}

} // namespace

void fuzz::allocationwatch::start()
{
    // The static makes repeated calls harmless: withinBudget calls start for each measured read,
    // and hooks installed twice would count each block twice.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(watchMallocHook, watchFreeHook) != 0;
    (void)installed;
}

#else

// The C library's own allocator, under the names it keeps for programs that replace malloc.
extern "C" {
void* __libc_malloc(std::size_t bytes);
void* __libc_calloc(std::size_t count, std::size_t bytes);
void* __libc_realloc(void* p, std::size_t bytes);
void* __libc_memalign(std::size_t alignment, std::size_t bytes);
void* __libc_valloc(std::size_t bytes);
void* __libc_pvalloc(std::size_t bytes);
void __libc_free(void* p);
}

namespace {

// Counts the usable size, which can exceed the size asked for. The free side measures the same
// way, so a block adds and subtracts the same amount.
void* watchCounted(void* p)
{
    if (p != nullptr)
        watchAllocated(malloc_usable_size(p));
    return p;
}

} // namespace

extern "C" {

void* malloc(std::size_t bytes) noexcept
{
    return watchCounted(__libc_malloc(bytes));
}

void* calloc(std::size_t count, std::size_t bytes) noexcept
{
    return watchCounted(__libc_calloc(count, bytes));
}

void* realloc(void* p, std::size_t bytes) noexcept
{
    // Must be read before the call, as p may be gone afterwards.
    const std::size_t before = p != nullptr ? malloc_usable_size(p) : 0;
    void* moved = __libc_realloc(p, bytes);
    // A failed realloc leaves the block as it was; a realloc to 0 bytes may free it.
    if (moved == nullptr && bytes != 0)
        return nullptr;
    // The old size goes off before the new one comes on, so growing a block from 1,000 to 2,000
    // bytes raises the bytes held by 1,000, while the bytes handed out grow by the full 2,000.
    watchFreed(before);
    return watchCounted(moved);
}

void free(void* p) noexcept
{
    if (p != nullptr)
        watchFreed(malloc_usable_size(p));
    __libc_free(p);
}

void* memalign(std::size_t alignment, std::size_t bytes) noexcept
{
    return watchCounted(__libc_memalign(alignment, bytes));
}

void* aligned_alloc(std::size_t alignment, std::size_t bytes) noexcept
{
    return watchCounted(__libc_memalign(alignment, bytes));
}

int posix_memalign(void** result, std::size_t alignment, std::size_t bytes) noexcept
{
    // The alignment must be a power of two and a multiple of the pointer size: with 8-byte
    // pointers 16 passes, 12 fails the second test and 24 the third. On failure *result is left
    // untouched.
    if (alignment == 0 || alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* p = watchCounted(__libc_memalign(alignment, bytes));
    if (p == nullptr)
        return ENOMEM;
    *result = p;
    return 0;
}

void* valloc(std::size_t bytes) noexcept
{
    return watchCounted(__libc_valloc(bytes));
}

void* pvalloc(std::size_t bytes) noexcept
{
    return watchCounted(__libc_pvalloc(bytes));
}

} // extern "C"

void fuzz::allocationwatch::start()
{
}

#endif

std::uint64_t fuzz::allocationwatch::allocated()
{
    return watchHandedOut.load(std::memory_order_relaxed);
}

std::int64_t fuzz::allocationwatch::startStretch()
{
    const std::int64_t now = watchHeld.load(std::memory_order_relaxed);
    // Lowers the peak to the present level, so that earlier peaks do not count in the new stretch.
    watchPeak.store(now, std::memory_order_relaxed);
    return now;
}

std::int64_t fuzz::allocationwatch::peakOfStretch()
{
    return watchPeak.load(std::memory_order_relaxed);
}

// Does not reset watchBlocks, so the first tick under a new guard depends on the blocks counted
// under earlier ones.
void fuzz::allocationwatch::setGuard(void (*guard)(), std::uint64_t allocatedMark, std::int64_t heldMark)
{
    watchAllocatedMark.store(allocatedMark, std::memory_order_relaxed);
    watchHeldMark.store(heldMark, std::memory_order_relaxed);
    watchGuard.store(guard, std::memory_order_relaxed);
}
