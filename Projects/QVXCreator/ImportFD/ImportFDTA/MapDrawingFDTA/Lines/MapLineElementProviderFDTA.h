#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/Lines/MapLineElementProviderFD.h"

// The line part of the TeleAtlas map element provider: the query texts (administrative order "BX",
// net-2 class), the line categories' feature classes and the family's acceptance of boundary lines,
// ramps, back roads, water lines and water centre lines.
class MapLineElementProviderFDTA : public MapLineElementProviderFD {
public:
    MapLineElementProviderFDTA() = default;

    bool AddFeatureClasses(uint32_t category, WkArrayExtL<int32_t, int32_t>& featureClasses) override;
    std::string GetBoundaryQuery(int32_t maxOrder) override;
    std::string GetRoadQuery(int32_t low, int32_t high) override;
    LineFeatureProxyFI* NewLineFeatureProxy() override;
    // Outside world region 0 the road selection list of the country decides; in region 0 the
    // attribute "9B" 1.
    bool IsSelectedRoad(LineFeatureProxyFI* proxy) override;
    bool AcceptFeature(LineFeatureProxyFI* proxy, const MapLayerConfigurationLines& layer, int32_t& keep) override;
};
