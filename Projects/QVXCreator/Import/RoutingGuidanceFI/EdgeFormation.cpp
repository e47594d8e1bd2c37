/*
 * Decides which edges between the nodes of an intersection become intersection-internal and writes
 * that to their guidance edges. CollectEdges turns the node list into entries that refer to their
 * ends by position in m_nodes, so all nodes have to be added before it and keep their places
 * afterwards. DetectFormation then takes the entries one at a time, first by the triangles they
 * close, then by what else meets at their ends, and leaves its decision in m_mark and m_force.
 * Only ApplyMarks changes records, after the last decision, so every decision reads guidance as it
 * was before the run.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/EdgeFormation.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/IntersectionFlags.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

const uint32_t kEdgeFormationWarningCode = 0x10000100;
// Also bounds the recursion of FindLoopPath, which tries every usable branch at each node.
const int32_t kMaxLoopEdges = 10;

bool HasPluralOrInternal(uint8_t flags)
{
    return (flags & (FormationNode::kPlural | FormationNode::kInternal)) != 0;
}

// The cursor belongs to the call, so callers can use this inside loops over their own cursors, and
// FindLoopPath at every level of its recursion, without moving any of them.
dbArray<dbReference<DbRoutingEdge>> MeetingEdgesOf(uint32_t node)
{
    dbCursor<DbRoutingNode> nodes;
    return nodes.at(dbReference<DbRoutingNode>(node))->m_meetingEdges;
}

} // namespace

EdgeFormation::EdgeFormation() = default;

EdgeFormation::~EdgeFormation() = default;

// An edge between two listed nodes turns up at both of them; taken lets only the first one add it.
// An edge with one end off the list is refused from whichever end it is met.
void EdgeFormation::CollectEdges(WkArrayExtL<uint32_t>& edges)
{
    auto positionOf = [this](dbReference<DbRoutingNode> node) {
        for (int32_t i = 0; i < m_nodes.GetSize(); i++) {
            if (m_nodes[i].m_node == node.getOid())
                return i;
        }
        return -1;
    };
    std::set<uint32_t> taken;
    dbCursor<DbRoutingEdge> routing;
    dbCursor<DbGuidanceEdge> guidance;
    for (int32_t n = 0; n < m_nodes.GetSize(); n++) {
        const dbArray<dbReference<DbRoutingEdge>> meeting = MeetingEdgesOf(m_nodes[n].m_node);
        for (const dbReference<DbRoutingEdge>& reference : meeting) {
            if (taken.count(reference.getOid()) != 0)
                continue;
            const DbRoutingEdge* edge = routing.at(reference);
            FormationEdge entry;
            entry.m_edge = reference.getOid();
            entry.m_indexA = static_cast<int16_t>(positionOf(edge->m_nodeA));
            entry.m_indexB = static_cast<int16_t>(positionOf(edge->m_nodeB));
            if (entry.m_indexA < 0 || entry.m_indexB < 0)
                continue;
            // An average speed of 0 means that the edge cannot be driven in that direction; the
            // triangle search relies on these two values alone for direction.
            entry.m_passableAtoB = edge->m_avgSpeedAtoB != 0;
            entry.m_passableBtoA = edge->m_avgSpeedBtoA != 0;
            // Both flags start set and each guidance edge can only clear them. One plural and one
            // internal guidance edge clear both, yet the edge still goes to the caller's list
            // through flagged. An edge without guidance edges keeps both flags and is not put on
            // that list.
            entry.m_flags = FormationEdge::kAllPlural | FormationEdge::kAllInternal;
            bool flagged = false;
            const dbArray<dbReference<DbGuidanceEdge>> guidanceEdges = edge->m_guidanceEdges;
            for (const dbReference<DbGuidanceEdge>& guidanceReference : guidanceEdges) {
                const DbGuidanceEdge* record = guidance.at(guidanceReference);
                if (!record->m_pluralJunction)
                    entry.m_flags &= static_cast<uint8_t>(~FormationEdge::kAllPlural);
                if (!record->m_intersectionInternal)
                    entry.m_flags &= static_cast<uint8_t>(~FormationEdge::kAllInternal);
                flagged = flagged || record->m_pluralJunction || record->m_intersectionInternal;
                const dbArray<DbGuidanceLineFeature> lines = record->m_lineFeatureList;
                for (const DbGuidanceLineFeature& line : lines) {
                    if (IntersectionFlags::FormOfWayOf(line.m_combinedID) == 2)
                        entry.m_flags |= FormationEdge::kFormOfWay2;
                }
            }
            m_edges.Add(entry);
            taken.insert(entry.m_edge);
            if (flagged)
                edges.Add(entry.m_edge);
        }
    }
}

// For a one-way entry with A = 3 and B = 5, passable from A to B, StepFrom gives 5 for node 3 and
// -1 for node 5, while StepTo gives 3 for node 5 and -1 for node 3.
int32_t EdgeFormation::StepFrom(const FormationEdge& entry, int32_t node) const
{
    if (entry.m_indexA == node && entry.m_passableAtoB)
        return entry.m_indexB;
    if (entry.m_indexB == node && entry.m_passableBtoA)
        return entry.m_indexA;
    return -1;
}

int32_t EdgeFormation::StepTo(const FormationEdge& entry, int32_t node) const
{
    if (entry.m_indexB == node && entry.m_passableAtoB)
        return entry.m_indexA;
    if (entry.m_indexA == node && entry.m_passableBtoA)
        return entry.m_indexB;
    return -1;
}

// Gathers the nodes one step after s and those one step before t in a single pass, then intersects
// them. The search runs on to the end, so with several common nodes the order of m_edges decides
// which triangle is judged; in DetectFormation that is the order after its partition.
int32_t EdgeFormation::FindCommonNeighbour(int32_t s, int32_t t, int32_t except) const
{
    std::vector<int32_t> fromS;
    std::set<int32_t> toT;
    for (int32_t i = 0; i < m_edges.GetSize(); i++) {
        if (i == except)
            continue;
        const int32_t next = StepFrom(m_edges[i], s);
        if (next >= 0)
            fromS.push_back(next);
        const int32_t previous = StepTo(m_edges[i], t);
        if (previous >= 0)
            toT.insert(previous);
    }
    int32_t common = -1;
    for (const int32_t node : fromS) {
        if (toT.count(node) != 0)
            common = node;
    }
    return common;
}

// Of parallel entries the last one counts, so the direct edge that CheckTriangle looks at can be
// another entry than the one being decided.
int32_t EdgeFormation::FindPassable(int32_t s, int32_t t) const
{
    int32_t found = -1;
    for (int32_t i = 0; i < m_edges.GetSize(); i++) {
        if (StepFrom(m_edges[i], s) == t)
            found = i;
    }
    return found;
}

// Asks the guidance records of the edge, not the entry's m_flags. The -1 of FindPassable counts as
// unflagged.
bool EdgeFormation::HasInternalOrPluralGuidance(int32_t entry)
{
    return entry >= 0 && IntersectionFlags::AnyInternalOrPlural(dbReference<DbRoutingEdge>(m_edges[entry].m_edge));
}

// Result 0 when the side S-X-T is not a connection of the intersection, 255 for a triangle of two
// one-way flagged sides named like each other's ends beside an unflagged direct edge (a formation
// whose marking must stop here), else 1.
uint8_t EdgeFormation::CheckTriangle(int32_t s, int32_t x, int32_t t)
{
    const int32_t direct = FindPassable(s, t);
    const int32_t first = FindPassable(s, x);
    const int32_t second = FindPassable(x, t);
    auto bothWays = [this](int32_t entry) {
        return entry >= 0 && m_edges[entry].m_passableAtoB && m_edges[entry].m_passableBtoA;
    };
    // Compares the names of the two end nodes, not a name of the edge itself.
    auto endsShareName
        = [this](int32_t entry) { return entry >= 0 && SharesName(m_edges[entry].m_indexA, m_edges[entry].m_indexB); };
    const bool b1 = bothWays(first);
    const bool b2 = bothWays(second);
    const bool hD = HasInternalOrPluralGuidance(direct);
    const bool h1 = HasInternalOrPluralGuidance(first);
    const bool h2 = HasInternalOrPluralGuidance(second);
    const bool namesD = endsShareName(direct);
    const bool names1 = endsShareName(first);
    const bool names2 = endsShareName(second);
    // With the first side unflagged, the answer is 1 only if the second side is flagged, the first
    // is passable both ways, and the names do not object. They object when the direct edge and at
    // least one side each join nodes of a common name.
    if (!h1) {
        uint8_t r = h2 ? 1 : 0;
        if (namesD && (names1 || names2))
            r = 0;
        return b1 ? r : 0;
    }
    // Both sides are flagged here. If both are one-way with ends sharing a name and the direct
    // edge is unflagged, the answer is 255; make one side two-way and it is 1.
    if (h2)
        return !hD && names1 && names2 && !b1 && !b2 ? 255 : 1;
    // Only the first side is flagged: its direction does not matter, just the test of names.
    return namesD && (names1 || names2) ? 0 : 1;
}

// A node without names shares a name with no node, not even with another nameless one.
bool EdgeFormation::SharesName(int32_t first, int32_t second) const
{
    const ZtStringArray& a = m_nodes[first].m_names;
    const ZtStringArray& b = m_nodes[second].m_names;
    for (int32_t i = 0; i < a.GetSize(); i++) {
        for (int32_t j = 0; j < b.GetSize(); j++) {
            if (a[i] == b[j])
                return true;
        }
    }
    return false;
}

// Unlike names, a missing list does not separate: a node without complex features fits every other
// node. Only two filled lists with nothing in common give false.
bool EdgeFormation::SharesComplexFeature(int32_t first, int32_t second) const
{
    const WkArrayExtL<int32_t>& a = m_nodes[first].m_complexFeatures;
    const WkArrayExtL<int32_t>& b = m_nodes[second].m_complexFeatures;
    if (a.GetSize() == 0 || b.GetSize() == 0)
        return true;
    for (int32_t i = 0; i < a.GetSize(); i++) {
        if (b.Find(a[i]) >= 0)
            return true;
    }
    return false;
}

// Reads all meeting edges from the database, including those that lead out of the node list.
// Example: three edges meet, one other is internal and the second other has a first line feature
// of form of way 2, giving 8 + 4 + 1 = 13. The caller's test with 6 then sees a flagged neighbour,
// its test with 1 the form of way.
uint8_t EdgeFormation::ClassifyOtherEdges(const FormationEdge& entry, int32_t node)
{
    const dbArray<dbReference<DbRoutingEdge>> meeting = MeetingEdgesOf(m_nodes[node].m_node);
    uint8_t bits = meeting.size() > 2 ? 8 : 0;
    dbCursor<DbRoutingEdge> routing;
    dbCursor<DbGuidanceEdge> guidance;
    for (const dbReference<DbRoutingEdge>& reference : meeting) {
        if (reference.getOid() == entry.m_edge)
            continue;
        const dbArray<dbReference<DbGuidanceEdge>> guidanceEdges = routing.at(reference)->m_guidanceEdges;
        for (const dbReference<DbGuidanceEdge>& guidanceReference : guidanceEdges) {
            const DbGuidanceEdge* record = guidance.at(guidanceReference);
            // A guidance edge that is both internal and plural sets only the internal bit.
            if (record->m_intersectionInternal)
                bits |= 4;
            else if (record->m_pluralJunction)
                bits |= 2;
            if (!record->m_lineFeatureList.empty()
                && IntersectionFlags::FormOfWayOf(record->m_lineFeatureList[0].m_combinedID) == 2)
                bits |= 1;
        }
    }
    return bits;
}

// Looks for a named road that runs on across the entry: the node beyond one end carries a name of
// the node at the other end. Passability counts, so a neighbour that can only be driven the
// opposite way does not qualify.
bool EdgeFormation::HasNamedNeighbour(int32_t entry, bool leavingB) const
{
    const FormationEdge& e = m_edges[entry];
    for (int32_t i = 0; i < m_edges.GetSize(); i++) {
        if (i == entry)
            continue;
        if (leavingB) {
            const int32_t next = StepFrom(m_edges[i], e.m_indexB);
            if (next >= 0 && SharesName(next, e.m_indexA))
                return true;
        } else {
            const int32_t previous = StepTo(m_edges[i], e.m_indexA);
            if (previous >= 0 && SharesName(previous, e.m_indexB))
                return true;
        }
    }
    return false;
}

// The answer is stored for the life of the object, as loop searches for different entries ask
// about the same edges again and again.
bool EdgeFormation::AllInternal(uint32_t edge)
{
    auto found = m_allInternal.find(edge);
    if (found != m_allInternal.end())
        return found->second;
    const bool value = IntersectionFlags::AllInternal(dbReference<DbRoutingEdge>(edge));
    m_allInternal[edge] = value;
    return value;
}

bool EdgeFormation::AllPlural(uint32_t edge)
{
    auto found = m_allPlural.find(edge);
    if (found != m_allPlural.end())
        return found->second;
    const bool value = IntersectionFlags::AllPlural(dbReference<DbRoutingEdge>(edge));
    m_allPlural[edge] = value;
    return value;
}

// For an entry that is not all plural, a plural edge serves only if it is listed and already
// marked. The result therefore depends on which entries DetectFormation decided earlier.
bool EdgeFormation::MayUseInLoop(uint32_t edge, bool entryAllPlural)
{
    if (entryAllPlural)
        return AllPlural(edge) || AllInternal(edge);
    if (AllInternal(edge))
        return true;
    for (int32_t i = 0; i < m_edges.GetSize(); i++) {
        const FormationEdge& listed = m_edges[i];
        if (listed.m_edge == edge)
            return (listed.m_flags & FormationEdge::kAllPlural) != 0 && listed.m_mark;
    }
    return false;
}

// Depth-first search that ignores driving direction and may leave the listed edges. The target is
// tested before the length, so a path of the entry and 10 further edges still succeeds when it
// ends at the target, and is given up when it does not. On success path keeps the edges found; on
// failure it is as it was passed in.
bool EdgeFormation::FindLoopPath(uint32_t node, uint32_t target, bool entryAllPlural, WkArrayExtL<uint32_t>& path)
{
    if (node == target)
        return true;
    // The entry itself is the first edge of the path and does not count.
    if (path.GetSize() > kMaxLoopEdges)
        return false;
    dbCursor<DbRoutingEdge> routing;
    const dbArray<dbReference<DbRoutingEdge>> meeting = MeetingEdgesOf(node);
    for (const dbReference<DbRoutingEdge>& reference : meeting) {
        const uint32_t edge = reference.getOid();
        if (path.Find(edge) >= 0 || !MayUseInLoop(edge, entryAllPlural))
            continue;
        const DbRoutingEdge* record = routing.at(reference);
        const uint32_t other = record->m_nodeA.getOid() == node ? record->m_nodeB.getOid() : record->m_nodeA.getOid();
        path.Add(edge);
        if (FindLoopPath(other, target, entryAllPlural, path))
            return true;
        path.RemoveAt(path.GetSize() - 1);
    }
    return false;
}

// The entry goes into the path first, so the search cannot use it to step straight from A to B and
// has to find another way round.
bool EdgeFormation::IsPartOfLoop(const FormationEdge& entry)
{
    WkArrayExtL<uint32_t> path;
    path.Add(entry.m_edge);
    const bool entryAllPlural = (entry.m_flags & FormationEdge::kAllPlural) != 0;
    return FindLoopPath(m_nodes[entry.m_indexA].m_node, m_nodes[entry.m_indexB].m_node, entryAllPlural, path);
}

void EdgeFormation::DetectFormation()
{
    // Entries with plural-junction or internal guidance first, in their order.
    std::stable_partition(m_edges.GetData(), m_edges.GetData() + m_edges.GetSize(),
        [](const FormationEdge& entry) { return HasPluralOrInternal(entry.m_flags); });

    for (int32_t i = 0; i < m_edges.GetSize(); i++) {
        // A working copy: until it is stored at the end of the round, m_edges[i] keeps its former
        // mark. When the search stops at 255 the copy is dropped.
        FormationEdge entry = m_edges[i];
        // An edge that closes no triangle keeps this 1 and is judged by its neighbourhood alone.
        uint8_t result = 1;
        int32_t common = -1;
        if (entry.m_passableAtoB) {
            const int32_t x = FindCommonNeighbour(entry.m_indexA, entry.m_indexB, i);
            if (x >= 0) {
                common = x;
                result = CheckTriangle(entry.m_indexA, x, entry.m_indexB);
            }
        }
        // For an edge passable both ways, a triangle found in this direction replaces the result
        // and the common node of the other.
        if (entry.m_passableBtoA) {
            const int32_t x = FindCommonNeighbour(entry.m_indexB, entry.m_indexA, i);
            if (x >= 0) {
                common = x;
                result = CheckTriangle(entry.m_indexB, x, entry.m_indexA);
            }
        }
        if (result == 255) {
            // The formation ends here: the two sides through the common neighbour stay as they are.
            for (int32_t j = 0; j < m_edges.GetSize(); j++) {
                FormationEdge& side = m_edges[j];
                const bool touchesX = side.m_indexA == common || side.m_indexB == common;
                const bool touchesEnd = side.m_indexA == entry.m_indexA || side.m_indexB == entry.m_indexA
                    || side.m_indexA == entry.m_indexB || side.m_indexB == entry.m_indexB;
                if (j != i && touchesX && touchesEnd)
                    side.m_mark = false;
            }
            // Later entries get no decision, but marks given to earlier ones, apart from the sides
            // just cleared, are still applied.
            break;
        }
        entry.m_mark = false;
        if (result == 1) {
            const int32_t a = entry.m_indexA;
            const int32_t b = entry.m_indexB;
            const bool shared = SharesName(a, b);
            const uint8_t pa = ClassifyOtherEdges(entry, a);
            const uint8_t pb = ClassifyOtherEdges(entry, b);
            // 6 joins the plural bit 2 and the internal bit 4: 5 counts as flagged, 9 does not.
            const bool paFlagged = (pa & 6) != 0;
            const bool pbFlagged = (pb & 6) != 0;
            // The cases exclude each other, and the first that fits decides. A pair that enters
            // here but shares no complex feature stays unmarked, even if a later case would fit
            // too.
            if (shared && (pa & 1) && (pb & 1)) {
                if (SharesComplexFeature(a, b)) {
                    dbCursor<DbRoutingEdge> routing;
                    // Only this case has a length limit, and 100 itself is already too long.
                    if (routing.at(dbReference<DbRoutingEdge>(entry.m_edge))->m_length >= 100) {
                        GetLogger()->Print(kEdgeFormationWarningCode,
                            "EdgeFormation::DetectFormation() do not set connection edge to Intersection Internal "
                            "because length exceeds 100m! Routing Edge oid=%d",
                            static_cast<int>(entry.m_edge));
                    } else {
                        entry.m_mark = true;
                        entry.m_force = IsPartOfLoop(entry);
                    }
                }
            } else if (shared && (((pa & 1) && pbFlagged) || ((pb & 1) && paFlagged))) {
                if (SharesComplexFeature(a, b)) {
                    entry.m_mark = true;
                    entry.m_force = IsPartOfLoop(entry);
                }
            } else if (pbFlagged && paFlagged) {
                // Without the names to support it, a link between two flagged ends needs a loop,
                // and the mark is then always forced.
                if (IsPartOfLoop(entry)) {
                    entry.m_mark = true;
                    entry.m_force = true;
                }
            } else if (pbFlagged && (pa & 1)) {
                // Reached only when A and B share no name, since the second case takes the named
                // pairs. With pa = 1 and pb = 4, the road has to run on beyond B under a name of
                // A.
                entry.m_mark = HasNamedNeighbour(i, true);
            } else if (paFlagged && (pb & 1)) {
                entry.m_mark = HasNamedNeighbour(i, false);
            }
        }
        // Has to be stored before the next round, because MayUseInLoop reads the marks of earlier
        // entries.
        m_edges[i] = entry;
    }
    ApplyMarks();
}

void EdgeFormation::ApplyMarks()
{
    dbCursor<DbRoutingEdge> routing;
    dbCursor<DbGuidanceEdge> guidance(dbCursorForUpdate);
    for (int32_t i = 0; i < m_edges.GetSize(); i++) {
        const FormationEdge& entry = m_edges[i];
        if (!entry.m_mark)
            continue;
        const dbArray<dbReference<DbGuidanceEdge>> guidanceEdges
            = routing.at(dbReference<DbRoutingEdge>(entry.m_edge))->m_guidanceEdges;
        for (const dbReference<DbGuidanceEdge>& reference : guidanceEdges) {
            DbGuidanceEdge* record = guidance.at(reference);
            // Without m_force only plural guidance edges are converted; with it every guidance
            // edge of the marked edge becomes internal.
            if (!record->m_pluralJunction && !entry.m_force)
                continue;
            record->m_intersectionInternal = true;
            record->m_pluralJunction = false;
            guidance.update();
        }
    }
}
