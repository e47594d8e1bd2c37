/*
 * Scales a ground distance by the secant of the latitude that belongs to a northing. Long
 * distances go through floating point; the others find their interval in a table built once, then
 * interpolate the secant or, nearer the pole, divide by an interpolated cosine. The sign of y does
 * not matter, as the cosine is the same north and south.
 */
#include "Projects/WkCommon/Geometry/CosOfLatitude.h"

#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

struct LatitudeRow {
    uint32_t northing; // round(R ln tan(45 + lat / 2))
    uint32_t secant; // round(16384 / cos lat), Q14
    uint16_t cosine; // round(65536 cos lat), Q16; 65535 at the equator
    uint16_t halfDegrees;
};

constexpr int kRows = 64;
// The latitudes must ascend: the row search and the unsigned differences between neighbouring rows
// depend on it.
const double kLatitudes[kRows] = { 0, 3, 5, 8, 10, 12, 15, 17, 19, 21, 24, 26, 28, 30, 32, 34, 36, 38, 39, 41, 43, 45,
    46, 48, 49, 51, 52, 54, 55, 56, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 71.5, 72, 73, 73.5, 74, 75,
    75.5, 76, 76.5, 77, 77.5, 78, 78.5, 79, 79.5, 80, 80.5, 81, 85, 89 };

std::array<LatitudeRow, kRows> MakeTable()
{
    const double pi = std::acos(-1.0);
    std::array<LatitudeRow, kRows> table {};
    for (int r = 0; r < kRows; r++) {
        const double phi = kLatitudes[r] * pi / 180.0;
        LatitudeRow& row = table[static_cast<size_t>(r)];
        row.northing
            = static_cast<uint32_t>(std::lround(MercatorPosition::kEarthRadius * std::log(std::tan(pi / 4 + phi / 2))));
        row.secant = static_cast<uint32_t>(std::lround(16384.0 / std::cos(phi)));
        const long cosine = std::lround(65536.0 * std::cos(phi));
        // The equator's 65536 does not fit 16 bits, hence the cap.
        row.cosine = static_cast<uint16_t>(cosine > 65535 ? 65535 : cosine);
        row.halfDegrees = static_cast<uint16_t>(std::lround(kLatitudes[r] * 2));
    }
    return table;
}

const std::array<LatitudeRow, kRows>& Table()
{
    static const std::array<LatitudeRow, kRows> table = MakeTable();
    return table;
}

} // namespace

int32_t CosOfLatitude(uint32_t d, int32_t y)
{
    if (d > 65535) {
        const double latitude = 2.0 * std::atan(std::exp(y / MercatorPosition::kEarthRadius)) - std::acos(-1.0) / 2;
        const double units = std::round(d / std::cos(latitude));
        return std::abs(SecureCast<int32_t>(units));
    }
    const std::array<LatitudeRow, kRows>& table = Table();
    // Widened first, because the lowest int32 value has no positive counterpart in 32 bits.
    const uint32_t northing = static_cast<uint32_t>(std::abs(static_cast<int64_t>(y)));
    // A first guess of one row per 262144 units, corrected by the two loops below. A northing of
    // 1000000 gives row 3, 8 degrees, which already fits.
    int r = static_cast<int>(northing >> 18);
    if (r > kRows - 1)
        r = kRows - 1;
    while (r > 0 && northing < table[static_cast<size_t>(r)].northing)
        r--;
    // The last row has no successor: a northing at or beyond it uses the last interval.
    if (r > kRows - 2)
        r = kRows - 2;
    while (r < kRows - 2 && northing > table[static_cast<size_t>(r + 1)].northing)
        r++;
    const LatitudeRow& low = table[static_cast<size_t>(r)];
    const LatitudeRow& high = table[static_cast<size_t>(r + 1)];
    // 64-bit products: the cosine step times the offset overflows 32 bits in the 81 to 85 degree row.
    uint64_t t = northing - low.northing;
    uint64_t span = high.northing - low.northing;
    if (r >= 62) {
        t >>= 5;
        span >>= 5;
    }
    // The lower row decides, so the interval from 75.5 to 76 degrees still uses secants although
    // its upper one exceeds 65535.
    if (low.secant <= 65535) {
        const int64_t step = static_cast<int64_t>(high.secant) - static_cast<int64_t>(low.secant);
        const uint64_t secant = static_cast<uint64_t>(
            static_cast<int64_t>(low.secant) + step * static_cast<int64_t>(t) / static_cast<int64_t>(span));
        // At the 60 degree row the secant is 32768, so d = 1000 gives 2000; fractions are cut off,
        // not rounded.
        return static_cast<int32_t>((d * secant) >> 14);
    }
    uint64_t cosine = low.cosine - (static_cast<uint64_t>(low.cosine - high.cosine) * t) / span;
    if (cosine == 0)
        cosine = 1;
    // At 81 degrees the cosine is 10252, so d = 1000 gives 65536000 / 10252 = 6392.
    return static_cast<int32_t>((static_cast<uint64_t>(d) * 65536) / cosine);
}
