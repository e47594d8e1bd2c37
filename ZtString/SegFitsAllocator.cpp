/*
 * Serves small blocks from one arena and everything else from the C heap, choosing on the way in
 * by size and on the way out by address. Init builds the free page list; Allocate moves pages from
 * it to the list of a size class and hands out their blocks, and Free moves a page back once its
 * last block returns. Each free block holds the offset of the next one in its own first four
 * bytes, so the only bookkeeping outside the blocks is the page header. The lists are shared,
 * unguarded state, so callers must serialise the calls.
 */
#include "ZtString/SegFitsAllocator.h"

#include "ZtString/ZtAssert.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The pool's failure reports keep the positions by which they are known.
const char* const kReportFile = "SegFitsAllocator";
const int32_t kReportNoArena = 93;
const int32_t kReportBadClass = 155;
const int32_t kReportNullBlock = 532;

} // namespace

SegFitsAllocator::SegFitsAllocator()
    : m_freePages(kNone)
    , m_arena(nullptr)
    , m_firstPage(nullptr)
    , m_usableSize(0)
{
    // Before Init, or when it fails, the pool still works: m_arena stays null and Allocate turns
    // to malloc.
    std::fill(m_classHeads, m_classHeads + kClassCount, kNone);
}

SegFitsAllocator::~SegFitsAllocator()
{
    std::free(m_arena);
}

void SegFitsAllocator::Init()
{
    if (m_arena != nullptr)
        return;
    m_arena = static_cast<unsigned char*>(std::malloc(kArenaSize));
    if (m_arena == nullptr) {
        AssertionFailed(kReportFile, kReportNoArena);
        return;
    }
    std::fill(m_classHeads, m_classHeads + kClassCount, kNone);
    const uintptr_t address = reinterpret_cast<uintptr_t>(m_arena);
    // Rounds up to the next multiple of 1024, which PageOf relies on. An address 16 bytes past a
    // boundary moves up by 1008; the 511 pages left end at 1008 + 523264 = 524272, inside the
    // arena.
    const uintptr_t aligned = (address + kPageSize - 1) & ~static_cast<uintptr_t>(kPageSize - 1);
    m_firstPage = m_arena + (aligned - address);
    m_usableSize = aligned == address ? kArenaSize : kArenaSize - kPageSize;

    // Offsets count from m_arena, not from the first page, so this is 0 only for an aligned arena.
    const uint32_t first = Offset(m_firstPage);
    const uint32_t count = m_usableSize / kPageSize;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t page = first + i * kPageSize;
        PageHeader* header = Page(page);
        std::memset(header, 0, sizeof(PageHeader));
        header->previous = i == 0 ? kNone : page - kPageSize;
        header->next = i + 1 == count ? kNone : page + kPageSize;
        header->firstFree = kNone;
    }
    m_freePages = count > 0 ? first : kNone;
}

size_t SegFitsAllocator::RoundSize(size_t n)
{
    // For example, 13 + 7 = 20 becomes 16, while 16 stays 16.
    return (n + 7) & ~static_cast<size_t>(7);
}

void* SegFitsAllocator::Allocate(size_t n)
{
    if (n == 0)
        return nullptr;
    if (m_arena == nullptr || n > kMaxBlockSize)
        return std::malloc(n);
    const size_t size = RoundSize(n);
    // Sizes 8, 16, ..., 128 give the indexes 0 to 15; a request for 13 bytes has size 16 and index
    // 1.
    const size_t k = size / 8 - 1;
    if (k >= kClassCount) {
        AssertionFailed(kReportFile, kReportBadClass);
        return std::malloc(n);
    }

    if (m_classHeads[k] == kNone) {
        const uint32_t page = TakeFreePage();
        if (page == kNone)
            return std::malloc(n);
        InitPage(page, static_cast<uint16_t>(size));
        // InitPage leaves the previous link alone, so whoever puts the page on a list sets it.
        Page(page)->previous = kNone;
        m_classHeads[k] = page;
    }

    uint32_t page = m_classHeads[k];
    // First fit over the pages of the class; the loop ends with page at the last one, to which a
    // fresh page can be linked.
    for (;;) {
        PageHeader* header = Page(page);
        if (header->firstFree != kNone)
            return TakeBlock(page);
        if (header->next == kNone)
            break;
        page = header->next;
    }

    // Every page of the class is full: a page from the free list joins the class at its end.
    const uint32_t fresh = TakeFreePage();
    if (fresh == kNone)
        return std::malloc(n);
    InitPage(fresh, static_cast<uint16_t>(size));
    Page(fresh)->previous = page;
    Page(page)->next = fresh;
    return TakeBlock(fresh);
}

