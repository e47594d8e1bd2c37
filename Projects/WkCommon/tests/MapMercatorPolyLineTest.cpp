/*
 * Checks the polygon and polyline methods of MapMercatorPolyLine: area and orientation, point
 * location, removal of repeated points and the search for contacts within one line or between two
 * rings. Tables give plain coordinate pairs, which helpers turn into a polyline and back, so
 * results compare as ordinary vectors. Segment i runs from point i to the next one, and a closed
 * line has one more segment from its last point to its first. The search within one line is also
 * compared with a direct test of every pair of segments on random lines.
 */
#include "AssertionRecorder.h"

#include "Projects/WkCommon/Geometry/MapMercatorPolyLine.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace map_mercator_poly_line_test {

namespace {

typedef std::vector<std::pair<int32_t, int32_t>> Points;

MapMercatorPolyLine Polyline(const Points& points)
{
    MapMercatorPolyLine line;
    for (const auto& p : points)
        line.Add(WkPolygonPoint(p.first, p.second));
    return line;
}

// Reads through GetX and GetY, so flag bits do not take part in the comparison.
Points PointsOf(const MapMercatorPolyLine& line)
{
    Points points;
    for (int32_t i = 0; i < line.GetSize(); ++i)
        points.emplace_back(line.GetAt(i).GetX(), line.GetAt(i).GetY());
    return points;
}

// Keeps the order of the array, so the comparisons also fix the order in which indices are
// returned.
std::vector<int32_t> Indices(const MapMercatorPolyLine::IndexArray& array)
{
    return std::vector<int32_t>(array.GetData(), array.GetData() + array.GetSize());
}

const Points kSquare = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }; // counter-clockwise

TEST(MapMercatorPolyLine, OrientationAndArea)
{
    // The sign of the doubled area gives the orientation: positive for counter-clockwise, 0 when
    // there is no area. Area drops the sign and rounds a half up, so a doubled area of 1 gives 1.
    // The triangle with negative coordinates has legs of 4 and 3, hence 12 and 6.
    struct {
        const char* name;
        Points points;
        int64_t area2;
        int32_t orientation;
        uint64_t area;
    } const cases[] = {
        { "counter-clockwise square", kSquare, 200, 1, 100 },
        { "clockwise square", { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } }, -200, -1, 100 },
        { "odd doubled area rounds up", { { 0, 0 }, { 1, 0 }, { 0, 1 } }, 1, 1, 1 },
        { "negative coordinates", { { -5, -5 }, { -5, -1 }, { -8, -1 } }, 12, 1, 6 },
        { "a line has no area", { { 0, 0 }, { 5, 5 }, { 10, 10 } }, 0, 0, 0 },
        { "two points", { { 0, 0 }, { 5, 5 } }, 0, 0, 0 },
        { "empty", {}, 0, 0, 0 },
    };
    for (const auto& c : cases) {
        const MapMercatorPolyLine line = Polyline(c.points);
        EXPECT_EQ(line.SignedArea2(), c.area2) << c.name;
        EXPECT_EQ(line.Orientation(), c.orientation) << c.name;
        EXPECT_EQ(line.Area(), c.area) << c.name;
    }

    // The largest square is still exact; running around it twice overflows the sum, which is reported.
    const int32_t lo = WkPolygonPoint::kMinCoordinate;
    const int32_t hi = WkPolygonPoint::kMaxCoordinate;
    const int64_t side = int64_t(hi) - lo;
    // One recorder covers both calls, so the count has to be 0 after the first and 1 after the
    // second.
    AssertionRecorder reports;
    EXPECT_EQ(Polyline({ { lo, lo }, { hi, lo }, { hi, hi }, { lo, hi } }).Area(), static_cast<uint64_t>(side * side));
    EXPECT_EQ(reports.Count(), 0u);
    Polyline({ { lo, lo }, { hi, lo }, { hi, hi }, { lo, hi }, { lo, lo }, { hi, lo }, { hi, hi }, { lo, hi } })
        .SignedArea2();
    EXPECT_EQ(reports.Count(), 1u);
}

TEST(MapMercatorPolyLine, BoundingRectIgnoresFlags)
{
    WkRect rect(1, 2, 3, 4);
    EXPECT_FALSE(MapMercatorPolyLine().BoundingRect(rect));
    MapMercatorPolyLine line = Polyline({ { 5, -3 }, { -7, 4 }, { 2, 9 } });
    // The flags are put on the coordinates that set the left and the top side, -7 and 9, where a
    // flag taken for part of the number would change the result.
    line.ElementAt(1).m_x |= WkPolygonPoint::kFlagBit;
    line.ElementAt(2).m_y |= WkPolygonPoint::kFlagBit;
    ASSERT_TRUE(line.BoundingRect(rect));
    EXPECT_EQ(rect.left, -7);
    EXPECT_EQ(rect.right, 5);
    EXPECT_EQ(rect.bottom, -3);
    EXPECT_EQ(rect.top, 9);
}

