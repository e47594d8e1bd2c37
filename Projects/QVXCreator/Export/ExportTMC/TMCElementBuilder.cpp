/*
 * Turns the plain inputs for one TMC location or area into an encoded record and hands it to the
 * shared block assembly. For a location, the edge lists are filtered by export zone, given
 * one-byte cluster indexes, cut at their caps and passed to the value writer; the finished record
 * is then compared with a size bound computed from the unfiltered inputs. An area takes a shorter
 * path that links it to a parent added earlier. Locations and areas share one index of codes, so a
 * code seen twice gets its element but no second index entry. Problems are logged or asserted, and
 * building goes on.
 */
#include "Projects/QVXCreator/Export/ExportTMC/TMCElementBuilder.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>

namespace {

// Both names carry the same log code, so a warning and an error differ only in the text of the
// message.
const uint32_t kTmcWarning = TMCBlockAssembly::kLogCode;
const uint32_t kTmcError = TMCBlockAssembly::kLogCode;

// The count used for the size estimate: capped, with the warning when it had to be.
uint32_t TmcBuilderCapped(
    const TMCLocationInput& location, size_t count, uint32_t cap, const char* format, bool withTable)
{
    // A count equal to the cap passes silently. With a cap of 1023, 1023 edges give 1023 without a
    // message, while 1100 edges log 1100 and also give 1023.
    if (count <= cap)
        return static_cast<uint32_t>(count);
    // The flag has to agree with the format string: with the table it must take four integers
    // (code, country, table, count), without it two (code, count).
    if (withTable)
        GetLogger()->Print(kTmcWarning, format, static_cast<int>(location.m_code),
            static_cast<int>(location.m_countryCode), static_cast<int>(location.m_locationTableNumber),
            static_cast<int>(count));
    else
        GetLogger()->Print(kTmcWarning, format, static_cast<int>(location.m_code), static_cast<int>(count));
    return cap;
}

// Counts an edge once for each node it meets. AddSupraNodeEdges merges such repeats, so this sum
// is an upper bound for the entries written, not their exact number.
size_t TmcBuilderNodeEdges(const std::vector<TMCSupraNodeInput>& nodes)
{
    size_t count = 0;
    for (const TMCSupraNodeInput& node : nodes)
        count += node.m_meetingSupraEdges.size();
    return count;
}

uint32_t TmcBuilderNameTerms(const OnBTMCName& name)
{
    // The phoneme part costs two bytes per character plus two, or just two when there is none. A
    // text of 5 UTF-8 bytes gives 5 + 1 + 2 = 8 without a phoneme and 5 + 1 + 10 = 16 with one of
    // length 4.
    const int32_t phoneme = name.m_phoneme.GetLength();
    return static_cast<uint32_t>(name.m_text.ToUtf8().GetSize()) + 1 + (phoneme > 0 ? 2 * phoneme + 2 : 2);
}

} // namespace

// Asks the assembly for the position of a cluster key and narrows it to the byte stored in an
// entry. Positions 0 to 254 are accepted; from 255 on the edge is refused with a warning and index
// stays untouched, so callers must drop the entry on false. The warning text needs three integer
// places: object id, 255 and 254.
bool TMCElementBuilder::TakeCluster(uint32_t key, uint32_t objectId, const char* warning, uint8_t& index)
{
    const uint32_t at = m_assembly.AddClusterKey(key);
    if (at >= 255) {
        GetLogger()->Print(kTmcWarning, warning, static_cast<int>(objectId), 255, 254);
        return false;
    }
    index = static_cast<uint8_t>(at);
    return true;
}

