// The TMC and traffic-pattern stages run by the pipeline driver against the throw-away MariaDB store:
// a motorway whose road elements carry RDS-TMC codes, the location table files of its table, weekday
// pattern files, and the TMC server script loaded into the test server.
#include "Projects/QVXCreator/Import/tests/RoutingStageTestSupport.h"
#include "Projects/QVXCreator/Import/tests/WithStore/StageRunSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbAreaReference.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLinearReference.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLocationId.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/Fixtures/GdfAdminFixtures.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/GeocodingConfigGenerator.h"
#include "Projects/QVXCreator/Export/ExportPOIs/POIConfigGenerator.h"
#include "Projects/QVXCreator/Export/ExportRoadNames/RoadNameConfigGenerator.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingGuidanceConfigGenerators.h"
#include "Projects/QVXCreator/Export/ExportTMC/SharedConfigGenerator.h"
#include "Projects/QVXCreator/Export/ExportTMC/TMCLocationTableWriter.h"
#include "Projects/QVXCreator/Import/TmcFI/TMCServerSQL/TMCServerSQLHandler.h"
#include "Projects/QVXCreator/tests/QVXFileReader.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBCondensedOffsetArrayWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBLocationElementValue.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace tmc_stage_with_store_test {

using namespace StoreTest;
using RoutingTest::EdgeOf;

