/*
 * Checks the smoothing of height profiles and the even resampling of the smoothed result. Profiles
 * are built from plain height lists at a fixed spacing, so the expected averages, slopes and point
 * counts can be worked out by hand. smoothProfile gives its result in three ways, and the tests
 * look at each: the profile changed in place, the slope written to its reference argument, and the
 * returned line of kept points, which can be null.
 */
#include "OrbelGUI/pathtools/ProfileSmoothing.h"
#include "geometry/base/P2D.h"

#include "geometry/curves/PolygonalLine2D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Point i lies at x = spacing * i, starting from zero; an empty list gives an empty profile.
Polygon2D profileOf(const std::vector<double>& heights, double spacing)
{
    Polygon2D profile;
    for (std::size_t i = 0; i < heights.size(); ++i)
        profile.addPoint(P2D(spacing * i, heights[i]));
    return profile;
}

TEST(ProfileSmoothingTest, TheMovingAverageTakesItsWindowInsideTheProfile)
{
    Polygon2D profile = profileOf({ 0, 0, 0, 30, 0, 0, 0, 0, 0, 90 }, 10);
    float slope = -1;
    const auto kept = smoothProfile(profile, slope, 2, 0, 0.0f, 3);
    ASSERT_NE(kept, nullptr);
    // Windows start half a window before the point; at the end they stop one point short of it.
    const double expected[] = { 0, 0, 10, 10, 10, 0, 0, 0, 0, 0 };
    for (int i = 0; i < 10; ++i) {
        EXPECT_DOUBLE_EQ(profile.getPoint(i).x, 10.0 * i);
        EXPECT_NEAR(profile.getPoint(i).y, expected[i], 1e-9) << i;
    }
    // A window as long as the profile leaves it as it is.
    Polygon2D untouched = profileOf({ 0, 30, 0 }, 10);
    smoothProfile(untouched, slope, 2, 0, 0.0f, 3);
    EXPECT_DOUBLE_EQ(untouched.getPoint(1).y, 30.0);
    EXPECT_EQ(smoothProfile(untouched, slope, 3, 0, 0.0f, 0), nullptr);
}

TEST(ProfileSmoothingTest, TheSteepestClimbBetweenKeptPointsIsTheMaximumSlope)
{
    Polygon2D climb = profileOf({ 0, 10, 5, 25 }, 100);
    float slope = 0;
    const auto kept = smoothProfile(climb, slope, 2, 0, 1.0f, 0);
    ASSERT_GE(kept->getNumVertices(), 4);
    // The climbs are 10 m and 20 m per 100 m, so the steeper gives 20 percent; the drop of 5 m
    // between them does not count.
    EXPECT_NEAR(slope, 20.0f, 0.5f);
    Polygon2D descent = profileOf({ 50, 40, 0 }, 100);
    smoothProfile(descent, slope, 2, 0, 1.0f, 0);
    EXPECT_EQ(slope, 0.0f);
}

TEST(ProfileSmoothingTest, TheSearchEndsAtMostAtTheTargetAlsoWhereTheStartToleranceKeepsTooMany)
{
    // Steps of 50 m every 40 m over 10 km: the start tolerance keeps far more than 250 points, so the search
    // has to widen it before it can narrow in.
    std::vector<double> heights;
    for (int i = 0; i <= 1000; ++i)
        heights.push_back((i / 4) % 2 * 50.0);
    Polygon2D rough = profileOf(heights, 10);
    float slope = 0;
    const float start = static_cast<float>(0.001 * PolygonalLine2D(rough).getLength());
    const auto many = smoothProfile(rough, slope, 2, 0, start, 0);
    ASSERT_GT(many->getNumVertices(), 250);

    // Smoothing can change the profile it is given, so it is built again to give the search the
    // same input.
    rough = profileOf(heights, 10);
    const auto kept = smoothProfile(rough, slope, 1, 250, 0.0f, 0);
    ASSERT_NE(kept, nullptr);
    EXPECT_LE(kept->getNumVertices(), 250);
    EXPECT_GE(kept->getNumVertices(), 200);
    EXPECT_DOUBLE_EQ(kept->getPoint(0).x, 0.0);
    EXPECT_NEAR(kept->getPoint(kept->getNumVertices() - 1).x, 10000.0, 1e-6);
}

TEST(ProfileSmoothingTest, ReadingsEveryHundredMetresAtMostTwoHundredFifty)
{
    const struct {
        double end;
        std::size_t count;
        double step;
    } cases[] = { { 30000, 250, 120 }, { 12300, 124, 100 }, { 50, 1, 100 } };
    // 30 km in 250 parts gives steps of 120 m, and the last reading lies at 249 * 120 = 29880 m,
    // before the end. 12.3 km at 100 m gives 123 steps and 124 readings. 50 m is shorter than one
    // step and leaves only the start.
    for (const auto& c : cases) {
        Polygon2D smoothed;
        smoothed.addPoint(P2D(0, 100));
        smoothed.addPoint(P2D(c.end / 2, 200));
        smoothed.addPoint(P2D(c.end, 100));
        const std::vector<P2D> readings = resampleSmoothedProfile(smoothed);
        ASSERT_EQ(readings.size(), c.count) << c.end;
        EXPECT_DOUBLE_EQ(readings[0].y, 100.0);
        EXPECT_NEAR(readings.back().x, c.step * (c.count - 1), 1e-9) << c.end;
        if (c.count > 2) {
            EXPECT_NEAR(readings[1].x, c.step, 1e-9);
            // The first half climbs 100 m over half the length, so for 30 km the second reading is
            // 100 + 100 * 120 / 15000 = 100.8 m.
            EXPECT_NEAR(readings[1].y, 100.0 + 100.0 * c.step / (c.end / 2), 1e-9);
        }
    }
}

} // namespace
