// The project commands in a scratch folder: questions answered through the prompt layer, project
// files read and written by a recording stand-in behind ProjectManager.
#include "MainWindowTestSupport.h"

#include "OrbelGUI/mainwindow/ProjectCommands.h"
#include "app/config/ConfigManager.h"
#include "formats/project/ProjectFiles.h"
#include "formats/project/ProjectManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/poi/POI.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>

namespace project_commands_test {

using namespace mainwindowtest;

namespace {

// Reads every file it is told exists (adding one point object per file) and writes files for real
// (an empty file), unless the name is on its list of failures. Records each call.
class RecordingFiles : public ProjectFiles {
public:
    // The name is recorded before the failure check, so failed attempts show up in reads as well.
    // A failure adds no object, which lets tests count the successful reads by the object count.
    bool read(const QString& fileName, QString& projectName, QString&) override
    {
        reads << fileName;
        if (failing.count(fileName))
            return false;
        projectName = QStringLiteral("Gelesen");
        GeoObjectManager::instance()->addObject(new POI(1, 1));
        return true;
    }
    // Both lists grow before the failure check, so versions[i] belongs to writes[i] even for a
    // write that fails.
    bool write(const QString& fileName, double version, const QString&, const QString&) override
    {
        writes << fileName;
        versions.push_back(version);
        if (failing.count(fileName))
            return false;
        QFile file(fileName);
        return file.open(QIODevice::WriteOnly);
    }
    QStringList reads, writes;
    std::vector<double> versions;
    // Full paths, compared exactly and with regard to case.
    std::set<QString> failing;
};

// Keeps the calls in order, so tests can compare the whole sequence as one joined string.
class RecordingHost : public ProjectCommandHost {
public:
    void prepareProjectLoad() override { calls << "prepare"; }
    void projectStarted() override { calls << "started"; }
    void projectLoaded() override { calls << "loaded"; }
    void saveStartViews() override { calls << "views"; }
    void saveLayout() override { calls << "layout"; }
    void saveSettings() override { calls << "settings"; }
    void endProcess() override { calls << "end"; }
    QStringList calls;
};

class ProjectCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name goes into the product code, so recent projects stored by one test don't
        // appear in the menu of another.
        database()->setProduct(product(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // ProjectManager outlives the fixture, so the former reader and writer is kept here and
        // put back in TearDown before the recording one is destroyed.
        before = ProjectManager::instance()->setProjectFiles(&files);
        ProjectManager::instance()->close();
        // The save dialog is expected to start here as long as the project has no file of its own.
        ConfigManager::instance()->projectDir = dir();
        ConfigManager::instance()->autoSaveConfig = false;
        ConfigManager::instance()->autoSaveView = false;
        // This entry and the separator are the two fixed actions of the menu; the recent projects
        // come on top of them.
        newEntry = menu.addAction(QStringLiteral("Neues / leeres Projekt"));
        menu.addSeparator();
        commands.setNewEmptyProjectAction(newEntry);
        ASSERT_TRUE(commands.newProject());
        // Starting the project reports to the host as well. Clearing here leaves each test with
        // only the calls it causes itself.
        host.calls.clear();
    }
    void TearDown() override
    {
        ProjectManager::instance()->close();
        ProjectManager::instance()->setProjectFiles(before);
    }
    QString dir() const { return QString::fromStdString(tmp.file("")); }
    QString file(const char* name) const { return QString::fromStdString(tmp.file(name)); }
    // A project file that exists on disk.
    QString existing(const char* name) const
    {
        // The file has to be on disk because the recent menu drops entries whose file is gone.
        // EXPECT is used since ASSERT cannot stand in a function that returns a value.
        QFile f(file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return file(name);
    }
    // Leaves the project both modified and with an object. The close question needs both; setting
    // the modified flag alone closes without asking.
    void modify() { GeoObjectManager::instance()->addObject(new POI(1, 1)); }
    QStringList menuTexts() const
    {
        QStringList texts;
        for (QAction* action : commands.recentActionList())
            texts << action->text();
        return texts;
    }

    TempFolder tmp { "projects" };
    RecordingFiles files;
    ProjectFiles* before = nullptr;
    RecordingHost host;
    ScriptedPrompter prompts;
    QWidget window;
    QAction addAction { nullptr };
    QMenu menu;
    QAction* newEntry = nullptr;
    // Declared last because it takes the addresses of the window, host, action and menu above,
    // which must exist before it and outlive it.
    ProjectCommands commands { &window, &host, QStringLiteral("Trailboard - "), &addAction, &menu };
};

} // namespace

TEST(ProjectManager, NamesDescriptionAndNewProject)
{
    ProjectManager* project = ProjectManager::instance();
    // The name passed here doesn't become the file name: a new project is called Neu.yqt until it
    // is saved.
    project->newProject(QStringLiteral("Neues Projekt"));
    EXPECT_EQ(project->fileName(), "Neu.yqt");
    EXPECT_EQ(project->displayName(), "Neu.yqt");
    EXPECT_EQ(project->version(), 2.0);
    EXPECT_FALSE(project->isModified());
    project->setProjectName(QString());
    EXPECT_EQ(project->projectName(), "Undefiniert");
    project->setDescription(QString());
    EXPECT_EQ(project->description(), "keine Beschreibung vorhanden");
    project->setProjectName(QStringLiteral("Tour"));
    EXPECT_EQ(project->projectName(), "Tour");
    // Without a product configuration nothing saves, a missing file doesn't load, and the project
    // stays as it was.
    ProjectFiles* installed = project->setProjectFiles(nullptr);
    EXPECT_FALSE(project->addProject(QStringLiteral("x.yqt")));
    EXPECT_FALSE(project->saveAs(QStringLiteral("x.yqt"), 2.0));
    EXPECT_EQ(project->fileName(), "Neu.yqt");
    project->close();
    // A closed project has a null file name, which tells it apart from a new one with its
    // placeholder name.
    EXPECT_TRUE(project->fileName().isNull());
    project->setProjectFiles(installed);
}

TEST_F(ProjectCommandsTest, NewProjectTitleAndTheCloseQuestion)
{
    EXPECT_EQ(window.windowTitle(), "Trailboard - Neu.yqt");
    // A project without changes, and a changed one without objects, close without a question.
    EXPECT_TRUE(commands.newProject());
    // Modified but without any object, so there is nothing worth a question.
    GeoObjectManager::instance()->setModified(true);
    EXPECT_TRUE(commands.newProject());
    EXPECT_TRUE(prompts.titles.isEmpty());

    struct Case {
        QMessageBox::StandardButton answer;
        bool made;
        int writes;
    } cases[] = {
        { QMessageBox::Cancel, false, 0 },
        { QMessageBox::No, true, 0 },
    };
    // Cancel makes newProject return false and keeps the one object; No discards it and leaves
    // zero. Neither answer writes a file.
    for (const Case& c : cases) {
        modify();
        prompts.answers = { c.answer };
        EXPECT_EQ(commands.newProject(), c.made);
        EXPECT_EQ(prompts.titles.last(), QString::fromUtf8("Projekt schließen"));
        EXPECT_EQ(files.writes.size(), c.writes);
        EXPECT_EQ(GeoObjectManager::instance()->objectCount(), c.made ? 0 : 1);
        // After Cancel the object is still there. Without this the next case would start with two.
        GeoObjectManager::instance()->clear();
    }
}

TEST_F(ProjectCommandsTest, SaveOfANewProjectAsksForAFileAndACancelWritesNothing)
{
    modify();
    // Cancelled: nothing written, no "Neu.yqt" anywhere, the project stays new and modified.
    commands.slotSaveProject();
    EXPECT_TRUE(files.writes.isEmpty());
    EXPECT_EQ(ProjectManager::instance()->fileName(), "Neu.yqt");
    EXPECT_TRUE(ProjectManager::instance()->isModified());

    // The suffix is added unless the name already ends in it in any letter case: KARTE.YQT stays,
    // while karte.neu becomes karte.neu.yqt because .neu doesn't count. The version comes from the
    // chosen filter, also without regard to case, so "projektdateien V2" still gives 2.0.
    struct Case {
        const char* typed;
        const char* filter;
        const char* saved;
        double version;
    } cases[] = {
        { "tour", "Projektdateien v2 (*.yqt)", "tour.yqt", 2.0 },
        { "alt", "Projektdateien v1 (*.yqt)", "alt.yqt", 1.0 },
        { "KARTE.YQT", "projektdateien V2 (*.yqt)", "KARTE.YQT", 2.0 },
        { "karte.neu", "Projektdateien v2 (*.yqt)", "karte.neu.yqt", 2.0 },
    };
    for (const Case& c : cases) {
        files.writes.clear();
        files.versions.clear();
        prompts.saveNames = { { file(c.typed), QString::fromLatin1(c.filter) } };
        // Disabled first, so the check below proves that saving enabled it.
        addAction.setEnabled(false);
        commands.slotSaveAs();
        ASSERT_EQ(files.writes.size(), 1) << c.typed;
        EXPECT_EQ(files.writes[0], file(c.saved));
        EXPECT_EQ(files.versions[0], c.version);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Trailboard - ") + c.saved);
        EXPECT_TRUE(addAction.isEnabled());
    }
    EXPECT_EQ(prompts.filters.last(), "Projektdateien v2 (*.yqt);;Projektdateien v1 (*.yqt)");
    // The dialog opens in the folder of the last file.
    EXPECT_EQ(prompts.folders.first(), dir());
    // The last dialog opened before karte.neu.yqt was written, so it proposes the file of the case
    // before it.
    EXPECT_EQ(prompts.folders.last(), file("KARTE.YQT"));

    // A named project saves without asking.
    const int asked = prompts.captions.size();
    files.writes.clear();
    commands.slotSaveProject();
    EXPECT_EQ(files.writes, QStringList(file("karte.neu.yqt")));
    // No new caption means that no file dialog was opened.
    EXPECT_EQ(prompts.captions.size(), asked);
}

TEST_F(ProjectCommandsTest, AFailedSaveKeepsTheProgramRunningAndTheProjectModified)
{
    // Gives the project a file name, so the later save goes straight to the write instead of to a
    // dialog. The failure is registered only afterwards, or this first save would fail too.
    prompts.saveNames = { { file("tour.yqt"), QStringLiteral("Projektdateien v2 (*.yqt)") } };
    ASSERT_EQ(commands.saveProjectAs(), ProjectCommands::Saved);
    modify();
    files.failing.insert(file("tour.yqt"));

    // With this on, an exit that went ahead would save the layout and settings. The empty call
    // list therefore shows that it stopped before those steps.
    ConfigManager::instance()->autoSaveConfig = true;
    // Answers the close question only. The failure box has just an Ok button, which the prompter
    // answers without using the queue.
    prompts.answers = { QMessageBox::Yes };
    commands.exitApplication();
    EXPECT_TRUE(host.calls.isEmpty()) << host.calls.join(",").toStdString();
    EXPECT_EQ(prompts.texts.last(), "Projekt konnte nicht gespeichert werden!");
    EXPECT_TRUE(ProjectManager::instance()->isModified());
    EXPECT_EQ(ProjectManager::instance()->fileName(), file("tour.yqt"));
    EXPECT_EQ(GeoObjectManager::instance()->objectCount(), 1);

    // A new project cancelled by the save-as dialog of the close question, likewise.
    ProjectManager::instance()->close();
    ProjectManager::instance()->newProject(QStringLiteral("Neues Projekt"));
    modify();
    // No save name is queued, so the dialog that follows this Yes is answered as cancelled.
    prompts.answers = { QMessageBox::Yes };
    EXPECT_EQ(commands.closeProject(), ProjectCommands::Cancelled);
    EXPECT_EQ(GeoObjectManager::instance()->objectCount(), 1);
}

TEST_F(ProjectCommandsTest, AbortInTheVersionQuestionStopsTheCloseWithoutAFailureBox)
{
    prompts.saveNames = { { file("alt.yqt"), QStringLiteral("Projektdateien v1 (*.yqt)") } };
    ASSERT_EQ(commands.saveProjectAs(), ProjectCommands::Saved);
    modify();
    files.writes.clear();
    prompts.texts.clear();
    // Taken in order: Yes to saving, then Abort to the version question, which comes up here for a
    // project saved as version 1.
    prompts.answers = { QMessageBox::Yes, QMessageBox::Abort };
    EXPECT_EQ(commands.closeProject(), ProjectCommands::Cancelled);
    // Exactly two boxes, the close question and the version question. A failure box would make it
    // three.
    ASSERT_EQ(prompts.titles.size(), 2);
    EXPECT_EQ(prompts.titles.last(), "Welche YQT Dateiversion wollen Sie verwenden?");
    EXPECT_TRUE(files.writes.isEmpty());
    EXPECT_EQ(ProjectManager::instance()->fileName(), file("alt.yqt"));
    EXPECT_TRUE(ProjectManager::instance()->isModified());
    EXPECT_EQ(GeoObjectManager::instance()->objectCount(), 1);
}

TEST_F(ProjectCommandsTest, ExitSavesLayoutAndSettingsOnlyWithAutoSave)
{
    // The start views are saved only when both flags are set; autoView alone does nothing. The
    // layout is saved before and again after the settings, and "end" comes last in every case.
    struct Case {
        bool autoSave;
        bool autoView;
        const char* calls;
        bool userFolderWritable = true;
    } cases[] = {
        { false, true, "end" },
        { true, false, "layout,settings,layout,end" },
        { true, true, "views,layout,settings,layout,end" },
        // A user folder that takes no writes was said at the start: the end tries nothing.
        { true, true, "end", false },
    };
    for (const Case& c : cases) {
        host.calls.clear();
        ConfigManager::instance()->setUserFolderWritable(c.userFolderWritable);
        ConfigManager::instance()->autoSaveConfig = c.autoSave;
        ConfigManager::instance()->autoSaveView = c.autoView;
        // Starts each case from an unmodified project, so the exit has nothing to ask. The host
        // calls this causes are cleared again right after.
        commands.newProject();
        host.calls.clear();
        addAction.setEnabled(true);
        commands.exitApplication();
        EXPECT_EQ(host.calls.join(","), QString::fromLatin1(c.calls));
        EXPECT_FALSE(addAction.isEnabled());
    }
    // The setting lives in the shared ConfigManager and SetUp doesn't reset it, so it would carry
    // over into later tests.
    ConfigManager::instance()->setUserFolderWritable(true);
    // Cancelled at the question: the program goes on.
    commands.newProject();
    host.calls.clear();
    modify();
    prompts.answers = { QMessageBox::Cancel };
    commands.exitApplication();
    // Automatic saving is still on from the last case, so an empty list shows that the cancel came
    // before any saving.
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(ProjectCommandsTest, LoadAddAndTheRecentMenu)
{
    // Loading: the chooser's caption, the suffix, the title, the recent entry.
    prompts.openNames = { existing("erste.yqt").chopped(4) };
    commands.slotLoadProject();
    // The dialog's answer had its last four characters cut off, so loading must have added .yqt to
    // "erste".
    EXPECT_EQ(files.reads, QStringList(file("erste.yqt")));
    EXPECT_EQ(prompts.captions.last(), QString::fromUtf8("Projekt Laden: Wählen Sie bitte die Projektdatei"));
    EXPECT_EQ(prompts.filters.last(), "Projektdateien (*.yqt)");
    EXPECT_EQ(window.windowTitle(), "Trailboard - erste.yqt");
    // The host is told before the load starts and again once it has succeeded.
    EXPECT_EQ(host.calls, QStringList({ "prepare", "loaded" }));
    EXPECT_EQ(menuTexts(), QStringList({ "erste.yqt" }));

    // The same file in other letters is no new entry; files that are gone drop out; four at most.
    EXPECT_TRUE(commands.loadProject(file("ERSTE.yqt")));
    EXPECT_EQ(menuTexts(), QStringList({ "erste.yqt" }));
    for (const char* name : { "b.yqt", "c.yqt", "d.yqt", "e.yqt" })
        commands.loadProject(existing(name));
    // Five different files were loaded by now, erste and b to e, so one of them has been pushed
    // out.
    EXPECT_EQ(menuTexts().size(), 4);
    const QStringList before = menuTexts();
    QFile::remove(file(before.first().toUtf8().constData()));
    commands.rebuildRecentProjects();
    EXPECT_FALSE(menuTexts().contains(before.first()));
    EXPECT_EQ(menu.actions().size(), 2 + static_cast<int>(commands.recentActionList().size()));

    // A recent entry loads its file; the first entry starts a new project.
    files.reads.clear();
    // Fetched after the rebuild, so that it is an entry of the current menu.
    QAction* entry = commands.recentActionList().back();
    commands.menuTriggered(entry);
    ASSERT_EQ(files.reads.size(), 1);
    // The menu shows the bare file name while the load gets the full path, hence the comparison of
    // the ending.
    EXPECT_TRUE(files.reads[0].endsWith(entry->text()));
    addAction.setEnabled(false);
    commands.menuTriggered(newEntry);
    EXPECT_EQ(ProjectManager::instance()->fileName(), "Neu.yqt");
    EXPECT_TRUE(addAction.isEnabled());

    // A file that does not load: the message, and a new empty project.
    files.failing.insert(file("kaputt.yqt"));
    EXPECT_FALSE(commands.loadProject(file("kaputt.yqt")));
    EXPECT_EQ(prompts.texts.last(), "Fehler beim Laden des Projektes!");
    EXPECT_EQ(ProjectManager::instance()->fileName(), "Neu.yqt");

    // Through the real reader the box names the file and says why it is no project.
    ProjectManager::instance()->setProjectFiles(nullptr);
    QFile text(file("notiz.yqt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // Well-formed XML with the wrong root element, so the load fails on the content and not on the
    // parsing.
    text.write("<?xml version=\"1.0\"?><gpx><trk/></gpx>");
    // Closing flushes the text to disk before the reader opens the file.
    text.close();
    EXPECT_FALSE(commands.loadProject(file("notiz.yqt")));
    EXPECT_TRUE(prompts.texts.last().startsWith("Fehler beim Laden des Projektes!\n\n"));
    EXPECT_TRUE(prompts.texts.last().contains(file("notiz.yqt"))) << prompts.texts.last().toStdString();
    ProjectManager::instance()->setProjectFiles(&files);

    // Adding: every file in turn, a failure reported and the rest still added.
    files.reads.clear();
    prompts.openLists = { { file("b.yqt"), file("kaputt.yqt"), file("c.yqt") } };
    commands.addProjects();
    EXPECT_EQ(files.reads, QStringList({ file("b.yqt"), file("kaputt.yqt"), file("c.yqt") }));
    EXPECT_EQ(prompts.titles.last(), QString::fromUtf8("Projekt hinzufügen"));
    EXPECT_EQ(prompts.captions.last(), QString::fromUtf8("Projekt hinzuladen: Wählen Sie bitte die Projektdatei"));
    // The failed load before left an empty project, so the two objects come from b.yqt and c.yqt;
    // kaputt.yqt added none.
    EXPECT_EQ(GeoObjectManager::instance()->objectCount(), 2);
    EXPECT_TRUE(ProjectManager::instance()->isModified());
}

// The update command's step runs only when the exit is certain, after the settings were saved.
TEST_F(ProjectCommandsTest, TheStepBeforeTheEndRunsOnlyWhenTheExitIsCertain)
{
    ConfigManager::instance()->autoSaveConfig = true;
    modify();
    prompts.answers = { QMessageBox::Cancel };
    // The step writes into the host's own list, so its place among the host calls can be checked.
    commands.exitApplication([this] { host.calls << "update"; });
    EXPECT_TRUE(host.calls.isEmpty());

    // The cancelled exit left the project modified, so the question comes again without another
    // change. No discards the changes and lets the exit go on.
    prompts.answers = { QMessageBox::No };
    commands.exitApplication([this] { host.calls << "update"; });
    EXPECT_EQ(host.calls.join(","), QStringLiteral("layout,settings,layout,update,end"));
}

} // namespace project_commands_test
