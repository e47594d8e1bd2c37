/*
 * Reorders both edge lists of a location so that the longest chain found stands first, with the
 * unchained edges behind it and the chain's length in a counter. SortEdges lets FindBestStart try
 * GetChain from the list's indexes, builds the winning chain once more and writes it back over the
 * list. Graph remembers the edges and nodes it has read, which holds good only while nobody
 * changes them during its life. m_edges is working storage for one list at a time.
 */
#include "Projects/QVXCreator/Import/TmcFI/RouteSorter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <limits>

namespace {

constexpr uint32_t kRouteSorterCode = 0x10000001;
constexpr uint8_t kRouteSorterTopLayer = 7;
// Lies outside every list, so GetChain reports it and returns 0 instead of walking.
constexpr int32_t kNoStart = std::numeric_limits<int32_t>::max();

} // namespace

RouteSorter::RouteSorter()
    : m_edges(nullptr, 10, 17)
{
}

RouteSorter::~RouteSorter() = default;

bool RouteSorter::SortRoutingEdges()
{
    return SortRoutingEdges(std::unordered_set<oid_t>());
}

bool RouteSorter::SortRoutingEdges(const std::unordered_set<oid_t>& sorted)
{
    // The ids first: a location sorted already is not read at all.
    dbArray<dbReference<DbLocationId>> all;
    {
        dbCursor<DbLocationId> ids;
        ids.setFields("");
        ids.select();
        ids.toArray(all);
    }
    GetLogger()->Print(
        kRouteSorterCode, "RouteSorter::SortRoutingEdges: sort now %d LocationId's) ", static_cast<int>(all.size()));
    // One graph for all lists, since the sort writes neither table: a graph's cursors cost about as
    // much to make as the few edges of a list cost to read.
    Graph graph;
    dbCursor<DbLocationId> locations(dbCursorForUpdate);
    for (const dbReference<DbLocationId>& location : all) {
        if (sorted.count(location.getOid()) != 0)
            continue;
        SortLists(*locations.at(location), graph);
        locations.update();
    }
    return true;
}

// Sorts the record in memory only; storing it is left to the caller. The graph is kept between
// calls, so edges and nodes read for one location are not read again for the next.
void RouteSorter::SortLocation(DbLocationId& location)
{
    if (!m_graph)
        m_graph.reset(new Graph);
    SortLists(location, *m_graph);
}

void RouteSorter::SortLists(DbLocationId& location, Graph& graph)
{
    int32_t length = 0;
    SortEdges(location.m_edgesFromPrevious, length, graph);
    location.m_previousChainCounter = length;
    // Reset because FindBestStart takes the value passed in as the length to beat; the first
    // list's length would hide shorter chains of the second.
    length = 0;
    SortEdges(location.m_edgesToNext, length, graph);
    location.m_nextChainCounter = length;
}

bool RouteSorter::SortEdges(EdgeList& list, int32_t& chainLength)
{
    Graph graph;
    return SortEdges(list, chainLength, graph);
}

