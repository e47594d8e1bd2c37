/*
 * Exercises the TMC stage of the import: the SQL script for a TMC server, the import of traffic
 * patterns and their attachment to routing edges, the builder that finds the pattern files of its
 * sources, the name file reader and the route sorter. The fixture tests put rows into a small
 * cluster database through the free helpers below, let the class under test work on that database,
 * and then read back its files, rows and log. LogCapture holds what was logged and
 * AssertionRecorder counts the assertions raised, so a test can tell a tolerated input, which is
 * only logged, from a reported one. Log lines and file contents are mostly compared word for word,
 * so a changed message or column has to be changed here as well.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLocationId.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficPattern.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/Import/TmcFI/DATReader/NameIdReader.h"
#include "Projects/QVXCreator/Import/TmcFI/RouteSorter.h"
#include "Projects/QVXCreator/Import/TmcFI/TMCServerSQL/TMCServerSQLHandler.h"
#include "Projects/QVXCreator/Import/TmcFI/TrafficPatternBuilder.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/TmcFDNT/TrafficPatternHandlerFDNT.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tmc_stage_test {

namespace {

// Source types as SetPatternSource and ImportPatterns take them. The import stores the type with
// the pattern: the Norvane test below reads 12 back from m_supplier.
const int32_t kNavteq = 0;
const int32_t kTSystems = 11;
const int32_t kNorvane = 12;

// A file that cannot be opened gives an empty string, not an error, so a missing output shows up
// as a failed comparison. Binary mode keeps line ends and Latin-1 bytes as they were written.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the folders above the file first, since an ofstream does not. The stream is a temporary,
// so the file is flushed and closed when the statement ends and can be read at once.
void WriteFile(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Takes the TMC country code, which is not the id of the country: Germany below has the id 49 and
// the TMC code 13.
DbLocationTableEntry Table(uint8_t countryCode, uint8_t tableNumber)
{
    DbLocationTableEntry entry;
    entry.m_countryCodeTMC = countryCode;
    entry.m_locationTableNumberTMC = tableNumber;
    return entry;
}

// The tables are appended in the order given, and the script test relies on it: France lists table
// 32 before table 30, and the rows come out in that order.
void AddCountry(uint8_t id, const char16_t* name, const std::vector<DbLocationTableEntry>& tables)
{
    DbCountryCode country;
    country.m_id = id;
    country.m_name = name;
    for (const DbLocationTableEntry& table : tables)
        country.m_locationTableArray.append(table);
    insert(country);
}

// Fills only the edges from the previous location; the edges to the next one stay empty. The edges
// have to be inserted beforehand, because the location holds references to them. The bool of a
// pair is the direction: with true, a pattern of the location ends up in the edge's A to B list.
dbReference<DbLocationId> AddLocation(int32_t id, uint8_t countryCode, uint8_t table, const dbRectangle& rect = {},
    const std::vector<std::pair<dbReference<DbRoutingEdge>, bool>>& fromPrevious = {})
{
    DbLocationId location;
    location.m_id = id;
    location.m_countryCode = countryCode;
    location.m_locationTableNumber = table;
    location.m_rect = rect;
    for (const auto& [edge, directionAB] : fromPrevious) {
        DbLocationRoutingEdge element;
        element.m_routingEdgeReference = edge;
        element.m_directionAB = directionAB;
        location.m_edgesFromPrevious.append(element);
    }
    return insert(location);
}

// The average speeds matter to the pattern import, which measures slot speeds against them. An
// edge of layer 7 counts as a border edge there and receives no patterns. No nodes are set, so
// these edges are of no use for the route sorter, which has Connect.
dbReference<DbRoutingEdge> AddEdge(uint32_t length, uint8_t speedAtoB, uint8_t speedBtoA, uint8_t layer = 0)
{
    DbRoutingEdge edge;
    edge.m_length = length;
    edge.m_avgSpeedAtoB = speedAtoB;
    edge.m_avgSpeedBtoA = speedBtoA;
    edge.m_layer = layer;
    return insert(edge);
}

// A pattern line: the code and the slot speeds, the first ones given, the rest fill.
std::string PatternLine(const std::string& code, int32_t slots, const std::vector<int>& first, int fill)
{
    // With 24 slots, { 80, 75, 0 } and the fill 50 the line is the code, then 80, 75, 0 and 21
    // times 50. Asking for 23 slots makes a line that is one value short.
    std::string line = code;
    for (int32_t i = 0; i < slots; i++)
        line += "," + std::to_string(i < static_cast<int32_t>(first.size()) ? first[i] : fill);
    return line + "\n";
}

class TmcStageTest : public ::testing::Test {
protected:
    // Has to stay ahead of m_cluster, whose initializer asks it for the path of the database.
    // Members are destroyed in reverse order, so the cluster goes before its folder does.
    TempFolder m_folder;
    ClusterFixtureBuilder m_cluster { m_folder.file("cluster.dbs") };
    ClusterDbConfig m_config { true };
};

} // namespace

// The first column of the script's rows is a running number within the section, and later sections
// refer to those numbers instead of the database's ids. France is country row 2, so both its
// tables carry a 2 in their last column.
TEST_F(TmcStageTest, ServerScriptHasOneTableRowPerCountryTableAndQuotesNames)
{
    AddCountry(49, u"Deutschland", { Table(13, 1) });
    AddCountry(33, u"France", { Table(15, 32), Table(15, 30) });
    // The name covers two conversions: the apostrophe is doubled for SQL, and the o with
    // circumflex becomes the single Latin-1 byte F4.
    AddCountry(225, u"C\u00f4te d'Ivoire", { Table(3, 7) });
    // The Greek capital letter has no place in Latin-1, so it is written as a question mark and
    // logged. A country without tables still gets its country row, but no row in the table
    // section.
    AddCountry(30, u"\u0395llas", {});
    AddLocation(100, 13, 1, dbRectangle(100, 200, 300, 400));
    AddLocation(200, 15, 30, dbRectangle(1, 2, 3, 4));
    AddLocation(300, 9, 9); // no country has this table
    // Comes after the skipped location to show that skipping uses up no number: this one is row 3
    // of its section. It points to table row 2, which is table 32 of country code 15.
    AddLocation(400, 15, 32, dbRectangle(5, 6, 7, 8));

    const std::string path = m_folder.file("tmc.sql");
    TMCServerSQLHandler handler;
    handler.SetConfig(&m_config);
    handler.SetScriptFileName(ZtString(path.c_str()));
    LogCapture log;
    AssertionRecorder recorder;
    ASSERT_TRUE(handler.CreateScript());
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    // The rectangle's values appear in another order than in the constructor: dbRectangle(100,
    // 200, 300, 400) is written as 100, 300, 400, 200. A location's rectangle row comes just
    // before the location's own row and has the same number.
    const std::string expected = "\n #Fill the CountryTable \n"
                                 "INSERT INTO CountryTable VALUES ('1','0','Deutschland'); \n"
                                 "INSERT INTO CountryTable VALUES ('2','0','France'); \n"
                                 "INSERT INTO CountryTable VALUES ('3','0','C\xf4te d''Ivoire'); \n"
                                 "INSERT INTO CountryTable VALUES ('4','0','?llas'); \n"
                                 "\n #Fill the TMCLocationTable \n"
                                 "INSERT INTO TMCLocationTable VALUES ('1','1','3.00','1'); \n"
                                 "INSERT INTO TMCLocationTable VALUES ('2','32','3.00','2'); \n"
                                 "INSERT INTO TMCLocationTable VALUES ('3','30','3.00','2'); \n"
                                 "INSERT INTO TMCLocationTable VALUES ('4','7','3.00','3'); \n"
                                 "\n #Fill the TMCLocation and the Rectangle\n"
                                 "INSERT INTO Rectangle VALUES('1','100','300','400','200'); \n"
                                 "INSERT INTO TMCLocation VALUES ('1','100','1','0','1','0'); \n"
                                 "INSERT INTO Rectangle VALUES('2','1','3','4','2'); \n"
                                 "INSERT INTO TMCLocation VALUES ('2','200','3','0','2','0'); \n"
                                 "INSERT INTO Rectangle VALUES('3','5','7','8','6'); \n"
                                 "INSERT INTO TMCLocation VALUES ('3','400','2','0','3','0'); \n";
    EXPECT_EQ(ReadFile(path), expected);
    EXPECT_TRUE(log.Has("Warning: CountryCode 9 with LocationTableNumber 9 unknown"));
    EXPECT_TRUE(log.Mentions("cannot be written in Latin-1"));
    // The unknown table and the replaced character are matters of data: they are logged, but raise
    // no assertion and do not make CreateScript fail.
    EXPECT_EQ(recorder.Count(), 0u);
}

TEST_F(TmcStageTest, ServerScriptFailuresLeaveNoFile)
{
    LogCapture log;
    TMCServerSQLHandler handler;
    // The folder "missing" is not created, which is what makes opening the script fail once a
    // configuration is set.
    const std::string path = m_folder.file("missing/tmc.sql");
    handler.SetScriptFileName(ZtString(path.c_str()));
    EXPECT_FALSE(handler.CreateScript()); // no configuration: nothing at all
    EXPECT_TRUE(log.Lines().empty());

    // The same handler goes through all three situations, so a failed call must not spoil a later
    // one: after a new file name it writes a complete script.
    handler.SetConfig(&m_config);
    EXPECT_FALSE(handler.CreateScript());
    EXPECT_TRUE(log.Has("Error: can't open File " + path));
    EXPECT_TRUE(log.Has("Error: open File"));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    // Empty tables: each section keeps its header.
    const std::string empty = m_folder.file("empty.sql");
    handler.SetScriptFileName(ZtString(empty.c_str()));
    EXPECT_TRUE(handler.CreateScript());
    EXPECT_EQ(ReadFile(empty),
        "\n #Fill the CountryTable \n\n #Fill the TMCLocationTable \n\n #Fill the TMCLocation and the Rectangle\n");
    // An empty database is worth a warning but is no failure, as CreateScript returned true above.
    EXPECT_TRUE(log.Has("Warning: no CountryCodes are in the clusterDb"));
    EXPECT_TRUE(log.Has("Warning: no LocationId's are in the clusterDb"));
}

// One bit stands for a weekday, beginning with Sunday: U 1, M 2, T 4, W 8, R 16, F 32, S 64. TWR
// is the one group accepted here, 4 + 8 + 16 = 28, while MTWR and SU give 0 and an assertion.
// Letter case is ignored where the tag ends the name, as in tp_m.CSV, but a lower-case tag in the
// middle, as in x_m_y.csv, is not recognised.
TEST(TrafficPatternHandlerFDNT, WeekdayMasksFromFileNames)
{
    struct Case {
        const char* path;
        uint8_t mask;
        bool reported;
    };
    const Case cases[] = {
        { "/tp/tp_U.csv", 1, false },
        { "/tp/tp_M.csv", 2, false },
        { "/tp/tp_m.CSV", 2, false },
        { "/tp/a_T_b.csv", 4, false },
        { "/tp/a_W_b.csv", 8, false },
        { "/tp/x_R.csv", 16, false },
        { "/tp/a_TWR_b.csv", 28, false },
        { "/tp/a_F_b.csv", 32, false },
        { "/tp/x_s.csv", 64, false },
        { "/tp/a_MTWR_b.csv", 0, true },
        { "/tp/a_SU_b.csv", 0, true },
        { "/tp/x_m_y.csv", 0, true },
        { "/tp/plain.csv", 0, true },
    };
    for (const Case& c : cases) {
        // A new recorder for each name, so that the assertion of one case is not counted in the
        // next.
        AssertionRecorder recorder;
        EXPECT_EQ(TrafficPatternHandlerFDNT::WeekdayMaskOf(c.path), c.mask) << c.path;
        EXPECT_EQ(recorder.Count() != 0, c.reported) << c.path;
    }
}

// A code is one hexadecimal digit for the country, two decimal digits for the table, P or N for
// the direction, and the location number. F32N12345 is therefore country 15, table 32, negative,
// location 12345. A bad part raises an assertion, but the others are still read: D0AP04711 loses
// only its table, which becomes 0.
TEST(TrafficPatternHandlerFDNT, TmcCodeParts)
{
    struct Case {
        const char* code;
        uint8_t country;
        uint8_t table;
        bool positive;
        int32_t location;
        bool reported;
    };
    const Case cases[] = {
        { "D01P04711", 13, 1, true, 4711, false },
        { "F32N12345", 15, 32, false, 12345, false },
        { "D01X04711", 13, 1, false, 4711, true }, // unknown direction counts as negative
        { "D0AP04711", 13, 0, true, 4711, true },
        { "", 0, 0, false, 0, true },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        const TrafficPatternHandlerFDNT::TmcCode parts = TrafficPatternHandlerFDNT::ParseTmcCode(c.code);
        EXPECT_EQ(parts.m_countryCode, c.country) << c.code;
        EXPECT_EQ(parts.m_locationTable, c.table) << c.code;
        EXPECT_EQ(parts.m_positiveDirection, c.positive) << c.code;
        EXPECT_EQ(parts.m_locationCode, c.location) << c.code;
        EXPECT_EQ(recorder.Count() != 0, c.reported) << c.code;
    }
    // The USA tag is looked for with its letter case, unlike a weekday tag at the end of a name.
    EXPECT_TRUE(TrafficPatternHandlerFDNT::IsMilesPerHourFile("/p/x_USA_M.csv"));
    EXPECT_FALSE(TrafficPatternHandlerFDNT::IsMilesPerHourFile("/p/x_usa_M.csv"));
}

TEST_F(TmcStageTest, PatternFilesAreCountedCalibratedAndAttached)
{
    // Location 4711 lies on both edges and 4712 on the layer-7 edge alone. That separates a
    // location that can still use one of its edges from one that has none left.
    const dbReference<DbRoutingEdge> edge = AddEdge(1000, 50, 50);
    const dbReference<DbRoutingEdge> border = AddEdge(1000, 50, 50, 7);
    AddLocation(4711, 13, 1, {}, { { edge, true }, { border, true } });
    AddLocation(4712, 13, 1, {}, { { border, true } }); // only a border edge: no usable edges

    const std::string monday = m_folder.file("tp/tp_M.csv");
    const std::string friday = m_folder.file("tp/tp_F.csv");
    // Norvane: header line; slot 0 80 (30 off 50: replaced), slot 1 75 (kept), slot 2 0 (the average).
    WriteFile(monday,
        "code,s\n" + PatternLine("D01P04711", 24, { 80, 75, 0 }, 50) + "\n" + PatternLine("D01P04711", 23, {}, 50)
            + PatternLine("D01P09999", 24, {}, 50) + PatternLine("D01P04712", 24, {}, 50));
    // Friday's line is for the same code as the good line of Monday's file, so it has to join the
    // pattern already stored and not make a second one.
    WriteFile(friday, "code,s\n" + PatternLine("D01P04711", 24, { 20 }, 45));

    TrafficPatternHandlerFDNT handler;
    handler.SetPatternSource(kNorvane);
    ZtStringArray files;
    files.Add(ZtString(monday.c_str()));
    files.Add(ZtString(m_folder.file("tp/gone_M.csv").c_str())); // cannot be opened: skipped
    files.Add(ZtString(friday.c_str()));
    LogCapture log;
    // Short lines, unknown locations and a file that cannot be opened are expected in deliveries:
    // they are logged and the import goes on without an assertion.
    AssertionRecorder recorder;
    EXPECT_EQ(handler.ImportPatterns(files, kNorvane, 60, ZtString("Norvane")), 3);

    EXPECT_TRUE(log.Has("Parsing Norvane Traffic Pattern file " + monday));
    EXPECT_TRUE(log.Has("Error: Could not open file!"));
    EXPECT_TRUE(log.Has("Parsing Norvane Traffic Pattern file " + friday));
    EXPECT_TRUE(log.Has("Traffic pattern file '" + monday + "' has wrong format in line: 4"));
    EXPECT_TRUE(log.Has("Warning: speed=0 in line 2 in file " + monday));
    // Only slot 0 is counted: 80 is 30 away from the average 50, while 75 is 25 away and stays.
    // The zero in slot 2 is replaced by the average too, but has its own warning and is not part
    // of this number.
    EXPECT_TRUE(log.Has("Warning: 1 Traffic pattern (TMC Location='D01P04711') speed values calibrated due to "
                        "significant difference from average speed (50)!"));
    EXPECT_TRUE(log.Has("Warning: TMC location does not affect any edges (TMC location ID =D01P04712)"));
    // Monday's file has four data lines, as the header and the blank line are not counted. Each of
    // them ends differently (imported, wrong format, unknown location, no usable edge), so each
    // share is 1 of 4, or 25 percent. The calibrated share below is taken of the imported patterns
    // only, hence 1 of 1.
    EXPECT_TRUE(log.Has("1 of 4 traffic patterns imported => 25.00% converage "));
    EXPECT_TRUE(log.Has("1 of 4 traffic patterns not imported due to wrong format => 25.00% converage "));
    EXPECT_TRUE(log.Has("1 of 4 traffic patterns not imported due to irrelevant TMC location ID => 25.00% converage "));
    EXPECT_TRUE(log.Has("1 of 4 traffic patterns not imported due to no effecting edges => 25.00% converage "));
    EXPECT_TRUE(log.Has("1 of 1 imported traffic patterns calibrated => 100.00% converage "));

    // Supplier, location and direction identify a pattern. Monday and Friday are two entries
    // within one row, told apart by their masks 2 and 32.
    dbCursor<DbTrafficPattern> patterns;
    ASSERT_EQ(patterns.select(), 1);
    const DbTrafficPattern& pattern = *patterns.get();
    EXPECT_EQ(pattern.m_supplier, kNorvane);
    EXPECT_EQ(pattern.m_id, 4711);
    EXPECT_TRUE(pattern.m_pathDirection);
    ASSERT_EQ(pattern.m_trafficPattern.size(), 2u);
    EXPECT_EQ(pattern.m_trafficPattern[0].m_weekdayMask, 2);
    EXPECT_EQ(pattern.m_trafficPattern[1].m_weekdayMask, 32);
    ASSERT_EQ(pattern.m_trafficPattern[0].m_speedArray.size(), 24u);
    EXPECT_EQ(pattern.m_trafficPattern[0].m_speedArray[0], 50);
    EXPECT_EQ(pattern.m_trafficPattern[0].m_speedArray[1], 75);
    EXPECT_EQ(pattern.m_trafficPattern[0].m_speedArray[2], 50);
    EXPECT_EQ(pattern.m_trafficPattern[1].m_speedArray[0], 50); // 20 is 30 off: calibrated
    EXPECT_EQ(pattern.m_trafficPattern[1].m_speedArray[1], 45);

    // The import only stores the patterns; this separate step enters them at the edges. The
    // location refers to the edge in direction A to B, so the other list stays empty, and the
    // layer-7 edge gets nothing although 4711 refers to it.
    handler.AppendToRoutingEdges();
    dbCursor<DbRoutingEdge> edges;
    EXPECT_EQ(edges.at(edge)->m_trafficPatternsAtoB.size(), 1u);
    EXPECT_TRUE(edges.at(edge)->m_trafficPatternsBtoA.empty());
    EXPECT_TRUE(edges.at(border)->m_trafficPatternsAtoB.empty());
    EXPECT_EQ(handler.GetPostHandlingEdges().GetSize(), 0);
    EXPECT_EQ(recorder.Count(), 0u);
}

// The four cases share one location on an edge with the average speed 100, so the first slot shows
// directly whether a value was converted, kept or replaced by the average.
TEST_F(TmcStageTest, PatternSpeedsByTypeAndUnit)
{
    const dbReference<DbRoutingEdge> edge = AddEdge(1000, 100, 100);
    AddLocation(1, 13, 1, {}, { { edge, true } });
    struct Case {
        int32_t type;
        const char* name;
        std::string text; // the file's lines
        uint16_t slot0;
    };
    // 100 miles per hour are stored as 160. The value 10 is 90 away from the average 100: NAVTEQ's
    // first file keeps it, while Norvane's file gets 100 in its place.
    const Case cases[] = {
        // NAVTEQ stores its first file uncalibrated, miles per hour in US files.
        { kNavteq, "p_USA_M.csv", "h\n" + PatternLine("D01P00001", 24, { 100 }, 60), 160 },
        { kNavteq, "p_DEU_M.csv", "h\n" + PatternLine("D01P00001", 24, { 10 }, 60), 10 },
        // T-Systems: 15-minute slots and no header line.
        { kTSystems, "p_M.csv", PatternLine("D01P00001", 96, { 99 }, 60), 99 },
        { kNorvane, "p_M.csv", "h\n" + PatternLine("D01P00001", 24, { 10 }, 60), 100 },
    };
    for (const Case& c : cases) {
        // All cases write to the same database. Without this the next case would find the previous
        // pattern too, and the check for a single row would fail.
        dbCursor<DbTrafficPattern>(dbCursorForUpdate).removeAll();
        const std::string path = m_folder.file(std::string("src") + std::to_string(c.type) + "/" + c.name);
        WriteFile(path, c.text);
        // A new handler for each case, because the rule for NAVTEQ depends on a file being the
        // first one.
        TrafficPatternHandlerFDNT handler;
        handler.SetPatternSource(c.type);
        ZtStringArray files;
        files.Add(ZtString(path.c_str()));
        // The slot length in minutes decides how many values a line must have: a day of 1440
        // minutes has 96 slots of 15 minutes or 24 slots of 60.
        handler.ImportPatterns(files, c.type, c.type == kTSystems ? 15 : 60, ZtString("src"));
        dbCursor<DbTrafficPattern> patterns;
        ASSERT_EQ(patterns.select(), 1) << c.name;
        EXPECT_EQ(patterns->m_trafficPattern[0].m_speedArray[0], c.slot0) << c.name;
        EXPECT_EQ(patterns->m_trafficPattern[0].m_speedArray.size(), c.type == kTSystems ? 96u : 24u) << c.name;
    }
}

TEST_F(TmcStageTest, BuilderFindsSourceFoldersAndWritesStatistics)
{
    // Year and quarter lead to the folder 2010Q3 below navteq. The last argument is the supplier
    // of the map data: 0 lets the NAVTEQ source through, and the next test uses 1 to shut it out.
    m_cluster.AddClusterConfig(2010, 3, 0);
    const std::string root = m_folder.path().string();
    WriteFile(root + "/navteq/2010Q3/TrafficPatterns/EU/n_M.csv", "h\n" + PatternLine("D01P00001", 24, {}, 70));
    // Written before a_M.csv, though the builder has to list a_M.csv first, so the order comes
    // from sorting the names. The upper-case extension is accepted as well, and readme.txt is left
    // out.
    WriteFile(root + "/tsys/EU/b_F.CSV", PatternLine("D01P00001", 96, {}, 40));
    WriteFile(root + "/tsys/EU/a_M.csv", PatternLine("D01P00001", 96, {}, 40));
    WriteFile(root + "/tsys/EU/readme.txt", "");
    m_config.m_navteqTrafficPatternPath = ZtString((root + "/navteq").c_str());
    // Without its trailing separator the folder is still joined with the region's.
    m_config.m_tSystemsConfigPath = ZtString((root + "/tsys").c_str());
    // This folder does not exist. A source without files is dropped from the list, which leaves
    // two sources.
    m_config.m_norvaneConfigPath = ZtString((root + "/none/").c_str());

    const dbReference<DbRoutingEdge> edge = AddEdge(1000, 60, 60);
    AddLocation(1, 13, 1, {}, { { edge, true } });

    TrafficPatternBuilder builder;
    builder.SetConfig(&m_config);
    builder.SetHandlerCreator([] { return new TrafficPatternHandlerFDNT(); });
    LogCapture log;
    AssertionRecorder recorder;
    builder.Run();
    const WkArrayExtL<TrafficPatternSource>& sources = builder.GetSources();
    ASSERT_EQ(sources.GetSize(), 2);
    EXPECT_EQ(std::string(sources[0].m_name.ToUtf8().GetConstData()), "Navteq");
    EXPECT_EQ(std::string(sources[1].m_name.ToUtf8().GetConstData()), "T-Systems");
    ASSERT_EQ(sources[1].m_files.GetSize(), 2);
    EXPECT_EQ(std::string(sources[1].m_files[0].ToUtf8().GetConstData()), root + "/tsys/EU/a_M.csv");

    dbCursor<DbRoutingEdge> edges;
    // Two T-Systems weekday files of one location make one pattern; NAVTEQ adds its own.
    EXPECT_EQ(edges.at(edge)->m_trafficPatternsAtoB.size(), 2u);

    // Statistics go into a subfolder named after the source. A line has the weekday mask, here 2
    // and 32, and the edge's average per direction; B to A is empty because the location runs
    // along the edge from A to B only. The pattern speeds are still 40, as 20 away from the
    // average 60 is too little for calibration.
    const std::string statistics = m_folder.file("stat");
    builder.WriteStatistics(ZtString(statistics.c_str()));
    const std::string tsys = ReadFile(statistics + "/T-Systems/TP_Stat_RoutingEdge.csv");
    const std::string oid = std::to_string(edge.getOid());
    EXPECT_EQ(tsys,
        "Routing Edge OID;TMC Code;Weekday;Average Speed A->B;Average Speed B->A;MeanTP;MinTP;MaxTP\n" + oid
            + ";D01P00001;2;60;;40;40;40\n" + oid + ";D01P00001;32;60;;40;40;40\n");
    EXPECT_TRUE(std::filesystem::exists(statistics + "/Navteq/TP_Stat_SupraRoutingEdge.csv"));
    EXPECT_EQ(recorder.Count(), 0u);

    // A second run starts from a clean database.
    builder.Run();
    EXPECT_EQ(edges.at(edge)->m_trafficPatternsAtoB.size(), 2u);
    EXPECT_TRUE(log.Has("start cleanning database for traffic patterns ..."));
}

TEST_F(TmcStageTest, NavteqSourceNeedsNavteqData)
{
    m_cluster.AddClusterConfig(2010, 3, 1);
    TrafficPatternBuilder builder;
    builder.SetConfig(&m_config);
    LogCapture log;
    EXPECT_EQ(builder.GetNavteqFiles().GetSize(), 0);
    // The message shows that the supplier ended the search, and not a path that leads nowhere.
    EXPECT_TRUE(log.Has("The GDF supplier is not Navteq, so Navteq traffic pattern not created."));
}

// In the first name the character reference ends in a comma, since a semicolon would end the
// field: &#223, becomes the sharp s. The quotes around the name with id 12 are taken off.
TEST_F(TmcStageTest, NameFileSkipsBlankAndShortLinesAndDecodesReferences)
{
    // Found whatever the letter case of its name; Latin-1 with character references.
    WriteFile(m_folder.file("table/Names.dat"),
        "CID;LID;NID;NAME;NCOMMENT;OFFICIALNAME\n"
        "58;1;10;Stra&#223,e;;\n"
        "\n"
        "58;1;11\n"
        "58;1;12;\"M\xfcnster\";;\n"
        "58;1;13;L'Isle;;\n");
    NameIdReader reader;
    reader.SetFileName(ZtString("NAMES.DAT"));
    reader.SetFolder(ZtString(m_folder.file("table").c_str()));
    LogCapture log;
    AssertionRecorder recorder;
    ASSERT_TRUE(reader.ReadNames());
    // Five lines follow the header; the blank one and the one with three fields are left out.
    EXPECT_EQ(reader.GetNameCount(), 3);
    ZtString name;
    ASSERT_TRUE(reader.FindName(10, name));
    EXPECT_EQ(std::string(name.ToUtf8().GetConstData()), "Stra\u00dfe");
    ASSERT_TRUE(reader.FindName(12, name));
    EXPECT_EQ(std::string(name.ToUtf8().GetConstData()), "M\u00fcnster");
    ASSERT_TRUE(reader.FindName(13, name));
    EXPECT_EQ(std::string(name.ToUtf8().GetConstData()), "L'Isle");
    EXPECT_FALSE(reader.FindName(11, name));
    EXPECT_TRUE(log.Mentions("Skipped line 4 of File"));
    EXPECT_EQ(recorder.Count(), 1u); // the short line
}

namespace {

// A routing edge between two nodes, registered at both as a meeting edge.
dbReference<DbRoutingEdge> Connect(dbReference<DbRoutingNode> a, dbReference<DbRoutingNode> b, uint8_t layer = 0)
{
    DbRoutingEdge edge;
    edge.m_nodeA = a;
    edge.m_nodeB = b;
    edge.m_layer = layer;
    edge.m_length = 100;
    // The edge has to be inserted before the nodes are changed, because they store its reference.
    const dbReference<DbRoutingEdge> reference = insert(edge);
    dbCursor<DbRoutingNode> nodes(dbCursorForUpdate);
    for (dbReference<DbRoutingNode> node : { a, b }) {
        // The append changes the cursor's row, and update() writes it back before the cursor moves
        // to the other node. A node therefore lists its edges in the order of the Connect calls,
        // and the layer-7 test depends on that order.
        nodes.at(node)->m_meetingEdges.append(reference);
        nodes.update();
    }
    return reference;
}

RouteSorter::EdgeList List(const std::vector<dbReference<DbRoutingEdge>>& edges)
{
    RouteSorter::EdgeList list;
    for (const dbReference<DbRoutingEdge>& edge : edges) {
        DbLocationRoutingEdge entry;
        entry.m_routingEdgeReference = edge;
        entry.m_directionAB = true;
        list.append(entry);
    }
    return list;
}

} // namespace

// Nodes 0 to 3 form a plain chain of three edges. Nodes 4 to 7 form a separate part with a layer-7
// edge between nodes 5 and 6, for the walk that has to be stopped.
TEST_F(TmcStageTest, RouteSorterOrdersChainsAndBoundsLayer7Walks)
{
    std::vector<dbReference<DbRoutingNode>> n;
    for (int i = 0; i < 8; i++)
        n.push_back(insert(DbRoutingNode()));
    const dbReference<DbRoutingEdge> ab = Connect(n[0], n[1]);
    const dbReference<DbRoutingEdge> bc = Connect(n[1], n[2]);
    const dbReference<DbRoutingEdge> cd = Connect(n[2], n[3]);

    RouteSorter sorter;
    AssertionRecorder recorder;
    LogCapture log;
    int32_t length = 0;
    // The edges are given out of order and have to come back as ab, bc, cd, with the chain length
    // 3.
    RouteSorter::EdgeList list = List({ cd, ab, bc });
    EXPECT_TRUE(sorter.SortEdges(list, length));
    EXPECT_EQ(length, 3);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].m_routingEdgeReference, ab);
    EXPECT_EQ(list[1].m_routingEdgeReference, bc);
    EXPECT_EQ(list[2].m_routingEdgeReference, cd);

    // A single edge or an empty list leaves nothing to sort, so the result is false; the length
    // still tells how many edges there are, 1 or 0.
    RouteSorter::EdgeList single = List({ cd });
    length = 0;
    EXPECT_FALSE(sorter.SortEdges(single, length));
    EXPECT_EQ(length, 1);
    RouteSorter::EdgeList none;
    length = 0;
    EXPECT_FALSE(sorter.SortEdges(none, length));
    EXPECT_EQ(length, 0);

    // At both ends of a layer-7 edge another edge is looked at first, so the walk would take it back
    // and forth for ever: the step limit ends it with the warning.
    const dbReference<DbRoutingEdge> start = Connect(n[4], n[5]);
    Connect(n[5], n[7]); // a side road at the near end, looked at first
    const dbReference<DbRoutingNode> far = n[6];
    Connect(far, n[7]); // and at the far end
    // Connected last on purpose: node 5 then lists start and the side road before this edge, and
    // node 6 lists its side road before it.
    const dbReference<DbRoutingEdge> top = Connect(n[5], far, 7);
    RouteSorter::EdgeList looping = List({ start, ab });
    length = 0;
    sorter.SortEdges(looping, length);
    EXPECT_TRUE(log.Mentions("RouteSorter.GetChain: Warning in Loop with Node-Oid"));
    // Two edges went in. More than two coming out shows that the walk added layer-7 edges, and the
    // upper limit shows that it was cut short.
    EXPECT_LE(looping.size(), 6u);
    EXPECT_GT(looping.size(), 2u);
    EXPECT_EQ(looping[1].m_routingEdgeReference, top);
    EXPECT_EQ(recorder.Count(), 0u);
}

// The pass over the stored locations sorts and writes those that the set of locations sorted before
// they were written does not hold, and leaves the others as stored; SortLocation sorts as it does.
TEST_F(TmcStageTest, RouteSorterPassesOverTheLocationsSortedAlready)
{
    std::vector<dbReference<DbRoutingNode>> n;
    for (int i = 0; i < 4; i++)
        n.push_back(insert(DbRoutingNode()));
    const dbReference<DbRoutingEdge> ab = Connect(n[0], n[1]);
    const dbReference<DbRoutingEdge> bc = Connect(n[1], n[2]);
    const dbReference<DbRoutingEdge> cd = Connect(n[2], n[3]);
    // Makes the same unsorted location anew at each call, so that the stored ones and the one in
    // memory start out equal.
    auto unsorted = [&]() {
        DbLocationId location;
        location.m_edgesToNext = List({ cd, ab, bc });
        location.m_edgesFromPrevious = List({ bc, ab });
        return location;
    };
    const dbReference<DbLocationId> passed = insert(unsorted());
    const dbReference<DbLocationId> sortedHere = insert(unsorted());

    AssertionRecorder recorder;
    RouteSorter sorter;
    // The set holds object ids of locations to leave alone, so only sortedHere is sorted and
    // written.
    EXPECT_TRUE(sorter.SortRoutingEdges({ passed.getOid() }));
    dbCursor<DbLocationId> locations;
    // A copy, not a reference, as the same cursor moves on to the other location below.
    const DbLocationId left = *locations.at(passed);
    EXPECT_EQ(left.m_edgesToNext[0].m_routingEdgeReference, cd);
    EXPECT_EQ(left.m_nextChainCounter, 0);
    EXPECT_EQ(left.m_previousChainCounter, 0);
    const DbLocationId stored = *locations.at(sortedHere);
    EXPECT_EQ(stored.m_edgesToNext[0].m_routingEdgeReference, ab);
    // The counters hold the chain lengths: three edges to the next location and two from the
    // previous one. In the location passed over they keep the 0 they were stored with.
    EXPECT_EQ(stored.m_nextChainCounter, 3);
    EXPECT_EQ(stored.m_previousChainCounter, 2);

    DbLocationId inMemory = unsorted();
    RouteSorter another;
    // The location itself is not in the database, but its edges and nodes are. The result has to
    // match the pass over the stored rows in order and in both counters.
    another.SortLocation(inMemory);
    ASSERT_EQ(inMemory.m_edgesToNext.size(), stored.m_edgesToNext.size());
    for (size_t i = 0; i < inMemory.m_edgesToNext.size(); i++)
        EXPECT_EQ(inMemory.m_edgesToNext[i].m_routingEdgeReference, stored.m_edgesToNext[i].m_routingEdgeReference);
    ASSERT_EQ(inMemory.m_edgesFromPrevious.size(), stored.m_edgesFromPrevious.size());
    for (size_t i = 0; i < inMemory.m_edgesFromPrevious.size(); i++)
        EXPECT_EQ(inMemory.m_edgesFromPrevious[i].m_routingEdgeReference,
            stored.m_edgesFromPrevious[i].m_routingEdgeReference);
    EXPECT_EQ(inMemory.m_nextChainCounter, stored.m_nextChainCounter);
    EXPECT_EQ(inMemory.m_previousChainCounter, stored.m_previousChainCounter);
    EXPECT_EQ(recorder.Count(), 0u);
}

} // namespace tmc_stage_test
