// The export controller: output files by export mode and the map-only restriction.
#include "EmptyClusterDatabase.h"
#include "QVXFileReader.h"
#include "TestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Export/ExportController.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace export_controller_test {

TEST(ExportController, LastComponentOfAPath)
{
    EXPECT_EQ(ExportController::LastComponent(ZtString("C:\\maps\\europe.qvx")), "europe.qvx");
    // A backslash at the very start does not count as a separator, so the whole text comes back
    // with it. A path without a backslash is likewise returned unchanged.
    EXPECT_EQ(ExportController::LastComponent(ZtString("\\europe.qvx")), "\\europe.qvx");
    EXPECT_EQ(ExportController::LastComponent(ZtString("D:\\out\\set")), "set");
    EXPECT_EQ(ExportController::LastComponent(ZtString("plain.qvx")), "plain.qvx");
}

TEST(ExportController, ModesAndMissingInputs)
{
    TempFolder folder;
    AppConfig job(true);
    job.m_exportConfig.m_outputPath = ZtString::FromUtf8(folder.file("out.qvx").c_str());
    job.m_exportConfig.m_outputFolder = ZtString::FromUtf8(folder.file("set").c_str());
    // The cluster database is empty: the routing block reads it, the road-name block stays off.
    const EmptyClusterDatabase database(folder.file("cluster.dbs"));
    ASSERT_TRUE(database.IsOpen());
    job.m_exportConfig.m_exportRoadNames = false;
    DbClusterConfig record;
    record.m_exportZoneList.append(DbExportZoneEntry { 1, u"A" });
    record.m_exportZoneList.append(DbExportZoneEntry { 2, u"B" });

    // Result and number of reports are separate expectations, because a report does not imply a
    // failed run: mode 7 is reported once and still returns 0, while a missing cluster record is
    // reported and returns -1.
    struct Case {
        int32_t mode;
        bool withRecord;
        int32_t result;
        size_t reports;
    };
    const Case cases[] = {
        { ExportConfig::ExportSingleFile, true, 0, 0 },
        { ExportConfig::ExportFilePerZone, true, 0, 0 },
        { ExportConfig::ExportZoneList, true, 0, 0 },
        { 7, true, 0, 1 },
        { ExportConfig::ExportSingleFile, false, -1, 1 },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        job.m_exportConfig.m_exportMode = c.mode;
        // Controller and recorder are new for each case, but the job is shared, so only the mode
        // and the record pointer vary.
        ExportController controller;
        controller.SetJobConfig(&job);
        controller.SetClusterConfig(c.withRecord ? &record : nullptr);
        EXPECT_EQ(controller.Run(), c.result) << c.mode;
        EXPECT_EQ(recorder.Count(), c.reports) << c.mode;
        // The recorder is asked for its last file name only where a report is expected, as the
        // clean runs have none to name.
        if (c.reports != 0) {
            EXPECT_EQ(recorder.LastFileName(), "ExportController") << c.mode;
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("set"))) << "the per-zone mode makes its folder";

    // The capture starts after the table of runs, so the message found below must come from the
    // map-only run.
    LogCapture log;
    job.m_mode = AppConfig::ModeMapOnly;
    job.m_exportConfig.m_exportMode = ExportConfig::ExportSingleFile;
    ExportController controller;
    controller.SetJobConfig(&job);
    controller.SetClusterConfig(&record);
    EXPECT_EQ(controller.Run(), 0);
    EXPECT_TRUE(log.Has("Modifying export configuration internally to export MAP only"));
}

