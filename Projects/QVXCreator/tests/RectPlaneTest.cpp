// RectPlane: reshapes and reallocations, external buffers, cropping, inserting and the guarded
// accessors that never touch memory outside the plane.
#include "Projects/QVXCreator/QVXHelper/Container/RectPlane.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rect_plane_test {

namespace {

// Fills the plane with x + 100 * y.
void Number(RectPlane<int32_t>& plane)
{
    // Each value names its own cell as long as the width is at most 100: 503 stands at column 3,
    // row 5. The tests use this to see where a cell came from.
    for (uint32_t y = 0; y < plane.GetHeight(); y++)
        for (uint32_t x = 0; x < plane.GetWidth(); x++)
            plane.At(x, y) = static_cast<int32_t>(x + 100 * y);
}

// Counts the live cells of a class type.
struct Counted {
    // Default and copy construction both count up and the destructor counts down, so live returns
    // to 0 when each constructed cell has been destroyed once.
    Counted() { live++; }
    Counted(const Counted&) { live++; }
    Counted& operator=(const Counted&) = default;
    ~Counted() { live--; }
    static int live;
    int value = 5;
};
int Counted::live = 0;

} // namespace

TEST(RectPlane, ResizeReshapesOrReallocates)
{
    RectPlane<int32_t> plane;
    EXPECT_FALSE(plane.IsValid());
    ASSERT_TRUE(plane.Resize(4, 6));
    Number(plane);
    // Kept to show that 4 * 6 and 3 * 8, both 24 cells, use the same allocation.
    const int32_t* buffer = plane.GetBuffer();
    // Same cell count: the buffer and its contents stay.
    ASSERT_TRUE(plane.Resize(3, 8));
    EXPECT_EQ(plane.GetBuffer(), buffer);
    EXPECT_EQ(plane.GetWidth(), 3u);
    EXPECT_EQ(plane.At(0u, 2u), 102) << "cell 6: the old (2, 1)";
    // The last cell, 23, was (3, 5) at width 4, since 5 * 4 + 3 = 23, and so still holds 503.
    EXPECT_EQ(plane.GetBuffer()[23], 503);
    // 25 cells no longer match the 24 allocated, so this call takes the reallocating path.
    ASSERT_TRUE(plane.Resize(5, 5));
    EXPECT_EQ(plane.GetWidth(), 5u);
    EXPECT_TRUE(plane.OwnsBuffer());
    plane.Fill(-7);
    EXPECT_EQ(plane.At(0u, 0u), -7);
    EXPECT_EQ(plane.At(4u, 4u), -7);

    // Class cells are constructed and destroyed one by one.
    {
        // The inner scope destroys the plane before the count is compared with 0 below.
        RectPlane<Counted> counted;
        ASSERT_TRUE(counted.Resize(3, 4));
        EXPECT_EQ(Counted::live, 12 + 0);
        EXPECT_EQ(counted.At(2u, 3u).value, 5);
    }
    EXPECT_EQ(Counted::live, 0);
}

TEST(RectPlane, FailedResizeReportsTheMemoryAndEmpties)
{
    struct Case {
        uint32_t width;
        uint32_t height;
        std::string size;
        std::string memory;
    };
    // The second case needs 2^67 - 2^36 + 8 bytes, which does not fit 64 bits. Divided by 2^30
    // that is 2^37 - 64 = 137438953408 GB with 8 bytes left over, so a wrapped product would show
    // up in the report.
    const std::vector<Case> cases {
        { 0, 7, "  could not resize to dimensions (0,7)", "   o required memory : 0GB, 0MB, 0kB, 0B" },
        // 2^64 - 2^33 + 1 cells of 8 bytes: more than any address space, refused before allocating;
        // the report gives the true size.
        { 0xFFFFFFFFu, 0xFFFFFFFFu, "  could not resize to dimensions (4294967295,4294967295)",
            "   o required memory : 137438953408GB, 0MB, 0kB, 8B" },
    };
    for (const Case& c : cases) {
        RectPlane<double> plane;
        // The plane starts out valid, so the checks below prove that a failed resize also gives up
        // the earlier 2 x 2 content.
        ASSERT_TRUE(plane.Resize(2, 2));
        LogCapture log;
        EXPECT_FALSE(plane.Resize(c.width, c.height));
        EXPECT_TRUE(log.Has("ERROR: RectPlane::Resize"));
        EXPECT_TRUE(log.Has(c.size));
        EXPECT_TRUE(log.Has("   o type size       : 8 bytes"));
        EXPECT_TRUE(log.Has(c.memory)) << c.memory;
        EXPECT_FALSE(plane.IsValid());
        EXPECT_EQ(plane.GetWidth(), 0u);
    }
}

