/*
 * Pins down how the growable array manages its buffer, its elements and its error reports. Plain
 * int arrays show contents and capacity, while TrackedValue arrays show through the live count
 * whether elements are made and destroyed in pairs. Table-driven tests run each action on a fresh
 * array and compare the contents and the number of recorded reports afterwards. The last tests
 * deal with the lock that an array may carry.
 */
#include "AssertionRecorder.h"
#include "TrackedValue.h"

#include "Projects/WkCommon/WkContainer/WkArray.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace wk_array_test {

namespace {

typedef WkArrayExtL<int, int> IntArray;
typedef WkArrayExtL<TrackedValue, const TrackedValue&> TrackedArray;

// An emptied array has a null buffer and size 0, which gives an empty range and so an empty
// vector.
std::vector<int> Contents(const IntArray& array)
{
    return std::vector<int>(array.GetData(), array.GetData() + array.GetSize());
}

std::vector<int> Contents(const TrackedArray& array)
{
    std::vector<int> values;
    for (int32_t i = 0; i < array.GetSize(); i++)
        values.push_back(array.GetAt(i).Value());
    return values;
}

// Adds one by one, so the capacity follows the growth rule and can exceed the size: two values
// leave room for 5.
IntArray MakeArray(std::initializer_list<int> values)
{
    IntArray array;
    for (int value : values)
        array.Add(value);
    return array;
}

// Counts lock calls, to see that Append and Copy lock their source.
struct CountingLock {
    int locks = 0;
    int unlocks = 0;
    void Lock() { locks++; }
    void Unlock() { unlocks++; }
};

} // namespace

TEST(WkArrayExtL, CapacityGrowsByAnEighthOfTheSize)
{
    struct Case {
        int32_t filled;
        int32_t expectedCapacity; // after one more element
    };
    // Below 32 elements the step is 4; above 8200 the step stays an eighth of the size.
    const Case cases[] = { { 8, 12 }, { 31, 35 }, { 100, 112 }, { 8192, 9216 }, { 10000, 11250 }, { 80000, 90000 } };
    for (const Case& c : cases) {
        IntArray array;
        // Sizing a new array allocates exactly this many elements. With no room to spare, the
        // single Add below has to grow the buffer: 100 / 8 = 12 gives 112, while 31 / 8 = 3 is
        // raised to the smallest step and gives 35.
        array.SetSize(c.filled);
        ASSERT_EQ(array.GetMaxSize(), c.filled);
        array.Add(7);
        EXPECT_EQ(array.GetMaxSize(), c.expectedCapacity) << "filled " << c.filled;
        EXPECT_EQ(array.GetSize(), c.filled + 1);
        EXPECT_EQ(array[c.filled], 7);
    }
}

TEST(WkArrayExtL, SizeZeroFreesTheBufferAndTheNextAddAllocatesOneElement)
{
    IntArray array = MakeArray({ 1, 2, 3 });
    array.SetSize(0);
    EXPECT_EQ(array.GetData(), nullptr);
    EXPECT_EQ(array.GetMaxSize(), 0);

    // Without a buffer the first Add allocates exactly one element; the second one grows by the
    // smallest step, 1 + 4 = 5.
    array.Add(5);
    EXPECT_EQ(array.GetMaxSize(), 1);
    array.Add(6);
    EXPECT_EQ(array.GetMaxSize(), 5);
    EXPECT_EQ(Contents(array), (std::vector<int> { 5, 6 }));
}

TEST(WkArrayExtL, SizingBeyondTheStepAllocatesExactlyAndShrinkingKeepsTheBuffer)
{
    IntArray array = MakeArray({ 1, 2 });
    // Far more than one growth step above the present capacity, so the step plays no part and the
    // request is met exactly.
    array.SetSize(1000);
    EXPECT_EQ(array.GetMaxSize(), 1000);
    EXPECT_EQ(array[999], 0) << "new plain elements are zero";

    array.SetSize(10);
    EXPECT_EQ(array.GetMaxSize(), 1000);
    // Shrinking changes only the size. The spare memory is given back here, and the first elements
    // survive the move to the smaller buffer.
    array.FreeExtra();
    EXPECT_EQ(array.GetMaxSize(), 10);
    EXPECT_EQ(array[1], 2);

    // Sets the size to 3, the growth step to 16 and the capacity to 50. One element more than 50
    // then gives 50 + 16 = 66.
    array.SetSizeEx(3, 16, 50);
    EXPECT_EQ(array.GetMaxSize(), 50);
    array.SetSize(51);
    EXPECT_EQ(array.GetMaxSize(), 66) << "an explicit growth step replaces the automatic one";
}

