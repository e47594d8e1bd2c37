/*
 * Checks the measuring, contact, clipping and projection methods of MapMercatorLine with tables of
 * segments and the exact results expected. Points are often built with the flag bit set in both
 * stored fields, because the coordinates share those fields with flags that must neither enter a
 * calculation nor get lost. Other cases sit at the ends of the coordinate range to show that the
 * integer arithmetic does not overflow. Y grows upwards throughout, so the top of a rectangle is
 * its larger value.
 */
#include "AssertionRecorder.h"

#include "Projects/WkCommon/Geometry/MapMercatorLine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace map_mercator_line_test {

namespace {

const int32_t kMin = WkPolygonPoint::kMinCoordinate;
const int32_t kMax = WkPolygonPoint::kMaxCoordinate;

WkPolygonPoint Flagged(int32_t x, int32_t y)
{
    // The flag bits go in first and the setters follow, so this also relies on SetX and SetY
    // leaving the flag alone. In the opposite order the assignments would wipe out the
    // coordinates.
    WkPolygonPoint p;
    p.m_x = WkPolygonPoint::kFlagBit;
    p.m_y = WkPolygonPoint::kFlagBit;
    p.SetX(x);
    p.SetY(y);
    return p;
}

MapMercatorLine Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return MapMercatorLine(WkPolygonPoint(x1, y1), WkPolygonPoint(x2, y2));
}

TEST(MapMercatorLine, MeasuresWithoutFlagsAndWithoutOverflow)
{
    EXPECT_EQ(Line(0, 0, 3, 4).SquaredLength(), 25);
    EXPECT_EQ(MapMercatorLine(Flagged(0, 0), Flagged(-3, -4)).SquaredLength(), 25);
    // Widened before the subtraction, so that the span of the whole range cannot overflow 32 bits.
    const int64_t side = int64_t(kMax) - kMin;
    EXPECT_EQ(Line(kMin, kMin, kMax, kMax).SquaredLength(), 2 * side * side);

    // The ends are given with x falling and y rising, so each end supplies one horizontal and one
    // vertical side of the box.
    const WkRect box = MapMercatorLine(Flagged(10, -5), Flagged(-2, 7)).BoundingRect();
    EXPECT_EQ(box.left, -2);
    EXPECT_EQ(box.right, 10);
    EXPECT_EQ(box.bottom, -5);
    EXPECT_EQ(box.top, 7);
}

TEST(MapMercatorLine, ContainsPointsOfAxisParallelSegments)
{
    // Both ends belong to the segment, whichever way it runs, and a segment of length zero
    // contains just its own point.
    struct {
        MapMercatorLine line;
        int32_t x;
        int32_t y;
        bool contained;
    } const cases[] = {
        { Line(0, 0, 10, 0), 5, 0, true },
        { Line(0, 0, 10, 0), 0, 0, true },
        { Line(0, 0, 10, 0), 10, 0, true },
        { Line(10, 0, 0, 0), 11, 0, false },
        { Line(0, 0, 10, 0), 5, 1, false },
        { Line(3, 8, 3, -2), 3, -2, true },
        { Line(3, 8, 3, -2), 3, 9, false },
        { Line(3, 8, 3, -2), 4, 0, false },
        { Line(4, 4, 4, 4), 4, 4, true },
        { Line(4, 4, 4, 4), 4, 5, false },
    };
    for (const auto& c : cases) {
        AssertionRecorder reports;
        EXPECT_EQ(c.line.ContainsPoint(Flagged(c.x, c.y)), c.contained) << c.x << "," << c.y;
        EXPECT_EQ(reports.Count(), 0u);
    }
    // The point (5, 5) does lie on this diagonal, yet the answer is false: the method handles
    // horizontal and vertical segments and reports anything else.
    AssertionRecorder reports;
    EXPECT_FALSE(Line(0, 0, 10, 10).ContainsPoint(WkPolygonPoint(5, 5)));
    EXPECT_EQ(reports.Count(), 1u) << "a diagonal segment is reported";
}

