// The pieces of the TMC stage one at a time: type mappers, version filter, location table readers,
// the location-code transform's reference handling, junction candidates and ramp numbers, and the
// supra lists of the locations.
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLocationId.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/RdsTmcElementFI.h"
#include "Projects/QVXCreator/Import/TmcFI/DATReader/AreaReferenceReader.h"
#include "Projects/QVXCreator/Import/TmcFI/DATReader/LinearReferenceReader.h"
#include "Projects/QVXCreator/Import/TmcFI/DATReader/LocationPointsReader.h"
#include "Projects/QVXCreator/Import/TmcFI/ExitEntranceHandlerFI.h"
#include "Projects/QVXCreator/Import/TmcFI/PointLocationTypeMapper.h"
#include "Projects/QVXCreator/Import/TmcFI/RdsTmcFilter.h"
#include "Projects/QVXCreator/Import/TmcFI/SupraTMCHandler.h"
#include "Projects/QVXCreator/Import/TmcFI/TMCBuilder/TMCAreaBuilderFI.h"
#include "Projects/QVXCreator/Import/TmcFI/TMCBuilder/TMCLinearBuilderFI.h"
#include "Projects/QVXCreator/Import/TmcFI/TMCHandlerFI.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Missing parent folders are created first, because an output stream does not create them. Binary
// mode keeps "\n" as one byte on each platform. The stream is a temporary that closes at the end
// of its statement, so the text is on disk before a reader opens the file.
void WriteFile(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The conversion yields a temporary, so its characters are copied into the returned string before
// the statement ends and the temporary is destroyed.
std::string Utf8(const ZtString& text)
{
    return std::string(text.ToUtf8().GetConstData());
}

} // namespace

// The three mappers follow one scheme: type times 100, plus the subtype where that type knows it.
// Class P, 1/15 gives 115, while 1/16 and 1/0 fall back to 100. An unknown type or a class foreign
// to the mapper gives 0. The rows sit on both sides of such limits, so moving a limit by one
// breaks a row.
TEST(TmcTypeMappers, TypesFromClassTcdAndStcd)
{
    // One row shape serves all three tables, but each loop compares a single result column: point,
    // area or linear, according to the mapper it calls.
    struct Case {
        char locationClass;
        uint8_t tcd;
        uint8_t stcd;
        int32_t point; // PointLocationTypeMapper
        uint16_t area; // GetAreaType
        uint16_t linear; // GetLinearType
    };
    // Each row gives one class to the mapper of that class; the other two see a class they refuse.
    const Case points[] = {
        { 'A', 1, 1, 0, 0, 0 },
        { 'P', 1, 1, 101, 0, 0 },
        { 'P', 1, 15, 115, 0, 0 },
        { 'P', 1, 16, 100, 0, 0 },
        { 'P', 1, 0, 100, 0, 0 },
        { 'P', 2, 1, 201, 0, 0 },
        { 'P', 2, 2, 202, 0, 0 },
        { 'P', 2, 3, 200, 0, 0 },
        { 'P', 3, 1, 301, 0, 0 },
        { 'P', 3, 47, 347, 0, 0 },
        { 'P', 3, 48, 300, 0, 0 },
        { 'P', 4, 1, 0, 0, 0 },
    };
    // The last known subtypes are 15 for type 1, 2 for type 2 and 47 for type 3; the next number
    // up gives the round hundred. Type 4 is unknown for points and gives 0, not 400.
    PointLocationTypeMapper mapper;
    // The type and subtype are uint8_t, which a stream prints as characters, so they are cast to
    // int to be readable in a failure message.
    for (const Case& c : points)
        EXPECT_EQ(mapper.GetType(c.locationClass, c.tcd, c.stcd), c.point)
            << c.locationClass << int(c.tcd) << "/" << int(c.stcd);

    // For areas the rows show a subtype surviving in types 5, 6 and 9: 6/8 gives 608, but 6/9
    // gives 600. Other known types drop it, so 1/7 gives 100. Type 4 is a gap between known types
    // and gives 0, as 13 does beyond the end.
    const Case areas[] = {
        { 'A', 1, 7, 0, 100, 0 },
        { 'A', 2, 0, 0, 200, 0 },
        { 'A', 3, 9, 0, 300, 0 },
        { 'A', 4, 1, 0, 0, 0 },
        { 'A', 5, 1, 0, 501, 0 },
        { 'A', 5, 2, 0, 502, 0 },
        { 'A', 5, 3, 0, 500, 0 },
        { 'A', 6, 3, 0, 603, 0 },
        { 'A', 6, 8, 0, 608, 0 },
        { 'A', 6, 9, 0, 600, 0 },
        { 'A', 7, 1, 0, 700, 0 },
        { 'A', 8, 1, 0, 800, 0 },
        { 'A', 9, 2, 0, 902, 0 },
        { 'A', 9, 5, 0, 900, 0 },
        { 'A', 10, 1, 0, 1000, 0 },
        { 'A', 11, 1, 0, 1100, 0 },
        { 'A', 12, 1, 0, 1200, 0 },
        { 'A', 13, 1, 0, 0, 0 },
        { 'L', 1, 1, 0, 0, 0 },
    };
    for (const Case& c : areas)
        EXPECT_EQ(TMCAreaBuilderFI::GetAreaType(c.locationClass, c.tcd, c.stcd), c.area)
            << c.locationClass << int(c.tcd) << "/" << int(c.stcd);

    // For linears, types 1, 2 and 6 keep a known subtype: 1/4 gives 104 and 1/5 gives 100. Types
    // 3, 4 and 5 ignore it, so 3/2 gives 300.
    const Case linears[] = {
        { 'L', 1, 1, 0, 0, 101 },
        { 'L', 1, 4, 0, 0, 104 },
        { 'L', 1, 5, 0, 0, 100 },
        { 'L', 2, 1, 0, 0, 201 },
        { 'L', 2, 2, 0, 0, 202 },
        { 'L', 2, 7, 0, 0, 200 },
        { 'L', 3, 2, 0, 0, 300 },
        { 'L', 4, 0, 0, 0, 400 },
        { 'L', 5, 9, 0, 0, 500 },
        { 'L', 6, 1, 0, 0, 601 },
        { 'L', 6, 2, 0, 0, 602 },
        { 'L', 6, 3, 0, 0, 600 },
        { 'L', 7, 1, 0, 0, 0 },
        { 'A', 1, 1, 0, 0, 0 },
    };
    for (const Case& c : linears)
        EXPECT_EQ(TMCLinearBuilderFI::GetLinearType(c.locationClass, c.tcd, c.stcd), c.linear)
            << c.locationClass << int(c.tcd) << "/" << int(c.stcd);
}

