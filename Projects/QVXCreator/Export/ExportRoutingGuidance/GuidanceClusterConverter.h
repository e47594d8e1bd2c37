#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbCoord.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Export/Common/EntryById.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/GuidanceEdgeRecords.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RecordsInIdOrder.h"
#include "Projects/WkCommon/WkContainer/GrowingList.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class ConversionCheck;
class DbRoutingCluster;
class OnBFormatConfigGuidance;
class OnBFormatConfigSet;
class RoutingTargetIds;

// Turns a routing cluster of the cluster database into the guidance cluster of the routing and
// guidance block (OnBGuidanceCluster): the nodes' manoeuvres and positions, and per routing edge
// the sub-edges of its guidance edges with their geometry and extension records. Keeps the
// junction view name table of the whole block and the point counters of the exporter's statistics,
// and reads a written image back against the database.
//
// Error channel: input the image cannot hold is reported to the assertion handler and cut (the
// read-back then finds it); clamped remainder steps are logged as warnings (0x10000100). A cluster
// that would outgrow the buffer is reported and converts to size 0. Verify logs each difference
// ("ERROR: QVX Guidance Cluster verification failed at %s!", 0x10000080) and answers false.
// Database errors raise dbException.
class GuidanceClusterConverter {
public:
    // Intermediate points per sub-edge.
    static const uint32_t kMostPoints = 253;

    // One sub-edge of a guidance edge's points: from point m_start to point m_end, with its steps
    // in units of the coordinate step (the remainders of divided steps clamped to a byte).
    struct SubEdgePlan {
        size_t m_start = 0;
        size_t m_end = 0;
        std::vector<std::pair<int32_t, int32_t>> m_steps;
        uint32_t m_singleSteps = 0;
        uint32_t m_dividedSteps = 0;
        std::vector<int32_t> m_truncatedX; // the remainders that were clamped
        std::vector<int32_t> m_truncatedY;
    };

    // ids: the exporter's target ids, not owned.
    explicit GuidanceClusterConverter(RoutingTargetIds* ids)
        : m_ids(ids)
    {
    }
    virtual ~GuidanceClusterConverter() { }

    // Not owned; set before the first conversion.
    void SetFormatConfig(OnBFormatConfigSet* set) { m_formatConfig = set; }

    // What the guidance clusters take of every routing node and edge of the database, each table
    // read with one select in the order of ids and kept for the block: a look-up here replaces a
    // read by id, of which the clusters made two per edge and node (their own and their
    // neighbours'). A record not found here is read by its id as before.
    class Tables {
    public:
        struct Node {
            dbReference<DbRoutingCluster> m_cluster;
            DbCoord m_coord;
            uint8_t m_manoeuvre = 0;
            uint8_t m_sourceEdgeIndex = 0;
        };
        struct Edge {
            dbReference<DbRoutingNode> m_nodeA;
            dbReference<DbRoutingNode> m_nodeB;
            dbReference<DbRoutingCluster> m_cluster;
            dbReference<DbRoutingEdge> m_oppositeLane;
            dbReference<DbRoutingEdge> m_cloneOf;
            uint32_t m_firstGuidanceEdge = 0; // in m_guidanceEdges
            uint32_t m_guidanceEdgeCount = 0;
            bool m_uTurnPossible = true;
        };
        // Reads the guidance edges' table (dbException on database errors).
        void LoadGuidanceEdges() { m_guidanceEdgeTable.Load(); }
        // The fields of a node that the table takes, and a node read with at least those (the ids
        // in ascending order), for a select of several tables.
        static const char* NodeFields();
        void AddNode(oid_t id, const DbRoutingNode& record);
        const GuidanceEdgeRecords::Table& GuidanceEdgeTable() const { return m_guidanceEdgeTable; }
        // The fields of an edge that the table takes (a select of several tables reads them all
        // at once).
        static const char* EdgeFields();
        // Adds an edge read with at least EdgeFields(); the ids must come in ascending order.
        void AddEdge(oid_t id, const DbRoutingEdge& edge);
        // The record of the id, null when the table was not given it.
        const Node* FindNode(oid_t id) const { return EntryById(m_nodeIds, m_nodes, id); }
        const Edge* FindEdge(oid_t id) const { return EntryById(m_edgeIds, m_edges, id); }
        const dbReference<DbGuidanceEdge>* GuidanceEdges(const Edge& edge) const
        {
            return m_guidanceEdges.data() + edge.m_firstGuidanceEdge;
        }

    private:
        GrowingList<oid_t> m_nodeIds; // ascending, as the select gives them
        GrowingList<Node> m_nodes;
        GrowingList<oid_t> m_edgeIds;
        GrowingList<Edge> m_edges;
        GrowingList<dbReference<DbGuidanceEdge>> m_guidanceEdges; // of all edges, one after the other
        GuidanceEdgeRecords::Table m_guidanceEdgeTable;
    };

