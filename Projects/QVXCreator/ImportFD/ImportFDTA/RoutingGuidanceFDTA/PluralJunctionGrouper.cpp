/*
 * Gathers the connected group of nodes around one plural-junction edge and passes it to
 * EdgeFormation. Run starts Collect at both ends of the edge; Collect walks outward and calls
 * ClassifyMeetingEdge for each edge of a node, whose flags decide whether the walk crosses it. The
 * two walks share m_visitedNodes and m_formation, so a node enters the formation once. The
 * caller's list serves as input and then as output.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/PluralJunctionGrouper.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <vector>

PluralJunctionGrouper::PluralJunctionGrouper() = default;

PluralJunctionGrouper::~PluralJunctionGrouper()
{
    m_visitedNodes.RemoveAll();
}

void PluralJunctionGrouper::Run(WkArrayExtL<uint32_t>& edges)
{
    m_visitedNodes.RemoveAll();
    if (edges.GetSize() == 0) {
        WK_ASSERTION_FAILED();
        return;
    }
    // Only the first edge matters as input; it is read now because the list is emptied and
    // refilled below.
    const uint32_t start = edges[0];
    dbCursor<DbRoutingEdge> routing;
    const DbRoutingEdge* edge = routing.at(dbReference<DbRoutingEdge>(start));
    const uint32_t nodeA = edge->m_nodeA.getOid();
    const uint32_t nodeB = edge->m_nodeB.getOid();
    // Replaces the formation of an earlier run, so a pointer from GetFormation is valid only until
    // the next Run.
    m_formation.reset(new EdgeFormation());
    Collect(nodeA, start);
    // Does nothing if the first walk already reached node B by another way round.
    Collect(nodeB, start);
    edges.RemoveAll();
    m_formation->CollectEdges(edges);
    m_formation->DetectFormation();
}

uint8_t PluralJunctionGrouper::ClassifyMeetingEdge(uint32_t edge, FormationNode& node)
{
    dbCursor<DbRoutingEdge> routing;
    dbCursor<DbGuidanceEdge> guidance;
    const dbArray<dbReference<DbGuidanceEdge>> guidanceEdges
        = routing.at(dbReference<DbRoutingEdge>(edge))->m_guidanceEdges;
    uint8_t flags = 0;
    for (const dbReference<DbGuidanceEdge>& reference : guidanceEdges) {
        const DbGuidanceEdge* record = guidance.at(reference);
        // Internal takes precedence within one guidance edge, but an edge with several of them can
        // return both flags.
        if (record->m_intersectionInternal)
            flags |= FormationNode::kInternal;
        else if (record->m_pluralJunction)
            flags |= FormationNode::kPlural;
        // The flags above count even without line features; only the names and intersections need
        // one. Just the first line feature of each guidance edge is looked up.
        if (record->m_lineFeatureList.empty())
            continue;
        m_lineFeature.Reset();
        if (m_lineFeature.m_cursor.selectByKey(
                "m_combinedLineFeatureId", static_cast<int64_t>(record->m_lineFeatureList[0].m_combinedID))
            != 1) {
            WK_ASSERTION_FAILED();
            if (!m_lineFeature.m_cursor.hasCurrent())
                continue;
        }
        if (m_lineFeature.m_cursor->m_generalAttributes.m_formOfWay != 2)
            continue;
        flags |= FormationNode::kFormOfWay2;
        // A line's names join the node's list as a whole, unless its first name is there already.
        ZtStringArray names;
        m_lineFeature.GetAllNameTexts(names);
        if (names.GetSize() > 0 && node.m_names.Find(names[0]) < 0) {
            for (int32_t i = 0; i < names.GetSize(); i++)
                node.m_names.Add(names[i]);
        }
        WkArrayExtL<dbReference<DbComplexFeature>> intersections;
        m_lineFeature.GetComplexFeatures(4145, intersections);
        for (int32_t i = 0; i < intersections.GetSize(); i++) {
            // Guidance edges can share an intersection, so its id is added once per node.
            const int32_t id = static_cast<int32_t>(intersections[i].getOid());
            if (node.m_complexFeatures.Find(id) < 0)
                node.m_complexFeatures.Add(id);
        }
    }
    return flags;
}

// Depth first with a stack of its own, so that a large group cannot exhaust the call stack; a node
// is appended to the formation when all the nodes reached from it are.
uint8_t PluralJunctionGrouper::Collect(uint32_t node, uint32_t arrivedBy)
{
    // Each frame keeps its own list of meeting edges and the position in it, so the walk can
    // resume at a node after the nodes beyond it are done.
    struct Frame {
        FormationNode node;
        uint32_t arrivedBy = 0;
        dbArray<dbReference<DbRoutingEdge>> meeting;
        size_t next = 0;
    };
    if (m_visitedNodes.Find(node) >= 0)
        return 0;
    dbCursor<DbRoutingNode> nodes;
    dbCursor<DbRoutingEdge> routing;
    std::vector<Frame> stack;
    auto enter = [&](uint32_t id, uint32_t by) {
        // Marked on entry rather than on completion, so a ring of edges cannot put a node on the
        // stack twice.
        m_visitedNodes.Add(id);
        Frame frame;
        frame.node.m_node = id;
        frame.arrivedBy = by;
        frame.meeting = nodes.at(dbReference<DbRoutingNode>(id))->m_meetingEdges;
        stack.push_back(std::move(frame));
    };
    enter(node, arrivedBy);
    uint8_t flags = 0;
    while (!stack.empty()) {
        // This reference must not be used after enter, whose push_back may move the frames; that
        // is why enter is the last step of the loop.
        Frame& frame = stack.back();
        if (frame.next == frame.meeting.size()) {
            // Overwritten each time a node is finished. The start node is finished last, so its
            // flags are returned; for a chain A, B, C entered at A, the nodes are appended as C,
            // B, A.
            flags = frame.node.m_flags;
            m_formation->AddNode(frame.node);
            stack.pop_back();
            continue;
        }
        const uint32_t edge = frame.meeting[frame.next++].getOid();
        // Classified before the test for the arrival edge, so that edge still adds its flags and
        // names to the node.
        const uint8_t edgeFlags = ClassifyMeetingEdge(edge, frame.node);
        frame.node.m_flags |= edgeFlags;
        if ((edgeFlags & (FormationNode::kPlural | FormationNode::kInternal)) == 0 || edge == frame.arrivedBy)
            continue;
        const DbRoutingEdge* record = routing.at(dbReference<DbRoutingEdge>(edge));
        const uint32_t current = frame.node.m_node;
        // For an edge with both ends at the current node this gives the node itself, which is
        // already visited and so is not entered again.
        const uint32_t other
            = record->m_nodeA.getOid() != current ? record->m_nodeA.getOid() : record->m_nodeB.getOid();
        if (m_visitedNodes.Find(other) < 0)
            enter(other, edge);
    }
    return flags;
}
