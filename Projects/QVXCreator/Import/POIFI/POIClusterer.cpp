#include "Projects/QVXCreator/Import/POIFI/POIClusterer.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOICluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/ExportZone/DbExportZone.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include "ZtString/ZtString.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

namespace {

const uint32_t kInfoCode = 0x10000400;
const uint32_t kPOIClustererUserCode = 0x10001000;
const uint32_t kZoneCode = 0x10000002;
const uint32_t kWarningCode = 0x10000100;

void SortByX(POIClusterKey* first, POIClusterKey* last)
{
    std::sort(first, last, [](const POIClusterKey& a, const POIClusterKey& b) { return a.m_x < b.m_x; });
}

void SortByY(POIClusterKey* first, POIClusterKey* last)
{
    std::sort(first, last, [](const POIClusterKey& a, const POIClusterKey& b) { return a.m_y < b.m_y; });
}

ZtString CountryName(uint8_t code)
{
    if (code == 0)
        return ZtString("unknown");
    dbQuery query;
    query = "m_id=", static_cast<int32_t>(code);
    dbCursor<DbCountryCode> countries;
    const int count = countries.select(query);
    // A code that the input gives (a POI document's countryCode, an input's default) and that no
    // country has is the input's fault: said so, once for the country's clusters.
    if (count == 0) {
        GetLogger()->Print(kPOIClustererUserCode,
            "WARNING: No country has the code %d, which POIs of the input give: their POI clusters are made without a "
            "country.",
            int32_t(code));
        return ZtString("code ") + ZtString::FromNumber(int32_t(code));
    }
    WK_ASSERT(count == 1);
    if (countries->m_name == nullptr)
        return ZtString();
    return ZtString(countries->m_name);
}

} // namespace

int32_t POIClusterer::UnitSize(int32_t y)
{
    const double latitude = 2.0 * std::atan(std::exp(y / 6371000.0)) - M_PI / 2.0;
    return static_cast<int32_t>(std::floor(kUnitMetres / std::cos(latitude)));
}

bool POIClusterer::CanCluster(int32_t y)
{
    // Up to 2.8e7 units (88.59 degrees) the unit size is at most 243, well below the 255 a byte
    // holds (reached at 88.66 degrees): the test of every POI of a document needs no logarithms there.
    if (y >= -28000000 && y <= 28000000)
        return true;
    // In floating point: at the poles the unit size is beyond any integer.
    const double latitude = 2.0 * std::atan(std::exp(y / 6371000.0)) - M_PI / 2.0;
    const double scale = std::cos(latitude);
    return scale > 0.0 && kUnitMetres / scale < 256.0;
}

std::vector<uint32_t> POIClusterer::ExportZones() const
{
    std::vector<uint32_t> zones;
    if (m_config != nullptr && !m_config->m_gdfDatabasePath.IsEmpty()) {
        dbCursor<DbGDFConfig> configs;
        const int count = configs.select();
        WK_ASSERT(count == 1);
        if (count > 0)
            for (const DbExportZoneEntry& entry : configs->m_exportZoneList)
                zones.push_back(entry.m_zone);
        return zones;
    }
    dbCursor<DbClusterConfig> configs;
    if (configs.select() > 0)
        for (const DbExportZoneEntry& entry : configs->m_exportZoneList)
            zones.push_back(entry.m_zone);
    return zones;
}

void POIClusterer::SetGroups(POIZoneGroups groups)
{
    m_given.reset(new POIZoneGroups(std::move(groups)));
}

