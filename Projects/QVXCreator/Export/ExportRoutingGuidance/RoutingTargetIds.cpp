/*
 * Turns database references to routing and supra routing edges and nodes into 32-bit output ids,
 * and routing clusters into cluster ids. A member's id comes from its position in the list of the
 * cluster that owns it, so the first request for a member loads its whole cluster and later
 * requests for its neighbours are answered from the maps. Members marked as outside bring their
 * own stored id instead and load no cluster. Callers need no preparation step, since the maps fill
 * on demand.
 */
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingTargetIds.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/RoutingOutputId.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

namespace {

// The id of a member that its cluster does not list (reported by RoutingOutputId).
template<class Make> uint32_t Missing(std::unordered_map<oid_t, uint32_t>& map, oid_t oid, Make make)
{
    // make runs only on this path, and the stored id lets the next request for the same member end
    // at its first search.
    const uint32_t id = make();
    map.emplace(oid, id);
    return id;
}

template<class Make> uint32_t Missing(OidIndexedIds& map, oid_t oid, Make make)
{
    return map.Emplace(oid, make());
}

} // namespace

// Enters the cluster's id and the id of each listed edge and node, keyed by oid. The index in an
// id is the position in the cluster's list, so the order of those lists determines the ids.
void RoutingTargetIds::TakeCluster(dbReference<DbRoutingCluster> reference)
{
    dbCursor<DbRoutingCluster> clusters;
    const DbRoutingCluster& cluster = *clusters.at(reference);
    // The layer sits above the 21 bits of the cluster number: layer 7, number 5 gives 14680064 + 5
    // = 14680069.
    m_clusterIds.emplace(reference.getOid(), (static_cast<uint32_t>(cluster.m_layer) << 21) | cluster.m_clusterNumber);
    for (size_t i = 0; i < cluster.m_routingEdges.size(); i++)
        m_edges.Emplace(cluster.m_routingEdges[i].getOid(),
            RoutingOutputId::ForRouting(cluster.m_layer, cluster.m_clusterNumber, static_cast<int32_t>(i)));
    for (size_t i = 0; i < cluster.m_routingNodes.size(); i++)
        m_nodes.Emplace(cluster.m_routingNodes[i].getOid(),
            RoutingOutputId::ForRouting(cluster.m_layer, cluster.m_clusterNumber, static_cast<int32_t>(i)));
}

void RoutingTargetIds::TakeSupraCluster(dbReference<DbSupraRoutingCluster> reference)
{
    dbCursor<DbSupraRoutingCluster> clusters;
    const DbSupraRoutingCluster& cluster = *clusters.at(reference);
    for (size_t i = 0; i < cluster.m_supraEdges.size(); i++) {
        // An empty slot gets no id but still counts as a position: for the list A, null, B the
        // indexes are 0 for A and 2 for B.
        if (!cluster.m_supraEdges[i].isNull())
            m_supraEdges.emplace(cluster.m_supraEdges[i].getOid(),
                RoutingOutputId::ForSupra(cluster.m_clusterNumber, static_cast<int32_t>(i)));
    }
    for (size_t i = 0; i < cluster.m_supraNodes.size(); i++) {
        if (!cluster.m_supraNodes[i].isNull())
            m_supraNodes.emplace(cluster.m_supraNodes[i].getOid(),
                RoutingOutputId::ForSupra(cluster.m_clusterNumber, static_cast<int32_t>(i)));
    }
}

// Tries the map, then the edge's own record, then its cluster. The outside test has to come before
// the cluster is loaded, because an outside edge takes its id from m_targetId and not from a list
// position.
uint32_t RoutingTargetIds::OfEdge(dbReference<DbRoutingEdge> edge)
{
    if (const uint32_t* found = m_edges.Find(edge.getOid()))
        return *found;
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge& record = *edges.at(edge);
    if (record.m_outside)
        return m_edges.Emplace(edge.getOid(), record.m_targetId);
    const dbReference<DbRoutingCluster> cluster = record.m_cluster;
    TakeCluster(cluster);
    if (const uint32_t* found = m_edges.Find(edge.getOid()))
        return *found;
    dbCursor<DbRoutingCluster> clusters;
    const DbRoutingCluster& owner = *clusters.at(cluster);
    // Reached when the owning cluster was loaded but does not list the edge; index -1 stands for
    // the position that was not found.
    return Missing(
        m_edges, edge.getOid(), [&] { return RoutingOutputId::ForRouting(owner.m_layer, owner.m_clusterNumber, -1); });
}

