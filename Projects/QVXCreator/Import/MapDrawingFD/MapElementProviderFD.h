#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/Lines/MapLineElementProviderFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MapFeatureLists.h"

#include <cstdint>

class ClusterDbConfig;
class FeatureProxyFactoryFI;
class MapLayerConfigurationAreas;
class MapLayerConfigurationLines;

// Provides the map elements of one supplier family to the map drawing stage: per layer the groups
// of line features to merge into edges and the area features to draw, and the line part that knows
// on which layer a line feature is drawn first. The supplier classes read their GDF database; this
// base provides no elements.
class MapElementProviderFD {
public:
    MapElementProviderFD() = default;
    MapElementProviderFD(const MapElementProviderFD&) = delete;
    MapElementProviderFD& operator=(const MapElementProviderFD&) = delete;
    virtual ~MapElementProviderFD() { }

    // Appends the layer's groups of line feature identifiers; returns the number of identifiers added.
    virtual int32_t GetLines(const MapLayerConfigurationLines& layer, MapLineFeatureGroups& groups);
    // Appends the object identifiers of the layer's area features; returns the list's size.
    virtual int32_t GetAreaFeatures(const MapLayerConfigurationAreas& layer, MapFeatureIdList& features);
    virtual MapLineElementProviderFD* GetLineElementProvider() { return &m_lineProvider; }

    void SetConfig(ClusterDbConfig* config) { m_config = config; }
    void SetProxyFactory(FeatureProxyFactoryFI* factory) { m_proxyFactory = factory; }
    ClusterDbConfig* GetConfig() const { return m_config; }
    FeatureProxyFactoryFI* GetProxyFactory() const { return m_proxyFactory; }

private:
    ClusterDbConfig* m_config = nullptr;
    FeatureProxyFactoryFI* m_proxyFactory = nullptr;
    MapLineElementProviderFD m_lineProvider;
};
