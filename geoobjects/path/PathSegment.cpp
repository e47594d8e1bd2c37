/*
 * Reduces the piece of a path that lies in one tile to the points needed at that tile's tolerance.
 * The reduction gathers the segment's source points, adds points on the tile border towards the
 * neighbouring segments' sources, and splits ranges at their farthest point, worst range first.
 * Because it reads the neighbours' sources and the tile's box, the segments must be linked and
 * filled and the tile set before reduce runs. Its result replaces the reduced points and marks
 * geometry and display list as outdated.
 */
#include "geoobjects/path/PathSegment.h"

#include "engine3d/core/TerrainQuery.h"
#include "geoobjects/GLDisplayLists.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/FarthestPointSearch.h"
#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/PathQuadTile.h"

#include <GL/gl.h>

#include <cmath>
#include <iostream>
#include <queue>

PathSegment::PathSegment() = default;

PathSegment::~PathSegment()
{
    gldisplaylists::release(listContext, list, 1);
}

LinkedPathPoint* PathSegment::previousSource() const
{
    // Segments without sources, which merely cross their tile, are skipped, so the point found may
    // belong to a segment several links away. Null means the path has no point before this
    // segment.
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
    // Clearing the pending state leaves listDirty as it is: new geometry always outdates the list,
    // but finished geometry does not make the list current.
    geometryPending = pending;
    if (pending)
        listDirty = true;
}

namespace {

P3D sceneOnTerrain(const P2D& geo)
{
    P2D scene;
    CoordManager::instance()->geoToScene(geo, scene);
    double height = 0;
    // Without terrain, or where it has no height for the place, the point lies at height 0; the
    // reset discards whatever a failed query may have left.
    if (const TerrainQuery* terrain = GeoObjectManager::instance()->terrainMediator())
        if (!terrain->heightAt(scene, height))
            height = 0;
    return P3D(scene.x, scene.y, height);
}

} // namespace

P3D PathSegment::scenePosition(const PathPoint& point)
{
    return sceneOnTerrain(point.geoPosition());
}

P3D PathSegment::scenePosition(const ReducedPoint& point)
{
    // A reduced point is taken by its map position, so it goes through geographic coordinates
    // first to reach the scene.
    return sceneOnTerrain(CoordManager::instance()->mapToGeo(point.position()));
}

ReductionItem PathSegment::farthestPoint(int first, int last)
{
    ReductionItem item;
    item.segment = this;
    item.first = first;
    item.last = last;
    // The indices count work points, not sources, and are valid only while reduce holds its work
    // data. For an empty or invalid range the item goes back with its range but without a search.
    if (!work || first >= last || first < 0 || last >= static_cast<int>(work->points.size()))
        return item;
    item.farthest = work->search ? work->search->farthest(first, last, item.squaredDistance)
                                 : FarthestPointSearch::scan(work->points, first, last, item.squaredDistance);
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
        // With heights 10 at a and 20 at b and the border a quarter of the way along, d is 0.25
        // and the height 0.75 * 10 + 0.25 * 20 = 12.5. When a and b coincide, the height of a is
        // used.
        const double d = whole > 0 ? distance(at, a.position()) / whole : 0.0;
        point.setBridgeMode(PathPoint::BridgeInner);
        point.setBridgeHeight((1 - d) * a.bridgeHeight() + d * b.bridgeHeight());
    }
    return point;
}

// The work points of a reduction: the entry point on the tile's border (when there is one), the
// sources, the exit point (when there is one).
class WorkPoints {
public:
    // Only pointers and a reference are kept, so the border points and the source list must
    // outlive this view.
    WorkPoints(const PathPoint* entry, const std::vector<LinkedPathPoint*>& sources, const PathPoint* exit)
        : entry(entry)
        , sources(sources)
        , exit(exit)
    {
    }
    int size() const { return static_cast<int>(sources.size()) + (entry ? 1 : 0) + (exit ? 1 : 0); }
    const PathPoint& at(int i) const
    {
        if (entry && i == 0)
            return *entry;
        if (exit && i == size() - 1)
            return *exit;
        return *sources[static_cast<std::size_t>(i - (entry ? 1 : 0))];
    }

private:
    const PathPoint* entry;
    const std::vector<LinkedPathPoint*>& sources;
    const PathPoint* exit;
};

// One map unit beyond the end point, away from its neighbour (or the next one, when the neighbour
// lies on it); in a bridge section when the end or its neighbour is.
PathPoint extensionPoint(const WorkPoints& work, bool atStart)
{
    const int n = work.size();
    // Counts from the chosen end inward, so the same code serves both ends. At least two work
    // points are required, because at(1) is read unconditionally.
    auto at = [&](int i) -> const PathPoint& { return work.at(atStart ? i : n - 1 - i); };
    const P2D end = at(0).position();
    P2D neighbour = at(1).position();
    if (n > 2 && distance(end, neighbour) < 0.001)
        neighbour = at(2).position();
    const double gap = distance(end, neighbour);
    // An end at (10, 0) with its neighbour at (4, 0) gives direction (1, 0) and the point (11, 0).
    // When the two nearly coincide no direction can be derived, and the x axis stands in.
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

// A priority queue puts its largest element on top, so this order brings up the range with the
// greatest deviation.
struct LessDeviating {
    bool operator()(const ReductionItem& a, const ReductionItem& b) const
    {
        return a.squaredDistance < b.squaredDistance;
    }
};

} // namespace

void PathSegment::releaseWork()
{
    work.reset();
}

