/*
 * Builds the junction lists of both sides of each location in one pass over an update cursor.
 * AddExitEntrance walks a side's chain, the end and inner node methods pick the node and decide
 * whether only ramps count there, and CheckMeetingEdges hands the other edges at that node to
 * CheckJunctionCandidate, which filters them and appends to m_junctions. The methods share m_side
 * and m_junctions, so both must be set up before a chain is walked. NumberRamps comes last,
 * because a clone may stand in the list before its original.
 */
#include "Projects/QVXCreator/Import/TmcFI/ExitEntranceHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFactoryFI.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/LineFeatureProxyFI.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/RdsTmcElementFI.h"
#include "Projects/QVXCreator/Import/TmcFI/EdgeTmcCodes.h"
#include "Projects/QVXCreator/Import/TmcFI/RdsTmcFilter.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <memory>

namespace {

constexpr uint32_t kCode = 0x10000001;
constexpr uint8_t kTopLayer = 7;
constexpr uint8_t kEntrance = 1;
constexpr uint8_t kExit = 2;
// Marks an entry that NumberRamps has not reached yet; real numbers count up from 0.
constexpr uint8_t kUnnumbered = 255;

// Location types at which a motorway meeting the chain is the continuing road, not a junction.
bool IsMotorwayJunctionType(int32_t type)
{
    return type == 301 || type == 302 || type == 303 || type == 304 || type == 314;
}

// A TMC location code is unique only within its country and table, so all three parts must agree.
bool SameLocation(const RdsTmcElementFI& code, const DbLocationId& location)
{
    return code.m_locationCode == location.m_id && code.m_countryCode == location.m_countryCode
        && code.m_tableNumber == location.m_locationTableNumber;
}

} // namespace

bool ExitEntranceHandlerFI::AddExitEntrance()
{
    if (m_proxyFactory == nullptr)
        WK_ASSERTION_FAILED();
    dbCursor<DbLocationId> locations(dbCursorForUpdate);
    const int count = locations.select();
    GetLogger()->Print(
        kCode, "ExitEntranceHandlerFI::AddExitEntrance: add now for %d LocationId's the exit and entrance) ", count);
    int32_t positiveLocations = 0;
    int32_t negativeLocations = 0;
    for (DbLocationId* location = count > 0 ? locations.get() : nullptr; location != nullptr;
         location = locations.next()) {
        bool changed = false;
        for (uint8_t side : { uint8_t(1), uint8_t(0) }) {
            // CheckJunctionCandidate reads the side to tell which end of the chain faces which
            // neighbour.
            m_side = side;
            const dbArray<DbLocationRoutingEdge>& list
                = side == 1 ? location->m_edgesFromPrevious : location->m_edgesToNext;
            const int32_t counter = side == 1 ? location->m_previousChainCounter : location->m_nextChainCounter;
            // Only the sorted chain is walked, since the entries behind it are leftovers in no
            // driving order. A counter of 5 on a list of 3 gives 3, and a negative counter gives
            // 0.
            const size_t chain = std::min(list.size(), static_cast<size_t>(std::max(counter, 0)));
            m_junctions.clear();
            bool found = false;
            for (size_t i = 0; i < chain; i++) {
                const DbLocationRoutingEdge& entry = list[i];
                // Nodes are examined only from internal entries, so a chain starting with an
                // external edge gets no check at its first node. Three internal edges give four
                // nodes: the start, two inner ones and the end.
                if (!entry.m_internalLocation)
                    continue;
                // The call stands before the || here and below, so it runs even when a junction
                // was found already.
                if (i == 0)
                    found = AddEndNodeJunctions(entry, *location, 0) || found;
                // For the first entry the previous one is empty, and its null reference makes the
                // method return false.
                found = AddInnerNodeJunctions(i > 0 ? list[i - 1] : DbLocationRoutingEdge(), entry, *location) || found;
                if (i + 1 == chain)
                    found = AddEndNodeJunctions(entry, *location, 1) || found;
            }
            // A side without junctions keeps its stored list as it is and is not counted.
            if (!found)
                continue;
            NumberRamps();
            (side == 1 ? location->m_negJunctionEdges : location->m_posJunctionEdges) = m_junctions;
            (side == 1 ? negativeLocations : positiveLocations)++;
            changed = true;
        }
        // One write covers both sides of the record.
        if (changed)
            locations.update();
    }
    GetLogger()->Print(kCode,
        "ExitEntranceHandlerFI.AddExitEntrance: found %d Locations with added Junctions on positive side",
        positiveLocations);
    GetLogger()->Print(kCode,
        "ExitEntranceHandlerFI.AddExitEntrance: found %d Locations with added Junctions on negative side",
        negativeLocations);
    return true;
}

