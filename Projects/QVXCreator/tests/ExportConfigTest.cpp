// The export configuration: switches, their persistence, and the split into export jobs.
#include "TestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficPattern.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/Configuration/ConfigData.h"
#include "Projects/QVXCreator/Configuration/ExportConfig.h"
#include "Projects/WkCommon/UtilProcs/RegistrySettings.h"
#include "Projects/WkCommon/UtilProcs/XmlAttributes.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "platform/registry/Registry.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace export_config_test {

namespace {

// A flat picture of one export job and its ids. The tests compare these plain strings and vectors
// instead of walking the configuration's own arrays and sub-export pointers.
struct Job {
    std::string path;
    // A family whose main flag is on adds its bare number, so "0" means the family itself and
    // "0.ExportStreetFirst" one switch in it.
    std::vector<std::string> on; // the flags that are on, "family.switch"
    uint32_t subId;
    uint32_t parentSubId;
};

// The length comes from the byte array, so the string does not depend on a terminating zero after
// the converted bytes.
std::string Utf8(const ZtString& text)
{
    const ZtByteArray bytes = text.ToUtf8();
    return std::string(bytes.GetConstData(), static_cast<size_t>(bytes.GetSize()));
}

// The two arrays run in parallel: ids[i] belongs to jobs[i], so ids needs at least as many entries
// as jobs.
std::vector<Job> Jobs(const WkArray<ExportConfig>& jobs, const WkArray<ExportConfig::IdPair>& ids)
{
    std::vector<Job> result;
    for (int32_t i = 0; i < jobs.GetSize(); i++) {
        Job job { Utf8(jobs[i].m_outputPath), {}, ids[i].m_subId, ids[i].m_parentSubId };
        // The index picks the family: 0 is geocoding, 1 is POI and 2 is routing guidance. The
        // tests use the same numbers in SetSwitch and in the expected flag names.
        for (int32_t family = 0; family < 3; family++) {
            const BaseSubExportConfig& sub = *jobs[i].m_subExports[family];
            // The main flag goes in before the family's switches, and those follow in list order.
            // This fixed order lets a test compare the whole vector with one expected list.
            if (sub.m_export)
                job.on.push_back(std::to_string(family));
            for (int32_t s = 0; s < sub.m_switches.GetSize(); s++) {
                if (sub.m_switches[s].m_export)
                    job.on.push_back(std::to_string(family) + "." + Utf8(sub.m_switches[s].m_name));
            }
        }
        result.push_back(job);
    }
    return result;
}

// GetSwitch hands back a reference into the family's list, so the writes change config itself. An
// unknown name yields the first switch, so a misspelt name here would quietly set the wrong one.
void SetSwitch(ExportConfig& config, int32_t family, const char* name, uint16_t subId, uint16_t parentSubId)
{
    ModularConfigData& entry = config.m_subExports[family]->GetSwitch(ZtString(name));
    entry.m_export = true;
    entry.m_subId = subId;
    entry.m_parentSubId = parentSubId;
}

// Each test starts from a configuration after Reset, in which the three main contents and the
// family flags are on. The output base lies in a temporary folder because splitting creates
// directories on disk.
class ExportConfigTest : public ::testing::Test {
protected:
    ExportConfigTest()
    {
        m_config.Reset();
        m_base = m_folder.path().string() + "/out/content.qvx";
    }
    // The configuration with every content off.
    void AllOff()
    {
        // Main contents and families have to go off together: whatever is left on keeps the main
        // job alive, and the tests that expect derived jobs alone would see one more.
        m_config.m_exportRoadNames = m_config.m_exportTMC = m_config.m_exportMap = false;
        for (int32_t i = 0; i < 3; i++)
            m_config.m_subExports[i]->DisableAll();
    }
    // Runs the split on m_config as the test has left it and flattens the outcome. The cluster
    // configuration matters to the traffic-pattern test, which passes the folders of the pattern
    // files; the others leave it null.
    std::vector<Job> Split(ClusterDbConfig* clusterConfig = nullptr)
    {
        WkArray<ExportConfig> jobs;
        WkArray<ExportConfig::IdPair> ids;
        m_config.ApplySwitches(ZtString::FromUtf8(m_base.c_str()), jobs, ids, clusterConfig);
        EXPECT_EQ(jobs.GetSize(), ids.GetSize());
        return Jobs(jobs, ids);
    }
    // Only the derived part is joined with backslashes. The base keeps its own forward slashes, so
    // an expected path mixes both, as in "/out/StreetFirst\content_StreetFirst.qvx".
    std::string Sub(const std::string& folder, const std::string& name) const
    {
        return m_folder.path().string() + "/out/" + folder + "\\" + name;
    }

