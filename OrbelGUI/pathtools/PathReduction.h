#pragma once

#include "geometry/base/P2D.h"

#include <vector>

// One point of a line ranked by how far it stood out when the Douglas-Peucker split picked it.
struct ReductionEntry {
    int index = 0;
    double distance = 0;
};

// The distance of q from the line through a with the unit direction u, raised by a hair (0.0001
// under the root) so that points on the line still rank above zero; with u null, the distance
// from a.
double chordDistance(const P2D& a, const V2D& u, const P2D& q);

// The ranking of a line's points (Douglas-Peucker, breadth first): entries 0 and 1 are the first and
// last point with the line's length, the inner points follow by decreasing distance, so the first k
// entries are the simplified line of k points. Among equal distances within a range the later point
// is picked. Fewer than two points give no entries. A range whose ends coincide is split at the
// point farthest from its start (the geometry library reports the null vector).
std::vector<ReductionEntry> computeReduction(const std::vector<P2D>& points, double length);

// The number of points to keep so that every dropped point stood out by less than maxError: one more
// than the last entry whose distance reaches it; 0 when no entry does.
int pointsForMaxError(const std::vector<ReductionEntry>& reduction, double maxError);

// The keep marks of the first count entries, one mark per point of a line of pointCount points.
std::vector<bool> keptPoints(const std::vector<ReductionEntry>& reduction, int count, int pointCount);
