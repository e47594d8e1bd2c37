#include "Projects/QVXCreator/Import/RoutingGuidanceFD/ManoeuvreBuilderFD.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DirectedRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RoadImportJunctions.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/NodeMemberships.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGraphFacts.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cmath>
#include <vector>

namespace {

const uint32_t kManoeuvreBuilderFDStepCode = 0x10000002;
const uint32_t kManoeuvreBuilderFDDataErrorCode = 0x10000080;
const uint8_t kUndecided = 255;
const uint8_t kNoManoeuvre = 0;
const uint8_t kGeneralJunction = 1;
const uint8_t kCounterClockwise = 3;
const uint8_t kClockwise = 4;
const double kPi = 3.14159265358979323846;

// What the tests read of the node they decide (the walk writes its decisions through spans, never
// the record): the supra edges, the penalty matrix, the traffic light and the rest stay unread. At
// 10^7 road elements the table outgrows the row cache and the walk reads its nodes from SQLite:
// 1.28 -> 0.75 s (bench/region_compile, statement times); at 10^6 it finds them in the cache.
const char* const kManoeuvreWalkFields = "m_meetingEdges, m_connectionMatrixType, m_simpleConnectionMatrix, "
                                         "m_manoeuvre, m_sourceEdgeIndex, m_cluster, m_sourceId, m_sourceType, m_coord";

// What the manoeuvre tests read of a meeting edge, from the routing graph facts where they hold it.
struct ManoeuvreEdge {
    dbReference<DbRoutingNode> nodeA;
    dbReference<DbRoutingNode> nodeB;
    uint8_t speedAtoB = 0;
    uint8_t speedBtoA = 0;
    bool clone = false;
};

// known: the facts of the edge, null when the facts do not hold it.
ManoeuvreEdge ManoeuvreEdgeOf(dbReference<DbRoutingEdge> edge, const RoutingGraphFacts::Edge* known)
{
    ManoeuvreEdge result;
    if (known != nullptr) {
        result.nodeA = dbReference<DbRoutingNode>(known->nodeA);
        result.nodeB = dbReference<DbRoutingNode>(known->nodeB);
        result.speedAtoB = known->speedAtoB;
        result.speedBtoA = known->speedBtoA;
        result.clone = known->clone;
        return result;
    }
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge* record = edges.at(edge);
    result.nodeA = record->m_nodeA;
    result.nodeB = record->m_nodeB;
    result.speedAtoB = record->m_avgSpeedAtoB;
    result.speedBtoA = record->m_avgSpeedBtoA;
    result.clone = record->IsClone();
    return result;
}

const RoutingGraphFacts::Edge* FactsOf(dbReference<DbRoutingEdge> edge, const RoutingGraphFacts* facts)
{
    return facts != nullptr ? facts->FindEdge(edge.getOid()) : nullptr;
}

ManoeuvreEdge ManoeuvreEdgeOf(dbReference<DbRoutingEdge> edge, const RoutingGraphFacts* facts)
{
    return ManoeuvreEdgeOf(edge, FactsOf(edge, facts));
}

// known as for ManoeuvreEdgeOf (non-null only with facts).
bool IsRoundaboutEdge(
    dbReference<DbRoutingEdge> edge, const RoutingGraphFacts* facts, const RoutingGraphFacts::Edge* known)
{
    bool roundabout = false;
    if (known != nullptr && facts->IsRoundabout(*known, roundabout))
        return roundabout;
    dbCursor<DbRoutingEdge> edges;
    return edges.at(edge)->IsRoundabout();
}

bool IsRoundaboutEdge(dbReference<DbRoutingEdge> edge)
{
    const RoutingGraphFacts* facts = RoutingGraphFacts::OfClusterDatabase();
    return IsRoundaboutEdge(edge, facts, FactsOf(edge, facts));
}

// The roundabout edges among the directed edges.
std::vector<DirectedRoutingEdge> RoundaboutEdges(const dbArray<DirectedRoutingEdge>& candidates)
{
    std::vector<DirectedRoutingEdge> result;
    for (const DirectedRoutingEdge& candidate : candidates) {
        if (IsRoundaboutEdge(candidate.m_edge))
            result.push_back(candidate);
    }
    return result;
}

bool Contains(const std::vector<DirectedRoutingEdge>& list, const DirectedRoutingEdge& edge)
{
    for (const DirectedRoutingEdge& listed : list) {
        if (listed == edge)
            return true;
    }
    return false;
}

} // namespace

