// The texts of a record read from the database live in its cursor's pool: the first ones in the
// pool itself, then in blocks, long ones apart. Every text handed out must keep its code units until
// the pool is cleared, and a cleared pool must hand out room again as before.
#include "Projects/Database/ObjectDb/dbStringPool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace object_db_string_pool_test {

namespace {

char16_t UnitOf(size_t text, size_t i)
{
    return static_cast<char16_t>(0x4100 + (text * 31 + i) % 0x0F00);
}

} // namespace

TEST(ObjectDbStringPool, TextsKeepTheirUnitsUntilThePoolIsCleared)
{
    // Lengths around the room inside the pool, a block's share for short texts and a whole block.
    const size_t lengths[] = { 0, 1, 5, 126, 127, 128, 129, 300, 2047, 2048, 2049, 8191, 8192, 20000 };
    dbStringPool pool;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::vector<char16_t*> texts;
        std::vector<size_t> sizes;
        for (int repeat = 0; repeat < 20; ++repeat) {
            for (const size_t length : lengths) {
                char16_t* text = pool.allocate(length);
                for (size_t i = 0; i < length; ++i)
                    text[i] = UnitOf(texts.size(), i);
                ASSERT_EQ(text[length], 0) << "terminated, length " << length;
                texts.push_back(text);
                sizes.push_back(length);
            }
        }
        for (size_t t = 0; t < texts.size(); ++t) {
            for (size_t i = 0; i < sizes[t]; ++i)
                ASSERT_EQ(texts[t][i], UnitOf(t, i)) << "text " << t << " of length " << sizes[t];
            ASSERT_EQ(texts[t][sizes[t]], 0) << "text " << t;
        }
        pool.clear();
    }
    EXPECT_EQ(*dbStringPool::empty(), 0);
}

} // namespace object_db_string_pool_test
