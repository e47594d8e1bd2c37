/*
 * Rates a label candidate by the free room around it inside a polygon that may have holes.
 * ComputeFitness first asks IsInside, which walks the rings through IsInsideRing, and then takes
 * the smallest distance to the ring segments and their end points. That distance is kept in
 * m_distance and, squared and set against the polygon's area, becomes the fitness byte. Ring ends
 * are read from the flag bit in the raw m_y, while the geometry goes through GetX and GetY.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/GeneticPoint.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>

double GeneticPoint::Distance(const WkPolygonPoint& a, const WkPolygonPoint& b)
{
    const double dx = static_cast<double>(a.GetX()) - b.GetX();
    const double dy = static_cast<double>(a.GetY()) - b.GetY();
    return std::sqrt(dx * dx + dy * dy);
}

bool GeneticPoint::DistanceToSegment(const MapMercatorLine& segment, double& distance) const
{
    const double ax = segment.m_p1.GetX();
    const double ay = segment.m_p1.GetY();
    const double dx = segment.m_p2.GetX() - ax;
    const double dy = segment.m_p2.GetY() - ay;
    const double squared = dx * dx + dy * dy;
    if (squared == 0)
        return false;
    // t is the foot's place along the segment, 0 at m_p1 and 1 at m_p2: for (0,0)-(10,0) and the
    // point (3,4), t = 30 / 100 = 0.3, the foot is (3,0) and the distance 4.
    const double t = ((m_position.GetX() - ax) * dx + (m_position.GetY() - ay) * dy) / squared;
    if (t < 0 || t > 1)
        return false;
    const WkPolygonPoint foot(static_cast<int32_t>(ax + t * dx), static_cast<int32_t>(ay + t * dy));
    distance = Distance(m_position, foot);
    return true;
}

// Works on the raw m_x and m_y, so a flag bit still set in the vector would distort the result;
// (3,4) gives (4,-3) and length 5.
WkPolygonPoint GeneticPoint::Perpendicular(const WkPolygonPoint& vector, double& length)
{
    length = std::sqrt(static_cast<double>(vector.m_x) * vector.m_x + static_cast<double>(vector.m_y) * vector.m_y);
    return WkPolygonPoint(vector.m_y, -vector.m_x);
}

bool GeneticPoint::IsInsideRing(const MapMercatorPolyLine& polygon, int32_t first, int32_t& count) const
{
    const int32_t n = polygon.GetSize();
    int32_t last = first;
    while (last < n - 1 && (polygon[last].m_y & WkPolygonPoint::kFlagBit) == 0)
        last++;
    count = first < n ? last - first + 1 : 0;
    if (count == 0)
        return false;
    const double px = m_position.GetX();
    const double py = m_position.GetY();
    bool inside = false;
    int32_t j = last;
    for (int32_t i = first; i <= last; i++) {
        const double xi = polygon[i].GetX();
        const double yi = polygon[i].GetY();
        const double xj = polygon[j].GetX();
        const double yj = polygon[j].GetY();
        // The half-open test also rules out yi == yj, so the division is never by zero.
        if (((yi <= py && py < yj) || (yj <= py && py < yi)) && px < (py - yi) * (xj - xi) / (yj - yi) + xi)
            inside = !inside;
        j = i;
    }
    return inside;
}

bool GeneticPoint::IsInside(const MapMercatorPolyLine& polygon) const
{
    int32_t count = 0;
    if (!IsInsideRing(polygon, 0, count))
        return false;
    for (int32_t first = count; first < polygon.GetSize(); first += count) {
        if (IsInsideRing(polygon, first, count))
            return false;
        if (count == 0)
            break;
    }
    return true;
}

uint8_t GeneticPoint::ComputeFitness(const MapMercatorPolyLine& polygon, double area)
{
    if (!IsInside(polygon)) {
        m_fitness = 0;
        return 0;
    }
    double d = std::numeric_limits<double>::max();
    ForEachRingSegment(polygon, [&](const WkPolygonPoint& a, const WkPolygonPoint& b) {
        double onSegment = 0;
        if (DistanceToSegment(MapMercatorLine(a, b), onSegment))
            d = std::min(d, onSegment);
        // Needed where the nearest boundary point is a corner and DistanceToSegment answers false
        // for the edges that meet there.
        d = std::min(d, std::min(Distance(m_position, a), Distance(m_position, b)));
    });
    if (d == std::numeric_limits<double>::max()) {
        WK_ASSERTION_FAILED();
        m_fitness = 0;
        return 0;
    }
    m_distance = static_cast<int32_t>(d);
    // A polygon without area gives every inside point the full score.
    const double value = area > 0 ? d * d * M_PI * 255 / area : 255;
    // At the centre of a square of side 100, d = 50 gives 2500 * pi * 255 / 10000 = 200.3, stored
    // as 200. The cap precedes the cast because a larger value does not fit the byte.
    m_fitness = value >= 255 ? 255 : static_cast<uint8_t>(value);
    return m_fitness;
}