namespace {

constexpr int32_t kGermany = 49;

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string Text(const ZtString& text)
{
    return Utf8(text);
}

// The location table 1 of Germany (CID 58): locations 1, 2 and 3 along the A1 (road 20, segment 21)
// in the administrative area 10 and the other area 11. Latin-1 text, files named in any letter case.
void WriteLocationTable(const std::string& folder, const std::string& table = "58;1")
{
    // The rows below are written for CID 58, table 1.
    const auto in = [&table](std::string text) {
        for (size_t at = text.find("58;1;"); at != std::string::npos; at = text.find("58;1;", at + table.size() + 1))
            text.replace(at, 5, table + ";");
        return text;
    };
    WriteText(
        folder + "/LOCATIONDATASETS.DAT", in("CID;TABCD;DCOMMENT;VERSION;VERSIONDESCRIPTION\n58;1;;9.1;release\n"));
    WriteText(folder + "/Names.dat",
        in("CID;LID;NID;NAME;NCOMMENT;OFFICIALNAME\n"
           "58;1;100;Deutschland;;\n"
           "58;1;101;\"M\xfcnster\";;\n"
           "58;1;102;Kreuz Nord;;\n"
           "\n"
           "58;1;103\n"
           "58;1;104;Stra&#223,enkreuz;;\n"
           "58;1;105;Rheinland;;\n"
           "58;1;106;Dreieck S\xfc"
           "d;;\n"));
    WriteText(folder + "/poffsets.DAT",
        in("CID;TABCD;LCD;NEG_OFF_LCD;POS_OFF_LCD\n58;1;1;0;2\n58;1;2;1;3\n58;1;3\n58;1;3;2;0\n"));
    WriteText(
        folder + "/ADMINISTRATIVEAREA.DAT", in("CID;TABCD;LCD;CLASS;TCD;STCD;NID;POL_LCD\n58;1;10;A;1;0;100;0\n"));
    WriteText(folder + "/OTHERAREAS.DAT", in("CID;TABCD;LCD;CLASS;TCD;STCD;NID;POL_LCD\n58;1;11;A;9;0;105;10\n"));
    WriteText(folder + "/ROADS.DAT",
        in("CID;TABCD;LCD;CLASS;TCD;STCD;ROADNUMBER;RNID;N1ID;N2ID;POL_LCD;PES_LEV\n"
           "58;1;20;L;1;1;A1;0;101;106;10;0\n"));
    WriteText(folder + "/SEGMENTS.DAT",
        in("CID;TABCD;LCD;CLASS;TCD;STCD;ROADNUMBER;RNID;N1ID;N2ID;ROA_LCD;SEG_LCD;POL_LCD\n"
           "58;1;21;L;3;0;A1;0;101;102;20;0;10\n"));
    std::string points = "CID;TABCD;LCD;CLASS;TCD;STCD;JUNCTIONNUMBER;RNID;N1ID;N2ID;POL_LCD;OTH_LCD;SEG_LCD;ROA_LCD;"
                         "INPOS;INNEG;OUTPOS;OUTNEG;PRESENTPOS;PRESENTNEG;DIVERSIONPOS;DIVERSIONNEG;XCOORD;YCOORD;"
                         "INTERRUPTSROAD;URBAN\n";
    const char* const rows[] = { "58;1;1;P;1;3;1;0;101;0;10;11;21;20;1;1;1;1;1;1;;;+1000000;+5000000;0;0\n",
        "58;1;2;P;1;1;2;0;102;104;10;11;21;20;1;1;1;1;1;1;;;+1001000;+5000000;0;1\n",
        "58;1;3;P;1;3;3;0;106;0;10;0;0;20;1;1;1;1;1;1;;;+1003000;+5000000;0;0\n" };
    for (const char* row : rows)
        points += row;
    WriteText(folder + "/POINTS.DAT", in(points));
}

// A pattern line of a T-Systems file: the code and 96 quarter-hour speeds.
std::string PatternLine(const std::string& code, int speed)
{
    std::string line = code;
    for (int i = 0; i < 96; i++)
        line += "," + std::to_string(speed);
    return line + "\n";
}

// The TMC tables of the country records of a written file's world cluster block, by country id;
// false when the block or a table does not read.
bool TmcTablesOfCountries(const QVXFileReader& file, std::map<uint8_t, std::vector<OnBTMCTableEntry>>& tables)
{
    const uint32_t worldOffset = file.U32(14);
    if (file.U32(18) <= 2 || static_cast<uint64_t>(worldOffset) + file.U32(18) > file.bytes.size())
        return false;
    const uint8_t* array = file.bytes.data() + worldOffset + 2;
    for (uint32_t i = 0; i < OnBCondensedOffsetArrayWriter::GetCount(array); i++) {
        const uint8_t* country = array + OnBCondensedOffsetArrayWriter::GetEntry(array, i);
        // The table follows the record's 84-byte fixed part.
        const uint8_t* table = country + 84;
        if (!OnBTMCTable::Parse(table, file.bytes.size() - (table - file.bytes.data()), tables[country[18]]))
            return false;
    }
    return true;
}

// The codes of the test's location table (locations 1 to 3, areas 10 and 11) through the table
// entry's index, each at an element of a location or area block of the offset array.
void ExpectTmcCodesFound(const QVXFileReader& file, const OnBTMCTableEntry& entry)
{
    const TMCLocationTableReader reader(file.bytes, 0, entry);
    for (const uint16_t code : { 1, 2, 3, 10, 11 }) {
        uint32_t block = 0;
        uint32_t element = 0;
        uint32_t record = 0;
        ASSERT_TRUE(reader.Find(code, block, element)) << code;
        EXPECT_TRUE(reader.GetElementRecord(block, element, record)) << code;
        // The block kind: location blocks 0, area blocks 1.
        uint32_t blockAt = 0;
        uint32_t blockSize = 0;
        ASSERT_TRUE(reader.GetBlock(block, blockAt, blockSize)) << code;
        EXPECT_EQ(file.bytes[blockAt], code >= 10 ? 1 : 0) << code;
    }
}

// What the network of the test holds, by GDF reference.
struct Motorway {
    std::vector<dbReference<DbLineFeature>> carriageway; // before, inside and after location 2
    dbReference<DbLineFeature> exit;
    dbReference<DbLineFeature> entrance;
};

class TmcStageWithStore : public StageRunWithStore {
protected:
    // A NAVTEQ database of zone 1: a one-way motorway through the junction location 2, an exit ramp
    // at its first node and an entrance ramp at its last.
    std::string MakeGdf(Motorway& net)
    {
        const std::string path = m_folder.file("tmc.dbs");
        GdfFixtureBuilder gdf(path, GdfSupplierFamily::Navteq);
        AddMotorway(gdf, net);
        gdf.Finish();
        return path;
    }
    // The motorway in the country of iso, its codes in the table (country letter and number), dy
    // north of the first one.
    static void AddMotorway(GdfFixtureBuilder& gdf, Motorway& net, const std::u16string& table = u"D01", int32_t dy = 0,
        const std::u16string& iso = u"DEU")
    {
        const auto roadDef = [&iso](int8_t roadClass) {
            GdfLineDef def = GdfFixtureBuilder::RoadDef(roadClass);
            def.isoCountryCode = iso;
            return def;
        };
        gdf.Config().m_worldRegion = 0;
        gdf.Config().m_majorSupplierVersion = 2010;
        gdf.Config().m_minorSupplierVersion = 3;
        std::vector<dbReference<DbPointFeature>> j;
        for (int i = 0; i < 5; i++)
            j.push_back(gdf.AddJunction(i * 1000, 0 + dy));
        GdfLineDef motorway = roadDef(0);
        motorway.generalAttributes.m_formOfWay = 1;
        motorway.generalAttributes.m_passengerCarFlow.m_directionOfTrafficFlow = 2;
        const std::u16string codes[] = { u"+" + table + u"+00001", u"+" + table + u"+00002", u"+" + table + u"P00002",
            u"+" + table + u"+00003" };
        const std::u16string lastInner = u"+" + table + u"P00003";
        for (int i = 0; i < 4; i++) {
            GdfLineDef def = motorway;
            def.generalAttributes.m_rdsTmc.append(codes[i].c_str());
            // TeleAtlas data give the code as a name of a segmented attribute.
            def.attributes.push_back(
                gdf.AddAttributes({ GdfAttributeField { u"RD", 0, u"", gdf.AddName(codes[i], u"UND") } }));
            net.carriageway.push_back(gdf.AddRoad(j[i], j[i + 1], def));
        }
        GdfLineDef road = roadDef(2);
        // A side road at the first location's end keeps the motorway from being one routing edge there.
        gdf.AddRoad(j[1], gdf.AddJunction(0, 500 + dy), road);
        GdfLineDef ramp = roadDef(0);
        ramp.generalAttributes.m_ramp = true;
        ramp.generalAttributes.m_passengerCarFlow.m_directionOfTrafficFlow = 2;
        const dbReference<DbPointFeature> off = gdf.AddJunction(1000, -500 + dy);
        const dbReference<DbPointFeature> on = gdf.AddJunction(2000, -500 + dy);
        net.exit = gdf.AddRoad(j[2], off, ramp);
        net.entrance = gdf.AddRoad(on, j[3], ramp);
        gdf.AddRoad(off, on, road);
        // Beyond the last location a GDF intersection (a complex supra node): three inner roads from
        // its centre, the first carrying the last location, and two outer roads at each arm.
        const dbReference<DbPointFeature> centre = gdf.AddJunction(4100, 0 + dy);
        const int32_t xs[3] = { 4000, 4200, 4100 };
        const int32_t ys[3] = { 0, 0, 100 };
        std::vector<GdfPart> parts;
        for (int i = 0; i < 3; i++) {
            const dbReference<DbPointFeature> arm = i == 0 ? j[4] : gdf.AddJunction(xs[i], ys[i] + dy);
            GdfLineDef inner = roadDef(0);
            if (i == 0) {
                inner.generalAttributes.m_rdsTmc.append(lastInner.c_str());
                inner.attributes.push_back(
                    gdf.AddAttributes({ GdfAttributeField { u"RD", 0, u"", gdf.AddName(lastInner, u"UND") } }));
            }
            parts.push_back(GdfPart::Of(gdf.AddRoad(arm, centre, inner)));
            gdf.AddRoad(arm, gdf.AddJunction(xs[i] + 300, ys[i] + 500 + dy), roadDef(0));
            if (i != 0)
                gdf.AddRoad(arm, gdf.AddJunction(xs[i] + 300, ys[i] - 500 + dy), roadDef(0));
        }
        gdf.AddComplexFeature(4145, parts, {});
    }

