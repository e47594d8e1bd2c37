#include "geometry/containers/FixedBlockPool.h"

#include "geometry/containers/LargeBlock.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <thread>

namespace {

constexpr std::size_t alignment = alignof(std::max_align_t);
constexpr std::size_t firstChunkBytes = std::size_t(64) << 10;
constexpr std::size_t largestChunkBytes = std::size_t(16) << 20;
// Room for the large block's own header, so that a chunk of a whole number of 2 MiB maps exactly
// that many.
constexpr std::size_t blockHeaderBytes = 64;
// LargeBlock maps a large block in whole 2 MiB where most of the last one is used.
constexpr std::size_t mappingUnitBytes = std::size_t(2) << 20;
// Reservations below this are left to growth.
constexpr std::size_t smallestReservedBytes = std::size_t(4) << 20;
// Blocks of a cache line or more start on a line boundary (see addChunk).
constexpr std::size_t cacheLineBytes = 64;
// Blocks ahead of the one handed out whose memory is fetched meanwhile (see allocate).
constexpr std::size_t blocksFetchedAhead = 4;
// The tail's pages are brought in this many bytes at a time (see allocate).
constexpr std::size_t prefaultBytes = std::size_t(256) << 10;

std::size_t roundedBlockSize(std::size_t size)
{
    if (size < sizeof(void*))
        size = sizeof(void*);
    return (size + alignment - 1) / alignment * alignment;
}

} // namespace

FixedBlockPool::FixedBlockPool(std::size_t size)
    : blockSize(roundedBlockSize(size))
{
}

FixedBlockPool::~FixedBlockPool()
{
    releaseChunks();
}

void FixedBlockPool::lock() const noexcept
{
    while (locked.test_and_set(std::memory_order_acquire))
        std::this_thread::yield();
}

void* FixedBlockPool::allocate() noexcept
{
    lock();
    void* block = nullptr;
    if (freeList) {
        block = freeList;
        freeList = freeList->next;
    } else if (static_cast<std::size_t>(tailEnd - tail) >= blockSize || grow()) {
        block = tail;
        tail += blockSize;
        // The pages ahead of the tail come in a window at a time, in one call instead of a fault
        // a page.
        while (prefaulted < tail) {
            const std::size_t window = std::min(prefaultBytes, static_cast<std::size_t>(tailEnd - prefaulted));
            largeBlock::prefault(prefaulted, window);
            prefaulted += window;
        }
        // The blocks after this one are the next to be written: their lines come in while this
        // one is filled (a prefetch beyond the chunk is harmless).
        __builtin_prefetch(tail + blocksFetchedAhead * blockSize, 1);
    }
    if (block)
        ++live;
    unlock();
    return block;
}

void FixedBlockPool::release(void* block) noexcept
{
    if (!block)
        return;
    lock();
    FreeBlock* f = static_cast<FreeBlock*>(block);
    f->next = freeList;
    freeList = f;
    if (--live == 0)
        releaseChunks();
    unlock();
}

std::size_t FixedBlockPool::getLiveCount() const
{
    lock();
    const std::size_t n = live;
    unlock();
    return n;
}

std::size_t FixedBlockPool::getChunkBytes() const
{
    lock();
    const std::size_t n = chunkBytes;
    unlock();
    return n;
}

bool FixedBlockPool::reserve(std::size_t blocks) noexcept
{
    if (blocks > (SIZE_MAX / 2 - blockHeaderBytes) / blockSize)
        return false;
    lock();
    bool done
        = blocks * blockSize < smallestReservedBytes || static_cast<std::size_t>(tailEnd - tail) / blockSize >= blocks;
    if (!done) {
        // Whole 2 MiB where the chunk is mapped, the header and the alignment of the first block
        // inside the first one.
        const std::size_t pages
            = (blocks * blockSize + blockHeaderBytes + cacheLineBytes + mappingUnitBytes - 1) / mappingUnitBytes;
        done = addChunk(pages * mappingUnitBytes - blockHeaderBytes);
    }
    unlock();
    return done;
}

bool FixedBlockPool::grow() noexcept
{
    // Each chunk as large as all before it together: few chunks for a large mesh, little waste
    // for a small one.
    std::size_t bytes = chunkBytes < firstChunkBytes ? firstChunkBytes : chunkBytes;
    if (bytes > largestChunkBytes)
        bytes = largestChunkBytes;
    bytes -= blockHeaderBytes;
    if (bytes < blockSize)
        bytes = blockSize;
    return addChunk(bytes);
}

bool FixedBlockPool::addChunk(std::size_t bytes) noexcept
{
    try {
        chunks.reserve(chunks.size() + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    void* chunk = largeBlock::allocateZeroed(bytes);
    if (!chunk)
        return false;
    chunks.push_back(chunk);
    chunkBytes += bytes;
    // A block of a cache line or more starts on a line boundary: a 96-byte triangle then spans
    // two lines, where at the chunk's alignment every other one spanned three.
    std::size_t skip = 0;
    if (blockSize >= cacheLineBytes)
        skip = (cacheLineBytes - reinterpret_cast<std::uintptr_t>(chunk) % cacheLineBytes) % cacheLineBytes;
    if (skip + blockSize > bytes)
        skip = 0;
    tail = static_cast<char*>(chunk) + skip;
    tailEnd = tail + (bytes - skip) / blockSize * blockSize;
    prefaulted = tail;
    return true;
}

void FixedBlockPool::releaseChunks() noexcept
{
    for (void* chunk : chunks)
        largeBlock::release(chunk);
    chunks.clear();
    chunkBytes = 0;
    tail = tailEnd = prefaulted = nullptr;
    freeList = nullptr;
}

namespace pooledObjects {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool usePools = false;
#else
constexpr bool usePools = true;
#endif

void* allocate(FixedBlockPool& pool, std::size_t size) noexcept
{
    if (!usePools || size > pool.getBlockSize())
        return ::operator new(size, std::nothrow);
    return pool.allocate();
}

void* allocateOrThrow(FixedBlockPool& pool, std::size_t size)
{
    if (void* p = allocate(pool, size))
        return p;
    throw std::bad_alloc();
}

void release(FixedBlockPool& pool, void* object, std::size_t size) noexcept
{
    if (!usePools || size > pool.getBlockSize())
        ::operator delete(object);
    else
        pool.release(object);
}

bool reserve(FixedBlockPool& pool, std::size_t objects) noexcept
{
    return !usePools || pool.reserve(objects);
}

} // namespace pooledObjects