    TempFolder m_folder;
    std::string m_base;
    ExportConfig m_config;
};

} // namespace

TEST_F(ExportConfigTest, ResetAndCopiesThatShareNothing)
{
    EXPECT_EQ(m_config.m_exportMode, ExportConfig::ExportSingleFile);
    EXPECT_TRUE(m_config.m_exportRoadNames && m_config.m_exportTMC && m_config.m_exportMap);
    EXPECT_EQ(m_config.m_carriedValue, -1);
    EXPECT_TRUE(m_config.m_carriedOptions.m_first && m_config.m_carriedOptions.m_second);
    // The order counts as well as the names, since other tests reach switches by index, such as
    // m_switches[2] for ExportPOIIndices. The nullptr entries fill the short rows and end the
    // inner loop.
    const char* const names[3][3] = { { "ExportExtendedPostalCodesUK", "ExportStreetFirst", "ExportPOIIndices" },
        { "ExportPOIPhoneIndices", "ExportGlobalPOINameIndices", nullptr },
        { "ExportTrafficPattern", nullptr, nullptr } };
    for (int32_t family = 0; family < 3; family++) {
        const BaseSubExportConfig& sub = *m_config.m_subExports[family];
        EXPECT_TRUE(sub.m_export);
        for (int32_t i = 0; i < 3 && names[family][i] != nullptr; i++)
            EXPECT_EQ(sub.m_switches[i].m_name, names[family][i]);
    }

    // The type is set before copying and the phone switch after it. The first must therefore turn
    // up in the copy, while the second must not reach back into the original.
    m_config.GetPOIExportConfig()->m_poiMasterType = 77;
    ExportConfig copy(m_config);
    copy.GetPOIExportConfig()->SetExportPOIPhoneIndices(true);
    EXPECT_FALSE(m_config.GetPOIExportConfig()->GetExportPOIPhoneIndices()) << "copies clone their switch lists";
    EXPECT_EQ(copy.GetPOIExportConfig()->m_poiMasterType, 77u);
    ExportConfig assigned;
    // Assignment goes over an object that already owns sub-exports, a different path from copy
    // construction. The differing pointers show that the assigned object got its own POI
    // configuration instead of sharing the source's.
    assigned = copy;
    EXPECT_TRUE(assigned.GetPOIExportConfig()->GetExportPOIPhoneIndices());
    EXPECT_NE(assigned.GetPOIExportConfig(), copy.GetPOIExportConfig());
}

TEST_F(ExportConfigTest, SetSwitchesBecomeSubExports)
{
    // Everything on and nothing set: only the main job.
    EXPECT_EQ(Split().size(), 1u);
    EXPECT_EQ(Split()[0].path, m_base);
    EXPECT_EQ(Split()[0].subId, 0u);

    // A switch that is on without a sub-id stays in the main job.
    m_config.GetGeocodingExportConfig()->SetExportStreetFirst(true);
    // Sub-id 0 means "not split off": the flag is on, yet the count stays at one job and the
    // switch shows up in the main job's list.
    std::vector<Job> jobs = Split();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_NE(std::find(jobs[0].on.begin(), jobs[0].on.end(), "0.ExportStreetFirst"), jobs[0].on.end());

    // Only street-first set, every other content off: the main job is dropped.
    AllOff();
    // With sub-id 3 the switch moves to its own job. Nothing else is on, so the main job would be
    // empty and the derived one comes first in the result.
    SetSwitch(m_config, 0, "ExportStreetFirst", 3, 1);
    jobs = Split();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].path, Sub("StreetFirst", "content_StreetFirst.qvx"));
    // The exact list also shows that the family's main flag is off in the derived job; otherwise a
    // bare "0" would stand before the switch.
    EXPECT_EQ(jobs[0].on, (std::vector<std::string> { "0.ExportStreetFirst" }));
    EXPECT_EQ(jobs[0].subId, 3u);
    EXPECT_EQ(jobs[0].parentSubId, 1u);
    EXPECT_TRUE(std::filesystem::is_directory(m_folder.path() / "out" / "StreetFirst"))
        << "the sub-export's folder is made (the file layer takes either separator)";
}

