#pragma once

#include <atomic>
#include <cstddef>
#include <new>
#include <vector>

// Memory for many objects of one size, carved from large chunks in the order they are asked for
// and recycled through a free list: the class-specific operator new of the mesh elements that the
// triangulations make by the million. Objects made one after another lie side by side (a bulk
// insertion's triangles in insertion order, which the Hilbert order makes neighbours in space), no
// object pays the general allocator's header, and a million objects cost about thirty chunk
// allocations instead of a million. Chunks grow from 64 KiB up to 16 MiB (LargeBlock, whose
// prefault brings in the pages ahead of the blocks handed out); all of them go back when the last
// object is released, so a process that builds one large mesh after another does not keep the
// peak.
//
// Thread-safe (one spin lock): the library is used by one thread at a time, but its elements may
// be made and freed on different threads over a program's life. Uncontended, the lock costs one
// exchange; a mutex took 3 % of the instructions of a bulk insertion.
class FixedBlockPool {
public:
    // Blocks of blockSize bytes (at least the size of a pointer), aligned for any object.
    explicit FixedBlockPool(std::size_t blockSize);
    ~FixedBlockPool();
    FixedBlockPool(const FixedBlockPool&) = delete;
    FixedBlockPool& operator=(const FixedBlockPool&) = delete;

    // A block, or null when no memory can be had.
    void* allocate() noexcept;
    // Gives a block of this pool back (null is ignored).
    void release(void* block) noexcept;
    // Makes room for this many more blocks in one chunk, when the newest chunk has not that room
    // left: a caller about to make a known large number of objects gets them from one mapping
    // instead of a growing series of chunks. What the older chunk had left stays unused until the
    // pool lets go of its chunks. Requests under 4 MiB change nothing: growth serves them as well.
    // False when the memory cannot be had (nothing changes).
    bool reserve(std::size_t blocks) noexcept;

    std::size_t getBlockSize() const { return blockSize; }
    // Blocks handed out and not yet released.
    std::size_t getLiveCount() const;
    // Bytes of all chunks held.
    std::size_t getChunkBytes() const;

private:
    struct FreeBlock {
        FreeBlock* next;
    };

    // Allocates the next chunk; false without memory.
    bool grow() noexcept;
    // Allocates a chunk of at least bytes (whole blocks) that becomes the tail; false without memory.
    bool addChunk(std::size_t bytes) noexcept;
    void releaseChunks() noexcept;

    // Takes the lock, yielding while another thread holds it.
    void lock() const noexcept;
    void unlock() const noexcept { locked.clear(std::memory_order_release); }

    const std::size_t blockSize;
    mutable std::atomic_flag locked = ATOMIC_FLAG_INIT;
    // Guarded by locked: the chunks, the unused tail of the newest one, the free list and the
    // number of live blocks.
    std::vector<void*> chunks;
    std::size_t chunkBytes = 0;
    char* tail = nullptr;
    char* tailEnd = nullptr;
    // The tail's pages up to here have been brought in.
    char* prefaulted = nullptr;
    FreeBlock* freeList = nullptr;
    std::size_t live = 0;
};

// The class-specific operator new and delete of a class whose objects come from a pool: objects of
// the pool's size from it, objects of a derived (larger) class from the general allocator. Under
// AddressSanitizer everything comes from the general allocator, which it watches.
namespace pooledObjects {

// The process-wide pool of blocks of one size; never destroyed, as its objects may outlive the
// program's static objects.
template<std::size_t Size> FixedBlockPool& poolOfSize()
{
    static FixedBlockPool* pool = new FixedBlockPool(Size);
    return *pool;
}

// Memory for an object of size bytes, or null.
void* allocate(FixedBlockPool& pool, std::size_t size) noexcept;
// The same, throwing std::bad_alloc instead of answering null.
void* allocateOrThrow(FixedBlockPool& pool, std::size_t size);
// Frees what allocate gave for an object of size bytes.
void release(FixedBlockPool& pool, void* object, std::size_t size) noexcept;
// The pool's reserve where objects come from the pool (not under AddressSanitizer); true otherwise.
bool reserve(FixedBlockPool& pool, std::size_t objects) noexcept;

} // namespace pooledObjects

// The definitions of a class's pooled operator new and delete, declared in the class as
//     static void* operator new(std::size_t size);
//     static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
//     static void operator delete(void* p, std::size_t size) noexcept;
//     static void operator delete(void* p, const std::nothrow_t&) noexcept;
// The nothrow delete runs only when a constructor throws out of a nothrow new.
#define VENTORA_POOLED_NEW_DELETE(Class)                                                                               \
    void* Class::operator new(std::size_t size)                                                                        \
    {                                                                                                                  \
        return pooledObjects::allocateOrThrow(pooledObjects::poolOfSize<sizeof(Class)>(), size);                       \
    }                                                                                                                  \
    void* Class::operator new(std::size_t size, const std::nothrow_t&) noexcept                                        \
    {                                                                                                                  \
        return pooledObjects::allocate(pooledObjects::poolOfSize<sizeof(Class)>(), size);                              \
    }                                                                                                                  \
    void Class::operator delete(void* p, std::size_t size) noexcept                                                    \
    {                                                                                                                  \
        pooledObjects::release(pooledObjects::poolOfSize<sizeof(Class)>(), p, size);                                   \
    }                                                                                                                  \
    void Class::operator delete(void* p, const std::nothrow_t&) noexcept                                               \
    {                                                                                                                  \
        pooledObjects::release(pooledObjects::poolOfSize<sizeof(Class)>(), p, sizeof(Class));                          \
    }
