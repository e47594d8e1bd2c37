#pragma once

#include "Projects/WkCommon/Geometry/MapMercatorPolyLine.h"

// A piece of a polygon cut at a cluster's border: its points, whether it lies on the border and
// whether it is a closed ring. The clusterer sets both flags when it fills the piece.
class PolygonLine {
public:
    PolygonLine() = default;
    virtual ~PolygonLine() { }

    bool m_boundary = false;
    bool m_closed = false;
    MapMercatorPolyLine m_line;
};

// A point of a replayed grid snapping: coordinates and the two flags (bit 30 of x and of y of the
// rebuilt point; the y flag ends a ring).
struct SnappingScenarioPoint {
    int32_t m_x = 0;
    int32_t m_y = 0;
    uint8_t m_xFlag = 0;
    uint8_t m_yFlag = 0;
    uint8_t m_unused[2] = { 0, 0 };
};

// A container of points that the clusterer sorts by reference.
class PolygonPointContainer {
public:
    virtual ~PolygonPointContainer() { }
    virtual WkPolygonPoint GetPointAt(int32_t position) const = 0;
};

// A point by its position in a container.
struct PolygonPointRef {
    int32_t m_position = 0;
    const PolygonPointContainer* m_container = nullptr;
};

// The clusterer's sort orders, for std::qsort. Points as two stored words (x, y): y, then x, compared
// as unsigned numbers; -1 when a is smaller, +1 otherwise (equal points too).
int ComparePointsByYThenX(const void* a, const void* b);
// PolygonPointRef elements by the x (or y) of their points, flags removed, signed: -1, 0 or +1.
int ComparePointRefsByX(const void* a, const void* b);
int ComparePointRefsByY(const void* a, const void* b);
