#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>
#include <unordered_map>

class DbSupraRoutingCluster;
class DbSupraRoutingEdge;
class DbSupraRoutingNode;
class OnBFormatConfigRouting;
class OnBFormatConfigSet;
class RoutingTargetIds;

// Turns a supra routing cluster of the cluster database into the supra routing cluster of the
// routing block (OnBSupraRoutingCluster) and reads a written image back against the database.
//
// Error channel: values the image cannot hold are reported to the assertion handler and cut (the
// read-back then finds them); an over-long supra edge is truncated with a log line and a report.
// Verify logs each difference ("ERROR: QVX Supra Routing Cluster verification failed at %s!",
// 0x10000080) and answers false. Database errors raise dbException.
class SupraRoutingClusterConverter {
public:
    static const uint32_t kLongestEdge = 4194272;

    // ids: the exporter's target ids, not owned.
    explicit SupraRoutingClusterConverter(RoutingTargetIds* ids)
        : m_ids(ids)
    {
    }
    virtual ~SupraRoutingClusterConverter() { }

    // Not owned; set before the first conversion.
    void SetFormatConfig(OnBFormatConfigSet* set) { m_formatConfig = set; }

    // Writes the image of the cluster (whose record is self) into the zeroed buffer and returns its
    // size; 0 when it would not fit capacity (reported).
    uint32_t Convert(const DbSupraRoutingCluster& cluster, dbReference<DbSupraRoutingCluster> self, uint8_t* buffer,
        uint32_t capacity);
    // Writes a node record at node and returns its size.
    uint32_t WriteNode(const DbSupraRoutingNode& node, dbReference<DbSupraRoutingNode> self, uint8_t* record);
    // The edge fields other than the node bytes.
    void WriteEdge(const DbSupraRoutingEdge& edge, uint8_t* record);
    bool Verify(const DbSupraRoutingCluster& cluster, dbReference<DbSupraRoutingCluster> self, const uint8_t* buffer);

private:
    const OnBFormatConfigRouting& Routing() const;
    // The slot maps of the cluster and the far nodes of its present edges, in order of first meeting.
    void BuildMaps(const DbSupraRoutingCluster& cluster, dbReference<DbSupraRoutingCluster> self);
    // An upper bound of a node record's size.
    static uint64_t LargestNodeSize(const DbSupraRoutingNode& node);
    // The routing edge id of the supra edge at the node: its first routing edge leaving node A (bit
    // 27 its direction flag) or its last one arriving at node B (bit 27 the inverse).
    uint32_t RoutingEdgeId(const DbSupraRoutingEdge& edge, dbReference<DbSupraRoutingNode> node);
    void VerifyNode(class ConversionCheck& check, const DbSupraRoutingNode& node, dbReference<DbSupraRoutingNode> self,
        const DbSupraRoutingCluster& cluster, const uint8_t* record);

    OnBFormatConfigSet* m_formatConfig = nullptr;
    RoutingTargetIds* m_ids;
    // The cluster being converted: its node and edge slots by record id, and its far nodes.
    std::unordered_map<oid_t, uint32_t> m_nodes;
    std::unordered_map<oid_t, uint32_t> m_edges;
    std::unordered_map<oid_t, uint32_t> m_farNodes;
};
