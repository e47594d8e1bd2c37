/*
 * Checks three abilities of DbExportZone: turning a zone list into an in-condition, comparing
 * zones, and finding the zone at a map point. The first two tests work on values in memory, while
 * the third fills a cluster file in a temporary folder and then queries it. In the first two tests
 * an AssertionRecorder counts the faults that the called code reports, so the expected number of
 * reports is part of the result.
 */
#include "Projects/Database/DatabaseInterface/DatabaseShared/ExportZone/DbExportZone.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/tests/TemporaryFolder.h"
#include "Projects/WkCommon/WkContainer/WkArray.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace export_zone_operations_test {

namespace {

std::string Latin1(const ZtString& text)
{
    return text.ToLatin1().GetConstData();
}

} // namespace

TEST(DbExportZoneOperations, InConditionListsTheZonesInOrder)
{
    struct Case {
        std::vector<uint32_t> zones;
        const char* field;
        const char* condition;
        size_t reports;
    } cases[] = {
        { { 3, 1700 }, "m_exportZone", "m_exportZone in (3,1700)", 0 },
        { { 105 }, "m_exportZone", "m_exportZone in (105)", 0 },
        { { 2000, 1, 44 }, "m_zone", "m_zone in (2000,1,44)", 0 },
        { {}, "m_exportZone", "m_exportZone in ()", 1 },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        WkArray<DbExportZone> zones;
        for (uint32_t id : c.zones)
            zones.Add(DbExportZone(id));
        // The target starts with text so that the comparison also shows that it is replaced and
        // not appended to. The empty zone list still yields a complete condition, "in ()", but
        // costs one report.
        ZtString condition("left over");
        DbExportZone::MakeInCondition(zones, ZtString(c.field), condition);
        EXPECT_EQ(Latin1(condition), c.condition);
        EXPECT_EQ(recorder.Count(), c.reports) << c.condition;
    }
}

TEST(DbExportZoneOperations, ZonesAreEqualByTheirIds)
{
    AssertionRecorder recorder;
    EXPECT_TRUE(DbExportZone(44) == DbExportZone(44));
    EXPECT_FALSE(DbExportZone(44) == DbExportZone(141)); // the same name, other ids
    EXPECT_TRUE(DbExportZone(5) != DbExportZone(6));
    EXPECT_EQ(recorder.Count(), 0u);
    // Only the name differs from that of a zone built from id 5, so the two stay equal by id; the
    // mismatch shows up as the one report counted below.
    DbExportZone renamed(5);
    renamed.m_name = u"Austria (old)";
    EXPECT_TRUE(renamed == DbExportZone(5));
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST(DbExportZoneOperations, ZoneAtAPointIsTheFirstClusterOfTheHighestLayer)
{
    TemporaryFolder folder;
    ClusterFixtureBuilder builder(folder.file("cluster.dbs"));
    builder.AddRoutingCluster(0, dbRectangle(0, 0, 1000, 1000), 1, 10);
    builder.AddRoutingCluster(2, dbRectangle(400, 400, 600, 600), 1, 20);
    builder.AddRoutingCluster(2, dbRectangle(500, 500, 900, 900), 1, 30);
    builder.AddRoutingCluster(1, dbRectangle(500, 500, 900, 900), 1, 40);
    builder.AddRoutingCluster(5, dbRectangle(0, 0, 100, 100), 2, 50);
    builder.AddRoutingCluster(3, dbRectangle(0, 0, 100, 100), 1, 60);
    struct Case {
        int32_t x, y;
        uint8_t country;
        bool found;
        uint32_t zone;
    } cases[] = {
        { 500, 500, 0, true, 20 }, // layers 0, 2, 2 and 1 cover it
        { 500, 500, 1, true, 20 },
        { 500, 500, 7, false, 0 }, // no cluster of that country
        { 800, 800, 0, true, 30 },
        { 100, 100, 0, true, 50 }, // the corner counts
        { 100, 100, 1, true, 60 },
        { 50, 999, 1, true, 10 },
        { 2000, 2000, 0, false, 0 },
    };
    // Country 0 accepts clusters of any country: at 100,100 it gives zone 50 from layer 5, whose
    // country is 2, while country 1 falls back to zone 60 on layer 3.
    for (const Case& c : cases) {
        // A miss has to overwrite the output with 0, which the start value 12345 makes visible.
        uint32_t zone = 12345;
        EXPECT_EQ(DbExportZone::FindExportZoneAt(c.x, c.y, c.country, zone), c.found) << c.x << "," << c.y;
        EXPECT_EQ(zone, c.zone) << c.x << "," << c.y << " country " << int(c.country);
    }

    // The exporters restrict their selections with the in-condition.
    WkArray<DbExportZone> zones;
    zones.Add(DbExportZone(30));
    zones.Add(DbExportZone(20));
    ZtString condition;
    DbExportZone::MakeInCondition(zones, ZtString("m_exportZone"), condition);
    dbCursor<DbRoutingCluster> clusters;
    EXPECT_EQ(clusters.select(Latin1(condition).c_str()), 2);
}

} // namespace export_zone_operations_test