TEST_F(ExportConfigTest, SwitchesWithOneSubIdShareTheirDerivedJob)
{
    // Three set switches and the contents still on in the main job give four jobs. They come out
    // by family and then by switch, not in the order set here: the geocoding switch is set last
    // but its job directly follows the main one.
    SetSwitch(m_config, 1, "ExportPOIPhoneIndices", 5, 2);
    SetSwitch(m_config, 1, "ExportGlobalPOINameIndices", 5, 2);
    SetSwitch(m_config, 0, "ExportPOIIndices", 6, 0);
    const std::vector<Job> jobs = Split();
    ASSERT_EQ(jobs.size(), 4u);
    EXPECT_EQ(jobs[0].path, m_base);
    EXPECT_EQ(std::find(jobs[0].on.begin(), jobs[0].on.end(), "1.ExportPOIPhoneIndices"), jobs[0].on.end())
        << "a split switch is off in the main job";
    EXPECT_EQ(jobs[1].path, Sub("GeocodingPOIIndices", "content_GeocodingPOIIndices.qvx"));
    EXPECT_EQ(jobs[2].path, Sub("POIPhoneIndices", "content_POIPhoneIndices.qvx"));
    EXPECT_EQ(jobs[2].on, (std::vector<std::string> { "1.ExportPOIPhoneIndices" }));
    // The second switch continues from the configuration the first one changed.
    EXPECT_EQ(jobs[3].path,
        m_folder.path().string()
            + "/out/POIPhoneIndices\\GlobalPOINameIndices\\content_POIPhoneIndices_GlobalPOINameIndices.qvx");
    // Sharing sub-id 5 does not merge the two switches into one job. The second job starts from
    // the first one's configuration, so it carries both flags, and its folder and file name extend
    // the first one's.
    EXPECT_EQ(jobs[3].on, (std::vector<std::string> { "1.ExportPOIPhoneIndices", "1.ExportGlobalPOINameIndices" }));
    EXPECT_EQ(jobs[3].subId, 5u);
    EXPECT_EQ(jobs[3].parentSubId, 2u);
}

TEST_F(ExportConfigTest, SubExportPathsFollowTheBaseName)
{
    // The suffix goes into both the folder and the file name, the extra text into the folder
    // alone. The last field tells whether the path is expected to raise a report.
    struct Case {
        const char* path;
        const char* suffix;
        const char* extra;
        const char* expected;
        bool reported;
    };
    const std::string root = m_folder.path().string();
    // The fourth path has a dot in its folder but none in its file name, so "v2\content" must not
    // pass for an extension. The last has no folder part: it still gets a relative result, but
    // with one report.
    const Case cases[] = {
        { "D:\\out\\content.qvx", "StreetFirst", "", "D:\\out\\StreetFirst\\content_StreetFirst.qvx", false },
        { "D:\\out\\content.qvx", "TrafficPattern", "Navteq",
            "D:\\out\\TrafficPattern_Navteq\\content_TrafficPattern.qvx", false },
        { "D:\\out\\content", "ExtZipsUK", "", "D:\\out\\ExtZipsUK\\content_ExtZipsUK", false },
        { "D:\\out.v2\\content", "ExtZipsUK", "", "D:\\out.v2\\ExtZipsUK\\content_ExtZipsUK", false },
        { "content.qvx", "StreetFirst", "", "StreetFirst\\content_StreetFirst.qvx", true },
    };
    const std::filesystem::path current = std::filesystem::current_path();
    // Making a sub-export path can create folders, and a relative path such as "StreetFirst" would
    // land in the working directory. Moving into the temporary folder keeps them there.
    std::filesystem::current_path(m_folder.path());
    for (const Case& c : cases) {
        // A new recorder for each path makes the count belong to that path alone.
        AssertionRecorder recorder;
        ExportConfig sub;
        sub.m_outputPath = ZtString(c.path);
        ExportConfig::MakeSubExportPath(sub, ZtString(c.suffix), ZtString(c.extra));
        EXPECT_EQ(Utf8(sub.m_outputPath), c.expected) << c.path;
        EXPECT_EQ(recorder.Count(), c.reported ? 1u : 0u) << c.path;
    }
    // The working directory is shared by the whole process, so it has to be put back for later
    // tests. The loop uses EXPECT, which does not return on a failure, so this line is still
    // reached.
    std::filesystem::current_path(current);
}

