// House-number records: the bytes of each kind, the splits of alphanumeric ranges and the selection
// by the country's house-number mode.
#include "FormatSets.h"
#include "TestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbHouseNumberRange.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/QVXCreator/Export/ExportRoadNames/HouseNumberExporter.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBHouseNumberRange.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace house_number_records_test {

namespace {

// The same type as the output buffer of the exporter, so that expected and written records compare
// directly.
typedef std::vector<uint8_t> Bytes;

// Builds a range in one expression for the case tables. The numbers go through SetNumbers and not
// into the fields directly. The default offset of -1 is also visible in the records: the point
// address with two numbers carries it as 0xFF 0xFF.
DbHouseNumberRange Range(int32_t type, bool left, bool mixed, const char* first, const char* last, int32_t offset = -1)
{
    DbHouseNumberRange range;
    range.m_type = type;
    range.m_leftSide = left;
    range.m_mixed = mixed;
    range.SetNumbers(ZtString(first), ZtString(last));
    range.m_offsetLengthFromPointA = offset;
    return range;
}

} // namespace

TEST(HouseNumberExporter, RecordBytesOfEveryKind)
{
    // The format set decides the record layout. It is filled before the exporter is built on it,
    // and the same set is passed to the static readers below.
    OnBFormatConfigSet set;
    GeneratedFormatSet(set);
    const RegionalSettingsFI settings;
    struct Case {
        const char* name;
        DbHouseNumberRange range;
        // The edge step that the record has to carry. Small steps fit into the upper bits of the
        // first byte of a numeric record; a larger one sets an escape there and follows as an
        // extra last byte, as 20 does in the short form and 9 in the long form.
        uint32_t step;
        Bytes bytes;
        std::vector<std::string> logged;
    };
    // Short numeric records hold flags, first number and difference. 2 to 10 in even steps stores
    // (10 - 2) / 2 = 4, while mixed 10 to 3 stores 7 unhalved. The long form packs both values
    // into five bytes, low byte first, with the difference starting in an upper nibble: 300 to 310
    // gives 0x2C 0x01, then 5 in 0x50. In text records the second byte is the size of the whole
    // record and the third the edge step: 7b takes 3 bytes plus 3 for the text, so 6.
    const Case cases[] = {
        { "2 to 10 on the left, even steps", Range(1, true, false, "2", "10"), 0, { 0x0B, 0x02, 0x04 }, {} },
        { "10 down to 3, mixed", Range(1, false, true, "10", "3"), 0, { 0x05, 0x0A, 0x07 }, {} },
        { "4 to 9: an odd difference turns the range mixed", Range(1, false, false, "4", "9"), 0, { 0x0D, 0x04, 0x05 },
            { "House number with non mixed mode, but odd. on edge 7.",
                "ERROR: Mixed mode turned on for house number to avoid assertion." } },
        { "first number 300: the long form", Range(1, false, false, "300", "310"), 3,
            { 0x12 | (3 << 5), 0x2C, 0x01, 0x50, 0x00, 0x00 }, {} },
        { "20 edges on: the step escape", Range(1, false, false, "2", "4"), 20, { 0xE9, 0x02, 0x01, 20 }, {} },
        { "long form with the step escape", Range(1, false, true, "1000", "1000"), 9,
            { 0xEA, 0xE8, 0x03, 0x00, 0x00, 0x00, 9 }, {} },
        // 1 to 300 becomes mixed, and 299 no longer fits the short form's difference byte.
        { "an odd difference of 299 takes the long form", Range(1, false, false, "1", "300"), 0,
            { 0x1A, 0x01, 0x00, 0xB0, 0x12, 0x00 },
            { "House number with non mixed mode, but odd. on edge 7.",
                "ERROR: Mixed mode turned on for house number to avoid assertion." } },
        { "single alphanumeric 7b", Range(2, true, false, "7b", ""), 1, JoinBytes({ { 0x24, 6, 1 }, TextBytes("7b") }),
            {} },
        { "12a to 12f", Range(4, false, false, "12a", "12f"), 0,
            JoinBytes({ { 0xC8, 11, 0, 0x01, 0x12 }, TextBytes("12a"), TextBytes("f") }), {} },
        { "12f down to 12a", Range(4, false, false, "12f", "12a"), 0,
            JoinBytes({ { 0x88, 11, 0, 0x01, 0x12 }, TextBytes("12f"), TextBytes("a") }), {} },
        { "12 to 12b", Range(4, false, false, "12", "12b"), 0,
            JoinBytes({ { 0xC8, 10, 0, 0x01, 0x02 }, TextBytes("12"), TextBytes("b") }), {} },
        { "equal texts are one number", Range(4, false, false, "5", "5"), 0,
            JoinBytes({ { 0x04, 5, 0 }, TextBytes("5") }), {} },
        { "10a to 12a by the numeric split", Range(3, false, false, "10a", "12a"), 0,
            JoinBytes({ { 0xC8, 12, 0, 0x00, 0x20 }, TextBytes("10a"), TextBytes("12") }), {} },
        { "a varying part of 17 characters takes the two-byte pair",
            Range(4, false, false, "Ax", "Abcdefghijklmnopqrs"), 0,
            JoinBytes({ { 0x08, 28, 0, 0x01, 1, 18 }, TextBytes("Abcdefghijklmnopqrs"), TextBytes("x") }), {} },
        { "point address 25 m from A", Range(5, true, false, "7", "", 25), 0,
            JoinBytes({ { 0x2C, 7, 0, 25, 0 }, TextBytes("7") }), {} },
        { "point address with two numbers", Range(6, false, false, "9", "11"), 2,
            JoinBytes({ { 0x50, 10, 2, 0xFF, 0xFF }, TextBytes("9"), TextBytes("11") }), {} },
    };
    for (const Case& c : cases) {
        // Recorder, log and exporter are made anew for each case, so that counts and messages
        // belong to that case alone.
        AssertionRecorder assertions;
        LogCapture log;
        HouseNumberExporter exporter(set);
        // EncodeRange may change the range it is given, turning it mixed when the difference is
        // odd. The copy leaves the constant table alone and carries the correction on to
        // VerifyRange. For 4 to 9 the difference 5 cannot be halved, so the range becomes mixed
        // and 5 is stored as it is.
        DbHouseNumberRange range = c.range;
        Bytes record;
        // The text argument ends up in the log message, which is why the expected lines say "on
        // edge 7". The false means that the edge has no point addresses; with them, a numeric
        // range would be left out.
        EXPECT_TRUE(exporter.EncodeRange(settings, false, range, c.step, ZtString("on edge 7"), record)) << c.name;
        EXPECT_EQ(record, c.bytes) << c.name;
        EXPECT_EQ(log.Lines(), c.logged) << c.name;
        EXPECT_EQ(assertions.Count(), 0u)
            << c.name << ": " << assertions.LastFileName() << " " << assertions.LastLine();
        // With no bytes there is nothing for the readers below to look at, and the comparison
        // above has already reported the failure.
        if (record.empty())
            continue;
        // The reader gets just the start of the record and has to work out its length from the
        // bytes. A wrong size would put a reader that goes from record to record out of step from
        // there on.
        EXPECT_EQ(OnBHouseNumberRange::GetSize(record.data(), set), record.size()) << c.name;
        EXPECT_EQ(OnBHouseNumberRange::GetEdgeStep(record.data(), set), c.step) << c.name;
        // The record reads back as the range (the corrected range where the odd difference applied).
        EXPECT_TRUE(exporter.VerifyRange(
            settings, false, range, record.data(), static_cast<uint32_t>(record.size()), static_cast<int32_t>(c.step)))
            << c.name;
        EXPECT_EQ(exporter.GetVerificationFailures(), 0u) << c.name;
    }
}

