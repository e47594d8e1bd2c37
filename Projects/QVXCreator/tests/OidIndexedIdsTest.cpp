// The table of output ids by record id of the routing block: ids stored in any order, below and
// above the lowest one held, are found again, the first id stored for a record is kept, and records
// never stored are not found.
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/OidIndexedIds.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace oid_indexed_ids_test {

namespace {

struct Case {
    const char* name;
    std::vector<std::pair<oid_t, uint32_t>> stored; // in this order
    std::vector<oid_t> absent;
};

const Case kCases[] = {
    { "ascending", { { 10, 7 }, { 11, 8 }, { 14, 9 } }, { 0, 9, 12, 13, 15, 1000 } },
    { "one below the first", { { 100, 1 }, { 99, 2 } }, { 98, 101 } },
    { "far below the first", { { 100, 1 }, { 3, 2 }, { 50, 3 } }, { 0, 2, 4, 49, 51, 99, 101 } },
    { "descending one by one", { { 9, 1 }, { 8, 2 }, { 7, 3 }, { 6, 4 }, { 5, 5 }, { 4, 6 }, { 3, 7 } },
        { 0, 1, 2, 10 } },
    { "down to id 0", { { 2, 5 }, { 3, 6 }, { 4, 7 }, { 1, 8 }, { 0, 9 } }, { 5 } },
    { "ids of all bits", { { 4, 0xFFFFFFFFu }, { 5, 0 } }, { 3, 6 } },
};

} // namespace

TEST(OidIndexedIdsTest, FindsWhatWasStoredAndNothingElse)
{
    for (const Case& c : kCases) {
        OidIndexedIds ids;
        for (const auto& entry : c.stored)
            EXPECT_EQ(ids.Emplace(entry.first, entry.second), entry.second) << c.name << ", oid " << entry.first;
        for (const auto& entry : c.stored) {
            const uint32_t* found = ids.Find(entry.first);
            ASSERT_NE(found, nullptr) << c.name << ", oid " << entry.first;
            EXPECT_EQ(*found, entry.second) << c.name << ", oid " << entry.first;
        }
        for (oid_t oid : c.absent)
            EXPECT_EQ(ids.Find(oid), nullptr) << c.name << ", oid " << oid;
    }
}

// A record listed twice by its cluster, or asked for again, keeps its first id, as the hash map's
// emplace did.
TEST(OidIndexedIdsTest, KeepsTheFirstIdOfARecord)
{
    OidIndexedIds ids;
    ids.Emplace(20, 1);
    EXPECT_EQ(ids.Emplace(20, 2), 1u);
    ids.Emplace(5, 3); // moves the table
    EXPECT_EQ(ids.Emplace(20, 4), 1u);
    EXPECT_EQ(ids.Emplace(5, 5), 3u);
    ASSERT_NE(ids.Find(20), nullptr);
    EXPECT_EQ(*ids.Find(20), 1u);
}

} // namespace oid_indexed_ids_test