ManoeuvreBuilderFD::~ManoeuvreBuilderFD() = default;

void ManoeuvreBuilderFD::Run(NodeMemberships* memberships)
{
    dbCursor<DbRoutingNode> nodes(dbCursorForUpdate);
    nodes.setFields(kManoeuvreWalkFields);
    // The tests decide a node's m_manoeuvre and m_sourceEdgeIndex alone (the roundabout test writes
    // other nodes through a cursor of its own, after the decisions before): only these two are
    // written back, not the record with its matrices, for 256 nodes decided in the order of their
    // ids to a statement over the span of their rows, which they fill but for those a roundabout
    // decided before (Run at 10^5 road elements under callgrind 424 -> 325 M instructions against a
    // single update of each node).
    // The nodes' clusters that the clusterer left to this step go with the decisions, and the nodes
    // decided before then take their clusters alone (their own values written again).
    dbSpanWrites<DbRoutingNode> decisions(tableOf<DbRoutingNode>(),
        memberships != nullptr ? "m_manoeuvre, m_sourceEdgeIndex, m_cluster" : "m_manoeuvre, m_sourceEdgeIndex");
    struct Running {
        dbSpanWrites<DbRoutingNode>*& decisions;
        ~Running() { decisions = nullptr; }
    } running { m_decisions };
    m_decisions = &decisions;
    size_t met = 0; // of the nodes that memberships keeps
    for (DbRoutingNode* node = nodes.select() ? nodes.get() : nullptr; node != nullptr; node = nodes.next()) {
        const dbReference<DbRoutingNode> reference = nodes.currentId();
        if (memberships != nullptr) {
            oid_t cluster = 0;
            if (memberships->Find(reference.getOid(), cluster)) {
                node->m_cluster = dbReference<DbRoutingCluster>(cluster);
                met++;
            }
        }
        if (node->m_manoeuvre == kUndecided) {
            if (node->m_meetingEdges.size() == 2)
                node->m_manoeuvre = kNoManoeuvre;
            else if (!CheckRoundabout(*node, reference) && !CheckRampJunction(*node, reference)
                && !CheckSpecialExplication(*node))
                node->m_manoeuvre = kGeneralJunction;
        } else if (memberships == nullptr) {
            continue;
        }
        decisions.add(reference.getOid(), [node](DbRoutingNode& record) {
            record.m_manoeuvre = node->m_manoeuvre;
            record.m_sourceEdgeIndex = node->m_sourceEdgeIndex;
            record.m_cluster = node->m_cluster;
        });
    }
    decisions.flush();
    if (memberships != nullptr && met == memberships->Count())
        memberships->Written();
}

