#include "Projects/WkCommon/WkContainer/GrowingList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace growing_list_test {

struct Record {
    uint32_t id;
    uint32_t first;
    uint64_t combined;
};

// Values kept through every growth, from the first block of the heap to one the C library maps of
// its own (48 MB: past its largest mmap threshold, where realloc remaps the pages).
TEST(GrowingList, KeepsEveryValueThroughGrowthPastTheMappedSize)
{
    GrowingList<Record> list;
    const uint32_t count = 3000000;
    size_t growths = 0;
    size_t capacity = list.capacity();
    for (uint32_t i = 0; i < count; i++) {
        list.push_back(Record { i, 2 * i, uint64_t(i) << 20 | 7 });
        if (list.capacity() != capacity) {
            growths++;
            capacity = list.capacity();
            // Room left empty stays a quarter and a few values.
            EXPECT_LE(capacity, list.size() + list.size() / 4 + 64);
        }
    }
    EXPECT_GT(growths, 40u);
    ASSERT_EQ(list.size(), count);
    uint32_t wrong = 0;
    for (uint32_t i = 0; i < count; i++)
        wrong += list[i].id != i || list[i].first != 2 * i || list[i].combined != (uint64_t(i) << 20 | 7);
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(list.end() - list.begin(), static_cast<ptrdiff_t>(count));
    EXPECT_EQ(list.back().id, count - 1);
}

// A value of the list itself appended just as the list grows: the block it lay in is gone then.
TEST(GrowingList, AppendsItsOwnValueWhileGrowing)
{
    GrowingList<std::pair<uint32_t, uint32_t>> list;
    list.emplace_back(11u, 12u);
    for (int i = 0; i < 5000; i++) {
        const size_t before = list.capacity();
        list.push_back(list[0]);
        if (list.capacity() != before) {
            EXPECT_EQ(list.back(), std::make_pair(11u, 12u));
        }
    }
    for (const auto& value : list)
        ASSERT_EQ(value, std::make_pair(11u, 12u));
}

// Every edit beside the same edit of a std::vector, over sizes that make the list grow on each.
TEST(GrowingList, MatchesAVectorThroughEveryEdit)
{
    GrowingList<uint32_t> list;
    std::vector<uint32_t> expected;
    const auto same = [&](const char* step) {
        ASSERT_EQ(list.size(), expected.size()) << step;
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), list.begin())) << step;
    };
    list.insert(list.begin(), 0, 1);
    expected.insert(expected.begin(), 0, 1);
    same("nothing inserted into an empty list");
    for (uint32_t round = 0; round < 4; round++) {
        for (uint32_t i = 0; i < 300; i++) {
            list.push_back(i);
            expected.push_back(i);
        }
        same("push_back");
        const std::vector<uint32_t> more(1000 + round, round);
        list.append(more.begin(), more.end());
        expected.insert(expected.end(), more.begin(), more.end());
        same("append");
        list.insert(list.begin() + 7, 77);
        expected.insert(expected.begin() + 7, 77);
        list.insert(list.end(), 78);
        expected.insert(expected.end(), 78);
        same("insert one");
        list.insert(list.begin(), 2000, 5);
        expected.insert(expected.begin(), 2000, 5);
        list.insert(list.begin() + 3000, 10, 6);
        expected.insert(expected.begin() + 3000, 10, 6);
        list.insert(list.end(), 3, 7);
        expected.insert(expected.end(), 3, 7);
        same("insert many");
        list.resize(list.size() + 5000, 9);
        expected.resize(expected.size() + 5000, 9);
        same("resize up");
        list.resize(list.size() / 3);
        expected.resize(expected.size() / 3);
        same("resize down");
        list.push_back(list[0]);
        expected.push_back(expected[0]);
        same("a value of its own");
    }
    list.shrink_to_fit();
    EXPECT_EQ(list.capacity(), list.size());
    same("shrink_to_fit");
    list.assign(12, 4);
    expected.assign(12, 4);
    same("assign");
    list.clear();
    list.shrink_to_fit();
    EXPECT_EQ(list.capacity(), 0u);
}

TEST(GrowingList, ClearKeepsTheRoomReleaseAndMoveHandItOver)
{
    GrowingList<uint32_t> list;
    list.reserve(1000);
    const uint32_t* room = list.data();
    for (uint32_t i = 0; i < 1000; i++)
        list.push_back(i);
    EXPECT_EQ(list.data(), room); // reserved: no growth
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.capacity(), 1000u);
    list.push_back(5);

    GrowingList<uint32_t> moved(std::move(list));
    EXPECT_EQ(moved.data(), room);
    EXPECT_EQ(moved.size(), 1u);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.capacity(), 0u);
    list = std::move(moved);
    EXPECT_EQ(list[0], 5u);
    EXPECT_EQ(moved.capacity(), 0u);

    list.release();
    EXPECT_EQ(list.capacity(), 0u);
    EXPECT_EQ(list.data(), nullptr);
    list.push_back(9); // usable again
    EXPECT_EQ(list[0], 9u);
}

} // namespace growing_list_test
