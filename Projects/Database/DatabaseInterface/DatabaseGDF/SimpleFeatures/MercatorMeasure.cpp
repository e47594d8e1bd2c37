/*
 * Measures on a plane of integer Mercator metres: the scale at a given y, the ground distance of
 * two positions and the projection of a point onto a segment. The distance is corrected by scale,
 * while the projection works purely in plane units.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/MercatorMeasure.h"

#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"

#include <cmath>

namespace {

const double kEarthRadius = 6371000.0;
const double kQuarterPi = 0.78539816339745;

} // namespace

double MercatorMeasure::ScaleAt(int32_t y)
{
    // The inner term is half the latitude. At y = 0 the scale is 1; near y = 8390339, latitude 60
    // degrees, it is about 0.5.
    return std::cos(2.0 * (std::atan(std::exp(y / kEarthRadius)) - kQuarterPi));
}

int32_t MercatorMeasure::DistanceCm(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Widening to double first keeps the difference of two far-apart coordinates from overflowing
    // int32_t.
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    const double centimetres = std::sqrt(dx * dx + dy * dy) * (ScaleAt(y1) + ScaleAt(y2)) / 2.0 * 100.0;
    // Capped before the cast, as converting a double outside the int32_t range is undefined.
    if (!(centimetres < 2147483647.0))
        return 2147483647;
    return static_cast<int32_t>(centimetres);
}

bool MercatorMeasure::ProjectPoint(
    const WkPolygonPoint& p1, const WkPolygonPoint& p2, const WkPolygonPoint& point, double& distance, WkPolygonPoint& foot)
{
    const int64_t sx = int64_t(p2.GetX()) - p1.GetX();
    const int64_t sy = int64_t(p2.GetY()) - p1.GetY();
    const int64_t squaredLength = sx * sx + sy * sy;
    // Coinciding ends give no direction, and the division below would be by zero.
    if (squaredLength == 0)
        return false;
    const int64_t dot = (int64_t(point.GetX()) - p1.GetX()) * sx + (int64_t(point.GetY()) - p1.GetY()) * sy;
    // t is the foot's fraction of the way from p1 to p2, both ends included. For p1 (0, 0), p2
    // (10, 0) and point (4, 3), it is 40 / 100 = 0.4, giving foot (4, 0) and distance 3.
    const double t = static_cast<double>(dot) / static_cast<double>(squaredLength);
    if (t < 0.0 || t > 1.0)
        return false;
    const int32_t fx = static_cast<int32_t>(p1.GetX() + t * static_cast<double>(sx));
    const int32_t fy = static_cast<int32_t>(p1.GetY() + t * static_cast<double>(sy));
    // foot must not be the same object as point, whose coordinates are read again below.
    foot.SetX(fx);
    foot.SetY(fy);
    const double ex = static_cast<double>(point.GetX()) - fx;
    const double ey = static_cast<double>(point.GetY()) - fy;
    distance = std::sqrt(ex * ex + ey * ey);
    return true;
}