// Two wordings are told apart: a class the mapper does not handle is named alone, while an unknown
// type is named with its class. The linear builder therefore rejects 'P' as a class, although the
// point mapper knows it.
TEST(TmcTypeMappers, UnknownClassesAndTypesAreLogged)
{
    LogCapture log;
    PointLocationTypeMapper points;
    EXPECT_EQ(points.GetType('X', 1, 1), 0);
    EXPECT_EQ(points.GetType('P', 9, 1), 0);
    EXPECT_EQ(TMCAreaBuilderFI::GetAreaType('A', 4, 1), 0);
    EXPECT_EQ(TMCLinearBuilderFI::GetLinearType('L', 8, 1), 0);
    EXPECT_EQ(TMCLinearBuilderFI::GetLinearType('P', 1, 1), 0);
    // The whole list is compared, so an extra line, a missing line or a different order fails too.
    // The lines stand in the order of the five calls above.
    EXPECT_EQ(log.Lines(),
        (std::vector<std::string> { "Unknown class-Type X", "Unknown Type 9 in class-Type P ('P')",
            "Unknown Type 4 in class-Type A ('A')", "Unknown Type 8 in class-Type L ('L')", "Unknown class-Type P" }));
    // Class "A" is an area: a point mapper gives 0 without a word.
    log.Clear();
    // Type 9 is unknown to this mapper as well, as the second call above shows. No message here
    // means that the class is judged before the type.
    EXPECT_EQ(points.GetType('A', 9, 9), 0);
    EXPECT_TRUE(log.Lines().empty());
}

namespace {

// The filter of table 1 of TMC country 13 in the internal country 49, configured with one version.
class RdsTmcFilterTest : public ::testing::Test {
protected:
    // The fixture's filter already exists when this runs and was given the address of m_config, so
    // an element added here still takes effect in a later Filter call.
    void Configure(const char* version)
    {
        CountryCodeElement table = Key();
        table.m_versionNumber = ZtString(version);
        m_config.m_tmcElements.SetAt(table, ZtString("/tables/D01/"));
    }
    // Supplier 0, release 7.2 and country 49 must agree with the arguments of the filter's
    // constructor and of Filter, or the table is not the one being filtered. The version is left
    // unset, and GetCounts still finds the counts with this key, so the lookup does not depend on
    // it.
    static CountryCodeElement Key()
    {
        CountryCodeElement key;
        key.m_countryCode = 13;
        key.m_locationTable = 1;
        key.m_supplier = 0;
        key.m_majorRelease = 7;
        key.m_minorRelease = 2;
        key.m_nlCountryCode = 49;
        return key;
    }
    // The version goes in twice: m_name is what the filter judges and m_text is what Texts reads
    // back. With takesPart false, m_hasName is cleared, which makes the filter pass the code over.
    static RdsTmcElementFI Code(const char* version, bool takesPart = true, uint8_t table = 1)
    {
        RdsTmcElementFI code;
        code.m_countryCode = 13;
        code.m_tableNumber = table;
        code.m_name = ZtString(version);
        code.m_hasName = takesPart;
        code.m_text = ZtString(version); // tells the codes apart below
        return code;
    }
    // Gives the surviving codes in array order, so a comparison covers both the selection and the
    // order. A code without a version gets an asterisk, as in "4.0*".
    static std::vector<std::string> Texts(const WkArrayExtL<RdsTmcElementFI>& codes)
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < codes.GetSize(); i++)
            texts.push_back(Utf8(codes[i].m_text) + (codes[i].m_hasName ? "" : "*"));
        return texts;
    }

    // Must be declared before m_filter, whose initializer takes its address. Members are built in
    // declaration order and destroyed in reverse, so the filter never outlives its configuration.
    ClusterDbConfig m_config { true };
    RdsTmcFilter m_filter { &m_config, 0, 7, 2 };
};

} // namespace

// Filtering and reporting are checked as two steps on one filter: Filter removes codes and counts
// them, then ReportVersions writes those counts out. Each case builds its own configuration and
// filter, so counts from one case cannot show up in the report of the next.
TEST_F(RdsTmcFilterTest, KeepsTheConfiguredVersionAndReportsTheOthers)
{
    struct Case {
        const char* configured;
        std::vector<const char*> versions;
        std::vector<std::string> kept;
        std::vector<std::string> report; // after the table line, in any order
        std::vector<std::string> absent;
        size_t assertions;
    };
    // Shared start of the check line; a case appends the rest, giving for instance "... wanted
    // version is 5.0, removed version 5.1."
    const std::string check = "Please check TMC-Version for NLCC=49, CC=13, LTN=1: wanted version is ";
    // A version other than the configured one is removed in any case, but the check line appears
    // just for one that counts as newer. 5.1 against 5.0 gets the line and 4.9 does not. Length is
    // weighed before text order: "10.0" would sort before "9.0" as text, yet it is longer and
    // counts as newer.
    const Case cases[] = {
        // Two adjacent codes to be removed both go.
        { "5.0", { "5.1", "5.1", "5.0", "5.0" }, { "5.0", "5.0" },
            { "   version 5.0 added 2 times", "   version 5.1 removed 2 times", check + "5.0, removed version 5.1." },
            {}, 0 },
        { "5.0", { "4.9", "5.0" }, { "5.0" }, { "   version 4.9 removed 1 times" },
            { check + "5.0, removed version 4.9." }, 0 },
        // Longer, though it sorts before.
        { "9.0", { "10.0", "9.0" }, { "9.0" }, { check + "9.0, removed version 10.0." }, {}, 0 },
        // Only the letter case differs: the configured version.
        { "5.0a", { "5.0A" }, { "5.0A" }, { "   version 5.0a added 1 times" }, {}, 0 },
        // No code had the configured version: listed with 0, no check line for it, and reported.
        { "5.0", { "4.0" }, {}, { "   version 5.0 removed 0 times", "   version 4.0 removed 1 times" },
            { check + "5.0, removed version 5.0.", check + "5.0, removed version 4.0." }, 1 },
    };
    // The fixture's own m_filter stays unused here, since the configured version changes from row
    // to row.
    for (const Case& c : cases) {
        ClusterDbConfig config(true);
        CountryCodeElement table = Key();
        table.m_versionNumber = ZtString(c.configured);
        config.m_tmcElements.SetAt(table, ZtString("/tables/D01/"));
        RdsTmcFilter filter(&config, 0, 7, 2);
        WkArrayExtL<RdsTmcElementFI> codes;
        for (const char* version : c.versions)
            codes.Add(Code(version));
        filter.Filter(49, codes);
        EXPECT_EQ(Texts(codes), c.kept) << c.configured << " " << c.versions.front();

        // Both recorders start after Filter has run, so they hold what ReportVersions produces
        // alone. The fixed positions 0 and 1 checked below rely on that.
        LogCapture log;
        AssertionRecorder assertions;
        filter.ReportVersions();
        // A fatal check, because the next two statements index the first two lines and would read
        // past the end of a shorter list.
        ASSERT_GE(log.Lines().size(), 2u);
        EXPECT_EQ(log.Lines()[0], "*** Checking TMC versions found in GDF");
        EXPECT_EQ(log.Lines()[1],
            "TMC versions found for NLCC=49, CC=13, LTN=1 (wanted version is " + std::string(c.configured) + "):");
        for (const std::string& line : c.report)
            EXPECT_TRUE(log.Has(line)) << line;
        for (const std::string& line : c.absent)
            EXPECT_FALSE(log.Has(line)) << line;
        // One assertion is expected when a table was met but no code carried the configured
        // version, as in the last row; removing other versions does not raise one.
        EXPECT_EQ(assertions.Count(), c.assertions) << c.configured << " " << c.versions.front();
    }
}

