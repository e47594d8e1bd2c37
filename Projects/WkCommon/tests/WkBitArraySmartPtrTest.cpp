/*
 * Covers three small helpers: a packed bit array, a reference-counting pointer and the check in
 * QuickSort for a missing comparison. Misuse is observed through AssertionRecorder, and for the
 * pointer also through the exception it throws. Shape and Square show when the pointer deletes its
 * object and whether that goes through the virtual destructor.
 */
#include "AssertionRecorder.h"

#include "Projects/WkCommon/UtilProcs/UtilProcs.h"
#include "Projects/WkCommon/WkContainer/WkBitArray.h"
#include "Projects/WkCommon/WkContainer/WkSmartPtr.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace wk_bit_array_smart_ptr_test {

namespace {

struct Shape {
    // One counter for the whole process, so tests compare it with a value taken at their start.
    static int& Deleted()
    {
        static int deleted = 0;
        return deleted;
    }
    virtual ~Shape() { }
    virtual int Corners() const { return 0; }
};

// Only this destructor counts. Deleting a Square through a Shape pointer without virtual dispatch
// would leave the counter unchanged.
struct Square : Shape {
    ~Square() override { Deleted()++; }
    int Corners() const override { return 4; }
};

} // namespace

TEST(WkBitArray, BitsAreSetAndClearedIndividually)
{
    WkBitArray bits;
    bits.SetSize(20);
    EXPECT_EQ(bits.GetSize(), 20);
    // 7 and 8 lie on either side of a byte boundary, and 0 and 19 are the first and last bits.
    for (int32_t i : { 0, 7, 8, 19 })
        bits.SetBit(i);
    for (int32_t i = 0; i < 20; i++)
        EXPECT_EQ(bits.GetBit(i), i == 0 || i == 7 || i == 8 || i == 19) << i;
    bits.ClearBit(7);
    EXPECT_FALSE(bits.GetBit(7));
    EXPECT_TRUE(bits.GetBit(8));

    bits.SetSize(9);
    EXPECT_TRUE(bits.GetBit(8)) << "shrinking keeps the bits below the new size";
    // Growing again stays within two bytes; the regained bit must read as clear.
    bits.SetSize(16);
    EXPECT_FALSE(bits.GetBit(15));
}

TEST(WkBitArray, IndexOutsideTheBitsIsReported)
{
    WkBitArray bits;
    bits.SetSize(10);
    AssertionRecorder recorder;
    bits.SetBit(10); // inside the second byte, but beyond the bit count
    bits.SetBit(-1);
    bits.ClearBit(100);
    EXPECT_FALSE(bits.GetBit(10));
    bits.SetSize(-4);
    // One report for each of the three writes, the read of bit 10 and the negative size. None of
    // them changes the size.
    EXPECT_EQ(recorder.Count(), 5u);
    EXPECT_EQ(bits.GetSize(), 10);
    // Makes bit 10 valid without needing another byte, so a bit set by the rejected write would
    // become visible now.
    bits.SetSize(16);
    EXPECT_FALSE(bits.GetBit(10)) << "the rejected write did not touch the byte";
}

TEST(WkSmartPtr, SharesTheObjectAndDeletesItWithTheLastCopy)
{
    int deletedBefore = Shape::Deleted();
    {
        WkSmartPtr<Shape> first(new Square);
        EXPECT_EQ(first.GetRefCount(), 1);
        {
            WkSmartPtr<Shape> second(first);
            WkSmartPtr<Shape> third;
            third = second;
            // Self-assignment must leave the count at 3. Releasing before sharing could delete an
            // object that has only one owner.
            third = third;
            EXPECT_EQ(first.GetRefCount(), 3);
            EXPECT_EQ(third->Corners(), 4);
        }
        EXPECT_EQ(first.GetRefCount(), 1);
        EXPECT_EQ(Shape::Deleted(), deletedBefore);
        // The first Square loses its last owner here and is deleted at once; the second one goes
        // at the end of the scope.
        first = WkSmartPtr<Shape>(new Square);
        EXPECT_EQ(Shape::Deleted(), deletedBefore + 1);
    }
    EXPECT_EQ(Shape::Deleted(), deletedBefore + 2) << "deleted through the virtual destructor";
}

TEST(WkSmartPtr, DereferencingNullIsReportedAndThrows)
{
    AssertionRecorder recorder;
    WkSmartPtr<Shape> empty;
    // Selects the const version of operator->, which needs the same check as the other one.
    const WkSmartPtr<Shape>& constEmpty = empty;
    EXPECT_TRUE(empty.IsNull());
    EXPECT_EQ(empty.GetRefCount(), 0);
    // The report comes first and then the exception, so Corners is never called on a null pointer.
    // The three accesses give three reports.
    EXPECT_THROW(empty->Corners(), std::logic_error);
    EXPECT_THROW(constEmpty->Corners(), std::logic_error);
    EXPECT_THROW((*empty).Corners(), std::logic_error);
    EXPECT_EQ(recorder.Count(), 3u);
    EXPECT_EQ(recorder.LastFileName(), "WkSmartPtr.h");
}

TEST(UtilProcs, QuickSortWithoutComparisonIsReported)
{
    AssertionRecorder recorder;
    int values[] = { 3, 1, 2 };
    QuickSort(values, 3, sizeof(int), nullptr, nullptr);
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.LastFileName(), "UtilProcs.h");
    // The array is unsorted, so the first value would have changed if any sorting had taken place.
    EXPECT_EQ(values[0], 3);
}

} // namespace wk_bit_array_smart_ptr_test