TEST(RectPlane, ExternalBuffers)
{
    std::vector<int32_t> cells(100, 9);
    RectPlane<int32_t> plane;
    {
        AssertionRecorder assertions;
        LogCapture log;
        EXPECT_FALSE(plane.UseExternBuffer(10, 10, cells.data(), 99));
        EXPECT_TRUE(log.Has("  invalid dimensions: 10 * 10 != 99"));
        EXPECT_EQ(assertions.Count(), 1u);
        // Here the product matches the cell count, 0 * 0 == 0, yet an empty plane is still
        // refused.
        EXPECT_FALSE(plane.UseExternBuffer(0, 0, cells.data(), 0));
        EXPECT_FALSE(plane.IsValid());
    }
    ASSERT_TRUE(plane.UseExternBuffer(10, 10, cells.data(), 100));
    EXPECT_FALSE(plane.OwnsBuffer());
    plane.At(3, 4) = 77;
    // Cell (3, 4) at width 10 is 4 * 10 + 3 = 43. After the reshape to width 20 the same cell is
    // (3, 2), since 2 * 20 + 3 = 43.
    EXPECT_EQ(cells[43], 77);
    // Its own buffer again: a reshape over the same cells.
    ASSERT_TRUE(plane.UseExternBuffer(20, 5, cells.data(), 100));
    EXPECT_EQ(plane.At(3u, 2u), 77);
    plane.Clear();
    EXPECT_EQ(cells[43], 77) << "a viewed buffer is left to its owner";

    WkArrayExtL<int32_t> array;
    array.SetSize(6);
    ASSERT_TRUE(plane.UseExternBuffer(2, 3, array));
    // The array overload takes its cell count from the array: 6 matches 2 * 3, and (1, 2) is cell
    // 2 * 2 + 1 = 5.
    plane.At(1, 2) = 4;
    EXPECT_EQ(array[5], 4);
}

TEST(RectPlane, CropCases)
{
    // The return value and the validity are separate: a rectangle wholly outside the plane
    // succeeds and leaves an empty plane, while an inverted one fails and leaves the plane as it
    // was. Both corners belong to the rectangle, so (2, 3) to (4, 7) is 3 wide and 5 high. From
    // (-5, 8) to (1, 20) the columns clip to 0..1 and the rows to 8..9.
    struct Case {
        int32_t x0, y0, x1, y1;
        bool result;
        bool valid;
        uint32_t width, height;
        int32_t first; // the new cell (0, 0)
    };
    const std::vector<Case> cases {
        { 5, 5, 2, 9, false, true, 10, 10, 0 }, // inverted: logged, unchanged
        { -3, -3, 1000, 1000, true, true, 10, 10, 0 }, // the whole plane
        { 20, 20, 30, 30, true, false, 0, 0, 0 }, // clips to nothing
        { 2, 3, 4, 7, true, true, 3, 5, 302 },
        { -5, 8, 1, 20, true, true, 2, 2, 800 },
    };
    for (const Case& c : cases) {
        std::vector<int32_t> viewed(100);
        // Each case runs on an owned and on a viewed buffer, with the same expected outcome.
        for (const bool external : { false, true }) {
            RectPlane<int32_t> plane;
            if (external)
                ASSERT_TRUE(plane.UseExternBuffer(10, 10, viewed.data(), 100));
            else
                ASSERT_TRUE(plane.Resize(10, 10));
            Number(plane);
            LogCapture log;
            EXPECT_EQ(plane.Crop(c.x0, c.y0, c.x1, c.y1), c.result);
            // The text is that of the first case, the one that fails; another failing rectangle
            // would need its own message here.
            EXPECT_EQ(log.Has("  invalid cropping rectangle (5,5)->(2,9)"), !c.result);
            EXPECT_EQ(plane.IsValid(), c.valid);
            EXPECT_EQ(plane.GetWidth(), c.width);
            EXPECT_EQ(plane.GetHeight(), c.height);
            if (c.valid) {
                EXPECT_EQ(plane.At(0u, 0u), c.first);
                // The opposite corner shows that the rows were taken at the old width: for the 3 x
                // 5 crop it is 302 + 2 + 400 = 704, the old cell (4, 7).
                EXPECT_EQ(plane.At(c.width - 1, c.height - 1),
                    c.first + static_cast<int32_t>(c.width - 1 + 100 * (c.height - 1)));
            }
        }
        EXPECT_EQ(viewed[99], 909) << "a crop leaves the viewed buffer alone";
    }
    RectPlane<int32_t> empty;
    EXPECT_FALSE(empty.Crop(0, 0, 1, 1));
}

