// The map units of a ground distance at a northing: exact above 65535 m, from the latitude table
// below.
#include "Projects/WkCommon/Geometry/CosOfLatitude.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cos_of_latitude_test {

namespace {

int32_t NorthingOf(double latitude)
{
    const double pi = std::acos(-1.0);
    return static_cast<int32_t>(std::lround(6371000.0 * std::log(std::tan(pi / 4 + latitude * pi / 360))));
}

double Exact(uint32_t d, double latitude)
{
    return d / std::cos(latitude * std::acos(-1.0) / 180);
}

} // namespace

TEST(CosOfLatitude, TableRowsGiveTheirSecant)
{
    EXPECT_EQ(CosOfLatitude(20000, 0), 20000) << "the equator";
    EXPECT_EQ(CosOfLatitude(20000, NorthingOf(60)), 40000) << "secant 2 in Q14";
    EXPECT_EQ(CosOfLatitude(20000, -NorthingOf(60)), 40000) << "southern latitudes alike";
    EXPECT_EQ(CosOfLatitude(0, NorthingOf(45)), 0);
}

TEST(CosOfLatitude, LongDistancesAreComputedExactly)
{
    for (double latitude : { 0.0, 12.5, 48.0, 71.2, 84.0 }) {
        const int32_t y = NorthingOf(latitude);
        const double phi = 2 * std::atan(std::exp(y / 6371000.0)) - std::acos(-1.0) / 2;
        EXPECT_EQ(CosOfLatitude(180000, y), static_cast<int32_t>(std::lround(180000 / std::cos(phi)))) << latitude;
    }
}

TEST(CosOfLatitude, ShortDistancesFollowTheCosineAtEveryLatitude)
{
    // Between 75.5 and 76 degrees and between 81 and 85 the interpolation's products exceed 32 bits.
    // Beyond 81 degrees the rows lie 4 degrees apart, and the interpolated cosine is a few per cent off.
    for (double latitude = 0.0; latitude < 85.0; latitude += 0.7) {
        for (uint32_t d : { 100u, 20000u, 45000u, 65535u }) {
            const double exact = Exact(d, latitude);
            const double tolerance = latitude > 81 ? 0.05 : 0.012;
            EXPECT_NEAR(CosOfLatitude(d, NorthingOf(latitude)), exact, exact * tolerance + 1) << latitude << " " << d;
        }
    }
    // The last interval (85 to 89 degrees) is coarse: the units lie between those of its two rows.
    for (double latitude = 85.0; latitude < 89.0; latitude += 0.5) {
        const int32_t units = CosOfLatitude(65535, NorthingOf(latitude));
        EXPECT_GE(units, Exact(65535, 85) * 0.999) << latitude;
        EXPECT_LE(units, Exact(65535, 89) * 1.001) << latitude;
    }
}

} // namespace cos_of_latitude_test
