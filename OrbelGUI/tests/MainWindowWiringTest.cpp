// The main window's own steps around its project commands, the help tab's support and online buttons,
// and what the 2D window asks of it (the end of routing, the text point of a line point): on the demo
// installation, in this process under an X server.
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/HelpPrograms.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "OrbelGUI/mainwindow/WinRouting.h"
#include "OrbelGUI/mainwindow/tests/ScriptedEngines.h"
#include "OrbelGUI/objectmanager/ObjectListView.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/pathtools/WinPathPointEdit.h"
#include "OrbelGUI/pathtools/WinPathProperties.h"
#include "OrbelGUI/properties/WinObjectProperties.h"
#include "app/Prompt.h"
#include "formats/project/ProjectManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "platform/registry/Registry.h"
#include "searchrouting/engines/RoutingEngine.h"
#include "testsupport/TempFolder.h"
#include "views/GuiHelpers.h"
#include "views/Viewer2D.h"
#include "views/Win2D.h"
#include "views/tests/ViewTestSupport.h"

#include "MainWindowOnInstallation.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace main_window_wiring_test {

namespace {

using viewtest::within;
using namespace mainwindowtest;

// The scratch folder of the process: the user's folders, a copy of the demo's registry (the cases
// register the support tool in it) and the stand-in programs.
TempFolder& scratch()
{
    static TempFolder folder("wiring");
    return folder;
}

WinPyrel* wiringMainWindow()
{
    static const bool copied = [] {
        QDir().mkpath(QString::fromStdString(scratch().file("registry")));
        return QFile::copy(QStringLiteral(VENTORA_DEMO_DIR "/registry/HKEY_LOCAL_MACHINE.reg"),
            QString::fromStdString(scratch().file("registry/HKEY_LOCAL_MACHINE.reg")));
    }();
    if (!copied)
        return nullptr;
    return mainWindowOn(
        VENTORA_DEMO_DIR "/Ventora", scratch().file("registry"), scratch().file("user"), scratch().file("no-drives"));
}

// A stand-in program that writes its arguments, one bracketed per line, to "<its path>.args".
class StandIn {
public:
    StandIn(const std::string& folder, const char* name)
        : path(QString::fromStdString(folder + "/" + name))
    {
        QDir().mkpath(QString::fromStdString(folder));
        std::ofstream script(path.toStdString());
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$0.args.part\"\n"
                  "mv \"$0.args.part\" \"$0.args\"\n";
        script.close();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The recorded arguments, waiting up to 5 s for the detached program; empty when it did not run.
    QStringList arguments() const
    {
        QFile file(path + QStringLiteral(".args"));
        within([&] { return file.exists(); }, 5000);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        file.remove();
        return lines;
    }
    // Whether it ran within the time.
    bool ran(int milliseconds) const
    {
        return within([&] { return QFile::exists(path + QStringLiteral(".args")); }, milliseconds);
    }

    QString path;
};

// Answers a text question with its text, and every other question as the suite's prompter does.
class TextAnswer : public CancellingPrompter {
public:
    bool textInput(QWidget*, const QString& title, const QString&, QString& text) override
    {
        titles << title;
        text = answer;
        return true;
    }
    QString answer;
    QStringList titles;
};

Path* lineThrough(std::initializer_list<P2D> points)
{
    auto* line = new Path(Path::lineType);
    line->setName(QStringLiteral("Tour"));
    for (const P2D& position : points) {
        PathPoint point;
        point.setPosition(position);
        line->appendPoint(point, false);
    }
    return line;
}

class MainWindowWiringTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
        const bool another = !mainWindowInstallation().empty();
        w = wiringMainWindow();
        if (!w && another)
            GTEST_SKIP() << "another main window lives in this process: CTest runs each case alone";
        ASSERT_NE(w, nullptr) << "the demo product list";
        ASSERT_TRUE(showActive(w)) << "the main window did not become active: shortcuts would not reach it";
        objects = GeoObjectManager::instance();
        objects->clear();
        QtUndoStack::instance()->clear();
        w->slot2D(true);
    }
    void TearDown() override
    {
        setPrompter(&prompter());
        prompter().answers.clear();
    }

    WinPyrel* w = nullptr;
    GeoObjectManager* objects = nullptr;
};

