#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RecordsInIdOrder.h"
#include "Projects/WkCommon/WkContainer/GrowingList.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class DbRoutingCluster;
class OnBFormatConfigSet;
class OnBFormatConfigRouting;
class RoutingTargetIds;

// An edge of a routing cluster whose minimum map layer differs from the cluster's default.
struct MinMapLayerException {
    uint8_t m_edgeIndex = 0;
    uint8_t m_layer = 0;
};

// Turns a routing cluster of the cluster database into the routing cluster of the routing block
// (OnBRoutingCluster) and reads a written image back against the database.
//
// Error channel: values the image cannot hold are reported to the assertion handler (and cut to
// their field, which the read-back then finds); an over-long edge is truncated with a log line, too
// many edges at a node are logged. Verify logs each difference ("ERROR: QVX Routing Cluster
// verification failed at %s!", 0x10000080) and answers false. Database errors raise dbException.
class RoutingClusterConverter {
public:
    static const uint32_t kLongestEdge = 0x1FFFF0;

    // ids: the exporter's target ids, not owned.
    explicit RoutingClusterConverter(RoutingTargetIds* ids)
        : m_ids(ids)
    {
    }
    virtual ~RoutingClusterConverter() { }

    // Not owned; set before the first conversion.
    void SetFormatConfig(OnBFormatConfigSet* set) { m_formatConfig = set; }

    // The edges and nodes of a cluster as the database holds them, in the cluster's order: read
    // once for a conversion and its read-back (the database does not change while a file is
    // written). The records of a cluster are found through its lists, read in the order of their
    // ids (RecordsInIdOrder); a Records kept from cluster to cluster keeps the room of its arrays.
    // Of an edge only the fields that its record and the read-back take are read (its geometry,
    // names and house numbers are not); the others keep what they held.
    // Of every routing edge of the database the fields its record and the read-back take, the
    // table read with one select in the order of ids and kept for the block: a look-up here
    // replaces a read by id. An edge not found here is read by its id as before.
    class EdgeTable {
    public:
        // The fields the table takes (a select of several tables reads them all at once).
        static const char* Fields();
        // Adds an edge read with at least Fields(); the ids must come in ascending order.
        void Add(oid_t id, const DbRoutingEdge& edge);
        // The fields of the edge into to (its other fields untouched); false when the table was not
        // given it.
        bool Get(oid_t id, DbRoutingEdge& to) const;

    private:
        struct Edge {
            dbReference<DbRoutingNode> m_nodeA;
            dbReference<DbRoutingNode> m_nodeB;
            uint32_t m_length = 0;
            uint8_t m_avgSpeedAtoB = 0;
            uint8_t m_avgSpeedBtoA = 0;
            uint8_t m_octantA = 0;
            uint8_t m_octantB = 0;
            uint8_t m_minimumMapLayer = 0;
            uint16_t m_flags = 0; // kRoutingEdgeFlags, bit i the i-th
        };
        GrowingList<oid_t> m_ids; // ascending, as the select gives them
        GrowingList<Edge> m_edges;
    };

    // The same for the routing nodes: their meeting edges and supra edges, connection matrix and
    // traffic light.
    class NodeTable {
    public:
        // The fields the table takes (a select of several tables reads them all at once).
        static const char* Fields();
        // Adds a node read with at least Fields(); the ids must come in ascending order.
        void Add(oid_t id, const DbRoutingNode& record);
        bool Get(oid_t id, DbRoutingNode& to) const;

    private:
        struct Node {
            uint32_t m_firstMeetingEdge = 0; // in m_meetingEdges
            uint32_t m_firstSupraEdge = 0; // in m_supraEdges
            uint32_t m_firstMatrixRow = 0; // in m_matrixRows
            uint16_t m_meetingEdgeCount = 0;
            uint16_t m_supraEdgeCount = 0;
            uint16_t m_matrixRowCount = 0;
            uint8_t m_connectionMatrixType = 0;
            bool m_trafficLight = false;
        };
        GrowingList<oid_t> m_ids; // ascending, as the select gives them
        GrowingList<Node> m_nodes;
        // The lists of all nodes, one after the other.
        GrowingList<dbReference<DbRoutingEdge>> m_meetingEdges;
        GrowingList<dbReference<DbSupraRoutingEdge>> m_supraEdges;
        GrowingList<uint32_t> m_matrixRows;
    };

