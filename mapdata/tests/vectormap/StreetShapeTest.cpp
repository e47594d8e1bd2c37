/*
 * Checks how street lines are read from and written to binary blobs, and how they are measured,
 * clipped and tested against a box. Small helpers put blobs together byte by byte in two layouts,
 * so that odd sizes and counts can be given to readBlob, and line makes a shape from a list of
 * points. Measured lengths are state kept in the shape: length fills them, and adding a point
 * makes them out of date. The tests share no shapes, so their order does not matter.
 */
#include "mapdata/blob/LittleEndian.h"
#include "mapdata/shapes/SimpleStreetShape.h"

#include <gtest/gtest.h>

#include <cstring>

namespace street_shape_test {

namespace {

std::vector<std::uint8_t> floats(std::initializer_list<float> values)
{
    std::vector<std::uint8_t> out;
    for (float v : values) {
        std::uint32_t bits;
        // The bits are copied because reading a float through an integer pointer is undefined in
        // C++; append32 then settles the byte order.
        std::memcpy(&bits, &v, 4);
        LittleEndian::append32(out, bits);
    }
    return out;
}

// Layout with first byte 1: no count is stored, so the number of points follows from the size,
// (size - 1) / 8. The extra bytes belong to no point: with 3 of them the blob has 20 bytes, and 19
// / 8 still gives 2 points.
std::vector<std::uint8_t> form1(std::initializer_list<float> values, int extra = 0)
{
    std::vector<std::uint8_t> out { 1 };
    const auto body = floats(values);
    out.insert(out.end(), body.begin(), body.end());
    out.insert(out.end(), extra, 0xEE);
    return out;
}

// Layout with first byte 0: a 32-bit count precedes the coordinates. It is passed apart from the
// values so that a case can claim more points than the blob holds, or a negative number.
std::vector<std::uint8_t> form0(std::int32_t count, std::initializer_list<float> values)
{
    std::vector<std::uint8_t> out { 0 };
    LittleEndian::append32(out, static_cast<std::uint32_t>(count));
    const auto body = floats(values);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

SimpleStreetShape line(std::initializer_list<P2D> points)
{
    SimpleStreetShape s;
    for (const P2D& p : points)
        s.addPoint(p);
    return s;
}

struct BlobCase {
    const char* name;
    std::vector<std::uint8_t> blob;
    int points;
};

class ShapeBlob : public ::testing::TestWithParam<BlobCase> { };

TEST_P(ShapeBlob, ReadsOnlyWithinTheBlob)
{
    const BlobCase& c = GetParam();
    SimpleStreetShape s;
    s.readBlob(c.blob.data(), static_cast<int>(c.blob.size()));
    EXPECT_EQ(s.getPointCount(), c.points);
    // The first point is compared for all cases that yield points, so a new one has to begin with
    // the values 1, 2.
    if (c.points > 0) {
        EXPECT_EQ(s.firstPoint(), P2D(1, 2));
    }
}

// form0_overlong claims a million points but holds five floats: two whole points use 16 of the 20
// bytes and the odd float is dropped. form0_short has three bytes, fewer than the five of first
// byte and count.
INSTANTIATE_TEST_SUITE_P(Forms, ShapeBlob,
    ::testing::Values(BlobCase { "form1_17", form1({ 1, 2, 3, 4 }), 2 },
        BlobCase { "form1_20", form1({ 1, 2, 3, 4 }, 3), 2 }, BlobCase { "form0", form0(2, { 1, 2, 3, 4 }), 2 },
        BlobCase { "form0_count0", form0(0, { 1, 2 }), 0 }, BlobCase { "form0_negative", form0(-3, { 1, 2 }), 0 },
        // A count beyond the blob keeps the points that fit.
        BlobCase { "form0_overlong", form0(1000000, { 1, 2, 3, 4, 5 }), 2 }, BlobCase { "form0_short", { 0, 1, 0 }, 0 },
        BlobCase { "form1_one_point", form1({ 1, 2 }), 1 },
        BlobCase { "other_first_byte", { 7, 0, 0, 0, 0, 0, 0, 0, 0 }, 0 }, BlobCase { "empty", {}, 0 }),
    [](const ::testing::TestParamInfo<BlobCase>& info) { return std::string(info.param.name); });

TEST(StreetShape, BlobRoundTripAndAppending)
{
    // A float, the type stored in the blob, holds these four coordinates exactly, so the values
    // can be compared without a tolerance after reading.
    SimpleStreetShape s = line({ { 1.5, -2.25 }, { 1000.125, 5e5 } });
    const auto blob = s.toBlob();
    // One byte for the layout and two points of 8 bytes each.
    EXPECT_EQ(blob.size(), 17u);
    SimpleStreetShape back = line({ { 9, 9 } });
    back.readBlob(blob.data(), static_cast<int>(blob.size()));
    // readBlob adds to the points already there: (9, 9) stays at index 0 and the two read points
    // follow it.
    ASSERT_EQ(back.getPointCount(), 3);
    EXPECT_EQ(back.getPoint(1), P2D(1.5, -2.25));
    EXPECT_EQ(back.getPoint(2), P2D(1000.125, 5e5));
    EXPECT_EQ(back.getBox().min, P2D(1.5, -2.25));
    // Index 3 is past the end and gives the zero point.
    EXPECT_EQ(back.getPoint(3), P2D(0, 0));
}

TEST(StreetShape, LengthIsCachedUntilAPointIsAdded)
{
    SimpleStreetShape s = line({ { 0, 0 }, { 3, 4 }, { 3, 10 } });
    EXPECT_DOUBLE_EQ(s.length(), 11.0);
    // Holds the distance from the start at each point: 0, then 5 for the first segment, then 6
    // more.
    EXPECT_EQ(s.getCumulativeLengths(), (std::vector<double> { 0, 5, 11 }));
    s.addPoint(P2D(3, 12));
    EXPECT_DOUBLE_EQ(s.length(), 13.0);
    SimpleStreetShape copy(s);
    // A copy starts without the measured lengths and has them computed by its own call of length.
    EXPECT_TRUE(copy.getCumulativeLengths().empty());
    EXPECT_DOUBLE_EQ(copy.length(), 13.0);
}

struct DistanceCase {
    double d;
    P2D expected;
};

// Both fixtures take the same kind of case; they are separate so that each table runs on its own
// line, one with three points and one with five.
class PointAtDistanceWalk : public ::testing::TestWithParam<DistanceCase> { };
class PointAtDistanceSearch : public ::testing::TestWithParam<DistanceCase> { };

TEST_P(PointAtDistanceWalk, FewerThanFivePoints)
{
    SimpleStreetShape s = line({ { 0, 0 }, { 3, 4 }, { 3, 10 } });
    EXPECT_EQ(s.pointAtDistance(GetParam().d), GetParam().expected);
}

// The line is 5 + 6 = 11 long. Distance 8 lies 3 into the second segment, hence (3, 7); -1 and 20
// are off the line and give its end points.
INSTANTIATE_TEST_SUITE_P(Walk, PointAtDistanceWalk,
    ::testing::Values(DistanceCase { 2.5, { 1.5, 2 } }, DistanceCase { 5, { 3, 4 } }, DistanceCase { 8, { 3, 7 } },
        DistanceCase { -1, { 0, 0 } }, DistanceCase { 20, { 3, 10 } }));

TEST_P(PointAtDistanceSearch, FivePointsOrMore)
{
    SimpleStreetShape s = line({ { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 } });
    EXPECT_EQ(s.pointAtDistance(GetParam().d), GetParam().expected);
}

// For 2.005 the vertex at 2 is expected, while 0.25, 2.5 and 3.9 give points between two vertices.
INSTANTIATE_TEST_SUITE_P(Search, PointAtDistanceSearch,
    ::testing::Values(DistanceCase { 2.005, { 2, 0 } }, DistanceCase { 2.5, { 2.5, 0 } },
        DistanceCase { 0.25, { 0.25, 0 } }, DistanceCase { 3.9, { 3.9, 0 } }, DistanceCase { 4, { 4, 0 } }));

TEST(StreetShape, ClipGivesThePiecesInsideTheBox)
{
    const BBox2D box(P2D(0, 0), P2D(10, 10));
    auto pieces = line({ { -5, 5 }, { 5, 5 }, { 15, 5 } }).clip(box);
    ASSERT_EQ(pieces.size(), 1u);
    // The crossings at x = 0 and x = 10 become the new end points, and the vertex between them
    // stays.
    EXPECT_EQ(pieces[0]->getPoints(), (std::vector<P2D> { { 0, 5 }, { 5, 5 }, { 10, 5 } }));

    // Both ends lie outside, so looking at the vertices alone would lose this piece.
    pieces = line({ { -5, 5 }, { 15, 5 } }).clip(box);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->getPoints(), (std::vector<P2D> { { 0, 5 }, { 10, 5 } }));

    // Starting inside: the first point once; leaving and coming back makes two pieces.
    pieces = line({ { 5, 5 }, { 5, 15 }, { 8, 15 }, { 8, 5 } }).clip(box);
    // The line leaves at (5, 10), runs outside along y = 15 and returns at (8, 10); that outer
    // stretch must not join the two pieces.
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0]->getPoints(), (std::vector<P2D> { { 5, 5 }, { 5, 10 } }));
    EXPECT_EQ(pieces[1]->getPoints(), (std::vector<P2D> { { 8, 10 }, { 8, 5 } }));

    EXPECT_TRUE(line({ { 20, 20 }, { 30, 30 } }).clip(box).empty());
    // The x range spans the box, but y = 12 is above it.
    EXPECT_TRUE(line({ { -5, 12 }, { 15, 12 } }).clip(box).empty());
}

TEST(StreetShape, IntersectsWithoutAVertexInTheBox)
{
    const BBox2D box(P2D(0, 0), P2D(10, 10));
    EXPECT_TRUE(line({ { -5, 5 }, { 15, 5 } }).intersects(box));
    EXPECT_TRUE(line({ { -5, -5 }, { 15, 15 } }).intersects(box));
    // The boxes overlap but the line passes the corner.
    EXPECT_FALSE(line({ { -5, 8 }, { 2, 15 } }).intersects(box));
    EXPECT_FALSE(SimpleStreetShape().intersects(box));
}

} // namespace

} // namespace street_shape_test
