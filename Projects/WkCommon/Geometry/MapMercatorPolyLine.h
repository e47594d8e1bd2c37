#pragma once

#include "Projects/WkCommon/Geometry/MapMercatorLine.h"
#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"
#include "Projects/WkCommon/Geometry/WkRect.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

// A polyline of the compiler's map geometry; as a polygon it is closed implicitly (its last point
// connects to its first). Points compare by their coordinates: the flags in bit 30 play no part.
// Segment j runs from point j to point j + 1; the closing segment, from the last point to the first,
// is segment size - 1. Products are exact in 64-bit integers; violations are reported to the
// assertion handler.
class MapMercatorPolyLine : public WkArrayExtL<WkPolygonPoint, const WkPolygonPoint&> {
public:
    typedef WkArrayExtL<int32_t, int32_t> IndexArray;

    MapMercatorPolyLine() = default;
    MapMercatorPolyLine(const MapMercatorPolyLine& other) = default;
    MapMercatorPolyLine& operator=(const MapMercatorPolyLine& other) = default;
    ~MapMercatorPolyLine() override { }

    // Twice the signed area: the sum over all edges, from the closing edge on, of
    // (y_prev + y) * (x_prev - x); positive for counter-clockwise order (y up), 0 for fewer than 3
    // points. An overflow of the sum is reported (the sum then wraps).
    int64_t SignedArea2() const;
    // -1 clockwise, 1 counter-clockwise, 0 for no area.
    int32_t Orientation() const;
    // (|SignedArea2| + 1) / 2 square metres.
    uint64_t Area() const;
    // False for an empty polyline.
    bool BoundingRect(WkRect& rect) const;

    enum PointClass { kNoPolygon = 0, kOutside = 1, kInside = 3, kBoundary = 5, kBoundaryAsInside = 7 };
    // Where (x, y) lies relative to the polygon: kNoPolygon for fewer than 3 points, kOutside,
    // kInside, or on the boundary kBoundaryAsInside when boundaryIsInside, else kBoundary.
    int32_t ClassifyPoint(int32_t x, int32_t y, bool boundaryIsInside) const;

    // Removes every point equal to its predecessor, then the last point when it equals the first;
    // returns the number of points removed.
    int32_t RemoveDuplicatePoints();
    // When the last k >= 2 points repeat, in order, a stretch that ends before them, cuts them down
    // to their first point (removes k - 1 points, the longest such run). Returns the number removed.
    int32_t RemoveRepeatedTail();

    // The segments that cross or touch a segment of this polyline that is not their neighbour:
    // indices receives their sorted, distinct numbers (it is emptied first; grow-by 100). closed
    // includes the closing segment; crossingsOnly counts only crossings inside both segments
    // (MapMercatorLine::kCrossing), not touching ends or overlaps. Returns the number of contacts
    // (pairs of segments). A polyline of fewer than 4 points has none.
    int32_t FindSelfIntersections(IndexArray& indices, bool closed, bool crossingsOnly) const;
    // Both polylines as closed rings: the segments of each that cross a segment of the other, or
    // pass through it at a shared point (see CrossesAtSharedVertex). indices and otherIndices
    // receive the sorted, distinct numbers of the segments of this and of the other polyline (both
    // emptied first); a closing segment is never listed. Returns the number of contacts.
    int32_t FindIntersections(const MapMercatorPolyLine& other, IndexArray& indices, IndexArray& otherIndices) const;

    // For segments a and b that meet at a vertex (a.m_p2 = b.m_p1) and c and d that meet at the same
    // vertex: whether the path c-d passes from one side of the path a-b to the other there, rather
    // than touching it. Ends of c-d on the path a-b count as touching. A mismatch of the vertices is
    // reported and gives false.
    static bool CrossesAtSharedVertex(
        const MapMercatorLine& a, const MapMercatorLine& b, const MapMercatorLine& c, const MapMercatorLine& d);

private:
    // Segment j: from point j to point j + 1, the last one closing to point 0.
    MapMercatorLine Segment(int32_t j) const;
};
