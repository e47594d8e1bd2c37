/*
 * Locates points on polylines and measures along them. The segment search is the base: the
 * distance, the partial line and the length to a foot all start from the segment index or foot it
 * yields. Lengths are in the unit of the coordinates.
 */
#include "searchrouting/engines/graph/PolylineOps.h"

#include "geometry/base/LineSegment2D.h"

#include <cmath>
#include <limits>

double pointDistance(const P2D& a, const P2D& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

int nearestSegment(const std::vector<P2D>& polyline, const P2D& point, P2D& foot)
{
    int best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
        // A local foot keeps the caller's foot tied to the best segment; with fewer than two
        // points it stays untouched.
        P2D nearest;
        const double d = LineSegment2D(polyline[i], polyline[i + 1]).distance(point, nearest);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
            foot = nearest;
        }
    }
    return best;
}

double distanceToPolyline(const std::vector<P2D>& polyline, const P2D& point, P2D& foot)
{
    if (polyline.empty())
        return std::numeric_limits<double>::max();
    if (polyline.size() == 1)
        return pointDistance(polyline[0], point);
    nearestSegment(polyline, point, foot);
    return pointDistance(foot, point);
}

std::vector<P2D> subPolyline(const P2D& a, const std::vector<P2D>& polyline, const P2D& b)
{
    P2D foot;
    const int i = nearestSegment(polyline, a, foot);
    const int k = nearestSegment(polyline, b, foot);
    // The points a and b are inserted as given, not their feet, so callers pass points already on
    // the line.
    std::vector<P2D> result { a };
    const int count = static_cast<int>(polyline.size());
    // With a on segment 0 and b on segment 2 this adds vertices 1 and 2; the other way round it
    // adds 2, then 1. On one shared segment nothing lies between them.
    if (k >= i) {
        for (int v = i + 1; v <= k && v < count; ++v)
            result.push_back(polyline[v]);
    } else {
        for (int v = i; v >= k + 1; --v)
            if (v < count)
                result.push_back(polyline[v]);
    }
    result.push_back(b);
    return result;
}

double polylineLength(const std::vector<P2D>& polyline)
{
    double length = 0;
    for (std::size_t i = 0; i + 1 < polyline.size(); ++i)
        length += pointDistance(polyline[i], polyline[i + 1]);
    return length;
}

double lengthToFoot(const std::vector<P2D>& polyline, const P2D& point)
{
    if (polyline.size() < 2)
        return 0;
    P2D foot;
    const int s = nearestSegment(polyline, point, foot);
    double length = 0;
    for (int i = 0; i < s; ++i)
        length += pointDistance(polyline[i], polyline[i + 1]);
    // For (0,0), (10,0), (10,10) and the point (12,4), the foot is (10,4) on segment 1, giving 10
    // + 4 = 14.
    return length + pointDistance(polyline[s], foot);
}
