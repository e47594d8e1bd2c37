#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapFeatureLists.h"

#include <cstdint>

class FeatureProxyFactoryFI;
class MapEdge;
class MapLayerConfigurationLines;

// Makes the map edges of one supplier family: from one line feature of the current group it grows
// an edge over the features that continue it, and marks them in the group's assignment map. This
// base makes no edges.
class MapEdgeFactoryFD {
public:
    MapEdgeFactoryFD() = default;
    MapEdgeFactoryFD(const MapEdgeFactoryFD&) = delete;
    MapEdgeFactoryFD& operator=(const MapEdgeFactoryFD&) = delete;
    virtual ~MapEdgeFactoryFD() { }

    // A new edge owned by the caller, or null.
    virtual MapEdge* CreateMapEdge(uint32_t lineFeatureId, const MapLayerConfigurationLines& layer);

    void SetProxyFactory(FeatureProxyFactoryFI* factory) { m_proxyFactory = factory; }
    FeatureProxyFactoryFI* GetProxyFactory() const { return m_proxyFactory; }
    // The layer being built, the layer's selected roads and the current group's assignment map (the
    // maps are not owned; null detaches them).
    void SetLayerIndex(int32_t layer) { m_layerIndex = layer; }
    void SetSelectedRoads(MapSelectedRoadMap* selectedRoads) { m_selectedRoads = selectedRoads; }
    void SetAssignment(MapEdgeAssignmentMap* assignment) { m_assignment = assignment; }
    int32_t GetLayerIndex() const { return m_layerIndex; }
    MapSelectedRoadMap* GetSelectedRoads() const { return m_selectedRoads; }
    MapEdgeAssignmentMap* GetAssignment() const { return m_assignment; }

protected:
    int32_t m_layerIndex = 0;
    MapSelectedRoadMap* m_selectedRoads = nullptr;
    MapEdgeAssignmentMap* m_assignment = nullptr;

private:
    FeatureProxyFactoryFI* m_proxyFactory = nullptr;
};
