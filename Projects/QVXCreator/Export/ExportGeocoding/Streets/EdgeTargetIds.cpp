/*
 * Answers for a routing edge which target id and which routing cluster belong to it, keeping what
 * it reads so that an object asked for again costs no second read. Of and ClusterOf both go
 * through PlaceOf, which looks among the places already known, then in the optional edge table,
 * and last reads the edge by id. For an edge not marked outside, ClusterRecord supplies the layer,
 * number and edge list from which the id is made.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/Streets/EdgeTargetIds.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/RoutingOutputId.h"
#include "Projects/QVXCreator/Export/Common/EntryById.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>

namespace {

const char* const kEdgeTargetIdsFields = "m_outside,m_targetId,m_cluster";

} // namespace

const char* EdgeTargetIds::EdgeTable::Fields()
{
    return "m_outside,m_cluster";
}

void EdgeTargetIds::EdgeTable::Add(oid_t id, const DbRoutingEdge& record)
{
    // The two vectors run in parallel. Each id must be greater than the one before, so an edge
    // given twice is reported too.
    WK_ASSERT(m_ids.empty() || m_ids.back() < id);
    if (record.m_outside)
        return;
    m_ids.push_back(id);
    m_clusters.push_back(record.m_cluster);
}

const dbReference<DbRoutingCluster>* EdgeTargetIds::EdgeTable::ClusterOf(oid_t id) const
{
    return EntryById(m_ids, m_clusters, id);
}

EdgeTargetIds::EdgeTargetIds(const EdgeTable* edges)
    : m_table(edges)
{
    m_edges.setFields(kEdgeTargetIdsFields);
    m_clusters.setFields("m_layer,m_clusterNumber,m_routingEdges");
}

const EdgeTargetIds::Place& EdgeTargetIds::PlaceOf(dbReference<DbRoutingEdge> edge)
{
    const auto known = m_places.find(edge.getOid());
    if (known != m_places.end())
        return known->second;
    Place place;
    const dbReference<DbRoutingCluster>* inside = m_table != nullptr ? m_table->ClusterOf(edge.getOid()) : nullptr;
    // Add leaves outside edges out, so an edge found here keeps the default m_outside of false and
    // its own record is not read.
    if (inside != nullptr) {
        place.m_cluster = *inside;
    } else {
        const DbRoutingEdge* record = m_edges.at(edge);
        place.m_outside = record->m_outside;
        place.m_targetId = record->m_targetId;
        place.m_cluster = record->m_cluster;
    }
    if (!place.m_outside) {
        const Cluster& cluster = ClusterRecord(place.m_cluster);
        place.m_layer = cluster.m_layer;
        place.m_clusterNumber = cluster.m_clusterNumber;
        // The first place, as DbRoutingCluster::IndexOfRoutingEdge gives it.
        const auto at = std::find(cluster.m_edges.begin(), cluster.m_edges.end(), edge.getOid());
        // With a cluster list of 40, 17, 23, edge 23 gets position 2. An edge its cluster does not
        // list keeps -1, which Of then hands to ForRouting.
        place.m_position = at != cluster.m_edges.end() ? static_cast<int32_t>(at - cluster.m_edges.begin()) : -1;
    }
    return m_places.emplace(edge.getOid(), place).first->second;
}

const EdgeTargetIds::Cluster& EdgeTargetIds::ClusterRecord(dbReference<DbRoutingCluster> cluster)
{
    const auto known = m_clusterRecords.find(cluster.getOid());
    if (known != m_clusterRecords.end())
        return known->second;
    const DbRoutingCluster* record = m_clusters.at(cluster);
    Cluster read;
    read.m_layer = record->m_layer;
    read.m_clusterNumber = record->m_clusterNumber;
    read.m_edges.reserve(record->m_routingEdges.length());
    for (size_t i = 0; i < record->m_routingEdges.length(); i++)
        read.m_edges.push_back(record->m_routingEdges[i].getOid());
    // An unordered_map does not move its elements when it grows, so the reference stays good while
    // further clusters are added.
    return m_clusterRecords.emplace(cluster.getOid(), std::move(read)).first->second;
}

uint32_t EdgeTargetIds::Of(dbReference<DbRoutingEdge> edge)
{
    const Place& place = PlaceOf(edge);
    if (place.m_outside)
        return place.m_targetId;
    return RoutingOutputId::ForRouting(place.m_layer, place.m_clusterNumber, place.m_position);
}

dbReference<DbRoutingCluster> EdgeTargetIds::ClusterOf(dbReference<DbRoutingEdge> edge)
{
    return PlaceOf(edge).m_cluster;
}