void POIClusterer::CreateClusters()
{
    const std::vector<uint32_t> zones = ExportZones();
    std::vector<std::vector<CountryPOIGroup>> zoneGroups
        = (m_given ? std::move(*m_given) : POIZoneGroups::Read(zones)).TakeByZones(zones);
    m_given.reset();
    for (size_t z = 0; z < zones.size(); z++) {
        const uint32_t zone = zones[z];
        m_exportZone = zone;
        const DbExportZone zoneRecord(zone);
        GetLogger()->PrintW(kZoneCode, u"Export zone is %s.", zone == 0 ? u"" : zoneRecord.m_name);
        std::vector<CountryPOIGroup> groups;
        groups.swap(zoneGroups[z]);
        m_clusterCounter = 0;
        for (CountryPOIGroup& group : groups) {
            const uint32_t before = m_clusterCounter;
            m_countryCode = static_cast<uint8_t>(group.m_countryCode);
            m_clusteredPOIs = 0;
            m_progress.SetText(ZtString("Clustering POIs"));
            m_progress.Start(static_cast<int32_t>(group.m_entries.size()), 10, 0);
            m_clusterOfEntry.assign(group.m_entries.size(), 0);
            ClusterArea(group.m_left, group.m_top, group.m_right, group.m_bottom, group.m_keys.data(),
                static_cast<uint32_t>(group.m_keys.size()), group);
            group.m_keys.clear();
            group.m_keys.shrink_to_fit();
            group.m_areas.clear();
            group.m_areas.shrink_to_fit();
            for (size_t i = 0; i < group.m_entries.size(); i++)
                if (m_clusterOfEntry[i] != 0)
                    m_clusterOf.emplace_back(group.m_entries[i].m_poi.getOid(), m_clusterOfEntry[i]);
            m_clusterOfEntry.clear();
            m_clusterOfEntry.shrink_to_fit();
            group.m_entries.clear();
            group.m_entries.shrink_to_fit();
            GetLogger()->PrintW(kInfoCode, u"%d POI clusters created in country %s.",
                int32_t(m_clusterCounter - before), CountryName(m_countryCode).ToUtf16());
        }
        WriteClusterRefs();
    }
}

void POIClusterer::WriteClusterRefs()
{
    // Each group's entries come in the walk's order, the ids' order: one group, or groups whose ids
    // follow one another, are in order already and are not sorted again (10^5 POIs in one group: this
    // function 961 -> 945 M instructions). Merging the groups' runs one after the other would cost a
    // pass over all pairs made so far for each group.
    if (!std::is_sorted(m_clusterOf.begin(), m_clusterOf.end()))
        std::sort(m_clusterOf.begin(), m_clusterOf.end());
    // The reference alone is written, and nothing of the POI read first: the rest of each POI
    // stays as the file holds it (10^7 POIs: a read before each write took a third of the time).
    // Every POI gets a cluster, so the ids in their order fill the spans of rows that one
    // statement writes.
    dbDatabase& database = *DbPOI::dbTable().getDatabase();
    database.checkWritable("update");
    dbSpanWrites<DbPOI> clusters(database.getTable(DbPOI::dbTable()), "m_cluster");
    for (const std::pair<oid_t, oid_t>& entry : m_clusterOf) {
        const oid_t cluster = entry.second;
        clusters.add(entry.first, [cluster](DbPOI& poi) { poi.m_cluster = dbReference<DbPOICluster>(cluster); });
    }
    clusters.flush();
    m_clusterOf.clear();
    m_clusterOf.shrink_to_fit();
}

