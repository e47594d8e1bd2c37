#pragma once

#include "Projects/WkCommon/Geometry/MapMercatorLine.h"
#include "Projects/WkCommon/Geometry/MapMercatorPolyLine.h"
#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"

#include <cstdint>

// A candidate label position that tests itself against a polygon copy (rings one after the other,
// bit 30 of y marking each ring's last point; the first ring outer, the others holes) and rates its
// room: the fitness grows with the free circle around it, 255 for a circle of the polygon's area.
// Coordinates are taken without flag bits.
class GeneticPoint {
public:
    GeneticPoint() = default;
    explicit GeneticPoint(const WkPolygonPoint& position)
        : m_position(position)
    {
    }
    virtual ~GeneticPoint() = default;

    static double Distance(const WkPolygonPoint& a, const WkPolygonPoint& b);
    // False for a segment of length 0 or when the perpendicular foot lies beyond an end; else the
    // distance to the foot (truncated to whole units).
    bool DistanceToSegment(const MapMercatorLine& segment, double& distance) const;
    // (vector.y, -vector.x), and the vector's length.
    static WkPolygonPoint Perpendicular(const WkPolygonPoint& vector, double& length);
    // Even-odd test against the ring that starts at point first (half-open in y: a vertex counts for
    // the edge whose lower end it is, horizontal edges never); count receives the ring's points.
    bool IsInsideRing(const MapMercatorPolyLine& polygon, int32_t first, int32_t& count) const;
    // Inside the first ring and inside none of the holes.
    bool IsInside(const MapMercatorPolyLine& polygon) const;
    // 0 outside (m_distance kept); inside, m_distance = the distance to the boundary and the fitness
    // d * d * pi * 255 / area, capped at 255. A polygon without segments is reported.
    uint8_t ComputeFitness(const MapMercatorPolyLine& polygon, double area);

    WkPolygonPoint m_position;
    uint8_t m_fitness = 0;
    int32_t m_distance = 0;
};

// A position stored with both flag bits clear, as label points and polygon copies keep them.
inline WkPolygonPoint PlainPosition(int64_t x, int64_t y)
{
    WkPolygonPoint point;
    point.SetX(static_cast<int32_t>(x));
    point.SetY(static_cast<int32_t>(y));
    return point;
}

// The segments of every ring, each closed from its last point (the flagged one) to its first; a last
// point without the flag closes to point 0. Calls visit(from, to) for each.
template<class Visit> void ForEachRingSegment(const MapMercatorPolyLine& points, Visit visit)
{
    const int32_t n = points.GetSize();
    int32_t first = 0;
    for (int32_t i = 0; i < n; i++) {
        const bool ringEnd = (points[i].m_y & WkPolygonPoint::kFlagBit) != 0;
        if (i == n - 1) {
            visit(points[i], ringEnd ? points[first] : points[0]);
        } else if (ringEnd) {
            visit(points[i], points[first]);
            first = i + 1;
        } else {
            visit(points[i], points[i + 1]);
        }
    }
}
