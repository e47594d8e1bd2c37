#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLocationId.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

// Orders the routing edges of each side of every TMC location so that the list starts with the
// longest chain of edges that follow each other through shared routing nodes, in driving order, and
// stores the chain's length in the side's chain counter (m_nextChainCounter, m_previousChainCounter).
// The other edges follow in the order of an edge map (buckets by (oid >> 2) mod 17, newest first).
//
// A walk also takes a layer-7 edge that is not in the list where it continues the road, appending
// it to the list. Every step counts toward the step limit of the list's length + 1, so a walk that
// runs back and forth over such an edge ends with "RouteSorter.GetChain: Warning in Loop with
// Node-Oid %d".
//
// Error channel: inconsistencies of the graph go to the assertion handler and the sort goes on;
// database errors raise dbException.
class RouteSorter {
public:
    typedef dbArray<DbLocationRoutingEdge> EdgeList;

    RouteSorter();
    virtual ~RouteSorter();
    RouteSorter(const RouteSorter&) = delete;
    RouteSorter& operator=(const RouteSorter&) = delete;

    // Sorts both lists of every DbLocationId; true.
    bool SortRoutingEdges();
    // The same for the locations that sorted does not hold (SortLocation's, stored since); true.
    bool SortRoutingEdges(const std::unordered_set<oid_t>& sorted);
    // Sorts both lists of one location and sets their chain counters, as SortRoutingEdges does for
    // each. What it reads of the graph is kept from call to call: the routing edges and nodes must
    // not be written meanwhile.
    void SortLocation(DbLocationId& location);
    // Sorts one list and sets chainLength to its chain's length; true when the list changed.
    bool SortEdges(EdgeList& list, int32_t& chainLength);
    // The first start index whose walk is longest (its length in chainLength, which is 0 on entry);
    // the largest int32 value when no start gives a chain.
    int32_t FindBestStart(const EdgeList& list, int32_t& chainLength);
    // Appends the walk from the start entry to chain; the number of entries appended, 0 when the
    // start is not usable (a clone, whose entry stays appended).
    int32_t GetChain(const EdgeList& list, EdgeList& chain, int32_t startIndex);

private:
    typedef WkMapExtL<uint32_t, uint32_t, DbLocationRoutingEdge, const DbLocationRoutingEdge&> EdgeMap;

    // What the walks read of the graph, each edge and node once: the walks from the starts of a
    // list, and the last one from the best, go over the same edges. Valid while neither table is
    // written, so one graph serves all lists of SortRoutingEdges.
    struct Graph {
        Graph();
        struct Edge {
            dbReference<DbRoutingNode> m_nodeA;
            dbReference<DbRoutingNode> m_nodeB;
            uint8_t m_layer = 0;
            bool m_clone = false;
        };
        const Edge& EdgeOf(dbReference<DbRoutingEdge> edge);
        const dbArray<dbReference<DbRoutingEdge>>& MeetingEdgesOf(dbReference<DbRoutingNode> node);

        std::unordered_map<oid_t, Edge> m_edges;
        std::unordered_map<oid_t, dbArray<dbReference<DbRoutingEdge>>> m_meetingEdges;
        dbCursor<DbRoutingEdge> m_edgeCursor;
        dbCursor<DbRoutingNode> m_nodeCursor;
    };
    bool SortEdges(EdgeList& list, int32_t& chainLength, Graph& graph);
    void SortLists(DbLocationId& location, Graph& graph);
    int32_t FindBestStart(const EdgeList& list, int32_t& chainLength, Graph& graph);
    int32_t GetChain(const EdgeList& list, EdgeList& chain, int32_t startIndex, Graph& graph);

    EdgeMap m_edges;
    std::unique_ptr<Graph> m_graph; // SortLocation's
};