// Three codes take the three ways through the filter: one without a version and one of an
// unconfigured table stay, and 4.2, which belongs to the configured table but differs from 5.0,
// goes.
TEST_F(RdsTmcFilterTest, CodesOutsideTheFilteringPassUncounted)
{
    Configure("5.0");
    WkArrayExtL<RdsTmcElementFI> codes;
    codes.Add(Code("4.0", false)); // the proxy gave no version
    codes.Add(Code("4.1", true, 2)); // table 2 is not configured
    codes.Add(Code("4.2"));
    m_filter.Filter(49, codes);
    EXPECT_EQ(Texts(codes), (std::vector<std::string> { "4.0*", "4.1" }));
    const RdsTmcFilter::VersionCounts* counts = m_filter.GetCounts(Key());
    // Fatal, so that a null pointer is not followed in the next check.
    ASSERT_NE(counts, nullptr);
    EXPECT_EQ(counts->GetCount(), 2); // the configured version and 4.2
    CountryCodeElement other = Key();
    other.m_locationTable = 2;
    // A table that is not configured has no counts at all, which is told by null and not by an
    // empty list, even though a code of table 2 went through Filter.
    EXPECT_EQ(m_filter.GetCounts(other), nullptr);
    // Another internal country is another table.
    WkArrayExtL<RdsTmcElementFI> elsewhere;
    // The same version was just removed for country 49. It survives for 33 because the country
    // passed to Filter is part of what identifies a table.
    elsewhere.Add(Code("4.2"));
    m_filter.Filter(33, elsewhere);
    EXPECT_EQ(elsewhere.GetSize(), 1);
}

namespace {

// The readers work on real files: Prepare writes one into the temporary folder and points a reader
// at it. The test then calls Open, InitColumns and the entry getter in that order, since columns
// are located from the header before lines are read.
class TmcReaderTest : public ::testing::Test {
protected:
    // A template, so that the point, area and linear readers can share it; it needs just the four
    // setters called below. It does not open the file. An expected field count, where a reader
    // takes one, is set by the test itself.
    template<class Reader> void Prepare(Reader& reader, const char* file, const std::string& text)
    {
        WriteFile(m_folder.file(std::string("table/") + file), text);
        CountryCodeElement table;
        // Differs on purpose from the 58 in the CID column of the test lines, so a reader that
        // took the country from the file would be noticed.
        table.m_countryCode = 13;
        table.m_locationTable = 1;
        reader.SetTable(table);
        reader.SetConfig(&m_config);
        reader.SetFolder(ZtString(m_folder.file("table").c_str()));
        reader.SetFileName(ZtString(file));
    }

    TempFolder m_folder;
    // Readers receive the address of this object. They are locals of the test bodies and are gone
    // before the fixture's members are destroyed.
    ClusterDbConfig m_config { true };
};

// POINTS.DAT columns, shuffled, with one the reader does not know.
const char* const kPointsHeader = "XCOORD;CID;TABCD;LCD;CLASS;TCD;STCD;JUNCTIONNUMBER;RNID;N1ID;N2ID;POL_LCD;OTH_LCD;"
                                  "SEG_LCD;ROA_LCD;INPOS;INNEG;OUTPOS;OUTNEG;PRESENTPOS;PRESENTNEG;DIVERSIONPOS;"
                                  "DIVERSIONNEG;YCOORD;INTERRUPTSROAD;URBAN;EXTRA\n";

// The values follow kPointsHeader column by column, 27 in all, so a change to one needs the same
// change in the other. XCOORD comes first and YCOORD 24th, which shows that columns are found by
// name. The id columns hold different numbers, 20 to 41, so a mix-up between two of them is
// visible.
std::string PointLine(const std::string& x, const std::string& y, const std::string& lcd = "7",
    const std::string& cls = "P", const std::string& urban = "1")
{
    return x + ";58;1;" + lcd + ";" + cls + ";1;3;;0;20;21;30;31;40;41;1;1;1;1;1;1;;;" + y + ";0;" + urban + ";x\n";
}

} // namespace

// Five lines cover the ways a coordinate can be written: whole number, decimal, empty, leading
// zeros and not a number. One entry object is reused throughout, so a field the reader failed to
// set would show the value of an earlier line.
TEST_F(TmcReaderTest, PointsReadTheirColumnsAndCoordinates)
{
    LocationPointsReader reader;
    Prepare(reader, "POINTS.DAT",
        std::string(kPointsHeader) + PointLine("1234567", "+5012345")
            + PointLine("12.34567", "-999.5", "8", "\"A\"", "0") + PointLine("", "+5012345", "9")
            + PointLine("+00935467", "48.5", "10") + PointLine("1x", "48.5", "11"));
    ASSERT_TRUE(reader.Open());
    ASSERT_TRUE(reader.InitColumns());
    LocationPointEntry entry;
    // Started after the header was accepted, so the counts below belong to reading entries.
    AssertionRecorder assertions;
    LogCapture log;

    ASSERT_TRUE(reader.GetLocationPointEntry(entry));
    EXPECT_EQ(entry.m_countryCode, 13); // the configured code, not the CID
    EXPECT_EQ(entry.m_locationTableNumber, 1);
    EXPECT_EQ(entry.m_locationCode, 7u);
    EXPECT_EQ(entry.m_class, 'P');
    EXPECT_EQ(entry.m_type, 1);
    EXPECT_EQ(entry.m_subtype, 3);
    EXPECT_EQ(entry.m_firstNameId, 20u);
    EXPECT_EQ(entry.m_secondNameId, 21u);
    EXPECT_EQ(entry.m_areaCode, 30u);
    EXPECT_EQ(entry.m_otherAreaCode, 31u);
    EXPECT_EQ(entry.m_segmentCode, 40u);
    EXPECT_EQ(entry.m_roadCode, 41u);
    EXPECT_TRUE(entry.m_urban);
    // A coordinate without a decimal point is in hundred-thousandths of a degree: 1234567 / 100000
    // = 12.34567. A leading plus sign is accepted, so "+5012345" becomes 50.12345.
    EXPECT_DOUBLE_EQ(entry.m_longitude, 12.34567);
    EXPECT_DOUBLE_EQ(entry.m_latitude, 50.12345);

    ASSERT_TRUE(reader.GetLocationPointEntry(entry));
    EXPECT_EQ(entry.m_class, 'A'); // quotes removed
    EXPECT_FALSE(entry.m_urban);
    // With a decimal point the text is taken as degrees without scaling. The value equals that of
    // the first line, though it was written in the other form.
    EXPECT_DOUBLE_EQ(entry.m_longitude, 12.34567);
    EXPECT_DOUBLE_EQ(entry.m_latitude, -999.5);

    ASSERT_TRUE(reader.GetLocationPointEntry(entry)); // an empty XCOORD
    // An empty XCOORD sets both coordinates to 0, although YCOORD is filled in this line. The line
    // still counts as an entry, and no assertion is raised for it.
    EXPECT_EQ(entry.m_longitude, 0.0);
    EXPECT_EQ(entry.m_latitude, 0.0);

    ASSERT_TRUE(reader.GetLocationPointEntry(entry));
    // Leading zeros do not change the scale: 935467 / 100000 = 9.35467. The latitude of the same
    // line is a decimal, so the form is decided for each coordinate by itself.
    EXPECT_DOUBLE_EQ(entry.m_longitude, 9.35467);
    EXPECT_DOUBLE_EQ(entry.m_latitude, 48.5);
    EXPECT_EQ(assertions.Count(), 0u);

    // A coordinate that does not parse does not end the reading: the getter still returns true and
    // the other fields are filled. The trouble shows in the log line, which quotes the text, and
    // in one assertion.
    ASSERT_TRUE(reader.GetLocationPointEntry(entry));
    EXPECT_EQ(entry.m_locationCode, 11u);
    EXPECT_TRUE(
        log.Has("Error in LocationPointsReader::GetLocationPointEntry ReturnToken was not ok, for m_xcoord_column=1x"));
    EXPECT_EQ(assertions.Count(), 1u);
    // The end of the file is told by false, with no further line to read after the fifth.
    EXPECT_FALSE(reader.GetLocationPointEntry(entry));
}

