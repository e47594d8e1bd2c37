/*
 * Gives the tests both ends of a POI import: they set the export zones and write input files
 * before the run, then read back what was stored. The database is changed through cursors, so a
 * cluster database must be open before zones are set or POIs are read. Results come back as plain
 * copies that stay valid after the cursors are gone, which lets a test compare them at leisure.
 */
#pragma once

// Helpers of the POI stage's tests: a cluster database with export zones, files written by the test,
// and the stored POIs read back.

#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOICluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionGeneric.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/QVXCreator/Import/POIFI/POIHandlerFI.h"
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"

#include <fstream>
#include <string>
#include <vector>

namespace POITest {

using GeocodingTest::ClusterDb;

// A null text becomes "<null>", so a test can tell a field that was never set from one holding an
// empty string.
inline std::string Text(const char16_t* text)
{
    return text == nullptr ? std::string("<null>") : GeocodingTest::Utf8(text);
}

inline void SetExportZones(const std::vector<uint32_t>& zones)
{
    // The list belongs to the configuration record the cursor stands on after select. It is
    // cleared first, so a second call replaces the zones instead of adding to them.
    dbCursor<DbClusterConfig> configs(dbCursorForUpdate);
    configs.select();
    configs->m_exportZoneList.clear();
    for (uint32_t zone : zones) {
        DbExportZoneEntry entry;
        entry.m_zone = zone;
        configs->m_exportZoneList.append(entry);
    }
    configs.update();
}

inline std::string WriteFile(ClusterDb& db, const std::string& name, const std::string& content)
{
    const std::string path = db.File(name);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed out. Binary mode keeps line ends as the test wrote them.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// The stored POIs in insertion order, each with its texts copied.
struct StoredPOI {
    DbPOI record;
    dbReference<DbPOI> ref;
    std::vector<std::string> names;
    std::string street, houseNumber, postalCode, city, telephone, state;
    std::vector<uint8_t> extension;
};

inline std::vector<StoredPOI> StoredPOIs()
{
    std::vector<StoredPOI> result;
    dbCursor<DbPOI> pois;
    if (pois.select() == 0)
        return result;
    do {
        StoredPOI poi;
        poi.record = *pois.get();
        poi.ref = pois.currentId();
        for (const dbReference<DbString>& name : poi.record.m_officialNames)
            poi.names.push_back(GeocodingTest::TextOf(name));
        poi.street = Text(pois->m_streetName);
        poi.houseNumber = Text(pois->m_houseNumber);
        poi.postalCode = Text(pois->m_postalCode);
        poi.city = Text(pois->m_cityName);
        poi.telephone = Text(pois->m_telephone);
        poi.state = Text(pois->m_stateName);
        // The copied record would otherwise keep text pointers it does not own beyond the life of
        // the cursor. The strings taken above replace them.
        poi.record.m_streetName = poi.record.m_houseNumber = poi.record.m_postalCode = nullptr;
        poi.record.m_cityName = poi.record.m_telephone = poi.record.m_stateName = nullptr;
        if (!pois->m_genericExtension.isNull()) {
            dbCursor<DbPOIExtensionGeneric> extensions;
            const dbArray<uint8_t>& data = extensions.at(pois->m_genericExtension)->m_data;
            if (!data.empty())
                poi.extension.assign(data.get(), data.get() + data.size());
        }
        result.push_back(poi);
    } while (pois.next() != nullptr);
    return result;
}

// A stage that no GDF database feeds, with its name writer unset (the custom files need none).
class Stage : public POIHandlerFI {
public:
    Stage() = default;
};

} // namespace POITest
