#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/RoutingEdgeShapes.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/PermanentStorage/PermStorInterface/Cluster/PSTClusterNumberGenerator.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/CountryEdgeList.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/EdgeMemberships.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/NodeMemberships.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGraphFacts.h"
#include "Projects/WkCommon/WkContainer/GrowingList.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DbRoutingEdge;
class PSTClusterAgent;

// Cuts the routing graph into routing clusters: per routing layer and export zone it groups the
// edges by country and halves each country's edges along the longer side of their extent until a
// part fits one cluster (255 edges, 255 nodes that join it, 255 nodes of other clusters, 18000
// estimated shape points); each part becomes a DbRoutingCluster with its edges (ordered by drawing
// category) and the nodes that had no cluster yet. Cluster numbers come from the permanent store's
// chunks of the world region and zone; every layer starts again at the zone's first number.
//
// Records are read and written through cursors of their own (dbException); the store's errors are
// PSTException. Failed checks go to the assertion handler; the run goes on.
//
// What the division asks of an edge again and again (its nodes, whether a node has a cluster yet,
// the shape points of its guidance edges, the first one's drawing category) is read once per run:
// the nodes and guidance edges of each edge from one select of all edges, the clusters of the nodes
// and the categories from one select each, the points from the routing edge shapes that the
// database keeps in memory (RoutingEdgeShapes). bench/region_compile at 10^6 road elements, perf on
// two pinned cores at a load of about 5: the clusterer 25 s -> 11 s.
// With them a cluster is made in memory and inserted whole, and m_cluster alone is written to its
// edges and nodes once the last layer and zone are divided, in the order of the ids (a look-up in the
// order of the clusters read a row from the file for nearly every edge). Same benchmark, perf at
// 150 Hz on one pinned core: the clusterer's samples 7.5 s -> 4.4 s.
// The edges of all layers and zones are read with one select in the order of their ids (a select
// of each layer and zone through the indexes looked up every edge's row in the table): the
// clusterer's samples 4.2 s -> 3.5 s, main's build beside this one. Written once after the last
// layer and zone instead, m_cluster took 2.6 s where written after each it took 2.1 s.
// The same selects gather the routing graph facts for the steps after the clustering
// (SetGatherGraphFacts), which then read neither table again: their read took 0.45 s, the fields
// added here 0.1-0.2 s.
// m_cluster is written for 256 edges or nodes to a statement (dbTable::update of many records), the
// nodes without reading their rows first: the routing stage at 10^6 beside the build before, six
// pairs on pinned cores, 26.6 -> 25.7, 30.2 -> 26.4, 30.0 -> 26.1, 23.3 -> 22.5, 27.2 -> 23.4 and
// 26.4 -> 23.2 s CPU; against the single writes in the same build, eight pairs, the writes
// themselves 0.17 s less in the median of their 1.6-3.2 s (the machine swung by 30 %). With the
// row cache's rows taking m_cluster in place (dbTable::patchedRow) instead of a merge and a
// comparison of every column: WriteMemberships at 10^5 under callgrind 1.34 G -> 1.12 G instructions.
// Written once after the last layer and zone, 256 ids to a statement that walks the rows of their
// span in order (dbTable::updateSpan) instead of looking up each: WriteMemberships at 10^5 under
// callgrind 1.116 G -> 0.743 G instructions, the routing stage 10.445 G -> 10.074 G.
// The routing edge shapes are made from the edge selects here (both tables read together, in the
// order of the ids across them), not from a second read of both tables of their own: the routing
// stage at 10^5 under callgrind 11.46 G -> 11.29 G instructions; at 10^6 beside main's build, four
// pairs with the cores swapped, 20.64 -> 19.25, 21.47 -> 19.71, 19.55 -> 18.58, 19.30 -> 19.22 s CPU.
class DivideAndConquerClusterer {
public:
    // agent is not owned; the store must be open while CreateClusters runs.
    explicit DivideAndConquerClusterer(PSTClusterAgent* agent);
    virtual ~DivideAndConquerClusterer();
    DivideAndConquerClusterer(const DivideAndConquerClusterer&) = delete;
    DivideAndConquerClusterer& operator=(const DivideAndConquerClusterer&) = delete;

    void CreateClusters();
    // Whether CreateClusters gathers the routing graph facts for the steps after it
    // (RoutingGraphFacts::Gather); TakeGraphFacts hands them over (null when none were gathered).
    void SetGatherGraphFacts(bool gather) { m_gatherGraphFacts = gather; }
    std::unique_ptr<RoutingGraphFacts> TakeGraphFacts() { return std::move(m_graphFacts); }
    // Whether CreateClusters leaves the nodes' m_cluster unwritten for a later step that rewrites
    // every node anyway (the manoeuvres); TakeNodeMemberships hands over the clusters kept for them
    // (none when they were written). Without the memory aids they are written as before.
    void SetKeepNodeMemberships(bool keep) { m_keepNodeMemberships = keep; }
    NodeMemberships TakeNodeMemberships() { return std::move(m_nodeMemberships); }
    // Whether CreateClusters leaves the edges' m_cluster unwritten for the geocoding walk, which
    // rewrites the edges anyway; TakeEdgeMemberships hands over the clusters kept for it (null when
    // they were written). Only with the graph facts, which give the steps in between the clusters.
    void SetKeepEdgeMemberships(bool keep) { m_keepEdgeMemberships = keep; }
    std::unique_ptr<EdgeMemberships> TakeEdgeMemberships() { return std::move(m_edgeMemberships); }
    // Builds one cluster of the items when they fit, else divides them (rect: low x, low y, high x,
    // high y). A single edge that does not fit becomes a cluster of its own with a warning.
    void DivideAndConquer(const int32_t rect[4], EdgeCentre* items, int32_t count);