// InitColumns looks up column names with exact spelling and letter case. A missing required name
// refuses the file with a log line and one assertion, while extra columns such as X or EXTRA are
// accepted.
TEST_F(TmcReaderTest, HeadersNeedEveryColumnSpelledExactly)
{
    struct Case {
        const char* file;
        std::string header;
        bool accepted;
    };
    const std::string points = kPointsHeader;
    std::string lowerX = points;
    // XCOORD is the first column, so replacing the first six characters changes the case of that
    // one name and nothing else.
    lowerX.replace(0, 6, "xcoord");
    // Both headers given for a file have the same number of columns, so a refusal comes from a
    // name and not from the count. In SEGMENTS.DAT the road number may be absent, but RNID may
    // not.
    const Case cases[] = {
        { "POINTS.DAT", points, true }, { "POINTS.DAT", lowerX, false },
        { "ADMINISTRATIVEAREA.DAT", "CID;TABCD;LCD;CLASS;TCD;STCD;NID;POL_LCD\n", true },
        { "ADMINISTRATIVEAREA.DAT", "CID;TABCD;LCD;CLASS;TCD;STCD;NID;POLLCD\n", false },
        { "SEGMENTS.DAT", "CID;TABCD;LCD;CLASS;TCD;STCD;RNID;N1ID;N2ID;POL_LCD;X\n", true }, // no ROADNUMBER
        { "SEGMENTS.DAT", "CID;TABCD;LCD;CLASS;TCD;STCD;ROADNUMBER;N1ID;N2ID;POL_LCD;X\n", false }, // no RNID
    };
    for (const Case& c : cases) {
        LogCapture log;
        AssertionRecorder assertions;
        bool accepted = false;
        // Copied into a string so that == compares the text; on two char pointers it would compare
        // addresses.
        const std::string file = c.file;
        if (file == "POINTS.DAT") {
            LocationPointsReader reader;
            Prepare(reader, c.file, c.header);
            ASSERT_TRUE(reader.Open());
            accepted = reader.InitColumns();
        } else if (file == "SEGMENTS.DAT") {
            LinearReferenceReader reader;
            // Matches the 11 names in both SEGMENTS.DAT headers above.
            reader.SetExpectedFieldCount(11);
            Prepare(reader, c.file, c.header);
            ASSERT_TRUE(reader.Open());
            accepted = reader.InitColumns();
        } else {
            AreaReferenceReader reader;
            reader.SetExpectedFieldCount(8);
            Prepare(reader, c.file, c.header);
            ASSERT_TRUE(reader.Open());
            accepted = reader.InitColumns();
        }
        EXPECT_EQ(accepted, c.accepted) << c.header;
        EXPECT_EQ(log.Mentions("Error: not all tables of File"), !c.accepted) << c.header;
        EXPECT_EQ(assertions.Count(), c.accepted ? 0u : 1u) << c.header;
    }
}

// Lines that cannot be used are skipped inside the getter, so a caller sees complete entries or
// the end of the file. The expected field count set before Open is what a line is measured
// against.
TEST_F(TmcReaderTest, AreaAndLinearEntries)
{
    AreaReferenceReader areas;
    // The number of columns in the header below. A line must split into as many fields, which is
    // what rejects the five-field line for location 101.
    areas.SetExpectedFieldCount(8);
    Prepare(areas, "OTHERAREAS.DAT",
        "CID;TABCD;LCD;CLASS;TCD;STCD;NID;POL_LCD\n"
        "58;1;100;A;6;3;500;0\n"
        "\n"
        "58;1;101;A;7\n"
        "58;1;102;\"A\";9;2;501;100\n");
    ASSERT_TRUE(areas.Open());
    ASSERT_TRUE(areas.InitColumns());
    AreaReferenceEntry area;
    LogCapture log;
    AssertionRecorder assertions;
    ASSERT_TRUE(areas.GetAreaEntry(area));
    EXPECT_EQ(area.m_locationCode, 100u);
    EXPECT_EQ(area.m_countryCode, 13);
    EXPECT_EQ(area.m_nameId, 500u);
    EXPECT_EQ(area.m_class, 'A');
    EXPECT_EQ(area.m_type, 6);
    EXPECT_EQ(area.m_subtype, 3);
    EXPECT_EQ(area.m_areaCode, 0u);
    // The blank and the short line are passed over.
    ASSERT_TRUE(areas.GetAreaEntry(area));
    EXPECT_EQ(area.m_locationCode, 102u);
    EXPECT_EQ(area.m_type, 9);
    EXPECT_EQ(area.m_areaCode, 100u);
    EXPECT_FALSE(areas.GetAreaEntry(area));
    // The short line is the one reported: it has 5 fields where 8 are expected. The blank line
    // adds no assertion, as the count of 1 shows.
    EXPECT_TRUE(log.Has("Error: Differences in TokenizeCounter 5 to m_columnCounter 8"));
    EXPECT_EQ(assertions.Count(), 1u);

    LinearReferenceReader roads;
    // One more than in the 11-column SEGMENTS.DAT headers, because this file has ROADNUMBER and
    // PES_LEV but no extra X.
    roads.SetExpectedFieldCount(12);
    Prepare(roads, "ROADS.DAT",
        "CID;TABCD;LCD;CLASS;TCD;STCD;ROADNUMBER;RNID;N1ID;N2ID;POL_LCD;PES_LEV\n"
        "58;1;200;L;1;1;\"A 7\";10;11;12;100;0\n"
        "58;1;201;L;2;2;\"\";0;13;0;0;0\n"
        "58;1;202;L;6;1;B 27;0;0;0;0;0\n");
    ASSERT_TRUE(roads.Open());
    ASSERT_TRUE(roads.InitColumns());
    LinearReferenceEntry road;
    ASSERT_TRUE(roads.GetLinearEntry(road));
    EXPECT_EQ(road.m_locationCode, 200u);
    // The quotes around the field are dropped and the blank inside it is kept; the unquoted B 27
    // further down reads the same way.
    EXPECT_EQ(Utf8(road.m_roadNumber), "A 7");
    EXPECT_EQ(road.m_roadNameId, 10u);
    EXPECT_EQ(road.m_firstNameId, 11u);
    EXPECT_EQ(road.m_secondNameId, 12u);
    EXPECT_EQ(road.m_areaCode, 100u);
    EXPECT_EQ(road.m_class, 'L');
    // A quoted empty road number leaves the previous line's value.
    ASSERT_TRUE(roads.GetLinearEntry(road));
    EXPECT_EQ(Utf8(road.m_roadNumber), "A 7");
    EXPECT_EQ(road.m_firstNameId, 13u);
    // The ids are overwritten from the second line, here from 10 to 0, so the carry-over concerns
    // the road number and not the whole entry.
    EXPECT_EQ(road.m_roadNameId, 0u);
    ASSERT_TRUE(roads.GetLinearEntry(road));
    EXPECT_EQ(Utf8(road.m_roadNumber), "B 27");
    EXPECT_EQ(road.m_type, 6);
    EXPECT_FALSE(roads.GetLinearEntry(road));
}

