#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapFeatureLists.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

class EdgeObject;
class FeatureProxyFactoryFI;
class LineFeatureProxyFI;
class MapEdge;
class MapLayerConfigurationLines;
class MapPointName;

// Makes the map edges of one supplier family: from one line feature of the current group it decides
// the edge's type and attributes from the feature class and the supplier's values, and grows the
// edge over the group members that continue it (roads and ferries through the edge objects, boundary
// lines, railways and water centre lines as simple chains, water lines alone), marking each merged
// feature in the group's assignment map. This base makes edges of roads, ferries, railways, water
// lines and boundary lines; the supplier classes add their own classes.
//
// Error channel: broken expectations (missing maps or proxy factory, a map class 7 that is no ferry,
// an unknown ferry type or administrative order, ...) go to the assertion handler (source
// "Import/MapDrawingFD/Lines/MapEdgeFactoryFD") and the work goes on; data errors are logged on
// channel 1 with category 0x80. Database errors raise dbException.
class MapEdgeFactoryFD {
public:
    typedef WkArrayExtL<MapPointName> NameList;

    MapEdgeFactoryFD();
    MapEdgeFactoryFD(const MapEdgeFactoryFD&) = delete;
    MapEdgeFactoryFD& operator=(const MapEdgeFactoryFD&) = delete;
    virtual ~MapEdgeFactoryFD() { }

    // A new edge owned by the caller, or null (a class this factory does not draw, or a line inside a
    // simplified complex intersection). Reads the layer's cluster keys 0 to 2.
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

    // Whether both lists have the same length and equal entries at each position (both code bytes,
    // text and second text).
    static bool NamesEqual(const NameList& names, const NameList& other);
    // Whether every candidate (two or more) lies in the same complex feature of the class, each
    // candidate's one with the most parts counting.
    static bool AllInSameComplexFeature(const MapFeatureIdList& candidates, int32_t complexFeatureClass);

protected:
    // Grows m_currentEdge from a road element or ferry in both directions; false when no edge may
    // start at the feature.
    bool MergeRoadFeatures(uint32_t lineFeatureId, const MapLayerConfigurationLines& layer);
    // Whether the candidate may continue the edge of the current feature.
    bool RateLineFeatureMerging(
        LineFeatureProxyFI& current, LineFeatureProxyFI& candidate, const MapLayerConfigurationLines& layer);
    // Grows m_currentEdge along the simple chain of the feature (boundaries, railways, water centre
    // lines): through nodes where exactly two group members meet, within the export zone and the
    // first administrative order of the start.
    void ChainLineFeatures(uint32_t lineFeatureId, const MapLayerConfigurationLines& layer);
    // Gives m_currentEdge the points of the one feature, in stored order.
    void AddSingleLineFeature(uint32_t lineFeatureId, const MapLayerConfigurationLines& layer);
    // A new edge object for the feature entered at the node: complex intersection, complex road or
    // plain, as the layer's cluster keys and the feature's complex features say; Init is called.
    EdgeObject* CreateEdgeObject(uint32_t lineFeatureId, uint32_t entryNode, const MapLayerConfigurationLines& layer);
    // A new line proxy of the supplier positioned on the feature (null without a proxy factory).
    LineFeatureProxyFI* NewLineProxy(uint32_t lineFeatureId) const;
    // Positions the proxy on the feature; false when it does not hold a record then.
    static bool MoveTo(LineFeatureProxyFI& proxy, uint32_t lineFeatureId);
    // The line's display names as map edge names.
    static void GetDisplayNames(LineFeatureProxyFI& proxy, bool routeNumbersOnly, NameList& out);
    // The first administrative order of the line, or -1 without one.
    static int32_t FirstOrder(LineFeatureProxyFI& proxy);

    int32_t m_layerIndex = 0;
    MapSelectedRoadMap* m_selectedRoads = nullptr;
    MapEdgeAssignmentMap* m_assignment = nullptr;
    MapEdge* m_currentEdge = nullptr;

private:
    FeatureProxyFactoryFI* m_proxyFactory = nullptr;
};