uint32_t RoutingTargetIds::OfNode(dbReference<DbRoutingNode> node)
{
    if (const uint32_t* found = m_nodes.Find(node.getOid()))
        return *found;
    dbCursor<DbRoutingNode> nodes;
    const DbRoutingNode& record = *nodes.at(node);
    if (record.m_outside)
        return m_nodes.Emplace(node.getOid(), record.m_targetId);
    const dbReference<DbRoutingCluster> cluster = record.m_cluster;
    TakeCluster(cluster);
    if (const uint32_t* found = m_nodes.Find(node.getOid()))
        return *found;
    dbCursor<DbRoutingCluster> clusters;
    const DbRoutingCluster& owner = *clusters.at(cluster);
    return Missing(
        m_nodes, node.getOid(), [&] { return RoutingOutputId::ForRouting(owner.m_layer, owner.m_clusterNumber, -1); });
}

// Same sequence as OfEdge, but the id is formed from the supra cluster number and the position,
// without a layer.
uint32_t RoutingTargetIds::OfSupraEdge(dbReference<DbSupraRoutingEdge> edge)
{
    auto found = m_supraEdges.find(edge.getOid());
    if (found != m_supraEdges.end())
        return found->second;
    dbCursor<DbSupraRoutingEdge> edges;
    const DbSupraRoutingEdge& record = *edges.at(edge);
    if (record.m_outside)
        return m_supraEdges.emplace(edge.getOid(), record.m_targetId).first->second;
    const dbReference<DbSupraRoutingCluster> cluster = record.m_cluster;
    TakeSupraCluster(cluster);
    // Search again, as the earlier iterator is end() and the insertions may have rehashed the map.
    found = m_supraEdges.find(edge.getOid());
    if (found != m_supraEdges.end())
        return found->second;
    dbCursor<DbSupraRoutingCluster> clusters;
    const uint32_t number = clusters.at(cluster)->m_clusterNumber;
    return Missing(m_supraEdges, edge.getOid(), [&] { return RoutingOutputId::ForSupra(number, -1); });
}

uint32_t RoutingTargetIds::OfSupraNode(dbReference<DbSupraRoutingNode> node)
{
    auto found = m_supraNodes.find(node.getOid());
    if (found != m_supraNodes.end())
        return found->second;
    dbCursor<DbSupraRoutingNode> nodes;
    const DbSupraRoutingNode& record = *nodes.at(node);
    if (record.m_outside)
        return m_supraNodes.emplace(node.getOid(), record.m_targetId).first->second;
    const dbReference<DbSupraRoutingCluster> cluster = record.m_cluster;
    TakeSupraCluster(cluster);
    found = m_supraNodes.find(node.getOid());
    if (found != m_supraNodes.end())
        return found->second;
    dbCursor<DbSupraRoutingCluster> clusters;
    const uint32_t number = clusters.at(cluster)->m_clusterNumber;
    return Missing(m_supraNodes, node.getOid(), [&] { return RoutingOutputId::ForSupra(number, -1); });
}

// Reads just the cluster record and does not enter its members, so a known cluster id does not
// mean that the cluster's edges and nodes are in the maps.
uint32_t RoutingTargetIds::ClusterId(dbReference<DbRoutingCluster> cluster)
{
    const auto found = m_clusterIds.find(cluster.getOid());
    if (found != m_clusterIds.end())
        return found->second;
    dbCursor<DbRoutingCluster> clusters;
    const DbRoutingCluster& record = *clusters.at(cluster);
    const uint32_t id = (static_cast<uint32_t>(record.m_layer) << 21) | record.m_clusterNumber;
    m_clusterIds.emplace(cluster.getOid(), id);
    return id;
}

// Splits an output id and packs the parts again with the index in the low 8 bits, the cluster
// number from bit 8 and the layer from bit 29. Layer 2, cluster 5, index 3 gives (4194304 + 5) *
// 256 + 3 = 1073743107.
uint32_t RoutingTargetIds::Recomposed(uint32_t id)
{
    uint8_t layer = 0;
    int32_t clusterNumber = 0, index = 0;
    RoutingOutputId::Split(id, layer, clusterNumber, index);
    return ((static_cast<uint32_t>(layer) << 21 | static_cast<uint32_t>(clusterNumber)) << 8)
        | static_cast<uint32_t>(index);
}
