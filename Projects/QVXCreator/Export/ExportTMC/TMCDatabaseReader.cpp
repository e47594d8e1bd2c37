/*
 * Reads the TMC locations and areas of one country and table number from the database and turns
 * them into plain input structures. ReadLocations selects the records, has ReadLocation convert
 * each of them, and then links neighbours by their position in the result. Edge references pass
 * through RoutingEdge and SupraEdge, which work out cluster key, edge number and zone data once
 * per object id and keep the answer for later calls. The export zones given to the constructor
 * decide the zone flags and whether a record counts as exported. Cached entries are not refreshed,
 * so the edges and clusters must stay unchanged while a reader is in use.
 */
#include "Projects/QVXCreator/Export/ExportTMC/TMCDatabaseReader.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbPhonemData.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbAreaReference.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLinearReference.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLocationId.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/RoutingOutputId.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbQuery.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCBlockHeaders.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>

namespace {

// A code of the 7-bit code bytes; a wider one is reported and written as 0.
uint32_t TmcReaderSevenBits(int32_t code)
{
    // Values from 0 to 127 pass unchanged; -1 and 128 both give 0 after the report.
    if (code < 0 || code >= 128) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return static_cast<uint32_t>(code);
}

} // namespace

// A null list leaves m_zones empty, just as an empty one does.
TMCDatabaseReader::TMCDatabaseReader(const WkArray<DbExportZoneEntry>* zones)
{
    if (zones != nullptr)
        for (int32_t i = 0; i < zones->GetSize(); i++)
            m_zones.push_back(zones->GetAt(i).m_zone);
}

// With no zones this is false for every zone. RecordHasEdgeInZones therefore asks IsFiltering
// first and doesn't get here when there is no filter.
bool TMCDatabaseReader::IsZoneListed(uint32_t zone) const
{
    return std::find(m_zones.begin(), m_zones.end(), zone) != m_zones.end();
}

// Looks the edge up in the cache first and reads the database just for an object id not seen
// before. The result is a reference to the cached entry, not a copy.
const TMCDatabaseReader::RoutingEdgeInfo& TMCDatabaseReader::RoutingEdge(uint64_t oid)
{
    const auto known = m_routingEdges.find(oid);
    if (known != m_routingEdges.end())
        return known->second;
    RoutingEdgeInfo info;
    const dbReference<DbRoutingEdge> reference(oid);
    // The fields taken here alone: a whole edge, read and copied with its geometry, took most of
    // the look-up.
    dbCursor<DbRoutingEdge> edges;
    // The list has to name every member used below and in RoutingTarget, which gets this same
    // record; a newly used member must be added here too.
    edges.setFields("m_exportZone,m_layer,m_nodeA,m_nodeB,m_cluster,m_outside,m_targetId");
    const DbRoutingEdge& edge = *edges.at(reference);
    const uint32_t target = RoutingTarget(edge, oid);
    info.m_clusterKey = TMCClusterKey::FromRoutingEdgeTarget(target);
    // The low 8 bits of the target are the edge number: a target ending in 0x05 is edge 5. The
    // cluster key is derived from the same target, so the two belong together.
    info.m_edgeNumber = static_cast<uint8_t>(target & 0xFF);
    info.m_exportZone = edge.m_exportZone;
    info.m_layer7 = edge.m_layer == 7;
    if (info.m_layer7) {
        // Both end clusters must be known and listed.
        dbCursor<DbRoutingNode> nodes;
        nodes.setFields("m_cluster");
        dbCursor<DbRoutingCluster> clusters;
        clusters.setFields("m_exportZone");
        bool listed = true;
        // One missing node, missing cluster or cluster in an unlisted zone is enough to reject the
        // edge, so the loop stops there. m_bothEndsListed is set for layer 7 alone, and
        // RoutingEntry reads it for that layer alone.
        for (const dbReference<DbRoutingNode>& node : { edge.m_nodeA, edge.m_nodeB }) {
            if (node.isNull()) {
                listed = false;
                break;
            }
            const dbReference<DbRoutingCluster> cluster = nodes.at(node)->m_cluster;
            if (cluster.isNull() || !IsZoneListed(clusters.at(cluster)->m_exportZone)) {
                listed = false;
                break;
            }
        }
        info.m_bothEndsListed = listed;
    }
    return m_routingEdges.emplace(oid, info).first->second;
}

