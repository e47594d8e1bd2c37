/*
 * Gathers POIs in memory by export zone and, within a zone, by country, keeping for each group a
 * bounding box, position keys, entries and area ids. POIs come either from one walk of the table
 * in Read or singly through Append, and both ways share the same grouping. TakeByZones finally
 * hands the groups over in the caller's zone order and leaves the object empty for reuse.
 */
#include "Projects/QVXCreator/Import/POIFI/POIZoneGroups.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

#include <algorithm>
#include <string>

void CountryPOIGroup::Append(const DbPOI& poi, dbReference<DbPOI> reference, uint32_t bytes)
{
    const int32_t x = poi.m_position.m_x;
    const int32_t y = poi.m_position.m_y;
    // The first POI alone sets the box, so no default corner can stretch it. Top is the largest y:
    // after y values 5 and 9, top is 9 and bottom 5.
    if (m_entries.empty()) {
        m_left = m_right = x;
        m_top = m_bottom = y;
    } else {
        m_left = std::min(m_left, x);
        m_right = std::max(m_right, x);
        m_top = std::max(m_top, y);
        m_bottom = std::min(m_bottom, y);
    }
    // The key takes the entry's index before the entry is pushed, so it still leads to its entry
    // if the keys are reordered.
    m_keys.push_back(POIClusterKey { x, y, static_cast<uint32_t>(m_entries.size()) });
    POIClusterEntry entry { reference };
    entry.m_bytes = bytes;
    entry.m_type = poi.m_type;
    // All entries share m_areas, each owning a contiguous slice. With 4 ids already stored, a POI
    // with three areas, one of them null, gets first area 4 and count 2.
    entry.m_firstArea = static_cast<uint32_t>(m_areas.size());
    for (const dbReference<DbAdministrative>& area : poi.m_administratives)
        if (!area.isNull())
            m_areas.push_back(area.getOid());
    entry.m_areaCount = static_cast<uint32_t>(m_areas.size()) - entry.m_firstArea;
    m_entries.push_back(entry);
}

POIZoneGroups POIZoneGroups::Read(const std::vector<uint32_t>& zones)
{
    POIZoneGroups groups;
    // In the file's order, the fields of the limits alone: the sizes and areas come from here. One
    // walk of the table for every zone, the zone tested here: a select by zone went through the
    // zone's index and sought each POI's row from there, reading it whole (10^5 POIs in one zone:
    // 1,022 -> 597 M instructions).
    const std::string fields = std::string(DbPOI::kStorageSizeFields) + ",m_exportZone,m_countryCode,m_type,m_position";
    dbCursor<DbPOI> pois;
    // Any further DbPOI field that Append comes to read must be added to this list too.
    pois.setFields(fields.c_str());
    if (!pois.select())
        return groups;
    // A successful select already stands on the first row, so the row is handled before next is
    // called.
    do {
        if (std::find(zones.begin(), zones.end(), pois->m_exportZone) != zones.end())
            groups.Append(*pois.get(), pois.currentId(), pois->GetStorageSize());
    } while (pois.next() != nullptr);
    return groups;
}

void POIZoneGroups::Append(const DbPOI& poi, dbReference<DbPOI> reference, uint32_t bytes)
{
    const uint32_t zone = poi.m_exportZone;
    // Successive POIs often share a zone, so the last position is tried before the linear search.
    // The size test covers the empty list.
    if (m_lastZone >= m_zones.size() || m_zones[m_lastZone].first != zone) {
        m_lastZone = 0;
        while (m_lastZone < m_zones.size() && m_zones[m_lastZone].first != zone)
            m_lastZone++;
        if (m_lastZone == m_zones.size())
            m_zones.emplace_back(zone, std::vector<CountryPOIGroup>());
    }
    std::vector<CountryPOIGroup>& zoneGroups = m_zones[m_lastZone].second;
    const uint32_t country = poi.m_countryCode;
    auto group = std::find_if(zoneGroups.begin(), zoneGroups.end(),
        [country](const CountryPOIGroup& g) { return g.m_countryCode == country; });
    if (group == zoneGroups.end()) {
        zoneGroups.emplace_back(country);
        // Growing the vector may move its elements, so the iterator is taken afresh.
        group = zoneGroups.end() - 1;
    }
    group->Append(poi, reference, bytes);
    m_count++;
}

std::vector<std::vector<CountryPOIGroup>> POIZoneGroups::TakeByZones(const std::vector<uint32_t>& zones)
{
    std::vector<std::vector<CountryPOIGroup>> byZone(zones.size());
    for (std::pair<uint32_t, std::vector<CountryPOIGroup>>& zone : m_zones) {
        const auto place = std::find(zones.begin(), zones.end(), zone.first);
        // For zones {7, 3}, the groups of zone 3 land at index 1. A requested zone without POIs
        // keeps an empty vector, and groups of zones not requested are discarded by the clear
        // below.
        if (place != zones.end())
            byZone[static_cast<size_t>(place - zones.begin())].swap(zone.second);
    }
    m_zones.clear();
    m_lastZone = 0;
    m_count = 0;
    return byZone;
}
