#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapFeatureLists.h"

#include <cstdint>

class FeatureProxyFactoryFI;
class MapEdge;

// The walker with which the map edge factory grows one edge along the line network: it stands on
// one line feature and one of its end nodes, adds the feature's points to the edge and lists the
// unmerged group members that continue at the end node. The factory sets the fields and calls Init.
class EdgeObject {
public:
    EdgeObject() = default;
    EdgeObject(const EdgeObject&) = delete;
    EdgeObject& operator=(const EdgeObject&) = delete;
    virtual ~EdgeObject() { }

    // Adds the current feature's points in front of the edge or behind it.
    virtual void AppendGeometry(bool front) = 0;
    // Appends (without clearing) the unmerged group members at the end node; met, when given,
    // receives the number of group members met there, merged or not. Returns the output's length.
    virtual int32_t GetCandidates(MapFeatureIdList& candidates, int32_t* met);
    // Moves to the from side (false) or the to side (true) of the first feature.
    virtual void Start(bool toSide) = 0;
    virtual void Init() { }
    virtual bool CanStartEdge() { return true; }
    virtual bool NeedsRating() { return true; }

    // Makes feature the current one; with crossFeature the end node moves to its other end.
    void AdvanceTo(uint32_t feature, bool crossFeature);

    // Clears out and appends, in stored order, the complex features of the class of which the line is
    // a part; returns their number.
    static int32_t CollectComplexFeatureIds(uint32_t line, int32_t featureClass, MapFeatureIdList& out);
    // The line features among the parts of the complex feature, in part order.
    static void CollectLineParts(uint32_t complex, MapFeatureIdList& out);
    // The end of the line other than node; 0 when node is neither of its ends.
    static uint32_t OtherEnd(uint32_t line, uint32_t node);
    // The line features that start or end at the point feature, in stored order.
    static void LinesAtNode(uint32_t node, MapFeatureIdList& out);
    static bool Contains(const MapFeatureIdList& list, uint32_t id);

    uint32_t m_currentFeature = 0;
    uint32_t m_endNode = 0; // 0: none
    uint32_t m_firstFeature = 0;
    MapEdge* m_edge = nullptr;
    FeatureProxyFactoryFI* m_proxyFactory = nullptr;
    MapEdgeAssignmentMap* m_assignment = nullptr;

protected:
    // Whether the feature is in the group and not merged yet.
    bool IsUnmerged(uint32_t feature) const;
    // Adds the feature's points to the edge so that they run on from the end node, maps the feature
    // to the edge and moves the end node to its other end.
    void AppendFeature(uint32_t feature, bool front);
};

// One line feature at a time.
class PlainEdgeObject : public EdgeObject {
public:
    void AppendGeometry(bool front) override;
    void Start(bool toSide) override;
};
