#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/FerryPortNode.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/IntPairSet.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include <cstdint>

class DbRoutingEdge;

// The search graph around one ferry port: arcs of the roads of the port's export zone (ferries of
// 100 m and more left out, one-way restrictions not looked at), labelled first in first out from the
// port by their length, until arcs onto the top routing layer are reached; the routing clusters along
// the cheapest way back to the port are then added to the ferry's cluster for routing.
//
// Records are read and written through cursors of their own (dbException for references the
// database does not hold); failed checks go to the assertion handler and the search goes on.
class FerryPortGraph {
public:
    // baseCluster is the ferry edge's routing cluster, exportZone that cluster's export zone.
    FerryPortGraph(uint32_t baseCluster, uint32_t exportZone);
    virtual ~FerryPortGraph();
    FerryPortGraph(const FerryPortGraph&) = delete;
    FerryPortGraph& operator=(const FerryPortGraph&) = delete;

    // Sizes both maps for edgeCount edges (2 n + 100 buckets; n above 0x3FFFFF9A is reported).
    void Reserve(uint32_t edgeCount);
    // Whether a road of the zone (no ferry of 100 m or more, not of layer 7) meets the node; it then
    // becomes the start node.
    bool IsPortNode(uint32_t node);
    // The two arcs of the edge, unless it is a ferry longer than 99 m or its cluster is of another zone.
    void AddEdge(dbReference<DbRoutingEdge> edge);
    // Creates the arc (label 0 and queued when it leaves the start node), or keeps the cheaper edge.
    void AddArc(uint32_t from, uint32_t to, uint32_t cost, uint32_t edge);
    void ComputeLabels();
    // Walks back from the cheapest arc onto the top layer along the cheapest predecessors to an arc of
    // the port, listing their clusters; false when no target was reached or the walk breaks off.
    bool FindShortestRoute();
    // Adds the listed clusters to the base cluster's clusters for routing (each once) and logs each.
    void UpdateCluster();

    const WkArrayExtL<uint32_t>& GetClustersToAdd() const { return m_clustersToAdd; }

private:
    using ArcMap = WkMapExtL<IntPair, const IntPair&, FerryPortNode, const FerryPortNode&>;
    using PredecessorMap = WkMapExtL<IntPair, const IntPair&, IntPairSet, const IntPairSet&>;

    ArcMap m_arcs;
    PredecessorMap m_predecessors;
    uint32_t m_startNode = 0;
    WkArrayExtL<IntPair> m_queue;
    WkArrayExtL<IntPair> m_targets;
    WkArrayExtL<uint32_t> m_clustersToAdd;
    uint32_t m_baseCluster;
    uint32_t m_exportZone;
};
