// The location-code transform of the TMC stage: the RDS-TMC codes of the line features behind every
// routing edge with TMC information become links of the edge to its TMC locations.
#include "Projects/QVXCreator/Import/TmcFI/TMCHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLocationId.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFactoryFI.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/LineFeatureProxyFI.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/RdsTmcElementFI.h"
#include "Projects/QVXCreator/Import/TmcFI/EdgeTmcCodes.h"
#include "Projects/QVXCreator/Import/TmcFI/RdsTmcFilter.h"
#include "Projects/QVXCreator/Import/TmcFI/RouteSorter.h"
#include "Projects/QVXCreator/Import/TmcFI/TmcRecordLookup.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kTMCLocationTransformCode = 0x10000001;
constexpr uint32_t kRepairCode = 0x10000080;

// Internal countries whose tables are never read; their edges are linked all the same.
bool ReadsTables(int32_t nlCountryCode)
{
    return nlCountryCode != 0 && nlCountryCode != 75 && nlCountryCode != 93;
}

// A location's key: its code in the table of its TMC country code.
uint64_t LocationKey(const LocationReference& reference)
{
    return static_cast<uint64_t>(static_cast<uint32_t>(reference.m_locationCode)) << 16
        | static_cast<uint64_t>(reference.m_countryCode) << 8 | reference.m_locationTableNumber;
}

} // namespace

// A location linked to edges is read and written once, not once per edge with its whole lists.
struct TMCHandlerFI::LocationLinks {
    std::vector<DbLocationId> m_locations; // in the order of their first links, as inserted one by one
    std::vector<dbReference<DbLocationId>> m_stored; // the record each one updates; null: a new one
    std::unordered_map<uint64_t, size_t> m_positions; // LocationKey -> position in m_locations
    // The records stored before: one select instead of one per location (the stage starts without).
    TmcRecordIndex<DbLocationId> m_before;
};

void TMCHandlerFI::TransformLocationCodes(int32_t supplier, uint16_t majorVersion, uint16_t minorVersion)
{
    Logger* log = GetLogger();
    // Those of an earlier transform are no longer what the table holds.
    m_sortedLocations.clear();
    if (m_rdsTmcFilter == nullptr)
        WK_ASSERTION_FAILED();
    if (m_proxyFactory == nullptr) {
        WK_ASSERTION_FAILED();
        return;
    }
    std::unique_ptr<LineFeatureProxyFI> proxy(m_proxyFactory->CreateLineFeatureProxy());
    if (proxy == nullptr)
        return;

    LocationLinks links;
    dbCursor<DbRoutingEdge> edges;
    edges.setFields("m_guidanceEdges,m_rect,m_isoCountryCode");
    RdsTmcElementFI parsed; // one element for all codes, as the codes were always parsed
    for (DbRoutingEdge* edge = edges.select("m_hasTMCInfo = true") ? edges.get() : nullptr; edge != nullptr;
         edge = edges.next()) {
        const int32_t nlCountryCode = CountryIdOf(edge->m_isoCountryCode);
        VisitEdgeTmcCodes(edge->m_guidanceEdges, *proxy, m_rdsTmcFilter.get(), nlCountryCode,
            [&](const DbGuidanceLineFeature& feature, const WkArrayExtL<RdsTmcElementFI>& codes) {
                for (int32_t i = 0; i < codes.GetSize(); i++) {
                    parsed.m_text = codes[i].m_text;
                    if (!parsed.Parse()) {
                        log->PrintW(kTMCLocationTransformCode, u"Error : LocationCode::Transform wrong Parameter %s",
                            parsed.m_text.ToUtf16());
                        WK_ASSERTION_FAILED();
                    }
                    CountryCodeElement element;
                    element.m_countryCode = parsed.m_countryCode;
                    element.m_locationTable = parsed.m_tableNumber;
                    element.m_supplier = supplier;
                    element.m_majorRelease = majorVersion;
                    element.m_minorRelease = minorVersion;
                    element.m_nlCountryCode = nlCountryCode;
                    LocationReference location;
                    location.m_locationCode = parsed.m_locationCode;
                    location.m_countryCode = parsed.m_countryCode;
                    location.m_locationTableNumber = parsed.m_tableNumber;
                    location.m_direction = parsed.m_extent;
                    location.m_sign = parsed.m_direction;
                    location.m_orientation = feature.m_fromToEqualsAB ? 1 : 0;
                    AddLocationReference(element, location);
                }
                return true;
            });
        LinkLocationsToEdge(edges.currentId(), edge->m_rect, links);
    }
    {
        // Sorted as they are written: sorted after the tables' files, each was written once more.
        // bench/region_compile, 10^5 (callgrind): the stage 408.8 -> 377.0 M instructions.
        RouteSorter sorter;
        WriteLinks(links, &sorter, &m_sortedLocations);
    }
    log->Print(kTMCLocationTransformCode, "Inserted %d DBRoutingEdges", m_linkCount);
    if (m_rdsTmcFilter != nullptr)
        m_rdsTmcFilter->ReportVersions();
}

