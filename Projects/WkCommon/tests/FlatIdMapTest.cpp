#include "Projects/WkCommon/WkContainer/FlatIdMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace flat_id_map_test {

namespace {

struct Case {
    const char* name;
    std::vector<uint32_t> ids; // added in this order, value i + 100 for the i-th
    bool direct; // how the map keeps them in the end
};

// Ids that rise, with gaps, downwards, scattered, at the ends of the range, and id 0 in between.
std::vector<Case> Cases()
{
    std::vector<Case> cases;
    std::vector<uint32_t> dense;
    for (uint32_t id = 1; id <= 5000; id++)
        dense.push_back(id);
    cases.push_back({ "rising from 1", dense, true });

    std::vector<uint32_t> gaps;
    for (uint32_t id = 70000; id < 90000; id += 2)
        gaps.push_back(id);
    gaps.push_back(0);
    gaps.push_back(90001);
    cases.push_back({ "rising every second id, and 0", gaps, true });

    std::vector<uint32_t> falling;
    for (uint32_t id = 3000; id > 0; id--)
        falling.push_back(id);
    cases.push_back({ "falling", falling, false });

    std::vector<uint32_t> scattered;
    for (uint32_t i = 1; i <= 4000; i++)
        scattered.push_back(i * 2654435761u);
    cases.push_back({ "scattered", scattered, false });

    std::vector<uint32_t> sparse;
    for (uint32_t id = 1; id <= 3000; id++)
        sparse.push_back(id * 5000);
    cases.push_back({ "rising far apart", sparse, false });

    // A table's ids, then a few records inserted later, then one far beyond.
    std::vector<uint32_t> later = dense;
    later.push_back(5003);
    later.push_back(5010);
    later.push_back(0xFFFFFFFFu);
    later.push_back(0);
    cases.push_back({ "a table, later ones, the largest id", later, false });
    return cases;
}

// Every id added gives its value and nothing else does: the ids, their neighbours, the ends.
void ExpectSame(
    const FlatIdMap<uint32_t>& map, const std::unordered_map<uint32_t, uint32_t>& expected, const std::string& name)
{
    ASSERT_EQ(map.Size(), expected.size()) << name;
    std::vector<uint32_t> probes = { 0, 1, 2, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu };
    for (const auto& entry : expected) {
        for (const uint32_t delta : { 0u, 1u, 0xFFFFFFFFu, 1023u, 1024u, 1025u })
            probes.push_back(entry.first + delta);
    }
    for (const uint32_t id : probes) {
        const auto hit = expected.find(id);
        const uint32_t* found = map.Find(id);
        if (hit == expected.end()) {
            EXPECT_EQ(found, nullptr) << name << ": id " << id;
        } else {
            ASSERT_NE(found, nullptr) << name << ": id " << id;
            EXPECT_EQ(*found, hit->second) << name << ": id " << id;
        }
    }
}

} // namespace

TEST(FlatIdMap, FindsWhatWasAddedAndNothingElseWhateverTheOrderOfIds)
{
    for (const Case& c : Cases()) {
        FlatIdMap<uint32_t> map;
        std::unordered_map<uint32_t, uint32_t> expected;
        for (size_t i = 0; i < c.ids.size(); i++) {
            map.Add(c.ids[i], static_cast<uint32_t>(i + 100));
            expected.emplace(c.ids[i], static_cast<uint32_t>(i + 100));
            // A value found stays while ids are added (and the slots move).
            if (i % 499 == 0)
                ExpectSame(map, expected, std::string(c.name) + " after " + std::to_string(i + 1));
        }
        ExpectSame(map, expected, c.name);
        EXPECT_EQ(map.IsDirect(), c.direct) << c.name;
        // A value can be changed through Find.
        *map.Find(c.ids.back()) = 7;
        expected[c.ids.back()] = 7;
        ExpectSame(map, expected, std::string(c.name) + ", one value changed");
    }
}

TEST(FlatIdMap, ClearedMapForgetsEveryIdAndTakesIdsOfAnyOrderAgain)
{
    const std::vector<Case> cases = Cases();
    FlatIdMap<uint32_t> map;
    // Each case after another in one map: a hashed map cleared keeps ids directly again.
    for (const Case& c : cases) {
        map.Clear();
        EXPECT_EQ(map.Size(), 0u) << c.name;
        EXPECT_TRUE(map.IsDirect()) << c.name;
        std::unordered_map<uint32_t, uint32_t> expected;
        for (size_t i = 0; i < c.ids.size(); i++) {
            map.Add(c.ids[i], static_cast<uint32_t>(i));
            expected.emplace(c.ids[i], static_cast<uint32_t>(i));
        }
        ExpectSame(map, expected, c.name);
        EXPECT_EQ(map.IsDirect(), c.direct) << c.name;
    }
}

TEST(FlatIdMap, AMapForIdsOfNoOrderHashesEvenRisingOnes)
{
    std::vector<uint32_t> ids;
    for (uint32_t id = 1; id <= 3000; id++)
        ids.push_back(id);
    for (uint32_t i = 1; i <= 3000; i++)
        ids.push_back(i * 2654435761u);
    ids.push_back(0);
    ids.push_back(0xFFFFFFFFu);
    FlatIdMap<uint32_t> map(false);
    EXPECT_EQ(map.Find(ids[0]), nullptr);
    std::unordered_map<uint32_t, uint32_t> expected;
    // A cleared map hashes again.
    for (int round = 0; round < 2; round++) {
        map.Clear();
        expected.clear();
        for (size_t i = 0; i < ids.size(); i++) {
            if (expected.emplace(ids[i], static_cast<uint32_t>(i)).second)
                map.Add(ids[i], static_cast<uint32_t>(i));
            if (i == 0) {
                EXPECT_FALSE(map.IsDirect());
            }
        }
        EXPECT_FALSE(map.IsDirect());
        ExpectSame(map, expected, "no order, round " + std::to_string(round));
    }
}

} // namespace flat_id_map_test