// Returns whether a position of the existing list received another edge. Lists of fewer than two
// entries are a complete chain already.
bool RouteSorter::SortEdges(EdgeList& list, int32_t& chainLength, Graph& graph)
{
    m_edges.RemoveAll();
    if (list.size() < 2) {
        chainLength = static_cast<int32_t>(list.size());
        return false;
    }
    // Holds the edges still to be placed; those in the chain are taken out below and the rest are
    // leftovers.
    for (const DbLocationRoutingEdge& entry : list)
        m_edges[entry.m_routingEdgeReference.getOid()] = entry;

    // If every edge is a clone, all lengths are 0 and no start is found; the chain then stays
    // empty and the counter becomes 0.
    const int32_t start = FindBestStart(list, chainLength, graph);
    EdgeList chain;
    chainLength = GetChain(list, chain, start, graph);
    if (static_cast<int32_t>(chain.size()) < chainLength)
        WK_ASSERTION_FAILED();

    for (const DbLocationRoutingEdge& entry : chain) {
        // GetChain may insert layer 7 edges that the list never had, so a missing map entry is no
        // error for them.
        if (graph.EdgeOf(entry.m_routingEdgeReference).m_layer == kRouteSorterTopLayer)
            continue;
        if (!m_edges.RemoveKey(entry.m_routingEdgeReference.getOid()))
            WK_ASSERTION_FAILED();
    }
    // Leftovers follow in map order and are not part of chainLength, which is how readers tell
    // them from the chain.
    for (EdgeMap::Position position = m_edges.GetStartPosition(); position != nullptr;) {
        EdgeMap::CAssoc* assoc = nullptr;
        m_edges.GetNextAssoc(position, assoc);
        if (assoc != nullptr)
            chain.append(assoc->value);
    }
    m_edges.RemoveAll();

    bool changed = false;
    const size_t before = list.size();
    for (size_t i = 0; i < chain.size(); i++) {
        // Inserted layer 7 edges can make the result longer than the list: with 3 entries and one
        // inserted edge, three positions are compared and the fourth is appended.
        if (i >= before) {
            list.append(chain[i]);
        } else if (list[i].m_routingEdgeReference != chain[i].m_routingEdgeReference) {
            list[i] = chain[i];
            changed = true;
        }
    }
    return changed;
}

RouteSorter::Graph::Graph()
{
    // Limits the reads to the fields used below; code that needs another field of the record must
    // name it here too.
    m_edgeCursor.setFields("m_nodeA,m_nodeB,m_layer,m_cloneOf");
    m_nodeCursor.setFields("m_meetingEdges");
}

const RouteSorter::Graph::Edge& RouteSorter::Graph::EdgeOf(dbReference<DbRoutingEdge> edge)
{
    const auto known = m_edges.find(edge.getOid());
    if (known != m_edges.end())
        return known->second;
    const DbRoutingEdge* record = m_edgeCursor.at(edge);
    // Copied because the next at() replaces the cursor's record.
    Edge read;
    read.m_nodeA = record->m_nodeA;
    read.m_nodeB = record->m_nodeB;
    read.m_layer = record->m_layer;
    read.m_clone = !record->m_cloneOf.isNull();
    return m_edges.emplace(edge.getOid(), read).first->second;
}

// The walk holds the returned list while it calls EdgeOf, which adds to the other map only.
const dbArray<dbReference<DbRoutingEdge>>& RouteSorter::Graph::MeetingEdgesOf(dbReference<DbRoutingNode> node)
{
    const auto known = m_meetingEdges.find(node.getOid());
    if (known != m_meetingEdges.end())
        return known->second;
    return m_meetingEdges.emplace(node.getOid(), m_nodeCursor.at(node)->m_meetingEdges).first->second;
}

int32_t RouteSorter::FindBestStart(const EdgeList& list, int32_t& chainLength)
{
    Graph graph;
    return FindBestStart(list, chainLength, graph);
}

int32_t RouteSorter::FindBestStart(const EdgeList& list, int32_t& chainLength, Graph& graph)
{
    if (list.empty()) {
        chainLength = 0;
        WK_ASSERTION_FAILED();
        return kNoStart;
    }
    if (list.size() == 1) {
        chainLength = 1;
        return 0;
    }
    int32_t best = kNoStart;
    for (size_t i = 0; i < list.size(); i++) {
        EdgeList scratch;
        const int32_t length = GetChain(list, scratch, static_cast<int32_t>(i), graph);
        // Strictly longer, so the earliest start wins a tie: lengths 2, 3, 3 in a list of 5 choose
        // index 1.
        if (length > chainLength) {
            chainLength = length;
            best = static_cast<int32_t>(i);
        }
        if (length == static_cast<int32_t>(list.size()))
            break;
    }
    return best;
}