TEST_F(ExportConfigTest, TrafficPatternJobsNeedPatternsInTheClusterDatabaseAndSourceFiles)
{
    // This is a reference to the shared cluster database, which the split reads by itself. The
    // records inserted below therefore reach it without being passed along.
    ProDatabase& cluster = ProDatabase::GetClusterDatabase();
    ASSERT_TRUE(cluster.open(m_folder.file("cluster.dbs")));
    AllOff();
    SetSwitch(m_config, 2, "ExportTrafficPattern", 4, 1);
    {
        // The database is open but has no pattern yet. The only switch that is on then yields no
        // job, and as the other contents are off the result is empty rather than a lone main job.
        LogCapture log;
        EXPECT_TRUE(Split().empty());
        EXPECT_TRUE(log.Has("Warning: no traffic pattern available for export."));
    }
    // Source 12 occurs twice on purpose: three records still lead to two jobs, so jobs are made
    // per source and not per pattern.
    for (uint8_t source : { uint8_t(12), uint8_t(0), uint8_t(12) }) {
        DbTrafficPattern pattern;
        pattern.m_supplier = source;
        pattern.m_tmcCode = u"D01+12345";
        insert(pattern);
    }
    // The sources are those with pattern files for the region: NAVTEQ's release folder and the
    // Norvane folder hold some, the T-Systems folder none.
    DbClusterConfig release;
    // The release has to match the folder made below: major version 2010 and minor version 3 go
    // with "2010Q3". With other numbers the NAVTEQ file would lie outside the release's folder.
    release.m_supplier = 0;
    release.m_majorContentVersion = 2010;
    release.m_minorContentVersion = 3;
    insert(release);
    const std::filesystem::path sources = m_folder.path() / "tp";
    for (const char* file : { "navteq/2010Q3/TrafficPatterns/EU/p_M.csv", "norvane/EU/p_F.csv" }) {
        std::filesystem::create_directories((sources / file).parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before the split looks for it.
        std::ofstream(sources / file) << "h\n";
    }
    // This folder exists but stays empty, which shows that a configured and existing path is not
    // enough to get a job.
    std::filesystem::create_directories(sources / "tsystems" / "EU");
    ClusterDbConfig clusterConfig(true);
    clusterConfig.m_navteqTrafficPatternPath = ZtString::FromUtf8((sources / "navteq").string().c_str());
    clusterConfig.m_tSystemsConfigPath = ZtString::FromUtf8((sources / "tsystems").string().c_str());
    clusterConfig.m_norvaneConfigPath = ZtString::FromUtf8((sources / "norvane").string().c_str());
    const std::vector<Job> jobs = Split(&clusterConfig);
    // Closed before the ASSERT below, which leaves the function on failure and would otherwise
    // keep the shared database open for the tests that follow.
    cluster.close();
    ASSERT_EQ(jobs.size(), 2u);
    // Both jobs come from the same switch and have the same file name. Only the source's name in
    // the folder keeps one from overwriting the other.
    EXPECT_EQ(jobs[0].path, Sub("TrafficPattern_Navteq", "content_TrafficPattern.qvx"));
    EXPECT_EQ(jobs[1].path, Sub("TrafficPattern_Norvane", "content_TrafficPattern.qvx"));
    EXPECT_EQ(jobs[1].on, (std::vector<std::string> { "2.ExportTrafficPattern" }));
    EXPECT_EQ(jobs[1].subId, 4u);
}

TEST(SubExportSwitches, NumberingResettingAndDisabling)
{
    AssertionRecorder recorder;
    POIExportConfig poi;
    // The two switches get 65535 and 65536, and the return value is the next free number, 65537.
    // The second id needs 17 bits, so its low 16 bits, 0, are what is stored.
    EXPECT_EQ(poi.NumberSwitches(65535), 65537);
    EXPECT_EQ(recorder.Count(), 1u) << "the second id does not fit 16 bits";
    EXPECT_EQ(poi.m_switches[0].m_subId, 65535);
    EXPECT_EQ(poi.m_switches[1].m_subId, 0) << "stored truncated";
    EXPECT_TRUE(poi.m_switches[0].m_export && poi.m_switches[1].m_export);

    // The ids are cleared in this mode while the flags stay as NumberSwitches set them; the two
    // modes after it differ in the value they give the flags.
    poi.ResetAllSwitches(BaseSubExportConfig::ResetKeepFlags);
    EXPECT_TRUE(poi.m_switches[0].m_export);
    EXPECT_EQ(poi.m_switches[0].m_subId, 0);
    poi.ResetAllSwitches(BaseSubExportConfig::ResetFlagsOff);
    EXPECT_FALSE(poi.m_switches[1].m_export);
    poi.ResetAllSwitches(BaseSubExportConfig::ResetFlagsOn);
    EXPECT_TRUE(poi.m_switches[1].m_export);
    poi.m_export = true;
    EXPECT_FALSE(poi.IsEmpty());
    poi.ResetSwitches();
    EXPECT_TRUE(poi.IsEmpty());
    // Drops the report of the id that did not fit, so the two counted below are those of the
    // unknown names alone.
    recorder.Clear();

    // Unknown names are reported: the getter gives the first switch, the setter changes nothing.
    EXPECT_EQ(poi.GetSwitch(ZtString("ExportNothing")).m_name, "ExportPOIPhoneIndices");
    poi.SetSwitch(ZtString("exportpoiphoneindices"), true);
    EXPECT_FALSE(poi.GetExportPOIPhoneIndices()) << "names compare with case";
    ASSERT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(recorder.LastFileName(), "BaseSubExportConfig");
}

TEST(SubExportSwitches, SettingsAreLoggedOneLinePerSwitch)
{
    LogCapture log(0x800);
    RoutingGuidanceExportConfig routing;
    // The expected lines put the switches first and the family's own line last. That line says
    // "yes" without m_export being set here, so the defaults have the family on.
    routing.SetDefaults();
    routing.SetExportTrafficPattern(true);
    routing.LogSettings();
    EXPECT_EQ(log.Lines(),
        (std::vector<std::string> { "Exporting ExportTrafficPattern: yes", "Exporting Routing Guidance: yes" }));
}

TEST(SubExportSwitches, XmlAttributesSetFlagsAndIds)
{
    AssertionRecorder recorder;
    GeocodingExportConfig geocoding;
    // The id is given a value before reading. Since the attributes hold no sub-id for this switch,
    // a 9 afterwards proves that absence leaves the field alone instead of zeroing it.
    geocoding.m_switches.ElementAt(2).m_subId = 9;
    // Names and values alternate and a nullptr ends the list. The sub-id "x" is the one value that
    // cannot be read as a number, hence the single report.
    const char* attributes[] = { "geocoding", "yes", "ExportStreetFirst", "yes", "ExportStreetFirst_SubID", "12",
        "ExportStreetFirst_ParentSubID", "1", "ExportPOIIndices", "YES", "ExportExtendedPostalCodesUK_SubID", "x",
        nullptr };
    EXPECT_TRUE(geocoding.ReadFromXml(XmlAttributes(attributes)));
    EXPECT_TRUE(geocoding.GetExportStreetFirst());
    EXPECT_EQ(geocoding.GetSwitch(ZtString("ExportStreetFirst")).m_subId, 12);
    EXPECT_EQ(geocoding.GetSwitch(ZtString("ExportStreetFirst")).m_parentSubId, 1);
    EXPECT_FALSE(geocoding.GetExportPOIIndices()) << "only \"yes\" switches on";
    EXPECT_EQ(geocoding.m_switches[2].m_subId, 9) << "absent ids stay";
    ASSERT_EQ(recorder.Count(), 1u) << "a non-numeric id is reported";
    EXPECT_EQ(recorder.LastFileName(), "ModularConfigData");

    const char* none[] = { "ExportStreetFirst", "yes", nullptr };
    // The same object is read again after the first call accepted the family, so m_export has to
    // be switched off actively here.
    EXPECT_FALSE(geocoding.ReadFromXml(XmlAttributes(none))) << "without the main attribute the family is off";
    EXPECT_FALSE(geocoding.m_export);
}

TEST(SubExportSwitches, RegistryRoundTripWithDefaults)
{
    TempFolder folder;
    // The registry is rooted in the temporary folder, so the test leaves the user's real settings
    // alone and starts without stored values.
    platform::Registry registry(folder.path().string());
    RegistrySettings store(ZtString("QVXCreator"), &registry);

    RoutingGuidanceExportConfig fresh;
    // Starting from off makes the check meaningful: the flag can only become true through the
    // default for a missing value.
    fresh.m_export = false;
    fresh.ReadFromRegistry(store);
    EXPECT_TRUE(fresh.m_export) << "a missing main value reads as on";

    POIExportConfig written;
    written.m_export = false;
    written.SetExportPOIPhoneIndices(true);
    // 300 does not fit in one byte, so reading it back whole shows that ids, unlike flags, are not
    // cut to the low byte.
    written.GetSwitch(ZtString("ExportPOIPhoneIndices")).m_subId = 300;
    written.GetSwitch(ZtString("ExportPOIPhoneIndices")).m_parentSubId = 2;
    written.WriteToRegistry(store);
    EXPECT_EQ(registry.readDWord(platform::RegistryHive::CurrentUser, "Software\\Norvane\\QVXCreator\\Export",
                  "ExportPOIPhoneIndicesSubID"),
        std::optional<uint32_t>(300));

    POIExportConfig read;
    read.ReadFromRegistry(store);
    EXPECT_FALSE(read.m_export);
    EXPECT_TRUE(read.GetExportPOIPhoneIndices());
    EXPECT_EQ(read.m_switches[0].m_subId, 300);
    EXPECT_EQ(read.m_switches[0].m_parentSubId, 2);
    EXPECT_FALSE(read.GetExportGlobalPOINameIndices());

    // The flag is the value's low byte.
    store.Write(ZtString("Export"), ZtString("ExportPOIPhoneIndices"), 0x100);
    // The low byte of 0x100 is 0, so the flag reads as off although the stored value is not zero.
    // The object still holds the flag as on from the read before, which makes the change visible.
    read.ReadFromRegistry(store);
    EXPECT_FALSE(read.GetExportPOIPhoneIndices());
}

TEST(SubExportSwitches, TableRoundTripSkipsReadOnlyCells)
{
    AssertionRecorder recorder;
    GeocodingExportConfig geocoding;
    // Numbering from 7 gives the three switches 7, 8 and 9 and also turns them on, which is where
    // "9" and "TRUE" in the cells below come from.
    geocoding.NumberSwitches(7);
    geocoding.m_subIdColumnMode = BaseSubExportConfig::ColumnReadOnly;
    ConfigDataTable table;
    // The result is the number of columns filled: flag, sub-id and parent sub-id. The table ends
    // up with 5 columns because the last argument asks for 2 more.
    EXPECT_EQ(geocoding.WriteToTable(table, 0, 2), 3);
    EXPECT_EQ(table.GetColumnCount(), 5);
    EXPECT_EQ(table.GetRowCount(), 3);
    EXPECT_EQ(table.m_columnNames[0], "Export");
    EXPECT_EQ(table.m_columnNames[2], "ParentSubId");
    EXPECT_EQ(table.m_rowNames[1], "ExportStreetFirst");
    // Cells are addressed by column, then row: column 1 holds the sub-ids and row 2 is the third
    // switch, so the value is 7 + 2 = 9.
    const ConfigData& cell = table.GetCell(1, 2);
    EXPECT_EQ(cell.m_type, ConfigData::UnsignedNumber);
    EXPECT_EQ(cell.m_value, "9");
    EXPECT_EQ(cell.m_name, "ExportPOIIndicesSubID");
    EXPECT_TRUE(cell.m_readOnly);
    EXPECT_EQ(table.GetCell(0, 0).m_value, "TRUE");

    table.GetCell(0, 0).m_value = ZtString("FALSE");
    table.GetCell(1, 0).m_value = ZtString("99"); // read-only: not read back
    GeocodingExportConfig read;
    // The reader begins with the ids 1, 2 and 3, which differ from those in the table. A 99 in the
    // first switch would reveal that the read-only cell had been taken over.
    read.NumberSwitches(1);
    EXPECT_EQ(read.ReadFromTable(table, 0), 3);
    EXPECT_FALSE(read.m_switches[0].m_export);
    EXPECT_TRUE(read.m_switches[1].m_export);
    EXPECT_EQ(read.m_switches[0].m_subId, 1);

    // Without the flag column the sub-ids move from column 1 to column 0, so the cell changed
    // below is the sub-id of the second switch.
    geocoding.m_subIdColumnMode = BaseSubExportConfig::ColumnEditable;
    geocoding.m_exportColumnMode = BaseSubExportConfig::ColumnAbsent;
    ConfigDataTable ids;
    EXPECT_EQ(geocoding.WriteToTable(ids, 0, 0), 2);
    ids.GetCell(0, 1).m_value = ZtString("seven");
    // Columns are found by position, so the reader has to leave out the same column as the writer;
    // otherwise it would take sub-ids for flags.
    read.m_exportColumnMode = BaseSubExportConfig::ColumnAbsent;
    EXPECT_EQ(read.ReadFromTable(ids, 0), 2);
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.LastFileName(), "ConfigData");
    // The third id changes from 3 to 9, so the unreadable "seven" in the row above is reported
    // without stopping the rest of the read.
    EXPECT_EQ(read.m_switches[2].m_subId, 9);
}

} // namespace export_config_test
