// Saving as a user does, on the demo installation in this process under an X server: a project
// opened through a link and saved with the ribbon's "Speichern" updates the file the link names and
// keeps its mode; what earlier killed saves left beside it goes, a link planted at the old fixed
// temporary name leads nowhere; the object window's export writes through a link the same way.
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "OrbelGUI/objectmanager/ObjectListView.h"
#include "OrbelGUI/objectmanager/ObjectListViewItem.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/pathtools/WinPathProperties.h"
#include "OrbelGUI/properties/WinObjectProperties.h"
#include "app/Prompt.h"
#include "formats/project/ProjectManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempFolder.h"

#include "MainWindowOnInstallation.h"
#include "XUserInput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace project_save_test {

namespace fs = std::filesystem;
using namespace mainwindowtest;

// Opens and saves the files the case names; every question as the suite's prompter answers it.
class FilePrompter : public CancellingPrompter {
public:
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return open; }
    QString saveFileNameAndFilter(
        QWidget*, const QString&, const QString&, const QString& filters, QString* selected) override
    {
        if (selected)
            *selected = filters.section(QStringLiteral(";;"), 0, 0);
        return save;
    }
    QString open;
    QString save;
};

using filebytes::readAll;

void writeAll(const std::string& path, const QByteArray& bytes, mode_t mode)
{
    filebytes::writeAll(QString::fromStdString(path), bytes);
    ::chmod(path.c_str(), mode);
}

mode_t modeOf(const std::string& path)
{
    struct stat st { };
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(ProjectSaveTest, TheRibbonsSaveAndExportWriteThroughALinkKeepTheModeAndClearLeftovers)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
    static TempFolder user("projectsave");
    WinPyrel* w = mainWindowOnTheDemo(user);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(showActive(w));
    GeoObjectManager* objects = GeoObjectManager::instance();

    // A private project in a folder of its own, reached through a link in the projects' folder.
    fs::create_directories(user.file("private"));
    fs::create_directories(user.file("tours"));
    const std::string real = user.file("private/Gipfeltour.yqt");
    const std::string link = user.file("tours/Gipfeltour.yqt");
    auto* summit = new POI(1, 1);
    summit->setName(QStringLiteral("Gipfel"));
    summit->setMapPosition(P2D(3510000, 5409400));
    objects->addObject(summit);
    ASSERT_TRUE(ProjectManager::instance()->saveAs(QString::fromStdString(real), 2.0));
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    fs::create_symlink(real, link);
    objects->clear();
    objects->clearModified();
    // What killed saves left beside the project, read-only, and a link planted at the name the
    // saves once used for their temporary.
    for (const char* leftover : { "private/Gipfeltour.yqt_temp", "private/Gipfeltour.yqt_temp.Kq81Zx" })
        writeAll(user.file(leftover), "half a project", 0444);
    writeAll(user.file("victim"), "victim", 0644);
    fs::create_symlink(user.file("victim"), user.file("tours/Gipfeltour.yqt_temp"));

    FilePrompter files;
    Prompter* before = setPrompter(&files);
    files.open = QString::fromStdString(link);
    w->Ribbon->setCurrentIndex(0);
    w->tb_file_project_open->click();
    ASSERT_EQ(ProjectManager::instance()->fileName(), files.open) << files.asked.join('\n').toStdString();
    ASSERT_EQ(objects->topLevelObjects().size(), 1);

    auto* hut = new POI(1, 1);
    hut->setName(QStringLiteral("Hütte"));
    hut->setMapPosition(P2D(3509600, 5409800));
    objects->addObject(hut);
    objects->sendSigObjectListChanged();
    w->tb_file_project_save->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(files.asked.filter(QStringLiteral("nicht gespeichert")).isEmpty())
        << files.asked.join('\n').toStdString();
    EXPECT_FALSE(ProjectManager::instance()->isModified());

    EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
    EXPECT_TRUE(readAll(real).contains("<name>Hütte</name>") || readAll(real).contains("Hütte"))
        << readAll(real).left(400).constData();
    EXPECT_EQ(modeOf(real), 0600u) << "the private project stays private";
    EXPECT_EQ(readAll(user.file("victim")), "victim");
    EXPECT_TRUE(fs::is_symlink(user.file("tours/Gipfeltour.yqt_temp")));
    QStringList beside = QDir(QString::fromStdString(user.file("private")))
                             .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    EXPECT_EQ(beside, QStringList({ "Gipfeltour.yqt" })) << beside.join(' ').toStdString();

    // The object window's export of the selected point, chosen through the ribbon, into a track file
    // that is a link to a private file.
    const std::string track = user.file("private/Gipfel.gpx");
    writeAll(track, "old track", 0600);
    fs::create_symlink(track, user.file("tours/Gipfel.gpx"));
    files.save = QString::fromStdString(user.file("tours/Gipfel.gpx"));
    objects->setAllSelected(false);
    hut->setSelected(true);
    objects->sendSigSelectionChanged();
    w->tb_file_formats_export->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(files.asked.filter(QStringLiteral("Fehler beim Export")).isEmpty())
        << files.asked.join('\n').toStdString();
    EXPECT_TRUE(fs::is_symlink(user.file("tours/Gipfel.gpx")));
    EXPECT_TRUE(readAll(track).contains("Hütte")) << readAll(track).left(400).constData();
    EXPECT_EQ(modeOf(track), 0600u);

    setPrompter(before);
    objects->clear();
    objects->clearModified();
}

