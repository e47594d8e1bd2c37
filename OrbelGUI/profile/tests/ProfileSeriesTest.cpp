#include "ProfileTestSupport.h"

#include "OrbelGUI/profile/ProfileSeries.h"

#include <QDateTime>

#include <cmath>

namespace {

class ProfileSeriesTest : public ProfileFixture { };

auto withHeight(double h)
{
    return [h](PathPoint& p) { p.setHeight(h); };
}

TEST_F(ProfileSeriesTest, ResamplesSegmentsIntoStepsOfAtMostTwentyMetres)
{
    struct Case {
        double length;
        int samples;
    } cases[] = { { 0, 2 }, { 19.9, 2 }, { 20, 3 }, { 39.9, 3 }, { 45, 4 } };
    for (const Case& c : cases) {
        auto path = line({ point(0), point(c.length) });
        ProfileSeries series(path.get());
        series.update();
        ASSERT_EQ(series.sampleCount(), c.samples) << c.length;
        EXPECT_TRUE(series.sampleAt(0)->testFlag(ProfileSeries::pathPointMark));
        EXPECT_TRUE(series.sampleAt(c.samples - 1)->testFlag(ProfileSeries::pathPointMark));
        for (int i = 1; i + 1 < c.samples; ++i)
            EXPECT_FALSE(series.sampleAt(i)->testFlag(ProfileSeries::pathPointMark));
    }
    auto path = line({ point(0), point(45) });
    ProfileSeries series(path.get());
    series.update();
    const auto x = series.xValues(false, false);
    ASSERT_TRUE(x);
    EXPECT_NEAR((*x)[1], 0.015, 1e-9);
    EXPECT_NEAR((*x)[2], 0.030, 1e-9);
    EXPECT_NEAR((*x)[3], 0.045, 1e-9);
    const auto marked = series.xValues(false, true);
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->size(), 2u);
}

TEST_F(ProfileSeriesTest, EmptyAndSinglePointPathsGiveNothingToChart)
{
    auto empty = line({});
    ProfileSeries none(empty.get());
    EXPECT_TRUE(none.update());
    EXPECT_EQ(none.sampleCount(), 0);
    EXPECT_EQ(none.availableKinds(), 0);
    EXPECT_FALSE(none.xValues(false, false));
    ASSERT_TRUE(none.values(1, false, false));
    EXPECT_TRUE(none.values(1, false, false)->empty());
    EXPECT_FALSE(none.values(64, false, false));
    EXPECT_EQ(none.length3D(), 0);
    EXPECT_EQ(none.heightAt(10), 0);
    EXPECT_EQ(none.sampleAtDistance(5).position().x, 0);

    planeModel(300);
    auto one = line({ point(0) });
    ProfileSeries single(one.get());
    single.update();
    ASSERT_EQ(single.sampleCount(), 1);
    EXPECT_DOUBLE_EQ(single.sampleAt(0)->height(), 300);
    EXPECT_FALSE(single.xValues(false, false));
    // One sample: its extremes, no weight for the mean, 1 mm along the slope.
    EXPECT_DOUBLE_EQ(single.maxHeight(), 300);
    EXPECT_DOUBLE_EQ(single.minHeight(), 300);
    EXPECT_EQ(single.meanHeight(), 0);
    EXPECT_NEAR(single.length3D(), 0.001, 1e-12);
    EXPECT_EQ(single.length2D(), 0);
}

TEST_F(ProfileSeriesTest, HeightsComeFromThePointsTheModelOrBridgeRamps)
{
    planeModel(100);
    // Heights only where both ends of a segment have one; the model's height elsewhere.
    auto path = line({ point(0, withHeight(500)), point(20), point(40, withHeight(520)), point(60, withHeight(540)) });
    ProfileSeries series(path.get());
    series.update();
    ASSERT_EQ(series.sampleCount(), 7);
    EXPECT_DOUBLE_EQ(series.sampleAt(0)->height(), 500);
    EXPECT_DOUBLE_EQ(series.sampleAt(1)->height(), 100);
    EXPECT_DOUBLE_EQ(series.sampleAt(2)->height(), 100); // point(20) has none
    EXPECT_DOUBLE_EQ(series.sampleAt(4)->height(), 100); // B has one, A does not: the model's
    EXPECT_DOUBLE_EQ(series.sampleAt(5)->height(), 530);
    EXPECT_DOUBLE_EQ(series.sampleAt(6)->height(), 540);

    // A bridge from mode 3 to mode 4 ramps between its end heights over the model's 100 m.
    auto bridgeMode = [](int mode, double h) {
        return [mode, h](PathPoint& p) {
            p.setBridgeMode(mode);
            if (h >= 0)
                p.setHeight(h);
        };
    };
    auto bridge = line({ point(0, bridgeMode(3, 200)), point(40, bridgeMode(1, -1)), point(80, bridgeMode(4, 240)) });
    ProfileSeries ramp(bridge.get());
    ramp.update();
    ASSERT_EQ(ramp.sampleCount(), 7);
    // 40 m segments give three steps each; the ramp rises 40 m over 80 m.
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(ramp.sampleAt(i)->height(), 200 + i * (40.0 / 3) / 2, 1e-9) << i;

    // A section that starts and never ends is not bridged.
    auto open = line({ point(0, bridgeMode(3, 200)), point(40, bridgeMode(1, -1)), point(80, bridgeMode(1, -1)) });
    ProfileSeries notBridged(open.get());
    notBridged.update();
    EXPECT_DOUBLE_EQ(notBridged.sampleAt(3)->height(), 100);
}

