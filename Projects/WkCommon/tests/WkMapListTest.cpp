/*
 * Checks the hash map and the linked list, both of which take their entries from blocks of memory.
 * The map tests use the known hash of integer keys, key >> 2 modulo the number of buckets, to
 * force collisions and predict the order of iteration. The list tests watch order, block release
 * and access to an empty list. TrackedValue counts reveal entries that are not destroyed, and
 * AssertionRecorder counts the reports of failed checks.
 */
#include "AssertionRecorder.h"
#include "TrackedValue.h"

#include "Projects/WkCommon/WkContainer/WkList.h"
#include "Projects/WkCommon/WkContainer/WkListExtL.h"
#include "Projects/WkCommon/WkContainer/WkMap.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wk_map_list_test {

namespace {

typedef WkMapExtL<int32_t, int32_t, int32_t, int32_t> IntMap;
typedef WkMapExtL<int32_t, int32_t, TrackedValue, const TrackedValue&> TrackedMap;

// Returns the pairs in the map's own order. GetNextAssoc hands out the current pair and moves the
// position on, which becomes null after the last pair.
std::vector<std::pair<int32_t, int32_t>> Iterate(const IntMap& map)
{
    std::vector<std::pair<int32_t, int32_t>> pairs;
    IntMap::Position pos = map.GetStartPosition();
    while (pos != nullptr) {
        IntMap::CAssoc* assoc = nullptr;
        map.GetNextAssoc(pos, assoc);
        // A failed step yields no pair; stopping here avoids a null access.
        if (assoc == nullptr)
            break;
        pairs.emplace_back(assoc->key, assoc->value);
    }
    return pairs;
}

// Exposes the block chain, to see when the list frees its blocks.
class ProbeList : public WkListExtL<TrackedValue> {
public:
    // Reads a member inherited from the list, hence the derived class.
    bool HasBlocks() const { return m_pBlocks != nullptr; }
};

std::vector<int> Contents(const WkListExtL<TrackedValue>& list)
{
    std::vector<int> values;
    WkListExtL<TrackedValue>::Position pos = list.GetHeadPosition();
    // GetNext returns the element at the position and advances it in the same call.
    while (pos != nullptr)
        values.push_back(list.GetNext(pos).Value());
    return values;
}

} // namespace

TEST(WkMapExtL, KeysInOneBucketAreAllFoundAndRemovedIndividually)
{
    AssertionRecorder recorder;
    IntMap map;
    // 17 buckets: keys are hashed to key >> 2, so 0, 68 and 136 share bucket 0.
    const int32_t keys[] = { 0, 68, 136, 5 };
    for (int32_t key : keys)
        map[key] = key + 1000;
    EXPECT_EQ(map.GetCount(), 4);
    for (int32_t key : keys) {
        int32_t value = -1;
        EXPECT_TRUE(map.Lookup(key, value));
        EXPECT_EQ(value, key + 1000);
    }

    // 204 >> 2 = 51 = 3 * 17, so the search walks the whole chain of bucket 0 and has to compare
    // the keys themselves.
    EXPECT_FALSE(map.RemoveKey(204)) << "same bucket, absent key";
    EXPECT_EQ(map.GetCount(), 4);
    // New entries go to the front, so the chain is 136, 68, 0. Removing the middle entry tests
    // that its neighbours are linked to each other.
    EXPECT_TRUE(map.RemoveKey(68));
    int32_t value = -1;
    EXPECT_FALSE(map.Lookup(68, value));
    EXPECT_EQ(value, -1) << "a failed lookup leaves the value alone";
    EXPECT_TRUE(map.Lookup(0, value));
    EXPECT_TRUE(map.Lookup(136, value));
    EXPECT_EQ(recorder.Count(), 0u);
}

TEST(WkMapExtL, IteratesBucketByBucketNewestFirst)
{
    struct Case {
        std::vector<int32_t> inserted;
        std::vector<int32_t> visited;
        uint32_t buckets;
    };
    // Buckets are visited in rising order, and within a bucket the latest entry comes first. In
    // the first row 4 >> 2 = 1 and 72 >> 2 = 18, 18 % 17 = 1, so 72 comes before 4; 8 follows from
    // bucket 2. With a single bucket the order is simply the reverse of insertion.
    const Case cases[] = {
        { { 4, 72, 8 }, { 72, 4, 8 }, 17 }, // 4 and 72 share bucket 1
        { { 8, 4, 0 }, { 0, 4, 8 }, 17 }, { { 1, 2, 3, 100 }, { 100, 3, 2, 1 }, 1 },
        { { 12, 400, 4 }, { 400, 4, 12 }, 100 }, // buckets 3, 100 % 100 = 0 and 1
    };
    for (const Case& c : cases) {
        IntMap map(nullptr, 10, c.buckets);
        for (int32_t key : c.inserted)
            map[key] = -key;
        std::vector<int32_t> visited;
        for (const auto& pair : Iterate(map)) {
            visited.push_back(pair.first);
            EXPECT_EQ(pair.second, -pair.first);
        }
        EXPECT_EQ(visited, c.visited);
    }
}