TEST(MapMercatorPolyLine, ClassifiesPoints)
{
    // A U: the notch between x 4 and 6 reaches down to y 4.
    const Points u = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 6, 10 }, { 6, 4 }, { 4, 4 }, { 4, 10 }, { 0, 10 } };
    // The codes are 0 for fewer than three points, 1 for outside, 3 for inside and 5 for the
    // boundary, which becomes 7 when the last argument asks to count it as inside. Points level
    // with a vertex or below one are included because a count of crossed edges can easily take a
    // vertex twice or not at all.
    struct {
        const char* name;
        Points points;
        int32_t x, y;
        int32_t result;
        int32_t boundaryAsInside;
    } const cases[] = {
        { "inside", kSquare, 5, 5, 3, 3 },
        { "outside", kSquare, 15, 5, 1, 1 },
        { "outside, level with a vertex", kSquare, -5, 10, 1, 1 },
        { "outside, below a vertex", kSquare, 10, -5, 1, 1 },
        { "vertex", kSquare, 10, 10, 5, 7 },
        { "first vertex", kSquare, 0, 0, 5, 7 },
        { "on a horizontal edge", kSquare, 3, 0, 5, 7 },
        { "on a vertical edge", kSquare, 10, 4, 5, 7 },
        { "in the notch", u, 5, 8, 1, 1 },
        { "below the notch", u, 5, 2, 3, 3 },
        { "in an arm", u, 8, 8, 3, 3 },
        { "on the notch's floor", u, 5, 4, 5, 7 },
        { "under the notch's corner", u, 4, 2, 3, 3 },
        { "a diagonal edge", { { 0, 0 }, { 10, 10 }, { 0, 10 } }, 3, 3, 5, 7 },
        { "beside a diagonal edge", { { 0, 0 }, { 10, 10 }, { 0, 10 } }, 3, 4, 3, 3 },
        { "no polygon", { { 0, 0 }, { 10, 10 } }, 5, 5, 0, 0 },
    };
    for (const auto& c : cases) {
        const MapMercatorPolyLine line = Polyline(c.points);
        EXPECT_EQ(line.ClassifyPoint(c.x, c.y, false), c.result) << c.name;
        EXPECT_EQ(line.ClassifyPoint(c.x, c.y, true), c.boundaryAsInside) << c.name;
        // The order of the points does not matter.
        MapMercatorPolyLine reversed;
        // Running the ring backwards turns its orientation round; the answer may not depend on
        // that.
        for (int32_t i = line.GetSize() - 1; i >= 0; --i)
            reversed.Add(line.GetAt(i));
        EXPECT_EQ(reversed.ClassifyPoint(c.x, c.y, false), c.result) << c.name << ", reversed";
    }
}

TEST(MapMercatorPolyLine, RemovesDuplicatePoints)
{
    // Only neighbours are compared, with the last point counted as a neighbour of the first. In
    // the third row the last point goes because it equals the one before it, and the new last
    // point goes because it equals the first. Equal points further apart stay, as in the fourth
    // row, and a line of equal points keeps one.
    struct {
        Points points;
        int32_t removed;
        Points kept;
    } const cases[] = {
        { { { 0, 0 }, { 0, 0 }, { 1, 0 }, { 1, 0 }, { 1, 0 }, { 2, 2 } }, 3, { { 0, 0 }, { 1, 0 }, { 2, 2 } } },
        { { { 0, 0 }, { 1, 0 }, { 2, 2 }, { 0, 0 } }, 1, { { 0, 0 }, { 1, 0 }, { 2, 2 } } },
        { { { 0, 0 }, { 1, 0 }, { 0, 0 }, { 0, 0 } }, 2, { { 0, 0 }, { 1, 0 } } },
        { { { 0, 0 }, { 1, 0 }, { 0, 0 }, { 1, 0 } }, 0, { { 0, 0 }, { 1, 0 }, { 0, 0 }, { 1, 0 } } },
        { { { 4, 4 }, { 4, 4 } }, 1, { { 4, 4 } } },
        { {}, 0, {} },
    };
    for (const auto& c : cases) {
        MapMercatorPolyLine line = Polyline(c.points);
        EXPECT_EQ(line.RemoveDuplicatePoints(), c.removed);
        EXPECT_EQ(PointsOf(line), c.kept);
    }
    // Flags do not make points differ; the first of equal points stays.
    MapMercatorPolyLine flagged = Polyline({ { 0, 0 }, { 3, 3 }, { 3, 3 } });
    // The flag sits on the later of the two equal points, so its absence afterwards shows which
    // one was kept.
    flagged.ElementAt(2).m_y |= WkPolygonPoint::kFlagBit;
    EXPECT_EQ(flagged.RemoveDuplicatePoints(), 1);
    EXPECT_FALSE(flagged.GetAt(1).m_y & WkPolygonPoint::kFlagBit);
}