    // The job of the TMC test: routing, TMC and traffic patterns, the location table and the pattern
    // source configured, the statistics and the server script written.
    std::function<void(AppConfig&)> TmcJob(const std::string& tables, const std::string& patterns, int32_t supplier = 0)
    {
        return [=](AppConfig& job) {
            ClusterDbConfig& config = job.m_clusterDbConfig;
            config.m_createTMC = config.m_createTrafficPatterns = true;
            CountryCodeElement table;
            table.m_countryCode = 13;
            table.m_locationTable = 1;
            table.m_supplier = supplier;
            table.m_majorRelease = 2010;
            table.m_minorRelease = 3;
            table.m_nlCountryCode = kGermany;
            config.m_tmcElements.SetAt(table, ZtString::FromUtf8((tables + "/").c_str()));
            config.m_tSystemsConfigPath = ZtString::FromUtf8(patterns.c_str());
            job.m_trafficPatternStatisticsPath = ZtString::FromUtf8(m_folder.file("stat").c_str());
            job.m_writeTmcServerSql = true;
            job.m_tmcServerSqlPath = ZtString::FromUtf8(m_folder.file("tmc.sql").c_str());
        };
    }

    static DbLocationId Location(int32_t code)
    {
        dbCursor<DbLocationId> cursor;
        dbQuery query;
        query = "m_id =", code;
        EXPECT_EQ(cursor.select(query), 1) << code;
        return cursor.get() != nullptr ? *cursor.get() : DbLocationId();
    }