namespace {

class TmcTransformTest : public ::testing::Test {
protected:
    // Cases with direction 0 or 2 end in the list to the next location, those with direction 1 in
    // the list from the previous one. The edge counts as taken from A to B when sign and
    // orientation are equal: sign 0 with orientation 1 gives "BA", and sign 0 with orientation 0
    // gives "AB".
    static LocationReference Reference(int32_t code, uint8_t direction, uint8_t sign = 1, uint8_t orientation = 1,
        uint8_t country = 13, uint8_t table = 1)
    {
        LocationReference reference;
        reference.m_locationCode = code;
        reference.m_countryCode = country;
        reference.m_locationTableNumber = table;
        reference.m_direction = direction;
        reference.m_sign = sign;
        reference.m_orientation = orientation;
        return reference;
    }
    // Country code and table stay unset; the caller fills them to match the reference it is about
    // to add.
    static CountryCodeElement Element(int32_t nlCountryCode)
    {
        CountryCodeElement element;
        element.m_supplier = 0;
        element.m_nlCountryCode = nlCountryCode;
        return element;
    }
    // The location's lists: to next and from previous, as edge direction flags ("AB"/"BA", "i" when internal).
    static std::pair<std::vector<std::string>, std::vector<std::string>> Lists(
        int32_t code, uint8_t country, uint8_t table)
    {
        dbCursor<DbLocationId> cursor;
        dbQuery query;
        query = "m_id =", code, "and m_countryCode =", static_cast<int32_t>(country),
        "and m_locationTableNumber =", static_cast<int32_t>(table);
        // No record and more than one record both come back as two empty lists. A case that
        // expects entries therefore also proves that exactly one record exists for the three key
        // values.
        if (cursor.select(query) != 1)
            return {};
        auto texts = [](const dbArray<DbLocationRoutingEdge>& edges) {
            std::vector<std::string> out;
            for (const DbLocationRoutingEdge& e : edges)
                out.push_back(std::string(e.m_directionAB ? "AB" : "BA") + (e.m_internalLocation ? "i" : ""));
            return out;
        };
        return { texts(cursor->m_edgesToNext), texts(cursor->m_edgesFromPrevious) };
    }

    TempFolder m_folder;
    // Declared after m_folder, because its initializer asks that folder for the path and members
    // are built in declaration order.
    ClusterFixtureBuilder m_cluster { m_folder.file("cluster.dbs") };
    TMCHandlerFI m_stage;
};

} // namespace

// References of an edge are first collected by AddLocationReference and then written to the
// location records by LinkLocationsToEdge, which needs the edge to be stored already. The cases
// check what is refused while collecting, what is merged before linking, and which tables are
// noted on the way.
TEST_F(TmcTransformTest, ReferencesOfOneEdgeAreRepairedDeduplicatedAndLinked)
{
    struct Case {
        const char* name;
        int32_t nlCountryCode;
        std::vector<LocationReference> references;
        // The result of AddLocationReference for each reference, by position. False means it was
        // refused, as a repeat of one already collected or for country code 0 inside a known
        // country.
        std::vector<bool> added;
        int32_t code; // the location looked at
        uint8_t country;
        uint8_t table;
        std::vector<std::string> toNext;
        std::vector<std::string> fromPrevious;
        size_t tables;
    };
    // The database lives through all cases, so each row uses a location code of its own; a shared
    // code would mix the lists of two rows. In the first row both references are accepted, yet a
    // single "AB" without the internal mark remains. In the repaired row the record is looked up
    // under country 4, though 5 was given.
    const Case cases[] = {
        { "plus and P: the plus stays", 49, { Reference(100, 3), Reference(100, 1) }, { true, true }, 100, 13, 1, {},
            { "AB" }, 1 },
        { "minus twice: linked once", 49, { Reference(101, 0, 0), Reference(101, 0, 0) }, { true, false }, 101, 13, 1,
            { "BA" }, {}, 1 },
        { "N alone: internal, towards next", 49, { Reference(102, 2, 1, 0) }, { true }, 102, 13, 1, { "BAi" }, {}, 1 },
        { "same code and direction, other table: both kept", 49,
            { Reference(103, 0, 1, 1, 13, 1), Reference(103, 0, 1, 1, 13, 2) }, { true, true }, 103, 13, 1, { "AB" },
            {}, 2 },
        { "repaired in Italy", 39, { Reference(26806, 1, 1, 1, 5, 9) }, { true }, 26806, 4, 9, {}, { "AB" }, 1 },
        { "not repaired elsewhere", 49, { Reference(26807, 1, 1, 1, 5, 9) }, { true }, 26807, 5, 9, {}, { "AB" }, 1 },
        { "country 75: linked, no table", 75, { Reference(104, 0) }, { true }, 104, 13, 1, { "AB" }, {}, 0 },
        { "no country: linked, country code 0 too, no table", 0, { Reference(105, 1, 0, 0, 0) }, { true }, 105, 0, 1,
            {}, { "AB" }, 0 },
        { "country code 0 in a country: dropped", 49, { Reference(106, 1, 0, 0, 0) }, { false }, 106, 0, 1, {}, {}, 0 },
        { "minus and plus of one location: one record with both lists", 49, { Reference(107, 0, 0), Reference(107, 1) },
            { true, true }, 107, 13, 1, { "BA" }, { "AB" }, 1 },
    };
    for (const Case& c : cases) {
        // A fresh stage for each case, so the table list counted below starts empty.
        TMCHandlerFI stage;
        LogCapture log;
        for (size_t i = 0; i < c.references.size(); i++) {
            CountryCodeElement element = Element(c.nlCountryCode);
            // Country and table are copied from the reference, so the element and the reference
            // always name the same table.
            element.m_countryCode = c.references[i].m_countryCode;
            element.m_locationTable = c.references[i].m_locationTableNumber;
            EXPECT_EQ(stage.AddLocationReference(element, c.references[i]), c.added[i]) << c.name << " " << i;
        }
        DbRoutingEdge edge;
        const dbReference<DbRoutingEdge> reference = insert(edge);
        const bool linked = stage.LinkLocationsToEdge(reference, dbRectangle());
        // Linking reports true when at least one list entry was written. With its one reference
        // refused, the row for location 106 gets false.
        EXPECT_EQ(linked, c.toNext.size() + c.fromPrevious.size() > 0) << c.name;
        const auto lists = Lists(c.code, c.country, c.table);
        EXPECT_EQ(lists.first, c.toNext) << c.name;
        EXPECT_EQ(lists.second, c.fromPrevious) << c.name;
        EXPECT_EQ(stage.GetTableList().GetSize(), static_cast<int32_t>(c.tables)) << c.name;
        // The collected references are cleared by linking, also when there were none to link, so
        // the next edge does not inherit them.
        EXPECT_EQ(stage.GetReferences().GetSize(), 0) << c.name;
        // Rows 26806 and 26807 carry the same codes, country 5 and table 9, and differ in the
        // internal country. The message must therefore appear for 39 and stay away for 49.
        EXPECT_EQ(
            log.Mentions("TMC Repair: for LocationId 26806 with NLCountryCode 39, TMC_CC 5 (now 4) and LTN 9 (now "
                         "9) have been changed !"),
            c.nlCountryCode == 39)
            << c.name;
        EXPECT_EQ(log.Has("Warning: nlCountryCode INVALID found"), c.nlCountryCode == 0) << c.name;
    }
}

