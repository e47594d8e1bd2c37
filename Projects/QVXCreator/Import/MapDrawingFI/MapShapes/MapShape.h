#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/IntPoint.h"
#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

// A drawable shape of one map layer: an edge (a line), a polygon (an area) or a point. The stage
// driver's element list, the labeller and the map clusterer read every kind through these
// operations; coordinates are integer Mercator units.
class MapShape {
public:
    enum ShapeType { kEdge = 0, kPolygon = 1, kPoint = 2 };

    MapShape() = default;
    MapShape(const MapShape&) = delete;
    MapShape& operator=(const MapShape&) = delete;
    virtual ~MapShape() { }

    virtual int32_t GetShapeType() const = 0;
    virtual int32_t GetNumPoints() const = 0;
    // The point without its flag bits; an index outside the shape is reported to the assertion
    // handler.
    virtual IntPoint GetPoint(int32_t index) const = 0;

    int32_t m_exportZone = 0; // the export zone the shape is drawn in
};

// The shapes of one layer; whoever fills the list owns the shapes it holds.
typedef WkArrayExtL<MapShape*, MapShape*> MapShapeList;

// A polygon point of the coordinates with both flags clear (bit 30 of a word is its flag whatever
// the sign: a raw negative word has it set). A coordinate outside -2^30 .. 2^30 - 1 is reported.
inline WkPolygonPoint PolygonPointOf(int32_t x, int32_t y)
{
    WkPolygonPoint point;
    point.SetX(x);
    point.SetY(y);
    return point;
}

// The end flag of a polygon point: bit 30 of its y word marks the last point of a ring.
inline bool HasEndFlag(const WkPolygonPoint& point)
{
    return (point.m_y & WkPolygonPoint::kFlagBit) != 0;
}
inline void SetEndFlag(WkPolygonPoint& point, bool set)
{
    point.m_y = set ? (point.m_y | WkPolygonPoint::kFlagBit) : (point.m_y & ~WkPolygonPoint::kFlagBit);
}