    // Loads a TMC server script into a scratch database with the server's four tables; the
    // statements that the server refused.
    std::vector<std::string> LoadScript(const std::string& database, const std::string& script)
    {
        RawConnection raw;
        std::vector<std::string> refused;
        raw.Execute("DROP DATABASE IF EXISTS " + Identifier(database));
        const std::string tables[] = { "CREATE DATABASE " + Identifier(database) + " CHARACTER SET utf8mb4",
            "USE " + Identifier(database),
            "CREATE TABLE CountryTable (id INT PRIMARY KEY, flags INT, name VARCHAR(100))",
            "CREATE TABLE TMCLocationTable (id INT PRIMARY KEY, tableNumber INT, version VARCHAR(8), country INT)",
            "CREATE TABLE Rectangle (id INT PRIMARY KEY, x1 INT, x2 INT, y2 INT, y1 INT)",
            "CREATE TABLE TMCLocation (id INT PRIMARY KEY, code INT, locationTable INT, a INT, rectangle INT, b INT)",
            // The script is Latin-1.
            "SET NAMES latin1" };
        for (const std::string& statement : tables)
            EXPECT_TRUE(raw.Execute(statement)) << statement << ": " << raw.Error();
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("INSERT", 0) != 0)
                continue;
            if (!raw.Execute(line))
                refused.push_back(line + ": " + raw.Error());
        }
        return refused;
    }
};

} // namespace