bool ExitEntranceHandlerFI::IsOneWayNonRamp(dbReference<DbRoutingEdge> edge)
{
    if (edge.isNull()) {
        WK_ASSERTION_FAILED();
        return false;
    }
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge* record = edges.at(edge);
    // A speed of 0 means closed in that direction: 100 and 0 make the edge one-way, 100 and 80 do
    // not. An edge closed both ways also passes.
    return (record->m_avgSpeedAtoB == 0 || record->m_avgSpeedBtoA == 0) && !record->IsRamp();
}

bool ExitEntranceHandlerFI::AddEndNodeJunctions(
    const DbLocationRoutingEdge& entry, const DbLocationId& location, int32_t end)
{
    // Carriageways open in both directions and ramps themselves yield no junctions.
    if (entry.m_routingEdgeReference.isNull() || !IsOneWayNonRamp(entry.m_routingEdgeReference))
        return false;
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge* edge = edges.at(entry.m_routingEdgeReference);
    // Driven from A to B, the chain starts at node A and ends at node B; driven the other way, the
    // two swap.
    const bool atA = entry.m_directionAB ? end == 0 : end == 1;
    const dbReference<DbRoutingNode> node = atA ? edge->m_nodeA : edge->m_nodeB;
    // Side roads of every kind count along a motorway, but only ramps along other roads.
    const bool rampsOnly = !edge->m_motorway;
    // The end value doubles as the node kind: 0 is FirstNode and 1 is LastNode.
    return CheckMeetingEdges(
        node, location, rampsOnly, end, entry.m_routingEdgeReference, entry.m_routingEdgeReference);
}

bool ExitEntranceHandlerFI::AddInnerNodeJunctions(
    const DbLocationRoutingEdge& previous, const DbLocationRoutingEdge& entry, const DbLocationId& location)
{
    const dbReference<DbRoutingEdge> before = previous.m_routingEdgeReference;
    const dbReference<DbRoutingEdge> current = entry.m_routingEdgeReference;
    // Equal references would mean no node between two edges, so there is nothing to check.
    if (before.isNull() || current.isNull() || before == current)
        return false;
    if (!IsOneWayNonRamp(before) || !IsOneWayNonRamp(current))
        return false;
    dbCursor<DbRoutingEdge> edges;
    // Copied out before the next at(), which replaces the record held by the cursor.
    const bool beforeMotorway = edges.at(before)->m_motorway;
    const DbRoutingEdge* edge = edges.at(current);
    // Both edges must be motorway for side roads other than ramps to count.
    const bool rampsOnly = !(beforeMotorway && edge->m_motorway);
    const dbReference<DbRoutingNode> node = entry.m_directionAB ? edge->m_nodeA : edge->m_nodeB;
    return CheckMeetingEdges(node, location, rampsOnly, InnerNode, before, current);
}

bool ExitEntranceHandlerFI::CheckMeetingEdges(dbReference<DbRoutingNode> node, const DbLocationId& location,
    bool rampsOnly, int32_t kind, dbReference<DbRoutingEdge> chainEdge, dbReference<DbRoutingEdge> otherChainEdge)
{
    if (node.isNull()) {
        WK_ASSERTION_FAILED();
        return false;
    }
    dbCursor<DbRoutingNode> nodes;
    const dbArray<dbReference<DbRoutingEdge>> meeting = nodes.at(node)->m_meetingEdges;
    if (meeting.empty())
        WK_ASSERTION_FAILED();
    bool found = false;
    for (const dbReference<DbRoutingEdge>& candidate : meeting) {
        if (candidate != chainEdge && candidate != otherChainEdge)
            found = CheckJunctionCandidate(candidate, node, location, rampsOnly, kind) || found;
    }
    return found;
}

// Compares the candidate's codes with the location and those neighbours that exist. Without a
// factory or a proxy the answer is false, and the candidate stays in the running.
bool ExitEntranceHandlerFI::CarriesLocationCode(
    const DbRoutingEdge& edge, const DbLocationId& location, const DbLocationId* positive, const DbLocationId* negative)
{
    if (m_proxyFactory == nullptr) {
        WK_ASSERTION_FAILED();
        return false;
    }
    if (m_filter == nullptr)
        WK_ASSERTION_FAILED();
    std::unique_ptr<LineFeatureProxyFI> proxy(m_proxyFactory->CreateLineFeatureProxy());
    if (proxy == nullptr)
        return false;
    // The walk stops at the first code of one of the three locations.
    const bool stopped = !VisitEdgeTmcCodes(edge.m_guidanceEdges, *proxy, m_filter, edge.GetCountryCodeId(),
        [&](const DbGuidanceLineFeature&, const WkArrayExtL<RdsTmcElementFI>& codes) {
            for (int32_t i = 0; i < codes.GetSize(); i++) {
                if (SameLocation(codes[i], location) || (positive != nullptr && SameLocation(codes[i], *positive))
                    || (negative != nullptr && SameLocation(codes[i], *negative)))
                    return false;
            }
            return true;
        });
    // A visit cut short by the callback is the sign of a match; one that ran to its end found
    // none.
    return stopped;
}

