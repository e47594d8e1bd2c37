/*
 * Checks integer map geometry and the reading of index data from raw bytes, against results worked
 * out by hand. The geometry part covers bearings, positions on a line and rectangles, where
 * rounding, clamping and empty input decide the result. The index part lays out nodes and entries
 * in byte buffers and expects addresses that follow from the sizes in the format set. For block
 * reading, a small derived reader supplies the bytes through the protected Read, while ReadBlock
 * of the base class hands out the buffers.
 */
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/BoundingRect.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/GeoBearing.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/OnBGeoWGSPositionCalculator.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/BlockReader.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBRTreeEntry.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBRTreeLeafNode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace geometry_and_leaf_test {

TEST(GeoBearing, QuadrantsAxesAndTheTableLimits)
{
    struct Case {
        int32_t dx, dy, degrees;
    };
    // Bearings run clockwise from the positive y axis. The ratio r = |dx| x 10000 / |dy| gives a
    // table index i, and the signs choose between i, 180 - i, 180 + i and 360 - i. For (-1, -1) r
    // is 10000, i is 44 and the result is 224.
    const Case cases[] = {
        { 1, 1, 44 }, { 1, -1, 136 }, { -1, -1, 224 }, { -1, 1, 316 }, // r = 10000 lies in [T[44], T[45])
        { 1, 1000, 3 }, // the search cannot go below 3
        { 0, -5, 180 }, { -5, 0, 270 }, { 0, 5, 0 }, { 5, 0, 90 }, { 0, 0, 90 }, { 1000, 1, 90 },
        { -1000, 1, 270 }, // r beyond T[88]
        { 577, 1000, 28 }, // 5770 lies in [T[28], T[29]) = [tan 29, tan 30)
        { 1732, -1000, 121 }, // 17320 = T[59] = floor(10000 tan 60): 180 - 59
        { 2000000000, 1, 90 }, // no overflow of dx x 10000
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetBearing(c.dx, c.dy), c.degrees) << c.dx << "," << c.dy;
}

TEST(OnBGeoWGSPositionCalculator, MiddlesProjectionsAndEnds)
{
    // Point d has the same coordinates as a but is an object of its own, which gives a line of two
    // points with length 0.
    const IntPoint a(0, 0), b(100, 0), c(100, 100), d(0, 0);
    struct Case {
        const char* name;
        std::vector<const IntPoint*> line;
        IntPoint point;
        bool project;
        bool written;
        int32_t x, y;
        float fraction;
        uint32_t distance;
    };
    // Without projection the result lies at half the total length: two segments of 100 put it at
    // 100, which is the corner b. With projection the fraction counts along the whole line: the
    // foot at (100, 50) lies 150 of 200 along, hence 0.75.
    const Case cases[] = {
        { "middle of one segment", { &a, &b }, IntPoint(), false, true, 50, 0, -1, 0 },
        { "projection clamped to the start", { &a, &b }, IntPoint(0, 10), true, true, 1, 0, 0.0f, 10 },
        { "projection inside", { &a, &b }, IntPoint(30, -7), true, true, 30, 0, 0.3f, 7 },
        { "projection on the second segment", { &a, &b, &c }, IntPoint(110, 50), true, true, 100, 50, 0.75f, 10 },
        { "middle of two segments", { &a, &b, &c }, IntPoint(), false, true, 100, 0, -1, 0 },
        { "length 0", { &a, &d }, IntPoint(), false, false, 0, 0, -1, 0 },
        { "one point", { &a }, IntPoint(), false, false, 0, 0, -1, 0 },
    };
    for (const Case& t : cases) {
        // The start values -1 and -99 reveal untouched outputs: fraction and distance are written
        // only when projecting, and the position only on success.
        float fraction = -1;
        uint32_t distance = 0;
        GeoPositionResult position;
        position.x = position.y = -99;
        EXPECT_EQ(OnBGeoWGSPositionCalculator::Calculate(t.line, t.point, t.project, &fraction, &distance, &position),
            t.written)
            << t.name;
        if (!t.written) {
            EXPECT_EQ(position.x, -99) << t.name;
            continue;
        }
        // A foot clamped to an end is moved one unit into the segment, so the second case gives x
        // = 1 although its fraction stays 0.
        EXPECT_EQ(position.x, t.x) << t.name;
        EXPECT_EQ(position.y, t.y) << t.name;
        EXPECT_EQ(position.flag, 0) << t.name;
        EXPECT_FLOAT_EQ(fraction, t.fraction) << t.name;
        EXPECT_EQ(distance, t.distance) << t.name;
    }
    // The end of a sloped last segment moves back towards its start along the slope.
    const IntPoint s(0, 0), e(10, 20);
    GeoPositionResult position;
    // The foot of (50, 40) falls beyond e and is clamped to (10, 20). One step back in x costs two
    // in y on this slope, which gives (9, 18). Null is accepted for fraction and distance.
    ASSERT_TRUE(
        OnBGeoWGSPositionCalculator::Calculate({ &s, &e }, IntPoint(50, 40), true, nullptr, nullptr, &position));
    EXPECT_EQ(position.x, 9);
    EXPECT_EQ(position.y, 18);

    EXPECT_EQ(OnBGeoWGSPositionCalculator::IntegerSquareRoot(0), 0u);
    EXPECT_EQ(OnBGeoWGSPositionCalculator::IntegerSquareRoot(99), 9u);
    // The root is rounded down, and 65535 is the largest possible result, as 65536 squared no
    // longer fits 32 bits.
    EXPECT_EQ(OnBGeoWGSPositionCalculator::IntegerSquareRoot(0xFFFFFFFFu), 65535u);
}

TEST(BoundingRect, ExtendSizesAndCentres)
{
    BoundingRect rect;
    rect.Extend(BoundingRect(1, 5, 3, 2));
    EXPECT_EQ(rect, BoundingRect(1, 5, 3, 2)) << "an empty rectangle takes the other";
    // The order is left, top, right, bottom, with top as the larger y. Extending takes the smaller
    // left and bottom and the larger top and right.
    rect.Extend(BoundingRect(-4, 3, 2, -1));
    EXPECT_EQ(rect, BoundingRect(-4, 5, 3, -1));
    BoundingRect inverted(5, 0, 1, 3);
    inverted.Extend(BoundingRect(7, 8, 9, 6));
    EXPECT_EQ(inverted, BoundingRect(7, 8, 9, 6)) << "an invalid rectangle takes the other";
    // Both edges count as inside: 3 - (-4) + 1 = 8, and 5 - (-1) + 1 = 7 for the height.
    EXPECT_EQ(rect.Width(), 8);
    EXPECT_EQ(rect.Height(), 7);
    EXPECT_DOUBLE_EQ(rect.CenterX(), 0.0) << "(-4 + 3) / 2 truncates toward zero";
    EXPECT_DOUBLE_EQ(rect.CenterY(), 2.0);
}

TEST(OnBRTreeLeafNode, SizesAndEntriesFollowTheFormatConfiguration)
{
    OnBFormatConfigSet set;
    set.GetRoutingConfig()->m_routingRTreeNodeHeaderSize = 12;
    set.GetRoutingConfig()->m_routingRTreeEntrySize = 32;
    std::vector<uint8_t> node(200, 0);
    // The entry count is a 32-bit number at byte 8 of the node header. The simple node uses the
    // shared default sizes 12 and 24, the routing node the two sizes set above.
    OnBByteOrder::WriteU32(node.data() + 8, 3);
    EXPECT_EQ(OnBRTreeSimpleLeafNode::GetSize(node.data(), set), 12u + 3 * 24);
    EXPECT_EQ(OnBRTreeRoutingLeafNode::GetSize(node.data(), set), 12u + 3 * 32);
    EXPECT_EQ(OnBRTreeSimpleLeafNode::GetEntry(node.data(), set, 2), node.data() + 12 + 48);
    EXPECT_EQ(OnBRTreeRoutingLeafNode::GetEntry(node.data(), set, 1), node.data() + 44);

    AssertionRecorder recorder;
    // With three entries the valid indexes are 0 to 2, so 3 is the first one to be reported. The
    // report carries the name of the node class that was asked.
    OnBRTreeRoutingLeafNode::GetEntry(node.data(), set, 3);
    EXPECT_EQ(recorder.LastFileName(), "OnBRTreeRoutingLeafNode");
    OnBRTreeSimpleLeafNode::GetEntry(node.data(), set, 7);
    EXPECT_EQ(recorder.LastFileName(), "OnBRTreeSimpleLeafNode");
    EXPECT_EQ(recorder.Count(), 2u);
}

TEST(OnBRTreeEntry, RectanglesReadTheSameAtAnyByteAddress)
{
    std::vector<uint8_t> bytes(40, 0xEE);
    // Offsets 1 and 3 are not multiples of 4, so the entry must be put together from bytes and not
    // read through an int32_t pointer.
    for (size_t start : { size_t(0), size_t(1), size_t(3), size_t(8) }) {
        OnBByteOrder::WriteI32(&bytes[start], -5);
        OnBByteOrder::WriteI32(&bytes[start + 4], 70000);
        OnBByteOrder::WriteI32(&bytes[start + 8], 12);
        OnBByteOrder::WriteI32(&bytes[start + 12], INT32_MIN);
        EXPECT_EQ(OnBRTreeEntry::GetRect(&bytes[start]), BoundingRect(-5, 70000, 12, INT32_MIN)) << start;
    }
}

namespace {

// Serves blocks from a vector that the test fills, so that ReadBlock can be checked without real
// storage.
class MemoryBlockReader : public BlockReader {
public:
    std::vector<uint8_t> m_block;

protected:
    int32_t Read(const BlockAddress& address, uint8_t* buffer) override
    {
        // Widening to 64 bits before adding keeps a large offset plus size from wrapping to a
        // small sum. Offset 5 with size 3 ends exactly at 8 and passes; offset 7 ends at 10 and
        // gives error 5.
        if (static_cast<uint64_t>(address.m_offset) + address.m_size > m_block.size())
            return 5;
        memcpy(buffer, m_block.data() + address.m_offset, address.m_size);
        return 0;
    }
};

} // namespace

TEST(BlockReader, HandsOutBuffersThatLiveWithTheReader)
{
    MemoryBlockReader reader;
    reader.m_block = { 1, 2, 3, 4, 5, 6, 7, 8 };
    BlockAddress address;
    address.m_offset = 2;
    address.m_size = 3;
    const uint8_t* first = nullptr;
    ASSERT_EQ(reader.ReadBlock(address, first), 0);
    address.m_offset = 5;
    const uint8_t* second = nullptr;
    ASSERT_EQ(reader.ReadBlock(address, second), 0);
    // The first block is compared only after the second read, which would expose a buffer shared
    // between the two.
    EXPECT_EQ(std::vector<uint8_t>(first, first + 3), (std::vector<uint8_t> { 3, 4, 5 }));
    EXPECT_EQ(std::vector<uint8_t>(second, second + 3), (std::vector<uint8_t> { 6, 7, 8 }));
    address.m_offset = 7;
    // A non-null start value is needed to show that ReadBlock sets the pointer to null on failure,
    // besides passing on the code from Read.
    const uint8_t* failed = first;
    EXPECT_EQ(reader.ReadBlock(address, failed), 5);
    EXPECT_EQ(failed, nullptr);
    address.Clear();
    EXPECT_EQ(address.m_size, 0u);
}

} // namespace geometry_and_leaf_test