TEST(WkArrayExtL, InsertAndRemove)
{
    struct Case {
        const char* name;
        std::function<void(IntArray&)> action;
        std::vector<int> expected;
    };
    // Each action starts from { 1, 2, 3 }, and none of them may cause a report, not even inserting
    // the array into itself.
    const std::vector<Case> cases = {
        { "insert in the middle", [](IntArray& a) { a.InsertAt(1, 9, 2); }, { 1, 9, 9, 2, 3 } },
        { "insert at the front", [](IntArray& a) { a.InsertAt(0, 9); }, { 9, 1, 2, 3 } },
        { "insert beyond the end fills the gap", [](IntArray& a) { a.InsertAt(5, 9, 2); }, { 1, 2, 3, 0, 0, 9, 9 } },
        { "insert another array",
            [](IntArray& a) {
                IntArray other = MakeArray({ 7, 8 });
                a.InsertAt(1, &other);
            },
            { 1, 7, 8, 2, 3 } },
        { "insert the array into itself", [](IntArray& a) { a.InsertAt(3, &a); }, { 1, 2, 3, 1, 2, 3 } },
        { "remove in the middle", [](IntArray& a) { a.RemoveAt(1); }, { 1, 3 } },
        { "remove a range to the end", [](IntArray& a) { a.RemoveAt(1, 2); }, { 1 } },
        { "append",
            [](IntArray& a) {
                // Append returns the size before the call, which is the index of the first
                // appended element.
                EXPECT_EQ(a.Append(MakeArray({ 4, 5 })), 3);
            },
            { 1, 2, 3, 4, 5 } },
        { "append a range to the end",
            [](IntArray& a) {
                // The range is given by its first and last index, and -1 as the last stands for
                // the end of the source: from index 1 this takes 8 and 9.
                EXPECT_EQ(a.Append(MakeArray({ 7, 8, 9 }), 1, -1), 3);
            },
            { 1, 2, 3, 8, 9 } },
        { "append from an empty array", [](IntArray& a) { EXPECT_EQ(a.Append(IntArray(), 0, -1), 3); }, { 1, 2, 3 } },
        { "copy", [](IntArray& a) { a.Copy(MakeArray({ 6 })); }, { 6 } },
        { "set grows", [](IntArray& a) { a.SetAtGrow(4, 5); }, { 1, 2, 3, 0, 5 } },
        { "remove duplicates sorts",
            [](IntArray& a) {
                // Replaces the starting values, since duplicates are needed here. The order of
                // first appearance, 3, 1, 2, is lost.
                a = MakeArray({ 3, 1, 3, 2, 1 });
                a.RemoveDuplicates();
            },
            { 1, 2, 3 } },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        IntArray array = MakeArray({ 1, 2, 3 });
        c.action(array);
        EXPECT_EQ(Contents(array), c.expected) << c.name;
        EXPECT_EQ(recorder.Count(), 0u) << c.name;
    }
}

