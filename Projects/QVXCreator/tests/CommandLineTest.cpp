// The command line of the compiler, parsed in the process: input files and switch values.
#include "TestSupport.h"

#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Driver/QVXCreator.h"
#include "Projects/QVXCreator/Driver/QVXCreatorApp.h"
#include "Projects/QVXCreator/Driver/QVXCreatorMain.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace command_line_test {

namespace {

// Each test gets its own instance, so a file, a folder or a log line of one test cannot reach
// another. Tests build an application through Make, which only parses, or MakeApplied, which also
// applies the options, and then compare its state and the captured log.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override { WriteTextFile(m_folder.file("a.csv"), StandardPoiFile()); }

    // The application made from the arguments; "A" stands for the test file a.csv.
    std::unique_ptr<QVXCreatorApp> Make(std::vector<std::string> arguments)
    {
        std::vector<ZtString> texts;
        for (std::string& argument : arguments) {
            // A test for a leading capital A, so "A,400,49" becomes the full path of a.csv
            // followed by ",400,49". Any argument that begins with A is rewritten, so other test
            // values must not start with it; "-MA" starts with a dash and stays as it is.
            if (argument.rfind("A", 0) == 0)
                argument = m_folder.file("a.csv") + argument.substr(1);
            texts.push_back(ZtString::FromUtf8(argument.c_str()));
        }
        // The array ends with this function, so the constructor must have taken from it what
        // ApplyOptions and Run need later.
        return std::make_unique<QVXCreatorApp>(texts.data(), static_cast<int32_t>(texts.size()));
    }
    // Puts the extra switches behind a fixed input, output and region, then runs both steps.
    // Switches left out of extra are really absent, which lets tests check the defaults.
    std::unique_ptr<QVXCreatorApp> MakeApplied(std::vector<std::string> extra)
    {
        std::vector<std::string> arguments = { "-i", "A", "-o", "out.qvx", "-w", "7" };
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        std::unique_ptr<QVXCreatorApp> app = Make(arguments);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has one
        // to return. After a failure here the options are still applied.
        EXPECT_EQ(app->GetResult(), 0);
        app->ApplyOptions();
        return app;
    }

    // Members are built in this order and destroyed in reverse, so the capture is in place before
    // the first application is made.
    LogCapture m_log { 0x1000 };
    TempFolder m_folder;
};

} // namespace

TEST_F(CommandLineTest, InputValueGivesTypeAndCountryCode)
{
    struct Case {
        const char* value;
        int32_t type;
        int32_t country;
        // Null means that the log is not checked, not that it must be empty.
        const char* message;
    };
    // Both commas are needed for the numbers to count: "A,400" leaves the type at 0 without an
    // error. An empty part costs only itself, so "A,,49" keeps country 49. A number out of range
    // costs both: 300 as the country also discards the valid type 400. The pair 65536 and 255 is
    // still accepted, while 65537 is not. The two spaces before "from" are part of the expected
    // text.
    const Case cases[] = {
        { "A", 0, 0, nullptr },
        { "A,400", 0, 0, nullptr },
        { "A,400,49", 400, 49, nullptr },
        { "A,,49", 0, 49, "Wrong type, using default value 0 from now on." },
        { "A,400,", 400, 0, "Wrong country code, using default value 0 from now on." },
        { "A,400,300", 0, 0,
            "Wrong type or country code, using default value 0 (type) and 0 (country code)  from now on." },
        { "A,65537,1", 0, 0,
            "Wrong type or country code, using default value 0 (type) and 0 (country code)  from now on." },
        { "A,65536,255", 65536, 255, nullptr },
    };
    for (const Case& c : cases) {
        // Without this, a message left by an earlier case could satisfy the check of a later one.
        m_log.Clear();
        std::unique_ptr<QVXCreatorApp> app = Make({ "-i", c.value, "-o", "x.qvx", "-w", "0" });
        ASSERT_EQ(app->GetResult(), 0) << c.value;
        // Stops the test here when the list is empty, since the next line reads element 0.
        ASSERT_EQ(app->GetInputFiles().GetSize(), 1) << c.value;
        const FilePathEntry& entry = app->GetInputFiles()[0];
        // The path must come out without the comma parts that followed it.
        EXPECT_EQ(entry.m_path, ZtString::FromUtf8(m_folder.file("a.csv").c_str())) << c.value;
        EXPECT_EQ(entry.m_poiType, c.type) << c.value;
        EXPECT_EQ(entry.m_countryCode, c.country) << c.value;
        if (c.message != nullptr) {
            EXPECT_TRUE(m_log.Has(c.message)) << c.value;
        }
    }
}

