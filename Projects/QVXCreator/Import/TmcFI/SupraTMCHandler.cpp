/*
 * Carries the supra layer over to the TMC locations: the supra edges and supra nodes that a
 * location's routing edges belong to are derived and written back to its record.
 * InsertSupraLayerValues walks the locations and hands each to UpdateLocation, which edits one
 * record through an update cursor. Four edge passes, one per side for location edges and for
 * junction edges, append supra edges directly but only collect nodes in m_state. The node pass
 * reads that state, so it comes last. m_sideSupraEdges is scratch space with the supra edges
 * already stored in the current pass.
 */
#include "Projects/QVXCreator/Import/TmcFI/SupraTMCHandler.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include <algorithm>

namespace {

constexpr uint32_t kSupraTMCHandlerCode = 0x10000001;
// This limit and the next only bring warnings, and they are compared with what one pass appended,
// not with the length of the stored list. A pass that appends 31 location supra edges stays
// silent, one that appends 32 is logged.
constexpr int32_t kMaxLocationSupraEdges = 31;
constexpr int32_t kMaxJunctionSupraEdges = 15;
constexpr size_t kMaxMeetingSupraEdges = 31;

// The linear search keeps the nodes in order of first addition: adding 7, 5 and 7 leaves 7, 5.
void AddOnce(std::vector<uint32_t>& nodes, uint32_t node)
{
    if (std::find(nodes.begin(), nodes.end(), node) == nodes.end())
        nodes.push_back(node);
}

} // namespace

// One state object serves all locations of a run, so the node lists of both sides are emptied
// here; otherwise the nodes of the previous location would be stored with this one as well. The
// key fields are kept for the warnings of the node pass, which takes them from the state.
void SupraLocationState::Reset(const DbLocationId& location)
{
    m_id = location.m_id;
    m_countryCode = location.m_countryCode;
    m_locationTableNumber = location.m_locationTableNumber;
    for (int32_t side = 0; side < 2; side++) {
        m_locationNodes[side].clear();
        m_junctionNodes[side].clear();
    }
}

// side indexes a two-element array directly, so it must be 0 or 1.
void SupraLocationState::AddLocationNode(int32_t side, uint32_t node)
{
    AddOnce(m_locationNodes[side], node);
}

void SupraLocationState::AddJunctionNode(int32_t side, uint32_t node)
{
    AddOnce(m_junctionNodes[side], node);
}

// The counters printed at the end are not reset here, so they cover every pass made on this
// handler, including those of UpdateLocation calls before the run.
bool SupraTMCHandler::InsertSupraLayerValues()
{
    dbCursor<DbLocationId> locations;
    locations.setFields("");
    const int count = locations.select();
    Logger* log = GetLogger();
    log->Print(kSupraTMCHandlerCode, "SupraTMCHandler::InsertSupraLayerValues: check now %d LocationId's) ", count);
    dbArray<dbReference<DbLocationId>> all;
    // The references are all taken out before the first update, so the loop does not depend on the
    // selection while records are being rewritten.
    locations.toArray(all);
    for (const dbReference<DbLocationId>& location : all)
        UpdateLocation(location);
    log->Print(kSupraTMCHandlerCode, "SupraTMCHandler::InsertSupraLayerValues: Statistic start ");
    log->Print(
        kSupraTMCHandlerCode, "Counter number of SupraRoutingEdges for LocationEdges: %d", m_locationEdgeCounter);
    log->Print(
        kSupraTMCHandlerCode, "Counter number of SupraRoutingEdges for JunctionEdges: %d", m_junctionEdgeCounter);
    log->Print(kSupraTMCHandlerCode, "SupraTMCHandler::InsertSupraLayerValues: Statistic end ");
    return true;
}