TEST(HouseNumberExporter, RangesTheRecordsLeaveOut)
{
    // One exporter serves all cases of this test, while the recorder and the log are renewed for
    // each.
    OnBFormatConfigSet set;
    GeneratedFormatSet(set);
    const RegionalSettingsFI settings;
    HouseNumberExporter exporter(set);
    struct Case {
        const char* name;
        DbHouseNumberRange range;
        bool hasPointAddresses;
        bool written;
        std::string logged;
        // The number of assertions expected. A refusal does not imply one: the numeric range
        // beside point addresses is dropped quietly, the bad alphanumeric range is logged, and
        // type 0 raises an assertion.
        size_t assertions;
    };
    // The flag for point addresses shuts out the numeric range of type 1 but lets the point
    // address of type 5 through. For 1a to 1c, the varying part taken with its neighbouring digits
    // gives no pair of numbers, so the numeric split fails and with it the record.
    const Case cases[] = {
        { "a numeric range beside point addresses", Range(1, true, false, "1", "5"), true, false, "", 0 },
        { "a point address", Range(5, true, false, "1", ""), true, true, "", 0 },
        { "middles that are no numbers", Range(3, true, false, "1a", "1c"), false, false,
            "Invalid HouseNumber Range will be ignored: Type Alpanumeric, First 1a, Last 1c", 0 },
        { "type 0", Range(0, true, false, "1", "2"), false, false, "", 1 },
    };
    for (const Case& c : cases) {
        AssertionRecorder assertions;
        LogCapture log;
        DbHouseNumberRange range = c.range;
        Bytes out;
        EXPECT_EQ(exporter.EncodeRange(settings, c.hasPointAddresses, range, 0, ZtString("x"), out), c.written)
            << c.name;
        // The return value and the buffer have to agree: a refused range must leave no
        // half-written bytes, since the next record would be appended behind them.
        EXPECT_EQ(out.empty(), !c.written) << c.name;
        EXPECT_EQ(log.Has(c.logged), !c.logged.empty()) << c.name;
        EXPECT_EQ(assertions.Count(), c.assertions) << c.name;
    }
}

