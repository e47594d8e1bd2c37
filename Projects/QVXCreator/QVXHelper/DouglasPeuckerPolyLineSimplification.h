#pragma once

#include "Projects/WkCommon/Geometry/MapMercatorPolyLine.h"
#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"
#include "Projects/WkCommon/WkContainer/WkArray.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

// Thins out the point sequences of map shapes and edge geometries before they are stored. Points are
// copied into the output exactly as stored, flag bits included; tolerances are map units.
//
// For now every point is kept: the routing import's geometry passes through unchanged until the
// map drawing stage's simplification with repair is built here.
class DouglasPeuckerPolyLineSimplification {
public:
    DouglasPeuckerPolyLineSimplification() = default;
    virtual ~DouglasPeuckerPolyLineSimplification();

    // Appends the kept points of the count points at points to outPoints and their source positions
    // to outIndices (both passed in empty). Fewer than two points are reported.
    void Simplify(const WkPolygonPoint* points, uint32_t count, MapMercatorPolyLine& outPoints,
        WkArray<int32_t>& outIndices, uint32_t accuracy, bool noRepair, bool closed);
    // Simplify over all points of line, keeping the points only.
    void SimplifyLine(const WkArrayExtL<WkPolygonPoint>& line, MapMercatorPolyLine& outPoints, uint32_t accuracy,
        bool noRepair, bool closed);
    // Every ring of a polygon geometry (a ring ends at a point whose y carries the flag), simplified
    // as a closed line, one entry of outLines per ring in order; points after the last flagged point
    // belong to no ring. outLines is emptied first. False when rings still cross each other.
    bool SimplifyPolygon(
        const WkArrayExtL<WkPolygonPoint>& polygon, WkArrayExtL<MapMercatorPolyLine>& outLines, uint32_t accuracy);

    const WkPolygonPoint* m_points = nullptr; // the source of the line being simplified
    double m_areaFactor = 0.0; // the area criterion applies from 0.00001 on
};