// An edge marked m_outside carries its target id in the record. For other edges the id is put
// together from the cluster's layer and number and the edge's position in the cluster's edge list.
uint32_t TMCDatabaseReader::RoutingTarget(const DbRoutingEdge& edge, uint64_t oid)
{
    if (edge.m_outside)
        return edge.m_targetId;
    // A cluster holds many of the edges: a second whole read of the edge and of its cluster for
    // each edge took a third of the edge look-up.
    auto known = m_clusters.find(edge.m_cluster.getOid());
    if (known == m_clusters.end()) {
        dbCursor<DbRoutingCluster> clusters;
        clusters.setFields("m_layer,m_clusterNumber,m_routingEdges");
        const DbRoutingCluster& cluster = *clusters.at(edge.m_cluster);
        ClusterEdges entry;
        entry.m_layer = cluster.m_layer;
        entry.m_number = cluster.m_clusterNumber;
        // The order of the list must be kept, because the position in it becomes part of the
        // target id.
        for (size_t i = 0; i < cluster.m_routingEdges.length(); i++)
            entry.m_edges.push_back(cluster.m_routingEdges[i].getOid());
        known = m_clusters.emplace(edge.m_cluster.getOid(), std::move(entry)).first;
    }
    const std::vector<uint64_t>& edges = known->second.m_edges;
    const auto at = std::find(edges.begin(), edges.end(), oid);
    // The third edge of the cluster has position 2. An edge that its cluster doesn't list is
    // passed on as -1.
    const int32_t position = at == edges.end() ? -1 : static_cast<int32_t>(at - edges.begin());
    return RoutingOutputId::ForRouting(known->second.m_layer, known->second.m_number, position);
}

// Works like RoutingEdge, with its own cache. The target id comes from DbSupraRoutingEdge itself,
// so no cluster list is kept here; zone and border flag are read from the record the cursor stands
// on.
const TMCDatabaseReader::SupraEdgeInfo& TMCDatabaseReader::SupraEdge(uint64_t oid)
{
    const auto known = m_supraEdges.find(oid);
    if (known != m_supraEdges.end())
        return known->second;
    SupraEdgeInfo info;
    const dbReference<DbSupraRoutingEdge> reference(oid);
    dbCursor<DbSupraRoutingEdge> edges;
    edges.at(reference);
    const uint32_t target = DbSupraRoutingEdge::GetTargetId(reference);
    info.m_clusterKey = TMCClusterKey::FromSupraRoutingEdgeTarget(target);
    info.m_edgeNumber = static_cast<uint8_t>(target & 0xFF);
    info.m_exportZone = edges->m_exportZone;
    info.m_borderEdge = edges->m_borderEdge;
    return m_supraEdges.emplace(oid, info).first->second;
}

// One edge in a listed zone is enough, and the search ends at the first one found. The chain edges
// are tried before the junction edges, null references are skipped, and supra edges play no part.
// The edge's own zone decides here, on layer 7 too, unlike in RoutingEntry, which asks for both
// end clusters.
bool TMCDatabaseReader::RecordHasEdgeInZones(const DbLocationId& location)
{
    if (!IsFiltering())
        return true;
    const dbArray<DbLocationRoutingEdge>* chains[2] = { &location.m_edgesToNext, &location.m_edgesFromPrevious };
    for (const dbArray<DbLocationRoutingEdge>* edges : chains)
        for (size_t i = 0; i < edges->length(); i++)
            if (!(*edges)[i].m_routingEdgeReference.isNull()
                && IsZoneListed(RoutingEdge((*edges)[i].m_routingEdgeReference.getOid()).m_exportZone))
                return true;
    const dbArray<DbLocationJunctionEdge>* junctions[2]
        = { &location.m_negJunctionEdges, &location.m_posJunctionEdges };
    for (const dbArray<DbLocationJunctionEdge>* edges : junctions)
        for (size_t i = 0; i < edges->length(); i++)
            if (!(*edges)[i].m_routingEdgeReference.isNull()
                && IsZoneListed(RoutingEdge((*edges)[i].m_routingEdgeReference.getOid()).m_exportZone))
                return true;
    return false;
}

bool TMCDatabaseReader::HasEdgeInExportZones(dbReference<DbLocationId> location)
{
    // Tested before the filter, so a null reference is reported and gives false even when no zones
    // restrict the export.
    if (location.isNull()) {
        WK_ASSERTION_FAILED();
        return false;
    }
    if (!IsFiltering())
        return true;
    dbCursor<DbLocationId> locations;
    return RecordHasEdgeInZones(*locations.at(location));
}