// Two edges with overlapping rectangles join location 7 one after the other. The second must
// extend the existing record and its rectangle, not create a second record or replace the first
// values.
TEST_F(TmcTransformTest, AnEdgeWidensTheLocationItJoins)
{
    CountryCodeElement element = Element(49);
    element.m_countryCode = 13;
    element.m_locationTable = 1;
    dbRectangle first;
    first.boundary[dbRectangle::minX] = 10;
    first.boundary[dbRectangle::minY] = 20;
    first.boundary[dbRectangle::maxX] = 30;
    first.boundary[dbRectangle::maxY] = 40;
    dbRectangle second;
    second.boundary[dbRectangle::minX] = 25;
    second.boundary[dbRectangle::minY] = 5;
    second.boundary[dbRectangle::maxX] = 50;
    second.boundary[dbRectangle::maxY] = 35;
    for (const dbRectangle& rect : { first, second }) {
        // The same reference is accepted again for the second edge, because linking the first edge
        // emptied the collected list. Without that it would be refused as a repeat.
        ASSERT_TRUE(m_stage.AddLocationReference(element, Reference(7, 0, 0, 1)));
        DbRoutingEdge edge;
        ASSERT_TRUE(m_stage.LinkLocationsToEdge(insert(edge), rect));
    }
    EXPECT_EQ(m_stage.GetLinkCount(), 2);
    EXPECT_EQ(m_stage.GetTableList().GetSize(), 1);
    dbCursor<DbLocationId> cursor;
    // Fatal, because the lines below read through the cursor. Exactly one row also shows that both
    // edges went to the same record.
    ASSERT_EQ(static_cast<int>(cursor.select("m_id = 7")), 1);
    EXPECT_EQ(cursor->m_edgesToNext.size(), 2u);
    const dbRectangle& rect = cursor->m_rect;
    // The result is the union of both rectangles, taken side by side: min(10, 25) = 10, min(20, 5)
    // = 5, max(30, 50) = 50 and max(40, 35) = 40. Neither input has all four values.
    EXPECT_EQ(rect.boundary[dbRectangle::minX], 10);
    EXPECT_EQ(rect.boundary[dbRectangle::minY], 5);
    EXPECT_EQ(rect.boundary[dbRectangle::maxX], 50);
    EXPECT_EQ(rect.boundary[dbRectangle::maxY], 40);
}

namespace {

class SupraTmcTest : public ::testing::Test {
protected:
    // Sets the links from the routing edge upwards. The way back, from the supra edge to its
    // routing edges, is written separately by List, and a location gets an entry when both agree.
    static dbReference<DbRoutingEdge> Edge(
        dbReference<DbSupraRoutingEdge> supra, dbReference<DbSupraRoutingNode> node = {})
    {
        DbRoutingEdge edge;
        edge.m_partOfSupraEdge = supra;
        edge.m_partOfSupraNode = node;
        return insert(edge);
    }
    static dbReference<DbSupraRoutingEdge> Supra(bool border = false)
    {
        DbSupraRoutingEdge supra;
        supra.m_borderEdge = border;
        return insert(supra);
    }
    // Lists the routing edges (all taken from A to B) in the supra edge.
    static void List(dbReference<DbSupraRoutingEdge> supra, const std::vector<dbReference<DbRoutingEdge>>& edges)
    {
        // Supra edge and routing edge refer to each other, so one must be stored before the other
        // is known. The supra edge is inserted empty, the edges pointing to it follow, and this
        // update cursor then adds the list to the stored record.
        dbCursor<DbSupraRoutingEdge> cursor(dbCursorForUpdate);
        DbSupraRoutingEdge& record = *cursor.at(supra);
        for (const dbReference<DbRoutingEdge>& edge : edges) {
            DirectedRoutingEdge part;
            part.m_edge = edge;
            part.m_directionAB = true;
            record.m_routingEdges.append(part);
        }
        cursor.update();
    }
    static DbLocationRoutingEdge Taken(dbReference<DbRoutingEdge> edge, bool directionAB)
    {
        DbLocationRoutingEdge entry;
        entry.m_routingEdgeReference = edge;
        entry.m_directionAB = directionAB;
        return entry;
    }
    static DbLocationJunctionEdge Junction(dbReference<DbRoutingEdge> edge, uint8_t type, uint8_t ramp)
    {
        DbLocationJunctionEdge entry;
        entry.m_routingEdgeReference = edge;
        entry.m_directionAB = true;
        entry.m_type = type;
        entry.m_rampNumber = ramp;
        return entry;
    }

    TempFolder m_folder;
    ClusterFixtureBuilder m_cluster { m_folder.file("cluster.dbs") };
};

} // namespace