TEST(WkMapExtL, NewValuesAreZeroAndKeyTypesBringTheirHash)
{
    IntMap map;
    EXPECT_EQ(map[12345], 0);
    EXPECT_EQ(HashKey(int16_t(-1)), 0xFFFFu >> 2) << "a 16-bit key is cut to 16 bits";
    EXPECT_EQ(HashKey(uint32_t(0xFFFFFFFF)), 0x3FFFFFFFu);
    // Each character is added to 33 times the hash so far: 97 * 33 + 98 = 3299.
    EXPECT_EQ(HashKey("ab"), 97u * 33 + 98);

    EXPECT_EQ(HashKey(ZtString("ab")), 97u * 33 + 98);
    // The euro sign is one UTF-16 unit but three bytes in UTF-8, so hashing the bytes would give
    // another number.
    EXPECT_EQ(HashKey(ZtString::FromUtf16(u"\u20AC")), 0x20ACu) << "strings hash their UTF-16 units";
    WkMapExtL<ZtString, const ZtString&, uint32_t, uint32_t> counts;
    // Counting like this depends on a new plain value starting at 0.
    counts[ZtString("warning")]++;
    counts[ZtString("warning")]++;
    uint32_t count = 0;
    EXPECT_TRUE(counts.Lookup(ZtString("warning"), count));
    EXPECT_EQ(count, 2u);

    WkMapExtL<const char*, const char*, int32_t, int32_t> byText;
    // Two strings with equal text in separate buffers. Comparing the pointers would miss the
    // entry.
    std::string first = "key";
    std::string second = "key";
    byText[first.c_str()] = 3;
    int32_t value = 0;
    EXPECT_TRUE(byText.Lookup(second.c_str(), value)) << "C-string keys compare by their text";
    EXPECT_EQ(value, 3);
}

TEST(WkMapExtL, AssignmentCopiesEveryPairAndValuesAreDestroyed)
{
    int liveBefore = TrackedValue::Live();
    {
        // Blocks of 3 entries for 50 keys, so the map needs many blocks and has to release them
        // all.
        TrackedMap map(nullptr, 3);
        for (int32_t key = 0; key < 50; key++)
            map[key] = TrackedValue(key * 2);
        TrackedMap copy;
        // Assignment replaces the contents, so this earlier entry must be gone afterwards.
        copy[999] = TrackedValue(1);
        copy = map;
        EXPECT_EQ(copy.GetCount(), 50);
        TrackedValue value;
        EXPECT_TRUE(copy.Lookup(49, value));
        EXPECT_EQ(value.Value(), 98);
        EXPECT_FALSE(copy.Lookup(999, value));
        // An entry removed singly must not be destroyed a second time by RemoveAll, which the live
        // count would show. The insertion that follows needs a map that still works after being
        // emptied.
        map.RemoveKey(7);
        map.RemoveAll();
        EXPECT_EQ(map.GetCount(), 0);
        map[1] = TrackedValue(5);
    }
    EXPECT_EQ(TrackedValue::Live(), liveBefore);
}