TEST(MapMercatorPolyLine, CutsARepeatedTailDownToItsFirstPoint)
{
    // The tail is the longest run of at least two points at the end that also occurs earlier in
    // the same order; all but its first point is cut. In "longest run" the tail 1 2 3 has three
    // points, so two go. In "a run may not overlap itself", 1 2 1 would share its first point with
    // its earlier copy, so the shorter run 2 1 counts and one point goes.
    struct {
        const char* name;
        Points points;
        int32_t removed;
        size_t kept;
    } const cases[] = {
        // A ring drawn on past its start: A B C D A B becomes A B C D A.
        { "ring drawn on", { { 0, 0 }, { 9, 0 }, { 9, 9 }, { 0, 9 }, { 0, 0 }, { 9, 0 } }, 1, 5 },
        { "longest run", { { 1, 1 }, { 2, 2 }, { 3, 3 }, { 7, 7 }, { 1, 1 }, { 2, 2 }, { 3, 3 } }, 2, 5 },
        { "run in the middle", { { 5, 5 }, { 1, 1 }, { 2, 2 }, { 8, 8 }, { 1, 1 }, { 2, 2 } }, 1, 5 },
        { "one repeated point is no run", { { 1, 1 }, { 2, 2 }, { 3, 3 }, { 2, 2 } }, 0, 4 },
        { "reversed is no repeat", { { 1, 1 }, { 2, 2 }, { 3, 3 }, { 2, 2 }, { 1, 1 } }, 0, 5 },
        { "a run may not overlap itself", { { 1, 1 }, { 2, 2 }, { 1, 1 }, { 2, 2 }, { 1, 1 } }, 1, 4 },
        { "too short", { { 1, 1 }, { 2, 2 }, { 1, 1 } }, 0, 3 },
    };
    for (const auto& c : cases) {
        MapMercatorPolyLine line = Polyline(c.points);
        EXPECT_EQ(line.RemoveRepeatedTail(), c.removed) << c.name;
        EXPECT_EQ(static_cast<size_t>(line.GetSize()), c.kept) << c.name;
        // The cut only shortens the line, so what is left must be the unchanged beginning of the
        // input.
        Points prefix(c.points.begin(), c.points.begin() + static_cast<ptrdiff_t>(c.kept));
        EXPECT_EQ(PointsOf(line), prefix) << c.name;
    }
}

TEST(MapMercatorPolyLine, FindsSelfIntersections)
{
    // The result counts pairs of segments, while the array lists each segment once in rising
    // order. In "touching counts" segment 0 is touched by segments 3 and 4, which makes two
    // contacts and three indices. Segments that follow each other share a point by nature and are
    // not counted, so a closed line of three points has no pair left to test.
    struct {
        const char* name;
        Points points;
        bool closed;
        bool crossingsOnly;
        int32_t contacts;
        std::vector<int32_t> segments;
    } const cases[] = {
        { "square", kSquare, true, false, 0, {} },
        // Closed, the bow tie's segments 0 (0,0)-(10,10) and 2 (10,0)-(0,10) cross.
        { "bow tie", { { 0, 0 }, { 10, 10 }, { 10, 0 }, { 0, 10 } }, true, true, 1, { 0, 2 } },
        { "open bow tie", { { 0, 0 }, { 10, 10 }, { 10, 0 }, { 0, 10 } }, false, true, 1, { 0, 2 } },
        { "zigzag crossing its start", { { 0, 5 }, { 10, 5 }, { 10, 0 }, { 5, 0 }, { 5, 10 } }, false, false, 1,
            { 0, 3 } },
        // Touching: the line comes back to a vertex without crossing itself.
        { "touching counts", { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 5, 10 }, { 5, 0 }, { 0, -10 } }, false, false, 2,
            { 0, 3, 4 } },
        { "touching does not cross", { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 5, 10 }, { 5, 0 }, { 0, -10 } }, false, true,
            0, {} },
        // An open line whose end comes back to its start touches itself there; closed, the two
        // segments meeting there are neighbours.
        { "open ring", { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 0 } }, false, false, 1, { 0, 2 } },
        { "closed ring", { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }, true, false, 0, {} },
        { "closing segment crosses", { { 0, 0 }, { 10, -5 }, { 10, 5 }, { 20, 0 } }, true, true, 1, { 1, 3 } },
        { "open, it does not", { { 0, 0 }, { 10, -5 }, { 10, 5 }, { 20, 0 } }, false, false, 0, {} },
        { "overlap is a touch", { { 0, 0 }, { 10, 0 }, { 10, 5 }, { 2, 5 }, { 2, 0 }, { 6, 0 } }, false, false, 2,
            { 0, 3, 4 } },
        { "three points", { { 0, 0 }, { 10, 10 }, { 10, 0 } }, true, false, 0, {} },
    };
    for (const auto& c : cases) {
        MapMercatorPolyLine::IndexArray indices;
        indices.Add(77); // emptied first
        EXPECT_EQ(Polyline(c.points).FindSelfIntersections(indices, c.closed, c.crossingsOnly), c.contacts) << c.name;
        EXPECT_EQ(Indices(indices), c.segments) << c.name;
    }
}