TEST_F(ProfileSeriesTest, DerivesGradientsSpeedsAndTimesForABareTrack)
{
    planeModel(100, 0.05); // 5 % uphill towards the east
    auto path = line({ point(0), point(1000) });
    ProfileSeries series(path.get());
    series.update();
    EXPECT_TRUE(series.hasGeoPositions());
    EXPECT_TRUE(series.hasHeights());
    EXPECT_TRUE(series.hasGradients());
    EXPECT_TRUE(series.hasSpeeds());
    EXPECT_TRUE(series.hasTimes());
    EXPECT_FALSE(series.hasPulse());
    EXPECT_EQ(series.availableKinds(), 7);
    const PathPoint* mid = series.sampleAt(25);
    EXPECT_NEAR(mid->inclination(), 0.05, 1e-3);
    EXPECT_NEAR(mid->speed() * 3.6, 8.0, 1e-2);
    EXPECT_EQ(series.sampleAt(0)->dateTime(), QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime));
    // 1000 m at 8 km/h: 450 s.
    EXPECT_NEAR(series.duration(), 450, 2);

    // At or south of 10 degrees: model heights, nothing derived.
    auto south = line({ point(0, {}, 1000000), point(100, {}, 1000000) });
    ProfileSeries tropic(south.get());
    tropic.update();
    EXPECT_FALSE(tropic.hasGeoPositions());
    EXPECT_FALSE(tropic.hasGradients());
    EXPECT_FALSE(tropic.hasSpeeds());
    EXPECT_FALSE(tropic.hasTimes());
}

TEST_F(ProfileSeriesTest, SpeedLookupFollowsTheFiveProfileSpeeds)
{
    auto path = line({ point(0), point(10) });
    ProfileSeries series(path.get());
    const struct {
        double gradient, kmh;
    } cases[]
        = { { 0, 10 }, { 0.05, 8 }, { 0.1, 4 }, { -0.05, 12 }, { -0.1, 16 }, { 0.15, 2 }, { -0.15, 20 }, { 0.025, 9 } };
    for (const auto& c : cases)
        EXPECT_NEAR(series.speedForGradient(c.gradient) * 3.6, c.kmh, 1e-4) << c.gradient;
}

TEST_F(ProfileSeriesTest, SpeedsFromTimeStampsSpanMidnightAndDays)
{
    // Mended: whole date-times, so a track over midnight keeps its speeds.
    const QDateTime t0(QDate(2020, 5, 1), QTime(23, 59, 50), Qt::UTC);
    auto path = line({ point(0, [&](PathPoint& p) { p.setDateTime(t0); }),
        point(10, [&](PathPoint& p) { p.setDateTime(t0.addSecs(10)); }),
        point(20, [&](PathPoint& p) { p.setDateTime(t0.addSecs(20)); }) });
    ProfileSeries series(path.get());
    series.update();
    ASSERT_TRUE(series.hasSpeeds());
    for (int i = 0; i < series.sampleCount(); ++i)
        EXPECT_NEAR(series.sampleAt(i)->speed(), 1.0, 1e-9) << i;
    EXPECT_EQ(series.duration(), 20);
}

TEST_F(ProfileSeriesTest, OwnSpeedsWithoutTimesGiveTheTimeStamps)
{
    auto speed = [](double v) { return [v](PathPoint& p) { p.setSpeed(v); }; };
    auto path = line({ point(0, speed(2)), point(40, speed(2)), point(80) });
    ProfileSeries series(path.get());
    series.update();
    EXPECT_TRUE(series.hasTimes());
    // 40 m at 2 m/s, then 40 m at the speed used before (2 m/s): 40 s.
    EXPECT_EQ(series.duration(), 40);
    EXPECT_FALSE(series.sampleAt(4)->hasSpeed());
}

