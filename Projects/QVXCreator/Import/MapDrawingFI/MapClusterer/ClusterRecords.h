#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPoint.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPolygon.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/WkCommon/Geometry/WkRect.h"

#include <cstdint>

// Helpers of the map clusterer over the records it writes.
namespace ClusterRecords {

// The rectangle orders: WkRect (left, top, right, bottom) and the records' (min x, min y, max x,
// max y).
inline dbRectangle ToDb(const WkRect& rect)
{
    return dbRectangle(rect.left, rect.bottom, rect.right, rect.top);
}
inline WkRect FromDb(const dbRectangle& rect)
{
    return WkRect(rect.boundary[dbRectangle::minX], rect.boundary[dbRectangle::maxY], rect.boundary[dbRectangle::maxX],
        rect.boundary[dbRectangle::minY]);
}

// What each record adds to the size estimate of its cluster: 2 bytes per geometry point, and per
// name of an edge 2 + 2 × (text + transliteration) code units, per label string of a polygon 6 + 2 ×,
// per name of a point 1 + 2 ×. A polygon's label strings are read from the database.
uint32_t EstimateEdge(const DbMapEdge& edge);
uint32_t EstimatePolygon(const DbMapPolygon& polygon);
uint32_t EstimatePoint(const DbMapPoint& point);

} // namespace ClusterRecords