// Without a filter, a single location in the table is enough and no record is examined. With a
// filter, the records are walked until one has an edge in a listed zone, so a table lying wholly
// outside the zones costs a full walk.
bool TMCDatabaseReader::LocationTableHasExportedLocations(uint8_t countryCode, uint8_t tableNumber)
{
    dbCursor<DbLocationId> locations;
    dbQuery query;
    query = "m_countryCode =", static_cast<int32_t>(countryCode),
    "and m_locationTableNumber =", static_cast<int32_t>(tableNumber);
    if (!locations.select(query))
        return false;
    if (!IsFiltering())
        return true;
    for (DbLocationId* record = locations.get(); record != nullptr; record = locations.next())
        if (RecordHasEdgeInZones(*record))
            return true;
    return false;
}

// A null reference gives a default name without any report, so callers can pass optional names
// straight in, as ReadLocation does with the two names of a linear reference.
OnBTMCName TMCDatabaseReader::ReadName(dbReference<DbString> name)
{
    OnBTMCName out;
    if (name.isNull())
        return out;
    dbCursor<DbString> strings;
    const DbString* string = strings.at(name);
    // The code as a signed byte (unset 255 is -1), from the record just read instead of a second read.
    out.m_languageCode = TmcReaderSevenBits(static_cast<int8_t>(string->m_languageCode));
    // A null pointer and an empty string both count as not transliterated.
    out.m_transliterated = string->m_transliteration != nullptr && string->m_transliteration[0] != 0;
    out.m_text = DbTextToZt(string->m_text);
    // Without phoneme data, the phoneme text and its code keep their defaults.
    if (!string->m_phonem.isNull()) {
        dbCursor<DbPhonemData> phonemes;
        const DbPhonemData* phoneme = phonemes.at(string->m_phonem);
        out.m_phonemeCode = TmcReaderSevenBits(phoneme->m_languageCode);
        out.m_phoneme = DbTextToZt(phoneme->m_phonem);
    }
    return out;
}

TMCEdgeInput TMCDatabaseReader::RoutingEntry(const DbLocationRoutingEdge& edge)
{
    TMCEdgeInput input;
    input.m_bit0 = edge.m_directionAB;
    input.m_bit1 = edge.m_internalLocation;
    if (edge.m_routingEdgeReference.isNull())
        return input; // object id 0: the builder reports it
    const RoutingEdgeInfo& info = RoutingEdge(edge.m_routingEdgeReference.getOid());
    input.m_objectId = static_cast<uint32_t>(edge.m_routingEdgeReference.getOid());
    input.m_clusterKey = info.m_clusterKey;
    input.m_edgeNumber = info.m_edgeNumber;
    input.m_layer7 = info.m_layer7;
    // A layer 7 edge is in the zones when the clusters at both of its ends are listed; any other
    // edge is judged by its own zone.
    input.m_inZones = info.m_layer7 ? info.m_bothEndsListed : IsZoneListed(info.m_exportZone);
    return input;
}

// An object id of 0 returns early with just the direction bit set, so the edge look-up isn't
// called for a missing reference. Unlike RoutingEntry, this leaves m_bit1 at its default.
TMCEdgeInput TMCDatabaseReader::SupraEntry(uint64_t oid, bool directionAB)
{
    TMCEdgeInput input;
    input.m_bit0 = directionAB;
    if (oid == 0)
        return input;
    const SupraEdgeInfo& info = SupraEdge(oid);
    input.m_objectId = static_cast<uint32_t>(oid);
    input.m_clusterKey = info.m_clusterKey;
    input.m_edgeNumber = info.m_edgeNumber;
    input.m_borderEdge = info.m_borderEdge;
    input.m_inZones = IsZoneListed(info.m_exportZone);
    return input;
}

