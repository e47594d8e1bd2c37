// The index of a path's 3D segments, level by level along the tile tree, and the tiles the terrain
// draws. Segments are cut along the levels of the tile tree, which only a terrain gives the path.
#include "engine3d/core/TerrainQuery.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathQuadTile.h"
#include "geoobjects/path/PathQuadtree.h"
#include "geoobjects/path/PathSegment.h"

#include <iostream>

namespace {

// A new segment in the tile, marked for draping.
PathSegment* newSegment(PathQuadTile* tile)
{
    auto* segment = new PathSegment;
    segment->setTile(tile);
    segment->setGeometryPending(true);
    tile->addSegment(segment);
    tile->setChanged(true);
    return segment;
}

// The point starts a chain of segments on the level: the first point of the path, or the first one
// back inside the tree after points outside it. Nothing for a point outside the tree.
void startChain(PathQuadtree& tree, LinkedPathPoint* point, int level)
{
    PathQuadTile* tile = tree.tileAt(point->position(), level);
    if (!tile)
        return;
    PathSegment* segment = newSegment(tile);
    segment->addSource(point);
    point->setSegment(segment, level);
}

// Places point (whose predecessor has the segment `from` on the level) into the segments of the
// level: into `from` while the point stays in its tile, else into a new segment of its own tile
// after one segment for every tile the straight line crosses on the way.
void continueChain(PathQuadtree& tree, PathSegment* from, LinkedPathPoint* point, int level)
{
    PathQuadTile* tile = from->tile();
    const P2D position = point->position();
    if (tile->box().contains(position)) {
        from->addSource(point);
        point->setSegment(from, level);
        return;
    }
    PathQuadTile* target = tree.tileAt(position, level);
    if (!target) {
        // The line leaves the tree: its part up to here is complete.
        from->reduce();
        return;
    }
    const LinkedPathPoint* start = from->lastSource() ? from->lastSource() : from->previousSource();
    if (!start) {
        std::cerr << "Error! Missing Point! Shouldn't happen." << std::endl;
        return;
    }
    // Every step enters a new tile of the level, so a walk longer than the grid is wide and high
    // can only come from rounding: it then ends in the point's own tile.
    const long long maxSteps = 2 * (1ll << level) + 4;
    long long steps = 0;
    std::vector<PathSegment*> filled;
    PathSegment* segment = from;
    for (;;) {
        std::uint32_t key = 0;
        tile->exitNeighbour(start->position(), position, key);
        if (key == tile->key() || ++steps > maxSteps)
            key = 0;
        PathQuadTile* next = key ? tree.tile(key) : target;
        if (!next)
            break;
        PathSegment* crossing = newSegment(next);
        if (next == target) {
            crossing->addSource(point);
            point->setSegment(crossing, level);
        }
        crossing->setPrevious(segment);
        segment->setNext(crossing);
        filled.push_back(segment);
        segment = crossing;
        tile = next;
        if (next == target)
            break;
    }
    for (PathSegment* s : filled)
        s->reduce();
}

} // namespace

bool Path::buildSegments()
{
    if (segmentStateValue == 1)
        return false;
    clearSegments();
    const int depth = tree->maxLevel();
    std::vector<LinkedPathPoint*> list(points.begin(), points.end());
    // An area is indexed with its closing edge, through a copy of its first point that the path
    // keeps until the index is cleared again.
    if (pointCount() > 2 && drawTypeValue == areaType) {
        closingPoint = std::make_unique<LinkedPathPoint>(static_cast<const PathPoint&>(*points.front()));
        list.push_back(closingPoint.get());
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        LinkedPathPoint* point = list[i];
        LinkedPathPoint* before = i > 0 ? list[i - 1] : nullptr;
        for (int level = depth; level >= 0; --level) {
            PathSegment* from = before ? before->segmentAt(level) : nullptr;
            if (before && !from) {
                // A predecessor outside the tree has no segment: the line starts again here. Inside
                // the tree that would be an inconsistency of the index: reported, and built on.
                if (tree->box().contains(before->position()))
                    std::cerr << "LinkedPathPoint without Segment? Not possible here! (Major Problem though!!)"
                              << std::endl;
            } else if (from && !from->tile()) {
                std::cerr << "PathSegment without Tile? Never possible! (Major problem though!!)" << std::endl;
                from = nullptr;
            }
            if (from)
                continueChain(*tree, from, point, level);
            else
                startChain(*tree, point, level);
        }
    }
    if (!list.empty())
        for (int level = 0; level <= depth; ++level)
            if (PathSegment* last = list.back()->segmentAt(level))
                last->reduce();
    clearTileQueue();
    segmentStateValue = 1;
    return true;
}

void Path::extendSegmentsWith(LinkedPathPoint* point)
{
    if (points.size() < 2)
        return;
    const LinkedPathPoint* before = points[points.size() - 2];
    const int depth = tree->maxLevel();
    const PathSegment* deepest = before->segmentAt(depth);
    if (!deepest || !deepest->tile() || !deepest->tile()->box().contains(point->position()))
        return;
    for (int level = depth; level >= 0; --level) {
        PathSegment* segment = before->segmentAt(level);
        if (!segment)
            continue;
        segment->addSource(point);
        segment->setGeometryPending(true);
        if (PathQuadTile* tile = segment->tile())
            tile->setChanged(true);
    }
}

void Path::queueTerrainTile(std::uint32_t tileKey, std::int32_t tileIndex)
{
    TerrainQuery* terrain = GeoObjectManager::instance()->terrainMediator();
    if (!terrain || !tree->hasTile(tileKey))
        return;
    PathQuadTile* tile = tree->tile(tileKey);
    tileQueue.push_back(tile);
    if (!tile->isChanged())
        return;
    for (const std::unique_ptr<PathSegment>& segment : tile->segments()) {
        std::vector<P3D>& vertices = segment->vertices3D();
        vertices.clear();
        terrain->projectSegment(tileIndex, *segment);
        // Vertices closer than 0.05 to their predecessor go; the first one always stays.
        for (std::size_t k = vertices.size(); k-- > 1;)
            if ((vertices[k] - vertices[k - 1]).length() < 0.05)
                vertices.erase(vertices.begin() + static_cast<std::ptrdiff_t>(k));
        segment->setGeometryPending(false);
    }
    tile->setChanged(false);
}

void Path::drawQueuedTiles(const PathDrawStyle& style)
{
    if (listsStale)
        deleteDisplayLists();
    for (PathQuadTile* tile : tileQueue)
        tile->drawSegments(style);
    tileQueue.clear();
}

void Path::clearTileQueue()
{
    tileQueue.clear();
}

void Path::deleteDisplayLists()
{
    // Every tile of every level: chains that restart after points outside the tree are not all
    // reachable from the first point.
    tree->forEachTile([](PathQuadTile& tile) {
        for (const std::unique_ptr<PathSegment>& segment : tile.segments())
            segment->deleteDisplayList();
    });
    listsStale = false;
}