    // A cluster's records as the database holds them, in the cluster's order: read once for both
    // writing passes and the read-back (the database does not change while a file is written).
    // Each table's records are read in the order of their ids (RecordsInIdOrder), a record of the
    // cluster once: the end nodes and opposite lanes of its edges are taken from its own lists
    // where they are in them. A Records kept from cluster to cluster keeps the room of its arrays.
    // Of a routing edge only the fields that the guidance cluster and its read-back take are read
    // (not its names, house numbers or traffic patterns); the others keep what they held.
    struct Records {
        struct Edge {
            DbRoutingEdge m_edge;
            // Of the end nodes what the sub-edges take, without the lists of a whole record.
            Tables::Node m_nodeA;
            Tables::Node m_nodeB;
            bool m_oppositeLaneInCluster = false; // its opposite lane lies in the same cluster
            std::vector<GuidanceEdgeRecords> m_guidance; // of m_edge.m_guidanceEdges
        };
        std::vector<DbRoutingNode> m_nodes;
        std::vector<Edge> m_edges;
        // Scratch of Read.
        RecordsInIdOrder m_nodeOrder;
        RecordsInIdOrder m_edgeOrder;
        std::vector<uint64_t> m_guidanceOrder; // id in the high half, place in m_guidancePlaces
        std::vector<GuidanceEdgeRecords*> m_guidancePlaces;
        // The routing nodes and edges read ahead for all clusters, not owned; null: each read by id.
        const Tables* m_tables = nullptr;
    };
    static void Read(const DbRoutingCluster& cluster, Records& records);

    // Writes the cluster with the compact edge offset table when the compact-form test passes,
    // else (written again) with the plain one: the image the plain table's pass and the test on it
    // choose. Returns the image size; the counters take the returned image's points only.
    uint32_t Convert(const DbRoutingCluster& cluster, uint8_t* buffer, uint32_t capacity);
    uint32_t Convert(const DbRoutingCluster& cluster, const Records& records, uint8_t* buffer, uint32_t capacity);
    // One writing pass; 0 when the image would outgrow capacity (reported).
    uint32_t WriteCluster(const DbRoutingCluster& cluster, uint8_t* buffer, uint32_t capacity, bool compact);
    // compactFits (compact only; null: no test): set false, the buffer cleared and 0 returned,
    // nothing reported, when an edge does not fit the compact table or the image outgrows capacity.
    uint32_t WriteCluster(const DbRoutingCluster& cluster, const Records& records, uint8_t* buffer, uint32_t capacity,
        bool compact, bool* compactFits = nullptr);
    bool Verify(const DbRoutingCluster& cluster, const uint8_t* buffer);
    bool Verify(const DbRoutingCluster& cluster, const Records& records, const uint8_t* buffer);

    // The junction view names, name i having index i in the order they were first met.
    const std::vector<std::u16string>& GetJunctionViewNames() const { return m_junctionViewNameList; }
    uint32_t GetSingleStepPointCount() const { return m_singleSteps; }
    uint32_t GetDividedStepPointCount() const { return m_dividedSteps; }
    uint32_t GetWideClusterCount() const { return m_wideClusters; }

    // The coordinate step A of a rectangle (left, bottom, right, top): Mercator units of 3 m at its
    // middle height.
    static uint32_t CoordinateStep(int32_t bottom, int32_t top);
    // A value rounded half away from zero.
    static int64_t Near(double value);
    // Splits the points into sub-edges of at most 253 intermediate points from the corner (x0, y0)
    // and the coordinate step. The plans already in subEdges are rewritten in place, so that their
    // lists keep their room from the guidance edge before.
    static void Encode(
        const std::vector<DbCoord>& points, int64_t x0, int64_t y0, uint32_t step, std::vector<SubEdgePlan>& subEdges);

private:
    // The state of one writing pass or read-back.
    struct Frame {
        int64_t x0 = 0;
        int64_t y0 = 0;
        uint32_t step = 1;
        bool wide = false;
        uint8_t* buffer = nullptr;
        uint32_t capacity = 0;
        uint32_t singleSteps = 0;
        uint32_t dividedSteps = 0;
    };
    struct BufferFull { };