TEST_F(CommandLineTest, FilePatternTakesTheMatchingFilesOnly)
{
    WriteTextFile(m_folder.file("b.csv"), StandardPoiFile());
    WriteTextFile(m_folder.file("c.txt"), "x");
    // A folder whose name fits the pattern, to show that only regular entries like a.csv and b.csv
    // are taken.
    std::filesystem::create_directory(m_folder.file("d.csv"));
    const std::string pattern = m_folder.path().string() + "/*.csv";
    std::unique_ptr<QVXCreatorApp> app = Make({ "-i", pattern + ",400,49", "-o", "x.qvx", "-w", "0" });
    ASSERT_EQ(app->GetResult(), 0);
    std::vector<std::string> names;
    for (int32_t i = 0; i < app->GetInputFiles().GetSize(); i++) {
        const FilePathEntry& entry = app->GetInputFiles()[i];
        // The suffix ",400,49" sets both numbers for a single file, but with a pattern they stay
        // 0.
        EXPECT_EQ(entry.m_poiType, 0);
        EXPECT_EQ(entry.m_countryCode, 0);
        const ZtByteArray path = entry.m_path.ToUtf8();
        names.push_back(std::filesystem::path(path.GetConstData()).filename().string());
    }
    // The comparison includes the order, so a.csv has to come before b.csv.
    EXPECT_EQ(names, (std::vector<std::string> { "a.csv", "b.csv" }));

    // No match: nothing to compile, and the usage is shown.
    app = Make({ "-i", m_folder.path().string() + "/*.xyz", "-o", "x.qvx", "-w", "0" });
    // A pattern without a match is not a parse error: the result stays 0 and only the list is
    // empty.
    ASSERT_EQ(app->GetResult(), 0);
    EXPECT_EQ(app->GetInputFiles().GetSize(), 0);
    app->ApplyOptions();
    // Cleared after the options are applied, so the usage text found below must come from Run.
    m_log.Clear();
    EXPECT_EQ(app->Run(), 0);
    EXPECT_TRUE(m_log.Has("Examples:\n"));
}