TEST_F(ProfileSeriesTest, SmoothingStartsAtTenMetres)
{
    auto pulse = [](double v) { return [v](PathPoint& p) { p.setPulse(v); }; };
    auto path = line({ point(0, pulse(100)), point(9.5, pulse(200)) });
    ProfileSeries series(path.get());
    series.setSmoothingWidth(9.9);
    series.update();
    EXPECT_DOUBLE_EQ(series.sampleAt(0)->pulse(), 100);
    series.setSmoothingWidth(10);
    EXPECT_TRUE(series.update());
    const double w = std::exp(-std::pow(95 / 25.0, 2) / 2); // kernel at 0.95, between K[95] and K[96]
    EXPECT_NEAR(series.sampleAt(0)->pulse(), (100 + w * 200) / (1 + w), 1e-3);
    EXPECT_NEAR(series.sampleAt(1)->pulse(), (200 + w * 100) / (1 + w), 1e-3);
}

TEST_F(ProfileSeriesTest, UpdateRebuildsOnlyWhenSomethingChanged)
{
    auto path = line({ point(0, withHeight(10)), point(100, withHeight(20)) });
    ProfileSeries series(path.get());
    EXPECT_TRUE(series.update());
    EXPECT_TRUE(series.update()); // the second check still sees new samples
    EXPECT_FALSE(series.update());
    series.setSmoothingWidth(0);
    EXPECT_FALSE(series.update());
    // New speeds give new samples, which the next check sees once more.
    series.setSpeeds(1, 1, 1, 1, 1);
    EXPECT_TRUE(series.update());
    EXPECT_TRUE(series.update());
    EXPECT_FALSE(series.update());
    path->pointAt(1)->setHeight(60);
    path->notifyPointChanged(1);
    EXPECT_TRUE(path->pointsChanged());
    EXPECT_TRUE(series.update());
    EXPECT_FALSE(path->pointsChanged());
    EXPECT_DOUBLE_EQ(series.heightAt(100), 60);
}

TEST_F(ProfileSeriesTest, LookupCacheDoesNotOutliveARebuild)
{
    auto path = line({ point(0, withHeight(10)), point(100, withHeight(20)) });
    ProfileSeries series(path.get());
    series.update();
    EXPECT_NEAR(series.heightAt(50), 15, 1e-9);
    path->pointAt(1)->setHeight(30);
    path->notifyPointChanged(1);
    series.update();
    EXPECT_NEAR(series.heightAt(50.005), 20, 2e-3); // mended: not the 15 of the old build
}

TEST_F(ProfileSeriesTest, LookupsAtTheEndsAndOverTime)
{
    const QDateTime t0(QDate(2020, 5, 1), QTime(10, 0), Qt::UTC);
    auto path = line({ point(0,
                           [&](PathPoint& p) {
                               p.setDateTime(t0);
                               p.setHeight(0);
                           }),
        point(600, [&](PathPoint& p) {
            p.setDateTime(t0.addSecs(600));
            p.setHeight(60);
        }) });
    ProfileSeries series(path.get());
    series.update();
    EXPECT_DOUBLE_EQ(series.length2D(), 600);
    EXPECT_DOUBLE_EQ(series.heightAt(600), 60);
    EXPECT_DOUBLE_EQ(series.heightAt(-1), 0);
    EXPECT_DOUBLE_EQ(series.distanceAtTime(10), 600);
    EXPECT_DOUBLE_EQ(series.distanceAtTime(0), 0);
    // 31 steps of 19.35 m, time stamps in whole seconds: close, not exact.
    EXPECT_NEAR(series.distanceAtTime(5), 300, 1);
    EXPECT_DOUBLE_EQ(series.timeAtDistance(0.6), 10);
    EXPECT_NEAR(series.timeAtDistance(0.15), 2.5, 0.02);
    EXPECT_NEAR(series.valueAt(300, false, 1, false), 30, 1e-9);
    EXPECT_NEAR(series.valueAt(300, true, 1, false), 30, 0.1); // 300 s = 5 min = 300 m
    EXPECT_EQ(series.valueAt(-1, false, 1, false), 0);
    EXPECT_EQ(series.valueAt(700, false, 1, false), 0);
    EXPECT_EQ(series.valueAt(300, false, 3, false), 0);
    EXPECT_NEAR(series.valueAt(300, false, 4, true), 1000 / 1.0 / 60, 1e-3);
    const auto minutes = series.xValues(true, false);
    ASSERT_TRUE(minutes);
    EXPECT_DOUBLE_EQ(minutes->back(), 10);
}