void TMCElementBuilder::AddRoutingEdges(const TMCLocationInput& location, const std::vector<TMCEdgeInput>& edges,
    bool positive, std::vector<OnBTMCEdgeEntry>& out, uint32_t& chainCounter, bool& leftOut)
{
    // The starting counter is kept because chainCounter shrinks inside the loop, while the test
    // below needs the original range. With a counter of 2 and edges A, B, C, dropping B (position
    // 1) lowers it to 1; dropping C (position 2) changes nothing, since C was never counted.
    const uint32_t counted = chainCounter;
    for (size_t i = 0; i < edges.size(); i++) {
        const TMCEdgeInput& edge = edges[i];
        bool write = true;
        // This case has to come before the plain zone test: a layer-7 edge outside the zones is
        // still written here, whereas the next branch would drop it and raise leftOut.
        if (m_filtering && edge.m_layer7) {
            // A layer-7 edge inside the zones is left out without a flag.
            write = !edge.m_inZones;
        } else if (m_filtering && !edge.m_inZones) {
            write = false;
            leftOut = true;
        }
        OnBTMCEdgeEntry entry;
        if (write && edge.m_objectId == 0) {
            WK_ASSERTION_FAILED();
            write = false;
        }
        // The write test stands first so that a dropped edge never asks for a cluster and uses up
        // none of the 255 usable positions.
        if (write
            && TakeCluster(edge.m_clusterKey, edge.m_objectId,
                "Warning: RoutingEdge with OID %d could not be added, because the clusterArrayIndex is %d (max. %d) ",
                entry.m_clusterIndex)) {
            entry.m_bit0 = edge.m_bit0;
            entry.m_bit1 = edge.m_bit1;
            entry.m_edgeNumber = edge.m_edgeNumber;
            out.push_back(entry);
        } else if (i < counted && chainCounter > 0) {
            // The chain counter counts written entries only, also when the cluster array refused one.
            chainCounter--;
        }
        if (out.size() == 1023) {
            GetLogger()->Print(kTmcWarning,
                positive ? "Warning: LocationId %d has too many negEdges %d "
                         : "Warning: LocationId %d has too many posEdges %d ",
                static_cast<int>(location.m_code), 1023);
            chainCounter = 1023;
            break;
        }
    }
}

// Serves both routing and supra junctions; supra selects the border edge test and the warning
// text. Once the cap is reached, the remaining edges are not looked at, so they request no
// clusters and cannot set leftOut.
void TMCElementBuilder::AddJunctionEdges(const TMCLocationInput& location, const std::vector<TMCJunctionInput>& edges,
    uint32_t cap, bool supra, const char* capWarning, std::vector<OnBTMCJunctionEntry>& out, bool& leftOut)
{
    for (const TMCJunctionInput& edge : edges) {
        // Border edges are skipped ahead of the zone test, so they never count as left out.
        if (supra && edge.m_borderEdge)
            continue;
        if (m_filtering && !edge.m_inZones) {
            leftOut = true;
            continue;
        }
        // Only types 1 and 2 with a non-zero object id can be written. Since the zone test ran
        // first, a bad edge outside the zones is flagged as left out and not asserted.
        if ((edge.m_type != 1 && edge.m_type != 2) || edge.m_objectId == 0) {
            WK_ASSERTION_FAILED();
            continue;
        }
        OnBTMCJunctionEntry entry;
        if (!TakeCluster(edge.m_clusterKey, edge.m_objectId,
                supra ? "Warning: SupraJunctionEdge with OID %d could not be added, because the clusterArrayIndex is "
                        "%d (max. %d) "
                      : "Warning: RoutingEdge with OID %d could not be added, because the clusterArrayIndex is %d "
                        "(max. %d) ",
                entry.m_clusterIndex))
            continue;
        entry.m_rampNumber = edge.m_rampNumber;
        entry.m_directionAB = edge.m_directionAB;
        entry.m_type = edge.m_type;
        entry.m_edgeNumber = edge.m_edgeNumber;
        out.push_back(entry);
        if (out.size() == cap) {
            GetLogger()->Print(kTmcWarning, capWarning, static_cast<int>(location.m_code), static_cast<int>(cap));
            break;
        }
    }
}

