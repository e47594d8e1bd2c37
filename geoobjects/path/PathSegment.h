#pragma once

#include "geometry/base/P3D.h"
#include "geoobjects/path/PathPoint.h"

#include <cstdint>
#include <memory>
#include <vector>

class FarthestPointSearch;
class LinkedPathPoint;
class PathDrawStyle;
class PathQuadTile;
class PathSegment;

// One range of a segment's work points under the reduction, with the point farthest from its chord
// (index -1 and distance 0 when there is none).
struct ReductionItem {
    PathSegment* segment = nullptr;
    int first = 0;
    int last = 0;
    int farthest = -1;
    double squaredDistance = 0;
};

// A point of a segment's reduced copy: what the terrain drape and the ribbon's arrows read of a
// path point. Each short line keeps about ten of them per level of its tile tree, so they carry
// no times, sensor values or links, and only the map position (the arrows, drawn once into the
// ribbon's list, find the geographic one from it).
class ReducedPoint {
public:
    ReducedPoint() = default;
    explicit ReducedPoint(const PathPoint& point)
        : map(point.position())
        , bridgeHeightValue(point.bridgeHeight())
        , bridge(static_cast<std::int8_t>(point.bridgeMode()))
        , bridgeHeightSet(point.hasBridgeHeight())
    {
    }
    P2D position() const { return map; }
    int bridgeMode() const { return bridge; }
    bool hasBridgeHeight() const { return bridgeHeightSet; }
    double bridgeHeight() const { return bridgeHeightSet ? bridgeHeightValue : 0.0; }

private:
    P2D map;
    double bridgeHeightValue = 0.0;
    std::int8_t bridge = PathPoint::NoBridge;
    bool bridgeHeightSet = false;
};

// The piece of a path on one level of its tile tree that lies in one tile: the path's own points in
// the tile (in path order, possibly none for a tile the line only crosses), a copy of them reduced
// to the detail of the tile and clipped at its border, with one extension point before and after,
// the 3D centre line the terrain drapes from that copy, and the GL display list of the ribbon.
// Segments of one level are chained along the path. The tile owns the segment; the segment owns
// nothing but its lists. GUI thread only.
class PathSegment {
public:
    PathSegment();
    PathSegment(const PathSegment&) = delete;
    PathSegment& operator=(const PathSegment&) = delete;
    // Frees the display list in its own context, at once or when that context draws next.
    virtual ~PathSegment();

    // Links.
    PathQuadTile* tile() const { return tilePtr; }
    void setTile(PathQuadTile* tile) { tilePtr = tile; }
    PathSegment* next() const { return nextSegment; }
    void setNext(PathSegment* segment) { nextSegment = segment; }
    PathSegment* previous() const { return previousSegment; }
    void setPrevious(PathSegment* segment) { previousSegment = segment; }

    // The path's points in the tile, not owned.
    const std::vector<LinkedPathPoint*>& sourcePoints() const { return sources; }
    void addSource(LinkedPathPoint* point) { sources.push_back(point); }
    LinkedPathPoint* firstSource() const { return sources.empty() ? nullptr : sources.front(); }
    LinkedPathPoint* lastSource() const { return sources.empty() ? nullptr : sources.back(); }
    // The last source point of the nearest earlier segment of the chain that has one; null for none.
    LinkedPathPoint* previousSource() const;
    // The first source point of the nearest later segment of the chain that has one; null for none.
    LinkedPathPoint* nextSource() const;

    const std::vector<ReducedPoint>& reducedPoints() const { return reduced; }
    // The scene positions the terrain drapes the reduced points to.
    std::vector<P3D>& vertices3D() { return vertices; }
    const std::vector<P3D>& vertices3D() const { return vertices; }

    // True while vertices3D is out of date: the segment is not drawn. Raising it also marks the
    // display list dirty.
    bool isGeometryPending() const { return geometryPending; }
    void setGeometryPending(bool pending);
    unsigned displayList() const { return list; }
    bool isListDirty() const { return listDirty; }
    // Deletes the display list (the caller's GL context is that of the list).
    void deleteDisplayList();

    // The point's scene position (CoordManager::geoToScene) at the terrain height there; z 0 without
    // terrain or without a height.
    static P3D scenePosition(const PathPoint& point);
    static P3D scenePosition(const ReducedPoint& point);
    // The work point farthest from the chord of work points first and last; the item without one
    // for a range that holds none or does not fit the work points. Valid while reduce runs.
    ReductionItem farthestPoint(int first, int last);
    // Builds reducedPoints from the sources and the neighbours' border points with a tolerance of
    // 1/200 of the tile width, raises geometryPending and marks the tile changed. An inconsistent
    // step writes "Error !!" to the error stream and leaves the reduced list empty. Douglas-Peucker
    // on a heap of ranges; the farthest point of a long range is searched through a tree of its
    // points (FarthestPointSearch), so a segment of n points costs O(n log n) where one pass per
    // range would cost O(n^2) on a tour ridden lap after lap (bench/path_segment_reduction).
    void reduce();
    // Segments with at least this many work points search their ranges through the tree.
    static constexpr int searchTreeFrom = 256;
    // Draws the ribbon and its arrows from vertices3D, through the display list; nothing while the
    // geometry is pending or with fewer than two vertices.
    void draw(const PathDrawStyle& style);

private:
    // Frees the work points, which reduce() needs only while it runs.
    void releaseWork();

    // What reduce works on while it runs; none between (one pointer a segment on every level).
    struct Work {
        // The map positions of the work points (the entry point, the sources, the exit point): the
        // points themselves are copied only when kept.
        std::vector<P2D> points;
        std::unique_ptr<FarthestPointSearch> search; // over points, for long segments
    };

    std::vector<ReducedPoint> reduced;
    std::unique_ptr<Work> work;
    std::vector<LinkedPathPoint*> sources; // not owned
    std::vector<P3D> vertices;
    PathSegment* nextSegment = nullptr;
    PathSegment* previousSegment = nullptr;
    PathQuadTile* tilePtr = nullptr;
    bool geometryPending = false;
    unsigned list = 0;
    void* listContext = nullptr; // the GL context the list was compiled in
    bool listDirty = false;
};
