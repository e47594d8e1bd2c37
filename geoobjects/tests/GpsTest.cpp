/*
 * Checks the GPS records, the conversion of angle parts to degrees, and the reduction of a point
 * list to a limited number of points. The record tests pair each optional value with its flag. The
 * reduction tests read the result as a vector of keep flags, which kept() turns into indices so
 * that an expected selection can be written as a short list.
 */
#include "geoobjects/gps/GpsRecords.h"
#include "geoobjects/gps/PointReduction.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(GpsRecordsTest, OptionalValuesCarryTheirFlags)
{
    GpsWaypoint w("WP1", 8.5, 49.1);
    EXPECT_EQ(w.position.longitude, 8.5);
    EXPECT_EQ(w.position.latitude, 49.1);
    EXPECT_FALSE(w.position.hasHeight);
    EXPECT_FALSE(w.hasDescription);
    EXPECT_TRUE(w.description().isNull());
    w.setDescription("Hütte");
    EXPECT_TRUE(w.hasDescription);
    GpsWaypoint copy(w);
    EXPECT_EQ(copy.description(), "Hütte");
    GpsWaypoint high("WP2", 1, 2, 812.5);
    EXPECT_TRUE(high.position.hasHeight);
    EXPECT_EQ(high.position.height, 812.5);

    // A point without a time still answers time(), with a value no earlier than this moment. Only
    // hasTime tells whether a time was set.
    const QDateTime before = QDateTime::currentDateTime();
    GpsTrackPoint p(7.0, 50.0);
    EXPECT_FALSE(p.hasTime);
    EXPECT_GE(p.time(), before);
    EXPECT_FALSE(p.hasSpeed || p.hasCourse || p.hasPulse || p.hasCadence || p.position.hasHeight);
    EXPECT_EQ(p.pulse, 0);
    p.setPulse(130);
    p.setTime(QDateTime(QDate(2010, 5, 1), QTime(12, 0)));
    EXPECT_TRUE(p.hasPulse && p.hasTime);
    GpsTrackPoint q(7.0, 50.0, 120.0);
    EXPECT_TRUE(q.position.hasHeight);

    GpsTrack track;
    track.setName("Tour");
    track.points.append(p);
    EXPECT_EQ(track.pointCount(), 1);
    EXPECT_EQ(track.pointAt(0)->pulse, 130);
    EXPECT_EQ(track.pointAt(1), nullptr);
    GpsRoute route;
    route.addWaypoint(w);
    w.name = "changed";
    EXPECT_EQ(route.waypointAt(0)->name, "WP1") << "the route holds a copy";
    EXPECT_EQ(route.waypointAt(-1), nullptr);
}