TEST(HouseNumberExporter, SplitsOfAlphanumericRanges)
{
    typedef HouseNumberExporter::Split Split;
    struct Case {
        const char* first;
        const char* last;
        // Selects the split under test: true for SplitNumericRange, false for SplitCharacterRange.
        bool numeric;
        bool valid;
        // The number that is kept whole. It can be either end of the range: 12a to 10a keeps 10a,
        // which is the last one.
        const char* text;
        // The characters that turn the kept number into the other one when they take the place of
        // the length characters at position. For 3-12a, replacing the two characters at position 2
        // by 5 gives 3- + 5 + a, so 3-5a.
        const char* replacement;
        uint32_t position, length;
        bool ascending;
    };
    // A length of 0 is a pure insertion: 12 with b at position 2 gives 12b. Equal texts have no
    // varying part and are not valid for the character split; the exporter writes them as a single
    // number instead. The two splits also order differently: 9 to 11 counts as ascending by
    // number, while 3-5a to 3-12a counts as descending by character.
    const Case cases[] = {
        { "12a", "12f", false, true, "12a", "f", 2, 1, true },
        { "12f", "12a", false, true, "12f", "a", 2, 1, false },
        { "12", "12b", false, true, "12", "b", 2, 0, true },
        { "12b", "12", false, true, "12", "b", 2, 0, false },
        { "3-5a", "3-12a", false, true, "3-12a", "5", 2, 2, false },
        { "7", "7", false, false, "", "", 0, 0, true },
        // The digits next to the varying part belong to it: 10a..12a varies in 10..12.
        { "10a", "12a", true, true, "10a", "12", 0, 2, true },
        { "12a", "10a", true, true, "10a", "12", 0, 2, false },
        { "A1B5", "A1B7", true, true, "A1B5", "B7", 2, 2, true },
        { "9", "11", true, true, "9", "11", 0, 1, true },
        { "1a", "1c", true, false, "", "", 0, 0, true },
        { "5", "5b", true, true, "5", "b", 1, 0, true },
    };
    for (const Case& c : cases) {
        Split split;
        const bool valid = c.numeric
            ? HouseNumberExporter::SplitNumericRange(ZtString(c.first), ZtString(c.last), split)
            : HouseNumberExporter::SplitCharacterRange(ZtString(c.first), ZtString(c.last), split);
        // An ASSERT, because the pieces compared below mean something only after a successful
        // split. For invalid cases the table's remaining columns are placeholders and are skipped.
        ASSERT_EQ(valid, c.valid) << c.first << ".." << c.last;
        if (!valid)
            continue;
        EXPECT_EQ(split.first, ZtString(c.text)) << c.first << ".." << c.last;
        EXPECT_EQ(split.replacement, ZtString(c.replacement)) << c.first << ".." << c.last;
        EXPECT_EQ(split.position, c.position) << c.first << ".." << c.last;
        EXPECT_EQ(split.length, c.length) << c.first << ".." << c.last;
        EXPECT_EQ(split.ascending, c.ascending) << c.first << ".." << c.last;
        // The pieces give both numbers back; the flag tells their order.
        const ZtString other
            = split.first.Left(split.position) + split.replacement + split.first.Mid(split.position + split.length);
        const ZtString first(c.first), last(c.last);
        // Either assignment is accepted, because the kept text may be the first or the last
        // number. What must hold is that the two texts together are exactly the two ends of the
        // range.
        EXPECT_TRUE((split.first == first && other == last) || (split.first == last && other == first))
            << c.first << ".." << c.last;
    }
}

