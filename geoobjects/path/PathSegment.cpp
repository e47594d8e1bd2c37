#include "geoobjects/path/PathSegment.h"

#include "engine3d/core/TerrainQuery.h"
#include "geoobjects/GLDisplayLists.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/PathQuadTile.h"

#include <GL/gl.h>

#include <cmath>
#include <iostream>
#include <queue>

PathSegment::~PathSegment()
{
    gldisplaylists::release(listContext, list, 1);
}

LinkedPathPoint* PathSegment::previousSource() const
{
    for (const PathSegment* s = previousSegment; s; s = s->previousSegment)
        if (!s->sources.empty())
            return s->sources.back();
    return nullptr;
}

LinkedPathPoint* PathSegment::nextSource() const
{
    for (const PathSegment* s = nextSegment; s; s = s->nextSegment)
        if (!s->sources.empty())
            return s->sources.front();
    return nullptr;
}

void PathSegment::setGeometryPending(bool pending)
{
    geometryPending = pending;
    if (pending)
        listDirty = true;
}

P3D PathSegment::scenePosition(const PathPoint& point)
{
    P2D scene;
    CoordManager::instance()->geoToScene(point.geoPosition(), scene);
    double height = 0;
    if (const TerrainQuery* terrain = GeoObjectManager::instance()->terrainMediator())
        if (!terrain->heightAt(scene, height))
            height = 0;
    return P3D(scene.x, scene.y, height);
}

ReductionItem PathSegment::farthestPoint(int first, int last)
{
    ReductionItem item;
    item.segment = this;
    item.first = first;
    item.last = last;
    if (first >= last || first < 0 || last >= static_cast<int>(work.size()))
        return item;
    const P2D a = work[static_cast<std::size_t>(first)].position();
    const P2D b = work[static_cast<std::size_t>(last)].position();
    const V2D chord = b - a;
    const double length = chord.length();
    const V2D unit = length < 1e-6 ? V2D(0, 0) : chord / length;
    for (int k = first + 1; k < last; ++k) {
        const P2D p = work[static_cast<std::size_t>(k)].position();
        V2D offset = p - a;
        if (length >= 1e-6) {
            const double t = (p.x - a.x) * unit.x + (p.y - a.y) * unit.y;
            if (t > length)
                offset = p - b;
            else if (t >= 0)
                offset = p - (a + unit * t);
        }
        const double d2 = offset.x * offset.x + offset.y * offset.y;
        if (d2 > item.squaredDistance) {
            item.squaredDistance = d2;
            item.farthest = k;
        }
    }
    return item;
}

namespace {

bool inSection(int mode)
{
    return mode != PathPoint::NoBridge;
}

// A point at the map position; with inside set, an inner point of a bridge section whose height is
// interpolated between the heights of a and b by the share of the way from a.
PathPoint borderPoint(const P2D& at, const PathPoint& a, const PathPoint& b, bool inside)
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

// One map unit beyond the end point, away from its neighbour (or the next one, when the neighbour
// lies on it); in a bridge section when the end or its neighbour is.
PathPoint extensionPoint(const std::vector<PathPoint>& work, bool atStart)
{
    const int n = static_cast<int>(work.size());
    auto at = [&](int i) -> const PathPoint& { return work[static_cast<std::size_t>(atStart ? i : n - 1 - i)]; };
    const P2D end = at(0).position();
    P2D neighbour = at(1).position();
    if (n > 2 && distance(end, neighbour) < 0.001)
        neighbour = at(2).position();
    const double gap = distance(end, neighbour);
    const V2D direction = gap <= 0.01 ? V2D(1, 0) : (end - neighbour) / gap;
    PathPoint point;
    point.setPosition(end + direction);
    if (inSection(at(0).bridgeMode()) || inSection(at(1).bridgeMode())) {
        point.setBridgeMode(PathPoint::BridgeInner);
        if (at(0).hasBridgeHeight())
            point.setBridgeHeight(at(0).bridgeHeight());
    }
    return point;
}

struct LessDeviating {
    bool operator()(const ReductionItem& a, const ReductionItem& b) const
    {
        return a.squaredDistance < b.squaredDistance;
    }
};

} // namespace

