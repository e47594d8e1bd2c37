/*
 * Collects the streets that share a name key, writes them as one data node and can log them with
 * details from the database. Merging fixes the vector order, which Serialize writes and Matches
 * reads back entry by entry. Serialize lets OnBStreetIndexDataNodeWriter lay out each entry and
 * uses the size it reports to find the next one; Matches walks the node with the iterator for the
 * same format. The unit's object id and the sort names stay in memory: Dump uses the id for its
 * lookups and AddEntriesOrdered the names.
 */
#include "Projects/QVXCreator/Export/Common/StreetIndexItem.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBStreetIndexDataNode.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <string>

namespace {

const char* const kStreetIndexItemSource = "StreetIndexItem";
const uint32_t kLogCode = 0x10000001;

} // namespace

void StreetIndexItem::AddEntries(const StreetIndexItem& other)
{
    m_entries.insert(m_entries.end(), other.m_entries.begin(), other.m_entries.end());
    WarnAtHundredAndOne(m_entries.size(), "Street");
}

// Runs the same insertion as POI entries, with the sort names as names 1 and 2; a present entry
// that compares unequal to the reference stops the search, so the added one goes before it.
void StreetIndexItem::AddEntriesOrdered(const StreetIndexItem& other, const NameIndexEntry& reference)
{
    NameIndexEntry::InsertOrdered(m_entries, other.m_entries, reference,
        [](const StreetIndexEntry& e) { return std::make_pair(e.m_sortName1, e.m_sortName2); });
    WarnAtHundredAndOne(m_entries.size(), "Street");
}

void StreetIndexItem::Serialize(std::vector<uint8_t>& out, OnBFormatConfigSet& set) const
{
    out.clear();
    if (m_entries.empty()) {
        AssertionFailed(kStreetIndexItemSource, 60);
        return;
    }
    const uint32_t extraFirst = set.GetGeocodingConfig()->Get(122);
    const uint32_t extraNext = set.GetGeocodingConfig()->Get(123);
    // Reserves for each entry the larger configured extra plus 9 bytes, because entry sizes vary;
    // with extras 2 and 1 and three entries that is 3 * 11 = 33 bytes, cut to the used length
    // after the loop.
    out.assign(m_entries.size() * (std::max(extraFirst, extraNext) + 9), 0);
    size_t at = 0;
    for (size_t i = 0; i < m_entries.size(); i++) {
        const StreetIndexEntry& entry = m_entries[i];
        const bool more = i + 1 < m_entries.size();
        OnBStreetIndexDataNodeWriter writer(&out[at], set, i == 0);
        writer.SetMore(more);
        writer.SetSmallestUnitNumber(entry.m_smallestUnitNumber);
        writer.SetStreetNumber(entry.m_streetNumber);
        writer.SetStreetId(entry.m_streetId);
        writer.SetMinorId(entry.m_minorId);
        // The size is asked after the fields are set, since the minor id is written only when it
        // is not 0.
        at += writer.GetSize();
    }
    out.resize(at);
    // A mismatch is reported, but out keeps the bytes.
    if (!Matches(set, out.data(), out.size()))
        AssertionFailed(kStreetIndexItemSource, 80);
}

bool StreetIndexItem::Matches(OnBFormatConfigSet& set, const uint8_t* node, uint64_t available) const
{
    if ((node[0] & 3) != 0) {
        AssertionFailed(kStreetIndexItemSource, 90);
        return false;
    }
    if (m_entries.empty())
        return false;
    bool equal = true;
    OnBStreetIndexDataNodeIterator entries(node, set, available);
    for (size_t i = 0; i < m_entries.size(); i++) {
        if (i > 0)
            entries.Next();
        if (!entries.IsValid()) {
            AssertionFailed(kStreetIndexItemSource, 100);
            return false;
        }
        const StreetIndexEntry& entry = m_entries[i];
        // The street number is stored as one byte, so its low 8 bits are compared; a difference is
        // noted and the walk goes on, so that later ones are reported too.
        const bool same = entries.GetSmallestUnitNumber() == entry.m_smallestUnitNumber
            && entries.GetStreetNumber() == (entry.m_streetNumber & 0xFF) && entries.GetStreetId() == entry.m_streetId
            && entries.GetMinorId() == entry.m_minorId;
        if (!same) {
            AssertionFailed(kStreetIndexItemSource, 106);
            equal = false;
        }
    }
    if (entries.HasMore()) {
        AssertionFailed(kStreetIndexItemSource, 112);
        return false;
    }
    return equal;
}

void StreetIndexItem::Dump(int32_t detail) const
{
    Logger* logger = GetLogger();
    dbCursor<DbSmallestUnit> units;
    dbCursor<DbAdministrative> areas;
    for (size_t i = 0; i < m_entries.size(); i++) {
        const StreetIndexEntry& entry = m_entries[i];
        const int32_t index = static_cast<int32_t>(i);
        logger->Print(kLogCode, "Index entry %d: Id %d, MinorId %d, SGURef-OID %d, SGU-Nr %d, Street-Nr. %d)", index,
            static_cast<int32_t>(entry.m_streetId), static_cast<int32_t>(entry.m_minorId),
            static_cast<int32_t>(entry.m_smallestUnitOid), static_cast<int32_t>(entry.m_smallestUnitNumber),
            static_cast<int32_t>(entry.m_streetNumber));
        if (detail <= 0 || entry.m_smallestUnitOid == 0)
            continue;
        // The unit is copied, and the street data referred to below lives in this copy.
        const DbSmallestUnit unit = *units.at(dbReference<DbSmallestUnit>(entry.m_smallestUnitOid));
        if (!unit.m_administrative.isNull()) {
            const DbAdministrative& area = *areas.at(unit.m_administrative);
            uint32_t clusterId = 0;
            int32_t position = -1;
            DbAdministrative::GetClusterPosition(unit.m_administrative, clusterId, position);
            // Kept in a variable because Print gets a pointer into its bytes.
            const ZtByteArray hierarchy = DbTextToZt(area.m_officialCodeHierarchy).ToLatin1();
            logger->Print(kLogCode, "          (%d): SGU's Admin: ClusterId %d, AdminNr %d, OC %d, OCH: '%s'", index,
                static_cast<int32_t>(clusterId), position, area.GetOfficialCode(), hierarchy.GetConstData());
        }
        // The street number indexes the unit's street data, so a number at or past its end skips
        // the street line.
        if (detail <= 1 || entry.m_streetNumber >= unit.m_streetData.size())
            continue;
        const DbStreetData& data = unit.m_streetData[entry.m_streetNumber];
        std::string edges;
        for (size_t e = 0; e < data.m_borderEdges.size(); e++)
            edges += std::to_string(data.m_borderEdges[e].getOid()) + "; ";
        logger->Print(kLogCode,
            "          (%d): Street is %s, NameNr %d, NameType %d, BorderEdges: %s (dbStreet OID %d)", index,
            data.m_isComplex ? "complex" : "simple", data.m_nameNumber, static_cast<int32_t>(data.m_nameType),
            edges.c_str(), static_cast<int32_t>(data.m_street.getOid()));
    }
}