    static constexpr int32_t kMaxMembers = 255;
    static constexpr uint32_t kMaxPoints = 18000;
    static constexpr int32_t kSplitGranularity = 252;

private:
    // An edge's object id, nodes (0: none), guidance edges (in m_guidanceOids), m_rect, export zone,
    // layer and country code (in m_codes), and the cluster that it went to (0: none yet).
    struct EdgeFacts {
        uint32_t m_edge = 0;
        uint32_t m_nodes[2] = { 0, 0 };
        uint32_t m_firstGuidance = 0;
        uint32_t m_guidanceCount = 0;
        dbRectangle m_rect;
        uint32_t m_cluster = 0;
        uint32_t m_zone = 0;
        uint16_t m_code = 0;
        uint8_t m_layer = 0;
    };

    void BuildCluster(const EdgeCentre* items, int32_t count);
    // BuildCluster when every item has its facts: the cluster is made in memory and inserted whole;
    // the m_cluster of its edges and nodes is kept for WriteMemberships.
    void BuildClusterFromFacts(const EdgeCentre* items, int32_t count);
    // Writes m_cluster alone to the edges and nodes that BuildClusterFromFacts took, in the order of
    // their ids, once the last layer and zone are divided (the division asks the facts, not the
    // records, which nodes have a cluster); the nodes' are kept instead with m_keepNodeMemberships.
    void WriteMemberships();
    int32_t CountryOf(const class DbRoutingEdge& edge);
    // The country id of an entry of m_codes, looked up at its first use.
    int32_t CountryOfCode(uint16_t code);
    // Reads the facts of every edge, the clusters of the nodes and the drawing categories (m_aids),
    // and hands the records to the shapes when they are being gathered (not null).
    void ReadRunFacts(RoutingEdgeShapes* shapes);
    bool HasCluster(uint32_t node) const { return node < m_clusteredNodes.size() && m_clusteredNodes[node]; }
    void MarkClustered(uint32_t node);
    // The drawing category of the guidance edge, false when it was not read.
    bool DrawingCategoryOf(uint32_t guidanceEdge, int8_t& category) const;

    PSTClusterNumberGenerator m_counter; // count 0: clusters of the zone, count 1: of the country
    uint8_t m_layer = 0;
    int32_t m_country = 0;
    bool m_drivingSideLeft = false;
    int32_t m_exportZone = 0;
    int32_t m_splitGranularity = kSplitGranularity;
    std::map<std::u16string, int32_t> m_countryIds; // by ISO code, looked up once

    GrowingList<EdgeFacts> m_facts; // of every edge in the order of the ids, by EdgeCentre::m_facts
    GrowingList<uint32_t> m_guidanceOids;
    // The country codes of the edges and their ids (-1: not looked up yet); the first is the empty one.
    std::vector<std::pair<std::u16string, int32_t>> m_codes;
    // RoutingMemoryAids::Enabled() while CreateClusters runs. Then: the nodes that have a cluster (by
    // object id), the drawing category of every guidance edge (ascending ids), which only the
    // clusterer writes while it runs, and the shapes of the database (null when it keeps none).
    bool m_aids = false;
    RoutingEdgeShapes* m_shapes = nullptr;
    std::vector<bool> m_clusteredNodes;
    GrowingList<std::pair<uint32_t, int8_t>> m_drawingCategories;
    std::vector<uint32_t> m_scratchOids; // of DivideAndConquer
    std::vector<EdgeCentre> m_scratchCentres; // of DivideAndConquer's sorts
    std::vector<RoutingEdgeShapes::Points> m_scratchPoints; // of DivideAndConquer
    std::vector<std::pair<int8_t, dbReference<DbRoutingEdge>>> m_scratchOrder; // of BuildClusterFromFacts
    std::vector<std::pair<uint32_t, uint32_t>> m_nodeClusters; // node, cluster: for WriteMemberships
    bool m_gatherGraphFacts = false;
    std::unique_ptr<RoutingGraphFacts> m_graphFacts; // gathered from the selects of ReadRunFacts
    bool m_keepNodeMemberships = false;
    NodeMemberships m_nodeMemberships; // not written, with m_keepNodeMemberships
    bool m_keepEdgeMemberships = false;
    std::unique_ptr<EdgeMemberships> m_edgeMemberships; // not written, with m_keepEdgeMemberships
};
