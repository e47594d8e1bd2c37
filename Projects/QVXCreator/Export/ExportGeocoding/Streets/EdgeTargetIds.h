#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// DbRoutingEdge::GetTargetId for the edges an exporter writes and then reads back: each edge and
// its place in its cluster are read once, through cursors that read only the fields needed, and each
// cluster's layer, number and edge list once for all its edges. The id itself is made at every
// call, so that a position out of range is reported as often as before.
class EdgeTargetIds {
public:
    // The clusters of the routing edges, read ahead with the routing block's one select of all edges
    // (in ascending ids): a look-up here replaces a read by id, one per edge of every street. An
    // edge outside the exported area is not held: its stored target id is read by id.
    class EdgeTable {
    public:
        // The fields Add takes (comma-separated names).
        static const char* Fields();
        // Ids in ascending order.
        void Add(oid_t id, const DbRoutingEdge& record);
        // The edge's m_cluster; null when the table does not hold the edge.
        const dbReference<DbRoutingCluster>* ClusterOf(oid_t id) const;

    private:
        std::vector<oid_t> m_ids;
        std::vector<dbReference<DbRoutingCluster>> m_clusters;
    };

    // edges: may be null (then every edge is read by id), not owned, outlives the ids.
    explicit EdgeTargetIds(const EdgeTable* edges = nullptr);
    uint32_t Of(dbReference<DbRoutingEdge> edge);
    // The edge's m_cluster.
    dbReference<DbRoutingCluster> ClusterOf(dbReference<DbRoutingEdge> edge);

private:
    struct Place {
        bool m_outside = false;
        uint32_t m_targetId = 0; // outside edges
        uint8_t m_layer = 0;
        uint32_t m_clusterNumber = 0;
        int32_t m_position = -1;
        dbReference<DbRoutingCluster> m_cluster;
    };
    struct Cluster {
        uint8_t m_layer = 0;
        uint32_t m_clusterNumber = 0;
        std::vector<oid_t> m_edges; // the cluster's routing edges, in its order
    };
    const Place& PlaceOf(dbReference<DbRoutingEdge> edge);
    const Cluster& ClusterRecord(dbReference<DbRoutingCluster> cluster);

    const EdgeTable* m_table;
    std::unordered_map<oid_t, Place> m_places;
    std::unordered_map<oid_t, Cluster> m_clusterRecords;
    dbCursor<DbRoutingEdge> m_edges;
    dbCursor<DbRoutingCluster> m_clusters;
};
