/*
 * Floods the internal area from a start edge, sorting the edges it meets into inside and boundary
 * ones, then follows the boundary edges outwards to see which roads come back. Run keeps the
 * order: Explore from both ends, Examine, then Apply. Examine needs the finished set of visited
 * nodes, since a road returns to the area exactly when its end is in that set. Edges to mark are
 * collected first and written last, so the search reads the flags as they were before. The sets
 * are not emptied between runs: a second Run on the same detector adds to the first.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/TeardropDetector.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/IntersectionFlags.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <vector>

namespace {

const uint32_t kWarningCode = 0x10000100;

bool Has(const IdSet& set, uint32_t id)
{
    uint8_t value = 0;
    return set.Lookup(id, value);
}

void Put(IdSet& set, uint32_t id)
{
    set[id] = 0;
}

dbArray<dbReference<DbRoutingEdge>> MeetingEdgesOf(uint32_t node)
{
    dbCursor<DbRoutingNode> nodes;
    return nodes.at(dbReference<DbRoutingNode>(node))->m_meetingEdges;
}

// For an edge with both ends at the node this gives the node itself.
uint32_t OtherEnd(const DbRoutingEdge& edge, uint32_t node)
{
    return edge.m_nodeA.getOid() == node ? edge.m_nodeB.getOid() : edge.m_nodeA.getOid();
}

} // namespace

TeardropDetector::TeardropDetector(IdSet& handledEdges)
    : m_boundaryEdges(nullptr, 10, 17)
    , m_insideEdges(nullptr, 10, 17)
    , m_edgesToMark(nullptr, 10, 17)
    , m_visitedNodes(nullptr, 10, 17)
    , m_handledEdges(handledEdges)
{
}

TeardropDetector::~TeardropDetector() = default;

bool TeardropDetector::AllGuidanceInternal(const DbRoutingEdge& edge)
{
    return IntersectionFlags::AllInternal(edge);
}

void TeardropDetector::Run(dbCursor<DbRoutingEdge>& startEdge, bool apply)
{
    const uint32_t start = startEdge.currentOid();
    const uint32_t nodeA = startEdge->m_nodeA.getOid();
    const uint32_t nodeB = startEdge->m_nodeB.getOid();
    // The start edge is taken as inside without a test, so the caller has to pass one whose
    // guidance is internal throughout.
    Put(m_insideEdges, start);
    Put(m_handledEdges, start);
    Explore(nodeA);
    // The first walk does not cross the start edge, which is already inside. The B end therefore
    // needs a walk of its own, which ends at once if the first one got there another way round.
    Explore(nodeB);
    Examine();
    if (apply)
        Apply();
}

// Walks the internal area with a stack of its own: an area of any size cannot exhaust the call stack.
void TeardropDetector::Explore(uint32_t node)
{
    std::vector<uint32_t> pending { node };
    dbCursor<DbRoutingEdge> edges;
    while (!pending.empty()) {
        const uint32_t current = pending.back();
        pending.pop_back();
        // A node can be pushed several times, once for each internal edge leading to it, before it
        // is popped.
        if (Has(m_visitedNodes, current))
            continue;
        Put(m_visitedNodes, current);
        const dbArray<dbReference<DbRoutingEdge>> meeting = MeetingEdgesOf(current);
        for (const dbReference<DbRoutingEdge>& reference : meeting) {
            const uint32_t edge = reference.getOid();
            // An edge already sorted from its other end is not sorted again, so it lands in one of
            // the two sets.
            if (Has(m_insideEdges, edge) || Has(m_boundaryEdges, edge))
                continue;
            Put(m_handledEdges, edge);
            const DbRoutingEdge* record = edges.at(reference);
            if (AllGuidanceInternal(*record)) {
                Put(m_insideEdges, edge);
                pending.push_back(OtherEnd(*record, current));
            } else {
                // Boundary edges are not crossed. Their far end counts as visited only if internal
                // edges lead there too, which is what Examine tests.
                Put(m_boundaryEdges, edge);
            }
        }
    }
}

// With edge e leading to a node of {e, c1}, then one of {c1, c2}, then a junction of three edges,
// chain receives c1 and c2 and the junction is returned. The edge e itself is not put into chain;
// the caller marks it through CheckTeardrop.
uint32_t TeardropDetector::FollowChain(uint32_t node, uint32_t edge, IdSet& chain)
{
    dbCursor<DbRoutingEdge> edges;
    uint32_t arrivedBy = edge;
    for (;;) {
        const dbArray<dbReference<DbRoutingEdge>> meeting = MeetingEdgesOf(node);
        // One edge is a dead end and three or more are a junction: in both cases the road has no
        // single way on.
        if (meeting.size() != 2)
            return node;
        const dbReference<DbRoutingEdge> next = meeting[0].getOid() == arrivedBy ? meeting[1] : meeting[0];
        const DbRoutingEdge* record = edges.at(next);
        // A chain that runs back onto itself (a ring of two-edge nodes) ends where it closes.
        if (AllGuidanceInternal(*record) || next.getOid() == edge || Has(chain, next.getOid()))
            return node;
        Put(chain, next.getOid());
        node = OtherEnd(*record, node);
        arrivedBy = next.getOid();
    }
}

// The common edge decides about the warning alone; the edge is marked in either case.
void TeardropDetector::CheckTeardrop(uint32_t first, uint32_t second, uint32_t edge)
{
    const dbArray<dbReference<DbRoutingEdge>> atFirst = MeetingEdgesOf(first);
    const dbArray<dbReference<DbRoutingEdge>> atSecond = MeetingEdgesOf(second);
    bool common = false;
    for (const dbReference<DbRoutingEdge>& a : atFirst) {
        for (const dbReference<DbRoutingEdge>& b : atSecond)
            common = common || (a == b && a.getOid() != edge);
    }
    if (common)
        GetLogger()->Print(kWarningCode,
            "Warning:Teardrop found, which will be set to intersection internal, Routing Edge oid=%d!",
            static_cast<int>(edge));
    Put(m_edgesToMark, edge);
}

void TeardropDetector::Examine()
{
    dbCursor<DbRoutingEdge> edges;
    IdSet::Position position = m_boundaryEdges.GetStartPosition();
    while (position != nullptr) {
        uint32_t edge = 0;
        uint8_t unused = 0;
        m_boundaryEdges.GetNextAssoc(position, edge, unused);
        const DbRoutingEdge* record = edges.at(dbReference<DbRoutingEdge>(edge));
        const uint32_t nodeA = record->m_nodeA.getOid();
        const uint32_t nodeB = record->m_nodeB.getOid();
        const bool a = Has(m_visitedNodes, nodeA);
        const bool b = Has(m_visitedNodes, nodeB);
        // Both ends in the area: the edge is a whole teardrop by itself. With one end inside, the
        // road has to be followed from the outer end first.
        if (a && b) {
            CheckTeardrop(nodeA, nodeB, edge);
        } else if (a || b) {
            const uint32_t inside = a ? nodeA : nodeB;
            IdSet chain(nullptr, 10, 17);
            const uint32_t end = FollowChain(a ? nodeB : nodeA, edge, chain);
            // A chain that ends elsewhere is dropped. One that returns is met from its other
            // boundary edge as well, and the set keeps the doubly marked edges once.
            if (Has(m_visitedNodes, end)) {
                CheckTeardrop(inside, end, edge);
                IdSet::Position chained = chain.GetStartPosition();
                while (chained != nullptr) {
                    uint32_t member = 0;
                    chain.GetNextAssoc(chained, member, unused);
                    Put(m_edgesToMark, member);
                }
            }
        }
    }
}

void TeardropDetector::Apply()
{
    dbCursor<DbRoutingEdge> edges;
    dbCursor<DbGuidanceEdge> guidance(dbCursorForUpdate);
    IdSet::Position position = m_edgesToMark.GetStartPosition();
    while (position != nullptr) {
        uint32_t edge = 0;
        uint8_t unused = 0;
        m_edgesToMark.GetNextAssoc(position, edge, unused);
        const dbArray<dbReference<DbGuidanceEdge>> guidanceEdges
            = edges.at(dbReference<DbRoutingEdge>(edge))->m_guidanceEdges;
        for (const dbReference<DbGuidanceEdge>& reference : guidanceEdges) {
            // The update cursor has to stand on the record before update() writes it back.
            guidance.at(reference)->m_intersectionInternal = true;
            guidance.update();
        }
    }
}
