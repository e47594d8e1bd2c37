/*
 * Thins a line to a wanted number of points by repeatedly splitting the stretch whose worst point
 * lies farthest from its chord. Each stretch is measured once, when it is made, and waits in a
 * queue ordered by that distance. Splitting one replaces it with two that share the newly kept
 * point.
 */
#include "geoobjects/gps/PointReduction.h"

#include <queue>

namespace {

struct ByDistance {
    bool operator()(const ReductionCandidate& a, const ReductionCandidate& b) const { return a.distance < b.distance; }
};

void search(ReductionCandidate& c, const std::vector<P3D>& points, const std::vector<bool>& keep)
{
    c.distance = 0;
    c.farthestIndex = c.startIndex;
    for (int i = c.startIndex + 1; i < c.endIndex; ++i) {
        if (keep[i])
            continue;
        const double d = pointSegmentDistance(c.start, c.end, points[i]);
        // Only a strictly larger distance wins, so a stretch whose points all lie on the chord
        // keeps distance 0 and is never split.
        if (d > c.distance) {
            c.distance = d;
            c.farthestIndex = i;
        }
    }
}

ReductionCandidate candidate(const std::vector<P3D>& points, const std::vector<bool>& keep, int from, int to)
{
    ReductionCandidate c;
    c.start = points[from];
    c.end = points[to];
    c.startIndex = from;
    c.endIndex = to;
    search(c, points, keep);
    return c;
}

} // namespace

double pointSegmentDistance(const P3D& start, const P3D& end, const P3D& p)
{
    V3D v = end - start;
    const double length = v.length();
    if (length < 1e-6)
        return distance(p, start);
    const V3D u(v.x / length, v.y / length, v.z / length);
    const V3D w = p - start;
    // For a chord from (0,0,0) to (10,0,0) and p = (4,3,0), t is 4 and the cross product below has
    // length 30, giving 3.
    const double t = w.x * u.x + w.y * u.y + w.z * u.z;
    if (t < 0)
        return distance(p, start);
    if (t > length)
        return distance(p, end);
    // The distance to the foot start + t u, as |w x v| / |v|: exactly 0 for points on the line.
    const V3D c(w.y * v.z - w.z * v.y, w.z * v.x - w.x * v.z, w.x * v.y - w.y * v.x);
    return c.length() / length;
}

bool reducePathPoints(const std::vector<P3D>& points, std::vector<bool>& keep, int target)
{
    const int n = static_cast<int>(points.size());
    keep.assign(points.size(), false);
    if (n == 0)
        return true;
    keep[0] = true;
    keep[n - 1] = true;

    std::priority_queue<ReductionCandidate, std::vector<ReductionCandidate>, ByDistance> queue;
    queue.push(candidate(points, keep, 0, n - 1));
    // Both ends are already kept, so a target of 2 skips the loop.
    int count = 2;
    while (count < target && !queue.empty()) {
        const ReductionCandidate c = queue.top();
        queue.pop();
        // Nothing in this stretch lies off its chord; dropping it lets the loop end with fewer
        // points than target.
        if (c.distance <= 0)
            continue;
        ++count;
        keep[c.farthestIndex] = true;
        queue.push(candidate(points, keep, c.startIndex, c.farthestIndex));
        queue.push(candidate(points, keep, c.farthestIndex, c.endIndex));
    }
    return true;
}