// A null reference gives false before a cursor is opened. Otherwise the passes change the cursor's
// record in place, and the single update at the end writes all their additions together.
bool SupraTMCHandler::UpdateLocation(dbReference<DbLocationId> location)
{
    if (location.isNull())
        return false;
    dbCursor<DbLocationId> cursor(dbCursorForUpdate);
    DbLocationId& record = *cursor.at(location);
    m_state.Reset(record);
    bool changed = AddSupraLocationEdge(record, location, true);
    // The call stands left of || so that it runs even when changed is already true. The other
    // order would skip the remaining passes after the first one that added something.
    changed = AddSupraLocationEdge(record, location, false) || changed;
    changed = AddSupraJunction(record, location, true) || changed;
    changed = AddSupraJunction(record, location, false) || changed;
    // Needs the nodes that the four passes above have put into m_state.
    changed = UpdateLocationIdCursor(record) || changed;
    m_sideSupraEdges.RemoveAll();
    // A location that gained nothing is not written.
    if (changed)
        cursor.update();
    return changed;
}

// Compares the direction in which the supra edge runs through the routing edge with the one in
// which the location does: equal flags give true, different flags give false. If the supra edge
// lists the edge with false and the location also takes it with false, the supra edge runs A to B
// along the location. When the method returns false, supraDirectionAB is left untouched.
bool SupraTMCHandler::SupraDirection(const dbArray<DirectedRoutingEdge>& routingEdges, dbReference<DbRoutingEdge> edge,
    bool directionAB, bool& supraDirectionAB)
{
    if (routingEdges.empty()) {
        WK_ASSERTION_FAILED();
        return false;
    }
    // The first match decides, should the edge be listed more than once.
    for (const DirectedRoutingEdge& part : routingEdges) {
        if (part.m_edge == edge) {
            supraDirectionAB = part.m_directionAB == directionAB;
            return true;
        }
    }
    // The supra edge does not list its own routing edge: no rule gives a direction.
    WK_ASSERTION_FAILED();
    return false;
}

// Each routing edge leads to at most one supra edge, and a supra edge made of several routing
// edges is stored once, at the first of them that yields a direction. self is needed for the
// warning only.
bool SupraTMCHandler::AddSupraLocationEdge(DbLocationId& location, dbReference<DbLocationId> self, bool positive)
{
    // Duplicates are judged per side: a supra edge stored for the positive side can be stored
    // again for the negative one.
    m_sideSupraEdges.RemoveAll();
    const dbArray<DbLocationRoutingEdge> source = positive ? location.m_edgesToNext : location.m_edgesFromPrevious;
    dbArray<DbLocationSupraEdge>& target = positive ? location.m_supraEdgesToNext : location.m_supraEdgesFromPrevious;
    const int32_t side = positive ? 0 : 1;
    dbCursor<DbRoutingEdge> edges;
    edges.setFields("m_partOfSupraEdge,m_partOfSupraNode");
    dbCursor<DbSupraRoutingEdge> supraEdges;
    supraEdges.setFields("m_routingEdges,m_borderEdge");
    int32_t appended = 0;
    for (const DbLocationRoutingEdge& entry : source) {
        if (entry.m_routingEdgeReference.isNull())
            continue;
        const DbRoutingEdge* edge = edges.at(entry.m_routingEdgeReference);
        bool added = false;
        if (!edge->m_partOfSupraEdge.isNull()) {
            const uint32_t supraOid = edge->m_partOfSupraEdge.getOid();
            const DbSupraRoutingEdge* supra = supraEdges.at(edge->m_partOfSupraEdge);
            bool directionAB = false;
            // SupraDirection reports an edge it cannot find, so it is asked last, only for supra
            // edges that are neither border edges nor stored already. The oid is noted only after
            // it succeeds, which gives a later routing edge of the same supra edge its own try.
            if (!supra->m_borderEdge && m_sideSupraEdges.Find(supraOid) < 0
                && SupraDirection(
                    supra->m_routingEdges, entry.m_routingEdgeReference, entry.m_directionAB, directionAB)) {
                m_sideSupraEdges.Add(supraOid);
                DbLocationSupraEdge supraEntry;
                supraEntry.m_supraRoutingEdgeReference = edge->m_partOfSupraEdge;
                supraEntry.m_directionAB = directionAB;
                target.append(supraEntry);
                appended++;
                m_locationEdgeCounter++;
                added = true;
            }
        }
        // The node is collected whenever this entry stored no supra edge itself: it has none, has
        // a border edge, got no direction, or an earlier entry already stored the edge.
        if (!edge->m_partOfSupraNode.isNull() && !added)
            m_state.AddLocationNode(side, edge->m_partOfSupraNode.getOid());
    }
    if (appended > kMaxLocationSupraEdges)
        GetLogger()->Print(kSupraTMCHandlerCode,
            "SupraTMCHandler::AddSupraLocationEdge: Warning for LocationId %d (LTN %d; CC %d; OID %d); "
            "numberOfSupraRoutingEdges = %d",
            location.m_id, location.m_locationTableNumber, location.m_countryCode, static_cast<int32_t>(self.getOid()),
            appended);
    return appended > 0;
}