bool ManoeuvreBuilderFD::CheckRoundabout(DbRoutingNode& node, dbReference<DbRoutingNode> reference)
{
    // The first one-way roundabout edge that leaves the node.
    DirectedRoutingEdge first;
    const RoutingGraphFacts* facts = RoutingGraphFacts::OfClusterDatabase();
    for (const dbReference<DbRoutingEdge>& meeting : node.m_meetingEdges) {
        const RoutingGraphFacts::Edge* known = FactsOf(meeting, facts);
        const ManoeuvreEdge edge = ManoeuvreEdgeOf(meeting, known);
        if (!edge.clone && IsRoundaboutEdge(meeting, facts, known)) {
            if (edge.nodeA == reference && edge.speedAtoB != 0)
                first = DirectedRoutingEdge(meeting, 1);
            else if (edge.nodeB == reference && edge.speedBtoA != 0)
                first = DirectedRoutingEdge(meeting, 0);
            else
                continue;
            if (edge.speedAtoB != 0 && edge.speedBtoA != 0)
                return false; // two-way roundabout edges are not handled
            break;
        }
    }
    if (first.m_edge.isNull())
        return false;

    std::vector<DirectedRoutingEdge> ring { first };
    bool closed = false;
    while (!closed) {
        dbArray<DirectedRoutingEdge> successors;
        ring.back().GetSuccessors(successors, true, true);
        const std::vector<DirectedRoutingEdge> next = RoundaboutEdges(successors);
        if (next.size() > 1) {
            GetLogger()->Print(kManoeuvreBuilderFDDataErrorCode,
                "ERROR: Found roundabout with second legal successor: (x,y) = (%d,%d).", node.m_coord.m_x,
                node.m_coord.m_y);
            return false;
        }
        if (next.empty()) {
            GetLogger()->Print(kManoeuvreBuilderFDStepCode, "Found interrupted roundabout!");
            break;
        }
        if (next[0] == ring.front()) {
            closed = true;
        } else if (Contains(ring, next[0])) {
            GetLogger()->Print(kManoeuvreBuilderFDStepCode, "Found corrupt roundabout!");
            return false;
        } else {
            ring.push_back(next[0]);
        }
    }
    while (!closed) {
        dbArray<DirectedRoutingEdge> predecessors;
        ring.front().GetPredecessors(predecessors, true, true);
        const std::vector<DirectedRoutingEdge> previous = RoundaboutEdges(predecessors);
        if (previous.empty())
            break;
        if (previous.size() > 1)
            WK_ASSERTION_FAILED();
        // A backward walk that comes round to an edge it has met runs in a loop of its own that does
        // not reach the first edge: the broken ring ends there.
        if (Contains(ring, previous[0])) {
            WK_ASSERTION_FAILED();
            break;
        }
        ring.insert(ring.begin(), previous[0]);
    }

    // The centre: the mean of every point of every guidance edge of the ring, summed in 64 bits.
    int64_t sumX = 0;
    int64_t sumY = 0;
    int64_t points = 0;
    dbCursor<DbRoutingEdge> edges;
    dbCursor<DbGuidanceEdge> guidance;
    for (const DirectedRoutingEdge& directed : ring) {
        const dbArray<dbReference<DbGuidanceEdge>> guidanceEdges = edges.at(directed.m_edge)->m_guidanceEdges;
        for (const dbReference<DbGuidanceEdge>& guidanceEdge : guidanceEdges) {
            for (const DbCoord& point : guidance.at(guidanceEdge)->m_coordList) {
                sumX += point.m_x;
                sumY += point.m_y;
                points++;
            }
        }
    }
    if (points == 0) {
        WK_ASSERTION_FAILED();
        return false;
    }
    const int32_t centreX = static_cast<int32_t>(sumX / points);
    const int32_t centreY = static_cast<int32_t>(sumY / points);

    // The centre lies to the left of a counter-clockwise ring's edges: their direction is clockwise
    // of the direction to the centre.
    int32_t counterClockwise = 0;
    int32_t clockwise = 0;
    for (const DirectedRoutingEdge& directed : ring) {
        const double d = directed.GetBearing(5) - directed.GetBearingTo(centreX, centreY);
        if ((d >= 0.0 && d < kPi) || (d >= -2.0 * kPi && d < -kPi))
            counterClockwise++;
        else
            clockwise++;
    }
    const uint8_t value = counterClockwise < clockwise ? kClockwise : kCounterClockwise;

    // Over the decisions before, as when each was written at once.
    if (m_decisions != nullptr)
        m_decisions->flush();
    dbCursor<DbRoutingNode> nodes(dbCursorForUpdate);
    for (const DirectedRoutingEdge& directed : ring) {
        DbRoutingNode* end = nodes.at(directed.GetEndNode());
        if (end->m_meetingEdges.size() >= 3) {
            end->m_manoeuvre = value;
            nodes.update();
        }
    }
    node.m_manoeuvre = nodes.at(reference)->m_manoeuvre;
    return node.m_manoeuvre != kUndecided;
}