TEST(GpsRecordsTest, DegreesFromParts)
{
    struct Case {
        int mode;
        double d, m, s, expected;
    };
    // Mode 0 uses all three parts: 52 + 30 / 60 + 36 / 3600 = 52.51. Mode 1 ignores the seconds,
    // mode 2 the minutes as well, and other modes give 0. For -0.0 degrees the sign must come from
    // the sign bit, because -0.0 < 0 is false.
    const Case cases[] = {
        { 0, 52, 30, 36, 52.51 },
        { 1, 52, 30.5, 99, 52 + 30.5 / 60 },
        { 2, 52.25, 10, 10, 52.25 },
        { 3, 52, 30, 0, 0 },
        { -1, 52, 30, 0, 0 },
        // The sign of the degrees applies to the whole angle.
        { 0, -10, 30, 0, -10.5 },
        { 1, -7, 30, 0, -7.5 },
        { 0, -0.0, 30, 0, -0.5 },
        { 2, -7.5, 0, 0, -7.5 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(degreesFromParts(c.mode, c.d, c.m, c.s), c.expected, 1e-12) << c.mode << " " << c.d;
}

// Indices of the set flags, in ascending order.
std::vector<int> kept(const std::vector<bool>& keep)
{
    std::vector<int> result;
    for (size_t i = 0; i < keep.size(); ++i)
        if (keep[i])
            result.push_back(static_cast<int>(i));
    return result;
}

TEST(PointReductionTest, KeepsEndsAndThenTheFarthestPoints)
{
    // The bump at index 3 is taken first; then the stretch whose farthest point lies farthest from
    // its own chord is split.
    const std::vector<P3D> line
        = { { 0, 0, 0 }, { 1, 0.1, 0 }, { 2, 0, 0 }, { 3, 5, 0 }, { 4, 0, 0 }, { 5, 2, 0 }, { 6, 0, 0 }, { 7, 0, 0 } };
    std::vector<bool> keep;
    // The limit counts the two ends, which stay even for -1. After index 3, index 4 lies about
    // 2.34 from the chord 3-7 and index 2 about 1.72 from the chord 0-3, so 4 comes first.
    // Splitting at 4 leaves index 5 at distance 2 from the chord 4-7, which again beats index 2.
    // Index 1, only 0.1 off, is the one left out at 7.
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        { -1, { 0, 7 } },
        { 2, { 0, 7 } },
        { 3, { 0, 3, 7 } },
        { 4, { 0, 3, 4, 7 } },
        { 5, { 0, 3, 4, 5, 7 } },
        { 7, { 0, 2, 3, 4, 5, 6, 7 } },
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(reducePathPoints(line, keep, c.first));
        EXPECT_EQ(kept(keep), c.second) << c.first;
    }
    // Enough room: points on the chords of their stretches are never kept.
    reducePathPoints({ { 0, 0, 0 }, { 1, 1, 0 }, { 2, 0, 0 }, { 3, 0, 0 }, { 4, 0, 0 } }, keep, 100);
    // Index 3 lies off the chord 1-4, but once index 2 is kept it lies on the chord 2-4 and drops
    // out.
    EXPECT_EQ(kept(keep), (std::vector<int> { 0, 1, 2, 4 }));
}

TEST(PointReductionTest, EdgeCases)
{
    std::vector<bool> keep;
    reducePathPoints({}, keep, 5);
    EXPECT_TRUE(keep.empty());
    reducePathPoints({ { 1, 1, 0 } }, keep, 5);
    EXPECT_EQ(kept(keep), (std::vector<int> { 0 }));
    reducePathPoints({ { 1, 1, 0 }, { 2, 2, 0 } }, keep, 5);
    EXPECT_EQ(kept(keep), (std::vector<int> { 0, 1 }));

    std::vector<P3D> straight;
    for (int i = 0; i < 20; ++i)
        straight.push_back(P3D(i, 2 * i, 0));
    reducePathPoints(straight, keep, 10);
    // No inner point leaves the chord, so the unused room up to 10 is not filled.
    EXPECT_EQ(kept(keep), (std::vector<int> { 0, 19 }));

    // Two points at the same greatest distance: the one nearer the start wins.
    reducePathPoints({ { 0, 0, 0 }, { 1, 1, 0 }, { 2, 0, 0 }, { 3, -1, 0 }, { 4, 0, 0 } }, keep, 3);
    EXPECT_EQ(kept(keep), (std::vector<int> { 0, 1, 4 }));

    // A closed line: the stretch's ends coincide, so plain distances count.
    reducePathPoints({ { 0, 0, 0 }, { 1, 0, 0 }, { 3, 0, 0 }, { 0, 0, 0 } }, keep, 3);
    EXPECT_EQ(kept(keep), (std::vector<int> { 0, 2, 3 }));
}

TEST(PointReductionTest, PointSegmentDistance)
{
    const P3D a(0, 0, 0), b(10, 0, 0);
    EXPECT_DOUBLE_EQ(pointSegmentDistance(a, b, P3D(5, 3, 0)), 3);
    // Beyond an end the distance to that end counts, not to the extended line, which would give 4.
    // The sides 3 and 4 make 5.
    EXPECT_DOUBLE_EQ(pointSegmentDistance(a, b, P3D(-3, 4, 0)), 5);
    EXPECT_DOUBLE_EQ(pointSegmentDistance(a, b, P3D(13, 4, 0)), 5);
    // A segment of length zero must act as a point, without a division by its length.
    EXPECT_DOUBLE_EQ(pointSegmentDistance(a, a, P3D(3, 4, 0)), 5);
}

} // namespace