// Same filter order as for supra junctions: border edges go silently, edges outside the zones set
// leftOut, and a zero object id is asserted. Only m_bit0 is taken over from the input; m_bit1
// keeps the default of the entry.
void TMCElementBuilder::AddSupraEdges(const TMCLocationInput& location, const std::vector<TMCEdgeInput>& edges,
    const char* capWarning, std::vector<OnBTMCEdgeEntry>& out, bool& leftOut)
{
    for (const TMCEdgeInput& edge : edges) {
        if (edge.m_borderEdge)
            continue;
        if (m_filtering && !edge.m_inZones) {
            leftOut = true;
            continue;
        }
        if (edge.m_objectId == 0) {
            WK_ASSERTION_FAILED();
            continue;
        }
        OnBTMCEdgeEntry entry;
        if (!TakeCluster(edge.m_clusterKey, edge.m_objectId,
                "Warning: SupraRoutingEdge with OID %d could not be added, because the clusterArrayIndex is %d (max. "
                "%d) ",
                entry.m_clusterIndex))
            continue;
        entry.m_bit0 = edge.m_bit0;
        entry.m_edgeNumber = edge.m_edgeNumber;
        out.push_back(entry);
        if (out.size() == 63) {
            GetLogger()->Print(kTmcWarning, capWarning, static_cast<int>(location.m_code), 63);
            break;
        }
    }
}

// Flattens the edges meeting at several supra nodes into one list with a single entry per edge.
// The two bits come from the node, not from the edge, and are combined when an edge is met again.
void TMCElementBuilder::AddSupraNodeEdges(const TMCLocationInput& location, const std::vector<TMCSupraNodeInput>& nodes,
    const char* capWarning, std::vector<OnBTMCEdgeEntry>& out, bool& leftOut)
{
    // Supra edge object id -> its entry in out, for this side only.
    std::vector<std::pair<uint32_t, size_t>> written;
    for (const TMCSupraNodeInput& node : nodes) {
        for (const TMCEdgeInput& edge : node.m_meetingSupraEdges) {
            if (edge.m_borderEdge)
                continue;
            if (m_filtering && !edge.m_inZones) {
                leftOut = true;
                continue;
            }
            const auto known = std::find_if(written.begin(), written.end(),
                [&edge](const std::pair<uint32_t, size_t>& w) { return w.first == edge.m_objectId; });
            // If edge 7 meets one node that is part of the location and another that is part of
            // the junction, the result is one entry with both bits set. Merging needs no new
            // cluster and does not count towards the cap.
            if (known != written.end()) {
                out[known->second].m_bit0 = out[known->second].m_bit0 || node.m_isPartOfLocation;
                out[known->second].m_bit1 = out[known->second].m_bit1 || node.m_isPartOfJunction;
                continue;
            }
            OnBTMCEdgeEntry entry;
            // A zero object id is skipped here without an assertion, unlike in the other edge
            // lists.
            if (edge.m_objectId == 0
                || !TakeCluster(edge.m_clusterKey, edge.m_objectId,
                    "Warning: SupraRoutingNodeEdge with OID %d could not be added, because the clusterArrayIndex is %d "
                    "(max. %d) ",
                    entry.m_clusterIndex))
                continue;
            entry.m_bit0 = node.m_isPartOfLocation;
            entry.m_bit1 = node.m_isPartOfJunction;
            entry.m_edgeNumber = edge.m_edgeNumber;
            // The position is recorded before the push, when out.size() is still the index the new
            // entry will get.
            written.push_back({ edge.m_objectId, out.size() });
            out.push_back(entry);
            if (out.size() == 63) {
                GetLogger()->Print(kTmcWarning, capWarning, static_cast<int>(location.m_code), 63);
                // Returning leaves both loops at once; a break would only end the current node and
                // let the next one go beyond 63.
                return;
            }
        }
    }
}

