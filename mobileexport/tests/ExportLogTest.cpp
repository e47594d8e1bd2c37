// The companion programs of the device export write into the export's log, not onto the program's
// console: the work folder's log holds each command and its output, the kept log the last export's,
// and a failure box says where it is.
#include "mobileexport/MobileDeviceExport.h"
#include "mobileexport/tests/RoadTestSupport.h"

#include "testsupport/ConsoleCapture.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace export_log_test {

// A compiler's worth of lines on standard output and a last one on standard error; $LOG_STUB_EXIT is
// its exit code.
const char* const kChattyProgram = R"(#!/bin/sh
i=1
while [ $i -le 176 ]; do echo "00:00:00 Zeile $i"; i=$((i+1)); done
echo "00:00:00 Fehlerzeile" >&2
exit ${LOG_STUB_EXIT:-0}
)";

class ExportLogTest : public testing::Test {
protected:
    void SetUp() override
    {
        env.set("TMPDIR", temp.path().c_str());
        ASSERT_TRUE(writeRoadFile(QString::fromStdString(tools.file("Chatty")), kChattyProgram, true));
        driver.programFolder = tools.path().string() + "/";
        driver.exportLogPath = QString::fromStdString(user.file("Kartenexport.log"));
    }
    void TearDown() override { qunsetenv("LOG_STUB_EXIT"); }

    TempFolder temp { "exportlog-temp" };
    TempFolder tools { "exportlog-tools" };
    TempFolder user { "exportlog-user" };
    ScopedEnv env;
    MobileDeviceExport driver;
    RoadPrompter prompter;
};

TEST_F(ExportLogTest, ProgramsWriteIntoTheExportsLogWhichOutlivesTheWorkFolder)
{
    const QString kept = driver.exportLogPath;
    const QString program = QString::fromStdString(tools.file("Chatty"));
    struct Run {
        const char* exitCode;
        bool succeeded;
    };
    // Two exports in turn: the kept log is the last one's, whole.
    for (const Run run : { Run { "3", false }, Run { "0", true } }) {
        qputenv("LOG_STUB_EXIT", run.exitCode);
        prompter.texts.clear();
        const std::string work = driver.makeWorkFolder();
        ASSERT_FALSE(work.empty());
        ConsoleCapture console;
        const bool ran = driver.startProgram("Chatty", { "-i", "data.xml" });
        const std::string shown = console.text();
        console.restore();
        EXPECT_EQ(ran, run.succeeded) << run.exitCode;
        EXPECT_EQ(shown, "") << "the console stays quiet";

        const QByteArray logged = readRoadFile(driver.workLogPath());
        const QList<QByteArray> lines = logged.split('\n');
        ASSERT_EQ(lines.size(), 1 + 177 + 1) << logged.left(200).constData();
        EXPECT_EQ(lines[0], (program + " -i data.xml").toUtf8());
        EXPECT_EQ(lines[176], "00:00:00 Zeile 176");
        EXPECT_EQ(lines[177], "00:00:00 Fehlerzeile");
        if (run.succeeded) {
            EXPECT_TRUE(prompter.texts.isEmpty());
        } else {
            ASSERT_EQ(prompter.texts.size(), 1);
            EXPECT_EQ(prompter.texts[0],
                "Fehler: Das Programm \"" + program
                    + "\" ist fehlgeschlagen: Es endete mit dem Fehlercode 3. Seine Ausgaben "
                      "stehen in \""
                    + kept + "\".");
        }

        driver.removeTempFiles(work);
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(work)));
        EXPECT_EQ(readRoadFile(kept), logged);
    }
}

} // namespace export_log_test
