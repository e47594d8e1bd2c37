#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

// A segregated-fits pool for small blocks (1 to 128 bytes) inside the string library.
//
// A 512 KiB arena from the C heap is cut into 1024-byte pages, starting at the first 1024-aligned
// address (512 pages, or 511 when the arena is not aligned). Each page starts with a 16-byte header
// and holds 1008 bytes of blocks of one size class (8, 16, ..., 128 bytes); 1008 / size blocks per
// page. A page is either on the free page list or on the list of exactly one size class. Pages and
// free blocks are linked by 32-bit offsets from the arena, so the layout is the same on every
// machine. Larger requests, and every request once the arena is used up, go to the C heap; such
// blocks are recognised by their address when they come back.
//
// The pool itself takes no lock: the string heap functions hold CriticalSection() around each call.
class SegFitsAllocator {
public:
    static constexpr uint32_t kArenaSize = 524288;
    static constexpr uint32_t kPageSize = 1024;
    static constexpr uint32_t kHeaderSize = 16;
    static constexpr uint32_t kClassCount = 16;
    static constexpr uint32_t kMaxBlockSize = 128;

    SegFitsAllocator();
    // Returns the arena to the C heap. The process-wide pool is never destroyed.
    ~SegFitsAllocator();
    SegFitsAllocator(const SegFitsAllocator&) = delete;
    SegFitsAllocator& operator=(const SegFitsAllocator&) = delete;

    // Obtains the arena and puts every page on the free page list; does nothing when there is an
    // arena already. Without an arena every request is served from the C heap.
    void Init();
    // 0 bytes give null.
    void* Allocate(size_t n);
    // Null, and a pointer in a free page, do nothing.
    void Free(void* p);
    void* Reallocate(void* p, size_t n);
    // n rounded up to a multiple of 8.
    static size_t RoundSize(size_t n);

    // Number of pages in the arena (0 without one), and whether p lies in the arena.
    uint32_t GetPageCount() const;
    bool Owns(const void* p) const;

    std::mutex& CriticalSection() { return m_criticalSection; }

private:
    struct PageHeader {
        uint32_t previous;
        uint32_t next;
        uint32_t firstFree;
        uint16_t used;
        uint16_t blockSize;
    };
    static_assert(sizeof(PageHeader) == kHeaderSize, "a page header is 16 bytes");

    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    PageHeader* Page(uint32_t offset) const;
    uint32_t Offset(const void* p) const;
    // The page of a block in the arena: its address rounded down to a multiple of the page size.
    uint32_t PageOf(const void* p) const;
    uint32_t ReadLink(uint32_t block) const;
    void WriteLink(uint32_t block, uint32_t next);
    // Takes the head of the free page list, or kNone when it is empty.
    uint32_t TakeFreePage();
    void InitPage(uint32_t page, uint16_t blockSize);
    void* TakeBlock(uint32_t page);
    void ReleaseBlock(uint32_t page, void* p);

    uint32_t m_classHeads[kClassCount];
    uint32_t m_freePages;
    unsigned char* m_arena;
    unsigned char* m_firstPage;
    uint32_t m_usableSize;
    std::mutex m_criticalSection;
};
