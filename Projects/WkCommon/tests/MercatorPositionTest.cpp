#include "AssertionRecorder.h"

#include "Projects/WkCommon/Geometry/MercatorPosition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace mercator_position_test {

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(MercatorPosition, ProjectsWgsPositions)
{
    struct {
        double longitude;
        double latitude;
        int32_t x;
        int32_t y;
        bool assigned; // AssignWGS: the result is not the origin
    } const cases[] = {
        { 0.0, 0.0, 0, 0, false },
        { 9.0, 48.0, 1000754, 6100021, true }, // round(ln(tan(69 degrees)) * 6371000)
        { -9.0, -48.0, -1000754, -6100021, true }, // half away from zero on both sides
        { 0.0, 60.0, 0, 8390339, true },
        { 180.0, 0.0, 20015087, 0, true },
    };
    for (const auto& c : cases) {
        AssertionRecorder reports;
        MercatorPosition position;
        EXPECT_EQ(position.AssignWGS(WGSPosition(c.longitude, c.latitude)), c.assigned) << c.latitude;
        EXPECT_EQ(position.m_x, c.x) << c.longitude;
        EXPECT_EQ(position.m_y, c.y) << c.latitude;
        EXPECT_NEAR(position.GetScale(), std::cos(c.latitude * M_PI / 180.0), 1e-9);
        EXPECT_EQ(reports.Count(), 0u);

        // And back, to within the rounding to whole metres.
        const WGSPosition back = MercatorPosition(WGSPosition(c.longitude, c.latitude)).GetWGS();
        EXPECT_NEAR(back.m_longitude, c.longitude, 1e-5);
        EXPECT_NEAR(back.m_latitude, c.latitude, 1e-5);
    }
}

TEST(MercatorPosition, RefusesLatitudesWithoutAProjection)
{
    // At -90 degrees and beyond the logarithm would be infinite; far past 90 the tangent is negative.
    for (double latitude : { -90.0, -120.0, 135.0, kNaN }) {
        AssertionRecorder reports;
        MercatorPosition position(5, 7);
        EXPECT_FALSE(position.AssignWGS(WGSPosition(10.0, latitude))) << latitude;
        EXPECT_EQ(position.m_x, 0);
        EXPECT_EQ(position.m_y, 0);
        EXPECT_EQ(reports.Count(), 1u) << latitude;
        // Its scale is not known: it comes from y = 0, the equator.
        EXPECT_DOUBLE_EQ(position.GetScale(), 1.0);
    }
    AssertionRecorder reports;
    MercatorPosition nearPole;
    nearPole.SetWGS(0.0, 89.9);
    EXPECT_GT(nearPole.m_y, 30000000);
    EXPECT_EQ(reports.Count(), 0u);
}

TEST(MercatorPosition, MeasuresGroundDistancesInCentimetres)
{
    EXPECT_EQ(MercatorPosition(0, 0).DistanceCm(MercatorPosition(3, 4)), 500);
    EXPECT_EQ(MercatorPosition(3, 4).DistanceCm(MercatorPosition(0, 0)), 500);
    EXPECT_EQ(MercatorPosition(-3, 4).DistanceCm(MercatorPosition(0, 0)), 500);

    // At 60 degrees a Mercator metre is half a metre on the ground; scales not yet known come from y.
    const MercatorPosition north(0, 8390339);
    EXPECT_NEAR(north.GetScale(), 0.5, 1e-6);
    EXPECT_EQ(north.DistanceCm(MercatorPosition(1000, 8390339)), 49999);
    MercatorPosition projected;
    projected.SetWGS(0.0, 60.0);
    EXPECT_EQ(projected.DistanceCm(MercatorPosition(1000, 8390339)), 49999);

    // The mean of both scales.
    const int32_t mixed = MercatorPosition(0, 0).DistanceCm(MercatorPosition(0, 8390339));
    EXPECT_NEAR(mixed, 8390339.0 * 0.75 * 100.0, 100.0);

    // Beyond 2^31 - 1 centimetres the result stays there.
    EXPECT_EQ(MercatorPosition(-1000000000, 0).DistanceCm(MercatorPosition(1000000000, 0)), 2147483647);
    EXPECT_EQ(MercatorPosition(0, 0).DistanceCm(MercatorPosition(21474836, 0)), 2147483600);
}

TEST(MercatorPosition, ConvertsMetresIntoUnitsAtALatitude)
{
    EXPECT_EQ(MercatorPosition::MetresToUnits(0.0, 100), 100u);
    EXPECT_EQ(MercatorPosition::MetresToUnits(0.0, 4294967295u), 4294967295u);
    EXPECT_EQ(MercatorPosition::MetresToUnits(8390339.0, 1000), 2000u);
    EXPECT_EQ(MercatorPosition::MetresToUnits(-8390339.0, 1000), 2000u);
    EXPECT_EQ(MercatorPosition::MetresToUnits(8390339.0, 3000000000u), 0xFFFFFFFFu);
    EXPECT_EQ(MercatorPosition::MetresToUnits(8390339.0, 0), 0u);
}

} // namespace

} // namespace mercator_position_test
