/*
 * Checks the value rules of terrain, traffic location and traffic pattern records: time stamps,
 * coordinate conversion, array sizing, rectangles, existence and speed statistics. The tests work
 * on records in memory or on static functions, except for the existence check, which stores
 * records in a temporary cluster database. Assertion counts tell values that pass silently from
 * those that are reported but still give a result.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMConfiguration.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMNormalCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLocationId.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficPattern.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/tests/TemporaryFolder.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace terrain_tmc_records_test {

namespace {

uint32_t TimeStamp(uint16_t year, uint16_t month, uint16_t day, uint16_t hours, uint16_t minutes, uint16_t seconds)
{
    DbDTMConfiguration configuration;
    configuration.m_dbProperties = DbDTMProperties { year, month, day, hours, minutes, seconds, nullptr, 0, 0 };
    return configuration.GetTimeStamp();
}

} // namespace

TEST(TerrainRecords, TimeStampsOrderTheDatesFrom2000On)
{
    EXPECT_EQ(TimeStamp(2000, 0, 0, 0, 0, 0), 0u);
    EXPECT_EQ(TimeStamp(2000, 1, 1, 0, 0, 1), 32u * 86400 + 86400 + 1);
    // A month counts as 32 days, so a year with months up to 12 takes 13 * 32 = 416 days. December
    // 31 is day 12 * 32 + 31 = 415 and stays below the start of the next year.
    EXPECT_EQ(TimeStamp(2001, 0, 0, 0, 0, 0), 35942400u); // a year of 416 days
    // The largest value is the one for 2100, 100 * 416 + 33 days or 3597091200 seconds, which
    // still fits 32 bits. The last second of 1999 comes to -1 and wraps to 4294967295, above all
    // of them.
    const uint32_t ordered[]
        = { TimeStamp(2000, 12, 31, 23, 59, 59), TimeStamp(2001, 1, 1, 0, 0, 0), TimeStamp(2009, 5, 4, 12, 0, 0),
              TimeStamp(2009, 5, 4, 12, 0, 1), TimeStamp(2009, 5, 5, 0, 0, 0), TimeStamp(2100, 1, 1, 0, 0, 0) };
    for (size_t i = 1; i < std::size(ordered); ++i)
        EXPECT_LT(ordered[i - 1], ordered[i]) << i;
    // Before 2000 the unsigned arithmetic wraps.
    EXPECT_GT(TimeStamp(1999, 12, 31, 23, 59, 59), TimeStamp(2100, 1, 1, 0, 0, 0));
}

TEST(TerrainRecords, CoordinateConversions)
{
    EXPECT_DOUBLE_EQ(DbDTMCluster::CoordToDegrees(481234567), 48.1234567);
    EXPECT_DOUBLE_EQ(DbDTMCluster::CoordToDegrees(-1), -1e-7);
    struct Case {
        double degrees;
        int32_t coordinate;
    } exact[] = { { 0.25, 2500000 }, { -1.5, -15000000 }, { 0.0, 0 }, { 180.0, 1800000000 } };
    // These survive single precision unchanged: even 1800000000 is a multiple of 128, the float
    // spacing at that size.
    for (const Case& c : exact)
        EXPECT_EQ(DbDTMCluster::DegreesToCoord(c.degrees), c.coordinate) << c.degrees;
    // Single precision: seven decimal places of a latitude are not all kept.
    const int32_t latitude = DbDTMCluster::DegreesToCoord(48.1234567);
    // Between 2^28 and 2^29 floats lie 32 apart, so an odd number such as 481234567 cannot be
    // held; the nearest float is 481234560.
    EXPECT_NE(latitude, 481234567);
    EXPECT_LT(std::abs(latitude - 481234567), 64);
    EXPECT_EQ(latitude % 32, 0); // float spacing at this size

    AssertionRecorder recorder;
    // Rounded to the nearest and not cut off: 23456.7 becomes 23457. The negative value below is
    // converted too, but reported.
    EXPECT_EQ(DbDTMCluster::ToTenThousandths(2.34567f), 23457);
    EXPECT_EQ(DbDTMCluster::ToTenThousandths(1.25f), 12500);
    EXPECT_EQ(recorder.Count(), 0u);
    EXPECT_EQ(DbDTMCluster::ToTenThousandths(-0.5f), -5000);
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST(TerrainRecords, PointsPerRowSizeTheNormalArrays)
{
    // The arrays take the full count while m_numPointsPerRow keeps 16 bits of it: 70000 gives
    // arrays of 70000 and a stored 70000 - 65536 = 4464, with one report. For 0x80000000 the four
    // array reports and one more for the count make five.
    struct Case {
        uint32_t count;
        size_t size;
        uint16_t stored;
        size_t reports;
    } cases[] = {
        { 4, 4, 4, 0 },
        { 0, 0, 0, 0 },
        { 70000, 70000, 70000 & 0xFFFF, 1 },
        // Not a size at all: reported before each of the four arrays, which stay empty.
        { 0x80000000u, 0, 0, 5 },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        DbDTMNormalCluster cluster;
        // One array starts longer than some cases ask for, so shrinking is tested as well.
        cluster.m_sinPhi.resize(9);
        EXPECT_TRUE(cluster.SetPointsPerRow(c.count));
        for (const dbArray<int32_t>* array :
            { &cluster.m_sinPhi, &cluster.m_cosPhi, &cluster.m_sinTheta, &cluster.m_cosTheta })
            EXPECT_EQ(array->length(), c.size) << c.count;
        EXPECT_EQ(cluster.m_numPointsPerRow, c.stored) << c.count;
        EXPECT_EQ(recorder.Count(), c.reports) << c.count;
    }
}

TEST(TmcLocationRecords, ExtendRectAndExistence)
{
    DbLocationId location;
    location.m_rect = dbRectangle(0, 0, 10, 10);
    location.ExtendRect(dbRectangle(5, -5, 20, 5));
    EXPECT_TRUE(location.m_rect == dbRectangle(0, -5, 20, 10));
    location.ExtendRect(dbRectangle(1, 1, 2, 2));
    EXPECT_TRUE(location.m_rect == dbRectangle(0, -5, 20, 10));

    TemporaryFolder folder;
    ClusterFixtureBuilder builder(folder.file("cluster.dbs"));
    struct Stored {
        uint8_t country, table;
        int32_t code;
    } stored[] = { { 1, 5, 100 }, { 1, 6, 100 }, { 2, 5, 200 } };
    for (const Stored& s : stored) {
        DbLocationId record;
        record.m_countryCode = s.country;
        record.m_locationTableNumber = s.table;
        record.m_id = s.code;
        insert(record);
    }
    // Country, table and code have to match in one record: for 2, 5, 100 each value is stored
    // somewhere, but not together.
    struct Case {
        uint8_t country, table;
        int32_t code;
        bool exists;
    } cases[] = { { 1, 5, 100, true }, { 1, 6, 100, true }, { 1, 7, 100, false }, { 2, 5, 100, false },
        { 2, 5, 200, true }, { 1, 5, 300, false }, { 2, 6, 200, false } };
    for (const Case& c : cases) {
        EXPECT_EQ(DbLocationId::Exists(c.country, c.table, c.code), c.exists)
            << int(c.country) << " " << int(c.table) << " " << c.code;
    }
}

TEST(TrafficPatternRecords, SpeedStatistics)
{
    // Two speeds of 65535 have a sum beyond 16 bits, yet their average must come out exact. An
    // empty array gives average 0 and a minimum of 65535 above a maximum of 0.
    struct Case {
        std::vector<uint16_t> speeds;
        uint16_t average, minimum, maximum;
    } cases[] = {
        { { 50, 60, 70 }, 60, 50, 70 },
        { { 1, 2 }, 1, 1, 2 }, // rounded down
        { { 65535, 65535 }, 65535, 65535, 65535 },
        { { 0 }, 0, 0, 0 },
        { {}, 0, 65535, 0 },
    };
    for (const Case& c : cases) {
        DbTrafficPatternDay day;
        day.m_speedArray.assign(c.speeds.data(), c.speeds.size());
        EXPECT_EQ(day.GetAverageSpeed(), c.average);
        EXPECT_EQ(day.GetMinSpeed(), c.minimum);
        EXPECT_EQ(day.GetMaxSpeed(), c.maximum);
    }
}

} // namespace terrain_tmc_records_test