// A name typed into the object list's editor or into the line page's name field and saved at once
// with Ctrl+S or a click on the ribbon's "Speichern", the caret still in the field: the file holds
// the typed name, and the focus stays where the user's click left it. Neither the key nor the
// button takes the focus, so that the save wrote the name from before the typing while the field
// showed the new one.
TEST(ProjectSaveTest, SavingWhileANameIsTypedSavesTheTypedName)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
    static TempFolder user("typedname");
    WinPyrel* w = mainWindowOnTheDemo(user);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(showActive(w));
    GeoObjectManager* objects = GeoObjectManager::instance();
    WinObject* manager = w->objectPanel();
    ObjectListView* tree = manager->objectTree;
    QLineEdit* pageName = w->propertyPanel->winPathProperties->ui.nameLineEdit;

    auto* line = new Path(Path::lineType);
    for (int i = 0; i < 3; ++i) {
        PathPoint p;
        p.setPosition(P2D(3509600 + 300 * i, 5409800 + 100 * (i % 2)));
        line->appendPoint(p, false);
    }
    objects->addObjectNamed(line, QStringLiteral("Alt"));
    objects->sendSigObjectListChanged();
    const std::string file = user.file("Runde.yqt");
    ASSERT_TRUE(ProjectManager::instance()->saveAs(QString::fromStdString(file), 2.0));
    FilePrompter files;
    Prompter* before = setPrompter(&files);

    const auto type = [&](const char* text) {
        for (const char* c = text; *c; ++c) {
            const char key[2] = { static_cast<char>(std::tolower(static_cast<unsigned char>(*c))), 0 };
            if (std::isupper(static_cast<unsigned char>(*c)))
                xinput::press(key, { "Shift_L" });
            else
                xinput::press(key);
        }
        QTest::qWait(200);
    };
    // Each leaves the caret in the field, its text selected.
    const auto openListEditor = [&] {
        w->toolBox->setCurrentWidget(w->page_Objekte);
        QTest::qWait(200);
        QTreeWidgetItem* row = tree->findItem(line);
        ASSERT_NE(row, nullptr);
        const QPoint at = tree->visualItemRect(row).center();
        if (!row->isSelected()) {
            xinput::clickWidget(tree->viewport(), at);
            QTest::qWait(QApplication::doubleClickInterval() + 100);
        }
        // A click on the selected row opens its editor.
        xinput::clickWidget(tree->viewport(), at);
        ASSERT_TRUE(viewtest::within(
            [&] {
                QWidget* editor = QApplication::focusWidget();
                return editor && editor->parentWidget() == tree->viewport();
            },
            5000));
        xinput::press("a", { "Control_L" });
        QTest::qWait(100);
    };
    const auto openPageName = [&] {
        objects->setAllSelected(false);
        line->setSelected(true);
        objects->sendSigSelectionChanged();
        QTabBar* tabs = w->toolBox->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
        xinput::clickWidget(tabs, tabs->tabRect(w->toolBox->indexOf(w->page_Eigenschaften)).center());
        // The line page's tab "Allgemeines", which holds the name.
        QWidget* general = pageName;
        QTabWidget* pageTabs = nullptr;
        while (general->parentWidget() && !pageTabs) {
            pageTabs = qobject_cast<QTabWidget*>(general->parentWidget()->parentWidget());
            if (!pageTabs)
                general = general->parentWidget();
        }
        ASSERT_NE(pageTabs, nullptr);
        ASSERT_TRUE(viewtest::within([&] { return pageTabs->isVisible(); }, 5000));
        QTabBar* inner = pageTabs->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_EQ(pageTabs->tabText(pageTabs->indexOf(general)), QStringLiteral("Allgemeines"));
        xinput::clickWidget(inner, inner->tabRect(pageTabs->indexOf(general)).center());
        ASSERT_TRUE(viewtest::within([&] { return pageName->isVisible(); }, 5000));
        xinput::clickWidget(pageName, pageName->rect().center());
        ASSERT_EQ(QApplication::focusWidget(), pageName);
        xinput::press("a", { "Control_L" });
        QTest::qWait(100);
    };
    struct Place {
        const char* where;
        const char* typed;
        bool byClick; // on "Speichern" rather than Ctrl+S
        std::function<void()> openField;
        QWidget* focusAfter;
    };
    const Place places[] = {
        { "the object list's editor, Ctrl+S", "Neu1", false, openListEditor, tree },
        { "the name field of the line page, Speichern", "Neu2", true, openPageName, pageName },
        { "the object list's editor, Speichern", "Neu3", true, openListEditor, tree },
        { "the name field of the line page, Ctrl+S", "Neu4", false, openPageName, pageName },
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.where);
        // Another program's window may have come up meanwhile: the main window takes the keys again.
        ASSERT_TRUE(showActive(w));
        ASSERT_TRUE(xinput::focusWindow(w->winId()));
        place.openField();
        if (::testing::Test::HasFatalFailure())
            break;
        type(place.typed);
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(field->text(), QString::fromLatin1(place.typed)) << "the keys reached the field";
        if (place.byClick) {
            w->Ribbon->setCurrentIndex(0);
            QTest::qWait(100);
            xinput::clickWidget(w->tb_file_project_save, w->tb_file_project_save->rect().center());
        } else {
            ASSERT_TRUE(xinput::focusWindow(w->winId()));
            ASSERT_TRUE(xinput::press("s", { "Control_L" }));
        }
        const QByteArray typed(place.typed);
        EXPECT_TRUE(viewtest::within([&] { return readAll(file).contains(typed); }, 5000))
            << readAll(file).left(600).constData() << "\n"
            << files.asked.join('\n').toStdString();
        EXPECT_EQ(line->name(), QString::fromLatin1(place.typed));
        EXPECT_FALSE(ProjectManager::instance()->isModified());
        EXPECT_EQ(QApplication::focusWidget(), place.focusAfter);
    }

    setPrompter(before);
    objects->clear();
    objects->clearModified();
}

} // namespace project_save_test
