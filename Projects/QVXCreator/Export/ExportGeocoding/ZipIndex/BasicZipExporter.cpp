/*
 * Gathers a country's postal codes and, for country ids 44 and 31, its extended codes, and writes
 * both into one index. BuildPostalCodeItems fills the postal code collector, which
 * ExportExtendedZips searches for the code an extended one begins with, building it first if it is
 * empty. WriteZipIndex reads both collectors, so it comes last, and leaves the resulting section
 * in the country record. The two kinds of leaf share one tree and are told apart by a bit in their
 * first byte.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/ZipIndex/BasicZipExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrativeCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbExtZip.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbOrder8.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/ExportZone/DbExportZone.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/GeocodingIndexStatistics.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/WorldCountryExporter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/NameIndexWords.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>

namespace {

const uint32_t kLog = 0x10000001;

// The order-8 area at or above the area; null when the parents end before one.
dbReference<DbAdministrative> Order8Of(dbReference<DbAdministrative> area)
{
    dbCursor<DbAdministrative> areas;
    // A null area skips the loop and is returned as it came.
    while (!area.isNull()) {
        const DbAdministrative* record = areas.at(area);
        if (record->IsOrder8())
            return area;
        area = record->m_parent;
    }
    return area;
}

// The borders count as inside, so a point on the common edge of two rectangles lies in both;
// ExportExtendedZips then takes the first area it meets.
bool Holds(const dbRectangle& rect, int32_t x, int32_t y)
{
    return rect.boundary[dbRectangle::minX] <= x && x <= rect.boundary[dbRectangle::maxX]
        && rect.boundary[dbRectangle::minY] <= y && y <= rect.boundary[dbRectangle::maxY];
}

} // namespace

// The layout and leaf size function given to m_extended serve the whole index, because
// WriteZipIndex exports the postal codes through it as well. The zones may be null, which means no
// restriction.
BasicZipExporter::BasicZipExporter(const WkArray<DbExportZoneEntry>* zones,
    IndexItemCollector<CityIndexItem>& postalCodes, WorldCountryExporter& record)
    : m_zones(zones)
    , m_postalCodes(postalCodes)
    , m_record(record)
    , m_extended({ IndexLayout::kComplete, false, IndexLayout::kHierarchy }, &BasicZipExporter::ZipLeafSize, 1000)
{
}

ZtString BasicZipExporter::PostalCodeKey(const ZtString& zip)
{
    // ToUpper yields a new string, so the in-place change below leaves the caller's text alone.
    ZtString key = zip.ToUpper();
    ReplacePunctuation(key);
    return key;
}

uint32_t BasicZipExporter::ZipLeafSize(void* set, const uint8_t* leaf)
{
    // Bit 0x04 of the first byte marks a position leaf. Measuring a leaf with the wrong function
    // would put every later step in the node off.
    return (leaf[0] & 0x04) != 0 ? IndexItemCollectorBase::PositionLeafSize(set, leaf)
                                 : IndexItemCollectorBase::CityLeafSize(set, leaf);
}

// Works in two passes: the first only notes the ids of the wanted areas, the second loads them.
// Both use the same cursor, so loading areas by id during the first would disturb the selection
// being walked.
void BasicZipExporter::BuildPostalCodeItems(uint8_t countryId)
{
    if (m_postalCodes.GetCount() != 0)
        WK_ASSERTION_FAILED();
    dbCursor<DbAdministrative> areas;
    dbCursor<DbOrder8> markers;
    dbCursor<DbSmallestUnit> units;
    // What a postal code item takes: the units' street data are long.
    units.setFields("m_zip,m_administrative");
    const int32_t selected = areas.select();
    std::vector<dbReference<DbAdministrative>> order8s;
    for (int32_t i = 0; i < selected; i++) {
        // The selection already stands on its first record, so the cursor moves on only from the
        // second round.
        if (i > 0 && areas.next() == nullptr)
            break;
        if (!areas->IsOrder8())
            continue;
        // A null or empty zone list lets every order-8 area through.
        if (m_zones != nullptr && m_zones->GetSize() > 0) {
            const uint32_t zone = markers.at(areas->m_order8)->m_exportZone;
            bool listed = false;
            for (int32_t z = 0; z < m_zones->GetSize() && !listed; z++)
                listed = (*m_zones)[z].m_zone == zone;
            if (!listed)
                continue;
        }
        order8s.push_back(areas.currentId());
    }
    for (const dbReference<DbAdministrative>& reference : order8s) {
        if (DbAdministrative::GetCountryCodeId(reference) != countryId)
            continue;
        dbArray<dbReference<DbSmallestUnit>> list;
        areas.at(reference)->CollectSmallestUnits(reference, list);
        for (size_t u = 0; u < list.length(); u++) {
            const DbSmallestUnit& unit = *units.at(list[u]);
            AddPostalCodeItem(unit, m_postalCodes, unit.m_administrative);
        }
    }
}

// A unit without a postal code adds nothing. The area is passed separately because the entry
// points to the area, not to the unit.
void BasicZipExporter::AddPostalCodeItem(
    const DbSmallestUnit& unit, IndexItemCollector<CityIndexItem>& postalCodes, dbReference<DbAdministrative> area)
{
    const ZtString zip(unit.m_zip);
    if (zip.IsEmpty())
        return;
    CityIndexEntry entry;
    uint32_t clusterId = 0;
    int32_t position = 0;
    DbAdministrative::GetClusterPosition(area, clusterId, position);
    // Both values go into 16-bit fields, so anything above 65535 is reported before the casts cut
    // it.
    if (clusterId > 0xFFFF || position < 0 || position > 0xFFFF)
        WK_ASSERTION_FAILED();
    entry.m_clusterId = static_cast<uint16_t>(clusterId);
    entry.m_clusterPosition = static_cast<uint16_t>(position);
    entry.m_administrativeOid = static_cast<uint32_t>(area.getOid());
    CityIndexItem item(PostalCodeKey(zip));
    item.AddEntry(entry);
    // Several units of one area may share a code and so deliver the same entry repeatedly.
    // WriteZipIndex drops the doubles.
    postalCodes.InsertCityItem(item);
}

int32_t BasicZipExporter::AddExtendedZip(const DbExtZip& record, dbReference<DbAdministrative> area)
{
    dbCursor<DbAdministrative> areas;
    dbCursor<DbAdministrativeCluster> clusters;
    const DbAdministrative* administrative = areas.at(area);
    PositionIndexItem::Entry entry;
    entry.m_x = record.m_position.m_x;
    entry.m_y = record.m_position.m_y;
    // An area without a cluster is entered with cluster id 0.
    const uint32_t clusterId = administrative->m_administrativeCluster.isNull()
        ? 0
        : clusters.at(administrative->m_administrativeCluster)->m_clusterId;
    if (clusterId > 0xFFFF)
        WK_ASSERTION_FAILED();
    entry.m_clusterId = static_cast<uint16_t>(clusterId);
    // The key is the code as the record holds it; PostalCodeKey is not applied.
    PositionIndexItem item(ZtString(record.m_zipCode));
    item.AddEntry(entry);
    return m_extended.Add(item);
}

void BasicZipExporter::ExportExtendedZips(uint8_t countryId)
{
    if (countryId != 44 && countryId != 31)
        return;
    // Built only when empty, because BuildPostalCodeItems reports a collector that already holds
    // items.
    if (m_postalCodes.GetCount() == 0)
        BuildPostalCodeItems(countryId);
    // The postal codes in key order: an extended code takes the longest of them that it starts
    // with, whatever order the collection keeps them in.
    std::vector<const CityIndexItem*> keys;
    // These pointers refer to the collector's own items, so m_postalCodes must not change while
    // keys is in use. The loop below adds only to m_extended.
    for (int32_t i = 0; i < m_postalCodes.GetCount(); i++)
        keys.push_back(&m_postalCodes.GetAt(i));
    std::stable_sort(keys.begin(), keys.end(),
        [](const CityIndexItem* a, const CityIndexItem* b) { return ZtString::Compare(a->GetKey(), b->GetKey()) < 0; });

    dbCursor<DbExtZip> records;
    const int32_t total = records.selectByKey("m_country", countryId);
    int32_t included = 0, wrongArea = 0, withoutArea = 0;
    for (int32_t i = 0; i < total; i++) {
        if (i > 0 && records.next() == nullptr)
            break;
        if (i % 10000 == 0)
            GetLogger()->Print(kLog, "%d extended zips procecessed. ( of %d extended zips )", i, total);
        const DbExtZip record = *records;
        const ZtString code(record.m_zipCode);
        if (code.IsEmpty())
            continue;
        const CityIndexItem* match = nullptr;
        for (const CityIndexItem* item : keys) {
            // With the keys "12" and "1234", the code "123456" takes "1234". Of equally long keys
            // the first stays.
            if (code.StartsWith(item->GetKey())
                && (match == nullptr || item->GetKey().GetLength() > match->GetKey().GetLength()))
                match = item;
        }
        // Second try for country 44: the part up to and including the key's first blank must
        // agree. The key "AB1 2CD" has its blank at 3, so "AB1 9XY" matches through "AB1 ". The
        // first such key in sorted order wins, which is where the sorting matters.
        if (match == nullptr && countryId == 44) {
            for (const CityIndexItem* item : keys) {
                const ZtString& key = item->GetKey();
                int32_t blank = -1;
                // Starts at 1, so a blank in first place does not count.
                for (int32_t c = 1; c < key.GetLength() && blank < 0; c++)
                    if (key.ToUtf16()[c] == u' ')
                        blank = c;
                if (blank > 0 && code.GetLength() > blank && code.Left(blank + 1) == key.Left(blank + 1)) {
                    match = item;
                    break;
                }
            }
        }
        if (match == nullptr) {
            withoutArea++;
            uint32_t zone = 0;
            // A missing match is always counted, but named in the log only when a single zone is
            // exported and the position lies in it.
            if (m_zones != nullptr && m_zones->GetSize() == 1
                && DbExportZone::FindExportZoneAt(record.m_position.m_x, record.m_position.m_y, countryId, zone)
                && zone == (*m_zones)[0].m_zone)
                GetLogger()->Print(kLog, "Cannot find any Admin for Postal Code:'%s'.", code.ToUtf8().GetConstData());
            continue;
        }
        dbCursor<DbAdministrative> areas;
        dbReference<DbAdministrative> chosen;
        for (const CityIndexEntry& entry : match->GetEntries()) {
            const dbReference<DbAdministrative> order8
                = Order8Of(dbReference<DbAdministrative>(entry.m_administrativeOid));
            // The first entry whose order-8 area contains the position decides; the rectangle is
            // tested, not the area's exact shape.
            if (!order8.isNull() && Holds(areas.at(order8)->m_rect, record.m_position.m_x, record.m_position.m_y)) {
                chosen = order8;
                break;
            }
        }
        if (chosen.isNull()) {
            wrongArea++;
            // The position is outside all candidates, so the first entry's area is used directly,
            // without climbing to order 8. Such a code is still included, and counts in both
            // totals.
            chosen = dbReference<DbAdministrative>(match->GetEntries().front().m_administrativeOid);
        }
        AddExtendedZip(record, chosen);
        included++;
    }
    GetLogger()->Print(kLog, "%d extended zips included. ( of %d extended zips )", included, total);
    GetLogger()->Print(kLog, "%d extended zips assigned to wrong Admin. ( of %d extended zips )", wrongArea, total);
    GetLogger()->Print(kLog, "%d extended zips without Admin. ( of %d extended zips )", withoutArea, total);
}

// Merges copies of both collections into one item list and exports it. The collectors themselves
// keep their doubled entries.
bool BasicZipExporter::WriteZipIndex(OnBFormatConfigSet& set, bool skipPostalCodes)
{
    // Copies without doubled entries: one entry per (cluster id, position) of a postal code, per
    // (cluster id, second id) of an extended code, the last of each.
    std::vector<std::unique_ptr<VariableKeyLengthIndexItem>> owned;
    // Plain pointers for the export; owned keeps the objects alive until the method returns.
    // Moving a unique_ptr does not move its object, so the pointers stay valid.
    std::vector<VariableKeyLengthIndexItem*> items;
    if (!skipPostalCodes) {
        for (int32_t i = 0; i < m_postalCodes.GetCount(); i++) {
            const CityIndexItem& item = m_postalCodes.GetAt(i);
            std::unique_ptr<CityIndexItem> copy(new CityIndexItem(item.GetKey()));
            const std::vector<CityIndexEntry>& entries = item.GetEntries();
            for (size_t e = 0; e < entries.size(); e++) {
                // An entry is kept only if no equal one follows. From (5,1), (5,2), (5,1) the copy
                // keeps (5,2), (5,1).
                bool later = false;
                for (size_t k = e + 1; k < entries.size() && !later; k++)
                    later = entries[k].m_clusterId == entries[e].m_clusterId
                        && entries[k].m_clusterPosition == entries[e].m_clusterPosition;
                if (!later)
                    copy->AddEntry(entries[e]);
            }
            items.push_back(copy.get());
            owned.push_back(std::move(copy));
        }
    }
    for (int32_t i = 0; i < m_extended.GetCount(); i++) {
        std::unique_ptr<PositionIndexItem> copy(new PositionIndexItem(m_extended.GetAt(i)));
        copy->RemoveDuplicateEntries();
        items.push_back(copy.get());
        owned.push_back(std::move(copy));
    }
    // Nothing to write counts as success and needs no file. The record's section is then left
    // untouched.
    if (items.empty())
        return true;
    if (m_file == nullptr) {
        WK_ASSERTION_FAILED();
        return false;
    }
    const IndexItemCollectorBase::MatchFunction matches
        = [&set](const VariableKeyLengthIndexItem& item, const uint8_t* node, uint32_t) {
              // Nodes with either of the two low bits set never match, whatever the item.
              if ((node[0] & 0x03) != 0)
                  return false;
              if (const PositionIndexItem* position = dynamic_cast<const PositionIndexItem*>(&item))
                  return position->Matches(set, node);
              // The list holds only the two item types, so what is not a position item must be a
              // city item. A third type would need its own branch here and in ZipLeafSize.
              return static_cast<const CityIndexItem&>(item).Matches(set, node);
          };
    bool failed = false;
    const QVXSection section = m_extended.ExportItems(set, *m_file, items, matches, &failed);
    if (!failed)
        GetLogger()->Print(0x10000002, "Index size is %u bytes.", section.m_size);
    GeocodingIndexStatistics::Get().m_zips.Add(m_extended.GetStatistics());
    // The section is stored whether or not the export failed, so callers have to go by the return
    // value.
    m_record.m_zipIndex = section;
    return !failed;
}
