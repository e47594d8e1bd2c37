#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapAnnotationPointHandlerFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MapFeatureLists.h"

#include <cstdint>

class MapPoint;
class PointFeatureProxyFDNT;

// Builds the annotation points (class 9061) of NAVTEQ-family data of the supplier Nav2 as map points:
// a point is drawn on a zoom level when its display category reaches the level's threshold, with
// the point type of its annotation category. The thresholds exist for zoom levels 0 to 7; levels
// from 8 on draw no annotation points.
//
// Error channel: points that cannot be rated or mapped are logged and left out.
class MapAnnotationPointHandlerFDNT : public MapAnnotationPointHandlerFD {
public:
    // Zoom levels with a threshold.
    static constexpr int32_t kThresholdLevels = 8;

    MapAnnotationPointHandlerFDNT() = default;

    int32_t CreateAnnotationPoints(int32_t level, MapShapeList& elements) override;
    // Appends the identifiers of the level's relevant annotation points; returns how many.
    int32_t CollectAnnotationPoints(int32_t level, MapFeatureIdList& points);
    // Whether the rating could be made; relevant above 0 when the point is drawn on the level.
    bool RateFeatureRelevance(int32_t level, PointFeatureProxyFDNT& proxy, int32_t& relevant);
    // The map point of the annotation point the proxy stands on, owned by the caller; null (logged)
    // for an annotation category without a point type.
    MapPoint* CreateMapPoint(PointFeatureProxyFDNT& proxy);
    // The point type of an annotation category, 65535 for none.
    static uint16_t PointTypeOf(int32_t annotationCategory);
};
