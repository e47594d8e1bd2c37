#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/Lines/MapLineElementProviderFD.h"

// The line part of the NAVTEQ map element provider: the query texts (administrative order "12",
// functional road class), the line categories' feature classes and the family's acceptance of
// ramps, hiking trails, water lines, contour lines and shape polylines.
class MapLineElementProviderFDNT : public MapLineElementProviderFD {
public:
    MapLineElementProviderFDNT() = default;

    bool AddFeatureClasses(uint32_t category, WkArrayExtL<int32_t, int32_t>& featureClasses) override;
    std::string GetBoundaryQuery(int32_t maxOrder) override;
    std::string GetRoadQuery(int32_t low, int32_t high) override;
    LineFeatureProxyFI* NewLineFeatureProxy() override;
    // A route number of the road is on its country's road selection list.
    bool IsSelectedRoad(LineFeatureProxyFI* proxy) override;
    bool AcceptFeature(LineFeatureProxyFI* proxy, const MapLayerConfigurationLines& layer, int32_t& keep) override;
};