void PathSegment::reduce()
{
    work.reset();
    reduced.clear();
    if (!tilePtr)
        return;
    const double tolerance = tilePtr->tolerance();
    const LinkedPathPoint* before = previousSource();
    const LinkedPathPoint* after = nextSource();
    std::unique_ptr<PathPoint> entryPoint, exitPoint;
    std::priority_queue<ReductionItem, std::vector<ReductionItem>, LessDeviating> queue;

    // Entry at the tile's border, on the way from the point before the segment.
    if (before) {
        // Without sources the line runs straight from the point before to the point after, and
        // entry and exit are both cut from that one line.
        const PathPoint* toward = sources.empty() ? after : sources.front();
        P2D entry;
        if (toward && tilePtr->entryPoint(before->position(), toward->position(), entry)) {
            // The stretch after a section's end point is outside the bridge, so BridgeEnd on the
            // point before does not count here; at the exit BridgeStart on the point after is left
            // out for the same reason.
            const bool inside = before->bridgeMode() == PathPoint::BridgeInner
                || before->bridgeMode() == PathPoint::BridgeJoint || before->bridgeMode() == PathPoint::BridgeStart
                || toward->bridgeMode() == PathPoint::BridgeInner;
            entryPoint = std::make_unique<PathPoint>(borderPoint(entry, *before, *toward, inside));
        }
    }
    // Exit at the tile's border, on the way to the point after the segment.
    if (after) {
        const PathPoint* from = sources.empty() ? before : sources.back();
        P2D exit;
        if (from && tilePtr->exitPoint(from->position(), after->position(), exit)) {
            const bool inside = from->bridgeMode() == PathPoint::BridgeInner
                || after->bridgeMode() == PathPoint::BridgeInner || after->bridgeMode() == PathPoint::BridgeJoint
                || after->bridgeMode() == PathPoint::BridgeEnd;
            exitPoint = std::make_unique<PathPoint>(borderPoint(exit, *from, *after, inside));
        }
    }
    const WorkPoints points(entryPoint.get(), sources, exitPoint.get());
    const int n = points.size();
    work = std::make_unique<Work>();
    work->points.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        work->points.push_back(points.at(i).position());
    // The search structure is built once all points are in place; shorter lists are scanned
    // directly by farthestPoint.
    if (n >= searchTreeFrom)
        work->search = std::make_unique<FarthestPointSearch>(work->points);

    // Flagged points are fixed from the start and cut the line into ranges that are reduced
    // separately. With an entry point, eight work points and the flag on source 3, the index is 4
    // and the ranges are 0 to 4 and 4 to 7.
    std::vector<bool> keep(static_cast<std::size_t>(n), false);
    int lastKept = 0;
    const int firstSourceIndex = entryPoint ? 1 : 0;
    for (int i = 0; i < static_cast<int>(sources.size()); ++i) {
        if (sources[static_cast<std::size_t>(i)]->testFlag(PathPoint::keepFlag)) {
            const int index = firstSourceIndex + i;
            keep[static_cast<std::size_t>(index)] = true;
            queue.push(farthestPoint(lastKept, index));
            lastKept = index;
        }
    }
    // There may be no work points at all, when the segment has no sources and no border point was
    // found; front and back need at least one.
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
        // Deviations are compared squared: a tile 1000 wide has tolerance 5 and limit 25. As the
        // top of the queue is the worst range, the loop can stop at the first one below the limit;
        // a deviation equal to it still splits.
        const double limit = tolerance * tolerance;
        while (!queue.empty() && !(queue.top().squaredDistance < limit)) {
            const ReductionItem item = queue.top();
            queue.pop();
            if (item.farthest == -1)
                continue; // a range without inner points
            // The indices are checked before use, since a wrong one would write outside keep.
            // Giving up leaves the reduced points empty and marks nothing as changed.
            if (item.first < 0 || item.last >= n || item.first >= item.last || item.farthest < item.first
                || item.farthest > item.last) {
                std::cerr << "Error !!" << std::endl;
                releaseWork();
                reduced.clear();
                return;
            }
            // The farthest point ends one new range and starts the next: 2 to 9 split at 5 becomes
            // 2 to 5 and 5 to 9. Ranges whose ends are adjacent have no inner point and are not
            // queued.
            keep[static_cast<std::size_t>(item.farthest)] = true;
            if (item.first + 1 < item.farthest)
                queue.push(farthestPoint(item.first, item.farthest));
            if (item.farthest + 1 < item.last)
                queue.push(farthestPoint(item.farthest, item.last));
        }
    }

    // The extension points enclose the kept ones, so the first and last reduced points lie beyond
    // the line's real ends; a single point has no direction to extend.
    if (n >= 2)
        reduced.emplace_back(extensionPoint(points, true));
    // Points of a bridge section stay whatever their deviation, so the section keeps its modes and
    // heights on every level.
    for (int i = 0; i < n; ++i)
        if (keep[static_cast<std::size_t>(i)] || inSection(points.at(i).bridgeMode()))
            reduced.emplace_back(points.at(i));
    if (n >= 2)
        reduced.emplace_back(extensionPoint(points, false));
    reduced.shrink_to_fit();
    // Filled a point at a time by the segment building: its room as it is, for every segment on
    // every level.
    sources.shrink_to_fit();
    releaseWork();
    setGeometryPending(true);
    tilePtr->setChanged(true);
}

void PathSegment::deleteDisplayList()
{
    // The list is deleted in the context current at the call, so that must be the one it belongs
    // to or one sharing its lists. Zeroing the name lets a repeated call skip the delete.
    if (list != 0)
        glDeleteLists(list, 1);
    list = 0;
    listContext = nullptr;
    listDirty = false;
}
