#include "geometry/containers/FixedBlockPool.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t alignment = alignof(std::max_align_t);
constexpr std::size_t firstChunkBytes = std::size_t(64) << 10;
constexpr std::size_t largestChunkBytes = std::size_t(16) << 20;

// Chunks of this size or more are mapped on their own, aligned to it, and the kernel is asked to
// back them with huge pages: a page fault then brings in 2 MiB instead of 4 KiB, and filling a
// fresh chunk, which costs more than anything else in a large bulk insertion, takes half as long
// (a program that writes 192 MiB of fresh memory: 0.8-1.0 s with small pages, 0.45 s with huge
// pages, on the shared build machine).
constexpr std::size_t hugePageBytes = std::size_t(2) << 20;

void* allocateChunk(std::size_t bytes, bool& mapped)
{
    mapped = false;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes >= hugePageBytes && bytes % hugePageBytes == 0) {
        const std::size_t span = bytes + hugePageBytes;
        void* p = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p != MAP_FAILED) {
            const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(p);
            const std::uintptr_t aligned = (start + hugePageBytes - 1) / hugePageBytes * hugePageBytes;
            if (aligned > start)
                munmap(p, aligned - start);
            const std::uintptr_t end = start + span;
            if (end > aligned + bytes)
                munmap(reinterpret_cast<void*>(aligned + bytes), end - (aligned + bytes));
            void* chunk = reinterpret_cast<void*>(aligned);
            madvise(chunk, bytes, MADV_HUGEPAGE);
            mapped = true;
            return chunk;
        }
    }
#endif
    return std::malloc(bytes);
}

void freeChunk(void* chunk, std::size_t bytes, bool mapped)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (mapped) {
        munmap(chunk, bytes);
        return;
    }
#endif
    (void)bytes;
    (void)mapped;
    std::free(chunk);
}

std::size_t roundedBlockSize(std::size_t size)
{
    if (size < sizeof(void*))
        size = sizeof(void*);
    return (size + alignment - 1) / alignment * alignment;
}

}  // namespace

FixedBlockPool::FixedBlockPool(std::size_t size) : blockSize(roundedBlockSize(size)) {}

FixedBlockPool::~FixedBlockPool()
{
    releaseChunks();
}

void* FixedBlockPool::allocate() noexcept
{
    std::lock_guard<std::mutex> lock(mutex);
    void* block = nullptr;
    if (freeList) {
        block = freeList;
        freeList = freeList->next;
    } else {
        if (static_cast<std::size_t>(tailEnd - tail) < blockSize && !grow())
            return nullptr;
        block = tail;
        tail += blockSize;
    }
    ++live;
    return block;
}

void FixedBlockPool::release(void* block) noexcept
{
    if (!block)
        return;
    std::lock_guard<std::mutex> lock(mutex);
    FreeBlock* f = static_cast<FreeBlock*>(block);
    f->next = freeList;
    freeList = f;
    if (--live == 0)
        releaseChunks();
}

std::size_t FixedBlockPool::getLiveCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return live;
}

std::size_t FixedBlockPool::getChunkBytes() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return chunkBytes;
}

bool FixedBlockPool::grow() noexcept
{
    // Each chunk as large as all before it together: few chunks for a large mesh, little waste
    // for a small one.
    std::size_t bytes = chunkBytes < firstChunkBytes ? firstChunkBytes : chunkBytes;
    if (bytes > largestChunkBytes)
        bytes = largestChunkBytes;
    if (bytes < blockSize)
        bytes = blockSize;
    try {
        chunks.reserve(chunks.size() + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    bool mapped = false;
    void* chunk = allocateChunk(bytes, mapped);
    if (!chunk)
        return false;
    chunks.push_back(Chunk{chunk, bytes, mapped});
    chunkBytes += bytes;
    tail = static_cast<char*>(chunk);
    tailEnd = tail + bytes / blockSize * blockSize;
    return true;
}

void FixedBlockPool::releaseChunks() noexcept
{
    for (const Chunk& chunk : chunks)
        freeChunk(chunk.memory, chunk.bytes, chunk.mapped);
    chunks.clear();
    chunkBytes = 0;
    tail = tailEnd = nullptr;
    freeList = nullptr;
}