TEST(MapMercatorLine, ClassifiesTheContactOfTwoSegments)
{
    typedef MapMercatorLine L;
    // Left and right are seen looking from the first end of a segment to the second. In "end of
    // the other inside this", this runs east and the other goes up from it, so the other is on its
    // left; seen from the other, which runs north, this has an end on either side. Side flags are
    // set only when there is contact. Sharing a single point, as in "end to end on one line", is
    // no overlap.
    struct {
        const char* name;
        MapMercatorLine a;
        MapMercatorLine b;
        uint32_t expected;
    } const cases[] = {
        { "apart", Line(0, 0, 10, 0), Line(0, 5, 10, 5), 0 },
        { "boxes meet, segments do not", Line(0, 0, 10, 10), Line(0, 10, 4, 6), 0 },
        { "crossing", Line(0, 0, 10, 10), Line(0, 10, 10, 0),
            L::kCrossing | L::kOtherLeftOfThis | L::kOtherRightOfThis | L::kThisLeftOfOther | L::kThisRightOfOther },
        { "end of the other inside this", Line(0, 0, 10, 0), Line(5, 0, 5, 5),
            L::kOtherP1OnThis | L::kOtherLeftOfThis | L::kThisLeftOfOther | L::kThisRightOfOther },
        { "end of this inside the other", Line(5, 5, 5, 0), Line(0, 0, 10, 0),
            L::kP2OnOther | L::kOtherLeftOfThis | L::kOtherRightOfThis | L::kThisLeftOfOther },
        { "chained", Line(0, 0, 10, 0), Line(10, 0, 10, 10),
            L::kP2OnOther | L::kOtherP1OnThis | L::kP2IsOtherP1 | L::kOtherLeftOfThis | L::kThisLeftOfOther },
        { "same start", Line(0, 0, 10, 0), Line(0, 0, 0, -10),
            L::kP1OnOther | L::kOtherP1OnThis | L::kP1IsOtherP1 | L::kOtherRightOfThis | L::kThisLeftOfOther },
        { "end to end on one line", Line(0, 0, 5, 0), Line(5, 0, 9, 0),
            L::kP2OnOther | L::kOtherP1OnThis | L::kP2IsOtherP1 },
        { "overlap", Line(0, 0, 10, 0), Line(5, 0, 15, 0),
            L::kP2OnOther | L::kOtherP1OnThis | L::kOverlap | L::kOverlapSameDirection },
        { "inside, opposite", Line(2, 2, 4, 4), Line(10, 10, 0, 0),
            L::kP1OnOther | L::kP2OnOther | L::kOverlap | L::kOverlapOppositeDirection | L::kThisInsideOther },
        { "vertical, containing", Line(0, 0, 0, 10), Line(0, 2, 0, 4),
            L::kOtherP1OnThis | L::kOtherP2OnThis | L::kOverlap | L::kOverlapSameDirection | L::kOtherInsideThis },
        { "equal", Line(0, 0, 10, 0), Line(0, 0, 10, 0),
            L::kEndOnSegmentMask | L::kP1IsOtherP1 | L::kP2IsOtherP2 | L::kOverlap | L::kOverlapSameDirection
                | L::kThisInsideOther | L::kOtherInsideThis },
        { "point on a segment", Line(3, 3, 3, 3), Line(0, 0, 6, 6), L::kP1OnOther | L::kP2OnOther },
        // Exact at the ends of the coordinate range, where products need 63 bits.
        { "long crossing", Line(kMin, kMin, kMax, kMax), Line(kMin, kMax, kMax, kMin),
            L::kCrossing | L::kOtherLeftOfThis | L::kOtherRightOfThis | L::kThisLeftOfOther | L::kThisRightOfOther },
        { "one unit below a long line", Line(kMin, kMin, kMax, kMax),
            Line(1000000001, 1000000000, 1000000001, 999999990), 0 },
        { "on a long line", Line(kMin, kMin, kMax, kMax), Line(1000000000, 1000000000, 1000000000, 999999990),
            L::kOtherP1OnThis | L::kOtherRightOfThis | L::kThisLeftOfOther | L::kThisRightOfOther },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.Intersect(c.b), c.expected) << c.name << std::hex << " got 0x" << c.a.Intersect(c.b);
        // Whether the segments meet, and whether they cross, does not depend on the order.
        const uint32_t reverse = c.b.Intersect(c.a);
        // Only these two facts are compared, because the flags for ends and sides swap their roles
        // when the segments do.
        EXPECT_EQ(reverse != 0, c.expected != 0) << c.name;
        EXPECT_EQ((reverse & L::kCrossing) != 0, (c.expected & L::kCrossing) != 0) << c.name;
    }
    // Flags play no part.
    EXPECT_EQ(MapMercatorLine(Flagged(0, 0), Flagged(10, 10)).Intersect(MapMercatorLine(Flagged(0, 10), Flagged(10, 0)))
            & L::kCrossing,
        L::kCrossing);
}