TEST(HouseNumberExporter, RangesOfStreetDataCarryTheStepOnTheFirstRecordOnly)
{
    OnBFormatConfigSet set;
    GeneratedFormatSet(set);
    const RegionalSettingsFI settings;
    HouseNumberExporter exporter(set);
    dbArray<DbHouseNumberRange> ranges;
    // The list starts with a range that yields no record, to show that the step goes with the
    // first record written and not with the first range in the list.
    ranges.append(Range(3, false, false, "1a", "1c")); // no record: its middles are no numbers
    ranges.append(Range(1, true, false, "4", "9")); // turned mixed in the list
    ranges.append(Range(2, false, false, "3b", ""));
    AssertionRecorder assertions;
    LogCapture log;
    Bytes out;
    exporter.EncodeRanges(settings, ranges, 5, ZtString("in unit 3"), out);
    // The first record combines the flags 0x0F with step 5 in the upper four bits, then first
    // number 4 and difference 5. The second is the single number 3b: size 6 and step 0, because it
    // lies on the same edge as the record before it.
    EXPECT_EQ(out, JoinBytes({ { 0x0F | (5 << 4), 4, 5 }, { 0x04, 6, 0 }, TextBytes("3b") }));
    // The correction is made in the caller's array and not in a copy, so whoever reads the list
    // afterwards sees the range as it was written.
    EXPECT_TRUE(ranges[1].m_mixed);
    EXPECT_EQ(exporter.GetVerificationFailures(), 0u);
    EXPECT_EQ(assertions.Count(), 0u);
}

