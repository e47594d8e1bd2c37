/*
 * Checks the lookups, name decoding and geometry of the GDF record classes, and the comparators
 * used for sorting. Tests that need stored records write a file through GdfFixtureBuilder in an
 * inner block, so that the builder is gone before the global GDF database opens the same path, and
 * they close that database at the end. The others fill records in memory. An AssertionRecorder
 * counts reports from the place where it is declared, so its position decides which calls are
 * included, and a count of zero is as much a checked result as a returned value.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbDatasetSectionID.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbNewNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbXYZCoord.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/LocalityIndex/DbLocality.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/EntryComparators.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/tests/TemporaryFolder.h"
#include "Projects/WkCommon/UtilProcs/UtilProcs.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace gdf_feature_records_test {

namespace {

std::string Latin1(const ZtString& text)
{
    return text.ToLatin1().GetConstData();
}

dbDatabase::OpenParameters ReadOnly(const std::string& path)
{
    dbDatabase::OpenParameters parameters;
    parameters.databaseName = path;
    parameters.accessType = dbDatabase::dbReadOnly;
    return parameters;
}

DbLineFeature Line(const std::vector<DbCoordXYZ>& points)
{
    DbLineFeature line;
    line.m_coordList.assign(points.data(), points.size());
    return line;
}

} // namespace

TEST(GdfConfigRecords, SupplierQueriesOfTheOpenGdfDatabase)
{
    struct Case {
        int32_t supplier;
        bool navteqFormat;
        bool notNav2;
    } cases[] = { { 0, true, true }, { 1, false, true }, { 2, false, true }, { 3, false, true }, { 4, false, false },
        { 8, true, true }, { 255, false, true } };
    TemporaryFolder folder;
    ProDatabase& gdf = ProDatabase::GetGDFDatabase();
    for (const Case& c : cases) {
        {
            GdfFixtureBuilder builder(folder.file("gdf.dbs"), GdfSupplierFamily::Navteq);
            builder.Config().m_supplier = c.supplier;
            builder.Config().m_worldRegion = 2;
        }
        ASSERT_TRUE(gdf.open(ReadOnly(folder.file("gdf.dbs"))));
        AssertionRecorder recorder;
        EXPECT_EQ(DbGDFConfig::GetSupplier(), c.supplier);
        EXPECT_EQ(DbGDFConfig::IsNavteqFormat(), c.navteqFormat) << c.supplier;
        EXPECT_EQ(DbGDFConfig::IsNotNav2(), c.notNav2) << c.supplier;
        EXPECT_EQ(DbGDFConfig::GetWorldRegion(), 2);
        EXPECT_EQ(recorder.Count(), 0u);
        gdf.close();
    }

    // A table without exactly one record is reported; the first record, or a default one, answers.
    ASSERT_TRUE(gdf.open(folder.file("gdf.dbs")));
    // This second record carries supplier 1, yet 255 is expected: the first record answers, and
    // the last row of the table above left it in the file. A row added after that one changes the
    // expectation.
    DbGDFConfig second;
    second.m_supplier = 1;
    insert(second);
    AssertionRecorder recorder;
    EXPECT_EQ(DbGDFConfig::GetSupplier(), 255);
    EXPECT_EQ(recorder.Count(), 1u);
    dbCursor<DbGDFConfig> configs(dbCursorForUpdate);
    configs.select();
    configs.removeAllSelected();
    // An empty table gives 255 too, now as the default supplier; the region 0 instead of 2 shows
    // that no stored record answers. Each of the two calls adds a report, which makes 3.
    EXPECT_EQ(DbGDFConfig::GetSupplier(), 255);
    EXPECT_EQ(DbGDFConfig::GetWorldRegion(), 0);
    EXPECT_EQ(recorder.Count(), 3u);
    gdf.close();
}

TEST(GdfConfigRecords, ExportZonesAndNav2Level)
{
    struct Case {
        int32_t supplier;
        std::vector<uint32_t> zones;
        int32_t level;
    } cases[] = { { 0, { 909 }, -1 }, { 1, {}, -1 }, { 4, { 1, 909 }, 0 }, { 4, { 1, 2 }, 2 }, { 4, {}, 2 },
        { 4, { 49, 1599 }, 2 } };
    // Zone 909 gives level 0 only together with supplier 4; without that zone, even with an empty
    // list, supplier 4 gives 2. The other suppliers here give -1, the first of them in spite of
    // its zone 909.
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        DbGDFConfig config;
        config.m_supplier = c.supplier;
        for (uint32_t zone : c.zones)
            config.m_exportZoneList.append(DbExportZoneEntry { zone, u"" });
        EXPECT_EQ(config.GetNav2Level(), c.level);
        for (uint32_t zone : c.zones)
            EXPECT_TRUE(config.HasExportZone(zone));
        EXPECT_FALSE(config.HasExportZone(3));
        EXPECT_EQ(recorder.Count(), 0u); // zones unknown to the zone table are no fault here
    }
}

TEST(GdfSourceRecords, LocalityNamesAreTheirCodes)
{
    struct Case {
        uint64_t nameId;
        bool mark;
        const char* text;
        size_t reports;
    } cases[] = {
        { 1234567890ull, false, "7890", 0 }, { 1234560789ull, false, "789", 0 },
        { 1234567890ull, true, "-2147475758", 0 }, { 4000000000000000ull, false, "0", 0 },
        { 4000002147483647ull, true, "-1", 0 }, { 123456ull, false, "0", 2 }, // no digits after the sixth
        { 12345678901234567890ull, false, "0", 1 }, // more than a 32-bit number
    };
    // The first six decimal digits of the id are dropped and the rest is read as a number, so
    // 1234560789 leaves 0789 and gives 789. The mark sets bit 31 of that number and the text shows
    // it signed: 7890 becomes -2147483648 + 7890 = -2147475758, and 2147483647 becomes -1.
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        DbLocality locality;
        locality.m_nameId = c.nameId;
        locality.m_languageCode = u"DUT";
        GDFName name(ZtString("previous"));
        locality.GetName(c.mark, name);
        EXPECT_EQ(Latin1(name.GetText()), c.text) << c.nameId;
        EXPECT_EQ(Latin1(name.GetLanguageCode()), "DUT");
        EXPECT_FALSE(name.IsReference());
        EXPECT_EQ(recorder.Count(), c.reports) << c.nameId;
    }
}

TEST(GdfSourceRecords, DatasetSectionLookups)
{
    TemporaryFolder folder;
    {
        GdfFixtureBuilder builder(folder.file("gdf.dbs"), GdfSupplierFamily::TeleAtlas);
        EXPECT_EQ(builder.AddDatasetSection(40, 7), 2);
        EXPECT_EQ(builder.AddDatasetSection(41, -1), 3);
        // Two records with the same key make the lookup ambiguous: it fails like a missing key but
        // adds a report. In both cases number keeps its -5.
        DbDatasetSectionID twin;
        twin.m_datasetID = 50;
        twin.m_sectionID = 9;
        insert(twin);
        insert(twin);
    }
    ProDatabase& gdf = ProDatabase::GetGDFDatabase();
    ASSERT_TRUE(gdf.open(ReadOnly(folder.file("gdf.dbs"))));
    struct Case {
        int32_t dataset, section;
        bool found;
        int32_t number;
        size_t reports;
    } cases[] = { { 1, 1, true, 1, 0 }, { 40, 7, true, 2, 0 }, { 41, -1, true, 3, 0 }, { 40, 8, false, -5, 0 },
        { 50, 9, false, -5, 1 } };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        int32_t number = -5;
        EXPECT_EQ(DbDatasetSectionID::Lookup(c.dataset, c.section, number), c.found);
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(recorder.Count(), c.reports);
    }
    // Both bounds are included, and the section ids present are 1, 7, 9 and -1. Reversed bounds
    // match nothing, although 7 lies between 8 and 6.
    EXPECT_TRUE(DbDatasetSectionID::HasSectionInRange(7, 7));
    EXPECT_TRUE(DbDatasetSectionID::HasSectionInRange(0, 1));
    EXPECT_FALSE(DbDatasetSectionID::HasSectionInRange(10, 1000));
    EXPECT_TRUE(DbDatasetSectionID::HasSectionInRange(0x80000000u, 0xFFFFFFFFu)); // -1 read unsigned
    EXPECT_FALSE(DbDatasetSectionID::HasSectionInRange(8, 6));
    gdf.close();
}

TEST(GdfSourceRecords, LineFeaturesAtAPoint)
{
    const dbReference<DbLineFeature> a(11), b(12), c(13);
    struct Case {
        std::vector<dbReference<DbLineFeature>> lines;
        int32_t start;
        dbReference<DbLineFeature> except;
        dbReference<DbLineFeature> result;
        int32_t position;
    } cases[] = {
        { { a, b }, 0, b, a, -1 }, // only the excepted one is left
        { { a, b }, 0, a, b, -1 },
        { { a, b, c }, 0, b, a, 1 },
        { { a, b, c }, 1, b, c, -1 },
        { { a, b, c }, 0, dbReference<DbLineFeature>(), a, 1 },
        { { a }, 0, a, dbReference<DbLineFeature>(), -1 },
        { {}, 0, a, dbReference<DbLineFeature>(), -1 },
        { { a, b }, 2, a, dbReference<DbLineFeature>(), -1 },
    };
    // position goes in as the index to start from and comes out as the index for the next call, or
    // -1 when no line other than the excepted one follows. With a, b, c and b excepted, the first
    // call gives a and 1; index 1 is b itself, which the second call skips to give c and -1.
    for (const Case& t : cases) {
        AssertionRecorder recorder;
        DbPointFeature point;
        point.m_usedInLineFeature.assign(t.lines.data(), t.lines.size());
        int32_t position = t.start;
        EXPECT_EQ(point.GetNextLineFeature(position, t.except), t.result);
        EXPECT_EQ(position, t.position);
        EXPECT_EQ(recorder.Count(), 0u);
    }
    AssertionRecorder recorder;
    DbPointFeature point;
    point.m_usedInLineFeature.append(a);
    // A start equal to the length is an ordinary end without a report, but a negative one counts
    // as a fault. Both give a null reference and -1.
    int32_t position = -3;
    EXPECT_TRUE(point.GetNextLineFeature(position, b).isNull());
    EXPECT_EQ(position, -1);
    EXPECT_EQ(recorder.Count(), 1u);

    DbLineFeature line;
    line.m_fromPoint = dbReference<DbPointFeature>(1);
    line.m_toPoint = dbReference<DbPointFeature>(2);
    EXPECT_EQ(line.GetOtherPoint(dbReference<DbPointFeature>(1)), line.m_toPoint);
    EXPECT_EQ(line.GetOtherPoint(dbReference<DbPointFeature>(2)), line.m_fromPoint);
    EXPECT_TRUE(line.GetOtherPoint(dbReference<DbPointFeature>(3)).isNull());
    line.m_usedInComplexFeature.append(DbComplexFeatureUsage { 4145, dbReference<DbComplexFeature>(1) });
    line.m_usedInComplexFeature.append(DbComplexFeatureUsage { 4140, dbReference<DbComplexFeature>(2) });
    line.m_usedInComplexFeature.append(DbComplexFeatureUsage { 4145, dbReference<DbComplexFeature>(3) });
    EXPECT_EQ(line.CountComplexFeaturesOfClass(4145), 2);
    EXPECT_EQ(line.CountComplexFeaturesOfClass(4110), 0);
}

TEST(GdfSourceRecords, LineLengthsAndOffsets)
{
    // On the equator the Mercator scale is 1: map units are metres.
    const DbLineFeature line = Line({ { 0, 0, 0 }, { 1000, 0, 0 }, { 3000, 0, 0 } });
    {
        AssertionRecorder recorder;
        // The argument is a number of points, not of segments: 2 covers the first segment, while 1
        // and 0 give no length. A number above the three points present gives the full length
        // together with a report.
        EXPECT_EQ(line.GetLength(), 3000);
        EXPECT_EQ(line.GetLength(2), 1000);
        EXPECT_EQ(line.GetLength(1), 0);
        EXPECT_EQ(line.GetLength(0), 0);
        EXPECT_EQ(recorder.Count(), 0u);
        EXPECT_EQ(line.GetLength(5), 3000);
        EXPECT_EQ(recorder.Count(), 1u);
    }
    // At 60 degrees north a map unit is half a metre.
    const int32_t north = static_cast<int32_t>(std::lround(std::log(std::tan(75.0 * M_PI / 180.0)) * 6371000.0));
    EXPECT_NEAR(Line({ { 0, north, 0 }, { 1000, north, 0 } }).GetLength(), 500, 1);
    // 5 m: the scale at y = 4 lies a rounding error below 1, which the common Mercator distance does
    // not let cost a centimetre; the repeated point adds nothing.
    EXPECT_EQ(Line({ { 0, 0, 0 }, { 3, 4, 0 }, { 3, 4, 0 } }).GetLength(), 5);

    struct Case {
        int32_t x, y;
        int32_t fromStart, fromEnd;
    } cases[] = {
        { 1500, 10, 1500, 1500 },
        { 250, -40, 250, 2750 },
        { 1000, 50, 1000, 2000 }, // on both segments: the first one met
        { -100, 0, -1, -1 },
        { 3500, 5, -1, -1 },
    };
    // The point is projected onto the line, so 1500,10 counts as 1500 and its sideways distance
    // does not enter the offset. A point whose projection falls before the start or beyond the end
    // gives -1 in both directions; otherwise the two offsets add up to the length of 3000.
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        EXPECT_EQ(line.GetOffsetOfPoint(c.x, c.y, true), c.fromStart) << c.x << "," << c.y;
        EXPECT_EQ(line.GetOffsetOfPoint(c.x, c.y, false), c.fromEnd) << c.x << "," << c.y;
        EXPECT_EQ(recorder.Count(), 0u);
    }
    // The nearest segment wins.
    const DbLineFeature bend = Line({ { 0, 0, 0 }, { 1000, 0, 0 }, { 1000, 1000, 0 } });
    // The point is 20 away from the first segment and 50 from the second, so the offset is 950;
    // the second segment would have given 1020.
    EXPECT_EQ(bend.GetOffsetOfPoint(950, 20, true), 950);
    EXPECT_EQ(Line({ { 0, 0, 0 } }).GetOffsetOfPoint(0, 0, true), -1);

    AssertionRecorder recorder;
    Line({ { 0, 0, 0 }, { 10, 0, 0 } }).GetOffsetOfPoint(0x40000000, 0, true);
    EXPECT_GE(recorder.Count(), 1u);
}

TEST(GdfSourceRecords, EdgeCoordinatesAndGeometryComparison)
{
    TemporaryFolder folder;
    dbReference<DbEdge> shaped, same, reversed, reversedUnturned, shorter, plain, plainReversed, otherEnd, raised,
        twoPointNode;
    {
        GdfFixtureBuilder b(folder.file("gdf.dbs"), GdfSupplierFamily::TeleAtlas);
        const DbCoordXYZ p0 { 0, 0, 0 }, p1 { 5, 5, 0 }, p2 { 7, 7, 1 }, p3 { 10, 10, 0 };
        shaped = b.AddEdge(p0, { p1, p2 }, p3);
        same = b.AddEdge(p0, { p1, p2 }, p3);
        reversed = b.AddEdge(p3, { p2, p1 }, p0);
        reversedUnturned = b.AddEdge(p3, { p1, p2 }, p0);
        shorter = b.AddEdge(p0, { p1 }, p3);
        plain = b.AddEdge(p0, {}, p3);
        plainReversed = b.AddEdge(p3, {}, p0);
        otherEnd = b.AddEdge(p0, { p1, p2 }, DbCoordXYZ { 10, 11, 0 });
        raised = b.AddEdge(DbCoordXYZ { 0, 0, 1 }, { p1, p2 }, p3);
        // A node whose coordinate list holds two points.
        DbXYZCoord coords;
        // Each insert returns the reference that the next record stores, so the order has to be
        // coordinates, node, edge. The edge uses the node at both ends, which is why the
        // comparison at the end of the test reports twice.
        coords.m_coordList.append(p0);
        coords.m_coordList.append(p1);
        DbNewNode node;
        node.m_xyz = insert(coords);
        DbEdge edge;
        edge.m_fromNode = insert(node);
        edge.m_toNode = edge.m_fromNode;
        twoPointNode = insert(edge);
    }
    ProDatabase& gdf = ProDatabase::GetGDFDatabase();
    ASSERT_TRUE(gdf.open(ReadOnly(folder.file("gdf.dbs"))));
    dbCursor<DbEdge> edges;
    // Returns a copy, because the next at() moves the cursor: CompareGeometry gets two edges read
    // through this one cursor and would otherwise see the same record twice.
    auto read = [&edges](dbReference<DbEdge> edge) { return *edges.at(edge); };

    dbArray<DbCoordXYZ> points;
    // The point put in first shows that GetCoords appends and leaves earlier entries alone; its
    // return value counts just the points of the edge, 4 here and not 5.
    points.append(DbCoordXYZ { -1, -1, -1 });
    EXPECT_EQ(read(shaped).GetCoords(points, false), 4);
    EXPECT_EQ(read(plain).GetCoords(points, true), 2);
    const std::vector<DbCoordXYZ> expected
        = { { -1, -1, -1 }, { 0, 0, 0 }, { 5, 5, 0 }, { 7, 7, 1 }, { 10, 10, 0 }, { 10, 10, 0 }, { 0, 0, 0 } };
    EXPECT_EQ(std::vector<DbCoordXYZ>(points.begin(), points.end()), expected);
    points.clear();
    EXPECT_EQ(read(shaped).GetCoords(points, true), 4);
    EXPECT_TRUE(points[0] == (DbCoordXYZ { 10, 10, 0 }) && points[1] == (DbCoordXYZ { 7, 7, 1 }));

    // 0 means the same course, 1 the same course in the opposite direction and 2 a different one.
    // Swapped ends are not enough for 1: reversedUnturned keeps its inner points in the old order
    // and gives 2. Height counts too, as raised differs from shaped only by z 1 at its start.
    struct Case {
        dbReference<DbEdge> first, second;
        int32_t result;
    } cases[] = { { shaped, same, 0 }, { shaped, shaped, 0 }, { shaped, reversed, 1 }, { reversed, shaped, 1 },
        { shaped, reversedUnturned, 2 }, { shaped, shorter, 2 }, { shaped, plain, 2 }, { plain, plainReversed, 1 },
        { plain, plain, 0 }, { shaped, otherEnd, 2 }, { shaped, raised, 2 } };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        EXPECT_EQ(read(c.first).CompareGeometry(read(c.second)), c.result)
            << c.first.getOid() << " " << c.second.getOid();
        EXPECT_EQ(recorder.Count(), 0u);
    }
    AssertionRecorder recorder;
    read(twoPointNode).CompareGeometry(read(plain));
    EXPECT_EQ(recorder.Count(), 2u); // its from node and its to node
    gdf.close();
}

TEST(EntryComparators, RectangleCentresAndUnsignedValues)
{
    struct Entry {
        // The comparators get plain addresses and are not told about Entry, so the four rectangle
        // values have to come first. The payload moves along with them and identifies the entry
        // after sorting.
        int32_t rect[4];
        int32_t payload;
    };
    // Entries 4 and 5 reach the limits of int32_t. The x values of entry 4 add up to 4147483647,
    // too much for 32 bits; a wrapped sum would be negative and sort it to the front instead of
    // the end.
    std::vector<Entry> entries = { { { 0, 0, 10, 100 }, 1 }, { { -20, 50, -10, 60 }, 2 }, { { 4, -8, 8, -2 }, 3 },
        { { 2000000000, 0, 2147483647, 1 }, 4 }, { { -2147483647 - 1, 0, 2147483647, 0 }, 5 } };
    auto payloads = [&entries] {
        std::vector<int32_t> order;
        for (const Entry& e : entries)
            order.push_back(e.payload);
        return order;
    };
    QuickSort(entries.data(), static_cast<int32_t>(entries.size()), sizeof(Entry), &CompareCentreX, nullptr);
    EXPECT_EQ(payloads(), (std::vector<int32_t> { 2, 5, 1, 3, 4 })); // centres -15, -1, 5, 6, ...
    QuickSort(entries.data(), static_cast<int32_t>(entries.size()), sizeof(Entry), &CompareCentreY, nullptr);
    EXPECT_EQ(payloads()[0], 3);
    EXPECT_EQ(payloads()[4], 2);

    // Compared as signed numbers, 0xFFFFFFFF and 0x80000000 would come before 0.
    std::vector<uint32_t> values = { 5, 0xFFFFFFFFu, 0, 0x80000000u, 7 };
    QuickSort(values.data(), 5, sizeof(uint32_t), &CompareUnsigned, nullptr);
    EXPECT_EQ(values, (std::vector<uint32_t> { 0, 5, 7, 0x80000000u, 0xFFFFFFFFu }));
}

} // namespace gdf_feature_records_test