// The profile measures the line the line's page measures: its horizontal length is the line's
// length, and the length it shows is that length along the slope of the terrain, a little more on a
// hill (10 % here, along the x axis only).
TEST_F(ProfileSeriesTest, TheProfilesLengthIsTheLinesLengthAlongTheSlope)
{
    planeModel(500, 0.1);
    auto path = line({ point(0), point(1000), point(1000, {}, originY + 800), point(2500, {}, originY + 800) });
    ProfileSeries series(path.get());
    series.setSmoothingWidth(0);
    series.update();
    EXPECT_NEAR(series.length2D(), path->length(), 1e-6);
    EXPECT_NEAR(path->length(), 3300, 1e-6);
    const double alongTheSlope = std::hypot(1000, 100) + 800 + std::hypot(1500, 150);
    EXPECT_NEAR(series.length3D(), alongTheSlope, 0.5);
}

TEST_F(ProfileSeriesTest, PaceOfAStandstill)
{
    auto path = line({ point(0, [](PathPoint& p) { p.setSpeed(0); }), point(10, [](PathPoint& p) { p.setSpeed(0); }) });
    ProfileSeries series(path.get());
    series.update();
    const auto pace = series.values(4, true, false);
    ASSERT_TRUE(pace);
    EXPECT_NEAR(pace->front(), 10000, 1e-3);
    EXPECT_TRUE(std::isnan(series.valueAt(5, false, 4, true)));
}

TEST_F(ProfileSeriesTest, StatisticsEdgeCases)
{
    // 20 m steps climbing 5 mm add nothing, 2 cm add each rise.
    struct Case {
        double rise, ascent;
    } cases[] = { { 0.005, 0 }, { 0.02, 0.08 } };
    for (const Case& c : cases) {
        std::vector<PathPoint> points;
        for (int i = 0; i <= 4; ++i)
            points.push_back(point(20 * i, withHeight(100 + c.rise * i)));
        auto path = line(points);
        ProfileSeries series(path.get());
        series.update();
        EXPECT_NEAR(series.totalAscent(), c.ascent, 1e-9) << c.rise;
        EXPECT_EQ(series.totalDescent(), 0);
    }
    // Gradients of exactly 0.001 count neither way; -0.0011 is a descent.
    auto incl = [](double g) {
        return [g](PathPoint& p) {
            p.setInclination(g);
            p.setHeight(0);
        };
    };
    auto flat = line({ point(0, incl(0.001)), point(10, incl(-0.0011)) });
    ProfileSeries gentle(flat.get());
    gentle.update();
    EXPECT_EQ(gentle.maxClimb(), 0);
    EXPECT_NEAR(gentle.maxDescent(), 0.0011, 1e-12);

    // 12 km along the slope in 3600 s: 3.333 m/s whatever the points' speeds.
    const QDateTime t0(QDate(2020, 5, 1), QTime(10, 0), Qt::UTC);
    auto timed = line({ point(0,
                            [&](PathPoint& p) {
                                p.setDateTime(t0);
                                p.setSpeed(1);
                            }),
        point(12000, [&](PathPoint& p) {
            p.setDateTime(t0.addSecs(3600));
            p.setSpeed(1);
        }) });
    ProfileSeries hour(timed.get());
    hour.update();
    EXPECT_NEAR(hour.meanSpeed(), 12000.0 / 3600, 1e-3);

    // A gap in the pulse: a value is weighted by the distance back to the previous pulse.
    auto pulse = [](double v) { return [v](PathPoint& p) { p.setPulse(v); }; };
    auto sparse = line({ point(0, pulse(100)), point(10, pulse(200)), point(20), point(30), point(40, pulse(50)),
        point(50, pulse(60)) });
    ProfileSeries beats(sparse.get());
    beats.update();
    // Samples with pulse: 0 (weight 0), 10 (weight 10), 50 (weight 10 + the 30 m gap).
    EXPECT_NEAR(beats.meanPulse(), (10 * 200 + 40 * 60) / 50.0, 1e-9);
    EXPECT_EQ(beats.maxPulse(), 200);
    EXPECT_EQ(beats.minPulse(), 60);
}

TEST_F(ProfileSeriesTest, HeightsIntegratedFromGradientsStartAtTheLowest)
{
    auto incl = [](double g) { return [g](PathPoint& p) { p.setInclination(g); }; };
    auto path = line({ point(0, incl(-0.1)), point(20, incl(-0.1)), point(40, incl(0.1)) });
    ProfileSeries series(path.get());
    series.update();
    ASSERT_TRUE(series.hasHeights());
    // Samples every 10 m with gradients -0.1, -0.1, -0.1, 0, 0.1; lifted by the lowest, -2.5 m.
    const double expected[] = { 2.5, 1.5, 0.5, 0, 0.5 };
    ASSERT_EQ(series.sampleCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(series.sampleAt(i)->height(), expected[i], 1e-9) << i;
    EXPECT_NEAR(series.minHeight(), 0, 1e-9);
}

} // namespace