// Appends to the vectors in out without clearing them, so out has to be fresh for each record;
// ReadLocations passes a new structure every time. The order of the edges in the record is kept.
void TMCDatabaseReader::ReadLocation(const DbLocationId& record, TMCLocationInput& out)
{
    out.m_code = static_cast<uint16_t>(record.m_id);
    out.m_countryCode = record.m_countryCode;
    out.m_locationTableNumber = record.m_locationTableNumber;
    // A negative counter is taken as 0. Cast directly, -1 would become 4294967295.
    out.m_previousChainCounter = static_cast<uint32_t>(std::max<int32_t>(record.m_previousChainCounter, 0));
    out.m_nextChainCounter = static_cast<uint32_t>(std::max<int32_t>(record.m_nextChainCounter, 0));
    for (size_t i = 0; i < record.m_edgesFromPrevious.length(); i++)
        out.m_edgesFromPrevious.push_back(RoutingEntry(record.m_edgesFromPrevious[i]));
    for (size_t i = 0; i < record.m_edgesToNext.length(); i++)
        out.m_edgesToNext.push_back(RoutingEntry(record.m_edgesToNext[i]));

    // A junction edge without a reference still yields an entry with ramp number, direction and
    // type, so the list keeps its length. The zone flag rests on the edge's own zone, with no
    // special case for layer 7.
    const auto junction = [this](const DbLocationJunctionEdge& edge) {
        TMCJunctionInput input;
        input.m_rampNumber = edge.m_rampNumber;
        input.m_directionAB = edge.m_directionAB;
        input.m_type = edge.m_type;
        if (!edge.m_routingEdgeReference.isNull()) {
            const RoutingEdgeInfo& info = RoutingEdge(edge.m_routingEdgeReference.getOid());
            input.m_objectId = static_cast<uint32_t>(edge.m_routingEdgeReference.getOid());
            input.m_clusterKey = info.m_clusterKey;
            input.m_edgeNumber = info.m_edgeNumber;
            input.m_inZones = IsZoneListed(info.m_exportZone);
        }
        return input;
    };
    for (size_t i = 0; i < record.m_posJunctionEdges.length(); i++)
        out.m_posJunctionEdges.push_back(junction(record.m_posJunctionEdges[i]));
    for (size_t i = 0; i < record.m_negJunctionEdges.length(); i++)
        out.m_negJunctionEdges.push_back(junction(record.m_negJunctionEdges[i]));

    for (size_t i = 0; i < record.m_supraEdgesFromPrevious.length(); i++)
        out.m_supraEdgesFromPrevious.push_back(
            SupraEntry(record.m_supraEdgesFromPrevious[i].m_supraRoutingEdgeReference.getOid(),
                record.m_supraEdgesFromPrevious[i].m_directionAB));
    for (size_t i = 0; i < record.m_supraEdgesToNext.length(); i++)
        out.m_supraEdgesToNext.push_back(SupraEntry(record.m_supraEdgesToNext[i].m_supraRoutingEdgeReference.getOid(),
            record.m_supraEdgesToNext[i].m_directionAB));

    const auto supraJunction = [this](const DbLocationSupraJunctionEdge& edge) {
        TMCJunctionInput input;
        input.m_rampNumber = edge.m_rampNumber;
        input.m_directionAB = edge.m_directionAB;
        input.m_type = edge.m_type;
        // Going through SupraEntry gives junction edges the same cache, zone test and treatment of
        // a missing reference as chain edges. The direction is copied separately above, because
        // the junction input has its own member for it.
        const TMCEdgeInput entry = SupraEntry(edge.m_supraRoutingEdgeReference.getOid(), edge.m_directionAB);
        input.m_objectId = entry.m_objectId;
        input.m_clusterKey = entry.m_clusterKey;
        input.m_edgeNumber = entry.m_edgeNumber;
        input.m_inZones = entry.m_inZones;
        input.m_borderEdge = entry.m_borderEdge;
        return input;
    };
    for (size_t i = 0; i < record.m_posSupraJunctionEdges.length(); i++)
        out.m_posSupraJunctionEdges.push_back(supraJunction(record.m_posSupraJunctionEdges[i]));
    for (size_t i = 0; i < record.m_negSupraJunctionEdges.length(); i++)
        out.m_negSupraJunctionEdges.push_back(supraJunction(record.m_negSupraJunctionEdges[i]));

    // A node without a reference is still added, with its two flags and an empty edge list, so the
    // target keeps the order and number of the record's nodes.
    const auto supraNodes = [this](const dbArray<DbLocationSupraNode>& nodes, std::vector<TMCSupraNodeInput>& target) {
        dbCursor<DbSupraRoutingNode> cursor;
        for (size_t i = 0; i < nodes.length(); i++) {
            TMCSupraNodeInput node;
            node.m_isPartOfLocation = nodes[i].m_isPartOfLocation;
            node.m_isPartOfJunction = nodes[i].m_isPartOfJunction;
            if (!nodes[i].m_supraRoutingNodeReference.isNull()) {
                const dbArray<dbReference<DbSupraRoutingEdge>> meeting
                    = cursor.at(nodes[i].m_supraRoutingNodeReference)->m_meetingSupraEdges;
                for (size_t k = 0; k < meeting.length(); k++)
                    node.m_meetingSupraEdges.push_back(SupraEntry(meeting[k].getOid(), false));
            }
            target.push_back(node);
        }
    };
    supraNodes(record.m_posSupraNodes, out.m_posSupraNodes);
    supraNodes(record.m_negSupraNodes, out.m_negSupraNodes);

    out.m_urban = record.m_urbanFlag;
    if (!record.m_administrativeAreaReference.isNull()) {
        dbCursor<DbAreaReference> areas;
        // The flag tells a location without an area from one whose area code happens to be 0.
        out.m_hasAdministrativeArea = true;
        out.m_administrativeAreaCode = static_cast<uint16_t>(areas.at(record.m_administrativeAreaReference)->m_id);
    }
    // The flag and the name come from two different members: m_locationNameReference sets the
    // flag, while the text is read from m_locationName. Neither one is derived from the other.
    out.m_hasNameReference = !record.m_locationNameReference.isNull();
    out.m_name = ReadName(record.m_locationName);
    if (!record.m_linearReference.isNull()) {
        dbCursor<DbLinearReference> linear;
        const DbLinearReference* reference = linear.at(record.m_linearReference);
        // The id is the object id of the linear reference record, so locations that point at the
        // same record get the same id.
        out.m_linearReferenceId = static_cast<uint32_t>(record.m_linearReference.getOid());
        out.m_linearFirstName = ReadName(reference->m_firstName);
        out.m_linearSecondName = ReadName(reference->m_secondName);
    }
}

