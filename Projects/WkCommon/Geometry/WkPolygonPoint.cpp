/*
 * Setters replace a coordinate but keep the flag bit stored alongside it.
 */
#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

int32_t WkPolygonPoint::Store(int32_t stored, int32_t value, int32_t line)
{
    if (value < kMinCoordinate || value > kMaxCoordinate)
        AssertionFailed("WkPolygonPoint", line);
    const uint32_t v = static_cast<uint32_t>(value);
    // Masking the XOR leaves only a difference in the flag bit; the second XOR then restores the
    // stored flag.
    return static_cast<int32_t>(((v ^ static_cast<uint32_t>(stored)) & kFlagBit) ^ v);
}

void WkPolygonPoint::SetX(const int& x)
{
    m_x = Store(m_x, x, 40);
}

void WkPolygonPoint::SetY(const int& y)
{
    m_y = Store(m_y, y, 50);
}