TEST(ExportController, EachModeWritesItsFilesWithTheirNames)
{
    TempFolder folder;
    AppConfig job(true);
    job.m_clusterDbPath = ZtString("cluster.dbs");
    ExportConfig& config = job.m_exportConfig;
    // With the map as the only content the runs need no open cluster database, unlike the test
    // before; the path set above is merely text that the files must repeat.
    config.m_exportRoadNames = config.m_exportTMC = false;
    config.m_exportMap = true;
    for (int32_t i = 0; i < config.m_subExports.GetSize(); i++)
        config.m_subExports.ElementAt(i)->DisableAll();
    DbClusterConfig record;
    record.m_numRoutingLayers = 1;
    record.m_exportZoneList.append(DbExportZoneEntry { 1, u"A" });
    // This name and the next contain separators and parent steps. Used unchanged, they would place
    // the files outside the output folder.
    record.m_exportZoneList.append(DbExportZoneEntry { 2, u"..\\..\\evil/zone" });
    record.m_exportZoneList.append(DbExportZoneEntry { 3, u"../.." });

    // Mode 1: one file per zone in the folder, each with its own zone and the folder's name.
    config.m_exportMode = ExportConfig::ExportFilePerZone;
    config.m_outputFolder = ZtString::FromUtf8(folder.file("set").c_str());
    ExportController controller;
    controller.SetJobConfig(&job);
    controller.SetClusterConfig(&record);
    ASSERT_EQ(controller.Run(), 0);
    struct Expected {
        const char* file;
        uint32_t zone;
    };
    // Each dot and separator turns into one underscore: "..\..\" gives six, and the slash before
    // "zone" one more. The third name has nothing but such characters, so its zone id 3 becomes
    // the file name.
    for (const Expected& e :
        { Expected { "A.qvx", 1 }, Expected { "______evil_zone.qvx", 2 }, Expected { "3.qvx", 3 } }) {
        const QVXFileReader file(folder.file(std::string("set/") + e.file));
        ASSERT_TRUE(file.Valid()) << e.file;
        EXPECT_EQ(file.U32(333), e.zone) << e.file;
        // In this mode the text is the last component of the output folder, the same for the three
        // files, and not the name of the zone's own file.
        EXPECT_EQ(file.Text(162), "set") << e.file;
        EXPECT_EQ(file.Text(34), "cluster.dbs");
    }
    // The count starts at the temporary root, one level above the output folder, so a file written
    // beside "set" would raise it to 4. Directories add 0.
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 3u) << "nothing lands outside the output folder";

    // Mode 2: the zone list of the job, the path's last component in the header.
    config.m_exportMode = ExportConfig::ExportZoneList;
    config.m_outputPath = ZtString::FromUtf8(folder.file("europe.qvx").c_str());
    config.m_exportZones.RemoveAll();
    // Zone 9 is absent from the cluster record, which has 1 to 3. Finding it in the file proves
    // that this mode takes its zones from the job.
    config.m_exportZones.Add(DbExportZoneEntry { 9, u"N" });
    // The controller is reused without being given the job again: it was handed a pointer, so the
    // changes made through config reach it.
    ASSERT_EQ(controller.Run(), 0);
    const QVXFileReader europe(folder.file("europe.qvx"));
    EXPECT_EQ(europe.Text(162), "europe.qvx");
    EXPECT_EQ(europe.U32(333), 9u);

    // Mode 0 into a folder that does not exist: the file's result reaches the driver.
    config.m_exportMode = ExportConfig::ExportSingleFile;
    config.m_outputPath = ZtString::FromUtf8(folder.file("no/such/out.qvx").c_str());
    // The value comes from the failed file itself; a controller that returned only its own codes
    // would hide why the export stopped.
    EXPECT_EQ(controller.Run(), -8);
}

TEST(ExportController, ZoneFileNamesStayInsideTheFolder)
{
    struct Case {
        uint32_t zone;
        const char16_t* name;
        const char* expected;
    };
    // Letters, digits, '-' and '_' stay, and other characters become one underscore each: "C:\x"
    // gives "C__x", and the single UTF-16 unit of the u-umlaut gives one. A null or empty name, or
    // one with nothing left to keep, falls back to the zone id.
    const Case cases[] = {
        { 1, u"Bayern-Nord_2", "Bayern-Nord_2" },
        { 2, u"../x", "___x" },
        { 3, u"..", "3" },
        { 4, u"", "4" },
        { 5, nullptr, "5" },
        { 6, u"M\u00fcnchen", "M_nchen" },
        { 7, u"C:\\x", "C__x" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExportController::ZoneFileName(c.zone, c.name), c.expected) << c.zone;
}

TEST(ExportController, RunsThatWriteNoFileFail)
{
    TempFolder folder;
    AppConfig job(true);
    ExportConfig& config = job.m_exportConfig;
    config.m_exportRoadNames = config.m_exportTMC = config.m_exportMap = false;
    for (int32_t i = 0; i < config.m_subExports.GetSize(); i++)
        config.m_subExports.ElementAt(i)->DisableAll();
    config.m_outputPath = ZtString::FromUtf8(folder.file("out.qvx").c_str());
    config.m_outputFolder = ZtString::FromUtf8(folder.file("set").c_str());
    // The record is present but its zone list is empty. The run thus gets past the check for a
    // missing record and fails for want of zones instead.
    DbClusterConfig record;
    struct Case {
        int32_t mode;
        // This separates the two causes. The first case has a target but no content; the second
        // has the map on, so that only the missing zones can stop it.
        bool writesSomething;
        std::string message;
    };
    const Case cases[] = {
        { ExportConfig::ExportSingleFile, false, "ERROR: Nothing to export into " + folder.file("out.qvx") + "!" },
        { ExportConfig::ExportFilePerZone, true, "ERROR: No export zone to write into " + folder.file("set") + "!" },
    };
    for (const Case& c : cases) {
        config.m_exportMode = c.mode;
        config.m_exportMap = c.writesSomething;
        LogCapture log;
        ExportController controller;
        controller.SetJobConfig(&job);
        controller.SetClusterConfig(&record);
        // Both causes share the result -9, so the logged message is what tells them apart.
        EXPECT_EQ(controller.Run(), -9) << c.message;
        EXPECT_TRUE(log.Has(c.message)) << c.message;
    }
    // The check for content must come before the output is created, or a failed run would leave an
    // empty file behind.
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.qvx")));
}

} // namespace export_controller_test