TEST(WkMapExtL, FailedChecksAreReportedAndLeaveTheMapIntact)
{
    struct Case {
        const char* name;
        std::function<void(IntMap&)> action;
    };
    const std::vector<Case> cases = {
        { "resize a filled table", [](IntMap& m) { m.InitHashTable(101); } },
        { "table of no buckets",
            [](IntMap& m) {
                IntMap empty;
                // A table of no buckets is refused with one report. The insertion then creates the
                // table with the default of 17 buckets, without a second report.
                empty.InitHashTable(0);
                empty[1] = 1;
                EXPECT_EQ(empty.GetHashTableSize(), 17u);
            } },
        { "iterate from a null position",
            [](IntMap& m) {
                IntMap::Position pos = nullptr;
                IntMap::CAssoc* assoc = nullptr;
                m.GetNextAssoc(pos, assoc);
                EXPECT_EQ(assoc, nullptr);
            } },
        { "iterate a map without table",
            [](IntMap& m) {
                IntMap empty;
                // A start position although there is no table to walk. The call must report it and
                // set the position to null, or a loop over the map would not end.
                IntMap::Position pos = IntMap::BeforeStartPosition();
                IntMap::CAssoc* assoc = nullptr;
                empty.GetNextAssoc(pos, assoc);
                EXPECT_EQ(assoc, nullptr);
                EXPECT_EQ(pos, nullptr);
            } },
        { "iterate a map whose buckets are empty",
            [](IntMap& m) {
                IntMap emptied;
                emptied[3] = 3;
                // Unlike the case above, the table exists here and the search runs through all its
                // buckets without finding an entry.
                emptied.RemoveKey(3);
                IntMap::Position pos = IntMap::BeforeStartPosition();
                IntMap::CAssoc* assoc = nullptr;
                emptied.GetNextAssoc(pos, assoc);
                EXPECT_EQ(assoc, nullptr);
            } },
        { "assign itself",
            [](IntMap& m) {
                IntMap& same = m;
                m = same;
            } },
        { "block size of 0",
            [](IntMap& m) {
                IntMap small(nullptr, 0);
                // The bad block size is reported once, and the map still stores values.
                small[1] = 2;
                EXPECT_EQ(small[1], 2);
            } },
        { "replace the lock of a map that owns it",
            [](IntMap& m) {
                WkMap<int32_t, int32_t, int32_t, int32_t> owner;
                WkNullLocking other;
                WkNullLocking* own = owner.GetLock();
                // WkMap brings its own lock, and exchanging it is refused, so GetLock still
                // returns the first one.
                owner.SetLock(&other);
                EXPECT_EQ(owner.GetLock(), own);
            } },
    };
    for (const Case& c : cases) {
        IntMap map;
        map[1] = 10;
        map[2] = 20;
        // Created after the map is filled, so exactly one report has to come from the action
        // itself.
        AssertionRecorder recorder;
        c.action(map);
        EXPECT_EQ(recorder.Count(), 1u) << c.name;
        // Keys 1 and 2 both hash to 0, so the later one, 2, comes first.
        EXPECT_EQ(Iterate(map), (std::vector<std::pair<int32_t, int32_t>> { { 2, 20 }, { 1, 10 } })) << c.name;
    }
}

TEST(WkListExtL, TailAndHeadOperationsKeepOrder)
{
    int liveBefore = TrackedValue::Live();
    {
        // Nine elements in blocks of 4 make the list cross block boundaries.
        WkListExtL<TrackedValue> list(nullptr, 4);
        for (int i = 1; i <= 9; i++)
            list.AddTail(TrackedValue(i));
        EXPECT_EQ(list.GetCount(), 9);
        EXPECT_EQ(list.GetHead().Value(), 1);
        EXPECT_EQ(list.GetTail().Value(), 9);
        EXPECT_EQ(list.RemoveTail().Value(), 9);
        EXPECT_EQ(list.RemoveHead().Value(), 1);
        WkListExtL<TrackedValue>::Position pos = list.GetHeadPosition();
        // After both removals the list runs from 2 to 8, so one step from the head stands on 3.
        list.GetNext(pos);
        list.RemoveAt(pos); // the third element, 3
        EXPECT_EQ(Contents(list), (std::vector<int> { 2, 4, 5, 6, 7, 8 }));

        WkListExtL<TrackedValue> copy;
        copy.AddTail(TrackedValue(100));
        copy = list;
        EXPECT_EQ(Contents(copy), Contents(list));
        // The argument refers to an element of the same list and has to remain valid while the new
        // one is added.
        copy.AddTail(copy.GetHead());
        EXPECT_EQ(copy.GetTail().Value(), 2);
    }
    EXPECT_EQ(TrackedValue::Live(), liveBefore);
}

TEST(WkListExtL, RemovingTheLastElementFreesAllBlocks)
{
    ProbeList list;
    for (int i = 0; i < 25; i++)
        list.AddTail(TrackedValue(i));
    while (list.GetCount() > 1)
        list.RemoveHead();
    // The blocks stay as long as one element is left, even if most of their entries are free.
    EXPECT_TRUE(list.HasBlocks());
    list.RemoveTail();
    EXPECT_FALSE(list.HasBlocks());
    // The list must be able to allocate again after giving up its blocks.
    list.AddTail(TrackedValue(3));
    EXPECT_EQ(list.GetHead().Value(), 3);
}

TEST(WkListExtL, EmptyListAccessIsReportedAndYieldsDefaults)
{
    AssertionRecorder recorder;
    WkList<TrackedValue> list;
    EXPECT_EQ(list.RemoveTail().Value(), 0);
    EXPECT_EQ(list.RemoveHead().Value(), 0);
    // On an empty list this writes to a spare element; the GetHead below must not see the 8.
    list.GetTail() = TrackedValue(8);
    EXPECT_EQ(list.GetHead().Value(), 0);
    list.RemoveAt(nullptr);
    WkNullLocking other;
    list.SetLock(&other);
    EXPECT_NE(list.GetLock(), &other);
    // One report for each of RemoveTail, RemoveHead, GetTail, GetHead, RemoveAt with a null
    // position, and SetLock on a list that has its own lock.
    EXPECT_EQ(recorder.Count(), 6u);
    EXPECT_EQ(list.GetCount(), 0);
}

} // namespace wk_map_list_test
