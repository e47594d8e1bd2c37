#pragma once

#include "Projects/Database/ObjectDb/dbTableFollower.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DbRoutingCluster;
class dbDatabase;
class dbTable;

// The clusters that the clusterer gave the routing edges, kept beside the cluster database until
// the geocoding walk writes them together with the edge's house numbers and road name: an edge's
// row is then rewritten once for both, not once for its cluster and again for the walk. Until then
// the edge's stored m_cluster is null: the steps in between take it from here (ClusterOf).
//
// While kept it follows the routing edge table: an edge removed, or written with a cluster of its
// own, is no longer kept. Errors of the database raise dbException.
class EdgeMemberships : public dbTableFollower {
public:
    // byEdge: edge and cluster object ids, in ascending order of the edges, an edge once.
    EdgeMemberships(dbTable& routingEdges, std::vector<std::pair<uint32_t, uint32_t>>&& byEdge);
    ~EdgeMemberships() override;

    // Keeps the memberships for the database until WriteKept (or the database closes).
    static void Keep(dbDatabase& database, std::unique_ptr<EdgeMemberships> memberships);
    // Those kept for the database of the routing edge table, null when none are.
    static EdgeMemberships* OfClusterDatabase();
    // The edge's cluster: the one kept for the cluster database, else stored (the record's own).
    static dbReference<DbRoutingCluster> ClusterOf(oid_t edge, dbReference<DbRoutingCluster> stored);
    // Writes m_cluster alone to every edge still kept, in the order of the ids, and keeps none.
    static void WriteKept(dbDatabase& database);

    // Whether a cluster is kept for the edge; cluster then takes it.
    bool Find(oid_t edge, oid_t& cluster) const;
    // Called by a step that wrote the edge's kept cluster itself: it is no longer kept.
    void Written(oid_t edge);
    // For a step that tells its writes through Written: the table no longer tells them (a write of
    // m_cluster told to a follower reads the whole row first).
    void StopFollowing();
    size_t Count() const { return m_kept; }

    std::string keptFields(const dbTable& table) const override;
    void written(const dbTable& table, oid_t oid, const void* record) override;
    void removed(const dbTable& table, oid_t oid) override;
    void removedAll(const dbTable& table) override;

private:
    std::pair<uint32_t, uint32_t>* Entry(oid_t edge);

    dbTable* m_routingEdges;
    bool m_following = false;
    // A cluster of 0: no longer kept.
    std::vector<std::pair<uint32_t, uint32_t>> m_byEdge;
    size_t m_kept = 0;
};