TEST_F(CommandLineTest, OptionalSwitchesFillTheJob)
{
    std::unique_ptr<QVXCreatorApp> app = MakeApplied({ "-mt", "0x10", "-idx", "0", "-media", "256", "-supplier", "16",
        "-s", "stats.xml", "-db", "my.dbs", "-MA", "5" });
    const AppConfig& job = *app->GetAppConfig();
    const ExportConfig& exportConfig = job.m_exportConfig;
    // The given value goes into the upper 16 bits and the lower 16 are set: 0x10 becomes 0x10FFFF.
    EXPECT_EQ(exportConfig.GetPOIExportConfig()->m_poiMasterType, 0x10FFFFu);
    EXPECT_TRUE(exportConfig.GetGeocodingExportConfig()->m_export) << "any index value switches geocoding on";
    EXPECT_FALSE(exportConfig.GetPOIExportConfig()->GetExportGlobalPOINameIndices());
    EXPECT_FALSE(exportConfig.GetPOIExportConfig()->GetExportPOIPhoneIndices());
    EXPECT_FALSE(exportConfig.m_mediaBlockForPOIs) << "256 modulo 256 is 0";
    EXPECT_FALSE(job.m_clusterDbConfig.m_importMedia);
    // 16 is still accepted; the next test has 17 refused.
    EXPECT_EQ(app->GetCreator()->GetSupplier(), 16);
    EXPECT_TRUE(job.m_writeClusterStatistics);
    EXPECT_TRUE(job.m_statisticsPOIs);
    EXPECT_EQ(job.m_statisticsPath, "stats.xml");
    EXPECT_EQ(job.m_clusterDbPath, "my.dbs");
    // GetSwitchIndex finds "-MA" as well, yet its value 5 is not used and the default is reported
    // as if the switch were absent.
    EXPECT_EQ(exportConfig.m_majorVersion, 0) << "only the lower-case switches' values are used";
    EXPECT_TRUE(m_log.Has("major version not specified, using default major version: 0"));
    EXPECT_EQ(exportConfig.m_worldRegion, 7);
    EXPECT_EQ(exportConfig.m_exportMode, ExportConfig::ExportZoneList);
    // The text after "-o" arrives unchanged in both the path and the folder.
    EXPECT_EQ(exportConfig.m_outputPath, "out.qvx");
    EXPECT_EQ(exportConfig.m_outputFolder, "out.qvx");
    // Compares addresses: the creator works on this very configuration, not on a copy.
    EXPECT_EQ(app->GetCreator()->GetAppConfig(), &job);

    // The fixed switches of a map and POI run.
    const ClusterDbConfig& cluster = job.m_clusterDbConfig;
    // One flag that is on fails the whole line, and the failure does not tell which one.
    EXPECT_FALSE(cluster.m_createRoutingGuidance || cluster.m_createGeocoding || cluster.m_geocodeRoutingClusters
        || cluster.m_createTMC || cluster.m_createTrafficPatterns);
    EXPECT_TRUE(cluster.m_createPOIs && cluster.m_createMap && cluster.m_createMap2 && cluster.m_createCountryTable);
    EXPECT_TRUE(exportConfig.GetPOIExportConfig()->m_export);
    EXPECT_FALSE(exportConfig.GetRoutingGuidanceExportConfig()->m_export);
    EXPECT_FALSE(exportConfig.m_exportRoadNames || exportConfig.m_exportTMC);
    EXPECT_TRUE(exportConfig.m_exportMap);
    EXPECT_EQ(cluster.m_inputFiles.GetSize(), 1);
}