// Upper bound for the encoded record, taken from the inputs before any filtering; each input edge
// yields at most one entry. Routing, supra and supra node edges weigh three bytes, junctions four.
// Three routing edges and one junction with a name reference give 21 + 9 + 4 = 34.
uint32_t TMCElementBuilder::MaximumLocationSize(const TMCLocationInput& l) const
{
    const uint32_t threeByte = TmcBuilderCapped(l, l.m_edgesToNext.size(), 1023,
                                   "Warning: LocationId %d has too many maxNegEdges %d ", false)
        + TmcBuilderCapped(
            l, l.m_edgesFromPrevious.size(), 1023, "Warning: LocationId %d has too many maxPosEdges %d ", false)
        + TmcBuilderCapped(l, l.m_supraEdgesToNext.size(), 63,
            "Warning: LocationId %d (CC %d; LTN %d) has too many maxNegSupraEdges %d ", true)
        + TmcBuilderCapped(l, l.m_supraEdgesFromPrevious.size(), 63,
            "Warning: LocationId %d (CC %d; LTN %d) has too many maxPosSupraEdges %d ", true)
        + TmcBuilderCapped(l, TmcBuilderNodeEdges(l.m_posSupraNodes), 63,
            "Warning: LocationId %d (CC %d; LTN %d) has too many maxPosSupraNodeEdges %d ", true)
        + TmcBuilderCapped(l, TmcBuilderNodeEdges(l.m_negSupraNodes), 63,
            "Warning: LocationId %d (CC %d; LTN %d) has too many maxNegSupraNodeEdges %d ", true);
    const uint32_t fourByte = TmcBuilderCapped(l, l.m_negJunctionEdges.size(), 15,
                                  "Warning: LocationId %d (CC %d; LTN %d) has too many maxNegJunctionEdges %d ", true)
        + TmcBuilderCapped(l, l.m_posJunctionEdges.size(), 15,
            "Warning: LocationId %d (CC %d; LTN %d) has too many maxPosJunctionEdges %d ", true)
        + TmcBuilderCapped(l, l.m_negSupraJunctionEdges.size(), 15,
            "Warning: LocationId %d (CC %d; LTN %d) has too many maxNegSupraJunctionEdges %d ", true)
        + TmcBuilderCapped(l, l.m_posSupraJunctionEdges.size(), 15,
            "Warning: LocationId %d (CC %d; LTN %d) has too many maxPosSupraJunctionEdges %d ", true);
    return 21 + 3 * threeByte + 4 * fourByte + (l.m_hasNameReference ? 0 : TmcBuilderNameTerms(l.m_name));
}

