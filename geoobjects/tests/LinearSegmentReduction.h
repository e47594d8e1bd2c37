/*
 * Builds the expected reduction of a segment and compares it with an actual one. reduce() gathers
 * the work points in path order: the border point where the path enters the tile, the segment's
 * sources, and the border point where it leaves. It then splits ranges of this list at their
 * farthest points, taken from a queue with the largest distance on top, and adds one extension
 * point at either end. difference() checks the outcome bit for bit, so even the order of
 * floating-point operations matters here.
 */
#pragma once

// The reduction of a path segment as one linear pass per range computes it (the reference of the
// tests and of bench/path_segment_reduction): the Douglas-Peucker selection of the segment's work
// points, from what the segment shows (its sources, its neighbours' border points, its tile).

#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/path/PathQuadTile.h"
#include "geoobjects/path/PathSegment.h"

#include <algorithm>
#include <cstring>
#include <queue>
#include <string>
#include <vector>

namespace linearreduction {

// A range of work point indices with its inner point farthest from the chord. A farthest of -1
// means there is nothing to split: no inner point, or none off the chord.
struct Item {
    int first = 0, last = 0, farthest = -1;
    double squaredDistance = 0;
};

// Scans the inner points of a range once. An empty or invalid range returns an item with farthest
// -1 and distance 0, which the caller can queue without a check.
inline Item farthest(const std::vector<PathPoint>& work, int first, int last)
{
    Item item;
    item.first = first;
    item.last = last;
    if (first >= last || first < 0 || last >= static_cast<int>(work.size()))
        return item;
    const P2D a = work[static_cast<std::size_t>(first)].position();
    const P2D b = work[static_cast<std::size_t>(last)].position();
    const V2D chord = b - a;
    const double length = chord.length();
    // When the ends nearly coincide there is no usable direction, and each point is measured by
    // its plain distance from the first end.
    const V2D unit = length < 1e-6 ? V2D(0, 0) : chord / length;
    for (int k = first + 1; k < last; ++k) {
        const P2D p = work[static_cast<std::size_t>(k)].position();
        V2D offset = p - a;
        if (length >= 1e-6) {
            // t is the position along the chord. With a = (0, 0), b = (10, 0) and p = (13, 4), t
            // is 13, so the offset is taken from b: (3, 4), squared 25. For a negative t the
            // offset from a stays as it was set.
            const double t = (p.x - a.x) * unit.x + (p.y - a.y) * unit.y;
            if (t > length)
                offset = p - b;
            else if (t >= 0)
                offset = p - (a + unit * t);
        }
        const double d2 = offset.x * offset.x + offset.y * offset.y;
        // The strict comparison lets the first of several equally distant points win, and keeps
        // farthest at -1 when all lie on the chord.
        if (d2 > item.squaredDistance) {
            item.squaredDistance = d2;
            item.farthest = k;
        }
    }
    return item;
}

// Makes the point where the line from a to b crosses the tile's edge. On a bridge its height is
// interpolated by distance: heights 10 and 20, a quarter of the way along, give 12.5. If a and b
// coincide, the height of a is used.
inline PathPoint border(const P2D& at, const PathPoint& a, const PathPoint& b, bool inside)
{
    PathPoint point;
    point.setPosition(at);
    if (inside) {
        const double whole = distance(a.position(), b.position());
        const double d = whole > 0 ? distance(at, a.position()) / whole : 0.0;
        point.setBridgeMode(PathPoint::BridgeInner);
        point.setBridgeHeight((1 - d) * a.bridgeHeight() + d * b.bridgeHeight());
    }
    return point;
}

// Makes a point one unit beyond an end of the list, leading away from its neighbour: an end at (0,
// 0) with a neighbour at (5, 0) gives (-1, 0). The list must hold at least two points.
inline PathPoint extension(const std::vector<PathPoint>& work, bool atStart)
{
    const int n = static_cast<int>(work.size());
    auto at = [&](int i) -> const PathPoint& { return work[static_cast<std::size_t>(atStart ? i : n - 1 - i)]; };
    const P2D end = at(0).position();
    P2D neighbour = at(1).position();
    // A neighbour almost on top of the end gives no reliable direction, so the next point is used
    // if there is one.
    if (n > 2 && distance(end, neighbour) < 0.001)
        neighbour = at(2).position();
    const double gap = distance(end, neighbour);
    const V2D direction = gap <= 0.01 ? V2D(1, 0) : (end - neighbour) / gap;
    PathPoint point;
    point.setPosition(end + direction);
    if (at(0).bridgeMode() != PathPoint::NoBridge || at(1).bridgeMode() != PathPoint::NoBridge) {
        point.setBridgeMode(PathPoint::BridgeInner);
        if (at(0).hasBridgeHeight())
            point.setBridgeHeight(at(0).bridgeHeight());
    }
    return point;
}

inline std::vector<PathPoint> reduce(const PathSegment& s)
{
    std::vector<PathPoint> work, reduced;
    const PathQuadTile* tile = s.tile();
    const LinkedPathPoint* before = s.previousSource();
    const LinkedPathPoint* after = s.nextSource();
    const std::vector<LinkedPathPoint*>& sources = s.sourcePoints();
    std::vector<bool> keep;
    // Ordering by distance puts the range with the largest deviation on top of the queue.
    auto less = [](const Item& a, const Item& b) { return a.squaredDistance < b.squaredDistance; };
    std::priority_queue<Item, std::vector<Item>, decltype(less)> queue(less);
    if (before) {
        // Without sources the path only crosses the tile, and the line runs straight from the
        // previous source to the next.
        const PathPoint* toward = sources.empty() ? after : sources.front();
        P2D entry;
        if (toward && tile->entryPoint(before->position(), toward->position(), entry)) {
            const int b = before->bridgeMode();
            work.push_back(border(entry, *before, *toward,
                b == PathPoint::BridgeInner || b == PathPoint::BridgeJoint || b == PathPoint::BridgeStart
                    || toward->bridgeMode() == PathPoint::BridgeInner));
            keep.push_back(false);
        }
    }
    int lastKept = 0;
    for (const LinkedPathPoint* source : sources) {
        work.push_back(*source);
        keep.push_back(false);
        // A flagged source is kept whatever its distance and closes a range. If it is the very
        // first work point, the range is 0 to 0 and yields an item that is skipped later.
        if (source->testFlag(PathPoint::keepFlag)) {
            const int index = static_cast<int>(work.size()) - 1;
            keep.back() = true;
            queue.push(farthest(work, lastKept, index));
            lastKept = index;
        }
    }
    if (after) {
        const PathPoint* from = sources.empty() ? before : sources.back();
        P2D exit;
        if (from && tile->exitPoint(from->position(), after->position(), exit)) {
            const int a = after->bridgeMode();
            // Mirrors the entry side: there a start belongs to the bridge that leads in, here an
            // end belongs to the one that leads out.
            work.push_back(border(exit, *from, *after,
                from->bridgeMode() == PathPoint::BridgeInner || a == PathPoint::BridgeInner
                    || a == PathPoint::BridgeJoint || a == PathPoint::BridgeEnd));
            keep.push_back(false);
        }
    }
    const int n = static_cast<int>(work.size());
    if (n > 0) {
        keep.front() = true;
        keep.back() = true;
        queue.push(farthest(work, lastKept, n - 1));
    }
    int keptCount = 0;
    for (bool k : keep)
        keptCount += k ? 1 : 0;
    // The budget decides only whether any splitting takes place. The kept points are counted once,
    // before the loop, and the loop itself ends by tolerance.
    if (keptCount < std::max(2, static_cast<int>(n * PathQuadTile::pointBudgetFactor))) {
        const double limit = tile->tolerance() * tile->tolerance();
        // Both sides are squared distances. The top is the largest, so once it is below the limit
        // all the others are too; a distance equal to the limit is still split.
        while (!queue.empty() && !(queue.top().squaredDistance < limit)) {
            const Item item = queue.top();
            queue.pop();
            // With a tolerance of 0 items without a farthest point get this far, and using -1 as
            // an index would be invalid.
            if (item.farthest == -1)
                continue;
            keep[static_cast<std::size_t>(item.farthest)] = true;
            if (item.first + 1 < item.farthest)
                queue.push(farthest(work, item.first, item.farthest));
            if (item.farthest + 1 < item.last)
                queue.push(farthest(work, item.farthest, item.last));
        }
    }
    if (n >= 2)
        reduced.push_back(extension(work, true));
    // Bridge points are passed on even when the selection dropped them.
    for (int i = 0; i < n; ++i)
        if (keep[static_cast<std::size_t>(i)] || work[static_cast<std::size_t>(i)].bridgeMode() != PathPoint::NoBridge)
            reduced.push_back(work[static_cast<std::size_t>(i)]);
    if (n >= 2)
        reduced.push_back(extension(work, false));
    return reduced;
}

// Compares representations, not values: 0.0 and -0.0 differ, while a NaN equals one with the same
// bits.
inline bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Where two reduced lists differ; empty when they hold the same points.
// Every value the reduced copy keeps (a reduced point carries no heights of its own, and of the
// positions only the map position).
inline std::string difference(const std::vector<ReducedPoint>& actual, const std::vector<PathPoint>& expected)
{
    if (actual.size() != expected.size())
        return "size " + std::to_string(actual.size()) + " instead of " + std::to_string(expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const ReducedPoint& a = actual[i];
        const PathPoint& e = expected[i];
        // Bridge heights are compared only where the points have one, and the flags themselves
        // must agree.
        const bool same = sameBits(a.position().x, e.position().x) && sameBits(a.position().y, e.position().y)
            && a.bridgeMode() == e.bridgeMode() && a.hasBridgeHeight() == e.hasBridgeHeight()
            && (!a.hasBridgeHeight() || sameBits(a.bridgeHeight(), e.bridgeHeight()));
        if (!same)
            return "point " + std::to_string(i);
    }
    return std::string();
}

} // namespace linearreduction
