// The location table files as the readers take them (lines read in blocks and split into byte spans,
// compared with the text splitter), the index of the TMC records beside the lookup through the
// database, and the table's passes that write the neighbours of POFFSETS.DAT with the points of
// POINTS.DAT.
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLocationId.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/Import/TmcFI/DATReader/DATReader.h"
#include "Projects/QVXCreator/Import/TmcFI/TMCHandlerFI.h"
#include "Projects/QVXCreator/Import/TmcFI/TmcNames.h"
#include "Projects/QVXCreator/Import/TmcFI/TmcRecordLookup.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace tmc_table_passes_test {

namespace {

// Binary mode matters for the line tests: carriage returns, Latin-1 bytes and a last line without
// line feed have to reach the reader exactly as given.
void WriteFile(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Latin-1 has one byte per character, so the text of a field can be compared directly with the
// bytes the reader split off.
std::string Latin1(const ZtString& text)
{
    const ZtByteArray bytes = text.ToLatin1();
    return std::string(bytes.GetConstData(), static_cast<size_t>(bytes.GetSize()));
}

// The fields of a line split at ";", each trimmed as the text trims; empty fields count.
std::vector<ZtString> SplitDatLine(const ZtString& line)
{
    std::vector<ZtString> fields;
    int32_t start = 0;
    for (;;) {
        const int32_t end = line.IndexOf(ZtChar(';'), start);
        if (end < 0) {
            // The rest after the last semicolon is a field even when it is empty, so "4;;;" has
            // four fields. Trimming also takes off the line end, which is why callers may pass the
            // line with its line feed.
            fields.push_back(line.Mid(start).Trimmed());
            return fields;
        }
        fields.push_back(line.Mid(start, end - start).Trimmed());
        start = end + 1;
    }
}

// Every data line with its fields, as the base reader gives them.
class LineReader : public DATReader {
public:
    // With one expected field, lines of any number of fields get through, so the splitting can be
    // tested without the short-line rule stepping in.
    LineReader() { SetExpectedFieldCount(1); }

    bool Next()
    {
        static const LineRule rule = { "short line: %d fields, %d expected", 0x10000001, false, false };
        return ReadDataLine(rule, { 0 });
    }
    // Reads every field in both ways, as text and as bytes, and checks that they agree, so each
    // comparison of a line covers both ways of access.
    std::vector<std::string> Fields() const
    {
        std::vector<std::string> fields;
        for (int32_t i = 0; i < FieldCount(); i++) {
            fields.push_back(Latin1(Field(i)));
            EXPECT_EQ(std::string(FieldBytes(i)), fields.back());
        }
        return fields;
    }
    int32_t Line() const { return m_lineNumber; }
};

class TmcDatLinesTest : public ::testing::Test {
protected:
    // Opens a file of the header "A" and the text.
    void Open(LineReader& reader, const std::string& text)
    {
        WriteFile(m_folder.file("table/LINES.DAT"), "A\n" + text);
        reader.SetFolder(ZtString(m_folder.file("table").c_str()));
        reader.SetFileName(ZtString("LINES.DAT"));
        // A failed ASSERT leaves only this helper, not the test that called it; the test would go
        // on with a reader that is not open.
        ASSERT_TRUE(reader.Open());
        ASSERT_TRUE(reader.InitColumns());
    }

    TempFolder m_folder;
};

} // namespace

TEST_F(TmcDatLinesTest, SpaceIsWhatTheTextTrimmingTakes)
{
    // Goes through all byte values, because the reader trims bytes while the expected fields are
    // trimmed as text. A byte on which the two differ would give different fields.
    for (int byte = 0; byte < 256; byte++) {
        const ZtChar character(static_cast<unsigned char>(byte));
        EXPECT_EQ(IsDatSpace(static_cast<unsigned char>(byte)), character.IsSpace() != 0) << "byte " << byte;
    }
}

TEST_F(TmcDatLinesTest, FieldsAreThoseOfTheTextSplitterOverLinesOfAnyLength)
{
    const std::string longField(3 * 65536 + 17, 'x'); // longer than a read block
    // The lines cover trimming by tabs and carriage returns, by the Latin-1 spaces A0 and 85 and
    // by the vertical tab, then empty and quoted fields, fields that stretch over several read
    // blocks, and an end of file without line feed.
    const std::vector<std::string> lines = {
        "1;a;b;c\n",
        " 2 ;\t a \t; b\r\n",
        "3;\xa0x\xa0;\x85y\x85;\x0bz\x0c\n",
        "4;;;\n",
        "5;\"q\";\"\";\xe9t\xe9\n",
        "6;" + longField + ";end\n",
        "7;" + longField + longField + "\n",
        "8;last;no line feed",
    };
    std::string text;
    for (size_t i = 0; i < lines.size(); i++) {
        text += lines[i];
        if (i == 2)
            text += " \t\xa0\r\n"; // a blank line, skipped
    }
    LineReader reader;
    Open(reader, text);
    int32_t expectedLine = 1;
    for (const std::string& line : lines) {
        ASSERT_TRUE(reader.Next()) << line.substr(0, 20);
        expectedLine += line.front() == '4' ? 2 : 1;
        EXPECT_EQ(reader.Line(), expectedLine);
        std::vector<std::string> expected;
        for (const ZtString& field : SplitDatLine(ZtString::FromLatin1(line.data(), static_cast<int32_t>(line.size()))))
            expected.push_back(Latin1(field));
        EXPECT_EQ(reader.Fields(), expected) << line.substr(0, 20);
    }
    EXPECT_FALSE(reader.Next());
    // Reaching the end closes the file without a separate call.
    EXPECT_FALSE(reader.IsOpen());
}

TEST_F(TmcDatLinesTest, ALineAboveOneMebibyteEndsTheFile)
{
    struct Case {
        size_t bytes; // of the second line, its line feed included
        bool read;
    };
    // The limit includes the line feed: a line of exactly 1048576 bytes is still read, and one
    // byte more is refused.
    const Case cases[] = { { 1048576, true }, { 1048577, false } };
    for (const Case& c : cases) {
        LineReader reader;
        // Two bytes of "2;" and the line feed are the 3 taken off, so the whole line has the
        // number of bytes of the case.
        Open(reader, "1;a\n2;" + std::string(c.bytes - 3, 'y') + "\n3;c\n");
        LogCapture log;
        AssertionRecorder assertions;
        ASSERT_TRUE(reader.Next());
        EXPECT_EQ(reader.Next(), c.read) << c.bytes;
        // After the line that is too long the short third one is not returned either: the error
        // ends the reading and does not merely skip a line.
        EXPECT_EQ(reader.Next(), c.read) << c.bytes;
        if (c.read) {
            EXPECT_EQ(reader.Fields(), std::vector<std::string>({ "3", "c" }));
        }
        EXPECT_EQ(log.Has("Error: line 3 of File LINES.DAT is longer than 1048576 bytes"), !c.read) << c.bytes;
        // Next is called more than once after the error, but the assertion is raised only once.
        EXPECT_EQ(assertions.Count(), c.read ? 0u : 1u);
        EXPECT_FALSE(reader.Next());
    }
}

namespace {

class TmcRecordIndexTest : public ::testing::Test {
protected:
    TempFolder m_folder;
    // Declared after m_folder, whose path it needs for the database.
    ClusterFixtureBuilder m_cluster { m_folder.file("cluster.dbs") };
};

} // namespace

TEST_F(TmcRecordIndexTest, FindsWhatTheLookupThroughTheDatabaseFinds)
{
    struct Key {
        int64_t code;
        uint8_t country;
        uint8_t table;
    };
    // Equal keys apart from each other in the table; a code beyond 32 bits stored as the int32 it wraps to.
    const Key stored[] = { { 5, 13, 1 }, { 5, 13, 2 }, { 6, 13, 1 }, { 5, 14, 1 }, { 5, 13, 1 }, { 7, 1, 1 },
        { 5, 13, 1 }, { -1294967296, 13, 1 }, { 0, 13, 1 } };
    for (const Key& key : stored) {
        DbLocationId location;
        location.m_id = static_cast<int32_t>(key.code);
        location.m_countryCode = key.country;
        location.m_locationTableNumber = key.table;
        insert(location);
    }
    // Created after the inserts, so that the rows above are there to be indexed.
    const TmcRecordIndex<DbLocationId> index;
    // Besides stored keys this asks for some that differ in one part only, such as 5, 14, 2, and
    // for 3000000000. That code minus 2 to the power of 32 is -1294967296, the value of a stored
    // row, so index and database have to treat the wrapped code alike.
    const Key asked[] = { { 5, 13, 1 }, { 5, 13, 2 }, { 5, 14, 1 }, { 5, 14, 2 }, { 6, 13, 1 }, { 6, 1, 1 },
        { 7, 1, 1 }, { 8, 13, 1 }, { 3000000000, 13, 1 }, { -1294967296, 13, 1 }, { 0, 13, 1 } };
    for (const Key& key : asked) {
        const std::vector<dbReference<DbLocationId>> expected
            = TmcRecordsWithCode<DbLocationId>(key.code, key.country, key.table);
        const auto found = index.Find(key.code, key.country, key.table);
        // Comparing vectors compares the order too: rows with equal keys have to come in the order
        // in which the database gives them.
        EXPECT_EQ(std::vector<dbReference<DbLocationId>>(found.first, found.last), expected) << key.code;
        EXPECT_EQ(index.First(key.code, key.country, key.table),
            FindTmcRecord<DbLocationId>(key.code, key.country, key.table));
        dbCursor<DbLocationId> cursor;
        dbCursor<DbLocationId> throughDatabase;
        // Two cursors, so that besides the number of rows the current row after selecting can be
        // compared.
        EXPECT_EQ(index.Select(cursor, key.code, key.country, key.table),
            SelectTmcRecords(throughDatabase, key.code, key.country, key.table));
        EXPECT_EQ(cursor.currentId(), throughDatabase.currentId());
    }
    // The key was stored three times with others in between. The fixed number makes sure that the
    // comparisons above did not just match empty results.
    EXPECT_EQ(index.Find(5, 13, 1).size(), 3u);
}

namespace {

constexpr uint8_t kTmcCountry = 13;

class TmcTablePassesTest : public ::testing::Test {
protected:
    TmcTablePassesTest()
    {
        m_cluster.AddClusterConfig(2010, 3, 0);
        for (int32_t code = 1; code <= 4; code++)
            m_locations[code] = AddLocation(code, 1);
        // Has the same code as a location of table 1 but belongs to table 2, so it shows whether a
        // pass writes beyond its own table.
        m_otherTable = AddLocation(1, 2);
        DbString::CreateIndexes();
    }

