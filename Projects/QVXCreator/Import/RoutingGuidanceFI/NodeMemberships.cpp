/*
 * Looks up node clusters held in a sorted vector and finally writes them to the node table. Find
 * remembers where it stopped, which makes lookups in ascending order cheap.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/NodeMemberships.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/ObjectDb/dbTable.h"

#include <algorithm>
#include <iterator>

NodeMemberships::NodeMemberships(std::vector<std::pair<uint32_t, uint32_t>>&& byNode)
    : m_byNode(std::move(byNode))
{
}

// With nodes 10, 20 and 30, finding 10 sets m_next to 1, so 20 is hit without a search. Asking for
// 10 again restarts at the beginning. Although const, it changes m_next, so two threads must not
// call it on one object at once.
bool NodeMemberships::Find(oid_t node, oid_t& cluster) const
{
    // The walks ask in the order of the ids: the search starts at the entry after the last one found.
    const auto before = [](const std::pair<uint32_t, uint32_t>& entry, oid_t id) { return entry.first < id; };
    auto from = m_byNode.begin() + static_cast<std::ptrdiff_t>(std::min(m_next, m_byNode.size()));
    if (from != m_byNode.begin() && std::prev(from)->first >= node)
        from = m_byNode.begin();
    const auto found
        = from != m_byNode.end() && from->first == node ? from : std::lower_bound(from, m_byNode.end(), node, before);
    // A miss is remembered too: after 25, the search stands at 30.
    m_next = static_cast<size_t>(found - m_byNode.begin());
    if (found == m_byNode.end() || found->first != node)
        return false;
    m_next++;
    cluster = found->second;
    return true;
}

dbReference<DbRoutingCluster> NodeMemberships::ClusterOf(oid_t node, dbReference<DbRoutingCluster> stored) const
{
    oid_t cluster = 0;
    return Find(node, cluster) ? dbReference<DbRoutingCluster>(cluster) : stored;
}

void NodeMemberships::Write(dbTable& nodes)
{
    dbSpanWrites<DbRoutingNode> writes(nodes, "m_cluster");
    for (const std::pair<uint32_t, uint32_t>& entry : m_byNode) {
        const uint32_t cluster = entry.second;
        // The cluster is captured by value, so the function does not depend on the loop variable.
        writes.add(
            entry.first, [cluster](DbRoutingNode& node) { node.m_cluster = dbReference<DbRoutingCluster>(cluster); });
    }
    writes.flush();
    // Comes last because it frees the entries; if the flush throws, they are still held.
    Written();
}