void PathSegment::releaseWork()
{
    // A copy of every source point: cleared, it would keep its whole capacity for the life of the segment.
    std::vector<PathPoint>().swap(work);
}

void PathSegment::reduce()
{
    work.clear();
    reduced.clear();
    if (!tilePtr)
        return;
    const double tolerance = tilePtr->tolerance();
    const LinkedPathPoint* before = previousSource();
    const LinkedPathPoint* after = nextSource();
    std::vector<bool> keep;
    std::priority_queue<ReductionItem, std::vector<ReductionItem>, LessDeviating> queue;

    // Entry at the tile's border, on the way from the point before the segment.
    if (before) {
        const PathPoint* toward = sources.empty() ? after : sources.front();
        P2D entry;
        if (toward && tilePtr->entryPoint(before->position(), toward->position(), entry)) {
            const bool inside = before->bridgeMode() == PathPoint::BridgeInner ||
                                before->bridgeMode() == PathPoint::BridgeJoint ||
                                before->bridgeMode() == PathPoint::BridgeStart ||
                                toward->bridgeMode() == PathPoint::BridgeInner;
            work.push_back(borderPoint(entry, *before, *toward, inside));
            keep.push_back(false);
        }
    }
    int lastKept = 0;
    for (const LinkedPathPoint* source : sources) {
        work.push_back(*source);
        keep.push_back(false);
        if (source->testFlag(PathPoint::keepFlag)) {
            const int index = static_cast<int>(work.size()) - 1;
            keep.back() = true;
            queue.push(farthestPoint(lastKept, index));
            lastKept = index;
        }
    }
    // Exit at the tile's border, on the way to the point after the segment.
    if (after) {
        const PathPoint* from = sources.empty() ? before : sources.back();
        P2D exit;
        if (from && tilePtr->exitPoint(from->position(), after->position(), exit)) {
            const bool inside = from->bridgeMode() == PathPoint::BridgeInner ||
                                after->bridgeMode() == PathPoint::BridgeInner ||
                                after->bridgeMode() == PathPoint::BridgeJoint ||
                                after->bridgeMode() == PathPoint::BridgeEnd;
            work.push_back(borderPoint(exit, *from, *after, inside));
            keep.push_back(false);
        }
    }
    const int n = static_cast<int>(work.size());
    if (n > 0) {
        keep.front() = true;
        keep.back() = true;
        queue.push(farthestPoint(lastKept, n - 1));
    }

    int keptCount = 0;
    for (bool k : keep)
        keptCount += k ? 1 : 0;
    const int budget = std::max(2, static_cast<int>(n * PathQuadTile::pointBudgetFactor));
    if (keptCount < budget) {
        const double limit = tolerance * tolerance;
        while (!queue.empty() && !(queue.top().squaredDistance < limit)) {
            const ReductionItem item = queue.top();
            queue.pop();
            if (item.farthest == -1)
                continue;  // a range without inner points
            if (item.first < 0 || item.last >= n || item.first >= item.last || item.farthest < item.first ||
                item.farthest > item.last) {
                std::cerr << "Error !!" << std::endl;
                releaseWork();
                reduced.clear();
                return;
            }
            keep[static_cast<std::size_t>(item.farthest)] = true;
            if (item.first + 1 < item.farthest)
                queue.push(farthestPoint(item.first, item.farthest));
            if (item.farthest + 1 < item.last)
                queue.push(farthestPoint(item.farthest, item.last));
        }
    }

    if (n >= 2)
        reduced.push_back(extensionPoint(work, true));
    for (int i = 0; i < n; ++i)
        if (keep[static_cast<std::size_t>(i)] || inSection(work[static_cast<std::size_t>(i)].bridgeMode()))
            reduced.push_back(work[static_cast<std::size_t>(i)]);
    if (n >= 2)
        reduced.push_back(extensionPoint(work, false));
    reduced.shrink_to_fit();
    releaseWork();
    setGeometryPending(true);
    tilePtr->setChanged(true);
}

void PathSegment::deleteDisplayList()
{
    if (list != 0)
        glDeleteLists(list, 1);
    list = 0;
    listContext = nullptr;
    listDirty = false;
}
