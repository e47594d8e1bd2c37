// A cursor's selection keeps its first ids in room inside the list and moves them to the heap as it
// grows: every id must stay in its place across the move, a removal and a clear that keeps the room.
#include "Projects/Database/ObjectDb/dbOidList.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace object_db_oid_list_test {

namespace {

oid_t IdOf(size_t round, size_t i)
{
    return static_cast<oid_t>(1000 * round + 7 * i + 1);
}

void ExpectSame(const dbOidList& list, const std::vector<oid_t>& expected)
{
    ASSERT_EQ(list.size(), expected.size());
    EXPECT_EQ(list.empty(), expected.empty());
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(list[i], expected[i]) << "position " << i;
    EXPECT_EQ(std::vector<oid_t>(list.begin(), list.end()), expected);
}

} // namespace

TEST(ObjectDbOidList, IdsKeepTheirOrderThroughGrowthRemovalAndClear)
{
    // Counts around the room inside the list and around the steps of its growth.
    const size_t counts[] = { 0, 1, 3, 4, 5, 8, 9, 17, 1000 };
    for (const size_t count : counts) {
        SCOPED_TRACE(count);
        dbOidList list;
        // The second and third rounds refill the room the first one left, smaller and larger.
        const size_t fills[] = { count, count / 2, count * 2 + 1 };
        for (size_t round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            std::vector<oid_t> expected;
            for (size_t i = 0; i < fills[round]; ++i) {
                list.push_back(IdOf(round, i));
                expected.push_back(IdOf(round, i));
            }
            ExpectSame(list, expected);
            // The last, the first and one in the middle.
            for (const size_t at : { expected.size() - 1, size_t(0), expected.size() / 2 }) {
                if (expected.empty() || at >= expected.size())
                    continue;
                list.erase(at);
                expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
                ExpectSame(list, expected);
            }
            list.clear();
            ExpectSame(list, {});
        }
    }
}

} // namespace object_db_oid_list_test
