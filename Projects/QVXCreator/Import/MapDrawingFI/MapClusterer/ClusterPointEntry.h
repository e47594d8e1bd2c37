#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapShape.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// One geometry point of a shape set of the map clusterer: the shape, the point's index in it and the
// shape's position in the layer's element list (the stable order of shapes within a leaf).
struct ClusterPointEntry {
    uint32_t pointIndex = 0;
    MapShape* shape = nullptr; // not owned
    uint32_t shapeIndex = 0;

    IntPoint Point() const { return shape->GetPoint(static_cast<int32_t>(pointIndex)); }
};

// The orders of the clusterer's entry sorts: by x, by y (ties in any order), and by shape, then
// point index (never equal for two entries).
struct CompareClusterPointEntries {
    static bool ByX(const ClusterPointEntry& a, const ClusterPointEntry& b) { return a.Point().x < b.Point().x; }
    static bool ByY(const ClusterPointEntry& a, const ClusterPointEntry& b) { return a.Point().y < b.Point().y; }
    static bool ByShape(const ClusterPointEntry& a, const ClusterPointEntry& b)
    {
        return a.shapeIndex != b.shapeIndex ? a.shapeIndex < b.shapeIndex : a.pointIndex < b.pointIndex;
    }
};

// Sorts the entries by x (or by y) into exactly the order std::sort gives them with ByX (ByY), each
// entry's coordinate read once: a shape's point is a virtual call, and the sorts of a layer of 10^7
// points made most of the clusterer's time.
inline void SortClusterPointEntries(ClusterPointEntry* entries, uint32_t count, bool byX)
{
    // The same sort on (coordinate, position) pairs takes the same steps, so it yields the same
    // permutation, which is then applied in place cycle by cycle.
    std::vector<std::pair<int32_t, uint32_t>> order(count);
    for (uint32_t i = 0; i < count; i++) {
        const IntPoint point = entries[i].Point();
        order[i] = { byX ? point.x : point.y, i };
    }
    std::sort(order.begin(), order.end(),
        [](const std::pair<int32_t, uint32_t>& a, const std::pair<int32_t, uint32_t>& b) { return a.first < b.first; });
    for (uint32_t start = 0; start < count; start++) {
        if (order[start].second == start)
            continue;
        const ClusterPointEntry first = entries[start];
        uint32_t at = start;
        while (order[at].second != start) {
            const uint32_t from = order[at].second;
            entries[at] = entries[from];
            order[at].second = at;
            at = from;
        }
        entries[at] = first;
        order[at].second = at;
    }
}
