#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapPolygonFactoryFD.h"

#include <cstdint>

class AreaFeatureProxyFDTA;

// Makes the map drawing polygons of TeleAtlas-family data: the drawing category from the first
// feature of a set, then the faces merged into polygons. Failures of the merge are reported and the
// polygons are made from the rings that were built.
class MapPolygonFactoryFDTA : public MapPolygonFactoryFD {
public:
    MapPolygonFactoryFDTA() = default;

    // A set without a drawing category builds no polygons (logged; HasFailed then holds).
    void CreatePolygons(const MapFeatureIdList& features, int32_t first, int32_t last, PolygonList& polygons) override;

    // The drawing category of the feature the proxy stands on; false (logged, category unchanged)
    // for a class or water element type without one. A water element without a type is a lake.
    static bool GetDrawingCategory(AreaFeatureProxyFDTA& proxy, int32_t& category);
};