bool ManoeuvreBuilderFD::CheckRampJunctionWith(
    DbRoutingNode& node, dbReference<DbRoutingNode> reference, bool (*isRampLine)(const DbLineFeature&))
{
    const int32_t count = static_cast<int32_t>(node.m_meetingEdges.size());
    if (const RoutingGraphFacts* facts = RoutingGraphFacts::OfClusterDatabase()) {
        // DbRoutingNode::IsTurnAllowed for every pair, each meeting edge read once. The node's
        // meeting edges and matrix are those stored: the manoeuvres change only m_manoeuvre.
        // Kept from node to node (the manoeuvres ask every junction): a list of its own was an
        // allocation for each.
        static thread_local std::vector<DbRoutingNode::TurnEdge> turns;
        turns.clear();
        for (const dbReference<DbRoutingEdge>& meeting : node.m_meetingEdges) {
            const ManoeuvreEdge edge = ManoeuvreEdgeOf(meeting, facts);
            turns.push_back(DbRoutingNode::TurnEdge { edge.nodeA, edge.nodeB, edge.speedAtoB, edge.speedBtoA });
        }
        for (int32_t from = 0; from < count; from++) {
            int32_t allowed = 0;
            for (int32_t to = 0; to < count; to++) {
                if (node.MatrixAllowsTurn(from, to)
                    && DbRoutingNode::CanArrive(turns[static_cast<size_t>(from)], reference)
                    && DbRoutingNode::CanLeave(turns[static_cast<size_t>(to)], reference))
                    allowed++;
            }
            if (allowed > 1)
                return false;
        }
    } else {
        for (int32_t from = 0; from < count; from++) {
            int32_t allowed = 0;
            for (int32_t to = 0; to < count; to++) {
                if (DbRoutingNode::IsTurnAllowed(reference, from, to))
                    allowed++;
            }
            if (allowed > 1)
                return false;
        }
    }
    dbCursor<DbRoutingEdge> edges;
    dbCursor<DbGuidanceEdge> guidance;
    dbCursor<DbLineFeature> lines;
    bool ramp = false;
    for (const dbReference<DbRoutingEdge>& meeting : node.m_meetingEdges) {
        const dbArray<dbReference<DbGuidanceEdge>> guidanceEdges = edges.at(meeting)->m_guidanceEdges;
        for (const dbReference<DbGuidanceEdge>& guidanceEdge : guidanceEdges) {
            const dbArray<DbGuidanceLineFeature> sources = guidance.at(guidanceEdge)->m_lineFeatureList;
            for (const DbGuidanceLineFeature& source : sources) {
                if (lines.selectByKey("m_combinedLineFeatureId", static_cast<int64_t>(source.m_combinedID)) != 1)
                    WK_ASSERTION_FAILED();
                if (const DbLineFeature* line = lines.get())
                    ramp = ramp || isRampLine(*line);
            }
        }
    }
    if (!ramp)
        return false;
    node.m_manoeuvre = kNoManoeuvre;
    return true;
}

std::vector<dbReference<DbRelationship>> ManoeuvreBuilderFD::JunctionRelationships(
    const DbRoutingNode& node, uint16_t code)
{
    std::vector<dbReference<DbRelationship>> result;
    if (node.m_sourceType != 0)
        return result;
    dbCursor<DbPointFeature> junctions;
    if (JunctionsByCombinedId::Select(junctions, node.m_sourceId, true) != 1)
        WK_ASSERTION_FAILED();
    if (const DbPointFeature* junction = junctions.get()) {
        for (const DbRelationshipUsage& usage : junction->m_usedInRelationship) {
            if (usage.m_relationshipCode == code)
                result.push_back(usage.m_relationship);
        }
    }
    return result;
}
