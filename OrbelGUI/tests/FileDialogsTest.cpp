// The file dialogs of the main window's commands on the demo installation, whose product names its
// folders in the stored form ("Ventora Demo\Projekte\" below the documents folder): every dialog
// starts in this system's form of the folder, never with a backslash in the name it proposes.
#include "OrbelGUI/WinPyrel.h"
#include "app/Prompt.h"
#include "testsupport/TempFolder.h"
#include "views/tests/ViewTestSupport.h"

#include "MainWindowOnInstallation.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace file_dialogs_test {

using namespace mainwindowtest;

// Cancels every dialog and keeps where each one started.
class StartRecorder : public CancellingPrompter {
public:
    QString openFileName(QWidget*, const QString& caption, const QString& folder, const QString&) override
    {
        starts << Start { caption, folder };
        return QString();
    }
    QStringList openFileNames(QWidget*, const QString& caption, const QString& folder, const QString&) override
    {
        starts << Start { caption, folder };
        return QStringList();
    }
    QString saveFileName(QWidget*, const QString& caption, const QString& path, const QString&) override
    {
        starts << Start { caption, path };
        return QString();
    }
    QString saveFileNameAndFilter(
        QWidget*, const QString& caption, const QString& path, const QString&, QString*) override
    {
        starts << Start { caption, path };
        return QString();
    }
    QString existingDirectory(QWidget*, const QString& caption, const QString& folder) override
    {
        starts << Start { caption, folder };
        return QString();
    }
    struct Start {
        QString caption;
        QString path;
    };
    QList<Start> starts;
};

TEST(FileDialogsTest, TheCommandsDialogsStartInTheProductsFoldersInThisSystemsForm)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
    static TempFolder user("filedialogs");
    WinPyrel* w = mainWindowOnTheDemo(user);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w, 60000));
    const QString documents = QString::fromStdString(user.file("user")) + QStringLiteral("/documents");

    StartRecorder recorder;
    Prompter* before = setPrompter(&recorder);
    const struct {
        const char* command;
        void (WinPyrel::*slot)();
        const char* folder; // below the documents folder; null: any folder
    } commands[] = {
        { "Laden", &WinPyrel::slot_file_project_open, "Ventora Demo/Projekte" },
        { "Speichern unter", &WinPyrel::slot_file_project_saveas, "Ventora Demo/Projekte" },
        { "Hinzuladen", &WinPyrel::slot_file_project_add, "Ventora Demo/Projekte" },
        { "Import", &WinPyrel::slot_file_formats_import, "Ventora Demo/Import" },
        { "Entpacken", &WinPyrel::slot_file_container_unpack, "Ventora Demo/Import" },
        { "Screenshot speichern", &WinPyrel::slot_look_export_screenshot, "" },
    };
    for (const auto& c : commands) {
        recorder.starts.clear();
        (w->*c.slot)();
        QCoreApplication::processEvents();
        ASSERT_EQ(recorder.starts.size(), 1) << c.command;
        const QString path = recorder.starts.front().path;
        EXPECT_FALSE(path.contains(QLatin1Char('\\'))) << c.command << ": " << path.toStdString();
        EXPECT_TRUE(QDir::isAbsolutePath(path)) << c.command << ": " << path.toStdString();
        const QString folder = QDir::cleanPath(documents + QLatin1Char('/') + QLatin1String(c.folder));
        EXPECT_TRUE(path == folder || path.startsWith(folder + QLatin1Char('/')))
            << c.command << ": " << path.toStdString() << " not in " << folder.toStdString();
    }
    setPrompter(before);
}

} // namespace file_dialogs_test