TEST_F(TmcStageWithStore, TheDriverBuildsLocationsReferencesJunctionsSupraListsAndPatterns)
{
    m_storeConfig = WriteConfig(m_databaseName);
    Motorway net;
    const std::string gdf = MakeGdf(net);
    const std::string tables = m_folder.file("tmc/D01");
    WriteLocationTable(tables);
    const std::string patterns = m_folder.file("tsys");
    WriteText(patterns + "/EU/tp_M.csv", PatternLine("D01P00002", 80) + PatternLine("D01P00003", 90));
    WriteText(patterns + "/EU/tp_F.CSV", PatternLine("D01P00002", 70));
    const std::string cluster = m_folder.file("cluster.dbs");
    LogCapture log;
    ASSERT_EQ(Compile(gdf, cluster, 0, log, false, TmcJob(tables, patterns)), 0);

    // The files were found whatever the letter case of their names; the blank and the short lines were
    // skipped with their file and line, and the lines after them read.
    EXPECT_FALSE(log.Mentions("can't open File"));
    EXPECT_TRUE(log.Has("Skipped line 4 of File POFFSETS.DAT"));
    EXPECT_TRUE(log.Has("Skipped line 6 of File NAMES.DAT"));
    EXPECT_TRUE(log.Has("Read 6 names from file NAMES.DAT"));
    EXPECT_FALSE(log.Mentions("ReturnToken was not ok"));
    EXPECT_TRUE(log.Has("TMC finished"));
    EXPECT_TRUE(log.Has("Parsing T-Systems Traffic Pattern file " + patterns + "/EU/tp_F.CSV"));

    OpenCluster(cluster, gdf);
    // The locations with their neighbours, names, types and references.
    const DbLocationId first = Location(1);
    const DbLocationId junction = Location(2);
    const DbLocationId last = Location(3);
    EXPECT_EQ(junction.m_type, 101);
    EXPECT_EQ(first.m_type, 103);
    EXPECT_TRUE(junction.m_urbanFlag);
    EXPECT_EQ(junction.m_countryCode, 13);
    EXPECT_EQ(junction.m_locationTableNumber, 1);
    dbCursor<DbLocationId> locations;
    EXPECT_EQ(junction.m_negOffLocationId,
        locations.select("m_id = 1") == 1 ? locations.currentId() : dbReference<DbLocationId>());
    EXPECT_EQ(junction.m_posOffLocationId,
        locations.select("m_id = 3") == 1 ? locations.currentId() : dbReference<DbLocationId>());
    ASSERT_FALSE(junction.m_locationName.isNull());
    dbCursor<DbString> names;
    EXPECT_EQ(Text(DbTextToZt(names.at(junction.m_locationName)->m_text)), "Kreuz Nord");
    // 10.01 degrees east ("+1001000") in the Mercator units of the map.
    EXPECT_NEAR(junction.m_locationCoordinate.m_x, 1113061, 2);

    // Area and linear references: the administrative area, the other area, the road and its segment.
    dbCursor<DbAreaReference> areas;
    EXPECT_EQ(areas.select(), 2);
    EXPECT_FALSE(junction.m_administrativeAreaReference.isNull());
    EXPECT_FALSE(junction.m_otherAreaReference.isNull());
    dbCursor<DbLinearReference> linear;
    EXPECT_EQ(linear.select(), 2);
    ASSERT_FALSE(junction.m_linearReference.isNull());

    // The chains: the carriageway before the junction and the one inside it come from the previous
    // location, sorted and counted.
    const dbReference<DbRoutingEdge> before = EdgeOf(net.carriageway[1]);
    const dbReference<DbRoutingEdge> inside = EdgeOf(net.carriageway[2]);
    ASSERT_EQ(junction.m_edgesFromPrevious.size(), 2u);
    EXPECT_EQ(junction.m_previousChainCounter, 2);
    EXPECT_EQ(junction.m_edgesFromPrevious[0].m_routingEdgeReference, before);
    EXPECT_EQ(junction.m_edgesFromPrevious[1].m_routingEdgeReference, inside);
    EXPECT_EQ(junction.m_edgesFromPrevious[1].m_internalLocation, 1);
    ASSERT_EQ(last.m_edgesFromPrevious.size(), 2u);
    EXPECT_EQ(last.m_edgesFromPrevious[0].m_routingEdgeReference, EdgeOf(net.carriageway[3]));

    // The ramps at the junction: an exit and an entrance on the negative side.
    ASSERT_EQ(junction.m_negJunctionEdges.size(), 2u);
    EXPECT_EQ(junction.m_negJunctionEdges[0].m_routingEdgeReference, EdgeOf(net.exit));
    EXPECT_EQ(junction.m_negJunctionEdges[0].m_type, 2);
    EXPECT_EQ(junction.m_negJunctionEdges[0].m_rampNumber, 0);
    EXPECT_EQ(junction.m_negJunctionEdges[1].m_routingEdgeReference, EdgeOf(net.entrance));
    EXPECT_EQ(junction.m_negJunctionEdges[1].m_type, 1);
    EXPECT_EQ(junction.m_negJunctionEdges[1].m_rampNumber, 0);
    EXPECT_TRUE(junction.m_posJunctionEdges.empty());

    // The supra layer: the motorway's supra edges, nodes and junction edges.
    EXPECT_FALSE(junction.m_supraEdgesFromPrevious.empty());
    EXPECT_FALSE(junction.m_negSupraJunctionEdges.empty());
    EXPECT_FALSE(Location(3).m_negSupraNodes.empty());

    // The country record lists the table with the version of its file.
    dbCursor<DbCountryCode> countries;
    dbQuery germany;
    germany = "m_id =", kGermany;
    ASSERT_EQ(countries.select(germany), 1);
    ASSERT_EQ(countries->m_locationTableArray.size(), 1u);
    EXPECT_EQ(countries->m_locationTableArray[0].m_countryCodeTMC, 13);
    EXPECT_EQ(countries->m_locationTableArray[0].m_locationTableNumberTMC, 1);

    // The patterns: Monday and Friday for the junction, Monday for the last location.
    dbCursor<DbRoutingEdge> edges;
    EXPECT_EQ(edges.at(inside)->m_trafficPatternsAtoB.size() + edges.at(inside)->m_trafficPatternsBtoA.size(), 1u);
    dbCursor<DbSupraRoutingEdge> supra;
    EXPECT_GT(supra.select("length(m_trafficPatternsAtoB) <> 0 or length(m_trafficPatternsBtoA) <> 0"), 0);
    const std::string routingStatistics = ReadText(m_folder.file("stat/T-Systems/TP_Stat_RoutingEdge.csv"));
    EXPECT_NE(routingStatistics.find(";D01P00002;2;"), std::string::npos) << routingStatistics;
    EXPECT_NE(routingStatistics.find(";D01P00002;32;"), std::string::npos) << routingStatistics;
    EXPECT_TRUE(std::filesystem::exists(m_folder.file("stat/T-Systems/TP_Stat_SupraRoutingEdge.csv")));
    CloseCluster();

    // The server script loads into the test server.
    const std::string script = ReadText(m_folder.file("tmc.sql"));
    EXPECT_NE(script.find("'Germany'"), std::string::npos);
    const std::string database = m_databaseName + "_tmc";
    EXPECT_EQ(LoadScript(database, script), std::vector<std::string>());
    RawConnection raw;
    EXPECT_EQ(raw.Value("SELECT COUNT(*) FROM " + Identifier(database) + ".TMCLocation"), "3");
    EXPECT_EQ(raw.Value("SELECT t.tableNumber FROM " + Identifier(database) + ".TMCLocation l JOIN "
                  + Identifier(database) + ".TMCLocationTable t ON t.id = l.locationTable JOIN " + Identifier(database)
                  + ".CountryTable c ON c.id = t.country WHERE l.code = 2 AND c.name = 'Germany'"),
        "1");
    raw.Execute("DROP DATABASE IF EXISTS " + Identifier(database));
}

