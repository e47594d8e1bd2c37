// "Kartenexport auf Vantel IBEX" onto a device's drive on the demo as the user makes it (the mobile
// chooser, the export dialog pointed at the drive's folder, "Exportieren", "OK" to replacing the map
// there), in a run of the program of its own that is killed before one rename of the map's files
// in that folder; then the start's step that puts such a delivery right, in this program: what the
// user is told, and what the drive holds.
#include "OrbelGUI/WinPyrel.h"
#include "app/ShellServices.h"
#include "mobileexport/WinMobileDeviceExportDialog.h"
#include "mobileexport/WinMobileExportDirectoryTrees.h"
#include "mobileexport/WinMobileSelect.h"
#include "testsupport/ProgramProcess.h"
#include "testsupport/TempFolder.h"

#include "MainWindowOnInstallation.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <map>
#include <vector>

namespace device_delivery_killed_test {

using namespace mainwindowtest;

// Points the export dialog at `folder` and presses "Exportieren"; the boxes as CancellingPrompter.
class DriveUser : public CancellingPrompter {
public:
    explicit DriveUser(QWidget* exportDialog)
        : dialog(exportDialog)
    {
        before = setPrompter(this);
    }
    ~DriveUser() override { setPrompter(before); }
    int execDialog(QDialog* shown) override
    {
        shown->setResult(QDialog::Rejected);
        if (auto* exportDialog = qobject_cast<WinMobileDeviceExportDialog*>(shown); exportDialog == dialog) {
            exportDialog->directoryTreeWidget->setPathLabel(folder);
            if (coarsest)
                exportDialog->resolutionComboBox->setCurrentIndex(exportDialog->resolutionComboBox->count() - 1);
            exportDialog->exportPushButton->click();
        }
        return shown->result();
    }
    QWidget* dialog;
    QString folder;
    bool coarsest = false;

private:
    Prompter* before = nullptr;
};

QString userFolderOfTheRuns()
{
    static TempFolder user("demo-killed-delivery");
    return QString::fromStdString(user.path().string());
}

// The main window on the demo with the user's folders in `user`, shown; null when another lives here.
WinPyrel* shownWindow(const QString& user)
{
    WinPyrel* w = mainWindowOn(VENTORA_DEMO_DIR "/Ventora", VENTORA_DEMO_DIR "/registry", user.toStdString(),
        (user + "/no-drives").toStdString());
    if (!w || !showActive(w))
        return nullptr;
    w->slot2D(true);
    return w;
}

std::map<QString, QByteArray> filesOf(const QString& folder)
{
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(folder + "/" + name);
        files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }
    return files;
}

// The export as the user makes it (at the coarsest resolution), in the folder and user folder that
// the calling case names. Run only by that case.
TEST(DeviceDeliveryKilledRun, DISABLED_IbexMapOntoTheDrive)
{
    WinPyrel* w = shownWindow(qEnvironmentVariable("KILLED_RUN_USER"));
    ASSERT_NE(w, nullptr);
    DriveUser user(w->mobileExportDialog);
    user.folder = qEnvironmentVariable("KILLED_RUN_FOLDER");
    user.coarsest = true;
    user.answers = { QMessageBox::Ok };
    w->slotMobile(true);
    w->mobileSelect->findChild<QAbstractButton*>("buttonIBEX")->click();
    w->mobileSelect->findChild<QAbstractButton*>("b_IBEX_Map2Mobile")->click();
    std::cerr << "Not killed: " << user.asked.join('\n').toStdString() << "\n";
    std::_Exit(0);
}