bool TMCHandlerFI::RepairLocationReference(LocationReference& reference, int32_t nlCountryCode)
{
    Logger* log = GetLogger();
    if (nlCountryCode == 0) {
        log->Print(kTMCLocationTransformCode, "Warning: nlCountryCode INVALID found");
        return true;
    }
    for (int32_t i = 0; i < m_repairTable.GetSize(); i++) {
        const TmcRepairEntry& repair = m_repairTable[i];
        if (repair.m_locationCode != reference.m_locationCode || repair.m_oldCountryCode != reference.m_countryCode
            || repair.m_oldTableNumber != reference.m_locationTableNumber || repair.m_nlCountryCode != nlCountryCode)
            continue;
        log->Print(kRepairCode,
            "TMC Repair: for LocationId %d with NLCountryCode %d, TMC_CC %d (now %d) and LTN %d (now %d) have been "
            "changed !",
            reference.m_locationCode, nlCountryCode, reference.m_countryCode, repair.m_newCountryCode,
            reference.m_locationTableNumber, repair.m_newTableNumber);
        reference.m_countryCode = repair.m_newCountryCode;
        reference.m_locationTableNumber = repair.m_newTableNumber;
        break;
    }
    if (reference.m_countryCode == 0) {
        log->Print(kTMCLocationTransformCode,
            "Error: can't find  NLCountryCode %d for LocationId %d with LocationCountryCode %d and "
            "LocationTableNumber %d  !",
            nlCountryCode, reference.m_locationCode, 0, reference.m_locationTableNumber);
        return false;
    }
    return true;
}

bool TMCHandlerFI::AddLocationReference(CountryCodeElement& element, const LocationReference& reference)
{
    LocationReference repaired = reference;
    if (!RepairLocationReference(repaired, element.m_nlCountryCode))
        return false;
    // The same code of another table is another location: it keeps its own link.
    for (int32_t i = 0; i < m_references.GetSize(); i++) {
        if (m_references[i].SameLocation(repaired) && m_references[i].m_direction == repaired.m_direction)
            return false;
    }
    m_references.Add(repaired);
    element.m_countryCode = repaired.m_countryCode;
    element.m_locationTable = repaired.m_locationTableNumber;
    if (ReadsTables(element.m_nlCountryCode)) {
        bool known = false;
        for (int32_t i = 0; i < m_tableList.GetSize() && !known; i++)
            known = m_tableList[i] == element;
        if (!known)
            m_tableList.Add(element);
    }
    return true;
}

void TMCHandlerFI::RemoveDuplicateReferences()
{
    int32_t i = 0;
    while (i < m_references.GetSize()) {
        bool removedCurrent = false;
        int32_t k = 0;
        while (k < m_references.GetSize()) {
            const LocationReference& current = m_references[i];
            const LocationReference& other = m_references[k];
            if (k == i || !current.SameLocation(other)) {
                k++;
                continue;
            }
            if (current.IsInternal() && !other.IsInternal()) {
                m_references.RemoveAt(i);
                removedCurrent = true;
                break;
            }
            if (!current.IsInternal() && other.IsInternal()) {
                m_references.RemoveAt(k);
                if (k < i)
                    i--;
                continue;
            }
            k++;
        }
        if (!removedCurrent)
            i++;
    }
}