// The handler turns a location's routing edges into supra edges and supra nodes. This setup brings
// together edges sharing a supra edge, a border supra edge, an edge lying in a node alone and an
// edge its supra edge does not list; the expected counts follow from these.
TEST_F(SupraTmcTest, LocationsLearnTheirSupraEdgesAndNodes)
{
    DbSupraRoutingNode nodeRecord;
    const dbReference<DbSupraRoutingNode> node = insert(nodeRecord);
    const dbReference<DbSupraRoutingEdge> motorway = Supra();
    const dbReference<DbSupraRoutingEdge> border = Supra(true);
    const dbReference<DbSupraRoutingEdge> stranger = Supra();
    const dbReference<DbRoutingEdge> e1 = Edge(motorway);
    const dbReference<DbRoutingEdge> e2 = Edge(motorway);
    const dbReference<DbRoutingEdge> e3 = Edge(border, node);
    const dbReference<DbRoutingEdge> e4 = Edge({}, node);
    const dbReference<DbRoutingEdge> e5 = Edge(stranger); // its supra edge does not list it
    List(motorway, { e1, e2 });
    List(border, { e3 });
    // The list of this supra edge is not empty but names e1 instead of e5, so looking up e5 in it
    // finds nothing and raises the one assertion.
    List(stranger, { e1 });

    DbLocationId record;
    record.m_id = 7;
    record.m_countryCode = 13;
    record.m_locationTableNumber = 1;
    // Two edges of one supra edge give one entry; e4 lies in the supra node only.
    for (const DbLocationRoutingEdge& entry : { Taken(e1, true), Taken(e2, false), Taken(e4, true) })
        record.m_edgesToNext.append(entry);
    for (const DbLocationRoutingEdge& entry : { Taken(e5, true), Taken(e2, false) })
        record.m_edgesFromPrevious.append(entry);
    record.m_posJunctionEdges.append(Junction(e3, 2, 4)); // a border supra edge: its node counts
    record.m_negJunctionEdges.append(Junction(e1, 1, 3));
    const dbReference<DbLocationId> location = insert(record);
    // A second location whose edge belongs to no supra edge and no supra node. It leaves the
    // counters untouched and makes UpdateLocation return false at the end.
    DbLocationId bare;
    bare.m_id = 8;
    bare.m_edgesToNext.append(Taken(Edge({}), true));
    const dbReference<DbLocationId> plain = insert(bare);

    SupraTMCHandler handler;
    LogCapture log;
    AssertionRecorder assertions;
    ASSERT_TRUE(handler.InsertSupraLayerValues());
    // One entry towards the next location, where e1 and e2 merge into the motorway, and one from
    // the previous location through e2. e4 has no supra edge and e5 is not listed, so neither
    // counts.
    EXPECT_EQ(handler.GetLocationEdgeCounter(), 2);
    // The junction entry of e1 counts; that of e3 is filtered because its supra edge is a border
    // edge.
    EXPECT_EQ(handler.GetJunctionEdgeCounter(), 1);
    EXPECT_EQ(assertions.Count(), 1u); // e5
    EXPECT_TRUE(
        log.Has("SupraTMCHandler::AddSupraJunction: Filtered SupraBorderEdge OID " + std::to_string(border.getOid())
            + " for LocationId 7 (LTN 1; CC 13; OID " + std::to_string(location.getOid()) + ")"));
    EXPECT_TRUE(log.Has("Counter number of SupraRoutingEdges for LocationEdges: 2"));

    dbCursor<DbLocationId> cursor;
    // Read back from the database, because the local record is a copy from before the handler ran.
    const DbLocationId& result = *cursor.at(location);
    ASSERT_EQ(result.m_supraEdgesToNext.size(), 1u);
    EXPECT_EQ(result.m_supraEdgesToNext[0].m_supraRoutingEdgeReference, motorway);
    // e1 is listed from A to B in the motorway and is taken that way, so the motorway is too. e2,
    // taken from B to A, adds no second entry on this side.
    EXPECT_TRUE(result.m_supraEdgesToNext[0].m_directionAB);
    ASSERT_EQ(result.m_supraEdgesFromPrevious.size(), 1u);
    EXPECT_FALSE(result.m_supraEdgesFromPrevious[0].m_directionAB); // against the supra edge
    EXPECT_TRUE(result.m_posSupraJunctionEdges.empty());
    ASSERT_EQ(result.m_negSupraJunctionEdges.size(), 1u);
    // Type and ramp number are carried over unchanged from the junction entry of e1.
    EXPECT_EQ(result.m_negSupraJunctionEdges[0].m_type, 1);
    EXPECT_EQ(result.m_negSupraJunctionEdges[0].m_rampNumber, 3);
    ASSERT_EQ(result.m_posSupraNodes.size(), 1u);
    EXPECT_EQ(result.m_posSupraNodes[0].m_supraRoutingNodeReference, node);
    // One node entry gathers both marks: the junction mark comes from e3, whose border edge was
    // itself filtered, and the location mark from e4.
    EXPECT_TRUE(result.m_posSupraNodes[0].m_isPartOfJunction);
    EXPECT_TRUE(result.m_posSupraNodes[0].m_isPartOfLocation);
    EXPECT_TRUE(result.m_negSupraNodes.empty());
    EXPECT_FALSE(handler.UpdateLocation(plain));
}

// Reaching 32 supra edges on one side, or 16 junction supra edges, is logged as a warning but
// nothing is cut off.
TEST_F(SupraTmcTest, CrowdedSidesAreLoggedAndKept)
{
    DbLocationId record;
    record.m_id = 9;
    record.m_countryCode = 13;
    record.m_locationTableNumber = 1;
    for (int32_t i = 0; i < 32; i++) {
        // Each routing edge gets a supra edge of its own. Edges of one supra edge would merge into
        // a single entry, and the number 32 would never be reached.
        const dbReference<DbSupraRoutingEdge> supra = Supra();
        const dbReference<DbRoutingEdge> edge = Edge(supra);
        List(supra, { edge });
        record.m_edgesToNext.append(Taken(edge, true));
        // The first 16 edges are used for the junction side as well, which brings that list
        // exactly to the number in its own warning.
        if (i < 16)
            record.m_negJunctionEdges.append(Junction(edge, 1, static_cast<uint8_t>(i)));
    }
    const dbReference<DbLocationId> location = insert(record);
    SupraTMCHandler handler;
    LogCapture log;
    ASSERT_TRUE(handler.UpdateLocation(location));
    const std::string oid = std::to_string(location.getOid());
    EXPECT_TRUE(log.Has("SupraTMCHandler::AddSupraLocationEdge: Warning for LocationId 9 (LTN 1; CC 13; OID " + oid
        + "); numberOfSupraRoutingEdges = 32"));
    EXPECT_TRUE(log.Has("SupraTMCHandler::AddSupraJunction: Warning for LocationId 9 (LTN 1; CC 13; OID " + oid
        + "); numberOfSupraJunctionRoutingEdges = 16"));
    dbCursor<DbLocationId> cursor;
    EXPECT_EQ(cursor.at(location)->m_supraEdgesToNext.size(), 32u);
    EXPECT_EQ(cursor.at(location)->m_negSupraJunctionEdges.size(), 16u);
}

namespace {

class ExitEntranceTest : public ::testing::Test {
protected:
    // Shape of an edge seen from the junction node. A speed of 0 closes that direction, so the two
    // speeds also express one-way and two-way.
    struct CandidateEdge {
        bool atA; // the junction node is the edge's node A (else node B)
        uint8_t speedAtoB;
        uint8_t speedBtoA;
        uint8_t layer;
        bool motorway;
        bool ramp;
    };
    dbReference<DbRoutingEdge> AddCandidate(const CandidateEdge& shape, dbReference<DbRoutingEdge> cloneOf = {})
    {
        DbRoutingEdge edge;
        edge.m_nodeA = shape.atA ? m_node : m_far;
        edge.m_nodeB = shape.atA ? m_far : m_node;
        edge.m_avgSpeedAtoB = shape.speedAtoB;
        edge.m_avgSpeedBtoA = shape.speedBtoA;
        edge.m_layer = shape.layer;
        edge.m_motorway = shape.motorway;
        edge.m_cloneOf = cloneOf;
        // The routing edge has no ramp mark of its own here; being a ramp comes from a guidance
        // edge, which has to be stored first so that it can be referenced.
        if (shape.ramp) {
            DbGuidanceEdge guidance;
            guidance.m_ramp = true;
            edge.m_guidanceEdges.append(insert(guidance));
        }
        return insert(edge);
    }
    // The entries as "direction/type" (1/2: from A to B, exit), with the ramp number when asked.
    std::vector<std::string> Entries(bool numbers = false)
    {
        std::vector<std::string> out;
        for (const DbLocationJunctionEdge& entry : m_handler.GetJunctions())
            out.push_back(std::to_string(entry.m_directionAB ? 1 : 0) + "/" + std::to_string(entry.m_type)
                + (numbers ? "#" + std::to_string(entry.m_rampNumber) : ""));
        return out;
    }

