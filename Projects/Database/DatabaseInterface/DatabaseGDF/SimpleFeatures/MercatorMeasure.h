#pragma once

#include <cstdint>

class WkPolygonPoint;

// Distances and projections on the compiler's Mercator plane (integer metres on a sphere of radius
// 6371000 m), as the line features measure themselves. They follow the common library's Mercator
// position and segment classes; the line features call these until that library offers them.
namespace MercatorMeasure {

// The scale of a Mercator y: the cosine of its latitude.
double ScaleAt(int32_t y);
// The ground distance of two positions in centimetres: their plane distance times the mean of their
// scales times 100, truncated, at most 2^31 - 1.
int32_t DistanceCm(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Projects point onto the segment from p1 to p2. False for a segment of length 0 or when the foot
// falls outside the segment; otherwise foot (truncated to integers) and the plane distance from the
// point to it.
bool ProjectPoint(
    const WkPolygonPoint& p1, const WkPolygonPoint& p2, const WkPolygonPoint& point, double& distance, WkPolygonPoint& foot);

} // namespace MercatorMeasure