TEST_F(TmcStageWithStore, ServerScriptWithAQuotedNameLoadsAndAnUnwritablePathLeavesNoFile)
{
    m_storeConfig = WriteConfig(m_databaseName);
    Motorway net;
    const std::string gdf = MakeGdf(net);
    const std::string tables = m_folder.file("tmc/D01");
    WriteLocationTable(tables);
    const std::string cluster = m_folder.file("cluster.dbs");
    LogCapture log;
    const std::string unwritable = m_folder.file("missing/tmc.sql");
    const auto job = TmcJob(tables, m_folder.file("none"));
    ASSERT_EQ(Compile(gdf, cluster, 0, log, false,
                  [&](AppConfig& config) {
                      job(config);
                      config.m_tmcServerSqlPath = ZtString::FromUtf8(unwritable.c_str());
                  }),
        0);
    // The script's step failed with its line; the run went on to its end.
    EXPECT_TRUE(log.Has("Error: can't open File " + unwritable));
    EXPECT_FALSE(std::filesystem::exists(unwritable));
    EXPECT_FALSE(std::filesystem::exists(unwritable + ".part"));

    // A country whose name holds a quote, with a table of its own and one location of that table.
    {
        ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(cluster));
        DbCountryCode country;
        country.m_id = 225;
        country.m_name = u"C\u00f4te d'Ivoire";
        DbLocationTableEntry table;
        table.m_countryCodeTMC = 3;
        table.m_locationTableNumberTMC = 7;
        country.m_locationTableArray.append(table);
        insert(country);
        DbLocationId location;
        location.m_id = 4711;
        location.m_countryCode = 3;
        location.m_locationTableNumber = 7;
        location.m_rect = dbRectangle(100, 200, 300, 400);
        insert(location);
        ProDatabase::GetClusterDatabase().commit();
        ClusterDbConfig config(true);
        TMCServerSQLHandler handler;
        handler.SetConfig(&config);
        const std::string path = m_folder.file("ivoire.sql");
        handler.SetScriptFileName(ZtString::FromUtf8(path.c_str()));
        ASSERT_TRUE(handler.CreateScript());
        ProDatabase::GetClusterDatabase().close();

        const std::string database = m_databaseName + "_ci";
        EXPECT_EQ(LoadScript(database, ReadText(path)), std::vector<std::string>());
        RawConnection raw;
        const std::string d = Identifier(database);
        EXPECT_EQ(raw.Value("SELECT c.name FROM " + d + ".TMCLocation l JOIN " + d
                      + ".TMCLocationTable t ON t.id = l.locationTable JOIN " + d
                      + ".CountryTable c ON c.id = t.country WHERE l.code = 4711"),
            "C\xc3\xb4te d'Ivoire");
        EXPECT_EQ(raw.Value("SELECT CONCAT(x1, ',', x2, ',', y2, ',', y1) FROM " + d + ".Rectangle r JOIN " + d
                      + ".TMCLocation l ON l.rectangle = r.id WHERE l.code = 4711"),
            "100,300,400,200");
        raw.Execute("DROP DATABASE IF EXISTS " + d);
    }
}