void POIClusterer::ClusterArea(int32_t left, int32_t top, int32_t right, int32_t bottom, POIClusterKey* keys,
    uint32_t count, const CountryPOIGroup& group)
{
    if (count == 0) {
        WK_ASSERTION_FAILED();
        return;
    }
    // The reads and sorts before a cluster is made take long on a large area: the progress line
    // comes when its interval has passed, also while no cluster is made.
    m_progress.Step(m_clusteredPOIs > 0 ? static_cast<int32_t>(m_clusteredPOIs) - 1 : 0, false);
    const uint32_t width = static_cast<uint32_t>(std::abs(int64_t(right) - left)) + 1;
    const uint32_t height = static_cast<uint32_t>(std::abs(int64_t(top) - bottom)) + 1;
    if (count <= kMaxPOIs) {
        uint32_t bytes = 0;
        std::set<oid_t> administratives;
        for (uint32_t i = 0; i < count; i++) {
            const POIClusterEntry& entry = group.m_entries[keys[i].m_entry];
            bytes += entry.m_bytes;
            const auto first = group.m_areas.begin() + entry.m_firstArea;
            administratives.insert(first, first + entry.m_areaCount);
        }
        const int32_t unitSize = UnitSize(std::abs(top) < std::abs(bottom) ? top : bottom);
        bool split = true;
        const char* reason = nullptr;
        if (width / uint32_t(unitSize) > kMaxOffset || height / uint32_t(unitSize) > kMaxOffset) {
            GetLogger()->Print(kInfoCode,
                "Splitting POI cluster because of exceeding offset position (width=%u, height=%u).", width, height);
            reason = "its extent";
        } else if (bytes > kMaxBytes) {
            GetLogger()->Print(kInfoCode, "Splitting POI cluster because size (%u bytes) exceeds limit of %u bytes.",
                bytes, kMaxBytes);
            reason = "its size";
        } else if (administratives.size() > kMaxAdministratives) {
            GetLogger()->Print(kInfoCode,
                "Splitting POI cluster because sum of administrative (%u) exceeds limit of %u.",
                unsigned(administratives.size()), kMaxAdministratives);
            reason = "its administratives";
        } else {
            split = false;
        }
        if (!split || count == 1) {
            // One POI cannot be split any further: it gets a cluster of its own.
            if (split)
                GetLogger()->Print(kWarningCode,
                    "WARNING: POI (OID=%ld) alone breaks the limit of a POI cluster by %s.",
                    long(group.m_entries[keys[0].m_entry].m_poi.getOid()), reason);
            CreateCluster(keys, count, unitSize, group);
            return;
        }
    }

    uint32_t k = count / 2;
    if (count > 2 * kMaxPOIs)
        k -= k % kMaxPOIs;
    POIClusterKey* end = keys + count;
    if (width > height) {
        SortByX(keys, end);
        if (count <= kMaxPOIs) {
            const int64_t middle = int64_t(left) + width / 2;
            k = static_cast<uint32_t>(
                std::count_if(keys, end, [middle](const POIClusterKey& e) { return e.m_x < middle; }));
        }
    } else {
        SortByY(keys, end);
        if (count <= kMaxPOIs && (height > 1 || width > 1)) {
            const int64_t middle = int64_t(bottom) + height / 2;
            k = static_cast<uint32_t>(
                std::count_if(keys, end, [middle](const POIClusterKey& e) { return e.m_y < middle; }));
        }
    }
    // A cut that leaves one side empty (all entries on one side of the middle) halves by count.
    if (k == 0 || k == count)
        k = count / 2;
    const bool acrossX = width > height;
    auto recurse = [&](POIClusterKey* first, uint32_t n) {
        POIClusterKey* last = first + n - 1;
        if (acrossX) {
            const int32_t partLeft = first->m_x;
            const int32_t partRight = last->m_x;
            SortByY(first, first + n);
            ClusterArea(partLeft, (first + n - 1)->m_y, partRight, first->m_y, first, n, group);
        } else {
            const int32_t partBottom = first->m_y;
            const int32_t partTop = last->m_y;
            SortByX(first, first + n);
            ClusterArea(first->m_x, partTop, (first + n - 1)->m_x, partBottom, first, n, group);
        }
    };
    recurse(keys, k);
    recurse(keys + k, count - k);
}

void POIClusterer::CreateCluster(
    const POIClusterKey* keys, uint32_t count, int32_t unitSize, const CountryPOIGroup& group)
{
    DbPOICluster cluster(m_countryCode, m_clusterCounter, m_exportZone);
    cluster.m_unitSize = SecureCast<uint8_t>(unitSize);
    m_clusterCounter++;
    std::vector<std::pair<uint16_t, dbReference<DbPOI>>> byType;
    for (uint32_t i = 0; i < count; i++) {
        const int32_t x = keys[i].m_x;
        const int32_t y = keys[i].m_y;
        int32_t* box = cluster.m_rect.boundary;
        if (i == 0) {
            box[dbRectangle::minX] = box[dbRectangle::maxX] = x;
            box[dbRectangle::minY] = box[dbRectangle::maxY] = y;
        } else {
            box[dbRectangle::minX] = std::min(box[dbRectangle::minX], x);
            box[dbRectangle::minY] = std::min(box[dbRectangle::minY], y);
            box[dbRectangle::maxX] = std::max(box[dbRectangle::maxX], x);
            box[dbRectangle::maxY] = std::max(box[dbRectangle::maxY], y);
        }
        const POIClusterEntry& entry = group.m_entries[keys[i].m_entry];
        byType.emplace_back(entry.m_type, entry.m_poi);
    }
    std::sort(byType.begin(), byType.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : byType)
        cluster.m_poiList.append(entry.second);
    const dbReference<DbPOICluster> clusterRef = insert(cluster);
    m_clusteredPOIs += count;
    m_progress.Step(static_cast<int32_t>(m_clusteredPOIs) - 1, false);
    if (m_clusterOfEntry.size() < group.m_entries.size())
        m_clusterOfEntry.resize(group.m_entries.size(), 0);
    for (uint32_t i = 0; i < count; i++)
        m_clusterOfEntry[keys[i].m_entry] = clusterRef.getOid();
}
