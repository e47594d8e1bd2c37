// The look-up by id of the tables that the exporters read before their passes.
#include "Projects/QVXCreator/Export/Common/EntryById.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace entry_by_id_test {

namespace {

// The place of id found by halving the whole list, what every look-up must give.
ptrdiff_t PlaceByHalving(const std::vector<oid_t>& ids, oid_t id)
{
    const auto found = std::lower_bound(ids.begin(), ids.end(), id);
    return found != ids.end() && *found == id ? found - ids.begin() : -1;
}

// count ids, step apart, from the first.
std::vector<oid_t> Ids(oid_t from, oid_t count, oid_t step)
{
    std::vector<oid_t> ids;
    for (oid_t i = 0; i < count; i++)
        ids.push_back(from + i * step);
    return ids;
}

} // namespace

// Every id held, its neighbours and the ids beyond both ends, for lists whose guesses land on the
// id, near it, or far from it.
TEST(PlaceById, AgreesWithHalvingTheList)
{
    struct Case {
        const char* name;
        std::vector<oid_t> ids;
    };
    std::vector<oid_t> gaps = Ids(1, 1000, 1);
    gaps.erase(gaps.begin() + 200, gaps.begin() + 260);
    gaps.erase(gaps.begin() + 10);
    std::vector<oid_t> crowdedStart = Ids(5, 500, 1);
    for (oid_t id : { 100000u, 100001u, 4000000000u, 4294967294u, 4294967295u })
        crowdedStart.push_back(id);
    std::vector<oid_t> crowdedEnd { 1, 2, 3000000 };
    for (oid_t id : Ids(4000000000u, 300, 1))
        crowdedEnd.push_back(id);
    std::vector<oid_t> growing;
    for (oid_t i = 1; i < 40; i++)
        growing.push_back(i * i * i);
    const Case cases[] = {
        { "empty", {} },
        { "one", { 7 } },
        { "two apart", { 3, 900 } },
        { "dense", Ids(1, 1000, 1) },
        { "dense from a high id", Ids(4294966000u, 1200, 1) },
        { "gaps", gaps },
        { "every third", Ids(2, 700, 3) },
        { "sparse", Ids(10, 300, 1013) },
        { "crowded start", crowdedStart },
        { "crowded end", crowdedEnd },
        { "growing steps", growing },
    };
    for (const Case& c : cases) {
        std::vector<oid_t> probes { 0, 1, 4294967295u };
        for (oid_t id : c.ids)
            for (oid_t near : { id - 2, id - 1, id, id + 1, id + 2 })
                probes.push_back(near);
        for (oid_t id : probes)
            ASSERT_EQ(PlaceById(c.ids, id), PlaceByHalving(c.ids, id)) << c.name << ", id " << id;
    }
}

TEST(EntryById, TheEntryBesideItsId)
{
    const std::vector<oid_t> ids { 4, 5, 6, 9, 30 };
    const std::vector<char> entries { 'a', 'b', 'c', 'd', 'e' };
    EXPECT_EQ(*EntryById(ids, entries, 9), 'd');
    EXPECT_EQ(*EntryById(ids, entries, 30), 'e');
    EXPECT_EQ(EntryById(ids, entries, 7), nullptr);
    EXPECT_EQ(EntryById(ids, entries, 31), nullptr);
}

} // namespace entry_by_id_test
