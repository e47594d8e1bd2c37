// The memory beneath the triangulations: the pools of triangles and quadtree nodes and the large
// zeroed blocks of the arrays.
#include "geometry/containers/FixedBlockPool.h"
#include "geometry/containers/LargeBlock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace block_allocation_test {

TEST(BlockAllocationTest, PoolBlocksAreSeparateRecycledAndAllReturned)
{
    FixedBlockPool pool(90);
    ASSERT_EQ(pool.getBlockSize(), 96u); // rounded up for alignment
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Enough blocks for several chunks; each filled with its own byte.
        std::vector<unsigned char*> blocks;
        for (int i = 0; i < 5000; ++i) {
            auto* b = static_cast<unsigned char*>(pool.allocate());
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % alignof(std::max_align_t), 0u);
            std::memset(b, i & 0xff, 96);
            blocks.push_back(b);
        }
        for (size_t i = 0; i < blocks.size(); ++i)
            for (int k = 0; k < 96; k += 19)
                ASSERT_EQ(blocks[i][k], i & 0xff) << "block " << i << " overlaps another";
        EXPECT_EQ(pool.getLiveCount(), 5000u);

        // Released blocks are handed out again before the chunks grow.
        const size_t chunkBytes = pool.getChunkBytes();
        std::set<unsigned char*> released;
        for (size_t i = 0; i < blocks.size(); i += 2) {
            pool.release(blocks[i]);
            released.insert(blocks[i]);
        }
        for (size_t i = 0; i < blocks.size(); i += 2) {
            blocks[i] = static_cast<unsigned char*>(pool.allocate());
            EXPECT_EQ(released.count(blocks[i]), 1u);
        }
        EXPECT_EQ(pool.getChunkBytes(), chunkBytes);

        // The last release gives every chunk back.
        for (unsigned char* b : blocks)
            pool.release(b);
        EXPECT_EQ(pool.getLiveCount(), 0u);
        EXPECT_EQ(pool.getChunkBytes(), 0u);
    }
    pool.release(nullptr);
}

TEST(BlockAllocationTest, LargeBlocksAreZeroAndKeepTheirContentsWhenResized)
{
    // Sizes on both sides of the 2 MiB from which blocks are mapped on their own, some of them
    // ending in a huge page that is less than half used (left to small pages).
    const size_t sizes[] = { 1000, 6u << 20, 13u << 20, 7u << 20, 9u << 20, 3u << 20, 5u << 20, 100, (2u << 20) + 12345,
        (4u << 20) + 3000, (9u << 20) - 100, 1u << 20, (2u << 20) + 5000 };
    unsigned char* block = static_cast<unsigned char*>(largeBlock::allocateZeroed(64));
    ASSERT_NE(block, nullptr);
    size_t size = 64;
    for (size_t k = 0; k < size; ++k)
        ASSERT_EQ(block[k], 0) << k;
    std::memset(block, 0xab, size);
    for (size_t next : sizes) {
        SCOPED_TRACE(next);
        block = static_cast<unsigned char*>(largeBlock::resize(block, next));
        ASSERT_NE(block, nullptr);
        const size_t kept = size < next ? size : next;
        for (size_t k = 0; k < next; k += (k < kept ? 4093 : 65521)) {
            ASSERT_EQ(block[k], k < kept ? 0xab : 0) << k;
        }
        ASSERT_EQ(block[kept - 1], 0xab);
        ASSERT_EQ(block[next - 1], next > kept ? 0 : 0xab);
        std::memset(block, 0xab, next);
        size = next;
    }
    largeBlock::release(block);
    largeBlock::release(nullptr);

    void* big = largeBlock::allocateZeroed(20u << 20);
    ASSERT_NE(big, nullptr);
    const auto* bytes = static_cast<const unsigned char*>(big);
    for (size_t k = 0; k < (20u << 20); k += 4096)
        ASSERT_EQ(bytes[k], 0) << k;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(big) % alignof(std::max_align_t), 0u);
    largeBlock::release(big);
    EXPECT_EQ(largeBlock::allocateZeroed(SIZE_MAX - 8), nullptr);
}

TEST(BlockAllocationTest, PrefaultingKeepsWhatTheBlockHolds)
{
    // Ranges that start and end inside pages, cover written and fresh pages, and lie in a mapped
    // block and in a small one: what was written stays, the rest stays zero.
    struct Case {
        const char* what;
        size_t size;
        size_t from;
        size_t bytes;
    };
    const Case cases[] = {
        { "mapped block, inside pages", 6u << 20, 4096 * 3 + 17, (1u << 20) + 5 },
        { "mapped block, to its end", 6u << 20, (5u << 20) + 999, (1u << 20) - 999 },
        { "mapped block, all of it", 3u << 20, 0, 3u << 20 },
        { "small block", 5000, 100, 4000 },
        { "nothing", 4096, 10, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* block = static_cast<unsigned char*>(largeBlock::allocateZeroed(c.size));
        ASSERT_NE(block, nullptr);
        for (size_t k = 0; k < c.size; k += 8191)
            block[k] = static_cast<unsigned char>(1 + k % 251);
        largeBlock::prefault(block + c.from, c.bytes);
        for (size_t k = 0; k < c.size; ++k) {
            const unsigned char expected = k % 8191 == 0 ? static_cast<unsigned char>(1 + k % 251) : 0;
            ASSERT_EQ(block[k], expected) << k;
        }
        largeBlock::release(block);
    }
    largeBlock::prefault(nullptr, 4096);
}

TEST(BlockAllocationTest, PoolReservationServesTheBlocksFromOneChunk)
{
    FixedBlockPool pool(96);
    void* first = pool.allocate();
    ASSERT_NE(first, nullptr);
    const size_t smallChunks = pool.getChunkBytes();

    // A small reservation is left to growth.
    EXPECT_TRUE(pool.reserve(100));
    EXPECT_EQ(pool.getChunkBytes(), smallChunks);

    // A large one adds one chunk with room for all of them: they come one after another from it,
    // past what the first chunk had left, and the chunks do not grow meanwhile.
    const size_t count = 100000;
    ASSERT_TRUE(pool.reserve(count));
    const size_t reserved = pool.getChunkBytes();
    EXPECT_GE(reserved - smallChunks, count * 96);
    std::vector<char*> blocks;
    for (size_t i = 0; i < count; ++i) {
        // Halfway, a reservation that the chunk still has room for changes nothing.
        if (i == count / 2) {
            EXPECT_TRUE(pool.reserve(count - i));
            EXPECT_EQ(pool.getChunkBytes(), reserved);
        }
        blocks.push_back(static_cast<char*>(pool.allocate()));
        ASSERT_NE(blocks.back(), nullptr);
        if (i > 0) {
            ASSERT_EQ(blocks[i], blocks[i - 1] + 96) << i;
        }
    }
    EXPECT_EQ(pool.getChunkBytes(), reserved);
    std::memset(blocks.front(), 0x5a, 96);
    std::memset(blocks.back(), 0x5a, 96);

    // The last release gives every chunk back, the reserved one too.
    for (char* b : blocks)
        pool.release(b);
    pool.release(first);
    EXPECT_EQ(pool.getLiveCount(), 0u);
    EXPECT_EQ(pool.getChunkBytes(), 0u);
    EXPECT_FALSE(pool.reserve(SIZE_MAX / 64));
    EXPECT_EQ(pool.getChunkBytes(), 0u);
}

} // namespace block_allocation_test