void TMCElementBuilder::BuildLocationElementValue(const TMCLocationInput& location, std::vector<uint8_t>& record)
{
    // Computed up front from the raw lists, so its warnings about high counts can appear even when
    // filtering later brings a list below its cap.
    const uint32_t maximum = MaximumLocationSize(location);
    OnBLocationElementData data;
    // The counters are copied because AddRoutingEdges lowers them for dropped edges, and the input
    // must stay unchanged.
    data.m_previousChainCounter = location.m_previousChainCounter;
    data.m_nextChainCounter = location.m_nextChainCounter;
    // The calls share the cluster positions of the assembly, so their order decides who asks
    // first: routing edges lead and supra node edges come last. Changing the order can change the
    // indexes written and which edges are refused when positions run out.
    AddRoutingEdges(location, location.m_edgesFromPrevious, false, data.m_edgesFromPrevious,
        data.m_previousChainCounter, data.m_routingLeftOut);
    AddRoutingEdges(
        location, location.m_edgesToNext, true, data.m_edgesToNext, data.m_nextChainCounter, data.m_routingLeftOut);
    AddJunctionEdges(location, location.m_posJunctionEdges, 15, false,
        "Warning: LocationId %d has too many posJunctions %d ", data.m_posJunctionEdges, data.m_junctionLeftOut);
    AddJunctionEdges(location, location.m_negJunctionEdges, 15, false,
        "Warning: LocationId %d has too many negJunctions %d ", data.m_negJunctionEdges, data.m_junctionLeftOut);
    AddSupraEdges(location, location.m_supraEdgesFromPrevious,
        "Warning: LocationId %d has too many counterPosSupraEdges %d ", data.m_supraEdgesFromPrevious,
        data.m_supraLeftOut);
    AddSupraEdges(location, location.m_supraEdgesToNext, "Warning: LocationId %d has too many counterNegSupraEdges %d ",
        data.m_supraEdgesToNext, data.m_supraLeftOut);
    AddJunctionEdges(location, location.m_posSupraJunctionEdges, 15, true,
        "Warning: LocationId %d has too many counterPosSupraJunctionEdges %d ", data.m_posSupraJunctionEdges,
        data.m_supraLeftOut);
    AddJunctionEdges(location, location.m_negSupraJunctionEdges, 15, true,
        "Warning: LocationId %d has too many counterNegSupraJunctionEdges %d ", data.m_negSupraJunctionEdges,
        data.m_supraLeftOut);
    AddSupraNodeEdges(location, location.m_posSupraNodes,
        "Warning: LocationId %d has too many counterPosSupraNodeEdges %d ", data.m_posSupraNodeEdges,
        data.m_supraLeftOut);
    AddSupraNodeEdges(location, location.m_negSupraNodes,
        "Warning: LocationId %d has too many counterNegSupraNodeEdges %d ", data.m_negSupraNodeEdges,
        data.m_supraLeftOut);

    // Has to follow all the Add calls, which only ever raise the three flags. Both directions
    // share a flag, so one filtered edge on either side marks the whole group.
    data.m_someLeftOut = data.m_routingLeftOut || data.m_junctionLeftOut || data.m_supraLeftOut;
    data.m_locationCode = location.m_code;
    data.m_urban = location.m_urban;
    data.m_hasAdministrativeArea = location.m_hasAdministrativeArea;
    data.m_administrativeAreaCode = location.m_administrativeAreaCode;
    // Must match MaximumLocationSize, which leaves out the name bytes under the same condition.
    data.m_hasName = !location.m_hasNameReference;
    data.m_name = location.m_name;
    WK_ASSERT(location.m_name.m_languageCode < 128);
    data.m_linearReferenceDistance = static_cast<uint16_t>(location.m_linearReferenceOffset);

    // The writer appends, so bytes left from an earlier use would end up in front of this record
    // and distort the size check.
    record.clear();
    OnBLocationElementValueWriter::Append(record, data, m_phonemeCoding);
    // An oversized record is reported but not shortened or rejected; AddLocation stores it all the
    // same.
    if (record.size() > maximum) {
        GetLogger()->Print(kTmcError,
            "Error: LocationElementValue-BlockSize %d is bigger than calculated maximum BlockSize %d for LocationId %d",
            static_cast<int>(record.size()), static_cast<int>(maximum), static_cast<int>(location.m_code));
        WK_ASSERTION_FAILED();
    }
}

uint32_t TMCElementBuilder::AddLocation(uint32_t type, const TMCLocationInput& location)
{
    std::vector<uint8_t> record;
    // An id of 0 means no linear reference. Otherwise the offset is looked up first and put into a
    // copy, because the input is const and the offset must be known before encoding.
    if (location.m_linearReferenceId != 0) {
        TMCLocationInput linked = location;
        linked.m_linearReferenceOffset = m_assembly.GetLinearReferences().GetOffset(
            location.m_linearReferenceId, location.m_linearFirstName, location.m_linearSecondName, m_phonemeCoding);
        BuildLocationElementValue(linked, record);
    } else {
        BuildLocationElementValue(location, record);
    }
    // The element is added before the code is checked, so a duplicate code still yields an element
    // and a valid return value; the index simply keeps the entry it had.
    const uint32_t element = m_assembly.AddLocationElement(type, record, location.m_code, location.m_name.m_text);
    if (m_assembly.HasIndexCode(location.m_code)) {
        GetLogger()->Print(kTmcError,
            "Error: LocationId %d (CC %d; LTN %d) is already used (LocationId must be unique for Locations and Areas) ",
            static_cast<int>(location.m_code), static_cast<int>(location.m_countryCode),
            static_cast<int>(location.m_locationTableNumber));
        WK_ASSERTION_FAILED();
    } else {
        m_assembly.AddIndexEntry(location.m_code, element);
    }
    return element;
}

