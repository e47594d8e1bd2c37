// White-box tests of the string library's pool; the test program links its own copy of it.

#include "ZtString/SegFitsAllocator.h"
#include "ZtString/StringHeap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace seg_fits_allocator_test {

namespace {

uintptr_t PageOf(const void* p)
{
    return reinterpret_cast<uintptr_t>(p) & ~static_cast<uintptr_t>(SegFitsAllocator::kPageSize - 1);
}

class Pool : public ::testing::Test {
protected:
    void SetUp() override { pool.Init(); }
    SegFitsAllocator pool;
};

TEST_F(Pool, ArenaHas511Or512Pages)
{
    EXPECT_TRUE(pool.GetPageCount() == 511 || pool.GetPageCount() == 512) << pool.GetPageCount();
    pool.Init(); // a second Init keeps the arena
    EXPECT_TRUE(pool.GetPageCount() == 511 || pool.GetPageCount() == 512);
}

TEST_F(Pool, RequestsGoToTheirSizeClass)
{
    EXPECT_EQ(pool.Allocate(0), nullptr);
    // Blocks of one fresh page follow each other in address order, one block size apart.
    struct {
        size_t request;
        ptrdiff_t blockSize;
    } const cases[] = { { 1, 8 }, { 8, 8 }, { 9, 16 }, { 17, 24 }, { 100, 104 }, { 128, 128 } };
    for (const auto& c : cases) {
        SegFitsAllocator fresh;
        fresh.Init();
        char* first = static_cast<char*>(fresh.Allocate(c.request));
        char* second = static_cast<char*>(fresh.Allocate(c.request));
        ASSERT_TRUE(fresh.Owns(first)) << c.request;
        EXPECT_EQ(second - first, c.blockSize) << c.request;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(first) - PageOf(first), SegFitsAllocator::kHeaderSize);
        fresh.Free(first);
        fresh.Free(second);
    }
    void* large = pool.Allocate(129);
    ASSERT_NE(large, nullptr);
    EXPECT_FALSE(pool.Owns(large));
    pool.Free(large);
    EXPECT_EQ(SegFitsAllocator::RoundSize(1), 8u);
    EXPECT_EQ(SegFitsAllocator::RoundSize(16), 16u);
    EXPECT_EQ(SegFitsAllocator::RoundSize(121), 128u);
}

TEST_F(Pool, FullPagesChainAndEmptyPagesReturnToTheFreeList)
{
    // 126 blocks of 8 bytes fill one page; the 127th starts a second page of the class.
    std::vector<void*> blocks;
    for (int i = 0; i < 127; ++i)
        blocks.push_back(pool.Allocate(8));
    const uintptr_t firstPage = PageOf(blocks[0]);
    for (int i = 0; i < 126; ++i)
        EXPECT_EQ(PageOf(blocks[i]), firstPage) << i;
    EXPECT_NE(PageOf(blocks[126]), firstPage);
    EXPECT_TRUE(pool.Owns(blocks[126]));

    // Freed blocks are reused first, from the head of the page's free list.
    pool.Free(blocks[10]);
    EXPECT_EQ(pool.Allocate(3), blocks[10]);

    // Emptying the first page puts it on the free page list, where another class finds it.
    for (int i = 0; i < 126; ++i)
        pool.Free(blocks[i]);
    void* sixteen = pool.Allocate(16);
    EXPECT_EQ(PageOf(sixteen), firstPage);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(sixteen), firstPage + SegFitsAllocator::kHeaderSize);
    // The 8-byte class goes on in its second page.
    void* eight = pool.Allocate(8);
    EXPECT_EQ(PageOf(eight), PageOf(blocks[126]));

    pool.Free(sixteen);
    pool.Free(eight);
    pool.Free(blocks[126]);
}

TEST_F(Pool, FreeingTwiceInAFreePageIsIgnored)
{
    void* a = pool.Allocate(40);
    const uintptr_t page = PageOf(a);
    pool.Free(a);
    pool.Free(a); // the page is free: nothing happens
    pool.Free(nullptr);
    void* b = pool.Allocate(40);
    void* c = pool.Allocate(40);
    EXPECT_EQ(PageOf(b), page);
    EXPECT_NE(b, c);
    pool.Free(b);
    pool.Free(c);
}

