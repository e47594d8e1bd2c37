#include "Projects/WkCommon/Geometry/MercatorPosition.h"

#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cmath>
#include <cstdlib>

namespace {

// The constants of the projection as the compiler's data were made with them.
const double kPiBy360 = 0.00872664625997;
const double kPiBy4 = 0.78539816339745;
const double kPiBy180 = 0.01745329252;
const double k360ByPi = 114.5915590262;

// The latitude (radians) at Mercator y.
double LatitudeOf(double y)
{
    return 2.0 * (std::atan(std::exp(y / MercatorPosition::kEarthRadius)) - kPiBy4);
}

} // namespace

MercatorPosition::MercatorPosition(int32_t x, int32_t y)
    : m_x(x)
    , m_y(y)
{
}

MercatorPosition::MercatorPosition(const WGSPosition& wgs)
{
    SetWGS(wgs.m_longitude, wgs.m_latitude);
}

void MercatorPosition::SetWGS(double longitude, double latitude)
{
    const double t = std::tan(latitude * kPiBy360 + kPiBy4);
    if (!(latitude > -90.0) || !(t > 0.0)) {
        WK_ASSERTION_FAILED();
        m_x = 0;
        m_y = 0;
        m_scale = 1.0;
        m_scaleValid = false;
        return;
    }
    m_x = SecureCast<int32_t>(std::round(longitude * kMetresPerDegree));
    m_y = SecureCast<int32_t>(std::round(std::log(t) * kEarthRadius));
    m_scale = std::cos(latitude * kPiBy180);
    m_scaleValid = true;
}

bool MercatorPosition::AssignWGS(const WGSPosition& wgs)
{
    SetWGS(wgs.m_longitude, wgs.m_latitude);
    return !(m_x == 0 && m_y == 0 && m_scale == 1.0);
}

WGSPosition MercatorPosition::GetWGS() const
{
    return WGSPosition(m_x / kMetresPerDegree, (std::atan(std::exp(m_y / kEarthRadius)) - kPiBy4) * k360ByPi);
}

double MercatorPosition::GetScale() const
{
    if (!m_scaleValid) {
        m_scale = std::cos(LatitudeOf(m_y));
        m_scaleValid = true;
    }
    return m_scale;
}

int32_t MercatorPosition::DistanceCm(const MercatorPosition& other) const
{
    const double dx = static_cast<double>(static_cast<int64_t>(other.m_x) - m_x);
    const double dy = static_cast<double>(static_cast<int64_t>(other.m_y) - m_y);
    // Truncated after an allowance of a millionth of a centimetre for the rounding of the scales: a
    // position a few metres off the equator has a scale 1e-13 below 1, which must not cost the
    // 5 metres from (0, 0) to (3, 4) a centimetre.
    const double cm = std::sqrt(dx * dx + dy * dy) * ((GetScale() + other.GetScale()) / 2.0) * 100.0 + 1e-6;
    if (!(cm < 2147483647.0))
        return 2147483647;
    return static_cast<int32_t>(cm);
}

uint32_t MercatorPosition::MetresToUnits(double y, uint32_t metres)
{
    const double units = metres / std::cos(LatitudeOf(std::round(y)));
    if (!(units <= 4294967295.0))
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(units);
}