// Works in two passes, because a neighbour may come later in the selection than the location that
// names it: the first pass converts the records and notes their positions, the second turns
// neighbour object ids into positions. When references is given, its entry i belongs to out[i]. A
// selection without records leaves both lists empty.
void TMCDatabaseReader::ReadLocations(uint8_t countryCode, uint8_t tableNumber, std::vector<TMCChainLocation>& out,
    std::vector<dbReference<DbLocationId>>* references)
{
    out.clear();
    if (references != nullptr)
        references->clear();
    dbCursor<DbLocationId> locations;
    dbQuery query;
    query = "m_countryCode =", static_cast<int32_t>(countryCode),
    "and m_locationTableNumber =", static_cast<int32_t>(tableNumber);
    if (!locations.select(query))
        return;
    std::unordered_map<uint64_t, int32_t> positions;
    std::vector<std::pair<uint64_t, uint64_t>> neighbours; // (negative, positive) of each location
    for (DbLocationId* record = locations.get(); record != nullptr; record = locations.next()) {
        // The size before the push at the end of the loop body is the position this record will
        // get. Skipping a record between here and that push would shift positions, neighbours and
        // references against out.
        positions[locations.currentOid()] = static_cast<int32_t>(out.size());
        if (references != nullptr)
            references->push_back(locations.currentId());
        neighbours.push_back({ record->m_negOffLocationId.getOid(), record->m_posOffLocationId.getOid() });
        TMCChainLocation location;
        ReadLocation(*record, location.m_location);
        // True for each record when no filter is set. Records outside the zones are kept with a
        // false flag, so the chain links to them still resolve.
        location.m_inZones = RecordHasEdgeInZones(*record);
        out.push_back(std::move(location));
    }
    // A neighbour outside the table counts as none.
    const auto position = [&positions](uint64_t oid) {
        const auto found = positions.find(oid);
        return oid == 0 || found == positions.end() ? -1 : found->second;
    };
    // With object ids 500, 510 and 520 at positions 0 to 2, a location at 1 with neighbours 500
    // and 900 gets m_negOff 0 and m_posOff -1.
    for (size_t i = 0; i < out.size(); i++) {
        out[i].m_negOff = position(neighbours[i].first);
        out[i].m_posOff = position(neighbours[i].second);
    }
}

// Areas are returned without regard to the export zones, in the order of the selection.
void TMCDatabaseReader::ReadAreas(uint8_t countryCode, uint8_t tableNumber, std::vector<TMCAreaInput>& out)
{
    out.clear();
    dbCursor<DbAreaReference> areas;
    dbQuery query;
    query = "m_countryCode =", static_cast<int32_t>(countryCode),
    "and m_locationTableNumber =", static_cast<int32_t>(tableNumber);
    if (!areas.select(query))
        return;
    // The parents need a cursor of their own: reading them through areas would move it away from
    // the record the loop continues from.
    dbCursor<DbAreaReference> parents;
    for (DbAreaReference* record = areas.get(); record != nullptr; record = areas.next()) {
        TMCAreaInput area;
        area.m_code = static_cast<uint16_t>(record->m_id);
        area.m_countryCode = record->m_countryCode;
        area.m_locationTableNumber = record->m_locationTableNumber;
        area.m_type = record->m_type;
        // Just the parent's code is taken over, not its position in out, so the parent need not be
        // among the selected areas. An area without a parent keeps the defaults of both members.
        if (!record->m_areaReference.isNull()) {
            area.m_hasParent = true;
            area.m_parentCode = static_cast<uint16_t>(parents.at(record->m_areaReference)->m_id);
        }
        area.m_name = ReadName(record->m_name);
        out.push_back(area);
    }
}