// Follows the same course as AddSupraLocationEdge, but fills the junction lists and collects nodes
// by a narrower rule, kept in usable.
bool SupraTMCHandler::AddSupraJunction(DbLocationId& location, dbReference<DbLocationId> self, bool positive)
{
    m_sideSupraEdges.RemoveAll();
    const dbArray<DbLocationJunctionEdge> source = positive ? location.m_posJunctionEdges : location.m_negJunctionEdges;
    dbArray<DbLocationSupraJunctionEdge>& target
        = positive ? location.m_posSupraJunctionEdges : location.m_negSupraJunctionEdges;
    const int32_t side = positive ? 0 : 1;
    dbCursor<DbRoutingEdge> edges;
    edges.setFields("m_partOfSupraEdge,m_partOfSupraNode");
    dbCursor<DbSupraRoutingEdge> supraEdges;
    supraEdges.setFields("m_routingEdges,m_borderEdge");
    int32_t appended = 0;
    for (const DbLocationJunctionEdge& entry : source) {
        if (entry.m_routingEdgeReference.isNull())
            continue;
        const DbRoutingEdge* edge = edges.at(entry.m_routingEdgeReference);
        bool usable = false;
        if (!edge->m_partOfSupraEdge.isNull()) {
            const uint32_t supraOid = edge->m_partOfSupraEdge.getOid();
            const DbSupraRoutingEdge* supra = supraEdges.at(edge->m_partOfSupraEdge);
            // A border edge leaves usable false, so the entry's supra node can still be collected
            // further down.
            if (supra->m_borderEdge) {
                GetLogger()->Print(kSupraTMCHandlerCode,
                    "SupraTMCHandler::AddSupraJunction: Filtered SupraBorderEdge OID %d for LocationId %d (LTN %d; "
                    "CC %d; OID %d)",
                    static_cast<int32_t>(supraOid), location.m_id, location.m_locationTableNumber,
                    location.m_countryCode, static_cast<int32_t>(self.getOid()));
            } else {
                // Set before the duplicate and direction tests: belonging to a non-border supra
                // edge is enough to keep the node out, even if this entry stores nothing.
                usable = true;
                bool directionAB = false;
                if (m_sideSupraEdges.Find(supraOid) < 0
                    && SupraDirection(
                        supra->m_routingEdges, entry.m_routingEdgeReference, entry.m_directionAB, directionAB)) {
                    m_sideSupraEdges.Add(supraOid);
                    DbLocationSupraJunctionEdge supraEntry;
                    supraEntry.m_supraRoutingEdgeReference = edge->m_partOfSupraEdge;
                    supraEntry.m_directionAB = directionAB;
                    // Type and ramp number come from the first junction edge that stores the supra
                    // edge; later junction edges on the same supra edge do not change them.
                    supraEntry.m_type = entry.m_type;
                    supraEntry.m_rampNumber = entry.m_rampNumber;
                    target.append(supraEntry);
                    appended++;
                    m_junctionEdgeCounter++;
                }
            }
        }
        if (!edge->m_partOfSupraNode.isNull() && !usable)
            m_state.AddJunctionNode(side, edge->m_partOfSupraNode.getOid());
    }
    if (appended > kMaxJunctionSupraEdges)
        GetLogger()->Print(kSupraTMCHandlerCode,
            "SupraTMCHandler::AddSupraJunction: Warning for LocationId %d (LTN %d; CC %d; OID %d); "
            "numberOfSupraJunctionRoutingEdges = %d",
            location.m_id, location.m_locationTableNumber, location.m_countryCode, static_cast<int32_t>(self.getOid()),
            appended);
    return appended > 0;
}