TEST_F(TmcStageWithStore, TheDriverWritesTheTmcBlockAndEachCountryRecordCarriesItsTable)
{
    m_storeConfig = WriteConfig(m_databaseName);
    // The motorway in each of the geocoding fixture's countries (so that the world lists them), with
    // Germany's table 1, France's table 32 (with its light table 30) and the encrypted table 7 of
    // country 44, which a run without the pay switch leaves out.
    Motorway german;
    Motorway french;
    Motorway british;
    const std::string gdf = m_folder.file("tmc-countries.dbs");
    BuildGdfGeocodingFixtureFDNT(gdf, [&](GdfFixtureBuilder& b, const GdfGeocodingFixtureFDNT& f) {
        b.Config().m_format = 0;
        AddMotorway(b, german);
        AddMotorway(b, french, u"F32", 100000, u"FRA");
        AddMotorway(b, british, u"C07", 200000, u"GBR");
        const std::pair<const Motorway*, dbReference<DbAreaFeature>> areas[]
            = { { &german, f.order8 }, { &french, f.frOrder8 }, { &british, f.gbOrder8 } };
        for (const auto& area : areas)
            for (const dbReference<DbLineFeature>& road : area.first->carriageway)
                b.AddRelationship(1001, { GdfPart::Of(road), GdfPart::Of(area.second) });
    });
    const std::string tables = m_folder.file("tmc/D01");
    WriteLocationTable(tables);
    WriteLocationTable(m_folder.file("tmc/F32"), "17;32");
    WriteLocationTable(m_folder.file("tmc/C07"), "18;7");
    const auto germanJob = TmcJob(tables, m_folder.file("none"));
    const std::string cluster = m_folder.file("cluster.dbs");
    LogCapture log;
    ASSERT_EQ(Compile(gdf, cluster, 0, log, true,
                  [&](AppConfig& job) {
                      germanJob(job);
                      const struct {
                          uint8_t countryCode, table;
                          int32_t country;
                          uint8_t access;
                          const char* folder;
                      } more[] = { { 15, 32, 33, CountryCodeElement::AccessNone, "tmc/F32" },
                          { 12, 7, 44, CountryCodeElement::AccessEncrypted, "tmc/C07" } };
                      for (const auto& m : more) {
                          CountryCodeElement table;
                          table.m_countryCode = m.countryCode;
                          table.m_locationTable = m.table;
                          table.m_supplier = 0;
                          table.m_majorRelease = 2010;
                          table.m_minorRelease = 3;
                          table.m_nlCountryCode = m.country;
                          table.m_access = m.access;
                          job.m_clusterDbConfig.m_tmcElements.SetAt(
                              table, ZtString::FromUtf8((m_folder.file(m.folder) + "/").c_str()));
                      }
                  }),
        0);

    EXPECT_TRUE(log.Mentions("TMC block starts at offset 0x"));
    for (const std::string check : { "Check Chain", "Check Location Entry", "Check Area Entry" })
        EXPECT_TRUE(log.Has(check + " from CountryCode 13 with LocationTableNumber 1 OK")) << check;
    EXPECT_TRUE(log.Has("Check Area Entry from CountryCode 15 with LocationTableNumber 32 OK"));
    EXPECT_TRUE(log.Has("Check Entry from CountryCode 33 with LocationTableNumber 30 OK"));
    EXPECT_EQ(log.Count("Pay - TMC export from Country (Id=44) not allowed"), 1);
    // The run's closing summary names no assertion of the export.
    EXPECT_FALSE(log.Mentions("Assertion failed: TMC"));
    EXPECT_TRUE(log.Has("*** TMC export finished."));

    // The world cluster block: each country's record carries its TMC table.
    const QVXFileReader file(m_folder.file("out.qvx"));
    ASSERT_TRUE(file.Valid());
    std::map<uint8_t, std::vector<OnBTMCTableEntry>> tmcTables;
    ASSERT_TRUE(TmcTablesOfCountries(file, tmcTables));
    ASSERT_EQ(tmcTables[kGermany].size(), 1u);
    const OnBTMCTableEntry& entry = tmcTables[kGermany][0];
    EXPECT_EQ(entry.m_countryCodeTMC, 13);
    EXPECT_EQ(entry.m_locationTableNumber, 1);
    EXPECT_EQ(entry.m_version, "9.1");
    EXPECT_EQ(entry.m_indexLevels, 1);
    // France: its table 32 and the light table 30 on the same data; country 44: no table it may export.
    const std::vector<OnBTMCTableEntry>& frenchEntries = tmcTables[33];
    ASSERT_EQ(frenchEntries.size(), 2u);
    EXPECT_EQ(frenchEntries[0].m_locationTableNumber, 32);
    EXPECT_EQ(frenchEntries[0].m_accessType, 0);
    EXPECT_EQ(frenchEntries[1].m_locationTableNumber, 30);
    EXPECT_EQ(frenchEntries[1].m_accessType, 1);
    EXPECT_EQ(frenchEntries[1].m_countryCodeTMC, 15);
    EXPECT_EQ(frenchEntries[1].m_indexRootOffset, frenchEntries[0].m_indexRootOffset);
    EXPECT_EQ(frenchEntries[1].m_offsetArrayOffset, frenchEntries[0].m_offsetArrayOffset);
    ASSERT_EQ(tmcTables.count(44), 1u);
    EXPECT_TRUE(tmcTables[44].empty()) << "a table without entries";

    // Every location and area code is found through the index, at an element of a block of the
    // offset array; the junction's linear reference leads to the segment's names.
    ExpectTmcCodesFound(file, entry);
    const TMCLocationTableReader reader(file.bytes, 0, entry);
    uint32_t block = 0;
    uint32_t element = 0;
    uint32_t at = 0;
    ASSERT_TRUE(reader.Find(2, block, element));
    ASSERT_TRUE(reader.GetElementRecord(block, element, at));
    OnBLocationElementData junction;
    ASSERT_TRUE(OnBLocationElementValue(&file.bytes[at], file.bytes.size() - at, 0).Decode(junction));
    EXPECT_EQ(junction.m_name.m_text, ZtString("Kreuz Nord"));
    EXPECT_TRUE(junction.m_urban);
    EXPECT_EQ(junction.m_edgesFromPrevious.size(), 2u);
    EXPECT_EQ(junction.m_negJunctionEdges.size(), 2u);
    ASSERT_NE(junction.m_linearReferenceDistance, 0);
    OnBTMCName first;
    ASSERT_NE(OnBTMCNameBlock::Read(&file.bytes[at + junction.m_linearReferenceDistance],
                  file.bytes.size() - at - junction.m_linearReferenceDistance, 0, false, 0, first),
        0u);
    EXPECT_EQ(Text(first.m_text), "M\xc3\xbcnster");
}