bool ExitEntranceHandlerFI::CheckJunctionCandidate(dbReference<DbRoutingEdge> edge, dbReference<DbRoutingNode> node,
    const DbLocationId& location, bool rampsOnly, int32_t kind)
{
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge& record = *edges.at(edge);
    if (record.m_layer == kTopLayer)
        return false;
    const bool ramp = record.IsRamp();
    if (rampsOnly && !ramp)
        return false;
    if (record.m_hasTMCInfo) {
        // A cursor of its own, so that reading the neighbours leaves the candidate's record in
        // place. Each neighbour is copied because the second at() reuses this cursor.
        dbCursor<DbLocationId> neighbours;
        std::unique_ptr<DbLocationId> positive;
        std::unique_ptr<DbLocationId> negative;
        // Without a positive neighbour there is no code to recognise the continuing road by. A
        // non-ramp with TMC info is then dropped outright at the first node of side 0 or the last
        // node of side 1; the negative neighbour below mirrors this.
        if (!location.m_posOffLocationId.isNull())
            positive.reset(new DbLocationId(*neighbours.at(location.m_posOffLocationId)));
        else if (!ramp && ((kind == FirstNode && m_side == 0) || (kind == LastNode && m_side == 1)))
            return false;
        if (!location.m_negOffLocationId.isNull())
            negative.reset(new DbLocationId(*neighbours.at(location.m_negOffLocationId)));
        else if (!ramp && ((kind == LastNode && m_side == 0) || (kind == FirstNode && m_side == 1)))
            return false;
        if (CarriesLocationCode(record, location, positive.get(), negative.get()))
            return false;
    }
    // Candidates without TMC info get here too, so a motorway is dropped at these types even when
    // it carries no code.
    if (IsMotorwayJunctionType(location.m_type) && record.m_motorway)
        return false;

    const bool openAB = record.m_avgSpeedAtoB != 0;
    const bool openBA = record.m_avgSpeedBtoA != 0;
    DbLocationJunctionEdge junction;
    junction.m_routingEdgeReference = edge;
    junction.m_rampNumber = kUnnumbered;
    junction.m_cloneEdgeReference = record.m_cloneOf;
    const size_t before = m_junctions.size();
    // Appends one entry per open direction. An edge with speeds 80 and 0 gives an exit at its node
    // A or an entrance at its node B, while a two-way edge gives both kinds at either node.
    auto add = [&](bool directionAB, uint8_t type) {
        junction.m_directionAB = directionAB;
        junction.m_type = type;
        m_junctions.append(junction);
    };
    if (node == record.m_nodeA) {
        if (openAB)
            add(true, kExit);
        if (openBA)
            add(false, kEntrance);
    } else if (node == record.m_nodeB) {
        if (openBA)
            add(false, kExit);
        if (openAB)
            add(true, kEntrance);
    } else {
        GetLogger()->Print(
            kCode, "Error: Junction-OID %d has not the same routingNodeReference", static_cast<int32_t>(edge.getOid()));
        WK_ASSERTION_FAILED();
    }
    // False for an edge closed in both directions, which appended nothing.
    return m_junctions.size() > before;
}

// Gives exits and entrances separate counters in list order. An exit, an entrance, a second exit
// and a clone of the first exit get 0, 0, 1 and 0.
void ExitEntranceHandlerFI::NumberRamps()
{
    uint8_t exits = 0;
    uint8_t entrances = 0;
    auto next = [&](uint8_t type) -> uint8_t {
        if (type == kExit)
            return exits++;
        if (type == kEntrance)
            return entrances++;
        WK_ASSERTION_FAILED();
        return kUnnumbered;
    };
    for (size_t i = 0; i < m_junctions.size(); i++) {
        DbLocationJunctionEdge& entry = m_junctions[i];
        if (entry.m_cloneEdgeReference.isNull()) {
            // The original may have been numbered already through a clone standing before it; a
            // second number would separate the pair.
            if (entry.m_rampNumber == kUnnumbered)
                entry.m_rampNumber = next(entry.m_type);
            continue;
        }
        bool found = false;
        for (size_t k = 0; k < m_junctions.size(); k++) {
            DbLocationJunctionEdge& original = m_junctions[k];
            // The type must match as well, since a two-way edge has an exit and an entrance entry
            // under the same reference.
            if (original.m_routingEdgeReference != entry.m_cloneEdgeReference || original.m_type != entry.m_type)
                continue;
            found = true;
            if (original.m_rampNumber != kUnnumbered) {
                entry.m_rampNumber = original.m_rampNumber;
            } else {
                // The clone came first, so the original takes the next number now and the clone
                // copies it.
                original.m_rampNumber = next(entry.m_type);
                entry.m_rampNumber = original.m_rampNumber;
            }
        }
        if (!found)
            WK_ASSERTION_FAILED();
    }
}
