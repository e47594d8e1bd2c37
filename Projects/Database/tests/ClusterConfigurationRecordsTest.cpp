#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficPattern.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/ExportZone/DbExportZone.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/tests/TemporaryFolder.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace cluster_configuration_records_test {

namespace {

std::u16string Text(const char16_t* text)
{
    return text != nullptr ? std::u16string(text) : std::u16string();
}

} // namespace

TEST(DbExportZone, NamesFromTheZoneTableAndTheCustomerRanges)
{
    struct Case {
        uint32_t id;
        const char16_t* name;
        bool reported;
    };
    const Case cases[] = {
        { 1, u"GermanySouth", false },
        { 104, u"GermanyWest", false },
        { 44, u"Turkey", false },
        { 141, u"Turkey", false },
        { 200, u"Turkey", false },
        { 602, u"China", false },
        { 2100, u"China", false },
        { 2101, u"India", false },
        { 1500, u"MountainPolygons", false },
        { 1600, u"Halvane export zone for detailed maps", false },
        { 2000, u"Halvane export zone for detailed maps", false },
        { 1696, u"Halvane export zone for basemap plus", false },
        { 1699, u"Halvane export zone for basemap", false },
        { 1700, u"Halvane export zone for non-detailed maps", false },
        { 49, u"", true },
        { 1599, u"", true },
        { 2001, u"", true },
        { 0, u"", true },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        const DbExportZone zone(c.id);
        EXPECT_EQ(zone.m_id, c.id);
        EXPECT_EQ(Text(zone.m_name), c.name) << c.id;
        EXPECT_EQ(recorder.Count(), c.reported ? 1u : 0u) << c.id;
    }
}

TEST(ClusterConfigurationRecords, StoredInTheClusterDatabase)
{
    TemporaryFolder folder;
    ProDatabase& cluster = ProDatabase::GetClusterDatabase();
    ASSERT_TRUE(cluster.open(folder.file("cluster.dbs")));
    {
        DbClusterConfig config;
        EXPECT_EQ(config.m_supplier, 255);
        EXPECT_EQ(config.m_maxPOIFreewayEdgeDistance, -1);
        config.m_gdfDbFile = u"gdf.dbs";
        config.m_exportZoneList.append(DbExportZoneEntry { 3, u"GermanyEast" });
        config.m_uniqueId = 0x123456789ABCDEFull;
        config.m_minorContentVersion = 65535;
        insert(config);

        DbCountryCode country;
        country.m_id = 222;
        country.m_name = u"Korea, South";
        country.m_iso3 = u"KOR";
        country.m_locationTableArray.append(DbLocationTableEntry { 1, 2, true, 3, u"3.0" });
        insert(country);

        DbTrafficPattern pattern;
        pattern.m_supplier = 11;
        pattern.m_tmcCode = u"D01+1";
        DbTrafficPatternDay day;
        day.m_weekdayMask = 0x41;
        day.m_speedArray.append(80);
        pattern.m_trafficPattern.append(day);
        insert(pattern);
    }
    cluster.close();
    ASSERT_TRUE(cluster.open(folder.file("cluster.dbs"), dbDatabase::dbReadOnly));
    dbCursor<DbClusterConfig> configs;
    ASSERT_EQ(configs.select(), 1);
    EXPECT_EQ(Text(configs->m_gdfDbFile), u"gdf.dbs");
    ASSERT_EQ(configs->m_exportZoneList.size(), 1u);
    EXPECT_EQ(Text(configs->m_exportZoneList[0].m_name), u"GermanyEast");
    EXPECT_EQ(configs->m_uniqueId, 0x123456789ABCDEFull);
    EXPECT_EQ(configs->m_minorContentVersion, 65535);
    dbCursor<DbCountryCode> countries;
    ASSERT_EQ(countries.select("m_id = 222"), 1);
    EXPECT_EQ(Text(countries->m_name), u"Korea, South");
    EXPECT_EQ(Text(countries->m_iso2), u"");
    ASSERT_EQ(countries->m_locationTableArray.size(), 1u);
    EXPECT_EQ(Text(countries->m_locationTableArray[0].m_locationTableVersionTMC), u"3.0");
    dbCursor<DbTrafficPattern> patterns;
    ASSERT_EQ(patterns.select("limit 1"), 1);
    EXPECT_EQ(patterns->m_timeResolutionInMinutes, 60);
    ASSERT_EQ(patterns->m_trafficPattern.size(), 1u);
    EXPECT_EQ(patterns->m_trafficPattern[0].m_speedArray[0], 80);
    cluster.close();
}

} // namespace cluster_configuration_records_test
