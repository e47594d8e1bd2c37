#include "geometry/containers/LargeBlock.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#define VENTORA_MAPPED_BLOCKS 1
#endif

namespace largeBlock {

namespace {

// Before each block: the bytes asked for and the bytes mapped for it (0 for a calloc block). Its
// size keeps the block aligned for any object.
struct alignas(alignof(std::max_align_t)) Header {
    std::size_t bytes;
    std::size_t mappedBytes;
};

constexpr std::size_t largestBlock = SIZE_MAX / 2;

#if defined(VENTORA_MAPPED_BLOCKS)
constexpr std::size_t hugePageBytes = std::size_t(2) << 20;
constexpr std::size_t smallPageBytes = std::size_t(4) << 10;
constexpr std::size_t smallestMappedBlock = std::size_t(2) << 20;

// A mapping of bytes (a multiple of the small page) starting on a huge page boundary, or null.
void* mapAligned(std::size_t bytes)
{
    const std::size_t span = bytes + hugePageBytes;
    void* p = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (start + hugePageBytes - 1) / hugePageBytes * hugePageBytes;
    if (aligned > start)
        munmap(p, aligned - start);
    if (start + span > aligned + bytes)
        munmap(reinterpret_cast<void*>(aligned + bytes), start + span - (aligned + bytes));
    // No huge-page advice (see LargeBlock.h).
    return reinterpret_cast<void*>(aligned);
}

// Whole 2 MiB, which a kernel that backs aligned mappings with huge pages unasked (its setting
// "always") can give as huge pages, unless the last 2 MiB would be less than half used: then the
// block ends at its last small page.
std::size_t mappedSizeOf(std::size_t total)
{
    const std::size_t rest = total % hugePageBytes;
    if (rest == 0 || rest >= hugePageBytes / 2)
        return (total + hugePageBytes - 1) / hugePageBytes * hugePageBytes;
    return (total + smallPageBytes - 1) / smallPageBytes * smallPageBytes;
}
#endif

} // namespace

void* allocateZeroed(std::size_t bytes) noexcept
{
    if (bytes > largestBlock)
        return nullptr;
    const std::size_t total = bytes + sizeof(Header);
    Header* header = nullptr;
#if defined(VENTORA_MAPPED_BLOCKS)
    if (total >= smallestMappedBlock) {
        const std::size_t mapped = mappedSizeOf(total);
        header = static_cast<Header*>(mapAligned(mapped));
        if (header)
            header->mappedBytes = mapped;
    }
#endif
    if (!header) {
        header = static_cast<Header*>(std::calloc(1, total));
        if (!header)
            return nullptr;
        header->mappedBytes = 0;
    }
    header->bytes = bytes;
    return header + 1;
}

void* resize(void* block, std::size_t bytes) noexcept
{
    if (!block)
        return allocateZeroed(bytes);
    if (bytes > largestBlock)
        return nullptr;
    Header* header = static_cast<Header*>(block) - 1;
    const std::size_t old = header->bytes;
    const std::size_t total = bytes + sizeof(Header);
#if defined(VENTORA_MAPPED_BLOCKS)
    if (header->mappedBytes > 0 && total >= smallestMappedBlock) {
        const std::size_t mapped = mappedSizeOf(total);
        const std::size_t room = mapped - sizeof(Header);
        if (bytes < old)
            std::memset(static_cast<char*>(block) + bytes, 0, (old < room ? old : room) - bytes);
        if (mapped < header->mappedBytes) {
            if (mremap(header, header->mappedBytes, mapped, 0) == MAP_FAILED)
                return nullptr;
        } else if (mapped > header->mappedBytes) {
            // The old pages move, page tables and all, to the start of a new aligned mapping, so
            // that growing copies nothing.
            void* fresh = mapAligned(mapped);
            if (!fresh)
                return nullptr;
            if (mremap(header, header->mappedBytes, header->mappedBytes, MREMAP_MAYMOVE | MREMAP_FIXED, fresh)
                == MAP_FAILED) {
                munmap(fresh, mapped);
                return nullptr;
            }
            header = static_cast<Header*>(fresh);
        }
        header->mappedBytes = mapped;
        header->bytes = bytes;
        return header + 1;
    }
    if (header->mappedBytes > 0 || total >= smallestMappedBlock) {
        // Between a mapped block and a calloc one: a new block and a copy.
        void* fresh = allocateZeroed(bytes);
        if (!fresh)
            return nullptr;
        std::memcpy(fresh, block, old < bytes ? old : bytes);
        release(block);
        return fresh;
    }
#endif
    Header* moved = static_cast<Header*>(std::realloc(header, total));
    if (!moved)
        return nullptr;
    if (bytes > old)
        std::memset(reinterpret_cast<char*>(moved + 1) + old, 0, bytes - old);
    moved->bytes = bytes;
    return moved + 1;
}

void prefault(void* from, std::size_t bytes) noexcept
{
#if defined(VENTORA_MAPPED_BLOCKS) && defined(MADV_POPULATE_WRITE)
    // Kernels before 5.14 do not know the advice: asked once, then left to the faults.
    static std::atomic<bool> unknown { false };
    if (!from || bytes == 0 || unknown.load(std::memory_order_relaxed))
        return;
    static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(from) / page * page;
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(from) + bytes + page - 1) / page * page;
    // The contents stay as they are; a page already there is left alone.
    if (madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE) != 0 && errno == EINVAL)
        unknown.store(true, std::memory_order_relaxed);
#else
    (void)from;
    (void)bytes;
#endif
}

void release(void* block) noexcept
{
    if (!block)
        return;
    Header* header = static_cast<Header*>(block) - 1;
#if defined(VENTORA_MAPPED_BLOCKS)
    if (header->mappedBytes > 0) {
        munmap(header, header->mappedBytes);
        return;
    }
#endif
    std::free(header);
}

} // namespace largeBlock
