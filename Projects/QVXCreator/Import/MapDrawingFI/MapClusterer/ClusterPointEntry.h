#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapShape.h"

#include <algorithm>
#include <cstdint>

// One geometry point of a shape set of the map clusterer: the shape, the point's index in it, the
// shape's position in the layer's element list (the stable order of shapes within a leaf) and the
// point itself, taken when the entry is made: the bisection reads each entry's coordinate at every
// level, and a virtual call into a shape somewhere on the heap for each read made most of the map
// stage's sorting time at 10^7 points. The shapes stay as they are while they are clustered.
struct ClusterPointEntry {
    MapShape* shape = nullptr; // not owned
    uint32_t pointIndex = 0;
    uint32_t shapeIndex = 0;
    IntPoint point;

    ClusterPointEntry() = default;
    ClusterPointEntry(uint32_t index, MapShape* of, uint32_t position)
        : shape(of)
        , pointIndex(index)
        , shapeIndex(position)
        , point(of->GetPoint(static_cast<int32_t>(index)))
    {
    }

    const IntPoint& Point() const { return point; }
};

// The orders of the clusterer's entry sorts: by x, by y (ties in any order), and by shape, then
// point index (never equal for two entries).
struct CompareClusterPointEntries {
    static bool ByX(const ClusterPointEntry& a, const ClusterPointEntry& b) { return a.point.x < b.point.x; }
    static bool ByY(const ClusterPointEntry& a, const ClusterPointEntry& b) { return a.point.y < b.point.y; }
    static bool ByShape(const ClusterPointEntry& a, const ClusterPointEntry& b)
    {
        return a.shapeIndex != b.shapeIndex ? a.shapeIndex < b.shapeIndex : a.pointIndex < b.pointIndex;
    }
};

// Sorts the entries by x (or by y). The entries carry their points, so they are sorted as they are:
// sorting (coordinate, position) pairs and moving the entries after them cycle by cycle took the
// same steps (the same permutation) but walked the entries at random.
inline void SortClusterPointEntries(ClusterPointEntry* entries, uint32_t count, bool byX)
{
    if (byX)
        std::sort(entries, entries + count,
            [](const ClusterPointEntry& a, const ClusterPointEntry& b) { return a.point.x < b.point.x; });
    else
        std::sort(entries, entries + count,
            [](const ClusterPointEntry& a, const ClusterPointEntry& b) { return a.point.y < b.point.y; });
}
