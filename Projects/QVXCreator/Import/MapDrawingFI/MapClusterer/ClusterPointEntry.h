#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapShape.h"

#include <cstdint>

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