    struct Records {
        std::vector<DbRoutingEdge> m_edges;
        std::vector<DbRoutingNode> m_nodes;
        RecordsInIdOrder m_order; // scratch of Read
        // The edges and nodes read ahead for all clusters, not owned; null: each read by id.
        const EdgeTable* m_edgeTable = nullptr;
        const NodeTable* m_nodeTable = nullptr;
    };
    static void Read(const DbRoutingCluster& cluster, Records& records);

    // Writes the image into the zeroed buffer: with grouped node offsets when they pass the
    // grouped-form test, else (written again) with one 16-bit offset per node. Sets hasExceptions when the
    // cluster has minimum-map-layer exceptions (untouched otherwise). Returns the image size; 0 when
    // the image could exceed capacity (reported).
    uint32_t Convert(const DbRoutingCluster& cluster, uint8_t* buffer, uint32_t capacity, bool& hasExceptions);
    // One conversion with the given node offset form (0 or 1).
    uint32_t ConvertWithNodeOffsetForm(
        const DbRoutingCluster& cluster, uint8_t* buffer, uint32_t capacity, uint32_t form, bool& hasExceptions);
    // Convert on the cluster's records read already.
    uint32_t Convert(const DbRoutingCluster& cluster, const Records& records, uint8_t* buffer, uint32_t capacity,
        bool& hasExceptions);
    // True when every field of the image equals the database.
    bool Verify(const DbRoutingCluster& cluster, const uint8_t* buffer);
    // The same against the cluster's records read already (Read).
    bool Verify(const DbRoutingCluster& cluster, const Records& records, const uint8_t* buffer);

    // One edge record from its database edge (length truncated and logged above 2097136 m).
    void WriteEdge(const DbRoutingEdge& edge, uint8_t* record);
    // The default minimum map layer (the value of the longest run of equal values of the edges'
    // layers sorted as unsigned bytes; the smallest such value; 0 without edges) and the edges,
    // in order, whose layer differs from it. A negative layer is reported.
    static void ComputeMinMapLayers(
        const std::vector<int8_t>& layers, uint32_t& defaultLayer, std::vector<MinMapLayerException>& exceptions);
    // The 32-bit ids of a node or edge of any cluster.
    uint32_t GetFarNodeId(dbReference<DbRoutingNode> node);
    uint32_t GetFarEdgeId(dbReference<DbRoutingEdge> edge);
    // The speeds of the routing block: the database speed x 5 / 6, truncated.
    static uint32_t StoredSpeed(uint32_t speed) { return speed * 5 / 6; }

private:
    const OnBFormatConfigRouting& Routing() const;
    // The conversion on the cluster's edges and nodes as read from the database, in the cluster's
    // order: Convert reads them once for both of its conversions. grouped (form 1 only; null: no
    // test): set to the grouped-form test's result; 0 and an image to be cleared when it fails.
    uint32_t ConvertRecords(const DbRoutingCluster& cluster, const std::vector<DbRoutingEdge>& edges,
        const std::vector<DbRoutingNode>& nodes, uint8_t* buffer, uint32_t capacity, uint32_t form, bool& hasExceptions,
        bool* grouped = nullptr);
    // An upper bound of the image of the records, for the buffer check.
    uint32_t LargestSize(const DbRoutingCluster& cluster, const std::vector<DbRoutingNode>& nodes) const;
    // Node j of the cluster; edges: the cluster's edge records, edgeIndex: their places by id.
    void WriteNode(const DbRoutingCluster& cluster, uint32_t j, const DbRoutingNode& node, uint8_t* record,
        const std::vector<DbRoutingEdge>& edges, const RecordsInIdOrder& edgeIndex);

    OnBFormatConfigSet* m_formatConfig = nullptr;
    RoutingTargetIds* m_ids;
    // The positions of the converted cluster's nodes and edges by their ids (the first of an id
    // listed twice), kept from cluster to cluster for their room.
    RecordsInIdOrder m_nodeIndex;
    RecordsInIdOrder m_edgeIndex;
    // Scratch of WriteNode, kept from node to node for its room.
    std::vector<uint32_t> m_nearIndexes;
    std::vector<uint32_t> m_farEdgeIds;
    // Scratch of ConvertRecords under the grouped-form test: its nodes' offsets.
    std::vector<uint32_t> m_nodeOffsets;
};