TEST_F(Pool, ExhaustedPoolServesFromTheCHeap)
{
    // 7 blocks of 128 bytes fill a page.
    const size_t count = static_cast<size_t>(pool.GetPageCount()) * 7;
    std::vector<void*> blocks;
    for (size_t i = 0; i < count; ++i) {
        blocks.push_back(pool.Allocate(128));
        ASSERT_TRUE(pool.Owns(blocks.back())) << i;
    }
    void* small = pool.Allocate(8);
    ASSERT_NE(small, nullptr);
    EXPECT_FALSE(pool.Owns(small));
    std::memset(small, 0x5A, 8);
    pool.Free(small);

    // A page that empties serves the next small request again.
    for (int i = 0; i < 7; ++i)
        pool.Free(blocks[i]);
    void* again = pool.Allocate(8);
    EXPECT_TRUE(pool.Owns(again));
    EXPECT_EQ(PageOf(again), PageOf(blocks[0]));
    pool.Free(again);
    for (size_t i = 7; i < count; ++i)
        pool.Free(blocks[i]);
}

TEST_F(Pool, ReallocateCopiesTheOldBlock)
{
    unsigned char* block = static_cast<unsigned char*>(pool.Allocate(16));
    for (int i = 0; i < 16; ++i)
        block[i] = static_cast<unsigned char>(i + 1);
    unsigned char* grown = static_cast<unsigned char*>(pool.Reallocate(block, 100));
    ASSERT_TRUE(pool.Owns(grown));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(grown[i], i + 1);
    // The old block went back to its page: the next 16-byte request gets it.
    void* reused = pool.Allocate(16);
    EXPECT_EQ(reused, block);

    EXPECT_EQ(pool.Reallocate(grown, 0), nullptr);
    void* fromNull = pool.Reallocate(nullptr, 40);
    ASSERT_NE(fromNull, nullptr);
    EXPECT_FALSE(pool.Owns(fromNull));
    std::memset(fromNull, 1, 40);
    char* moved = static_cast<char*>(pool.Reallocate(fromNull, 400));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved[39], 1);
    pool.Free(moved);

    // Shrinking copies only what the new block holds.
    unsigned char* wide = static_cast<unsigned char*>(pool.Allocate(64));
    std::memset(wide, 7, 64);
    unsigned char* narrow = static_cast<unsigned char*>(pool.Reallocate(wide, 8));
    EXPECT_TRUE(pool.Owns(narrow));
    EXPECT_EQ(narrow[7], 7);
    pool.Free(narrow);
    pool.Free(reused);
}

TEST(PoolWithoutArena, EveryRequestGoesToTheCHeap)
{
    SegFitsAllocator pool; // Init not run: no arena
    EXPECT_EQ(pool.GetPageCount(), 0u);
    void* p = pool.Allocate(8);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(pool.Owns(p));
    p = pool.Reallocate(p, 16);
    pool.Free(p);
    EXPECT_EQ(pool.Allocate(0), nullptr);
}

TEST(StringHeap, FunctionsServeEveryThread)
{
    EXPECT_EQ(StringHeapAlloc(0), nullptr);
    StringHeapFree(nullptr);
    void* fromNull = StringHeapRealloc(nullptr, 40);
    ASSERT_NE(fromNull, nullptr);
    EXPECT_FALSE(GetStringHeap()->Owns(fromNull));
    StringHeapFree(fromNull);
    EXPECT_EQ(GetStringHeap(), GetStringHeap());

    // Threads fill their blocks with their own pattern; a block handed out twice would show.
    auto work = [](unsigned char pattern) {
        std::vector<unsigned char*> blocks;
        bool intact = true;
        for (int round = 0; round < 50; ++round) {
            for (int i = 0; i < 40; ++i) {
                size_t size = 1 + static_cast<size_t>((i * 37 + round) % 128);
                auto* p = static_cast<unsigned char*>(StringHeapAlloc(size));
                std::memset(p, pattern, size);
                if (i % 3 == 0)
                    p = static_cast<unsigned char*>(StringHeapRealloc(p, size / 2 + 1));
                blocks.push_back(p);
            }
            for (unsigned char* p : blocks) {
                if (p[0] != pattern)
                    intact = false;
                StringHeapFree(p);
            }
            blocks.clear();
        }
        return intact;
    };
    bool results[4] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] { results[t] = work(static_cast<unsigned char>(0x10 + t)); });
    for (auto& thread : threads)
        thread.join();
    for (bool intact : results)
        EXPECT_TRUE(intact);
}

} // namespace

} // namespace seg_fits_allocator_test