// Every pair of segments with Intersect, against the sweep.
TEST(MapMercatorPolyLine, FindSelfIntersectionsAgreesWithTryingEveryPair)
{
    // The fixed seed makes a failure repeatable, and the round in the message tells which line it
    // was. The small coordinate range makes touches, shared points and overlaps frequent, which
    // are the hard cases for a sweep.
    std::mt19937 random(2024);
    std::uniform_int_distribution<int32_t> coordinate(-40, 40);
    for (int round = 0; round < 300; ++round) {
        Points points(static_cast<size_t>(4 + round % 20));
        for (auto& p : points)
            p = { coordinate(random), coordinate(random) };
        const MapMercatorPolyLine line = Polyline(points);
        for (bool closed : { false, true }) {
            for (bool crossingsOnly : { false, true }) {
                const int32_t n = line.GetSize();
                // An open line has no segment from its last point back to the first. The remainder
                // by n below matters just for that closing segment.
                const int32_t segments = closed ? n : n - 1;
                int32_t contacts = 0;
                std::set<int32_t> expected;
                for (int32_t i = 0; i < segments; ++i) {
                    // Starting at i + 2 leaves out the next segment, which shares a point with
                    // segment i.
                    for (int32_t j = i + 2; j < segments; ++j) {
                        // In a closed line the first and the last segment are neighbours as well,
                        // through point 0.
                        if (closed && i == 0 && j == segments - 1)
                            continue;
                        const MapMercatorLine a(line.GetAt(i), line.GetAt((i + 1) % n));
                        const MapMercatorLine b(line.GetAt(j), line.GetAt((j + 1) % n));
                        const uint32_t contact = a.Intersect(b);
                        if (contact == 0 || (crossingsOnly && !(contact & MapMercatorLine::kCrossing)))
                            continue;
                        ++contacts;
                        // The set drops repeats and sorts, which is the form the method has to
                        // return.
                        expected.insert(i);
                        expected.insert(j);
                    }
                }
                MapMercatorPolyLine::IndexArray indices;
                ASSERT_EQ(line.FindSelfIntersections(indices, closed, crossingsOnly), contacts) << round;
                ASSERT_EQ(Indices(indices), std::vector<int32_t>(expected.begin(), expected.end())) << round;
            }
        }
    }
}

