// The export controller: output files by export mode and the map-only restriction.
#include "TestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Export/ExportController.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "Projects/WkCommon/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ExportController, LastComponentOfAPath)
{
    EXPECT_EQ(ExportController::LastComponent(ZtString("C:\\maps\\europe.qvx")), "europe.qvx");
    EXPECT_EQ(ExportController::LastComponent(ZtString("\\europe.qvx")), "\\europe.qvx");
    EXPECT_EQ(ExportController::LastComponent(ZtString("D:\\out\\set")), "set");
    EXPECT_EQ(ExportController::LastComponent(ZtString("plain.qvx")), "plain.qvx");
}

TEST(ExportController, ModesAndMissingInputs)
{
    TempFolder folder;
    AppConfig job(true);
    job.m_exportConfig.m_outputPath = ZtString::FromUtf8(folder.File("out.qvx").c_str());
    job.m_exportConfig.m_outputFolder = ZtString::FromUtf8(folder.File("set").c_str());
    DbClusterConfig record;
    record.m_exportZoneList.append(DbExportZoneEntry { 1, u"A" });
    record.m_exportZoneList.append(DbExportZoneEntry { 2, u"B" });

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
        ExportController controller;
        controller.SetJobConfig(&job);
        controller.SetClusterConfig(c.withRecord ? &record : nullptr);
        EXPECT_EQ(controller.Run(), c.result) << c.mode;
        EXPECT_EQ(recorder.Count(), c.reports) << c.mode;
        if (c.reports != 0) {
            EXPECT_EQ(recorder.LastFileName(), "ExportController") << c.mode;
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("set"))) << "the per-zone mode makes its folder";

    LogCapture log;
    job.m_mode = AppConfig::ModeMapOnly;
    job.m_exportConfig.m_exportMode = ExportConfig::ExportSingleFile;
    ExportController controller;
    controller.SetJobConfig(&job);
    controller.SetClusterConfig(&record);
    EXPECT_EQ(controller.Run(), 0);
    EXPECT_TRUE(log.Has("Modifying export configuration internally to export MAP only"));
}