TEST(HouseNumberExporter, EdgesTakenFromTheTableOnceAndReadByIdWhenListedAgain)
{
    TempFolder folder;
    const std::string database = folder.file("cluster.dbs");
    dbReference<DbRoutingEdge> numbered, plain;
    {
        // The builder finishes the file and is destroyed at the end of this block, before the
        // database is opened for reading.
        ClusterFixtureBuilder b(database);
        b.AddClusterConfig(2008, 10, 0);
        const auto cluster = b.AddRoutingCluster(0, dbRectangle(0, 0, 100, 100), 49, 1, 5);
        RoutingEdgeDef def;
        def.cluster = cluster;
        // The references 5 and 7 are bare ids. This test adds no records for them and compares the
        // values without following them.
        def.roadName = dbReference<DbRoadName>(5);
        def.houseNumbers = { b.HouseNumber(HouseNumberDef { 1, true, false, u"2", u"10", -1, {} }),
            b.HouseNumber(HouseNumberDef { 3, false, true, u"12a", u"", 40, dbReference<DbRoutingEdge>(7) }) };
        numbered = b.AddRoutingEdge(def);
        // The definition is used again with its house numbers cleared, so the second edge differs
        // from the first in that alone.
        def.houseNumbers.clear();
        plain = b.AddRoutingEdge(def);
        b.Finish();
    }
    // This is the shared cluster database object, not a local one. It has to be closed at the end
    // so that a later test can open its own file.
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(database, dbDatabase::dbReadOnly));
    {
        // The table and the cursor live in this inner block, so they are gone before the database
        // is closed.
        HouseNumberExporter::EdgeTable table;
        table.Load(nullptr);
        dbCursor<DbRoutingEdge> records;
        records.setFields("m_roadName,m_houseNumbers");
        DbRoutingCluster cluster;
        // The first edge is listed twice on purpose. Its table entry is used up by the first
        // listing, so the third entry has to be read from the database by id.
        cluster.m_routingEdges.append(numbered);
        cluster.m_routingEdges.append(plain);
        cluster.m_routingEdges.append(numbered);
        // The second pass finds every entry taken.
        for (int pass = 0; pass < 2; pass++) {
            std::vector<HouseNumberExporter::EdgeRanges> edges;
            HouseNumberExporter::ReadEdges(cluster, edges, records, table);
            // One result for each listed edge, in list order and with the repeated edge kept. It
            // is an ASSERT because the entries are indexed below.
            ASSERT_EQ(edges.size(), 3u);
            for (size_t e : { 0, 2 }) {
                EXPECT_EQ(edges[e].m_edge, numbered) << pass << " " << e;
                ASSERT_EQ(edges[e].m_ranges.size(), 2u) << pass << " " << e;
                EXPECT_EQ(DbTextToZt(edges[e].m_ranges[0].m_firstNumber), ZtString("2"));
                EXPECT_EQ(DbTextToZt(edges[e].m_ranges[0].m_lastNumber), ZtString("10"));
                EXPECT_EQ(edges[e].m_ranges[0].m_type, 1);
                EXPECT_TRUE(edges[e].m_ranges[0].m_leftSide);
                EXPECT_EQ(DbTextToZt(edges[e].m_ranges[1].m_firstNumber), ZtString("12a"));
                EXPECT_EQ(DbTextToZt(edges[e].m_ranges[1].m_lastNumber), ZtString(""));
                EXPECT_EQ(edges[e].m_ranges[1].m_type, 3);
            }
            EXPECT_EQ(edges[1].m_edge, plain);
            // An edge without house numbers keeps its place in the result with an empty list;
            // leaving it out would shift the entries behind it.
            EXPECT_TRUE(edges[1].m_ranges.empty());
            // The entry taken from the table (first) is the record read by id (third), field by field.
            EXPECT_EQ(edges[0].m_roadName, dbReference<DbRoadName>(5));
            EXPECT_EQ(edges[2].m_roadName, dbReference<DbRoadName>(5));
            // In the first pass this compares the two ways of reading. In the second pass both
            // entries come by id, so it shows that a used-up table still gives complete records.
            for (size_t r = 0; r < 2; r++) {
                const DbHouseNumberRange& taken = edges[0].m_ranges[r];
                const DbHouseNumberRange& read = edges[2].m_ranges[r];
                EXPECT_EQ(taken.m_leftSide, read.m_leftSide) << r;
                EXPECT_EQ(taken.m_mixed, read.m_mixed) << r;
                EXPECT_EQ(taken.m_type, read.m_type) << r;
                EXPECT_EQ(taken.m_offsetLengthFromPointA, read.m_offsetLengthFromPointA) << r;
                EXPECT_EQ(taken.m_refRoutingEdge, read.m_refRoutingEdge) << r;
            }
            // Equal values could both be wrong, so the second range is also checked against what
            // the builder was given: mixed, offset 40 and edge reference 7.
            EXPECT_TRUE(edges[0].m_ranges[1].m_mixed);
            EXPECT_EQ(edges[0].m_ranges[1].m_offsetLengthFromPointA, 40);
            EXPECT_EQ(edges[0].m_ranges[1].m_refRoutingEdge, dbReference<DbRoutingEdge>(7));
        }
    }
    ProDatabase::GetClusterDatabase().close();
}

} // namespace house_number_records_test