// Merges the two node lists of each side into one entry per node, with flags telling where it was
// met. Location nodes 5 and 7 with junction nodes 7 and 9 give three entries: 5 for the location
// only, 7 for both, 9 for the junction only. Returns true when at least one entry was appended.
bool SupraTMCHandler::UpdateLocationIdCursor(DbLocationId& location)
{
    typedef WkMapExtL<uint32_t, uint32_t, DbLocationSupraNode, const DbLocationSupraNode&> NodeMap;
    dbCursor<DbSupraRoutingNode> supraNodes;
    supraNodes.setFields("m_meetingSupraEdges");
    bool any = false;
    for (int32_t side = 0; side < 2; side++) {
        // A fresh map per side lets a node met on both sides get an entry in each list. The
        // entries are stored in the map's order of traversal, not in the order the nodes were
        // collected.
        NodeMap nodes(nullptr, 10, 17);
        for (uint32_t node : m_state.m_locationNodes[side]) {
            DbLocationSupraNode& entry = nodes[node];
            entry.m_supraRoutingNodeReference = dbReference<DbSupraRoutingNode>(node);
            entry.m_isPartOfJunction = false;
            entry.m_isPartOfLocation = true;
        }
        for (uint32_t node : m_state.m_junctionNodes[side]) {
            DbLocationSupraNode* known = nullptr;
            uint32_t bucket = 0;
            // Looks the node up without creating it. Using nodes[node] here would add an entry,
            // and a node known from the location edges could not be told from a new one.
            if (NodeMap::CAssoc* assoc = nodes.GetAssocAt(node, bucket))
                known = &assoc->value;
            if (known != nullptr) {
                known->m_isPartOfJunction = true;
                continue;
            }
            DbLocationSupraNode& entry = nodes[node];
            entry.m_supraRoutingNodeReference = dbReference<DbSupraRoutingNode>(node);
            entry.m_isPartOfJunction = true;
            entry.m_isPartOfLocation = false;
        }
        dbArray<DbLocationSupraNode>& target = side == 0 ? location.m_posSupraNodes : location.m_negSupraNodes;
        for (NodeMap::Position position = nodes.GetStartPosition(); position != nullptr;) {
            NodeMap::CAssoc* assoc = nullptr;
            nodes.GetNextAssoc(position, assoc);
            if (assoc == nullptr)
                break;
            // The supra node is read only to count its meeting edges; the count decides about the
            // warning and is not stored.
            const size_t meeting = supraNodes.at(assoc->value.m_supraRoutingNodeReference)->m_meetingSupraEdges.size();
            if (meeting > kMaxMeetingSupraEdges)
                GetLogger()->Print(kSupraTMCHandlerCode,
                    side == 0 ? "SupraTMCHandler::UpdateLocationIdCursor: Warning: positive Supra-Node has to much "
                                "Meeting Edges %d (LocationId %d; CC %d, LTN %d)"
                              : "SupraTMCHandler::UpdateLocationIdCursor: Warning: negative Supra-Node has to much "
                                "Meeting Edges %d (LocationId %d; CC %d, LTN %d)",
                    static_cast<int32_t>(meeting), m_state.m_id, m_state.m_countryCode, m_state.m_locationTableNumber);
            target.append(assoc->value);
            any = true;
        }
    }
    return any;
}