// Parents are found only among areas this builder has already added, so a parent should be passed
// in before its children to get the short form.
uint32_t TMCElementBuilder::AddArea(const TMCAreaInput& area)
{
    OnBAreaElementData data;
    // These defaults describe an area without a parent: short form with the marker 0xFF.
    data.m_shortParent = true;
    data.m_parentElement = 0xFF;
    if (area.m_hasParent) {
        const auto parent = std::find_if(m_areaElements.begin(), m_areaElements.end(),
            [&area](const std::pair<uint16_t, uint32_t>& a) { return a.first == area.m_parentCode; });
        if (parent != m_areaElements.end()) {
            data.m_parentElement = static_cast<uint8_t>(parent->second);
        } else {
            // The parent is not known yet, so its 16-bit code is stored instead of an element
            // number.
            data.m_shortParent = false;
            data.m_parentCode = area.m_parentCode;
        }
    }
    // The type is split in decimal: 512 becomes class 5 and subtype 12. Each half is limited on
    // its own, so 1705 has its class 17 replaced by 0 and ends up as type 5.
    uint32_t areaClass = area.m_type / 100;
    uint32_t subtype = area.m_type % 100;
    if (areaClass >= 16) {
        WK_ASSERTION_FAILED();
        GetLogger()->Print(kTmcWarning, "Warning: AreaId %d (CC %d; LTN %d) has to big areaType %d ",
            static_cast<int>(area.m_code), static_cast<int>(area.m_countryCode),
            static_cast<int>(area.m_locationTableNumber), static_cast<int>(areaClass));
        areaClass = 0;
    }
    if (subtype >= 32) {
        WK_ASSERTION_FAILED();
        GetLogger()->Print(kTmcWarning, "Warning: AreaId %d (CC %d; LTN %d) has to big areaSubtype %d ",
            static_cast<int>(area.m_code), static_cast<int>(area.m_countryCode),
            static_cast<int>(area.m_locationTableNumber), static_cast<int>(subtype));
        subtype = 0;
    }
    data.m_type = areaClass * 100 + subtype;
    data.m_name = area.m_name;
    WK_ASSERT(area.m_name.m_languageCode < 128);
    std::vector<uint8_t> record;
    OnBAreaElementValueWriter::Append(record, data, m_phonemeCoding);
    // Unlike locations, areas have no name reference case, so the name terms are always part of
    // the bound.
    const uint32_t maximum = 5 + TmcBuilderNameTerms(area.m_name);
    if (record.size() > maximum) {
        GetLogger()->Print(kTmcError,
            "Error: AreaElementValue-BlockSize %d is bigger than calculated maximum BlockSize %d for LocationId %d",
            static_cast<int>(record.size()), static_cast<int>(maximum), static_cast<int>(area.m_code));
        WK_ASSERTION_FAILED();
    }
    const uint32_t element = m_assembly.AddAreaElement(record);
    if (m_assembly.HasIndexCode(area.m_code)) {
        GetLogger()->Print(kTmcError,
            "Error: AreaId %d (CC %d; LTN %d) is already used (AreaId must be unique for Locations and Areas) ",
            static_cast<int>(area.m_code), static_cast<int>(area.m_countryCode),
            static_cast<int>(area.m_locationTableNumber));
        // Known duplicates of the Italian and Hungarian tables.
        const bool knownDuplicate = area.m_locationTableNumber == 1
            && ((area.m_countryCode == 5 && (area.m_code == 13365 || area.m_code == 13169))
                || (area.m_countryCode == 11 && area.m_code == 924));
        // The listed codes differ only in skipping the assertion; like other duplicates they get
        // no second index entry.
        if (knownDuplicate)
            GetLogger()->Print(kTmcError, "Ignored as known bug in Italy or Hungary.");
        else
            WK_ASSERTION_FAILED();
    } else {
        m_assembly.AddIndexEntry(area.m_code, element);
    }
    // Recorded for duplicates too. The parent search runs from the front, so children still link
    // to the first area with that code.
    m_areaElements.push_back({ area.m_code, element });
    return element;
}