// Before a load the picking and the object manager's creation mode end; after it the objects are in
// the object list and the 2D page shows them, zoomed onto them.
TEST_F(MainWindowWiringTest, LoadingAProjectEndsThePickModesAndShowsItsObjectsInTwoD)
{
    const QString file = QString::fromStdString(scratch().file("Gipfeltour.yqt"));
    objects->addObject(lineThrough({ P2D(3509000, 5409000), P2D(3509600, 5409800) }));
    auto* point = new POI(1, 1);
    point->setName(QStringLiteral("Gipfel"));
    point->setMapPosition(P2D(3510000, 5409400));
    objects->addObject(point);
    ASSERT_TRUE(ProjectManager::instance()->saveAs(file, 2.0));
    objects->clear();

    // The view far from the tour, the 3D page in front, a text point about to be placed.
    w->slot2D(true);
    zoom2DAroundPosition(P2D(3502000, 5402000));
    WinObject* panel = w->objectPanel();
    panel->usePointDigiModusAction->setChecked(false);
    panel->createTextPointAction->trigger();
    ASSERT_TRUE(panel->pickMode);
    ASSERT_EQ(w->win2D()->currentTool(), Win2D::ToolPick);
    w->slot3D(true);
    ASSERT_TRUE(w->is3DPageCurrent());

    prompter().answers << QMessageBox::No;
    ASSERT_TRUE(w->loadProject(file));
    EXPECT_FALSE(panel->pickMode);
    EXPECT_FALSE(panel->createTextPointAction->isChecked());
    EXPECT_FALSE(w->tb_create_object_textpoi->isChecked());
    EXPECT_NE(w->win2D()->currentTool(), Win2D::ToolPick);
    QSignalSpy picks(w, &WinPyrel::sig2DPointPicked);
    w->slotGetPickedPoint2D(P2D(3509000, 5409000));
    EXPECT_EQ(picks.count(), 0) << "the main window passes no picks on";

    EXPECT_EQ(panel->objectTree->itemCount(), 2);
    EXPECT_TRUE(w->is2DPageCurrent());
    const BBox2D shown = w->win2D()->view()->visibleArea();
    for (const P2D& corner : { P2D(3509000, 5409000), P2D(3510000, 5409800) }) {
        EXPECT_TRUE(
            shown.min.x <= corner.x && corner.x <= shown.max.x && shown.min.y <= corner.y && corner.y <= shown.max.y)
            << "the view shows " << corner.x << ", " << corner.y;
    }
    const P3D eye = w->camera2D();
    EXPECT_NEAR(eye.x, 3509500, 200);
    EXPECT_NEAR(eye.y, 5409400, 200);
    objects->clear();
}

// A new project leaves the line page's point table. Without a project file (after a close) the
// objects imported since stay, so nothing else would hide the table.
TEST_F(MainWindowWiringTest, ANewProjectHidesTheLinesPointTable)
{
    prompter().answers << QMessageBox::No;
    w->slotCloseProject();
    ASSERT_TRUE(ProjectManager::instance()->fileName().isNull());
    Path* line = lineThrough({ P2D(3503000, 5403000), P2D(3503500, 5403400), P2D(3504000, 5403200) });
    objects->addObject(line);
    objects->sendSigObjectListChanged();
    line->setSelected(true);
    objects->sendSigSelectionChanged();
    WinPathProperties* linePage = w->propertyPanel->winPathProperties;
    ASSERT_EQ(linePage->currentPath(), line);
    linePage->slotEditPoints(true);
    ASSERT_TRUE(linePage->pointEditor->isVisible());

    w->slotNewProject();
    EXPECT_EQ(ProjectManager::instance()->fileName(), QStringLiteral("Neu.yqt"));
    EXPECT_FALSE(linePage->pointEditor->isVisible());
    objects->clear();
}

// The help tab's support tool and online pages start their programs from the help tab, and a
// disabled button starts nothing and keeps the tab.
TEST_F(MainWindowWiringTest, HelpTabSupportAndOnlineButtonsStartTheirPrograms)
{
    const std::string programs = scratch().file("programs");
    StandIn browser(programs, "browser");
    ::setenv("VENTORA_OPEN_PROGRAM", browser.path.toLocal8Bit().constData(), 1);
    StandIn systemInfo(scratch().file("support"), "KartelloSystemInfo");
    ::unsetenv("VENTORA_SUPPORT_PROGRAM");
    platform::RegistryValue folder;
    folder.type = platform::RegistryValueType::String;
    folder.text = scratch().file("support");
    ASSERT_TRUE(platform::Registry::instance().writeValue(
        platform::RegistryHive::LocalMachine, "SOFTWARE\\Kartello\\Support und Update", "INSTDIR", folder));

    struct Case {
        KtButton* button;
        const StandIn* program;
        const char* argument; // null: none
    };
    for (const Case& c : { Case { w->tb_help_product_tool, &systemInfo, nullptr },
             Case { w->tb_help_online_tours, &browser, tourPortalAddress },
             Case { w->tb_help_online_supportdb, &browser, makerFaqAddress } }) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        ASSERT_TRUE(c.button->isEnabled());
        w->Ribbon->setCurrentIndex(0);
        c.button->click();
        EXPECT_EQ(w->Ribbon->currentIndex(), 6);
        const QStringList expected
            = c.argument ? QStringList { QStringLiteral("[%1]").arg(QLatin1String(c.argument)) } : QStringList {};
        EXPECT_TRUE(c.program->ran(5000));
        EXPECT_EQ(c.program->arguments(), expected);

        c.button->setEnabled(false);
        w->Ribbon->setCurrentIndex(0);
        c.button->click();
        emit c.button->clicked();
        EXPECT_EQ(w->Ribbon->currentIndex(), 0);
        EXPECT_FALSE(c.program->ran(500)) << "a disabled button starts nothing";
        c.button->setEnabled(true);
    }
    ::unsetenv("VENTORA_OPEN_PROGRAM");
}

