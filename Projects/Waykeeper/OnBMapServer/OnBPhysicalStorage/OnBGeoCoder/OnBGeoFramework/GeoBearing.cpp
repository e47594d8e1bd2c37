/*
 * Compares 10000 * |dx / dy| with a tangent table by a halving search, then uses the signs to
 * place the angle in its quadrant.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/GeoBearing.h"

#include <cmath>
#include <cstdlib>

namespace {

// T[k] = floor(10000 tan((k + 1) degrees)), k = 0 .. 88.
struct TangentTable {
    int64_t values[89];
    TangentTable()
    {
        // The added 1e-9 keeps a tangent of 45 degrees computed just under 1 from being floored to
        // 9999.
        const long double pi = 3.141592653589793238462643383279L;
        for (int k = 0; k < 89; k++)
            values[k] = static_cast<int64_t>(std::floor(10000.0L * std::tan((k + 1) * pi / 180.0L) + 1e-9L));
    }
};

const TangentTable& Tangents()
{
    static const TangentTable table;
    return table;
}

} // namespace

int32_t GetBearing(int32_t dx, int32_t dy)
{
    if (dy == 0)
        return dx < 0 ? 270 : 90;
    if (dx == 0)
        return dy < 0 ? 180 : 0;
    const int64_t r = std::llabs(static_cast<int64_t>(dx) * 10000 / dy);
    const int64_t* t = Tangents().values;
    if (r >= t[88])
        return dx < 0 ? 270 : 90;
    // Steps run 22, 11, 5, 2, 1, so d stays within 3..85 and t[d + 1] inside the table.
    int32_t d = 44;
    int32_t step = 44;
    for (;;) {
        step /= 2;
        if ((t[d] <= r && r < t[d + 1]) || step == 0)
            break;
        d += r < t[d] ? -step : step;
    }
    if (dx > 0)
        return dy > 0 ? d : 180 - d;
    return dy < 0 ? 180 + d : 360 - d;
}
