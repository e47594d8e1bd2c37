#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapElementProviderFD.h"

// Provides the map elements of NAVTEQ-family data: the feature classes of the area content keys, and
// the rating of water elements by type and display class, land use by feature type (and the 9062
// complexes it belongs to) and shape polygons by their display range.
class MapElementProviderFDNT : public MapElementProviderFD {
public:
    MapElementProviderFDNT();

    bool RateFeatureRelevance(
        const MapLayerConfigurationAreas& layer, AreaFeatureProxyFI* proxy, int32_t& keep) override;
    bool AddFeatureClasses(uint32_t contentKey, WkArrayExtL<int32_t, int32_t>& featureClasses) override;
};
