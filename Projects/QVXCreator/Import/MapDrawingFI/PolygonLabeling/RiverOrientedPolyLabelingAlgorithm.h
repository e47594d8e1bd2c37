#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/IterativePolyLabelingAlgorithm.h"

// Label points along long thin polygons such as rivers: for each segment of the outer ring (its
// closing segment aside) the point half way across the river, measured along the segment's
// right-hand normal to the nearest opposite segment, becomes a label when it lies inside and at least
// 5 km from every label found so far. The label nearest the bounding box's centre comes first.
class RiverOrientedPolyLabelingAlgorithm : public IterativePolyLabelingAlgorithm {
public:
    explicit RiverOrientedPolyLabelingAlgorithm(const MapMercatorPolyLine& polygon);
    ~RiverOrientedPolyLabelingAlgorithm() override;

    void Init() override;
    // Works one segment of the outer ring; false once the ring is done.
    bool Step() override;
    bool GetResult(PolyLabelPointList& labels) override;

    // No label found so far lies within 5000 m (in map units at the point's latitude).
    bool IsFarFromLabels(const WkPolygonPoint& point) const;
    // The point half way across from the midpoint q of the worked segment (direction d).
    bool FindLabelPoint(const WkPolygonPoint& q, const WkPolygonPoint& d, WkPolygonPoint& c) const;

    int32_t m_segment = 0;
    PolyLabelPointList m_labels;
};