    // A stage of its own for each run: the counters of unmatched lines are the stage's.
    void Prepare(TMCHandlerFI& stage)
    {
        CountryCodeElement table;
        table.m_countryCode = kTmcCountry;
        table.m_locationTable = 1;
        table.m_nlCountryCode = 49;
        stage.SetConfig(&m_config);
        stage.SetCurrentTable(table);
    }

    static dbReference<DbLocationId> AddLocation(int32_t code, uint8_t table)
    {
        DbLocationId location;
        location.m_id = code;
        location.m_countryCode = kTmcCountry;
        location.m_locationTableNumber = table;
        return insert(location);
    }
    // Lays out the 26 columns of the POINTS.DAT header used below. The name id goes into N1ID, the
    // ninth column, and x into XCOORD.
    static std::string PointLine(int32_t code, int32_t nameId, const std::string& x)
    {
        return "58;1;" + std::to_string(code) + ";P;1;3;;0;" + std::to_string(nameId) + ";0;0;0;0;0;1;1;1;1;1;1;;;" + x
            + ";+5000000;0;1\n";
    }

    TempFolder m_folder;
    ClusterFixtureBuilder m_cluster { m_folder.file("cluster.dbs") };
    ClusterDbConfig m_config { true };
    std::map<int32_t, dbReference<DbLocationId>> m_locations; // of table 1, by code
    dbReference<DbLocationId> m_otherTable; // code 1 of table 2
};

} // namespace

TEST_F(TmcTablePassesTest, NeighboursAreWrittenWithThePointsAndWithoutThem)
{
    const std::string folder = m_folder.file("table/");
    // Location 2 has two lines and the later one counts as a whole: its positive neighbour is 9,
    // which does not exist, so it ends with none and does not keep the 3 of the earlier line.
    WriteFile(folder + "POFFSETS.DAT",
        "CID;TABCD;LCD;NEG_OFF_LCD;POS_OFF_LCD\n"
        "58;1;1;0;2\n"
        "58;1;2;1;3\n"
        "58;1;3;2;4\n"
        "58;1;2;1;9\n" // the later line of a location counts; 9 is no location
        "58;1;4;3;0\n" // a location that POINTS.DAT lacks
        "58;1;8;7;1\n"); // no such location
    WriteFile(folder + "NAMES.DAT",
        "CID;LID;NID;NAME;NCOMMENT;OFFICIALNAME\n58;1;10;Eins;;\n58;1;11;Zwei;;\n58;1;12;Drei;;\n");
    const std::string points = "CID;TABCD;LCD;CLASS;TCD;STCD;JUNCTIONNUMBER;RNID;N1ID;N2ID;POL_LCD;OTH_LCD;SEG_LCD;"
                               "ROA_LCD;INPOS;INNEG;OUTPOS;OUTNEG;PRESENTPOS;PRESENTNEG;DIVERSIONPOS;DIVERSIONNEG;"
                               "XCOORD;YCOORD;INTERRUPTSROAD;URBAN\n"
        + PointLine(1, 10, "+600000") + PointLine(3, 12, "+600003") + PointLine(2, 11, "+600002")
        + PointLine(3, 11, "+600004"); // the later line of a location counts

    // The expected neighbours are given as codes and turned into references later, as the
    // references are known only at run time.
    struct Expected {
        int32_t code;
        int32_t negative; // codes, 0 for none
        int32_t positive;
        const char* name; // null for none
    };
    struct Case {
        const char* what;
        bool points;
        std::vector<Expected> locations;
    };
    const Case cases[] = {
        { "with points", true,
            { { 1, 0, 2, "Eins" }, { 2, 1, 0, "Zwei" }, { 3, 2, 4, "Zwei" }, { 4, 3, 0, nullptr } } },
        { "without points", false,
            { { 1, 0, 2, nullptr }, { 2, 1, 0, nullptr }, { 3, 2, 4, nullptr }, { 4, 3, 0, nullptr } } },
    };
    for (const Case& c : cases) {
        // Removing a file that is not there is no error, so this also works before the first case
        // has written one.
        std::filesystem::remove(folder + "POINTS.DAT");
        if (c.points)
            WriteFile(folder + "POINTS.DAT", points);
        {
            // Both cases run on the same rows. Without clearing neighbours and names, the second
            // case could pass on what the first one left behind. The extra scope ends the writing
            // cursor before the stage starts.
            dbCursor<DbLocationId> all(dbCursorForUpdate);
            for (DbLocationId* location = all.select() ? all.get() : nullptr; location; location = all.next()) {
                location->m_negOffLocationId = location->m_posOffLocationId = dbReference<DbLocationId>();
                location->m_locationName = dbReference<DbString>();
                all.update();
            }
        }
        TMCHandlerFI stage;
        Prepare(stage);
        TmcNameStatistics statistics;
        ASSERT_TRUE(stage.AddLocationIdOffsets(ZtString(folder.c_str()))) << c.what;
        ASSERT_TRUE(stage.BuildNameTable(ZtString(folder.c_str()))) << c.what;
        // Without POINTS.DAT this returns false, yet the neighbours have to be stored all the
        // same; only the names are missing then.
        EXPECT_EQ(stage.UpdateLocationsFromPoints(49, ZtString(folder.c_str()), statistics), c.points) << c.what;

        dbCursor<DbLocationId> locations;
        dbCursor<DbString> strings;
        for (const Expected& e : c.locations) {
            const DbLocationId& location = *locations.at(m_locations[e.code]);
            auto reference
                = [this](int32_t code) { return code == 0 ? dbReference<DbLocationId>() : m_locations[code]; };
            EXPECT_EQ(location.m_negOffLocationId, reference(e.negative)) << c.what << " " << e.code;
            EXPECT_EQ(location.m_posOffLocationId, reference(e.positive)) << c.what << " " << e.code;
            // An ASSERT, because the name's reference is followed in the next lines and must not
            // be null there.
            ASSERT_EQ(location.m_locationName.isNull(), e.name == nullptr) << c.what << " " << e.code;
            if (e.name != nullptr) {
                EXPECT_EQ(Latin1(ZtString(strings.at(location.m_locationName)->m_text)), e.name) << c.what;
            }
        }
        const DbLocationId& other = *locations.at(m_otherTable);
        EXPECT_TRUE(other.m_negOffLocationId.isNull() && other.m_posOffLocationId.isNull()) << c.what;
        // The line for location 8 counts as one unmatched line. Its negative neighbour 7 does not
        // exist either but is not counted, which leaves that counter at 0. The one unmatched
        // positive neighbour is the 9 of location 2.
        EXPECT_EQ(stage.GetUnmatchedMainOffsets(), 1u) << c.what;
        EXPECT_EQ(stage.GetUnmatchedPositiveOffsets(), 1u) << c.what;
        EXPECT_EQ(stage.GetUnmatchedNegativeOffsets(), 0u) << c.what;
    }
}

} // namespace tmc_table_passes_test