int32_t RouteSorter::GetChain(const EdgeList& list, EdgeList& chain, int32_t startIndex)
{
    Graph graph;
    return GetChain(list, chain, startIndex, graph);
}

// Walks from the start edge in its driving direction and takes, at each node, the first meeting
// edge that is still unused in the list or lies on layer 7. It never goes back to try another
// branch, which is why FindBestStart compares several starts.
int32_t RouteSorter::GetChain(const EdgeList& list, EdgeList& chain, int32_t startIndex, Graph& graph)
{
    if (list.empty())
        return 0;
    if (startIndex < 0 || static_cast<size_t>(startIndex) >= list.size()) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    // An edge leaves this map when it joins the chain, so a list edge is used once even on a ring.
    EdgeMap remaining(nullptr, 10, 17);
    for (const DbLocationRoutingEdge& entry : list)
        remaining[entry.m_routingEdgeReference.getOid()] = entry;

    const DbLocationRoutingEdge& start = list[static_cast<size_t>(startIndex)];
    chain.append(start);
    remaining.RemoveKey(start.m_routingEdgeReference.getOid());
    int32_t count = 1;
    bool lastInternal = start.m_internalLocation;
    if (start.m_routingEdgeReference.isNull()) {
        WK_ASSERTION_FAILED();
        return count;
    }
    const Graph::Edge* edge = &graph.EdgeOf(start.m_routingEdgeReference);
    // On arrival at a node this is the edge the walk came by, which must not be taken straight
    // back.
    dbReference<DbRoutingEdge> lastRead = start.m_routingEdgeReference;
    // A clone never starts a chain; its length 0 loses to every other start.
    if (edge->m_clone)
        return 0;
    dbReference<DbRoutingNode> node = start.m_directionAB ? edge->m_nodeB : edge->m_nodeA;
    if (node.isNull())
        WK_ASSERTION_FAILED();

    // For three entries the limit is 4: the walk is cut after its fifth step, with at most six
    // edges in the chain.
    const int32_t limit = static_cast<int32_t>(list.size()) + 1;
    int32_t steps = 0;
    while (!node.isNull()) {
        const dbArray<dbReference<DbRoutingEdge>>& meeting = graph.MeetingEdgesOf(node);
        if (meeting.empty())
            WK_ASSERTION_FAILED();
        bool continued = false;
        for (const dbReference<DbRoutingEdge>& candidate : meeting) {
            if (candidate == lastRead)
                continue;
            edge = &graph.EdgeOf(candidate);
            lastRead = candidate;
            // Found from the node the walk stands on, not from the entry's direction flag.
            const dbReference<DbRoutingNode> otherEnd = edge->m_nodeA == node ? edge->m_nodeB : edge->m_nodeA;
            DbLocationRoutingEdge entry;
            if (remaining.Lookup(candidate.getOid(), entry)) {
                // A clone also never continues a chain; it stays among the remaining edges and
                // ends up as a leftover in SortEdges.
                if (edge->m_clone)
                    continue;
                remaining.RemoveKey(candidate.getOid());
                chain.append(entry);
                lastInternal = entry.m_internalLocation;
            } else if (edge->m_layer == kRouteSorterTopLayer) {
                entry.m_routingEdgeReference = candidate;
                entry.m_directionAB = true;
                // An inserted edge has no list entry of its own, so it takes over the flag of the
                // last list edge before it.
                entry.m_internalLocation = lastInternal;
                chain.append(entry);
            } else {
                continue;
            }
            node = otherEnd;
            count++;
            continued = true;
            break;
        }
        // Every step counts, also one over a layer-7 edge: a walk may take such an edge back and
        // forth, each time appending it, and must end.
        if (++steps > limit) {
            GetLogger()->Print(kRouteSorterCode, "RouteSorter.GetChain: Warning in Loop with Node-Oid %d",
                static_cast<int32_t>(node.getOid()));
            break;
        }
        // No meeting edge qualified, so the chain ends at this node.
        if (!continued)
            break;
    }
    return count;
}