TEST(RectPlane, InsertCopiesTheOverlap)
{
    RectPlane<int32_t> target;
    ASSERT_TRUE(target.Resize(3, 3));
    for (uint32_t i = 0; i < 9; i++)
        target.GetBuffer()[i] = -1;
    RectPlane<int32_t> source;
    ASSERT_TRUE(source.Resize(4, 4));
    Number(source);
    // Source cell (x, y) lands on (x - 2, y + 1), so columns 2 and 3 of source rows 0 and 1 fill
    // columns 0 and 1 of target rows 1 and 2. The other target cells keep -1.
    ASSERT_TRUE(target.Insert(-2, 1, source));
    const std::vector<int32_t> expected { -1, -1, -1, 2, 3, -1, 102, 103, -1 };
    EXPECT_EQ(std::vector<int32_t>(target.GetBuffer(), target.GetBuffer() + 9), expected);
    EXPECT_TRUE(target.Insert(50, 50, source)) << "no overlap is no failure";
    // With offsets at the ends of the int32_t range, adding the source's width or height in 32
    // bits would overflow.
    EXPECT_TRUE(target.Insert(INT32_MAX, INT32_MIN, source));

    RectPlane<int32_t> invalid;
    LogCapture log(0x80);
    EXPECT_FALSE(target.Insert(0, 0, invalid));
    EXPECT_TRUE(log.Has("  Target Plane: VALID. Source Plane: NOT VALID."));
}

// Out of range, nothing of the plane is touched: the access is reported and lands on a scratch cell
// or a null row.
TEST(RectPlane, AccessOutOfRangeTouchesNothing)
{
    AssertionRecorder assertions;
    RectPlane<int32_t> plane;
    ASSERT_TRUE(plane.Resize(2, 2));
    for (uint32_t i = 0; i < 4; i++)
        plane.GetBuffer()[i] = 1;
    // Each coordinate is checked by itself: x = 2 is refused although 0 * 2 + 2 is a cell of the
    // buffer, namely (0, 1).
    plane.At(2u, 0u) = 99;
    plane.At(-1, 0) = 99;
    plane.At(0, 2) = 99;
    // The 99 written through the earlier bad accesses does not show, so the scratch cell is reset
    // between uses.
    EXPECT_EQ(plane.At(5u, 5u), 0) << "the scratch cell reads as a default cell";
    EXPECT_EQ(plane.GetLine(2), nullptr);
    // Three writes, one read and one row request, each reported once.
    EXPECT_EQ(assertions.Count(), 5u);
    EXPECT_EQ(std::vector<int32_t>(plane.GetBuffer(), plane.GetBuffer() + 4), (std::vector<int32_t> { 1, 1, 1, 1 }));
    EXPECT_EQ(plane.GetLine(1)[1], 1);
    RectPlane<int32_t> empty;
    EXPECT_EQ(empty.GetBuffer(), nullptr);
    empty.At(0u, 0u) = 3;
    // The two further reports come from the calls on the empty plane.
    EXPECT_EQ(assertions.Count(), 7u);
}

} // namespace rect_plane_test
