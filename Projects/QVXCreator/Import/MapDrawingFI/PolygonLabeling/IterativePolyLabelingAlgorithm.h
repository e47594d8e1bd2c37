#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/PolyLabelPoint.h"
#include "Projects/WkCommon/Geometry/MapMercatorPolyLine.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

typedef WkArrayExtL<PolyLabelPoint> PolyLabelPointList;

// The base of the label placement algorithms: made from a copy of a polygon's points (the end flag
// of every boundary kept in y), then Init, Step until it answers false, and GetResult, which fills
// the label points, the main label first.
class IterativePolyLabelingAlgorithm {
public:
    explicit IterativePolyLabelingAlgorithm(const MapMercatorPolyLine& polygon);
    virtual ~IterativePolyLabelingAlgorithm();
    IterativePolyLabelingAlgorithm(const IterativePolyLabelingAlgorithm&) = delete;
    IterativePolyLabelingAlgorithm& operator=(const IterativePolyLabelingAlgorithm&) = delete;

    virtual void Init() = 0;
    // True while work remains.
    virtual bool Step() = 0;
    // False when no label was found.
    virtual bool GetResult(PolyLabelPointList& labels) = 0;

    // The area of all boundaries together (outer boundaries less holes) in square map units: the
    // absolute sum over every edge, each boundary closing from its last point to its first, of
    // (p.x - q.x) * ((p.y + q.y) / 2), the half by integer division; 0 for fewer than 3 points.
    static uint64_t PolygonArea(const MapMercatorPolyLine& points);
    // The distance from the point to the nearest point of any ring's outline, truncated; a polygon
    // without points is reported (and gives INT32_MAX).
    int32_t DistanceToBoundary(const WkPolygonPoint& point) const;
    // Whether a label has exactly the point's stored words.
    static bool ContainsLabelPoint(const PolyLabelPointList& labels, const WkPolygonPoint& point);

protected:
    MapMercatorPolyLine m_polygon;
};
