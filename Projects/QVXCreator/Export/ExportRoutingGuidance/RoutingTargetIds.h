#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/OidIndexedIds.h"

#include <cstdint>
#include <unordered_map>

class DbRoutingCluster;
class DbRoutingEdge;
class DbRoutingNode;
class DbSupraRoutingCluster;
class DbSupraRoutingEdge;
class DbSupraRoutingNode;

// The output ids by which the clusters of the routing block refer to routing and supra routing
// edges and nodes (RoutingOutputId; the stored m_targetId of a record outside the exported area),
// and the 24-bit ids of routing clusters ((layer << 21) | cluster number). Reading a record's
// cluster gives the ids of all its members at once; they are kept for the exporter's run, in which
// the cluster database does not change. Ids the file cannot hold are reported as RoutingOutputId
// does. Database errors raise dbException.
class RoutingTargetIds {
public:
    uint32_t OfEdge(dbReference<DbRoutingEdge> edge);
    uint32_t OfNode(dbReference<DbRoutingNode> node);
    uint32_t OfSupraEdge(dbReference<DbSupraRoutingEdge> edge);
    uint32_t OfSupraNode(dbReference<DbSupraRoutingNode> node);
    uint32_t ClusterId(dbReference<DbRoutingCluster> cluster);
    // The id made again from its split parts (layer 3 bits, cluster number 19 bits, index 8 bits):
    // bits 27 and 28 are always clear.
    static uint32_t Recomposed(uint32_t id);

private:
    void TakeCluster(dbReference<DbRoutingCluster> cluster);
    void TakeSupraCluster(dbReference<DbSupraRoutingCluster> cluster);

    // Nearly every routing edge and node of the block is asked for.
    OidIndexedIds m_edges;
    OidIndexedIds m_nodes;
    std::unordered_map<oid_t, uint32_t> m_supraEdges;
    std::unordered_map<oid_t, uint32_t> m_supraNodes;
    std::unordered_map<oid_t, uint32_t> m_clusterIds;
};