TEST_F(TmcStageWithStore, WithEveryStageOnTheFileReadsBackBlockByBlock)
{
    m_storeConfig = WriteConfig(m_databaseName);
    for (const int32_t supplier : { 0, 1 }) {
        SCOPED_TRACE(supplier == 0 ? "navteq" : "teleatlas");
        Motorway net;
        const std::string gdf = m_folder.file("all-stages" + std::to_string(supplier) + ".dbs");
        if (supplier == 0) {
            BuildGdfGeocodingFixtureFDNT(gdf, [&](GdfFixtureBuilder& b, const GdfGeocodingFixtureFDNT& f) {
                b.Config().m_format = 0;
                AddMotorway(b, net);
                for (const dbReference<DbLineFeature>& road : net.carriageway)
                    b.AddRelationship(1001, { GdfPart::Of(road), GdfPart::Of(f.order8) });
            });
        } else {
            BuildGdfGeocodingFixtureFDTA(gdf, [&](GdfFixtureBuilder& b, const GdfGeocodingFixtureFDTA& f) {
                b.Config().m_format = 1;
                AddMotorway(b, net);
                for (const dbReference<DbLineFeature>& road : net.carriageway)
                    b.AddRelationship(1001, { GdfPart::Of(road), GdfPart::Of(f.order8) });
            });
        }
        const std::string tables = m_folder.file("tmc/D01");
        WriteLocationTable(tables);
        const std::string patterns = m_folder.file("tsys");
        WriteText(patterns + "/EU/tp_M.csv", PatternLine("D01P00002", 80) + PatternLine("D01P00003", 90));
        const auto tmcJob = TmcJob(tables, patterns, supplier);
        const std::string output = "TrafficPattern_T-Systems" + std::to_string(supplier) + ".qvx";
        LogCapture log;
        ASSERT_EQ(Compile(gdf, m_folder.file("cluster" + std::to_string(supplier) + ".dbs"), supplier, log, true,
                      [&](AppConfig& job) {
                          tmcJob(job);
                          job.m_clusterDbConfig.m_createPOIs = true;
                          job.m_exportConfig.GetRoutingGuidanceExportConfig()->SetExportTrafficPattern(true);
                          // The file of the T-Systems patterns.
                          job.m_exportConfig.m_outputPath = ZtString::FromUtf8(m_folder.file(output).c_str());
                      }),
            0);
        // Every block exporter reads what it writes back through the block's readers and fails the file
        // on a difference; the file was written, so each did.
        const QVXFileReader file(m_folder.file(output));
        ASSERT_TRUE(file.Valid());
        EXPECT_FALSE(log.Mentions("FAILED"));
        EXPECT_TRUE(log.Has("Check Location Entry from CountryCode 13 with LocationTableNumber 1 OK"));
        OnBFormatConfigSet set;
        ASSERT_TRUE(file.ParseMetaData(set));
        EXPECT_TRUE(RoutingConfigGenerator::Check(set));
        EXPECT_TRUE(GuidanceConfigGenerator::Check(set));
        EXPECT_TRUE(TrafficPatternConfigGenerator::Check(set));
        EXPECT_TRUE(RoadNameConfigGenerator::Check(set));
        EXPECT_TRUE(GeocodingConfigGenerator::Check(set));
        EXPECT_TRUE(POIConfigGenerator::GetInstance().Check(set));
        EXPECT_TRUE(SharedConfigGenerator::GetInstance().Check(set));
        std::map<uint8_t, std::vector<OnBTMCTableEntry>> tmcTables;
        ASSERT_TRUE(TmcTablesOfCountries(file, tmcTables));
        ASSERT_EQ(tmcTables[kGermany].size(), 1u);
        ExpectTmcCodesFound(file, tmcTables[kGermany][0]);
        for (const char* block :
            { "Routing/Guidance block size: ", "Roadname block size        : ", "GeoCoding block size       : ",
                "TMC block size             : ", "Traffic pattern block size : ", "World cluster block size   : " })
            EXPECT_TRUE(log.Mentions(block) && !log.Mentions(std::string(block) + "0 Bytes")) << block;
    }
}

} // namespace tmc_stage_with_store_test
