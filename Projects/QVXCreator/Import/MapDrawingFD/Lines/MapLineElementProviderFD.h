#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapFeatureLists.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapFeatureConfiguration.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfigurationLines.h"

#include <cstdint>

class LineFeatureProxyFI;

// The line part of a supplier's map element provider: which line features each layer draws, and
// the lowest layer a line feature is drawn on. The supplier classes decide what a layer accepts; this
// base accepts nothing, so every feature counts as drawn on the most detailed layer only.
class MapLineElementProviderFD {
public:
    typedef MapFeatureConfiguration<MapLayerConfigurationLines> LineLayers;

    MapLineElementProviderFD() = default;
    MapLineElementProviderFD(const MapLineElementProviderFD&) = delete;
    MapLineElementProviderFD& operator=(const MapLineElementProviderFD&) = delete;
    virtual ~MapLineElementProviderFD();

    // The index of the first layer (all but the last, in order) that accepts the feature with a keep
    // above 0; the index of the last layer when none does.
    virtual int32_t FindFirstLayer(LineFeatureProxyFI* proxy, const LineLayers& layers);
    // Whether the rating could be made; keep above 0 when the feature belongs to the layer.
    virtual bool AcceptFeature(LineFeatureProxyFI* proxy, const MapLayerConfigurationLines& layer, int32_t& keep);

    // The map in which the layer's selected roads are recorded; not owned, may be null.
    void SetSelectedRoads(MapSelectedRoadMap* selectedRoads) { m_selectedRoads = selectedRoads; }
    MapSelectedRoadMap* GetSelectedRoads() const { return m_selectedRoads; }

protected:
    MapSelectedRoadMap* m_selectedRoads = nullptr;
};
