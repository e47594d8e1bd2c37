#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class DbRoutingCluster;
class dbTable;

// The clusters that the clusterer gave the routing nodes, kept in memory until a later step writes
// them together with fields of its own: a node's row is then rewritten once for both, not once for
// its cluster and again for the other fields. Until then the node's stored m_cluster is not its
// cluster: the steps in between take it from here (ClusterOf).
class NodeMemberships {
public:
    NodeMemberships() = default;
    // byNode: node and cluster object ids, in ascending order of the nodes, a node once.
    explicit NodeMemberships(std::vector<std::pair<uint32_t, uint32_t>>&& byNode);

    // Whether a cluster is kept for the node; cluster then takes it.
    bool Find(oid_t node, oid_t& cluster) const;
    // The node's cluster: the one kept, else stored (the record's own).
    dbReference<DbRoutingCluster> ClusterOf(oid_t node, dbReference<DbRoutingCluster> stored) const;
    size_t Count() const { return m_byNode.size(); }
    // Called by the step that wrote the cluster of every node kept: none is kept any more.
    void Written()
    {
        std::vector<std::pair<uint32_t, uint32_t>>().swap(m_byNode);
        m_next = 0;
    }
    // Writes m_cluster alone to every node kept, in the order of the ids, 256 to a statement over the
    // span of their rows (dbSpanWrites); keeps none. Errors of the database raise dbException.
    void Write(dbTable& nodes);

private:
    std::vector<std::pair<uint32_t, uint32_t>> m_byNode;
    mutable size_t m_next = 0; // after the entry found last
};