void SegFitsAllocator::Free(void* p)
{
    if (!Owns(p)) {
        std::free(p);
        return;
    }
    const uint32_t page = PageOf(p);
    PageHeader* header = Page(page);
    // Both fields are 0 only in a page on the free list, since InitPage sets a block size and Free
    // clears it again.
    if (header->used == 0 && header->blockSize == 0)
        return;
    ReleaseBlock(page, p);
    if (header->used != 0)
        return;

    // The page is empty: it leaves its class and goes to the head of the free page list.
    const size_t k = header->blockSize / 8 - 1;
    // Unlinks the page from its neighbours; the first page of a class has no predecessor, so the
    // class head moves on instead.
    if (header->previous != kNone)
        Page(header->previous)->next = header->next;
    else if (k < kClassCount)
        m_classHeads[k] = header->next;
    if (header->next != kNone)
        Page(header->next)->previous = header->previous;
    header->previous = kNone;
    header->next = m_freePages;
    if (m_freePages != kNone)
        Page(m_freePages)->previous = page;
    m_freePages = page;
    header->blockSize = 0;
    header->firstFree = kNone;
}

void* SegFitsAllocator::Reallocate(void* p, size_t n)
{
    // A C heap block stays there even when it shrinks to a pool size, and a null p makes realloc
    // act as malloc.
    if (!Owns(p))
        return std::realloc(p, n);
    if (n == 0) {
        Free(p);
        return nullptr;
    }
    // The new block is taken before the old one is released, because the release overwrites the
    // first bytes of the old block. If none is obtained, p stays valid.
    void* q = Allocate(n);
    if (q == nullptr)
        return nullptr;
    const uint32_t page = PageOf(p);
    // The requested size isn't recorded, so the whole old block counts: growing from a 16-byte
    // block to 100 copies 16 bytes, shrinking to 5 copies 5.
    std::memcpy(q, p, std::min<size_t>(n, Page(page)->blockSize));
    Free(p);
    return q;
}

uint32_t SegFitsAllocator::GetPageCount() const
{
    return m_arena ? m_usableSize / kPageSize : 0;
}

bool SegFitsAllocator::Owns(const void* p) const
{
    if (m_arena == nullptr || p == nullptr)
        return false;
    const unsigned char* c = static_cast<const unsigned char*>(p);
    return c >= m_firstPage && c < m_firstPage + m_usableSize;
}

SegFitsAllocator::PageHeader* SegFitsAllocator::Page(uint32_t offset) const
{
    return reinterpret_cast<PageHeader*>(m_arena + offset);
}

uint32_t SegFitsAllocator::Offset(const void* p) const
{
    return static_cast<uint32_t>(static_cast<const unsigned char*>(p) - m_arena);
}

uint32_t SegFitsAllocator::PageOf(const void* p) const
{
    // Clearing the low ten bits finds the header from any address within the page, with no search.
    const uintptr_t address = reinterpret_cast<uintptr_t>(p) & ~static_cast<uintptr_t>(kPageSize - 1);
    return Offset(reinterpret_cast<const void*>(address));
}

uint32_t SegFitsAllocator::ReadLink(uint32_t block) const
{
    uint32_t next;
    std::memcpy(&next, m_arena + block, sizeof(next));
    return next;
}

void SegFitsAllocator::WriteLink(uint32_t block, uint32_t next)
{
    std::memcpy(m_arena + block, &next, sizeof(next));
}

uint32_t SegFitsAllocator::TakeFreePage()
{
    const uint32_t page = m_freePages;
    if (page == kNone)
        return kNone;
    m_freePages = Page(page)->next;
    if (m_freePages != kNone)
        Page(m_freePages)->previous = kNone;
    return page;
}

void SegFitsAllocator::InitPage(uint32_t page, uint16_t blockSize)
{
    PageHeader* header = Page(page);
    header->blockSize = blockSize;
    header->used = 0;
    header->next = kNone;
    // The remainder stays unused: 40-byte blocks give 1008 / 40 = 25 blocks and 8 spare bytes.
    const uint32_t count = (kPageSize - kHeaderSize) / blockSize;
    header->firstFree = page + kHeaderSize;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t block = page + kHeaderSize + i * blockSize;
        WriteLink(block, i + 1 == count ? kNone : block + blockSize);
    }
}

// Needs a page with a free block, as firstFree is followed without a check.
void* SegFitsAllocator::TakeBlock(uint32_t page)
{
    PageHeader* header = Page(page);
    const uint32_t block = header->firstFree;
    header->firstFree = ReadLink(block);
    ++header->used;
    return m_arena + block;
}

// The block becomes the head of the page's list, so the next TakeBlock on this page returns it
// first. p must be the start of a block, because its offset becomes a link.
void SegFitsAllocator::ReleaseBlock(uint32_t page, void* p)
{
    if (p == nullptr) {
        AssertionFailed(kReportFile, kReportNullBlock);
        return;
    }
    PageHeader* header = Page(page);
    const uint32_t block = Offset(p);
    WriteLink(block, header->firstFree);
    header->firstFree = block;
    --header->used;
}