// Every failed check is reported once and leaves the array as it was, without touching memory
// outside it (the sanitizer build would catch a stray access).
TEST(WkArrayExtL, FailedChecksAreReportedAndChangeNothing)
{
    struct Case {
        const char* name;
        std::function<void(IntArray&)> action;
    };
    const std::vector<Case> cases = {
        { "read below the start", [](IntArray& a) { EXPECT_EQ(a.GetAt(-1), 0); } },
        { "read past the end", [](IntArray& a) { EXPECT_EQ(a[3], 0); } },
        { "write past the end", [](IntArray& a) { a.ElementAt(3) = 42; } },
        { "set past the end", [](IntArray& a) { a.SetAt(3, 42); } },
        { "set-grow at a negative index", [](IntArray& a) { a.SetAtGrow(-1, 42); } },
        { "negative size", [](IntArray& a) { a.SetSize(-1); } },
        { "remove past the end", [](IntArray& a) { a.RemoveAt(2, 5); } },
        { "remove at a negative index", [](IntArray& a) { a.RemoveAt(-1); } },
        { "remove a negative count", [](IntArray& a) { a.RemoveAt(0, -1); } },
        { "insert at a negative index", [](IntArray& a) { a.InsertAt(-1, 42); } },
        { "insert no element", [](IntArray& a) { a.InsertAt(0, 42, 0); } },
        { "insert a null array", [](IntArray& a) { a.InsertAt(0, nullptr); } },
        { "append to itself", [](IntArray& a) { EXPECT_EQ(a.Append(a), 3); } },
        { "append a reversed range",
            [](IntArray& a) {
                // The first index lies after the last, so nothing is appended.
                a.Append(MakeArray({ 7, 8, 9 }), 2, 1);
            } },
        { "append a range past the source",
            [](IntArray& a) {
                // The last index is included in the range, so for three elements 2 is the highest
                // valid one.
                a.Append(MakeArray({ 7, 8, 9 }), 0, 3);
            } },
        { "copy itself", [](IntArray& a) { a.Copy(a); } },
        { "assign itself",
            [](IntArray& a) {
                // Assigning through a reference to the same array counts as a failed check: it is
                // reported once and the contents stay.
                IntArray& same = a;
                a = same;
            } },
        { "sort without a comparison", [](IntArray& a) { a.Sort(nullptr); } },
    };
    for (const Case& c : cases) {
        // Deliberately unsorted, so an action that sorted anyway would be noticed. The recorder
        // comes after the array is filled and counts only the action.
        IntArray array = MakeArray({ 3, 1, 2 });
        AssertionRecorder recorder;
        c.action(array);
        EXPECT_EQ(recorder.Count(), 1u) << c.name;
        EXPECT_EQ(Contents(array), (std::vector<int> { 3, 1, 2 })) << c.name;
    }
}

TEST(WkArrayExtL, BadIndexYieldsAFreshScratchElement)
{
    AssertionRecorder recorder;
    TrackedArray array;
    array.Add(TrackedValue(5));
    // Only index 0 exists. The write lands in a spare element, and the read below must get a
    // default one with the value 0 and not 99. Each of the two accesses is reported.
    array.ElementAt(1) = TrackedValue(99);
    EXPECT_EQ(array.GetAt(7).Value(), 0) << "a write through a bad index does not leak into later reads";
    EXPECT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(recorder.LastFileName(), "WkArrayExtL.h");
}

TEST(WkArrayExtL, AddingAnElementOfTheSameArrayWhileItGrowsCopiesTheRightValue)
{
    TrackedArray array;
    array.Add(TrackedValue(41));
    // Makes the capacity equal to the size, so the next Add cannot avoid moving the buffer.
    array.FreeExtra();
    ASSERT_EQ(array.GetSize(), array.GetMaxSize());
    array.Add(array[0]); // the buffer moves while the argument refers into it
    // The buffer now has room for 5, so these three fit without a move. Instead the two old
    // elements shift to 3 and 4, and the slot the argument refers to is overwritten, so the value
    // has to be secured beforehand.
    array.InsertAt(0, array[1], 3);
    EXPECT_EQ(Contents(array), (std::vector<int> { 41, 41, 41, 41, 41 }));
}

// Emplace must grow the buffer as Add does, keep the elements it relocates, make each element
// once, and may be given an element of the array while the buffer moves.
TEST(WkArrayExtL, EmplaceGrowsLikeAddAndMakesEachElementOnce)
{
    const int liveBefore = TrackedValue::Live();
    {
        TrackedArray added;
        TrackedArray emplaced;
        for (int i = 0; i < 40; i++) {
            added.Add(TrackedValue(i));
            // Emplace returns the index of the new element.
            EXPECT_EQ(emplaced.Emplace(i), i);
            EXPECT_EQ(emplaced.GetMaxSize(), added.GetMaxSize()) << "after " << i + 1 << " elements";
            // Both arrays hold i + 1 elements, and the temporary passed to Add is already gone. A
            // higher count would mean that growing left old copies alive.
            EXPECT_EQ(TrackedValue::Live(), liveBefore + 2 * (i + 1)) << "after " << i + 1 << " elements";
        }
        EXPECT_EQ(Contents(emplaced), Contents(added));

        // With -1 for the other two arguments the size drops to 0 and the buffer stays, whereas
        // SetSize(0) frees it.
        emplaced.SetSizeEx(0, -1, -1);
        emplaced.Emplace(7);
        EXPECT_EQ(emplaced.GetMaxSize(), added.GetMaxSize()) << "an emptied array keeps its buffer";

        emplaced.FreeExtra();
        ASSERT_EQ(emplaced.GetSize(), emplaced.GetMaxSize());
        emplaced.Emplace(emplaced[0]); // the buffer moves while the argument refers into it
        EXPECT_EQ(Contents(emplaced), (std::vector<int> { 7, 7 }));
    }
    EXPECT_EQ(TrackedValue::Live(), liveBefore);
}