TEST_F(CommandLineTest, BadOptionalValuesAreReplacedOrIgnored)
{
    struct Case {
        // Added behind the fixed switches by MakeApplied; empty for the cases where a switch is
        // missing.
        std::vector<std::string> extra;
        std::string message;
    };
    // A refused value of 100,000 characters is repeated by its first 40.
    const std::string huge = "0x" + std::string(99997, '7') + "g";
    // The long value has 2 + 99,997 + 1 = 100,000 characters, and its final "g" keeps it from
    // being a hexadecimal number. The prefix must be lower case: "0X10" is refused, though "0x10"
    // works in the test above. The last two cases give no switch at all and expect the plain
    // notice of the default.
    const Case cases[] = {
        { { "-ma", "65536" }, "# WARNING: invalid major version: 65536, using default major version: 0" },
        { { "-mt", huge },
            "# WARNING: invalid master type: " + huge.substr(0, 40)
                + "... (100000 characters), using default master type: 0" },
        { { "-mi", "abc" }, "# WARNING: invalid minor version: abc, using default minor version: 0" },
        { { "-mt", "0X10" }, "# WARNING: invalid master type: 0X10, using default master type: 0" },
        { { "-idx", "many" }, "# WARNING: invalid index info: many, no indices will be created." },
        { { "-supplier", "17" }, "Warning: invalid supplier value: 17" },
        { { "-media", "lots" }, "Warning: invalid value for creating media block: lots" },
        { {}, "major version not specified, using default major version: 0" },
        { {}, "POI master type not specified, using default master type: 0" },
    };
    for (const Case& c : cases) {
        m_log.Clear();
        std::unique_ptr<QVXCreatorApp> app = MakeApplied(c.extra);
        EXPECT_TRUE(m_log.Has(c.message)) << c.message;
        const ExportConfig& exportConfig = app->GetAppConfig()->m_exportConfig;
        // The checks from here on run for every case, so a refused switch must leave its own
        // setting and the others at their defaults.
        EXPECT_EQ(exportConfig.m_majorVersion, 0) << c.message;
        EXPECT_EQ(exportConfig.m_minorVersion, 0) << c.message;
        // Without an accepted value the whole field is 0; the lower 16 bits are not set either.
        EXPECT_EQ(exportConfig.GetPOIExportConfig()->m_poiMasterType, 0u) << c.message;
        EXPECT_FALSE(exportConfig.GetPOIExportConfig()->GetExportPOIPhoneIndices()) << c.message;
        EXPECT_EQ(app->GetCreator()->GetSupplier(), 255) << c.message;
        EXPECT_FALSE(exportConfig.m_mediaBlockForPOIs) << c.message;
    }
    std::unique_ptr<QVXCreatorApp> app = MakeApplied({ "-idx", "3", "-media", "1", "-mt", "304" });
    const ExportConfig& exportConfig = app->GetAppConfig()->m_exportConfig;
    // Index value 3 turns on both the name and the phone indices, where 0 left both off.
    EXPECT_TRUE(exportConfig.GetPOIExportConfig()->GetExportGlobalPOINameIndices());
    EXPECT_TRUE(exportConfig.GetPOIExportConfig()->GetExportPOIPhoneIndices());
    EXPECT_TRUE(exportConfig.m_mediaBlockForPOIs);
    EXPECT_TRUE(app->GetAppConfig()->m_clusterDbConfig.m_importMedia);
    // Decimal input works too: 304 is 0x130, which gives 0x130FFFF.
    EXPECT_EQ(exportConfig.GetPOIExportConfig()->m_poiMasterType, (304u << 16) | 0xFFFF);
}

TEST_F(CommandLineTest, SwitchIndicesIgnoreCase)
{
    // The position in this list is the expected index, so the order matters. "-v" and "-s" also
    // begin longer switches, so a match on the beginning alone would give wrong indices.
    const char* const switches[]
        = { "-i", "-o", "-w", "-vs", "-v", "-ma", "-mi", "-mt", "-idx", "-db", "-s", "-supplier", "-media" };
    // The bound is the length of the list above and has to change with it.
    for (int32_t i = 0; i < 13; i++) {
        EXPECT_EQ(QVXCreatorApp::GetSwitchIndex(ZtString(switches[i])), i);
        EXPECT_EQ(QVXCreatorApp::GetSwitchIndex(ZtString(switches[i]).ToUpper()), i);
    }
    // Unknown names give -1, and so does a known letter without its dash.
    EXPECT_EQ(QVXCreatorApp::GetSwitchIndex(ZtString("-help")), -1);
    EXPECT_EQ(QVXCreatorApp::GetSwitchIndex(ZtString("i")), -1);
}

TEST(ExitStatus, NonZeroResultsNeverLookLikeSuccess)
{
    // POSIX systems keep only the low 8 bits of an exit status. -256, 512 and -4096 have zeros
    // there and would read as success, so they become 1; -5 and -4002 keep a nonzero low byte and
    // pass unchanged.
    const int32_t results[][2] = { { 0, 0 }, { -5, -5 }, { -4002, -4002 }, { -256, 1 }, { 512, 1 }, { -4096, 1 } };
    for (const auto& result : results)
        EXPECT_EQ(ExitStatusOf(result[0]), result[1]) << result[0];
}

} // namespace command_line_test
