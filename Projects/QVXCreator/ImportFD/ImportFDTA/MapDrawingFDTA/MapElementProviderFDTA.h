#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapElementProviderFD.h"

// Provides the map elements of TeleAtlas-family data: the feature classes of the area content keys,
// and the rating of water elements by type and display class and of parks by their park type.
class MapElementProviderFDTA : public MapElementProviderFD {
public:
    MapElementProviderFDTA();

    bool RateFeatureRelevance(
        const MapLayerConfigurationAreas& layer, AreaFeatureProxyFI* proxy, int32_t& keep) override;
    bool AddFeatureClasses(uint32_t contentKey, WkArrayExtL<int32_t, int32_t>& featureClasses) override;
};