    TempFolder m_folder;
    ClusterFixtureBuilder m_cluster { m_folder.file("cluster.dbs") };
    // Inserted while the fixture is being built, so both nodes must stay declared after m_cluster,
    // which sets up the database they go into.
    dbReference<DbRoutingNode> m_node = insert(DbRoutingNode());
    dbReference<DbRoutingNode> m_far = insert(DbRoutingNode());
    // Collects junction entries over successive calls until the list is cleared, which the tests
    // do between independent cases.
    ExitEntranceHandlerFI m_handler;
};

} // namespace

// Leaving the node gives an exit, type 2, and arriving gives an entrance, type 1. At node A the
// way from A to B leads away, so it gives "1/2"; at node B the same way arrives and gives "1/1". A
// two-way edge gives both, the exit first.
TEST_F(ExitEntranceTest, CandidatesGiveEntriesByTheirEndAndOpenDirections)
{
    struct Case {
        const char* name;
        CandidateEdge edge;
        bool rampsOnly;
        int32_t locationType;
        std::vector<std::string> entries;
    };
    // The rows for the closed edge and the top layer, 7, are marked as ramps, so their rejection
    // is not due to a missing ramp. A motorway edge is skipped for location type 301 but accepted
    // for 305; at type 314 a ramp is accepted.
    const Case cases[] = {
        { "A, one-way away", { true, 50, 0, 0, false, false }, false, 0, { "1/2" } },
        { "A, two-way: exit, then entrance", { true, 50, 50, 0, false, false }, false, 0, { "1/2", "0/1" } },
        { "A, one-way towards", { true, 0, 50, 0, false, false }, false, 0, { "0/1" } },
        { "B, one-way towards", { false, 50, 0, 0, false, false }, false, 0, { "1/1" } },
        { "B, one-way away", { false, 0, 50, 0, false, false }, false, 0, { "0/2" } },
        { "B, two-way: exit, then entrance", { false, 50, 50, 0, false, false }, false, 0, { "0/2", "1/1" } },
        { "closed both ways", { true, 0, 0, 0, false, true }, false, 0, {} },
        { "top layer", { true, 50, 0, 7, false, true }, false, 0, {} },
        { "ramps only, a side road", { true, 50, 0, 0, false, false }, true, 0, {} },
        { "ramps only, a ramp", { true, 50, 0, 0, false, true }, true, 0, { "1/2" } },
        { "motorway junction, the motorway", { true, 50, 0, 0, true, false }, false, 301, {} },
        { "motorway junction, a ramp", { true, 50, 0, 0, false, true }, false, 314, { "1/2" } },
        { "other location, a motorway", { true, 50, 0, 0, true, false }, false, 305, { "1/2" } },
    };
    for (const Case& c : cases) {
        // The handler keeps entries from the previous case, so the list is emptied before the
        // comparison of the whole list below.
        m_handler.GetJunctions().clear();
        DbLocationId location;
        location.m_type = c.locationType;
        const dbReference<DbRoutingEdge> edge = AddCandidate(c.edge);
        EXPECT_EQ(
            m_handler.CheckJunctionCandidate(edge, m_node, location, c.rampsOnly, ExitEntranceHandlerFI::InnerNode),
            !c.entries.empty())
            << c.name;
        EXPECT_EQ(Entries(), c.entries) << c.name;
        for (const DbLocationJunctionEdge& entry : m_handler.GetJunctions()) {
            EXPECT_EQ(entry.m_routingEdgeReference, edge) << c.name;
            // 255 stands for "not numbered yet"; numbers are given later by NumberRamps, once all
            // candidates are known.
            EXPECT_EQ(entry.m_rampNumber, 255) << c.name;
        }
    }

    // An edge that does not touch the node.
    m_handler.GetJunctions().clear();
    // Open in both directions and on layer 0, so the refusal below can come from the node alone:
    // the edge joins m_node and m_far, but a newly inserted node is asked for.
    const dbReference<DbRoutingEdge> elsewhere = AddCandidate({ true, 50, 50, 0, false, false });
    LogCapture log;
    AssertionRecorder assertions;
    EXPECT_FALSE(m_handler.CheckJunctionCandidate(
        elsewhere, insert(DbRoutingNode()), DbLocationId(), false, ExitEntranceHandlerFI::InnerNode));
    EXPECT_TRUE(log.Has(
        "Error: Junction-OID " + std::to_string(elsewhere.getOid()) + " has not the same routingNodeReference"));
    EXPECT_EQ(assertions.Count(), 1u);
}

// Exits and entrances are counted separately, each from 0, in list order. A clone takes the number
// of the edge it was cloned from and uses up none of its own.
TEST_F(ExitEntranceTest, RampsAreNumberedPerKindAndShareTheirCloneNumber)
{
    const CandidateEdge away { true, 50, 0, 0, false, true };
    const CandidateEdge towards { true, 0, 50, 0, false, true };
    const dbReference<DbRoutingEdge> first = AddCandidate(away);
    const dbReference<DbRoutingEdge> entrance = AddCandidate(towards);
    const dbReference<DbRoutingEdge> second = AddCandidate(away);
    const dbReference<DbRoutingEdge> cloneOfFirst = AddCandidate(away, first);
    const dbReference<DbRoutingEdge> original = AddCandidate(away);
    const dbReference<DbRoutingEdge> cloneBeforeOriginal = AddCandidate(away, original);
    DbLocationId location;
    // The order decides the numbers. cloneBeforeOriginal comes ahead of original, so numbering has
    // to work when the clone is met before the edge it refers to.
    for (const dbReference<DbRoutingEdge>& edge :
        { first, entrance, second, cloneOfFirst, cloneBeforeOriginal, original })
        ASSERT_TRUE(m_handler.CheckJunctionCandidate(edge, m_node, location, false, ExitEntranceHandlerFI::InnerNode));
    AssertionRecorder assertions;
    // Runs after all candidates are collected, since a clone may refer to an entry further down
    // the list.
    m_handler.NumberRamps();
    // Exits: first 0, second 1, the clone of first 0 again, then the last pair shares 2. The
    // entrance in second place starts its own count at 0.
    EXPECT_EQ(Entries(true), (std::vector<std::string> { "1/2#0", "0/1#0", "1/2#1", "1/2#0", "1/2#2", "1/2#2" }));
    EXPECT_EQ(assertions.Count(), 0u);

    // A clone whose edge is not on the list keeps its place unnumbered, reported.
    m_handler.GetJunctions().clear();
    // The inner edge is stored in the database but never offered as a candidate, so the clone
    // refers to an edge that has no entry on the list.
    ASSERT_TRUE(m_handler.CheckJunctionCandidate(
        AddCandidate(away, AddCandidate(away)), m_node, location, false, ExitEntranceHandlerFI::InnerNode));
    m_handler.NumberRamps();
    EXPECT_EQ(Entries(true), (std::vector<std::string> { "1/2#255" }));
    // The recorder has been running since before the first numbering and stood at 0 after it, so
    // this one assertion comes from the clone without a partner.
    EXPECT_EQ(assertions.Count(), 1u);
}