// The export run stopped before each rename in the drive's folder: the journal put in place (0),
// the three old files set aside (1-3), the new boxes, ranges and map put in place (4-6). What the
// drive and the list of deliveries hold there is what a kill at that moment leaves, and the run is
// killed (kill -9) at the last. For each of them the start says in one box that the export was cut
// and the old map is back, and the drive holds the old three files byte for byte and nothing else;
// cut before anything of the old map moved, nothing is said. The killed run's work folder goes too.
// Before its journal is in place the run has written only temporaries, which the next export there
// removes.
TEST(DeviceDeliveryKilledOnTheDemo, AProgramKilledAtEachRenameOfAnIbexMapFindsTheOldMapAtTheStart)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
    const bool another = !mainWindowInstallation().empty();
    const QString userFolder = userFolderOfTheRuns();
    WinPyrel* w = shownWindow(userFolder);
    if (!w && another)
        GTEST_SKIP() << "another main window lives in this process: CTest runs each case alone";
    ASSERT_NE(w, nullptr);
    DriveUser start(nullptr);

    TempFolder drives("demo-killed-drive");
    TempFolder work("demo-killed-temp");
    const QString drive = QString::fromStdString(drives.file("stick"));
    const QString folder = drive + "/MapRegions";
    const QString list = userFolder + "/appdata/Kartello/Lieferungen";
    const QString workFolders = QString::fromStdString(work.path().string());
    // The killed run's work folders are looked for where it made them.
    qputenv("TMPDIR", workFolders.toLocal8Bit());
    const std::map<QString, QByteArray> oldSet { { "Kartello.bbs", "old boxes" }, { "Kartello.qvx", "old map" },
        { "Kartello.zls", "old ranges\n" } };
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const auto& file : oldSet) {
        QFile out(folder + "/" + file.first);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(file.second) == file.second.size());
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", VENTORA_RENAME_STOP);
    environment.insert("VENTORA_RENAME_STOP_IN", folder);
    environment.insert("VENTORA_RENAME_STOP_AT", "each");
    environment.insert("VENTORA_RENAME_STOP_SIGNAL", "STOP");
    environment.insert("VENTORA_REMOVABLE_DRIVES", drive);
    environment.insert("KILLED_RUN_USER", userFolder);
    environment.insert("KILLED_RUN_FOLDER", folder);
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(),
        { "--gtest_also_run_disabled_tests", "--gtest_filter=DeviceDeliveryKilledRun.DISABLED_IbexMapOntoTheDrive" });
    const int renames = 7;
    std::vector<std::pair<std::map<QString, QByteArray>, std::map<QString, QByteArray>>> cuts;
    while (int(cuts.size()) < renames) {
        for (int i = 0; i < 6000 && !programprocess::isStopped(run.processId()) && run.state() != QProcess::NotRunning;
             ++i)
            run.waitForFinished(50);
        ASSERT_TRUE(programprocess::isStopped(run.processId())) << "the run stopped at " << cuts.size() << " renames";
        cuts.emplace_back(filesOf(folder), filesOf(list));
        ::kill(pid_t(run.processId()), int(cuts.size()) < renames ? SIGCONT : SIGKILL);
    }
    ASSERT_TRUE(run.waitForFinished(60000));
    ASSERT_EQ(run.exitStatus(), QProcess::CrashExit);
    ASSERT_EQ(QDir(workFolders).entryList({ "Kartello-*" }, QDir::Dirs).size(), 1) << "the killed run's work folder";

    const QString told = QString::fromUtf8("Kartenexport|Ein Kartenexport nach \"%1\" wurde unterbrochen. Die alte "
                                           "Karte ist wiederhergestellt.")
                             .arg(QDir::toNativeSeparators(folder + "/Kartello.qvx"));
    for (int kill = renames - 1; kill >= 0; --kill) {
        SCOPED_TRACE("killed before rename " + std::to_string(kill));
        for (const auto& [where, files] :
            { std::make_pair(folder, cuts[kill].first), std::make_pair(list, cuts[kill].second) }) {
            QDir(where).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(where));
            for (const auto& file : files) {
                QFile out(where + "/" + file.first);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(file.second) == file.second.size());
            }
        }
        start.asked.clear();
        shellServices()->recoverInterruptedExports();
        EXPECT_EQ(start.asked, kill <= 1 ? QStringList() : QStringList { told })
            << start.asked.join('\n').toStdString();
        std::map<QString, QByteArray> left = filesOf(folder);
        if (kill == 0) {
            // Only the temporaries of the new files beside the old ones.
            for (auto it = left.begin(); it != left.end();)
                it = it->first.contains("_temp.") ? left.erase(it) : std::next(it);
        }
        EXPECT_EQ(left, oldSet);
        EXPECT_EQ(QDir(workFolders).entryList({ "Kartello-*" }, QDir::Dirs), QStringList());
    }
}

} // namespace device_delivery_killed_test
