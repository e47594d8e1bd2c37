/*
 * Ranks a line's points once, so that simplified lines of different sizes can be read off the same
 * ranking. computeReduction splits the line at its farthest points, measured with chordDistance.
 * pointsForMaxError turns an error limit into a number of entries, and keptPoints turns such a
 * number into marks.
 */
#include "OrbelGUI/pathtools/PathReduction.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

namespace {
// The raise under the root, a single-precision constant in the original arithmetic.
const double distanceFloor = static_cast<double>(0.0001f);
} // namespace

double chordDistance(const P2D& a, const V2D& u, const P2D& q)
{
    const V2D w = q - a;
    const double t = dot(u, w);
    // For w = (4, 3) and u = (1, 0), t is 4 and 25 - 16 leaves 9, so the result is just above 3; a
    // point on the line gives 0.01. The max keeps rounding from putting a negative number under
    // the root.
    return std::sqrt(std::max(0.0, dot(w, w) - t * t + distanceFloor));
}

std::vector<ReductionEntry> computeReduction(const std::vector<P2D>& points, double length)
{
    std::vector<ReductionEntry> reduction;
    const int n = static_cast<int>(points.size());
    if (n < 2)
        return reduction;
    reduction.reserve(n);
    reduction.push_back({ 0, length });
    reduction.push_back({ n - 1, length });
    std::deque<std::pair<int, int>> ranges { { 0, n - 1 } };
    while (!ranges.empty()) {
        const auto [a, b] = ranges.front();
        ranges.pop_front();
        // Met only by a line of two points: the ranges added below have at least one inner point.
        if (a + 1 >= b)
            continue;
        const P2D& from = points[a];
        const V2D u = (points[b] - from).getNormalized();
        int winner = a + 1;
        double most = 0;
        for (int k = a + 1; k < b; ++k) {
            const double d = chordDistance(from, u, points[k]);
            if (d >= most) {
                most = d;
                winner = k;
            }
        }
        reduction.push_back({ winner, most });
        if (winner - a > 1)
            ranges.emplace_back(a, winner);
        if (b - winner > 1)
            ranges.emplace_back(winner, b);
    }
    // A distance belongs to the chord of its own range, so a later split can exceed an earlier one
    // and must move forward. The two ends are left out of the sort.
    if (reduction.size() >= 4)
        std::stable_sort(reduction.begin() + 2, reduction.end(),
            [](const ReductionEntry& l, const ReductionEntry& r) { return l.distance > r.distance; });
    return reduction;
}

int pointsForMaxError(const std::vector<ReductionEntry>& reduction, double maxError)
{
    // Distances of 50, 50, 3 and 0.8 with a maxError of 1 stop at entry 2 and give 3.
    for (int i = static_cast<int>(reduction.size()) - 1; i >= 0; --i)
        if (reduction[i].distance >= maxError)
            return i + 1;
    return 0;
}

std::vector<bool> keptPoints(const std::vector<ReductionEntry>& reduction, int count, int pointCount)
{
    std::vector<bool> kept(std::max(0, pointCount), false);
    count = std::min<int>(count, static_cast<int>(reduction.size()));
    for (int i = 0; i < count; ++i)
        if (reduction[i].index >= 0 && reduction[i].index < pointCount)
            kept[reduction[i].index] = true;
    return kept;
}
