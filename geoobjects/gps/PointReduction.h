#pragma once

#include "geometry/base/P3D.h"

#include <vector>

// One stretch between two kept points, with the point that lies farthest from its chord.
struct ReductionCandidate {
    P3D start;
    P3D end;
    int startIndex = 0;
    int endIndex = 0;
    double distance = 0;
    int farthestIndex = 0;
};

// Chooses at most target points of a line that follow it as closely as possible: both ends, then
// one at a time the point farthest from the chord of its stretch (Douglas-Peucker order, stopped
// at a point count). keep is resized to the number of points.
bool reducePathPoints(const std::vector<P3D>& points, std::vector<bool>& keep, int target);

// Distance of p from the segment start to end.
double pointSegmentDistance(const P3D& start, const P3D& end, const P3D& p);
