/*
 * Pins down the growth, range and copy behaviour of three arrays: one of pointers, one of ints,
 * and one of pointers kept in order of a double key. The tests compare addresses of static or
 * local ints, so the arrays hold pointers they do not own. Capacity and count are checked
 * separately, because storing past the end moves both while removing moves only the count. Failure
 * shows as a null or 0 result, with a message on stderr for a negative index passed to set().
 */
#include "geometry/containers/PtrArray.h"
#include "geometry/containers/IntArray.h"
#include "geometry/containers/KeyedPtrArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ptr_array_test {

namespace {

int items[10];
void* item(int i)
{
    return &items[i];
}

// Reads up to the count only, so spare slots between count and capacity never enter a comparison.
std::vector<void*> entries(const PtrArray& a)
{
    std::vector<void*> v;
    for (int i = 0; i < a.getCount(); ++i)
        v.push_back(a.at(i));
    return v;
}

} // namespace

TEST(PtrArrayTest, SizedArrayHoldsNullEntriesAndAnswersOutOfRangeWithNull)
{
    // The size given here is a count, not just reserved room: the five null entries are real ones,
    // and an append would go to index 5.
    PtrArray a(5);
    EXPECT_EQ(a.getCount(), 5);
    EXPECT_EQ(a.getCapacity(), 5);
    EXPECT_EQ(a.getGrowthStep(), 100);
    for (int i : { -1, 0, 4, 5, 1000 })
        EXPECT_EQ(a.at(i), nullptr) << i;

    PtrArray empty;
    EXPECT_EQ(empty.getCount(), 0);
    EXPECT_EQ(empty.at(0), nullptr);
}

TEST(PtrArrayTest, AppendGrowsInStepsOfTheGrowthStep)
{
    PtrArray a;
    a.setGrowthStep(3);
    std::vector<int> capacities;
    for (int i = 0; i < 7; ++i) {
        ASSERT_EQ(a.append(item(i)), 1);
        capacities.push_back(a.getCapacity());
    }
    // A full array gains one step of three slots: the first append takes it from 0 to 3, the
    // fourth to 6, the seventh to 9.
    EXPECT_EQ(capacities, (std::vector<int> { 3, 3, 3, 6, 6, 6, 9 }));
    EXPECT_EQ(entries(a), (std::vector<void*> { item(0), item(1), item(2), item(3), item(4), item(5), item(6) }));
}

TEST(PtrArrayTest, SetBeyondTheCapacityGrowsToAMultipleOfTheStepWithNullSlots)
{
    PtrArray a;
    EXPECT_EQ(a.set(250, item(1)), item(1));
    // The new capacity is the smallest multiple of the step that holds the index: (250 / 100 + 1)
    // * 100 = 300.
    EXPECT_EQ(a.getCapacity(), 300);
    EXPECT_EQ(a.getCount(), 251);
    for (int i = 0; i < 250; ++i)
        ASSERT_EQ(a.at(i), nullptr) << i;
    EXPECT_EQ(a.at(250), item(1));

    // Within the capacity the count only grows; the slots passed over stay null.
    a.set(10, item(2));
    EXPECT_EQ(a.getCount(), 251);
    EXPECT_EQ(a.set(299, item(3)), item(3));
    EXPECT_EQ(a.getCapacity(), 300);
    EXPECT_EQ(a.getCount(), 300);
    // Index 300 is the first one past 300 slots, so one more step is added.
    EXPECT_EQ(a.set(300, item(4)), item(4));
    EXPECT_EQ(a.getCapacity(), 400);
}

