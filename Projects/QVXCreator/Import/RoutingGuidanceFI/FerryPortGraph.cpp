/*
 * Finds the cheapest way from a ferry port to a layer-0 road and records the clusters along it.
 * The calls build on each other: IsPortNode fixes the start node, AddEdge fills the arc map and
 * queues the arcs leaving that node, ComputeLabels spreads distances and notes predecessors and
 * targets, FindShortestRoute walks back from the best target, and UpdateCluster stores the result.
 * The maps are keyed by the node pair (from, to), so a road driven both ways is two arcs with
 * separate labels.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/FerryPortGraph.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/EdgeMemberships.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <set>
#include <utility>

namespace {

const uint32_t kFerryPortGraphFerryCode = 0x10000004;

// Looks a key up without creating an entry; null means that the map does not hold it.
template<class MAP> typename MAP::CAssoc* Find(const MAP& map, const IntPair& key)
{
    uint32_t bucket = 0;
    return map.GetAssocAt(key, bucket);
}

// Node ids are stored as signed integers in the key; ComputeLabels casts m_second back to get the
// id.
IntPair Key(uint32_t from, uint32_t to)
{
    return IntPair { static_cast<int32_t>(from), static_cast<int32_t>(to) };
}

// The limit is inclusive: with 100, a ferry of length 100 is long and one of 99 is not. Roads are
// never long ferries.
bool IsLongFerry(const DbRoutingEdge& edge, uint32_t minimumLength)
{
    return edge.m_ferry && edge.m_length >= minimumLength;
}

} // namespace

FerryPortGraph::FerryPortGraph(uint32_t baseCluster, uint32_t exportZone)
    : m_baseCluster(baseCluster)
    , m_exportZone(exportZone)
{
}

FerryPortGraph::~FerryPortGraph() = default;

void FerryPortGraph::Reserve(uint32_t edgeCount)
{
    // Two buckets per edge match its two arcs: 500 edges give 1100 buckets. At the cap the sum is
    // 2147483544, which still fits a signed 32-bit integer.
    if (edgeCount > 0x3FFFFF9A) {
        WK_ASSERTION_FAILED();
        edgeCount = 0x3FFFFF9A;
    }
    m_arcs.InitHashTable(2 * edgeCount + 100);
    m_predecessors.InitHashTable(2 * edgeCount + 100);
}

bool FerryPortGraph::IsPortNode(uint32_t node)
{
    dbCursor<DbRoutingNode> nodes;
    const dbArray<dbReference<DbRoutingEdge>> meeting = nodes.at(dbReference<DbRoutingNode>(node))->m_meetingEdges;
    dbCursor<DbRoutingEdge> edges;
    for (const dbReference<DbRoutingEdge>& reference : meeting) {
        const DbRoutingEdge* edge = edges.at(reference);
        // The zone compared is the edge's own, while AddEdge compares that of the edge's cluster.
        if (!IsLongFerry(*edge, 100) && edge->m_layer != 7 && edge->m_exportZone == m_exportZone) {
            m_startNode = node;
            return true;
        }
    }
    return false;
}

void FerryPortGraph::AddEdge(dbReference<DbRoutingEdge> edge)
{
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge* record = edges.at(edge);
    const dbReference<DbRoutingCluster> cluster = EdgeMemberships::ClusterOf(edge.getOid(), record->m_cluster);
    if (IsLongFerry(*record, 100) || cluster.isNull())
        return;
    dbCursor<DbRoutingCluster> clusters;
    if (clusters.at(cluster)->m_exportZone != m_exportZone)
        return;
    const uint32_t nodeA = record->m_nodeA.getOid();
    const uint32_t nodeB = record->m_nodeB.getOid();
    const uint32_t length = record->m_length;
    AddArc(nodeA, nodeB, length, edge.getOid());
    AddArc(nodeB, nodeA, length, edge.getOid());
}

void FerryPortGraph::AddArc(uint32_t from, uint32_t to, uint32_t cost, uint32_t edge)
{
    const IntPair key = Key(from, to);
    ArcMap::CAssoc* existing = Find(m_arcs, key);
    if (existing != nullptr) {
        // Parallel roads between the same nodes share one arc: after 800, an offer of 650 replaces
        // both cost and edge, so the two stay matched. At equal cost the first edge stays. The arc
        // is not queued a second time.
        if (cost < existing->value.m_cost) {
            existing->value.m_cost = cost;
            existing->value.m_identifier = edge;
        }
        return;
    }
    FerryPortNode arc;
    arc.m_cost = cost;
    arc.m_identifier = edge;
    // An arc leaving the port starts at 0, so its own length is not part of any label. With port
    // arc P-X of 500, X-Y of 300 and Y-Z of 200, the labels are 0, 300 and 500.
    if (from == m_startNode) {
        arc.m_distance = 0;
        m_queue.Add(key);
    }
    m_arcs.SetAt(key, arc);
}

void FerryPortGraph::ComputeLabels()
{
    dbCursor<DbRoutingNode> nodes;
    dbCursor<DbRoutingEdge> edges;
    // The queue grows while it is read, so its size is checked anew on each turn. Entries stay in
    // place until the end, and an arc may stand in it more than once.
    for (int32_t head = 0; head < m_queue.GetSize(); head++) {
        const IntPair current = m_queue[head];
        ArcMap::CAssoc* arc = Find(m_arcs, current);
        if (arc == nullptr) {
            WK_ASSERTION_FAILED();
            continue;
        }
        // An arc queued twice is expanded twice; the second time only arcs whose label improves
        // are queued again.
        const bool expandedBefore = arc->value.m_settled != 0;
        arc->value.m_settled = 1;
        const uint32_t label = arc->value.m_distance;
        const uint32_t v = static_cast<uint32_t>(current.m_second);
        const dbArray<dbReference<DbRoutingEdge>> meeting = nodes.at(dbReference<DbRoutingNode>(v))->m_meetingEdges;
        for (const dbReference<DbRoutingEdge>& reference : meeting) {
            const DbRoutingEdge* edge = edges.at(reference);
            const uint32_t w = edge->m_nodeA.getOid() == v ? edge->m_nodeB.getOid() : edge->m_nodeA.getOid();
            if (w == 0xFFFFFFFF)
                WK_ASSERTION_FAILED();
            const IntPair next = Key(v, w);
            ArcMap::CAssoc* nextArc = Find(m_arcs, next);
            // Passes over arcs that AddEdge did not take. An expanded arc keeps its label and
            // predecessors from then on, which also bounds the search.
            if (nextArc == nullptr || IsLongFerry(*edge, 100) || nextArc->value.m_settled != 0)
                continue;
            // The predecessor is noted even if it does not improve the label; FindShortestRoute
            // chooses among them by their final labels.
            m_predecessors[next].AddIfAbsent(current.m_first, current.m_second);
            // Added in 64 bits so that a large sum cannot wrap round to a small label. A sum that
            // passes the comparison below fits 32 bits again.
            const uint64_t newLabel = static_cast<uint64_t>(nextArc->value.m_cost) + label;
            bool improved = false;
            if (newLabel < nextArc->value.m_distance) {
                nextArc->value.m_distance = static_cast<uint32_t>(newLabel);
                improved = true;
            }
            // Arcs onto layer 0 end the search in their direction: they are collected as targets
            // and not queued. Repeats among the targets do no harm, as only the smallest label is
            // sought.
            if (edge->m_layer == 0)
                m_targets.Add(next);
            else if (!expandedBefore || improved)
                m_queue.Add(next);
        }
    }
    m_queue.RemoveAll();
}

bool FerryPortGraph::FindShortestRoute()
{
    if (m_targets.GetSize() == 0)
        return false;
    // An arc missing from the map counts as unreached, so it loses to any arc that has a label.
    auto labelOf = [this](const IntPair& key) {
        const ArcMap::CAssoc* arc = Find(m_arcs, key);
        return arc != nullptr ? arc->value.m_distance : FerryPortNode::kUnreached;
    };
    IntPair current = m_targets[0];
    for (int32_t i = 1; i < m_targets.GetSize(); i++) {
        // On equal labels the target found first is kept.
        if (labelOf(m_targets[i]) < labelOf(current))
            current = m_targets[i];
    }
    dbCursor<DbRoutingEdge> edges;
    // Arcs of length 0 can be each other's predecessors at the same label: a walk that comes back to an
    // arc it has passed would never end, and finds nothing.
    std::set<std::pair<int32_t, int32_t>> passed;
    for (;;) {
        if (!passed.insert(std::make_pair(current.m_first, current.m_second)).second)
            return false;
        const PredecessorMap::CAssoc* entry = Find(m_predecessors, current);
        if (entry == nullptr || entry->value.GetSize() == 0)
            return false;
        const IntPairSet& list = entry->value;
        IntPair best = list[0];
        for (int32_t i = 1; i < list.GetSize(); i++) {
            if (labelOf(list[i]) < labelOf(best))
                best = list[i];
        }
        const ArcMap::CAssoc* bestArc = Find(m_arcs, best);
        if (bestArc == nullptr) {
            WK_ASSERTION_FAILED();
            return false;
        }
        const dbReference<DbRoutingEdge> arcEdge(bestArc->value.m_identifier);
        const uint32_t cluster = EdgeMemberships::ClusterOf(arcEdge.getOid(), edges.at(arcEdge)->m_cluster).getOid();
        // Lists a cluster once, even when several arcs of the way lie in it.
        if (cluster != m_baseCluster && m_clustersToAdd.Find(cluster) < 0)
            m_clustersToAdd.Add(cluster);
        // Arcs leaving the port have label 0, so the walk ends here, after their cluster has been
        // listed.
        if (bestArc->value.m_distance == 0)
            return true;
        current = best;
    }
}

void FerryPortGraph::UpdateCluster()
{
    // The base record is loaded once and stored once, after all the appends.
    dbCursor<DbRoutingCluster> clusters(dbCursorForUpdate);
    DbRoutingCluster* base = clusters.at(dbReference<DbRoutingCluster>(m_baseCluster));
    for (int32_t i = 0; i < m_clustersToAdd.GetSize(); i++) {
        const dbReference<DbRoutingCluster> other(m_clustersToAdd[i]);
        if (dbArrayIndexOf(base->m_additionalClustersForRouting, other) >= 0)
            continue;
        base->m_additionalClustersForRouting.append(other);
        GetLogger()->Print(kFerryPortGraphFerryCode, "Add additonal Cluster %d to base cluster %d.",
            static_cast<int>(other.getOid()), static_cast<int>(m_baseCluster));
    }
    clusters.update();
}