TEST(MapMercatorLine, ClipsToARectangle)
{
    const WkRect rect(0, 100, 100, 0); // left, top, right, bottom
    // The coordinates are those of the line after the call. A rejected line keeps its ends, even
    // when they lie beyond different sides: from (-10, 90) to (10, 130) the line reaches x 0 at y
    // 110, above the rectangle. From (50, 50) to (150, 100), x 100 is halfway, hence y 75.
    struct {
        MapMercatorLine line;
        int32_t result;
        int32_t x1, y1, x2, y2;
    } const cases[] = {
        { Line(10, 10, 90, 90), MapMercatorLine::kInside, 10, 10, 90, 90 },
        { Line(-10, 10, -5, 90), MapMercatorLine::kRejected, -10, 10, -5, 90 }, // both left
        { Line(10, 110, 90, 120), MapMercatorLine::kRejected, 10, 110, 90, 120 }, // both above
        { Line(-50, 50, 50, 50), MapMercatorLine::kClipped, 0, 50, 50, 50 },
        { Line(50, -50, 50, 150), MapMercatorLine::kClipped, 50, 0, 50, 100 },
        { Line(-100, -100, 200, 200), MapMercatorLine::kClipped, 0, 0, 100, 100 },
        { Line(50, 50, 150, 100), MapMercatorLine::kClipped, 50, 50, 100, 75 },
        { Line(-10, 90, 10, 130), MapMercatorLine::kRejected, -10, 90, 10, 130 }, // passes the corner outside
    };
    for (const auto& c : cases) {
        // ClipToRect moves the ends in place, so it works on a copy and the table row stays usable
        // for the failure message.
        MapMercatorLine line = c.line;
        EXPECT_EQ(line.ClipToRect(rect), c.result) << c.line.m_p1.GetX() << "," << c.line.m_p1.GetY();
        EXPECT_EQ(line.m_p1.GetX(), c.x1);
        EXPECT_EQ(line.m_p1.GetY(), c.y1);
        EXPECT_EQ(line.m_p2.GetX(), c.x2);
        EXPECT_EQ(line.m_p2.GetY(), c.y2);
    }
    // The left side is met halfway between x -50 and 50, so y is halfway between 50 and 60.
    MapMercatorLine flagged(Flagged(-50, 50), Flagged(50, 60));
    EXPECT_EQ(flagged.ClipToRect(rect), MapMercatorLine::kClipped);
    EXPECT_EQ(flagged.m_p1.GetX(), 0);
    EXPECT_EQ(flagged.m_p1.GetY(), 55);
    EXPECT_TRUE(flagged.m_p1.m_x & WkPolygonPoint::kFlagBit) << "a moved end keeps its flags";
    EXPECT_TRUE(flagged.m_p1.m_y & WkPolygonPoint::kFlagBit);
}

TEST(MapMercatorLine, ProjectsPointsOntoTheSegment)
{
    // A foot on either end of the segment still counts; beyond the ends, or on a segment of length
    // zero, there is no projection. The distance is measured to the truncated foot: for (0, 1) and
    // the foot (0, 0) it is 1.0, while the exact foot (0.5, 0.5) would give about 0.71.
    struct {
        MapMercatorLine line;
        int32_t x, y;
        bool projected;
        int32_t footX, footY;
        double distance;
    } const cases[] = {
        { Line(0, 0, 10, 0), 4, 3, true, 4, 0, 3.0 }, { Line(0, 0, 10, 0), 0, -7, true, 0, 0, 7.0 },
        { Line(0, 0, 10, 0), 10, 5, true, 10, 0, 5.0 }, { Line(0, 0, 10, 0), 11, 5, false, 0, 0, 0.0 },
        { Line(0, 0, 10, 0), -1, 0, false, 0, 0, 0.0 }, { Line(5, 5, 5, 5), 5, 5, false, 0, 0, 0.0 },
        { Line(0, 0, 3, 3), 0, 1, true, 0, 0, 1.0 }, // foot (0.5, 0.5) truncated
        { Line(-3, -3, 0, 0), -1, 0, true, 0, 0, 1.0 }, // foot (-0.5, -0.5) truncated toward zero
    };
    for (const auto& c : cases) {
        // Starts with values that no case expects, so a result that was not written shows up.
        WkPolygonPoint foot = Flagged(99, 99);
        double distance = -1.0;
        ASSERT_EQ(c.line.ProjectPoint(WkPolygonPoint(c.x, c.y), distance, foot), c.projected) << c.x << "," << c.y;
        // Without a projection the foot and the distance in the table are mere fillers and are not
        // compared.
        if (!c.projected)
            continue;
        EXPECT_EQ(foot.GetX(), c.footX);
        EXPECT_EQ(foot.GetY(), c.footY);
        EXPECT_DOUBLE_EQ(distance, c.distance);
        EXPECT_TRUE(foot.m_x & WkPolygonPoint::kFlagBit) << "the foot keeps its flags";
    }
}

} // namespace

} // namespace map_mercator_line_test