TEST(MapMercatorPolyLine, FindsIntersectionsOfTwoRings)
{
    // Only passing from one side to the other counts here, unlike the search within one line:
    // corners or edges that merely touch give 0. A passage through a vertex is one contact, though
    // it names both segments that meet there. A crossing by the closing segment of the second ring
    // is counted, but the index of that segment is not listed: the overlapping squares have two
    // contacts and just segment 0 in the second list.
    struct {
        const char* name;
        Points a;
        Points b;
        int32_t contacts;
        std::vector<int32_t> aSegments;
        std::vector<int32_t> bSegments;
    } const cases[] = {
        { "apart", kSquare, { { 20, 0 }, { 30, 0 }, { 30, 10 } }, 0, {}, {} },
        // The second square's segments 3 ((5,15)-(5,5)) and 0 ((5,5)-(15,5)) cross the first's 2 and
        // 1; the first square's closing segment 3 takes part in nothing here.
        { "overlapping squares", kSquare, { { 5, 5 }, { 15, 5 }, { 15, 15 }, { 5, 15 } }, 2, { 1, 2 }, { 0 } },
        { "corners touching", kSquare, { { 10, 10 }, { 20, 10 }, { 20, 20 }, { 10, 20 } }, 0, {}, {} },
        { "nested", kSquare, { { 2, 2 }, { 8, 2 }, { 8, 8 }, { 2, 8 } }, 0, {}, {} },
        // A ring through a vertex of the other: in at (10,10) from below-left, out towards the
        // upper right; its vertex there sits between its segments 0 and 1. Its closing segment
        // (15,5)-(5,5) crosses the first ring's segment 1 as well.
        { "through a vertex", kSquare, { { 5, 5 }, { 10, 10 }, { 15, 15 }, { 15, 5 } }, 2, { 1, 2 }, { 0, 1 } },
        // The same path, but turning back at the vertex: a touch.
        { "touching a vertex", kSquare, { { 5, 5 }, { 10, 10 }, { 5, 8 } }, 0, {}, {} },
        // A vertex of the second ring on an edge of the first, passing through it; the closing
        // segment (15,0)-(5,5) crosses that edge again.
        { "through an edge", kSquare, { { 5, 5 }, { 10, 5 }, { 15, 6 }, { 15, 0 } }, 2, { 1 }, { 0, 1 } },
        { "touching an edge", kSquare, { { 5, 5 }, { 10, 5 }, { 5, 6 } }, 0, {}, {} },
    };
    for (const auto& c : cases) {
        MapMercatorPolyLine::IndexArray aIndices;
        MapMercatorPolyLine::IndexArray bIndices;
        // Both arrays start with a stale entry that has to be gone afterwards, also when nothing
        // is found.
        aIndices.Add(77);
        bIndices.Add(77);
        EXPECT_EQ(Polyline(c.a).FindIntersections(Polyline(c.b), aIndices, bIndices), c.contacts) << c.name;
        EXPECT_EQ(Indices(aIndices), c.aSegments) << c.name;
        EXPECT_EQ(Indices(bIndices), c.bSegments) << c.name;
    }
}

TEST(MapMercatorPolyLine, TellsCrossingFromTouchingAtASharedVertex)
{
    auto line = [](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        return MapMercatorLine(WkPolygonPoint(x1, y1), WkPolygonPoint(x2, y2));
    };
    // a-b runs from the west through (0,0) to the east.
    const MapMercatorLine a = line(-10, 0, 0, 0);
    const MapMercatorLine b = line(0, 0, 10, 0);
    // Two paths meet in one point: a leads in and b out, c leads in and d out. The path a-b
    // divides the surroundings of the point into two sectors, and the paths cross when c comes
    // from one and d leaves into the other. In "into the wedge", d runs to (10, 0), between the
    // directions (10, 1) and (10, -1), while c comes from outside. A path that arrives along a
    // itself, as in "along the path then north", does not cross.
    struct {
        const char* name;
        MapMercatorLine a, b, c, d;
        bool crosses;
    } const cases[] = {
        { "south to north", a, b, line(0, -5, 0, 0), line(0, 0, 0, 5), true },
        { "north to north", a, b, line(-3, 5, 0, 0), line(0, 0, 3, 5), false },
        { "along the path then north", a, b, line(-5, 0, 0, 0), line(0, 0, 0, 5), false },
        { "north to south", a, b, line(5, 5, 0, 0), line(0, 0, -5, -5), true },
        // A sharp turn of a-b: its inside is the narrow wedge between the two directions.
        { "into the wedge", line(10, 1, 0, 0), line(0, 0, 10, -1), line(-5, 0, 0, 0), line(0, 0, 10, 0), true },
        { "around the wedge", line(10, 1, 0, 0), line(0, 0, 10, -1), line(-5, 1, 0, 0), line(0, 0, -5, -1), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapMercatorPolyLine::CrossesAtSharedVertex(c.a, c.b, c.c, c.d), c.crosses) << c.name;

    AssertionRecorder reports;
    // The ends of a and c and the starts of b and d must be one point. Here c ends in (0, 1) and a
    // in (0, 0), so the call reports that and answers false.
    EXPECT_FALSE(MapMercatorPolyLine::CrossesAtSharedVertex(a, b, line(0, -5, 0, 1), line(0, 1, 0, 5)));
    EXPECT_EQ(reports.Count(), 1u) << "the vertices differ";
}

} // namespace

} // namespace map_mercator_poly_line_test
