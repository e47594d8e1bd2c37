#pragma once

#include "geometry/base/P2D.h"

#include <vector>

// Measures on street polylines (map metres) that the street graph loader and the route search share.

// The smallest distance from the point to a segment of the polyline, with the foot point on that
// segment; the largest finite double for an empty polyline; for one point, the distance to it (foot
// untouched).
double distanceToPolyline(const std::vector<P2D>& polyline, const P2D& point, P2D& foot);
double pointDistance(const P2D& a, const P2D& b);
// The index i of the segment (i, i+1) nearest to the point, the first on ties, with its foot point;
// 0 for fewer than two points.
int nearestSegment(const std::vector<P2D>& polyline, const P2D& point, P2D& foot);
// The way along the polyline from a to b: a, the vertices between their nearest segments in the
// direction of travel, then b.
std::vector<P2D> subPolyline(const P2D& a, const std::vector<P2D>& polyline, const P2D& b);
// The sum of the segment lengths; 0 for fewer than two points.
double polylineLength(const std::vector<P2D>& polyline);
// The length from the first point to the foot of the point on its nearest segment.
double lengthToFoot(const std::vector<P2D>& polyline, const P2D& point);
