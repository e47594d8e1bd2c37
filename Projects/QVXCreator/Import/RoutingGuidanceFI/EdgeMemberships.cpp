/*
 * Keeps the cluster of each routing edge in memory, attached to the database, and answers for the
 * rows until WriteKept stores the values in them. The pairs are ordered by edge, and a cluster of
 * 0 means that the row speaks for itself. While following the routing edge table, the object hears
 * of writes and removals and sets the pairs they overtake to 0.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/EdgeMemberships.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbTable.h"

#include <algorithm>

namespace {

// Its address is the key under which the database keeps the object; the value does not matter.
const char kEdgeMembershipsKey = 0;

} // namespace

// The pairs have to arrive in ascending order of edge: nothing here sorts them, and Entry searches
// by halves.
EdgeMemberships::EdgeMemberships(dbTable& routingEdges, std::vector<std::pair<uint32_t, uint32_t>>&& byEdge)
    : m_routingEdges(&routingEdges)
    , m_byEdge(std::move(byEdge))
{
    for (const std::pair<uint32_t, uint32_t>& entry : m_byEdge) {
        if (entry.second != 0)
            m_kept++;
    }
}

EdgeMemberships::~EdgeMemberships() = default;

void EdgeMemberships::Keep(dbDatabase& database, std::unique_ptr<EdgeMemberships> memberships)
{
    // The pointer is moved away here, so the steps below work on the object the database returns.
    EdgeMemberships& kept
        = static_cast<EdgeMemberships&>(database.keepFollower(&kEdgeMembershipsKey, std::move(memberships)));
    kept.m_routingEdges->addFollower(&kept);
    kept.m_following = true;
}

EdgeMemberships* EdgeMemberships::OfClusterDatabase()
{
    dbDatabase* database = DbRoutingEdge::dbTable().getDatabase();
    if (database == nullptr || !database->isOpen())
        return nullptr;
    return static_cast<EdgeMemberships*>(database->findFollower(&kEdgeMembershipsKey));
}

// A kept cluster wins over the stored one; with no kept object, no pair or a pair of 0, stored
// comes back unchanged.
dbReference<DbRoutingCluster> EdgeMemberships::ClusterOf(oid_t edge, dbReference<DbRoutingCluster> stored)
{
    const EdgeMemberships* kept = OfClusterDatabase();
    oid_t cluster = 0;
    return kept != nullptr && kept->Find(edge, cluster) ? dbReference<DbRoutingCluster>(cluster) : stored;
}

void EdgeMemberships::WriteKept(dbDatabase& database)
{
    EdgeMemberships* kept = static_cast<EdgeMemberships*>(database.findFollower(&kEdgeMembershipsKey));
    if (kept == nullptr)
        return;
    // Must come before the writes: as a follower the object would be told of its own writes and
    // would zero the pairs while the loop reads them.
    kept->StopFollowing();
    dbSpanWrites<DbRoutingEdge> writes(*kept->m_routingEdges, "m_cluster");
    for (const std::pair<uint32_t, uint32_t>& entry : kept->m_byEdge) {
        if (entry.second == 0)
            continue;
        const uint32_t cluster = entry.second;
        writes.add(
            entry.first, [cluster](DbRoutingEdge& edge) { edge.m_cluster = dbReference<DbRoutingCluster>(cluster); });
    }
    writes.flush();
    // Dropped only after the flush, as until then rows can still lack their cluster. kept must not
    // be used after this.
    database.dropFollower(&kEdgeMembershipsKey);
}

// With pairs for edges 3 and 8, a search for 5 stops at 8, which is not equal, and gives null.
std::pair<uint32_t, uint32_t>* EdgeMemberships::Entry(oid_t edge)
{
    const auto found = std::lower_bound(m_byEdge.begin(), m_byEdge.end(), edge,
        [](const std::pair<uint32_t, uint32_t>& entry, oid_t id) { return entry.first < id; });
    return found != m_byEdge.end() && found->first == edge ? &*found : nullptr;
}

bool EdgeMemberships::Find(oid_t edge, oid_t& cluster) const
{
    const std::pair<uint32_t, uint32_t>* entry = const_cast<EdgeMemberships*>(this)->Entry(edge);
    if (entry == nullptr || entry->second == 0)
        return false;
    cluster = entry->second;
    return true;
}

// The pair stays in place with 0, which preserves the order for Entry, and a second report for the
// same edge does not lower m_kept again.
void EdgeMemberships::Written(oid_t edge)
{
    std::pair<uint32_t, uint32_t>* entry = Entry(edge);
    if (entry != nullptr && entry->second != 0) {
        entry->second = 0;
        m_kept--;
    }
}

// Can be called repeatedly; only the first call after Keep removes the follower.
void EdgeMemberships::StopFollowing()
{
    if (m_following)
        m_routingEdges->removeFollower(this);
    m_following = false;
}

std::string EdgeMemberships::keptFields(const dbTable&) const
{
    return "m_cluster";
}

void EdgeMemberships::written(const dbTable&, oid_t oid, const void* record)
{
    // A row written back as it was read holds no cluster yet: the kept one is still to be written.
    if (!static_cast<const DbRoutingEdge*>(record)->m_cluster.isNull())
        Written(oid);
}

// Without this, WriteKept would still try to write a cluster to the removed row.
void EdgeMemberships::removed(const dbTable&, oid_t oid)
{
    Written(oid);
}

void EdgeMemberships::removedAll(const dbTable&)
{
    for (std::pair<uint32_t, uint32_t>& entry : m_byEdge)
        entry.second = 0;
    m_kept = 0;
}
