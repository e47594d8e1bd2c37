#pragma once

#include "geoobjects/path/PathPoint.h"

#include <vector>

class PathSegment;

// A point of a path as the path keeps it: a path point that also knows, for every level of the
// path's segment index, the segment it lies in. The segments belong to the tiles of the index.
class LinkedPathPoint : public PathPoint {
public:
    // A copy of the point, in no segment.
    explicit LinkedPathPoint(const PathPoint& point)
        : PathPoint(point)
    {
    }
    LinkedPathPoint(const LinkedPathPoint& other) = default;
    LinkedPathPoint& operator=(const LinkedPathPoint&) = delete;
    ~LinkedPathPoint() override = default;

    // Nothing for a negative level; otherwise the list grows with empty entries up to the level.
    void setSegment(PathSegment* segment, int level);
    // Null for a negative level or one the list does not reach.
    PathSegment* segmentAt(int level) const;
    void clearSegments() { segments.clear(); }
    int segmentLevels() const { return static_cast<int>(segments.size()); }

private:
    std::vector<PathSegment*> segments; // not owned
};
