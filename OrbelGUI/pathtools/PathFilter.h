#pragma once

#include "geometry/base/P2D.h"

#include <vector>

class Path;

// The two line filters: outliers out, sharp corners rounded off. Both change the path with its plain
// operations; the caller records the undo step first.
namespace PathFilter {

// The corner angle at q between its neighbours a and c: 0 for a spike that turns back, pi for a
// straight run, pi/2 when a neighbour lies closer than 0.0001.
double cornerAngle(const P2D& a, const P2D& q, const P2D& c);

// The remove marks of the outlier filter at sensitivity s (0..1) for a line through the points:
// an inner point goes when its score (distance from the chord of its neighbours over the length of
// its outgoing segment) exceeds (4 - 2.5 s) times the mean score of the points i-3, i-2, i-1, i+2,
// i+3, i+4. Lines of fewer than four points keep every point.
std::vector<bool> outlierMarks(const std::vector<P2D>& points, double sensitivity);

// Removes the marked outliers of the path; returns how many went.
int removeOutliers(Path& path, double sensitivity);

// While the path has a corner sharper than theta (radians), inserts a point a third of the longer
// segment away from the sharpest one, along its chord. A corner with a neighbour closer than 0.0001
// cannot be opened by inserting points and is left as it is; the passes end after maxPasses at the
// latest. Returns the number of points inserted.
int roundCorners(Path& path, double theta, int maxPasses = -1);

} // namespace PathFilter