// Ctrl+Alt+Return in the 2D window ends the routing: the engine (its segments straight lines here)
// lets go of its path, which stays in the project, and the side panel shows the object list.
TEST_F(MainWindowWiringTest, EndOfRoutingFromTheTwoDWindowHandsThePathToTheObjectList)
{
    ScriptedPlanner planner;
    w->toolBox->setCurrentWidget(w->page_Routing);
    ASSERT_EQ(w->toolBox->currentWidget(), w->page_Routing);
    w->objectPanel()->slotAddRoutingPath();
    RoutingEngine* engine = RoutingEngine::instance();
    ASSERT_EQ(engine, &planner);
    Path* route = engine->routingPath();
    ASSERT_NE(route, nullptr);
    engine->setStart(P2D(3502000, 5402000));
    engine->setDestination(P2D(3506000, 5405000));
    w->routingPanel->slotRefreshView();
    ASSERT_EQ(engine->stopCount(), 2);
    ASSERT_TRUE(w->win2D()->actionEndRouting->isEnabled());
    w->toolBox->setCurrentWidget(w->page_Routing);

    QWidget* map = w->win2D()->view();
    map->setFocus();
    QTest::keyClick(map, Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(engine->routingPath(), nullptr);
    EXPECT_EQ(engine->stopCount(), 0);
    EXPECT_EQ(w->toolBox->currentWidget(), w->page_Objekte);
    EXPECT_TRUE(objects->allObjects().contains(route)) << "the route stays in the project";
    objects->clear();
}

// Ctrl+Insert on the 2D map links a new text point to the one selected point of the selected line
// (its text asked for); with more points selected nothing is asked.
TEST_F(MainWindowWiringTest, CtrlInsertOnTheMapLinksATextPointToTheSelectedLinePoint)
{
    TextAnswer answers;
    answers.answer = QStringLiteral("Gipfel");
    setPrompter(&answers);
    Path* line = lineThrough({ P2D(3503000, 5403000), P2D(3503500, 5403400), P2D(3504000, 5403200) });
    objects->addObject(line);
    objects->sendSigObjectListChanged();
    line->setSelected(true);
    objects->sendSigSelectionChanged();
    ASSERT_EQ(w->propertyPanel->winPathProperties->currentPath(), line);

    struct Case {
        std::vector<int> selectedPoints; // the last one current
        bool linked;
    };
    for (const Case& c : { Case { { 0, 2 }, false }, Case { { 1 }, true } }) {
        line->selectPoint(c.selectedPoints.front(), true);
        for (size_t i = 1; i < c.selectedPoints.size(); ++i)
            line->selectPoint(c.selectedPoints[i], false);
        ASSERT_EQ(line->selectedPointCount(), static_cast<int>(c.selectedPoints.size()));
        answers.titles.clear();
        const int before = objects->objectCount();

        QWidget* map = w->win2D()->view();
        map->setFocus();
        QTest::keyClick(map, Qt::Key_Insert, Qt::ControlModifier);
        QCoreApplication::processEvents();

        const int index = c.selectedPoints.back();
        if (!c.linked) {
            EXPECT_TRUE(answers.titles.isEmpty()) << "asked with " << c.selectedPoints.size() << " points";
            EXPECT_EQ(objects->objectCount(), before);
            continue;
        }
        EXPECT_EQ(answers.titles, QStringList { QStringLiteral("Schnellverknüpfung mit Textpunkt für Linienpunkt") });
        ASSERT_EQ(objects->objectCount(), before + 1);
        PathPoint* point = line->pointAt(index);
        ASSERT_TRUE(point->isLinked());
        auto* label = dynamic_cast<POI*>(objects->findObject(KtGUID::fromUInt64(point->linkID())));
        ASSERT_NE(label, nullptr);
        bool ok = false;
        EXPECT_EQ(label->text(0, ok), QStringLiteral("Gipfel"));
        EXPECT_EQ(label->drawType2D(), 1);
        EXPECT_EQ(label->mapPosition().x, point->position().x);
        EXPECT_EQ(label->mapPosition().y, point->position().y);
    }
    objects->clear();
}

} // namespace

} // namespace main_window_wiring_test
