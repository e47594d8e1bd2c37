#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapPolygonFactoryFD.h"

#include <cstdint>

class AreaFeatureProxyFDNT;

// Makes the map drawing polygons of NAVTEQ-family data: the drawing category from the first feature
// of a set, then the faces merged into polygons; a set that does not merge is built again feature by
// feature.
class MapPolygonFactoryFDNT : public MapPolygonFactoryFD {
public:
    MapPolygonFactoryFDNT() = default;

    // A set without a drawing category builds no polygons (logged; HasFailed then holds).
    void CreatePolygons(const MapFeatureIdList& features, int32_t first, int32_t last, PolygonList& polygons) override;

    // The drawing category of the feature the proxy stands on, by feature class and attributes;
    // false (logged, category unchanged) for a class or value without one.
    static bool GetDrawingCategory(AreaFeatureProxyFDNT& proxy, int32_t& category);
    // Whether the GDF database is of release 2009.3 or later (land-use feature types were renumbered
    // then); read from its configuration record.
    static bool IsRelease2009_3OrLater();
};