bool TMCHandlerFI::LinkLocationsToEdge(dbReference<DbRoutingEdge> edge, const dbRectangle& rect)
{
    LocationLinks links;
    const bool linked = LinkLocationsToEdge(edge, rect, links);
    WriteLinks(links);
    return linked;
}

bool TMCHandlerFI::LinkLocationsToEdge(dbReference<DbRoutingEdge> edge, const dbRectangle& rect, LocationLinks& links)
{
    if (edge.isNull()) {
        WK_ASSERTION_FAILED();
        return false;
    }
    if (m_references.GetSize() == 0)
        return false;
    if (m_references.GetSize() > 1)
        RemoveDuplicateReferences();
    for (int32_t i = 0; i < m_references.GetSize(); i++)
        AddEdgeToLocation(edge, m_references[i], rect, links);
    m_references.RemoveAll();
    return true;
}

void TMCHandlerFI::AddEdgeToLocation(
    dbReference<DbRoutingEdge> edge, const LocationReference& reference, const dbRectangle& rect, LocationLinks& links)
{
    DbLocationRoutingEdge entry;
    entry.m_routingEdgeReference = edge;
    entry.m_directionAB = (reference.m_orientation == 1) == (reference.m_sign == 1);
    entry.m_internalLocation = reference.IsInternal();
    // "-" and "N" lead towards the next location, "+" and "P" come from the previous one.
    const bool toNext = reference.m_direction == 0 || reference.m_direction == 2;

    const auto known = links.m_positions.emplace(LocationKey(reference), links.m_locations.size());
    if (known.second) {
        // Of the records with the key, the first one; the locations kept here are not stored yet.
        dbCursor<DbLocationId> stored;
        if (links.m_before.Select(
                stored, reference.m_locationCode, reference.m_countryCode, reference.m_locationTableNumber)) {
            links.m_locations.push_back(*stored);
            links.m_stored.push_back(stored.currentId());
            links.m_locations.back().ExtendRect(rect);
        } else {
            DbLocationId location;
            location.m_id = reference.m_locationCode;
            location.m_countryCode = reference.m_countryCode;
            location.m_locationTableNumber = reference.m_locationTableNumber;
            location.m_rect = rect;
            links.m_locations.push_back(std::move(location));
            links.m_stored.emplace_back();
        }
    } else {
        links.m_locations[known.first->second].ExtendRect(rect);
    }
    DbLocationId& location = links.m_locations[known.first->second];
    (toNext ? location.m_edgesToNext : location.m_edgesFromPrevious).append(entry);
    m_linkCount++;
}

void TMCHandlerFI::WriteLinks(LocationLinks& links, RouteSorter* sorter, std::unordered_set<oid_t>* sorted)
{
    dbInsertBatch<DbLocationId> inserts;
    dbCursor<DbLocationId> stored(dbCursorForUpdate);
    for (size_t i = 0; i < links.m_locations.size(); i++) {
        if (sorter != nullptr)
            sorter->SortLocation(links.m_locations[i]);
        if (links.m_stored[i].isNull()) {
            // The ids are handed out in this order, as the inserts of the edges' walk gave them.
            const dbReference<DbLocationId> inserted = inserts.insert(links.m_locations[i]);
            if (inserted.isNull()) {
                GetLogger()->Print(kTMCLocationTransformCode, "Error : DbLocationId cannot inserted");
                WK_ASSERTION_FAILED();
            } else if (sorted != nullptr) {
                sorted->insert(inserted.getOid());
            }
            continue;
        }
        *stored.at(links.m_stored[i]) = links.m_locations[i];
        stored.update();
        if (sorted != nullptr)
            sorted->insert(links.m_stored[i].getOid());
    }
    inserts.flush();
}