TEST(PtrArrayTest, SetAtANegativeIndexIsReportedAndChangesNothing)
{
    PtrArray a(2);
    // Unlike at(), which quietly answers null for a negative index, set() writes a message.
    testing::internal::CaptureStderr();
    EXPECT_EQ(a.set(-1, item(1)), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nError in PtrArray::set(): Index out of range\n");
    EXPECT_EQ(a.getCount(), 2);
}

TEST(PtrArrayTest, InsertPlacesTheEntryAndShiftsTheRest)
{
    struct Case {
        int index;
        int result;
        std::vector<int> expected; // indices into items; -1 none
    } cases[] = {
        { 0, 1, { 9, 0, 1, 2 } },
        { 1, 1, { 0, 9, 1, 2 } },
        { 3, 1, { 0, 1, 2, 9 } },
        { 50, 1, { 0, 1, 2, 9 } },
        { -1, 0, { 0, 1, 2 } },
    };
    for (const Case& c : cases) {
        PtrArray a;
        // With a step of three the array is exactly full after the loop, so each accepted insert
        // has to grow the storage as well as shift entries.
        a.setGrowthStep(3);
        for (int i = 0; i < 3; ++i)
            a.append(item(i));
        EXPECT_EQ(a.insert(c.index, item(9)), c.result) << c.index;
        std::vector<void*> expected;
        for (int i : c.expected)
            expected.push_back(item(i));
        EXPECT_EQ(entries(a), expected) << c.index;
    }
}

TEST(PtrArrayTest, FindCountsEqualEntriesFromTheFront)
{
    PtrArray a;
    a.append(item(0));
    a.append(item(1));
    a.append(item(0));
    struct Case {
        int n;
        // The second argument picks the n-th match, counted from 1. Entry 0 sits at indices 0 and
        // 2, so n = 2 gives 2, and n = 3 or anything below 1 gives -1.
        int expected;
    } cases[] = { { 1, 0 }, { 2, 2 }, { 3, -1 }, { 0, -1 }, { -1, -1 } };
    for (const Case& c : cases)
        EXPECT_EQ(a.find(item(0), c.n), c.expected) << c.n;
    EXPECT_EQ(a.find(item(5)), -1);

    EXPECT_EQ(a.removePtr(item(0), 2), 1);
    EXPECT_EQ(entries(a), (std::vector<void*> { item(0), item(1) }));
    // One match is left after the removal above, so asking for the second one again removes
    // nothing.
    EXPECT_EQ(a.removePtr(item(0), 2), 0);
}

TEST(PtrArrayTest, RemoveKeepsCapacityAndRejectsIndicesOutsideTheEntries)
{
    PtrArray a;
    for (int i = 0; i < 4; ++i)
        a.append(item(i));
    EXPECT_EQ(a.remove(-1), 0);
    EXPECT_EQ(a.remove(4), 0);
    EXPECT_EQ(a.remove(1), 1);
    EXPECT_EQ(entries(a), (std::vector<void*> { item(0), item(2), item(3) }));
    EXPECT_EQ(a.getCapacity(), 100);
    // The slot freed at the end reads as null, because at() is bound by the count and not by the
    // capacity of 100.
    EXPECT_EQ(a.at(3), nullptr);
    a.shrink();
    EXPECT_EQ(a.getCapacity(), 3);
    EXPECT_EQ(entries(a), (std::vector<void*> { item(0), item(2), item(3) }));
    while (a.getCount() > 0)
        a.remove(0);
    // Shrinking an empty array gives up its storage entirely; the append that follows must be able
    // to start again from capacity 0.
    a.shrink();
    EXPECT_EQ(a.getCapacity(), 0);
    EXPECT_EQ(a.append(item(5)), 1);
    EXPECT_EQ(a.at(0), item(5));
}

TEST(PtrArrayTest, CopiesTakeEntriesAndGrowthStepWithCapacityEqualToCount)
{
    PtrArray a;
    a.setGrowthStep(7);
    a.append(item(0));
    a.append(item(1));
    PtrArray b(a);
    EXPECT_EQ(entries(b), entries(a));
    // The source has seven slots for its two entries, but a copy gets only as many as it needs.
    EXPECT_EQ(b.getCapacity(), 2);
    EXPECT_EQ(b.getGrowthStep(), 7);

    PtrArray c(9);
    // Assignment replaces the nine null entries instead of adding to them.
    c = a;
    EXPECT_EQ(entries(c), entries(a));
    EXPECT_EQ(c.getCapacity(), 2);
    // Self-assignment must keep the entries, so the old storage may not be released before it has
    // been read.
    c = c;
    EXPECT_EQ(entries(c), entries(a));

    // The copy is independent of its source.
    b.set(0, item(5));
    EXPECT_EQ(a.at(0), item(0));

    PtrArray emptySource;
    emptySource.setGrowthStep(7);
    PtrArray d(emptySource);
    EXPECT_EQ(d.getCount(), 0);
    // The step is not taken over from an empty source: the copy has the default 100, not 7.
    EXPECT_EQ(d.getGrowthStep(), 100);
}

TEST(PtrArrayTest, AppendAllReallocatesToStepPlusBothCounts)
{
    PtrArray a;
    a.setGrowthStep(10);
    a.append(item(0));
    PtrArray b;
    b.append(item(1));
    b.append(item(2));
    EXPECT_EQ(a.appendAll(b), 1);
    // The ten slots had room for all three entries, yet the array is reallocated: step 10 + 1 own
    // entry + 2 new ones = 13.
    EXPECT_EQ(a.getCapacity(), 13);
    EXPECT_EQ(entries(a), (std::vector<void*> { item(0), item(1), item(2) }));
    // Source and target are the same array here, so the number of entries to copy must be fixed
    // before the count changes.
    EXPECT_EQ(a.appendAll(a), 1);
    EXPECT_EQ(entries(a), (std::vector<void*> { item(0), item(1), item(2), item(0), item(1), item(2) }));
}

namespace {
int compareInts(const void* a, const void* b)
{
    // The sort hands over the addresses of two slots, as qsort does, so the int is two
    // dereferences away. Comparing instead of subtracting avoids overflow.
    const int x = **static_cast<int* const*>(a);
    const int y = **static_cast<int* const*>(b);
    return x < y ? -1 : x > y;
}
} // namespace

TEST(PtrArrayTest, SortOrdersByTheComparisonAndSetsTheFlagUntilTheNextStore)
{
    int values[] = { 5, 1, 4, 2, 3 };
    PtrArray a;
    for (int& v : values)
        a.append(&v);
    EXPECT_FALSE(a.isSorted());
    a.sort(compareInts);
    EXPECT_TRUE(a.isSorted());
    std::vector<int> sortedValues;
    for (int i = 0; i < a.getCount(); ++i)
        sortedValues.push_back(*static_cast<int*>(a.at(i)));
    EXPECT_EQ(sortedValues, (std::vector<int> { 1, 2, 3, 4, 5 }));
    // Taking an entry out cannot disturb the order, so the flag stays; storing one can, so set()
    // clears it.
    a.remove(0);
    EXPECT_TRUE(a.isSorted());
    a.set(0, &values[0]);
    EXPECT_FALSE(a.isSorted());
}

TEST(IntArrayTest, GrowsByItsStepAndFillsNewSlotsWithZero)
{
    IntArray a(3);
    EXPECT_EQ(a.getCount(), 3);
    EXPECT_EQ(a.getGrowthStep(), 1);
    EXPECT_EQ(a.at(2), 0);
    // The default step is 1 here, not 100 as in PtrArray, so an append to a full array adds a
    // single slot.
    EXPECT_EQ(a.append(7), 1);
    EXPECT_EQ(a.getCapacity(), 4);
    EXPECT_EQ(a.at(3), 7);

    IntArray b;
    b.setGrowthStep(10);
    // The result is 1 for success, not the stored value as in PtrArray::set(). The capacity
    // follows the same rule: (25 / 10 + 1) * 10 = 30.
    EXPECT_EQ(b.set(25, 4), 1);
    EXPECT_EQ(b.getCapacity(), 30);
    EXPECT_EQ(b.getCount(), 26);
    EXPECT_EQ(b.at(24), 0);
    EXPECT_EQ(b.at(25), 4);
    // Index 26 lies past the count and still reads as 0, so a 0 from at() does not prove that an
    // entry exists.
    EXPECT_EQ(b.at(26), 0);

    IntArray c(b);
    b.set(0, 9);
    EXPECT_EQ(c.getCount(), 26);
    EXPECT_EQ(c.at(25), 4);
    EXPECT_EQ(c.at(0), 0);

    testing::internal::CaptureStderr();
    EXPECT_EQ(b.set(-2, 1), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nError in IntArray::set(): Index out of range\n");
}

TEST(KeyedPtrArrayTest, InsertSortedKeepsKeysAscendingAndPutsEqualKeysFirst)
{
    struct Case {
        double key;
        int expectedIndex;
    } cases[] = { { 2.0, 1 }, { 5.0, 4 }, { 0.5, 0 }, { 1.0, 0 }, { 2.5, 3 } };
    for (const Case& c : cases) {
        KeyedPtrArray a;
        const double keys[] = { 1, 2, 2, 3 };
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(a.append(item(i), keys[i]), 1);
        EXPECT_EQ(a.insertSorted(item(9), c.key), 1);
        ASSERT_EQ(a.count, 5);
        EXPECT_EQ(a.items[c.expectedIndex], item(9)) << c.key;
        EXPECT_EQ(a.keys[c.expectedIndex], c.key);
        for (int i = 1; i < a.count; ++i)
            EXPECT_LE(a.keys[i - 1], a.keys[i]) << c.key;
    }
}

TEST(KeyedPtrArrayTest, GrowsByTheOwnersStepAndIsEmptiedByResettingTheCount)
{
    KeyedPtrArray a;
    EXPECT_EQ(a.growthStep, 1);
    // The step is a plain field that the owner sets before filling; the first insert then reserves
    // 100 slots at once.
    a.growthStep = 100;
    // The keys fall from 10 to 6, so each insert lands at the front and the items end up reversed.
    for (int i = 0; i < 5; ++i)
        a.insertSorted(item(i), 10.0 - i);
    EXPECT_EQ(a.capacity, 100);
    EXPECT_EQ(a.items[0], item(4));
    EXPECT_EQ(a.items[4], item(0));
    // Resetting the count is all it takes to empty the array. The storage stays, so refilling
    // needs no allocation.
    a.count = 0;
    a.insertSorted(item(7), 3.0);
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(a.items[0], item(7));
    EXPECT_EQ(a.capacity, 100);
}

} // namespace ptr_array_test