    const OnBFormatConfigGuidance& Guidance() const;
    static void SetUpFrame(const DbRoutingCluster& cluster, Frame& frame);
    // Throws BufferFull when bytes from at would pass the buffer's end.
    static void Reserve(const Frame& frame, const uint8_t* at, uint64_t bytes);
    void WriteEdge(Frame& frame, const Records::Edge& edge, uint8_t* record, uint32_t& shapePoints);
    // Writes the sub-edges of one guidance edge from next on; returns how many.
    uint32_t WriteSubEdges(Frame& frame, const GuidanceEdgeRecords& guidance, bool lastGuidanceEdge,
        const DbRoutingEdge& edge, const Tables::Node& nodeA, const Tables::Node& nodeB, uint8_t*& next);
    uint32_t JunctionViewNameIndex(const std::u16string& name);
    // The extension records of a sub-edge, each after the last one written (updated).
    void WriteSpeedLimits(Frame& f, const GuidanceEdgeRecords& g, uint8_t* subEdge, bool last, uint8_t*& extension);
    void WriteLaneConnectivity(Frame& f, const GuidanceEdgeRecords& g, uint8_t* subEdge, bool last, uint8_t*& extension,
        const DbRoutingEdge& edge);
    void WriteJunctionViews(Frame& f, const GuidanceEdgeRecords& g, uint8_t* subEdge, bool last, uint8_t*& extension);
    void WriteThroughRouteInfo(
        Frame& f, const GuidanceEdgeRecords& g, uint8_t* subEdge, bool last, uint8_t*& extension);
    void WriteTrafficSignInfos(
        Frame& f, const GuidanceEdgeRecords& g, uint8_t* subEdge, bool last, uint8_t*& extension);
    void WriteGradeCategory(Frame& f, const GuidanceEdgeRecords& g, uint8_t* subEdge, bool last, uint8_t*& extension);
    void WriteStraightOn(Frame& f, const GuidanceEdgeRecords& g, uint8_t* subEdge, bool last, uint8_t*& extension);
    void WriteAttributesEx1(Frame& f, const GuidanceEdgeRecords& g, uint8_t* subEdge, bool last, uint8_t*& extension);
    // Appends a record of the type and size; the new record.
    uint8_t* Append(Frame& f, uint8_t* subEdge, bool last, uint8_t*& extension, uint32_t type, uint64_t size);

    // The read-back of one sub-edge's extensions; position: the last record compared.
    void VerifyExtensions(ConversionCheck& check, const GuidanceEdgeRecords& g, const uint8_t* subEdge, bool wide,
        bool last, const DbRoutingEdge& edge);
    bool VerifySpeedLimits(ConversionCheck& check, const GuidanceEdgeRecords& g, const uint8_t* subEdge, bool wide,
        bool last, const uint8_t*& position);
    bool VerifyLaneConnectivity(ConversionCheck& check, const GuidanceEdgeRecords& g, const uint8_t* subEdge, bool wide,
        bool last, const uint8_t*& position, const DbRoutingEdge& edge);
    bool VerifyJunctionViews(ConversionCheck& check, const GuidanceEdgeRecords& g, const uint8_t* subEdge, bool wide,
        bool last, const uint8_t*& position);
    bool VerifyThroughRouteInfo(ConversionCheck& check, const GuidanceEdgeRecords& g, const uint8_t* subEdge, bool wide,
        bool last, const uint8_t*& position);
    bool VerifyTrafficSignInfos(ConversionCheck& check, const GuidanceEdgeRecords& g, const uint8_t* subEdge, bool wide,
        bool last, const uint8_t*& position);
    bool VerifyGradeCategory(ConversionCheck& check, const GuidanceEdgeRecords& g, const uint8_t* subEdge, bool wide,
        bool last, const uint8_t*& position);
    bool VerifyStraightOn(ConversionCheck& check, const GuidanceEdgeRecords& g, const uint8_t* subEdge, bool wide,
        bool last, const uint8_t*& position);
    bool VerifyAttributesEx1(ConversionCheck& check, const GuidanceEdgeRecords& g, const uint8_t* subEdge, bool wide,
        bool last, const uint8_t*& position);
    // The next record of the chain after position (the first of the sub-edge for null), moved
    // there; null (reported under the type label) when the chain has ended.
    const uint8_t* NextRecord(ConversionCheck& check, const uint8_t* subEdge, bool wide, bool last,
        const uint8_t*& position, const char* typeLabel, int32_t line);

    OnBFormatConfigSet* m_formatConfig = nullptr;
    RoutingTargetIds* m_ids;
    std::unordered_map<std::u16string, uint32_t> m_junctionViewNames;
    std::vector<std::u16string> m_junctionViewNameList;
    uint32_t m_singleSteps = 0;
    uint32_t m_dividedSteps = 0;
    uint32_t m_wideClusters = 0;
    // The counts of the last writing pass, taken when its image is the one returned.
    uint32_t m_passSingleSteps = 0;
    uint32_t m_passDividedSteps = 0;
    // Scratch of the sub-edges of one guidance edge, kept for the next (written or read back).
    std::vector<DbCoord> m_points;
    std::vector<SubEdgePlan> m_plans;
};