TEST(WkArrayExtL, ElementsAreConstructedAndDestroyedExactlyOnce)
{
    // The live count is shared by all tests in the process, so only the difference from this value
    // means something.
    int liveBefore = TrackedValue::Live();
    {
        TrackedArray array;
        for (int i = 0; i < 40; i++)
            array.Add(TrackedValue(i));
        // The steps take the size from 40 to 45, 38, 60 and back to 20, so elements are shifted,
        // relocated, created by default and destroyed.
        array.InsertAt(3, TrackedValue(-1), 5);
        array.RemoveAt(10, 7);
        array.SetSize(60);
        array.SetSize(20);
        array.FreeExtra();
        TrackedArray copy(array);
        // The 20 copied elements contain -1 five times, so 16 remain. The four that are dropped
        // must also leave the live count.
        copy.RemoveDuplicates();
        EXPECT_EQ(TrackedValue::Live(), liveBefore + array.GetSize() + copy.GetSize());
    }
    EXPECT_EQ(TrackedValue::Live(), liveBefore);
}

TEST(WkArrayExtL, SearchSortAndCompare)
{
    IntArray array = MakeArray({ 5, 3, 5, 9 });
    EXPECT_EQ(array.Find(5), 0);
    EXPECT_EQ(array.Find(5, 1), 2);
    // The last valid start is 3. A start behind it is an ordinary miss and does not read past the
    // end.
    EXPECT_EQ(array.Find(9, 4), -1) << "a start beyond the last element finds nothing";
    EXPECT_EQ(array.Find(4), -1);

    IntArray copy(array);
    EXPECT_TRUE(copy == array);
    // Changing the copy must not reach the original, which would make the two equal again.
    copy[1] = 4;
    EXPECT_TRUE(copy != array);

    // The comparison returns a negative number if a goes first; b - a therefore sorts downwards.
    // Sort without an argument uses the ascending order.
    array.Sort([](const int* a, const int* b) { return *b - *a; });
    EXPECT_EQ(Contents(array), (std::vector<int> { 9, 5, 5, 3 }));
    array.Sort();
    EXPECT_EQ(Contents(array), (std::vector<int> { 3, 5, 5, 9 }));
}

TEST(WkArray, KeepsItsOwnLockAndAppendLocksTheSource)
{
    WkArray<int, int, CountingLock> source;
    source.Add(1);
    source.Add(2);
    WkArray<int, int, CountingLock> copy(source);
    // The lock belongs to the array object. Neither copy construction nor assignment may take over
    // the lock of the source, or the two arrays would block each other.
    EXPECT_NE(copy.GetLock(), source.GetLock());
    copy = source;
    EXPECT_NE(copy.GetLock(), source.GetLock());

    copy.Append(source);
    copy.Copy(source);
    // One lock and one unlock each for Append and Copy; the equal counts show that the source is
    // released again.
    EXPECT_EQ(source.GetLock()->locks, 2);
    EXPECT_EQ(source.GetLock()->unlocks, 2);
    // Append had raised the size to 4, and Copy then replaced the contents with the two elements
    // of the source.
    EXPECT_EQ(copy.GetSize(), 2);
}

TEST(WkObjectExtL, LockingWithoutALockIsReported)
{
    AssertionRecorder recorder;
    IntArray array;
    // IntArray was given no lock. Both calls are reported and return, and the reports name the
    // base class header.
    array.Lock();
    array.Unlock();
    EXPECT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(recorder.LastFileName(), "WkObjectExtL.h");
}

} // namespace wk_array_test
