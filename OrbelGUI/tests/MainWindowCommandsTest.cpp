// The main window itself on the demo installation, in this process under an X server: ribbon
// shortcuts reaching their commands and tabs, disabled buttons, the links to the 2D window's
// modes, the command states by page and selection, and the search result marker.
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtGroup.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "OrbelGUI/mainwindow/WinDiashow.h"
#include "OrbelGUI/mainwindow/WinRouting.h"
#include "OrbelGUI/objectmanager/ObjectListView.h"
#include "OrbelGUI/objectmanager/ObjectListViewItem.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/pathtools/PathEditLogic.h"
#include "OrbelGUI/pathtools/WinLockButton.h"
#include "OrbelGUI/pathtools/WinPathProperties.h"
#include "OrbelGUI/printing/WPrinter.h"
#include "OrbelGUI/program/VentoraShell.h"
#include "OrbelGUI/properties/WinAnnotationsProperties.h"
#include "OrbelGUI/properties/WinMarkerProperties.h"
#include "OrbelGUI/properties/WinObjectProperties.h"
#include "OrbelGUI/properties/WinPOIListProperties.h"
#include "OrbelGUI/properties/WinPathListProperties.h"
#include "OrbelGUI/properties/WinPicPoiProperties.h"
#include "OrbelGUI/properties/WinPolygonProperties.h"
#include "OrbelGUI/properties/WinRoutingPathProperties.h"
#include "OrbelGUI/properties/WinTextPoiProperties.h"
#include "app/ProductConfigHost.h"
#include "app/ProductServices.h"
#include "app/Prompt.h"
#include "app/ShellProductServices.h"
#include "app/ShellState.h"
#include "app/SpecialFolders.h"
#include "app/UserDatabase.h"
#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "devices/WinGPS_Assistent.h"
#include "engine3d/core/DrawableObject.h"
#include "engine3d/gl/DispOpenGL.h"
#include "formats/BaseFormat.h"
#include "formats/FormatFactory.h"
#include "formats/kml/KMLFormat.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/QtCommand.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable3D.h"
#include "mapdata/db/MultiPartLayer.h"
#include "mapdata/db/SingleFileLayer.h"
#include "mapdata/manager/FeatureManager.h"
#include "mobileexport/Connection.h"
#include "mobileexport/MobileExportHost.h"
#include "mobileexport/PhoneLinkMessages.h"
#include "mobileexport/PhoneLinkWindow.h"
#include "mobileexport/WinMobileDeviceExportDialog.h"
#include "mobileexport/WinMobileExportDirectoryTrees.h"
#include "mobileexport/WinMobileSelect.h"
#include "searchrouting/engines/RoutingEngine.h"
#include "testsupport/TempFolder.h"
#include "views/Diashow.h"
#include "views/Viewer2D.h"
#include "views/WVentora.h"
#include "views/Win2D.h"
#include "views/Win3D.h"

#include "views/tests/ViewTestSupport.h"
#include <QTableWidget>

#include "MainWindowOnInstallation.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>
#include <QUndoStack>

#include <GL/glu.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

using viewtest::within;
using namespace mainwindowtest;

// The main window as the start-up sequence makes it on the demo, once per process (it is never
// destroyed while the program runs), with the user's folders in a scratch folder; the product's
// values may be changed before the window is made. The cases show it; it is hidden after the last of
// them, so that it stands in the way of no other case on the X server.
WinPyrel* demoMainWindow(const ProductValues& productValues = {})
{
    // The scratch folder is a function-local static, so it is made at the first call and lasts
    // until the process ends. The window outlives every case and goes on using the folder, which
    // therefore must not belong to a single case.
    static TempFolder user("mainwindow");
    return mainWindowOnTheDemo(user, productValues);
}

// The product's flags shape the window as it is made: 3D page or placeholder, the search page of
// the search version, the commands a lite product or a missing update definition or product help
// leave out. Each variant makes its window in a process of its own and reports what differs.
struct ProductVariant {
    // The fields hold the values as the product configuration would give them. mode3D and lite are
    // compared with exactly "True", so any other spelling counts as off. searchVersion is compared
    // as text with "5" and "2". updateDefinition and productHelp count as given as soon as they
    // hold one character.
    const char* mode3D;
    const char* searchVersion;
    const char* lite;
    const char* updateDefinition;
    const char* productHelp;
};

// Runs in the child process of a death test and ends it with std::exit, so nothing after the call
// is ever reached. The parent sees no gtest assertion made in the child, only the exit code and
// the text on stderr. The findings are therefore gathered as text, and the code is 0 only if there
// are none.
[[noreturn]] void buildAndCheck(const ProductVariant& v)
{
    WinPyrel* w = demoMainWindow({ { "MODE3D", v.mode3D }, { "SEARCHVERSION", v.searchVersion },
        { "VENTORALITE", v.lite }, { "UPDATE_DEFINITION", v.updateDefinition }, { "HELPFILEPRODUCT", v.productHelp } });
    QStringList wrong;
    // Notes a failed condition and carries on, so that one run names every difference of a variant
    // and not just the first.
    const auto check = [&wrong](bool ok, const char* what) {
        if (!ok)
            wrong << QString::fromLatin1(what);
    };
    // Without a window the checks below would go through a null pointer. Exit code 1 does not
    // match the code 0 that the parent expects, so the variant fails and its stderr gives the
    // reason.
    if (!w) {
        std::fprintf(stderr, "no window\n");
        std::exit(1);
    }
    const bool with3D = qstrcmp(v.mode3D, "True") == 0;
    check(w->win3D() != nullptr, "the 3D window exists");
    // Exactly one of the two may hold. With mode3D "False" with3D is false, so the placeholder
    // must exist: true != false passes. With "True" the placeholder must be null: false != true
    // passes.
    check((w->win3DPlaceholder() != nullptr) != with3D, "the placeholder stands in without MODE3D");
    // "a || b" reads here as "if not a, then b": a window with 3D is not judged by the line, and a
    // window without it must have its 3D window hidden. The checks on lite and on the updates
    // below use the same form.
    check(with3D || w->win3D()->isHidden(), "the 3D window is hidden without MODE3D");
    check(w->A3D->isChecked() != with3D, "A3D checked with the placeholder");
    // indexOf gives -1 for a page that is not in the tool box, so ">= 0" asks whether the page was
    // put in. Each page has a version of its own; a value such as "3" must leave both out.
    check((w->toolBox->indexOf(w->page_SuchenV5) >= 0) == (qstrcmp(v.searchVersion, "5") == 0), "page_SuchenV5");
    check((w->toolBox->indexOf(w->page_Suchen) >= 0) == (qstrcmp(v.searchVersion, "2") == 0), "page_Suchen");
    const bool lite = qstrcmp(v.lite, "True") == 0;
    // Without lite both actions must be visible and enabled, with lite neither. Comparing each
    // state with lite and joining the two results also catches an action that is hidden but still
    // enabled.
    for (QAction* action : { w->AMobile, w->Internet_TourenportalAction })
        check(action->isVisible() != lite && action->isEnabled() != lite, "lite hides and disables");
    // Checked in one direction only. Lite rules the update command out, but its absence does not
    // promise the command, because a missing update definition hides it as well, as the check
    // further down requires.
    check(!lite || (!w->SupportUpdateAction->isVisible() && !w->SupportUpdateAction->isEnabled()),
        "lite hides and disables the update");
    check(!lite || !w->tb_transfer_torvik_rideatlas->isEnabled(), "lite disables the training transfer");
    const bool updates = *v.updateDefinition != 0;
    check((w->updater != nullptr) == updates, "an updater only with an update definition");
    check(updates || !w->SupportUpdateAction->isVisible(), "no update command without a definition");
    check(w->AHelpProduct->isVisible() == (*v.productHelp != 0), "product help only with its file");
    // The sentence for success is the text that the parent searches for in stderr. The temporary
    // behind qPrintable lives until the whole fprintf expression is done, so its pointer is still
    // valid while it is printed.
    std::fprintf(stderr, "%s\n", wrong.isEmpty() ? "as the flags say" : qPrintable(wrong.join(QStringLiteral("; "))));
    std::exit(wrong.isEmpty() ? 0 : 1);
}

// Starts one child process for each variant, because a process makes its main window only once and
// the flags take effect while it is made. A variant passes if its child exits with 0 and prints
// the agreed sentence.
TEST(MainWindowProductFlags, ShapeTheWindowAsItIsMade)
{
    // Qt's X11 platform cannot start without a display and would end the process with a message of
    // its own. Asking for the variable first turns that into a readable failure.
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
    // The "threadsafe" style starts the test binary anew for each child and runs it up to the
    // statement to be checked. The default style only forks, and the child would then share the
    // parent's threads, Qt state and X connection as they stand.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(buildAndCheck({ "False", "5", "True", "", "" }), testing::ExitedWithCode(0), "as the flags say");
    EXPECT_EXIT(buildAndCheck({ "True", "2", "False", "update.xml", "Produkt.chm" }), testing::ExitedWithCode(0),
        "as the flags say");
    // Search version "3" is the value that belongs to neither search page, so both indexOf checks
    // have to find -1 here. The two variants above each expect exactly one of the pages.
    EXPECT_EXIT(buildAndCheck({ "True", "3", "False", "", "" }), testing::ExitedWithCode(0), "as the flags say");
}

// All cases share one window, so what a case changes in it, in the object manager, in the
// configuration or in the product values is still there for the next one. SetUp brings back just
// the selection, the 2D page and the command states; a case has to undo everything else itself.
class MainWindowCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
        // Read before demoMainWindow is called, since that call may set up an installation itself.
        // From the second case on the value is true for the suite's own window too, so it leads to
        // a skip only together with a null window.
        const bool another = !mainWindowInstallation().empty();
        w = demoMainWindow();
        if (!w && another)
            GTEST_SKIP() << "another main window lives in this process: CTest runs each case alone";
        ASSERT_NE(w, nullptr) << "the demo product list";
        ASSERT_TRUE(showActive(w)) << "the main window did not become active: shortcuts would not reach it";
        // The common starting point: nothing selected, the 2D page in front. The command states
        // depend on both, so they are worked out last.
        GeoObjectManager::instance()->setAllSelected(false);
        w->slot2D(true);
        w->updateCommandStates();
    }

    // The window leaves the screen to the cases that follow, which may look at another program's
    // windows. It stays hidden until the next case of this suite shows it again.
    static void TearDownTestSuite()
    {
        // Null if the process holds another main window, in which case there is nothing of this
        // suite to hide. The events are processed at once so that the hiding reaches the X server
        // before another case starts.
        if (WinPyrel* window = demoMainWindow()) {
            window->hide();
            QCoreApplication::processEvents();
        }
    }

    // Sends press and release to the main window, where Qt looks the combination up among the
    // shortcuts of the active window. The key is an int because Qt's key enumerators convert to it
    // without a cast. Events queued by the command have run when the call returns.
    void key(int key, Qt::KeyboardModifiers modifiers)
    {
        QTest::keyClick(w, static_cast<Qt::Key>(key), modifiers);
        QCoreApplication::processEvents();
    }
    int tab() const { return w->Ribbon->currentIndex(); }

    // Belongs to the process and not to the fixture: demoMainWindow gives the same pointer to each
    // case, and no case deletes it.
    WinPyrel* w = nullptr;
};

// The shortcut's command runs from each of the three tabs, but the tab moves only from 2, where it
// goes to 5. Tab 0 is the exception and stays in front, and tab 5 is already the target.
TEST_F(MainWindowCommandsTest, ImportShortcutSwitchesToTheTransferTabExceptFromTheFileTab)
{
    QSignalSpy imports(w->objectPanel()->fileImportAction, &QAction::triggered);
    struct Case {
        int from;
        int expected;
    };
    for (const Case c : { Case { 2, 5 }, Case { 0, 0 }, Case { 5, 5 } }) {
        w->Ribbon->setCurrentIndex(c.from);
        // The spy goes on counting through all three rounds, so each round compares with the count
        // it started from.
        const int before = imports.count();
        key(Qt::Key_I, Qt::ControlModifier);
        EXPECT_EQ(tab(), c.expected) << "from tab " << c.from;
        EXPECT_EQ(imports.count(), before + 1) << "the import ran from tab " << c.from;
    }
}

// Three places hold the grid's state: the ribbon button, the configuration value and the check
// mark of the 2D window's action. The shortcut has to move all three together, on with the first
// press and off with the second, and bring tab 1 forward.
TEST_F(MainWindowCommandsTest, GridShortcutTogglesTheButtonTheTabAndTheGrid)
{
    w->Ribbon->setCurrentIndex(0);
    // An earlier case may have left the grid on, and the first press would then switch it off.
    // setChecked on a button emits no clicked signal, so the map's own grid is put off separately
    // in the next step.
    if (w->tb_look_scale_grid->isChecked())
        w->tb_look_scale_grid->setChecked(false);
    w->win2D()->slotShowGrid(false);
    key(Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(w->tb_look_scale_grid->isChecked());
    EXPECT_EQ(tab(), 1);
    EXPECT_EQ(ConfigManager::instance()->map2DGrid, 1);
    EXPECT_TRUE(w->win2D()->AShowGrid->isChecked());
    key(Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(w->tb_look_scale_grid->isChecked());
    EXPECT_EQ(ConfigManager::instance()->map2DGrid, 0);
    EXPECT_FALSE(w->win2D()->AShowGrid->isChecked());
}

// With the button disabled its shortcut must do nothing at all: the import action is not triggered
// and tab 2 stays in front. When the button is enabled, the same key runs the import and leaves
// tab 2 for tab 5.
TEST_F(MainWindowCommandsTest, DisabledButtonsNeitherRunNorToggleNorSwitchTheTab)
{
    QSignalSpy imports(w->objectPanel()->fileImportAction, &QAction::triggered);
    w->Ribbon->setCurrentIndex(2);
    w->tb_file_formats_import->setEnabled(false);
    key(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(tab(), 2);
    EXPECT_EQ(imports.count(), 0);
    // The window is shared by all cases, so a button left disabled would make the import shortcut
    // fail in each case after this one.
    w->tb_file_formats_import->setEnabled(true);

    // A checkable one: no toggle without its command.
    w->tb_create_object_textpoi->setChecked(false);
    w->tb_create_object_textpoi->setEnabled(false);
    key(Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(w->tb_create_object_textpoi->isChecked());
    EXPECT_EQ(tab(), 2);
    w->tb_create_object_textpoi->setEnabled(true);
}

// The 2D window's actions are the source and the ribbon buttons the copy. Activating an action on
// the map has to check its button and release the button of the mode before, without a click in
// the ribbon.
TEST_F(MainWindowCommandsTest, ModeButtonsFollowTheTwoDWindowsActions)
{
    Win2D* map = w->win2D();
    map->AZoom->activate(QAction::Trigger);
    EXPECT_TRUE(w->tb_orient_move2d_zoomin->isChecked());
    EXPECT_FALSE(w->tb_orient_move2d_pan->isChecked());
    map->APan->activate(QAction::Trigger);
    EXPECT_TRUE(w->tb_orient_move2d_pan->isChecked());
    EXPECT_FALSE(w->tb_orient_move2d_zoomin->isChecked()) << "the other mode buttons follow their actions";
    map->ADistance->activate(QAction::Trigger);
    EXPECT_TRUE(w->tb_orient_measure_length->isChecked());
    EXPECT_FALSE(w->tb_orient_move2d_pan->isChecked());

    // Leaving the orientation tab while measuring returns the 2D window to its select tool.
    w->Ribbon->setCurrentIndex(2);
    // Tab 2 was chosen just before, whatever tab an earlier case had left in front. The step from
    // 2 to 3 is therefore a real change of tab, which choosing the tab already shown would not be.
    w->Ribbon->setCurrentIndex(3);
    EXPECT_TRUE(map->ASelect->isChecked());
    EXPECT_FALSE(map->ADistance->isChecked());
    EXPECT_FALSE(w->tb_orient_measure_length->isChecked());
}

TEST_F(MainWindowCommandsTest, CommandStatesFollowThePage)
{
    // One value drives all seven checks. Five controls must be enabled exactly on the 2D page, the
    // light button and the 3D camera group exactly when it is not shown. The page name only labels
    // a failure.
    const auto expectPage = [&](bool on2D, const char* page) {
        EXPECT_EQ(w->groupBox_look_content->isEnabled(), on2D) << page;
        EXPECT_EQ(w->groupBox_look_scale->isEnabled(), on2D) << page;
        EXPECT_EQ(w->groupBox_orient_move2d->isEnabled(), on2D) << page;
        EXPECT_EQ(w->groupBox_orient_measure->isEnabled(), on2D) << page;
        EXPECT_EQ(w->tb_look_print_poster->isEnabled(), on2D) << page;
        EXPECT_EQ(w->tb_look_map_light->isEnabled(), !on2D) << page;
        EXPECT_EQ(w->groupBox_orient_cam3d->isEnabled(), !on2D) << page;
    };
    expectPage(true, "2D");
    w->slot3D(true);
    ASSERT_TRUE(w->is3DPageCurrent());
    expectPage(false, "3D");
    // Going back shows that the states are worked out at each change of page, and that the 3D page
    // did not leave a control switched off for good.
    w->slot2D(true);
    expectPage(true, "2D again");
}

// Goes through the kinds of selection that the ribbon tells apart: several objects, a locked line,
// an area, an open line and a single point. For a line or area it matters as well whether one of
// its points is selected.
TEST_F(MainWindowCommandsTest, CommandStatesFollowTheSelection)
{
    GeoObjectManager* objects = GeoObjectManager::instance();
    // Makes a path of three points, 500 units apart in x and 300 in y, so the last one lies at
    // (3502000, 5401600). The object manager holds the path afterwards; the pointer that comes
    // back is for selecting it and for taking it out at the end.
    const auto addPath = [&](int drawType, bool locked) {
        auto* path = new Path(drawType);
        for (int i = 0; i < 3; ++i) {
            PathPoint p;
            p.setPosition(P2D(3501000 + 500 * i, 5401000 + 300 * i));
            path->appendPoint(p, false);
        }
        path->setLocked(locked);
        objects->addObject(path);
        return path;
    };
    Path* line = addPath(Path::lineType, false);
    Path* area = addPath(Path::areaType, false);
    Path* lockedLine = addPath(Path::lineType, true);
    auto* point = new POI;
    objects->addObject(point);

    // Sets exactly the given objects as selected and then calls the window's slot directly, so the
    // command states are worked out once for the finished selection and not for the steps in
    // between.
    const auto select = [&](std::initializer_list<KtGeoObject*> chosen) {
        objects->setAllSelected(false);
        for (KtGeoObject* o : chosen)
            o->setSelected(true);
        w->slot_Path_Selected(true);
    };

    select({ line, point });
    EXPECT_TRUE(w->tb_create_edit_zoom->isEnabled()) << "several objects";
    EXPECT_FALSE(w->tb_create_edit_duplicate->isEnabled());
    EXPECT_FALSE(w->tb_create_edit_convert->isEnabled());
    EXPECT_FALSE(w->groupBox_line_points->isEnabled());
    EXPECT_FALSE(w->groupBox_line_edit->isEnabled());

    // A locked line can still be looked at: its point table, the flight and the slideshow stay
    // available. Whatever would change it, its points, its shape or its kind, is disabled.
    select({ lockedLine });
    EXPECT_TRUE(w->tb_line_analyse_edit->isEnabled()) << "a locked line";
    EXPECT_TRUE(w->tb_look_tour_flight->isEnabled());
    EXPECT_TRUE(w->tb_look_tour_dia->isEnabled());
    EXPECT_FALSE(w->groupBox_line_points->isEnabled());
    EXPECT_FALSE(w->groupBox_line_edit->isEnabled());
    EXPECT_FALSE(w->tb_create_edit_convert->isEnabled());

    select({ area });
    EXPECT_TRUE(w->tb_line_points_after->isEnabled()) << "an area without a selected point";
    EXPECT_FALSE(w->tb_line_points_before->isEnabled());
    EXPECT_FALSE(w->tb_line_edit_split->isEnabled());
    // Index 1 is the middle one of three points. Marking it in the path is one step and telling
    // the window is the next, and the states read below are those after both. Inserting before a
    // point needs this selection, inserting after it does not.
    area->selectPoint(1, true);
    w->slot_PathPointChanged(1);
    EXPECT_TRUE(w->tb_line_points_before->isEnabled());
    EXPECT_FALSE(w->tb_line_edit_split->isEnabled()) << "never for an area";

    select({ line });
    EXPECT_TRUE(w->tb_line_points_start->isEnabled());
    EXPECT_FALSE(w->tb_line_edit_split->isEnabled()) << "no point selected";
    // The line goes through slotPointChanged where the area above used slot_PathPointChanged, so
    // both slots are shown to refresh the point commands. Splitting becomes available only now,
    // with a point of an open line selected.
    line->selectPoint(1, true);
    w->slotPointChanged(1);
    EXPECT_TRUE(w->tb_line_edit_split->isEnabled());
    EXPECT_TRUE(w->tb_line_points_delete->isEnabled());

    select({ point });
    EXPECT_TRUE(w->tb_create_special_poi->isEnabled());
    EXPECT_TRUE(w->tb_transfer_online_locr->isEnabled());
    EXPECT_FALSE(w->tb_look_tour_flight->isEnabled());

    // takeObject hands the object back to the caller, which is why it is deleted here. The
    // modified mark is cleared last, because adding and removing objects may set it and later
    // cases start from an unmodified project.
    objects->setAllSelected(false);
    for (KtGeoObject* o : std::initializer_list<KtGeoObject*> { line, area, lockedLine, point })
        delete objects->takeObject(o);
    objects->clearModified();
}

// The ribbon's slideshow command on the selected line: the panel counts the line's linked picture
// points, and its start runs the show on the 2D view in full screen until Escape ends it. Without a
// selected line (after an import, or with a picture point selected) the command is disabled.
TEST_F(MainWindowCommandsTest, TheSlideshowRunsOnTheSelectedLinesPicturePoints)
{
    static TempFolder pictures("slides");
    GeoObjectManager* objects = GeoObjectManager::instance();
    auto* line = new Path(Path::lineType);
    objects->addObject(line);
    line->setName(QStringLiteral("Talweg"));
    std::vector<POI*> photos;
    // The line gets three points but only the first two get a picture. The number that the panel
    // shows and the number of slides must therefore be 2; a count of all the line's points would
    // give 3.
    for (int i = 0; i < 3; ++i) {
        const P2D at(3503000 + 1500 * i, 5403000 + 1000 * i);
        PathPoint p;
        p.setPosition(at);
        if (i < 2) {
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(i == 0 ? Qt::red : Qt::blue);
            const QString file = QString::fromStdString(pictures.file("p" + std::to_string(i) + ".jpg"));
            ASSERT_TRUE(image.save(file, "JPG"));
            auto* photo = new POI(0, 1);
            objects->addObject(photo);
            photo->setMapPosition(at);
            photo->setPicFileName(2, file);
            // The link between a point of the line and its picture point is the picture's id,
            // stored in the path point. It has to be set before appendPoint, since that is how the
            // id gets into the line.
            p.setLinkID(photo->id.toUInt64());
            photos.push_back(photo);
        }
        line->appendPoint(p, false);
    }
    // Comes after the loop, so that both picture points are in the object manager and every link
    // id is in the line when the links are registered.
    line->registerLinks();
    const auto select = [&](KtGeoObject* chosen) {
        objects->setAllSelected(false);
        if (chosen)
            chosen->setSelected(true);
        w->slot_Path_Selected(true);
    };

    select(nullptr);
    EXPECT_FALSE(w->tb_look_tour_dia->isEnabled()) << "no line selected";
    select(photos.back());
    EXPECT_FALSE(w->tb_look_tour_dia->isEnabled()) << "a picture point selected";

    select(line);
    ASSERT_TRUE(w->tb_look_tour_dia->isEnabled());
    w->tb_look_tour_dia->click();
    WinDiashow* panel = w->slideshowPanel;
    // The helper keeps looking until the condition holds or 5000 ms have gone by. It is an ASSERT
    // because the start button below is of no use in a panel that never came up.
    ASSERT_TRUE(within([&] { return panel->isVisible(); }, 5000)) << "the panel shows";
    EXPECT_EQ(panel->comboPath->currentText(), QStringLiteral("Talweg"));
    EXPECT_EQ(panel->labelNum->text(), QStringLiteral("Die Linie ist mit 2 Bildpunkten verknüpft."));
    ASSERT_TRUE(panel->buttonStart->isEnabled());

    Diashow* show = Diashow::instance();
    panel->checkRepeat->setChecked(true); // it runs until Escape
    panel->buttonStart->click();
    // The counter stopped is 0 while the show runs and 1 once it has ended; the wait after Escape
    // looks for that step. The two slides are the two linked pictures.
    EXPECT_EQ(show->stopped, 0);
    EXPECT_EQ(show->slideCount(), 2);
    EXPECT_TRUE(w->isFullScreen2D());
    // The key goes to the 2D map's view, which is what fills the screen during the show, and not
    // to the panel or the main window.
    QTest::keyClick(w->win2D()->view(), Qt::Key_Escape);
    EXPECT_TRUE(within([&] { return show->stopped == 1; }, 5000)) << "Escape ends the show";
    EXPECT_TRUE(within([&] { return !w->isFullScreen2D(); }, 5000));

    panel->checkRepeat->setChecked(false);
    // The ribbon button toggles: the first click opened the panel and the second one closes it.
    // The repeat box was cleared before, so the next show does not inherit it.
    w->tb_look_tour_dia->click();
    EXPECT_FALSE(panel->isVisible());
    objects->setAllSelected(false);
    delete objects->takeObject(line);
    for (POI* photo : photos)
        delete objects->takeObject(photo);
    objects->clearModified();
}

// Each view goes full screen from the ribbon's command, with its status bar, and comes back into its
// page by its own key; the other view is shown again only when it was shown before.
TEST_F(MainWindowCommandsTest, FullScreenOfEitherViewAndBackByTheViewsKey)
{
    // The user's setting for the 2D status bar is kept and then set to 0, so that the bar is
    // hidden while the view sits in its page. Only then does its appearance in full screen prove
    // anything. The old value goes back at the end.
    ConfigManager* config = ConfigManager::instance();
    const int savedShowState = config->map2DShowState;
    config->map2DShowState = 0;
    // Describes one view by its window, its home page, the other view and its own full screen
    // action, so the same steps run for both views with the roles swapped.
    struct Case {
        bool on3D;
        QMainWindow* view;
        QWidget* page;
        QMainWindow* other;
        QAction* fullScreen;
    };
    for (const Case c : { Case { false, w->win2D(), w->Fenster2D, w->win3D(), w->win2D()->actionFullscreen },
             Case { true, w->win3D(), w->Fenster3D, w->win2D(), w->win3D()->actionFullscreen } }) {
        SCOPED_TRACE(c.on3D ? "3D" : "2D");
        c.on3D ? w->slot3D(true) : w->slot2D(true);
        if (c.on3D)
            c.view->statusBar()->hide();
        else
            w->win2D()->updateStatusBar();
        ASSERT_FALSE(c.view->statusBar()->isVisible());
        // Taken after the change of page and before full screen. Coming back has to bring the
        // other view to this same state, whether it was shown or hidden then.
        const bool otherShown = c.other->isVisible();

        w->slot_look_map_fullscreen();
        // A Qt widget can be a window of its own and still have a parent. That is the state wanted
        // here: off its page and on the screen alone, yet a child of the main window, which goes
        // on owning it.
        ASSERT_TRUE(c.view->isWindow());
        EXPECT_TRUE(c.view->isFullScreen());
        EXPECT_EQ(c.view->parentWidget(), w) << "owned by the main window";
        EXPECT_TRUE(c.view->statusBar()->isVisible());
        EXPECT_TRUE(w->tb_look_map_fullscreen->isEnabled());
        // Showing and activating a window is up to the X server and its window manager and takes
        // its time, hence the long limits. The view must really be the active window, or Alt+V
        // would be looked up for the wrong one.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.view, 60000));
        c.view->activateWindow();
        ASSERT_TRUE(within([&] { return QApplication::activeWindow() == c.view; }, 60000));

        QTest::keyClick(c.view, Qt::Key_V, Qt::AltModifier);
        QCoreApplication::processEvents();
        EXPECT_FALSE(c.view->isWindow()) << "Alt+V of the full-screen view brings it back";
        EXPECT_EQ(c.view->parentWidget(), c.page);
        EXPECT_TRUE(c.view->isVisible());
        EXPECT_FALSE(c.fullScreen->isChecked());
        EXPECT_EQ(c.other->isVisible(), otherShown);
        if (!c.on3D) {
            EXPECT_FALSE(c.view->statusBar()->isVisible()) << "the user's choice for the page again";
        }
        // A second Alt+V belongs to the ribbon again: full screen once more, and back by the slot.
        w->activateWindow();
        // The same key now has to mean the opposite. With the main window active it is the
        // ribbon's shortcut and puts the view in full screen again, although the view's own
        // shortcut used the same combination a moment ago.
        ASSERT_TRUE(within([&] { return QApplication::activeWindow() == w; }, 60000));
        key(Qt::Key_V, Qt::AltModifier);
        EXPECT_TRUE(c.view->isFullScreen());
        // Ends full screen through the slot, so that the round leaves the view in its page and the
        // next round or case finds the usual arrangement.
        c.on3D ? w->slotFullscreen3D(false) : w->slotFullscreen2D(false);
        EXPECT_EQ(c.view->parentWidget(), c.page);
    }
    config->map2DShowState = savedShowState;
    w->win2D()->updateStatusBar();
    w->slot2D(true);
    w->activateWindow();
}

// An Escape that no focused widget takes reaches the object manager panel from anywhere in the main
// window, once (the panel's parents hand a key it leaves back up to the main window); other keys
// do not. (Delete is the shortcut of the ribbon's point deletion and never arrives as a key press.)
TEST_F(MainWindowCommandsTest, EscapeReachesTheObjectPanelOnceFromAnywhere)
{
    // Stands in front of the object panel as an event filter and notes each key press that arrives
    // there. Returning false passes the event on, so the panel treats it as it would without the
    // recorder.
    struct KeyRecorder : QObject {
        std::vector<int> keys;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress)
                keys.push_back(static_cast<QKeyEvent*>(event)->key());
            return false;
        }
    } recorder;
    w->objectPanel()->installEventFilter(&recorder);
    // The three starting points are a button inside the ribbon, the ribbon itself and the main
    // window, so the key has a different way to go each time.
    for (QWidget* from : std::initializer_list<QWidget*> { w->tb_look_map_switch, w->Ribbon, w }) {
        SCOPED_TRACE(from->objectName().toStdString());
        recorder.keys.clear();
        QTest::keyClick(from, Qt::Key_Escape);
        QTest::keyClick(from, Qt::Key_A);
        QTest::keyClick(from, Qt::Key_Escape);
        // Three keys are sent and exactly two may arrive. A third entry would mean that A came
        // through, or that an Escape went round between the panel and the main window and was
        // handed down twice.
        EXPECT_EQ(recorder.keys, std::vector<int>({ Qt::Key_Escape, Qt::Key_Escape }));
    }
    // The recorder is a local variable and the panel lives on, so the two are parted before the
    // case ends.
    w->objectPanel()->removeEventFilter(&recorder);
}

// A bookmark brings its page to the front and puts the view's camera where it was stored.
TEST_F(MainWindowCommandsTest, BookmarksOfEitherViewSwitchToTheirPage)
{
    const P3D map = w->camera2D();
    P3D eye, lookAt;
    ASSERT_TRUE(w->camera3D(eye, lookAt));
    // Both targets are offsets from where the cameras are now. A bookmark that switched the page
    // but left the camera alone would miss by hundreds of units.
    const P3D eye3D(eye.x + 250, eye.y - 400, eye.z + 100);
    const P3D lookAt3D(eye3D.x, eye3D.y + 1000, eye3D.z - 300);
    // The first argument says which view a bookmark belongs to: the record with 2 brings up the 3D
    // page below, the one with 1 the 2D page. For the 2D record the look-at point is just a
    // filler.
    BookmarkRecord in3D(2, eye3D, lookAt3D, QStringLiteral("Berg"));
    BookmarkRecord in2D(1, P3D(map.x + 1500, map.y - 800, map.z), P3D(0, 0, 0), QStringLiteral("Stadt"));

    w->slot_lookAtBookmark(&in3D);
    ASSERT_TRUE(w->is3DPageCurrent());
    ASSERT_TRUE(w->camera3D(eye, lookAt));
    EXPECT_NEAR(eye.x, eye3D.x, 1e-6);
    EXPECT_NEAR(eye.y, eye3D.y, 1e-6);
    const V3D looking = (lookAt - eye).getNormalized();
    const V3D stored = (lookAt3D - eye3D).getNormalized();
    // The dot product of two unit vectors is 1 only if they point the same way. Comparing
    // directions leaves open how far from the eye the camera keeps its look-at point; only the
    // line of sight has to match.
    EXPECT_NEAR(looking.x * stored.x + looking.y * stored.y + looking.z * stored.z, 1.0, 1e-6);

    w->slot_lookAtBookmark(&in2D);
    ASSERT_TRUE(w->is2DPageCurrent());
    const P3D shown = w->camera2D();
    EXPECT_NEAR(shown.x, in2D.eye().x, 1.0);
    EXPECT_NEAR(shown.y, in2D.eye().y, 1.0);
    // A null bookmark has to be ignored: the 2D page reached by the call before stays in front.
    w->slot_lookAtBookmark(nullptr);
    EXPECT_TRUE(w->is2DPageCurrent());
}

TEST_F(MainWindowCommandsTest, SearchMarkerOnlyWithTheProductsSearchFlag)
{
    VersionControl* product = VersionControl::instance();
    GeoObjectManager* objects = GeoObjectManager::instance();
    // Clears the mark at the start, so that the check further down can tell whether showing a
    // search result sets it.
    objects->clearModified();
    ASSERT_TRUE(product->setValue(QStringLiteral("SEARCHPOI"), QStringLiteral("False")));
    w->showSearchMarker(9.0, 48.8, true);
    // Asking for visibility while there is no marker must neither make one nor fail on the null
    // pointer.
    w->setSearchMarkerVisible(true);
    EXPECT_EQ(w->searchMarker, nullptr) << "without SEARCHPOI no marker";

    ASSERT_TRUE(product->setValue(QStringLiteral("SEARCHPOI"), QStringLiteral("True")));
    w->showSearchMarker(9.0, 48.8, true);
    ASSERT_NE(w->searchMarker, nullptr);
    POI* marker = w->searchMarker;
    // The call takes geographic degrees while the marker reports map coordinates. The expected
    // place is worked out with the same conversion, and not written down as numbers that would
    // hold for one map only.
    P2D map;
    CoordManager::instance()->geoToMap(P2D(9.0, 48.8), map);
    EXPECT_NEAR(marker->mapPosition().x, map.x, 1e-3);
    EXPECT_NEAR(marker->mapPosition().y, map.y, 1e-3);
    EXPECT_TRUE(marker->isVisible());
    bool ok = false;
    EXPECT_EQ(marker->borderType(0, ok), 0);
    EXPECT_EQ(marker->arrowType(ok), 0);
    EXPECT_FLOAT_EQ(marker->height(1, ok), 10.0f);
    // indexOf gives -1 for an object that the manager does not hold. The marker is drawn like a
    // point but is not in the project's list.
    EXPECT_EQ(objects->indexOf(marker), -1) << "the marker is no object of the project";
    EXPECT_FALSE(objects->isModified()) << "a search result does not modify the project";

    w->setSearchMarkerVisible(false);
    EXPECT_FALSE(marker->isVisible());
    // The next result reuses the marker.
    w->showSearchMarker(9.01, 48.81, false);
    // The pointer has to be the same as before, so a second result moves the existing marker and
    // does not add another. The last argument is false this time, and the marker stays hidden at
    // its new place.
    EXPECT_EQ(w->searchMarker, marker);
    EXPECT_FALSE(marker->isVisible());
    product->setValue(QStringLiteral("SEARCHPOI"), QStringLiteral("False"));
}

// The route command on the demo's street grid: two clicks on the map, and the line stands on the
// map within half a second of the second click.
TEST_F(MainWindowCommandsTest, ARouteOnTheDemoStandsOnTheMapWithinHalfASecondOfTheClick)
{
    GeoObjectManager* objects = GeoObjectManager::instance();
    // The shortcut has to bring the routing page to the front and switch on the picking of points.
    // Without the picking the two map signals below would add no stops.
    key(Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(w->toolBox->currentWidget(), w->page_Routing);
    ASSERT_TRUE(w->routingPanel->isPointPicking());
    Win2D* map = w->win2D();
    // The grid's streets run every kilometre from (3504200, 5406100); the clicks lie beside them.
    emit map->sig2DPointPicked(P2D(3504230, 5406150));
    QCoreApplication::processEvents();
    RoutingEngine* planner = RoutingEngine::instance();
    // One click is one stop and not yet a route. The clock starts only after this, so the time of
    // the first click is left out.
    ASSERT_EQ(planner->stopCount(), 1);
    // steady_clock never runs backwards, so an adjustment of the system time during the case
    // cannot distort the measurement. The time ends after the queued events have been handled and
    // so includes work that the click only put off.
    const auto clicked = std::chrono::steady_clock::now();
    emit map->sig2DPointPicked(P2D(3508960, 5409880));
    QCoreApplication::processEvents();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - clicked).count();
    Path* route = planner->routingPath();
    ASSERT_NE(route, nullptr);
    ASSERT_EQ(planner->stopCount(), 2);
    ASSERT_GE(route->pointCount(), 2);
    // Each end lies on the street nearest to its click. The first click is 30 east of the street
    // at x 3504200 and keeps its y. The second has the street at y 5410100 (5406100 + 4 * 1000)
    // 220 away and the one at x 3509200 240 away, so it moves to the former and keeps its x.
    EXPECT_NEAR(route->pointPosition(0).x, 3504200, 0.5);
    EXPECT_NEAR(route->pointPosition(0).y, 5406150, 0.5);
    EXPECT_NEAR(route->pointPosition(route->pointCount() - 1).x, 3508960, 0.5);
    EXPECT_NEAR(route->pointPosition(route->pointCount() - 1).y, 5410100, 0.5);
    // Puts the time into the test's report as well as on the console, so that it can be followed
    // even while it stays below the limit.
    RecordProperty("route_seconds", std::to_string(seconds));
    std::printf("route from click to line: %.3f s\n", seconds);
    EXPECT_LT(seconds, 0.5);
    // Switches the picking off again through the property page. Otherwise later clicks on the map
    // would go on adding stops to the route.
    w->propertyPanel->winRoutingPathProperties->activatePathCreation(false);
    EXPECT_FALSE(w->routingPanel->isPointPicking());
    objects->clear();
}

// Qt hides and shows the child widgets together with their window, so both views receive such
// events when the main window goes and returns. They must not pass them on as a change of
// visibility; only a change of page counts as one.
TEST_F(MainWindowCommandsTest, HidingTheMainWindowReportsNoVisibilityChangesOfTheViews)
{
    // The page shown is the view that the hide and show would reach; each view reports its own
    // hiding again once the main window is back.
    for (const bool on3D : { false, true }) {
        SCOPED_TRACE(on3D ? "3D page" : "2D page");
        on3D ? w->slot3D(true) : w->slot2D(true);
        // The spies are made after the page has been chosen, so the signals of that change are not
        // among those counted.
        QSignalSpy spy2D(w->win2D(), &Win2D::visibilityChanged);
        QSignalSpy spy3D(w->win3D(), &Win3D::visibilityChanged);
        w->hide();
        QCoreApplication::processEvents();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w, 60000));
        EXPECT_EQ(spy2D.count(), 0);
        EXPECT_EQ(spy3D.count(), 0);

        // Now the view really leaves its page. The spy of the view left behind must hold exactly
        // one signal, whose only argument is false. The count is asserted first because at(0)
        // needs an entry.
        on3D ? w->slot2D(true) : w->slot3D(true);
        QSignalSpy& left = on3D ? spy3D : spy2D;
        ASSERT_EQ(left.count(), 1);
        EXPECT_FALSE(left.at(0).at(0).toBool());
    }
    w->slot2D(true);
}

TEST_F(MainWindowCommandsTest, OptionsSetTheFeatureHeightAndTheGpsWindowKnowsTheProductArea)
{
    const VersionControl* product = VersionControl::instance();
    const CoordManager* coords = CoordManager::instance();
    const BBox2D area = w->gpsWindow->productArea();
    // The product's area is stored in map units, and the GPS window needs it in degrees. Two
    // opposite corners are converted, and taking the smaller and the larger of each coordinate
    // makes the comparison independent of which corner comes out lower.
    const P2D low = coords->mapToGeo(P2D(product->mapMinX(), product->mapMinY()));
    const P2D high = coords->mapToGeo(P2D(product->mapMaxX(), product->mapMaxY()));
    EXPECT_NEAR(area.min.x, std::min(low.x, high.x), 1e-9);
    EXPECT_NEAR(area.min.y, std::min(low.y, high.y), 1e-9);
    EXPECT_NEAR(area.max.x, std::max(low.x, high.x), 1e-9);
    EXPECT_NEAR(area.max.y, std::max(low.y, high.y), 1e-9);
    // The width has to lie between 0.01 and 10. Real map coordinates would differ by thousands
    // over such an area, so values left unconverted fail the upper limit.
    EXPECT_GT(area.max.x - area.min.x, 0.01) << "degrees, not map metres";
    EXPECT_LT(area.max.x - area.min.x, 10.0) << "degrees, not map metres";

    ASSERT_TRUE(product->hasFeatures()) << "the demo has vector features";
    ConfigManager* config = ConfigManager::instance();
    const int saved = config->scaleZ;
    // The option is a percentage and the feature height a factor: 250 gives 2.5, 100 gives 1.0,
    // and 0 makes the features flat. Only the first pair has to name its type; the others take it
    // over. The old option is put back and applied again after the loop.
    for (const auto& c : { std::pair<int, double> { 250, 2.5 }, { 100, 1.0 }, { 0, 0.0 } }) {
        config->scaleZ = c.first;
        w->applyOptions();
        EXPECT_DOUBLE_EQ(FeatureManager::instance()->getHeightScale(), c.second) << "SCALEZ " << c.first;
    }
    config->scaleZ = saved;
    w->applyOptions();
}

// The map print window keeps the one printer of the program, made at the printer's own resolution.
TEST_F(MainWindowCommandsTest, EveryPrintUsesOnePrinterAtThePrintersResolution)
{
    // The print window already exists, hidden and owned by the main window, before anything is
    // printed.
    WPrinter* printWindow = WPrinter::instance();
    ASSERT_NE(printWindow, nullptr);
    EXPECT_EQ(printWindow->objectName(), QStringLiteral("PrintDialog"));
    EXPECT_EQ(printWindow->parentWidget(), w);
    ASSERT_NE(printWindow->sharedPrinter(), nullptr);
    // A QPrinter made without a mode works at the screen's resolution. The comparison with a fresh
    // one in PrinterResolution mode shows that the shared printer was not made that way.
    EXPECT_EQ(printWindow->sharedPrinter()->resolution(), QPrinter(QPrinter::PrinterResolution).resolution());
    EXPECT_FALSE(printWindow->isVisible());
}

// The demo's tool folder holds the companion programs of the device map export where the roads
// start them: the map compiler, Boxwright and Tilepress, and the raster road's map compiler in "ZP".
TEST_F(MainWindowCommandsTest, TheDemosToolFolderHoldsTheCompanionPrograms)
{
    // The folder comes from the same source that the map export uses, so the case checks the place
    // where the programs are really looked for.
    const QString tools = MapExportSource::fromCurrentProduct().toolFolder;
    ASSERT_FALSE(tools.isEmpty());
    for (const char* program : { "QVXCreatorCustomerApp", "Boxwright", "Tilepress", "ZP/QVXCreatorCustomerApp" }) {
        const QFileInfo file(tools + QLatin1Char('/') + QLatin1String(program));
        // Folders usually carry the executable permission too, so isFile is needed to rule out a
        // folder of the same name.
        EXPECT_TRUE(file.isFile() && file.isExecutable()) << program << " in " << tools.toStdString();
    }
}

// Windows anywhere in the program connect to the main window and call it by name: every signal and
// slot they rely on is in its meta-object, with the access the declarations give.
TEST_F(MainWindowCommandsTest, MetaObjectOffersTheSignalsAndSlotsByName)
{
    const QMetaObject* meta = w->metaObject();
    EXPECT_STREQ(meta->className(), "WinPyrel");
    // A meta-object lists what it inherits first, and the offset is where the class's own entries
    // begin. Count equal to offset therefore means that the class adds none.
    EXPECT_EQ(meta->propertyCount(), meta->propertyOffset()) << "no properties of its own";
    EXPECT_EQ(meta->enumeratorCount(), meta->enumeratorOffset());
    EXPECT_EQ(meta->classInfoCount(), meta->classInfoOffset());

    // Counts the class's own methods that are not signals. Starting at methodOffset leaves out the
    // slots inherited from Qt's classes.
    int own = 0;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        own += meta->method(i).methodType() == QMetaMethod::Signal ? 0 : 1;
    // To be kept in step with the window's declarations. A slot with a default argument has one
    // entry for each way to call it, which is why checkRibbon is listed with one int and with two.
    const char* const slotSignatures[] = {
        "checkRibbon(int)",
        "checkRibbon(int,int)",
        "convertGKtoGL(P2D)",
        "copyCode()",
        "deselectAllCreate(int)",
        "deselectAllEdit(int)",
        "setIcon(QPixmap&)",
        "slot2D(bool)",
        "slot3D(bool)",
        "slotAbout()",
        "slotActivatePicking(bool)",
        "slotActivateSelection(bool)",
        "slotAddProject()",
        "slotAktPosition(Camera)",
        "slotApplyOptions()",
        "slotAssistant()",
        "slotBrowseProjects()",
        "slotCadenzo()",
        "slotCamWin(bool)",
        "slotCloseProject()",
        "slotDVDaktualisieren()",
        "slotDiashowClosed()",
        "slotDownload()",
        "slotExit()",
        "slotFullscreen2D(bool)",
        "slotFullscreen3D(bool)",
        "slotGPS(bool)",
        "slotGetPickedPoint2D(P2D)",
        "slotGetPickedPoint3D(P2D)",
        "slotGetSelectedDrawables2D(P2D,int)",
        "slotGetSelectedDrawables3D(P2D)",
        "slotHelp()",
        "slotHelpProduct()",
        "slotHelpSearch()",
        "slotHideLightWin()",
        "slotIdleUpdate2D()",
        "slotIdleUpdate3D()",
        "slotLegend()",
        "slotLight(bool)",
        "slotLightWinToggled(bool)",
        "slotLoadProject()",
        "slotLoadWins()",
        "slotMediumInserted(int)",
        "slotMediumRemoved(int)",
        "slotMenuTriggered(QAction*)",
        "slotMobile(bool)",
        "slotNewProject()",
        "slotNormWins()",
        "slotObjectProperties(bool)",
        "slotObjects(bool)",
        "slotOptions()",
        "slotPathFlightClosed()",
        "slotPedalis2()",
        "slotPointChanged(int)",
        "slotQvistaFAQ()",
        "slotRouting(bool)",
        "slotSaveAs()",
        "slotSaveProject()",
        "slotSaveWins()",
        "slotSearch(bool)",
        "slotSelectProduct(QAction*)",
        "slotShowProjectProperties()",
        "slotSmartmap(bool)",
        "slotSupportUpdate()",
        "slotSwitchProduct()",
        "slotTamselInternet()",
        "slotToolboxCurrentChanged(QWidget*)",
        "slotTourenportal()",
        "slotUpdate2D()",
        "slotUpdate3D()",
        "slotUpdateQvista()",
        "slotVector(bool)",
        "slot_Add_Bookmark()",
        "slot_Assistent_closed()",
        "slot_Bookmark_selected(QAction*)",
        "slot_Edit_Bookmarks()",
        "slot_Map_Selected(QAction*)",
        "slot_PathEdit_closed()",
        "slot_PathPointChanged(int)",
        "slot_Path_Selected(bool)",
        "slot_Profile_closed()",
        "slot_Ribbon_Changed(int)",
        "slot_Scaler()",
        "slot_Update_Bookmarks()",
        "slot_annotation_changed(bool)",
        "slot_create_edit_convert()",
        "slot_create_edit_delete()",
        "slot_create_edit_duplicate()",
        "slot_create_edit_undo()",
        "slot_create_edit_zoom()",
        "slot_create_object_annotation()",
        "slot_create_object_line()",
        "slot_create_object_marker()",
        "slot_create_object_picpoi()",
        "slot_create_object_polygon()",
        "slot_create_object_routing()",
        "slot_create_object_textpoi()",
        "slot_create_special_circle()",
        "slot_create_special_poi()",
        "slot_file_collection_open()",
        "slot_file_container_pack()",
        "slot_file_container_unpack()",
        "slot_file_formats_export()",
        "slot_file_formats_import()",
        "slot_file_product_DVD()",
        "slot_file_product_switch()",
        "slot_file_project_add()",
        "slot_file_project_last()",
        "slot_file_project_open()",
        "slot_file_project_save()",
        "slot_file_project_saveas()",
        "slot_file_project_text()",
        "slot_file_software_exit()",
        "slot_file_software_options()",
        "slot_help_debug_tutid()",
        "slot_help_map_legend()",
        "slot_help_online_download()",
        "slot_help_online_supportdb()",
        "slot_help_online_tours()",
        "slot_help_product_about()",
        "slot_help_product_info()",
        "slot_help_product_tool()",
        "slot_help_software_assist()",
        "slot_help_software_content()",
        "slot_lineActionChanged()",
        "slot_line_analyse_edit()",
        "slot_line_analyse_profile()",
        "slot_line_attributes_addPOI()",
        "slot_line_attributes_deltunnel()",
        "slot_line_attributes_tunnel()",
        "slot_line_edit_delheights()",
        "slot_line_edit_filter()",
        "slot_line_edit_raster()",
        "slot_line_edit_reduce()",
        "slot_line_edit_reverse()",
        "slot_line_edit_split()",
        "slot_line_points_after()",
        "slot_line_points_before()",
        "slot_line_points_delete()",
        "slot_line_points_end()",
        "slot_line_points_start()",
        "slot_lookAtBookmark(BookmarkRecord*)",
        "slot_look_content_layer()",
        "slot_look_content_vector()",
        "slot_look_export_copy()",
        "slot_look_export_screenshot()",
        "slot_look_map_fullscreen()",
        "slot_look_map_light()",
        "slot_look_map_select()",
        "slot_look_map_switch()",
        "slot_look_print_line()",
        "slot_look_print_poster()",
        "slot_look_print_this()",
        "slot_look_scale_grid()",
        "slot_look_scale_scalebar()",
        "slot_look_tour_dia()",
        "slot_look_tour_flight()",
        "slot_look_tour_profile()",
        "slot_lpiafter(bool)",
        "slot_lpibefore(bool)",
        "slot_lpiend(bool)",
        "slot_lpistart(bool)",
        "slot_lpiupdate()",
        "slot_markerpoi_changed(bool)",
        "slot_modeActionChanged()",
        "slot_orient_cam3d_birdview()",
        "slot_orient_cam3d_left()",
        "slot_orient_cam3d_right()",
        "slot_orient_cam3d_straight()",
        "slot_orient_measure_area()",
        "slot_orient_measure_length()",
        "slot_orient_move2d_pan()",
        "slot_orient_move2d_zoomin()",
        "slot_orient_move2d_zoomout()",
        "slot_orient_move2d_zoomselected()",
        "slot_orient_place_3Dto2D()",
        "slot_orient_place_bookmarks()",
        "slot_orient_place_home()",
        "slot_orient_place_search()",
        "slot_picpoi_changed(bool)",
        "slot_textpoi_changed(bool)",
        "slot_transfer_files_export()",
        "slot_transfer_files_geopic()",
        "slot_transfer_files_import()",
        "slot_transfer_import_georef()",
        "slot_transfer_mobile_devices()",
        "slot_transfer_online_locr()",
        "slot_transfer_torvik_rideatlas()",
    };
    // The counts must agree as well as the names, so the list works in both directions: a slot
    // that disappears is missed below, and a new one that is not listed here makes the count
    // differ.
    EXPECT_EQ(own, static_cast<int>(std::size(slotSignatures))) << "slots beyond those other windows use";
    for (const char* signature : slotSignatures) {
        // Qt stores signatures in a normalized form without needless spaces, and a lookup by name
        // finds only that form. The same call also brings the listed text into it.
        const int index = meta->indexOfSlot(QMetaObject::normalizedSignature(signature));
        // An index at or above the offset shows that the window declares the slot itself. -1 means
        // there is none, and the loop then moves on, because there is no method to ask for its
        // access.
        EXPECT_GE(index, meta->methodOffset()) << signature;
        if (index < 0)
            continue;
        // Two slots are expected to be protected and all others public. Connections by name work
        // for both, so a change of access would otherwise not be noticed there.
        const bool isProtected
            = qstrcmp(signature, "slotMenuTriggered(QAction*)") == 0 || qstrcmp(signature, "copyCode()") == 0;
        EXPECT_EQ(meta->method(index).access(), isProtected ? QMetaMethod::Protected : QMetaMethod::Public)
            << signature;
    }
    // For a method, typeName is the type it returns. Callers that fetch the result by name must
    // give this very type name.
    EXPECT_STREQ(meta->method(meta->indexOfSlot("convertGKtoGL(P2D)")).typeName(), "P3D");

    // Each signal stands with the name of its first parameter, which the meta-object keeps along
    // with the types.
    const char* const signalSignatures[][2] = {
        { "sig2DPointPicked(P2D)", "point2D" },
        { "sig3DPointPicked(P3D)", "point3D" },
        { "sigSelectedDrawables2D(std::vector<DrawableObject*>)", "pickedDrawables" },
        { "sigSelectedDrawables3D(DrawableObject*)", "pickedDrawable" },
        { "sigPoiPositionChanged()", "" },
        { "sigApplyOptions()", "" },
    };
    for (const auto& sig : signalSignatures) {
        const int index = meta->indexOfSignal(QMetaObject::normalizedSignature(sig[0]));
        ASSERT_GE(index, meta->methodOffset()) << sig[0];
        const QList<QByteArray> names = meta->method(index).parameterNames();
        // value(0) gives an empty byte array if the list is empty, so signals without parameters
        // go through the same comparison and need no special case.
        EXPECT_EQ(names.value(0), QByteArray(sig[1])) << sig[0];
    }
}

// checkRibbon takes the wanted tab and, optionally, one tab that is not to be left. The calls go
// by name, so the form with one argument has to exist as an entry of its own.
TEST_F(MainWindowCommandsTest, CheckRibbonByNameWithOneArgumentTakesNoException)
{
    w->Ribbon->setCurrentIndex(1);
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "checkRibbon", Q_ARG(int, 2)));
    EXPECT_EQ(tab(), 2);
    // The same slot with an exception: the shown tab is the exception, so it stays.
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "checkRibbon", Q_ARG(int, 3), Q_ARG(int, 2)));
    EXPECT_EQ(tab(), 2);
    // The exception is now tab 1, but tab 2 is in front, so the ribbon does switch to 3. The call
    // above named the shown tab itself and changed nothing.
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "checkRibbon", Q_ARG(int, 3), Q_ARG(int, 1)));
    EXPECT_EQ(tab(), 3);
    // The return value only says that the slot was found and called, not that a tab was changed.
    // That an index out of range has no effect is seen from the tab, which stays at 3.
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "checkRibbon", Q_ARG(int, 99)));
    EXPECT_EQ(tab(), 3) << "a tab the ribbon does not have";
}

// The relays re-emit only while somebody switched picking or selection on, and never an empty
// selection: a click into empty map or sky selects nothing.
TEST_F(MainWindowCommandsTest, PickRelaysEmitOnlyWhenSwitchedOnAndFound)
{
    // P2D and friends are no registered meta-types: count by lambdas rather than spies.
    int picked2D = 0, picked3D = 0, selected2D = 0, selected3D = 0, poiMoved = 0;
    P2D lastPicked;
    // The connections are kept so that they can be cut at the end. The lambdas hold references to
    // local counters, and the window goes on emitting these signals in later cases.
    std::vector<QMetaObject::Connection> links {
        QObject::connect(w, &WinPyrel::sig2DPointPicked,
            [&](P2D p) {
                ++picked2D;
                lastPicked = p;
            }),
        QObject::connect(w, &WinPyrel::sig3DPointPicked, [&](P3D) { ++picked3D; }),
        QObject::connect(w, &WinPyrel::sigSelectedDrawables2D, [&](std::vector<DrawableObject*>) { ++selected2D; }),
        QObject::connect(w, &WinPyrel::sigSelectedDrawables3D, [&](DrawableObject*) { ++selected3D; }),
    };
    ASSERT_TRUE(QObject::connect(w, SIGNAL(sigPoiPositionChanged()), w, SLOT(slotUpdate2D())))
        << "connecting to it by name succeeds";
    links.push_back(QObject::connect(w, &WinPyrel::sigPoiPositionChanged, [&] { ++poiMoved; }));

    // A place ten million units away from the origin in both directions, where no object lies. It
    // has to be the reason that nothing is found, and not the switch, which is on at that point.
    const P2D far(-1e7, -1e7);
    w->slotActivatePicking(false);
    w->slotActivateSelection(false);
    QMetaObject::invokeMethod(w, "slotGetPickedPoint2D", Q_ARG(P2D, P2D(10, 20)));
    QMetaObject::invokeMethod(w, "slotGetPickedPoint3D", Q_ARG(P2D, P2D(10, 20)));
    QMetaObject::invokeMethod(w, "slotGetSelectedDrawables2D", Q_ARG(P2D, P2D(10, 20)), Q_ARG(int, 5));
    QMetaObject::invokeMethod(w, "slotGetSelectedDrawables3D", Q_ARG(P2D, P2D(10, 20)));
    // All four relays were called while both switches were off, so one sum is enough: any signal
    // would make it positive.
    EXPECT_EQ(picked2D + picked3D + selected2D + selected3D, 0);

    ASSERT_TRUE(QMetaObject::invokeMethod(w, "slotActivatePicking", Q_ARG(bool, true)));
    QMetaObject::invokeMethod(w, "slotGetPickedPoint2D", Q_ARG(P2D, P2D(10, 20)));
    ASSERT_EQ(picked2D, 1);
    // The picked point has to come through unchanged, so the values are compared exactly and not
    // within a tolerance.
    EXPECT_EQ(lastPicked.x, 10.0);
    EXPECT_EQ(lastPicked.y, 20.0);
    w->slotActivatePicking(false);

    ASSERT_TRUE(QMetaObject::invokeMethod(w, "slotActivateSelection", Q_ARG(bool, true)));
    QMetaObject::invokeMethod(w, "slotGetSelectedDrawables2D", Q_ARG(P2D, far), Q_ARG(int, 1));
    QMetaObject::invokeMethod(w, "slotGetSelectedDrawables3D", Q_ARG(P2D, far));
    w->slotActivateSelection(false);
    EXPECT_EQ(selected2D, 0) << "never an empty vector";
    EXPECT_EQ(selected3D, 0) << "never a null drawable";
    EXPECT_EQ(poiMoved, 0);
    QObject::disconnect(w, SIGNAL(sigPoiPositionChanged()), w, SLOT(slotUpdate2D()));
    for (const QMetaObject::Connection& link : links)
        QObject::disconnect(link);
}

// Where a scene point is drawn with the GL matrices in place now: x and y in window pixels from the
// top left, z the depth (1 at the far plane); false when it cannot be projected.
bool ProjectWithCurrentMatrices(const P3D& point, double viewHeight, P3D& onScreen)
{
    // Reads the state of the GL context that is current, so the caller must have made the view's
    // context current and drawn the frame it means. gluProject takes the matrices in the layout in
    // which GL returns them.
    GLdouble modelView[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble sx = 0, sy = 0, sz = 0;
    if (gluProject(point.x, point.y, point.z, modelView, projection, viewport, &sx, &sy, &sz) != GL_TRUE)
        return false;
    // GL counts window rows from the bottom, Qt from the top. In a view 600 pixels high a point at
    // GL height 100 therefore lies at y 500.
    onScreen = P3D(sx, viewHeight - sy, sz);
    return true;
}

// A text point on the ground in the middle of the 3D view: the selection pick at its sign's board
// finds the sign, and only the selection pick does; point picks and the scene's own picks pass
// through the objects' signs as before.
TEST_F(MainWindowCommandsTest, SelectionPickInTheThreeDViewFindsAPointsSignOnlyThen)
{
    // The 3D view is needed on screen for the whole case: the sign's place is worked out from a
    // frame that was really drawn, and the pick is made at that pixel.
    w->slot3D(true);
    ASSERT_TRUE(w->is3DPageCurrent());
    Win3D* window = w->win3D();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->view(), 60000));
    DispOpenGL* display = window->displayManager();
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(GeoObjectManager::instance()->dispManager3D(), display) << "objects join the 3D scene";

    // The ground point that the middle of the view looks at (the sign follows the terrain's height).
    const Camera& camera = display->camera();
    const V3D ahead = (camera.getLookAt() - camera.getPosition()).getNormalized();
    // Guards the division below. With a line of sight close to the horizon the ground point would
    // lie very far off, and with one going upwards it would lie behind the camera.
    ASSERT_LT(ahead.z, -0.1) << "the start camera looks down onto the ground";
    // Follows the line of sight down to height 0. A camera at height 1000 with a downward part of
    // 0.5 in its unit direction gets there after 1000 / 0.5 = 2000 units, and that length times
    // the direction gives the ground point.
    const double reach = camera.getPosition().z / -ahead.z;
    P2D geo;
    CoordManager::instance()->sceneToGeo(
        P2D(camera.getPosition().x + reach * ahead.x, camera.getPosition().y + reach * ahead.y), geo);
    GeoObjectManager* objects = GeoObjectManager::instance();
    auto* point = new POI(1, 1);
    point->setText(0, QStringLiteral("Hier"));
    point->setGeoPosition(geo);
    objects->addObject(point);
    DrawableObject* sign = point->drawable3D();
    ASSERT_NE(sign, nullptr);
    ASSERT_EQ(sign->displayManager(), display);
    // The starting state: a sign is not pickable by itself. The same check after the selection
    // pick shows that the pick put the state back.
    EXPECT_FALSE(sign->isPickable());

    // Where the middle of the sign's board is on the screen, from the scene as last drawn.
    window->view()->makeCurrent();
    // Draws the scene with the new sign in it and leaves the camera's matrices in place, which the
    // projection below reads. The context has to be made current first.
    display->redraw();
    const auto* board = point->poiDrawable3D();
    const P3D ground = point->localPosition();
    // The height of the board's middle above the ground: the distance of its lower edge, plus half
    // the text height and one margin, both scaled. With distance 50, scale 2, text height 10 and
    // margin 1 that is 50 + 2 * (5 + 1) = 62.
    const double middle = board->distance() + board->scaleFac() * (board->textHeight() / 2 + board->sideMargin());
    P3D drawn;
    ASSERT_TRUE(ProjectWithCurrentMatrices(P3D(ground.x, ground.y, ground.z + middle), camera.height, drawn));
    const P2D onScreen(drawn.x, drawn.y);
    // If the sign were outside the picture or behind the far plane, the pick would miss it for a
    // reason that has nothing to do with picking. The case stops here and tells where the sign was
    // drawn.
    ASSERT_TRUE(drawn.x > 0 && drawn.x < camera.width && drawn.y > 0 && drawn.y < camera.height && drawn.z < 1.0)
        << "the sign is not in view: " << drawn.x << "," << drawn.y << "," << drawn.z;

    std::vector<DrawableObject*> selected;
    const QMetaObject::Connection link
        = QObject::connect(w, &WinPyrel::sigSelectedDrawables3D, [&](DrawableObject* d) { selected.push_back(d); });
    // Selection is on for this one call only. Exactly one signal has to come out of it, carrying
    // the sign itself.
    w->slotActivateSelection(true);
    w->slotGetSelectedDrawables3D(onScreen);
    w->slotActivateSelection(false);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], sign);
    EXPECT_FALSE(sign->isPickable()) << "the objects' signs are pickable during the selection pick only";

    // A point pick or the scene's own pick at the same place does not stop at the sign.
    window->view()->makeCurrent();
    // The ordinary pick works in the current GL context, so that is set again first. At the same
    // pixel it may find the ground or nothing, but not the sign.
    EXPECT_NE(display->pick(onScreen.x, onScreen.y), sign);
    // With selection off the relay must stay silent even at a place where it has just found
    // something, so the list still holds one entry.
    w->slotGetSelectedDrawables3D(onScreen);
    EXPECT_EQ(selected.size(), 1u) << "no selection pick while selection is off";
    QObject::disconnect(link);

    delete objects->takeObject(point);
    objects->clearModified();
    w->slot2D(true);
}

// As the user makes a text point in the 3D view: Ctrl+T, then a click onto the ground. The point
// stands where the click was (the pick unprojects the pointer position that the view gave its
// camera; without it, the point went to where the view's corner looked at).
TEST_F(MainWindowCommandsTest, ATextPointClickedIntoTheThreeDViewStandsUnderTheClick)
{
    w->slot3D(true);
    ASSERT_TRUE(w->is3DPageCurrent());
    Win3D* window = w->win3D();
    auto* view = window->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view, 60000));
    DispOpenGL* display = window->displayManager();
    ASSERT_NE(display, nullptr);
    GeoObjectManager* objects = GeoObjectManager::instance();
    WinObject* manager = w->objectPanel();
    // Starts from an empty project, so that no object of an earlier case lies under the clicks and
    // each click has to add exactly one.
    objects->clear();

    key(Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(manager->createTextPointAction->isChecked()) << "Ctrl+T did not start the text point mode";
    const Camera& camera = display->camera();
    // The lower half of the view looks onto the ground; two places, so that a point that lands at
    // one fixed place whatever the click cannot pass.
    const QPoint places[] = { QPoint(view->width() / 2 - 60, view->height() * 3 / 4),
        QPoint(view->width() / 2 + 80, view->height() * 2 / 3) };
    // Where the picked point is on the screen, taken as the pick reports it (a held button moves
    // the camera on the frame driver's next tick).
    QPointF shownAt(-1, -1);
    P3D picked;
    // Runs while the press is being handled. The picked scene point is projected back onto the
    // screen with the matrices of that moment, which should lead to the pixel that was clicked.
    const QMetaObject::Connection link = QObject::connect(w, &WinPyrel::sig3DPointPicked, [&](P3D point) {
        P3D drawn;
        if (ProjectWithCurrentMatrices(point, camera.height, drawn))
            shownAt = QPointF(drawn.x, drawn.y);
        picked = point;
    });
    for (const QPoint& at : places) {
        SCOPED_TRACE(std::to_string(at.x()) + "," + std::to_string(at.y()));
        const int before = objects->topLevelCount();
        // Set back to a place outside the view in each round. If no signal comes, the comparison
        // below then fails and does not pass on the value of the round before.
        shownAt = QPointF(-1, -1);
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
        // One press and release together make exactly one object. The assertion also protects the
        // steps below, which would otherwise look at an object from an earlier round.
        ASSERT_EQ(objects->topLevelCount(), before + 1) << "the click made no point";
        auto* made = dynamic_cast<POI*>(manager->currentObject);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->drawType3D(), 1);
        // Picking goes from a pixel to a scene point and the check goes back again. One and a half
        // pixels leave room for rounding on the way there and back, but not for a point at another
        // place.
        EXPECT_NEAR(shownAt.x(), at.x(), 1.5) << "the point is not under the click";
        EXPECT_NEAR(shownAt.y(), at.y(), 1.5) << "the point is not under the click";
        EXPECT_NEAR(made->localPosition().x, picked.x, 0.01);
        EXPECT_NEAR(made->localPosition().y, picked.y, 0.01);
        // Its map position is the same place: the 2D map shows it there.
        P2D geo;
        // There are three coordinate systems here: scene, geographic and map. The picked scene
        // point is turned into degrees and then into map units, to be compared with the map
        // position that the object keeps for itself.
        CoordManager::instance()->sceneToGeo(P2D(picked.x, picked.y), geo);
        P2D map;
        CoordManager::instance()->geoToMap(geo, map);
        EXPECT_NEAR(made->mapPosition().x, map.x, 0.5);
        EXPECT_NEAR(made->mapPosition().y, map.y, 0.5);
    }
    QObject::disconnect(link);
    // Creating a point may leave the mode switched on. Triggering the action only if it is checked
    // switches the mode off; an unconditional trigger could switch it on.
    if (manager->createTextPointAction->isChecked())
        manager->createTextPointAction->trigger();
    objects->clear();
    // Emptied together with the objects, so that an undo in a later case does not reach back to
    // the points made here.
    QtUndoStack::instance()->clear();
    w->slot2D(true);
}

TEST_F(MainWindowCommandsTest, ConvertAndIdleRedrawsByName)
{
    P2D map;
    CoordManager::instance()->geoToMap(P2D(9.0, 48.8), map);
    P3D byName;
    // Q_RETURN_ARG needs the type name to match the one in the meta-object, and the slot has to
    // run at once for a result to come back. The direct call below gives the values to compare
    // with.
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "convertGKtoGL", Q_RETURN_ARG(P3D, byName), Q_ARG(P2D, map)));
    const P3D direct = w->convertGKtoGL(map);
    EXPECT_DOUBLE_EQ(byName.x, direct.x);
    EXPECT_DOUBLE_EQ(byName.y, direct.y);
    EXPECT_DOUBLE_EQ(byName.z, direct.z);

    GeoObjectManager* objects = GeoObjectManager::instance();
    // Both requests are cleared first, so that a set flag can only come from the slot just called.
    // The 2D slot must leave the 3D flag alone; each view asks for its own redraw.
    objects->setRedraw2D(false);
    objects->setRedraw3D(false);
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "slotIdleUpdate2D"));
    EXPECT_TRUE(objects->needsRedraw2D());
    EXPECT_FALSE(objects->needsRedraw3D());
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "slotIdleUpdate3D"));
    EXPECT_TRUE(objects->needsRedraw3D());
}

// Reads nothing; records the files it is given.
class RecordingFormat : public BaseFormat {
public:
    // The list belongs to the caller. The format itself is made and dropped by the factory, so
    // what it saw has to be kept outside it.
    explicit RecordingFormat(QStringList* files)
        : files(files)
    {
    }
    bool importFile(const QString& file) override
    {
        *files << file;
        // Reports success, so that the import counts as done without any file being read.
        return true;
    }
    bool exportObjects(const QString&) override { return false; }

private:
    QStringList* files;
};

// The suffix decides the format regardless of its case: ".TCX" has to lead to the format with
// number 11. The file need not exist, because the format put in place of the real one just notes
// the name.
TEST_F(MainWindowCommandsTest, CommandLineFileReachesTheFormatOfItsSuffix)
{
    QStringList tcx;
    FormatFactory::installImportFormat(11, [&tcx](int) { return std::make_unique<RecordingFormat>(&tcx); });
    // What the start-up does with a command-line file that is not a project.
    shellServices()->importFile(QStringLiteral("/tmp/Runde.TCX"));
    // The factory holds a lambda that refers to the local list, so it has to be taken out before
    // the case ends.
    FormatFactory::installImportFormat(11, nullptr);
    EXPECT_EQ(tcx, QStringList { QStringLiteral("/tmp/Runde.TCX") });
}

// Reads the file with the program's KML reader and notes whether the wait cursor showed while it
// ran; an export writes nothing and notes the same.
class CursorWatchingFormat : public BaseFormat {
public:
    explicit CursorWatchingFormat(QList<bool>* waits)
        : waits(waits)
    {
    }
    bool importFile(const QString& file) override
    {
        *waits << waitCursorShows();
        // The real reader does the work after the cursor has been noted, so the objects arrive in
        // the project as in a normal import and can be counted there.
        KMLFormat reader;
        return reader.importFile(file);
    }
    bool exportObjects(const QString&) override
    {
        *waits << waitCursorShows();
        return true;
    }
    // Qt keeps override cursors on a stack and returns a null pointer if it is empty, so that is
    // asked before the shape. Static, because the cases also use it outside of any format.
    static bool waitCursorShows()
    {
        return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    }

private:
    QList<bool>* waits;
};

// Gives the file to import and the name to export to.
class FileGivingPrompter : public CancellingPrompter {
public:
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&) override { return { file }; }
    // The filter goes back empty, so the format of the export can only follow from the suffix of
    // the file name. The pointer may be null and is checked for that.
    QString saveFileNameAndFilter(QWidget*, const QString&, const QString&, const QString&, QString* filter) override
    {
        if (filter)
            filter->clear();
        return file;
    }
    // The one path for both questions: the import reads this file and the export is offered the
    // same name. To be set before the prompter is installed.
    QString file;
};

// Looks at the cursor at three moments for each direction: while the format runs, right after the
// command, and by the number of notes taken, which has to be exactly one.
TEST_F(MainWindowCommandsTest, ALongImportAndItsExportShowTheWaitCursor)
{
    static TempFolder folder("waitcursor");
    FileGivingPrompter files;
    files.file = QString::fromStdString(folder.file("Hütten.kml"));
    // 20,000 placemarks: a second or more on a loaded machine.
    const int n = 20000;
    QByteArray kml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml><Document>\n";
    for (int i = 0; i < n; ++i)
        kml += "<Placemark><name>Hütte</name><Point><coordinates>" + QByteArray::number(9.0 + 1e-5 * i, 'f', 6)
            + ",48.5,0</coordinates></Point></Placemark>\n";
    kml += "</Document></kml>\n";
    QFile out(files.file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(kml);
    out.close();

    GeoObjectManager* objects = GeoObjectManager::instance();
    // Objects left by earlier cases are not counted and not removed: the expected number is this
    // one plus 20000, and the clean-up starts behind them.
    const int before = objects->topLevelCount();
    QList<bool> importWaits, exportWaits;
    // Takes the place of the format behind the suffix "kml" for import and export. The lists are
    // local, so both factories are taken out again below.
    FormatFactory::installImportFormat(2, [&](int) { return std::make_unique<CursorWatchingFormat>(&importWaits); });
    FormatFactory::installExportFormat(2, [&](int) { return std::make_unique<CursorWatchingFormat>(&exportWaits); });
    Prompter* old = setPrompter(&files);
    // The user's key for the import, then the export of everything selected by the ribbon's command.
    key(Qt::Key_I, Qt::ControlModifier);
    // Read straight after the command, before anything else could change the cursor. The judging
    // is left for later, once the prompter and the factories are back.
    const bool cursorAfterImport = CursorWatchingFormat::waitCursorShows();
    objects->setAllSelected(true);
    w->slot_file_formats_export();
    const bool cursorAfterExport = CursorWatchingFormat::waitCursorShows();
    // The prompter is a local object as well. Putting the old one back before the expectations
    // keeps the program from asking one that no longer exists.
    setPrompter(old);
    FormatFactory::installImportFormat(2, nullptr);
    FormatFactory::installExportFormat(2, nullptr);

    // The comparison with a list of one entry says two things at once: the format ran exactly
    // once, and the wait cursor showed at that time.
    EXPECT_EQ(importWaits, QList<bool> { true }) << "the import ran without the wait cursor";
    EXPECT_FALSE(cursorAfterImport) << "the wait cursor stayed after the import";
    EXPECT_EQ(objects->topLevelCount(), before + n);
    EXPECT_EQ(exportWaits, QList<bool> { true }) << "the export ran without the wait cursor";
    EXPECT_FALSE(cursorAfterExport);
    // The prompter keeps the questions it had no special answer for. An empty list means that
    // neither command stopped for a message box.
    EXPECT_TRUE(files.asked.isEmpty()) << files.asked.join(QStringLiteral("; ")).toStdString();
    objects->setAllSelected(false);
    // New objects stand at the end of the top-level list, so everything from the old count on came
    // from this import. mid returns a list of its own, which is not disturbed when objects are
    // taken out during the loop.
    for (KtGeoObject* object : objects->topLevelObjects().mid(before))
        delete objects->takeObject(object);
    objects->sendSigObjectListChanged();
}

// A step whose undo notes whether the wait cursor showed while it ran.
class CursorWatchingCommand : public QtCommand {
public:
    // The list of notes belongs to the case and has to outlive the command, which the undo stack
    // owns after the push.
    explicit CursorWatchingCommand(QList<bool>* waits)
        : QtCommand(QStringLiteral("Import"))
        , waits(waits)
    {
    }
    void undo() override { *waits << CursorWatchingFormat::waitCursorShows(); }
    // Qt's undo stack runs redo as soon as a command is pushed. It does nothing here, so every
    // note in the list comes from an undo.
    void redo() override { }

private:
    QList<bool>* waits;
};

// The undo of a big step takes as long as the step: Ctrl+Z and the ribbon's "Rückgängig" undo under
// the wait cursor, and once each, and the cursor goes with the undo.
TEST_F(MainWindowCommandsTest, AnUndoRunsUnderTheWaitCursor)
{
    QtUndoStack* undo = QtUndoStack::instance();
    undo->clear();
    QList<bool> waits;
    // Two steps, one for each way to undo. The list then grows by one entry with each way, and a
    // shortcut that ran twice would show up as two entries after the first.
    undo->push(new CursorWatchingCommand(&waits));
    undo->push(new CursorWatchingCommand(&waits));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(waits, QList<bool> { true }) << "Ctrl+Z undid without the wait cursor, or not once";
    EXPECT_FALSE(CursorWatchingFormat::waitCursorShows()) << "the wait cursor stayed after the undo";
    w->slot_create_edit_undo();
    EXPECT_EQ(waits, (QList<bool> { true, true })) << "the ribbon's undo ran without the wait cursor";
    EXPECT_FALSE(CursorWatchingFormat::waitCursorShows());
    // Both steps are used up, one by the key and one by the ribbon's command.
    EXPECT_FALSE(undo->canUndo());
    undo->clear();
}

// Follows one small project through the object panel: the rows of the tree, the property page that
// belongs to the selection, a point made by a pick, and deleting with undo. After each step the
// tree, the pages and the manager have to agree.
TEST_F(MainWindowCommandsTest, TheObjectManagerKeepsTreePagesAndObjectsInStep)
{
    GeoObjectManager* objects = GeoObjectManager::instance();
    QtUndoStack* undo = QtUndoStack::instance();
    objects->clear();
    undo->clear();
    WinObject* manager = w->objectPanel();
    auto* line = new Path(Path::lineType);
    line->setName("Tour");
    for (int i = 0; i < 3; ++i) {
        PathPoint p;
        p.setPosition(P2D(3501000 + 500 * i, 5401000 + 300 * i));
        line->appendPoint(p, false);
    }
    line->setLocked(true);
    objects->addObject(line);
    auto* folder = new ObjectContainer;
    folder->setName("Ordner");
    objects->addObject(folder);
    auto* point = new POI(0, 0);
    point->setName("Bild");
    // The hidden point is the counterpart to the visible line: the check box of its row has to be
    // empty. It lies inside the folder, so it has a row but is not a top-level object.
    point->setVisible(false);
    objects->addObject(point, folder);
    objects->sendSigObjectListChanged();

    // Rows with icons (the lock shows), check boxes by visibility.
    ObjectListView* tree = manager->objectTree;
    // Three rows for two top-level objects, because the point in the folder has its own.
    ASSERT_EQ(tree->itemCount(), 3);
    QTreeWidgetItem* lineRow = tree->findItem(line);
    EXPECT_EQ(ObjectListView::iconFileOf(line), "Line+Lock.png");
    EXPECT_FALSE(lineRow->icon(0).isNull()) << "the row icons are among the program's pictures";
    EXPECT_EQ(lineRow->checkState(0), Qt::Checked);
    EXPECT_EQ(tree->findItem(point)->checkState(0), Qt::Unchecked);

    // The selection leads the page of the property stack and the path editing.
    struct Case {
        std::vector<KtGeoObject*> selected;
        int page;
    };
    // A line leads to page 5, a picture point to page 1, both together to the mixed page 10, and
    // an empty selection to page 0.
    const Case cases[] = { { { line }, 5 }, { { point }, 1 }, { { line, point }, 10 }, { {}, 0 } };
    for (const Case& c : cases) {
        objects->setAllSelected(false);
        for (KtGeoObject* o : c.selected)
            o->setSelected(true);
        // Sent by hand once all flags are set, so the panel sees the finished selection and not
        // each object on its own.
        objects->sendSigSelectionChanged();
        EXPECT_EQ(w->propertyPanel->currentPage(), c.page) << c.selected.size();
        EXPECT_EQ(tree->selectedObjects(), c.selected);
    }
    objects->setAllSelected(false);
    line->setSelected(true);
    objects->sendSigSelectionChanged();
    EXPECT_EQ(w->propertyPanel->widgetStack->currentWidget(), w->propertyPanel->winPathProperties->parentWidget());
    EXPECT_EQ(PathEditLogic::instance()->currentObject(), line);
    // The line page shows the line, locked as it is.
    WinPathProperties* linePage = w->propertyPanel->winPathProperties;
    EXPECT_EQ(linePage->currentPath(), line);
    EXPECT_EQ(linePage->ui.nameLineEdit->text(), "Tour");
    EXPECT_TRUE(linePage->ui.lockButton->isChecked());

    // A pick in the 2D view with the text point action checked makes a text point there.
    manager->usePointDigiModusAction->setChecked(false);
    manager->createTextPointAction->trigger();
    emit w->sig2DPointPicked(P2D(3501200, 5401200));
    // The line, the folder and the new point. The hidden point is inside the folder and does not
    // count here.
    ASSERT_EQ(objects->topLevelCount(), 3);
    auto* made = dynamic_cast<POI*>(manager->currentObject);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->drawType2D(), 1);
    EXPECT_EQ(made->mapPosition().x, 3501200);
    // One pick makes one point and ends the mode, so the next click on the map does not create
    // another.
    EXPECT_FALSE(manager->pickMode);

    // Deleting the three objects (the point goes with its folder) is one step.
    objects->setAllSelected(false);
    // Selecting in the tree is followed by the slot that carries the tree's selection over to the
    // objects, since the delete command works on those.
    tree->selectAll(true);
    manager->slotSelectionChanged();
    manager->editDeleteObjectAction->trigger();
    EXPECT_EQ(objects->topLevelCount(), 0);
    // The text counts every object removed: the line, the folder, the point inside it and the new
    // text point, which makes four although only three are top-level. A single undo has to bring
    // all of them back.
    EXPECT_EQ(undo->undoStack()->undoText().toStdString(), "4 Objekt(e) gelöscht");
    undo->undo();
    EXPECT_EQ(objects->topLevelCount(), 3);
    objects->clear();
    undo->clear();
}

TEST_F(MainWindowCommandsTest, ThePointTableShowsTheSelectedPathsPointsAndEscapeClosesIt)
{
    GeoObjectManager* objects = GeoObjectManager::instance();
    TempFolder scratch { "point-table" };
    // A track as a receiver writes it: points with times and heights.
    const auto writeTrack = [&](int points) {
        QByteArray gpx
            = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\"><trk><name>Runde</name><trkseg>";
        for (int i = 0; i < points; ++i)
            gpx += QString("<trkpt lat=\"%1\" lon=\"%2\"><ele>%3</ele><time>2008-03-17T10:%4:%5Z</time></trkpt>")
                       .arg(48.76 + i * 0.0001, 0, 'f', 6)
                       .arg(9.16 + i * 0.0001, 0, 'f', 6)
                       .arg(300 + i)
                       .arg(i / 60, 2, 10, QChar('0'))
                       .arg(i % 60, 2, 10, QChar('0'))
                       .toUtf8();
        gpx += "</trkseg></trk></gpx>\n";
        const QString file = QString::fromStdString(scratch.file("runde.gpx"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(gpx);
        return file;
    };

    // The table opens on the highlighted line or area (routing lines have no such button), never on
    // what an earlier path left in it.
    WinObject* manager = w->objectPanel();
    // Three different counts, the first the largest. Rows left over from the track of 121 points
    // would show when the area with 57 and the line with 33 are opened.
    const struct {
        int drawType;
        int points;
    } cases[] = { { Path::lineType, 121 }, { Path::areaType, 57 }, { Path::lineType, 33 } };
    for (const auto& c : cases) {
        objects->clear();
        ASSERT_TRUE(FormatFactory::importInstance()->importFile(0, writeTrack(c.points)));
        ASSERT_EQ(objects->topLevelCount(), 1);
        auto* track = dynamic_cast<Path*>(objects->allObjects().first());
        ASSERT_NE(track, nullptr);
        ASSERT_EQ(track->pointCount(), c.points);
        // The file reader makes a line. Changing its kind afterwards gives an area with the same
        // points, without a second file format.
        track->setDrawType(c.drawType);
        objects->sendSigObjectListChanged();
        QTreeWidgetItem* row = manager->objectTree->findItem(track);
        ASSERT_NE(row, nullptr);
        manager->objectTree->setCurrentItem(row);
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->tb_line_analyse_edit->isEnabled()) << c.drawType;
        // setChecked changes the button but does not run its command, so the slot is called as
        // well, in the order of a real click: the state first, the command after it.
        w->tb_line_analyse_edit->setChecked(true);
        w->slot_line_analyse_edit();
        QCoreApplication::processEvents();
        // The table is a window of its own and is found by its title among the visible top-level
        // windows, which also shows that it is really on the screen.
        QWidget* table = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle() == "Linienpunkte editieren")
                table = top;
        ASSERT_NE(table, nullptr) << "the point table is not shown: " << c.drawType;
        auto* cells = table->findChild<QTableWidget*>("tableWidget");
        ASSERT_NE(cells, nullptr);
        EXPECT_EQ(cells->rowCount(), c.points) << c.drawType;

        // Escape closes it, and the ribbon button follows.
        table->activateWindow();
        QTest::keyClick(table, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(table->isVisible()) << c.drawType;
        EXPECT_FALSE(w->tb_line_analyse_edit->isChecked()) << c.drawType;
        // Needed if one of the two expectations above failed. They do not stop the loop, and the
        // next round must start with the table closed and the button released.
        table->hide();
        w->tb_line_analyse_edit->setChecked(false);
    }
    objects->clear();
}

// Goes through every kind of selection and its page, then follows edits and picks from the text
// point's page to the object and the undo stack, and ends with a new routing line.
TEST_F(MainWindowCommandsTest, ThePropertyWindowShowsEachKindsPageFilledAndItsEditsReachTheObject)
{
    GeoObjectManager* objects = GeoObjectManager::instance();
    QtUndoStack* undo = QtUndoStack::instance();
    objects->clear();
    undo->clear();
    WinObjectProperties* window = w->propertyPanel;
    const auto point = [objects](int type2D, int type3D, const char* name) {
        auto* poi = new POI(type2D, type3D);
        poi->setMapPosition(P2D(3501000, 5401000));
        objects->addObjectNamed(poi, QString::fromUtf8(name));
        return poi;
    };
    // The three points have y offsets 0, 100 and 0. They do not lie on one line, so the same path
    // also works as an area with a real surface.
    const auto path = [objects](int drawType, const char* name) {
        auto* line = new Path(drawType);
        for (int i = 0; i < 3; ++i) {
            PathPoint p;
            p.setPosition(P2D(3501000 + 400 * i, 5401000 + 100 * (i % 2)));
            line->appendPoint(p, false);
        }
        objects->addObjectNamed(line, QString::fromUtf8(name));
        return line;
    };
    POI* picture = point(0, 0, "Bild");
    POI* text = point(1, 1, "Text");
    POI* marker = point(2, 2, "Marke");
    POI* note = point(3, 2, "Notiz");
    Path* line = path(Path::lineType, "Linie");
    Path* area = path(Path::areaType, "Fläche");
    auto* folder = new ObjectContainer;
    objects->addObjectNamed(folder, QStringLiteral("Ordner"));
    Path* route = path(Path::routingType, "Route");
    objects->sendSigObjectListChanged();
    // Making the objects may have filled the undo stack. It is emptied so that the count of 0
    // after the loop speaks about showing the pages alone.
    undo->clear();

    text->setText(2, QStringLiteral("Hallo"));
    // A folder has no selected flag of its own: it is chosen in the object list.
    struct Case {
        // More than one entry stands for a mixed or multiple selection: two paths go to page 8,
        // two points to page 9, and a path with a point to page 10.
        std::vector<KtGeoObject*> selected;
        int page;
        QLineEdit* field; // a field of the page that shows the object, or none
        QString shown;
    };
    const Case cases[] = {
        { {}, 0, nullptr, {} },
        { { picture }, 1, window->winPicPoiProperties->fields().nameLineEdit, "Bild" },
        // The text point page opens on "Darstellung", which it fills alone.
        { { text }, 2, window->winTextPoiProperties->fields().textLineEdit, "Hallo" },
        { { marker }, 3, window->winMarkerProperties->fields().nameLineEdit, "Marke" },
        { { note }, 4, window->winAnnotationsProperties->fields().nameLineEdit, "Notiz" },
        { { line }, 5, window->winPathProperties->ui.nameLineEdit, "Linie" },
        { { area }, 6, window->winPolygonProperties->nameLineEdit, QStringLiteral("Fläche") },
        { { folder }, 7, nullptr, {} },
        { { line, area }, 8, nullptr, {} },
        { { text, marker }, 9, nullptr, {} },
        { { line, text }, 10, nullptr, {} },
        { { route }, 11, window->winRoutingPathProperties->ui.nameLineEdit, "Route" },
    };
    WinObject* manager = w->objectPanel();
    for (const Case& c : cases) {
        objects->setAllSelected(false);
        for (KtGeoObject* o : c.selected)
            o->setSelected(true);
        objects->sendSigSelectionChanged();
        // Runs after the general signal, which for the folder reports an empty selection. The row
        // is then chosen in the tree and the panel's slot called, and that brings the folder's
        // page.
        if (c.selected.size() == 1 && c.selected.front() == folder) {
            QTreeWidgetItem* row = manager->objectTree->findItem(folder);
            manager->objectTree->setCurrentItem(row);
            row->setSelected(true);
            manager->slotSelectionChanged();
        }
        EXPECT_EQ(window->currentPage(), c.page);
        if (c.field) {
            EXPECT_EQ(c.field->text(), c.shown) << c.page;
        }
    }
    EXPECT_EQ(undo->count(), 0) << "showing and filling the pages is no undo step";
    // The list page still holds the line and the area it was given in their round; the later
    // rounds went to other pages.
    EXPECT_EQ(window->widgetPathList->objects().size(), 2);

    // The text point's page: an edit is its undo step; picks on the 2D and the 3D map move it once each.
    objects->setAllSelected(false);
    text->setSelected(true);
    objects->sendSigSelectionChanged();
    WinTextPoiProperties* page = window->winTextPoiProperties;
    // Changing the value in the field is enough: the edit reaches the object as an undo step of
    // its own, which carries the name of the object.
    page->fields().transparencySpinBox->setValue(40);
    EXPECT_EQ(undo->undoStack()->undoText(), "Text: Transparenz verändert");
    page->fields().choosePositionButton->setChecked(true);
    emit w->sig2DPointPicked(P2D(3502000, 5402000));
    EXPECT_NEAR(text->mapPosition().x, 3502000, 0.01);
    // The marker started at the same place as the text point, so its old position shows that the
    // pick did not go to every point or every page.
    EXPECT_NEAR(marker->mapPosition().x, 3501000, 0.01) << "only the page that asked moves its object";
    // A pick uses up the request. The button has to be checked again for the second one, which
    // comes from the 3D view and gives the position in scene coordinates.
    page->fields().choosePositionButton->setChecked(true);
    P3D scene(100, 200, 30);
    emit w->sig3DPointPicked(scene);
    EXPECT_NEAR(text->localPosition().x, 100, 0.01);
    EXPECT_EQ(undo->undoStack()->undoText(), "Text: Position verändert");
    EXPECT_FALSE(page->isPicking());

    // A new routing line goes to the routing panel, which then adds its route points by map clicks.
    manager->slotAddRoutingPath();
    EXPECT_EQ(window->currentPage(), ObjectPropertyPages::RoutingLine);
    EXPECT_EQ(w->toolBox->currentWidget(), w->page_Routing);
    EXPECT_TRUE(w->routingPanel->isPointPicking());
    // Ends the adding of route points, so that no later map click goes to a route that is about to
    // be deleted.
    window->winRoutingPathProperties->activatePathCreation(false);
    EXPECT_FALSE(w->routingPanel->isPointPicking());
    objects->clear();
    undo->clear();
}

} // namespace

namespace {

// Runs the device export dialog as a user who presses "Exportieren" at once; every other box as the
// suite's prompter does.
class PhoneExportPrompter : public CancellingPrompter {
public:
    // Installs itself as the program's prompter as long as it lives and remembers the one before.
    // The object's scope is thus the time in which the export dialog is answered.
    explicit PhoneExportPrompter(WinMobileDeviceExportDialog* exportDialog)
        : dialog(exportDialog)
    {
        before = setPrompter(this);
    }
    ~PhoneExportPrompter() override { setPrompter(before); }
    int execDialog(QDialog* shown) override
    {
        // Every box starts out as cancelled. For the export dialog the click below may replace
        // this result while it is being handled, so the result is read only after that.
        shown->setResult(QDialog::Rejected);
        if (shown == dialog) {
            dialog->directoryTreeWidget->setPathLabel(QString());
            dialog->exportPushButton->click();
        }
        return shown->result();
    }

private:
    WinMobileDeviceExportDialog* dialog;
    Prompter* before = nullptr;
};

// The phone link needs the network and several passes of the event loop, so it gets 20 seconds and
// not the few that the widgets get.
bool phoneLinkWithin(const std::function<bool()>& done)
{
    return within(done, 20000);
}

} // namespace

// The chooser's iPhone entry starts the phone link; a phone on the loopback network pairs and gets the
// demo's visible map section through the export dialog, then the selected line.
TEST_F(MainWindowCommandsTest, APhoneFromTheChooserReceivesTheDemoMapAndTheSelectedLine)
{
    // Listening on port 0 lets the system pick a free one. The number is noted and the socket
    // closed again, so that the phone link can take the port itself. The fixed ports could be in
    // use on the machine.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    setenv("VENTORA_PHONELINK_MESSAGE_PORT", QByteArray::number(probe.serverPort()).constData(), 1);
    probe.close();
    // TCP and UDP ports are counted separately, so a free port for one says nothing about the
    // other and the search is done again. All settings are in the environment before the link is
    // started.
    QUdpSocket udpProbe;
    ASSERT_TRUE(udpProbe.bind(QHostAddress(QHostAddress::LocalHost), 0));
    setenv("VENTORA_PHONELINK_DISCOVERY_PORT", QByteArray::number(udpProbe.localPort()).constData(), 1);
    udpProbe.close();
    setenv("VENTORA_PHONELINK_BROADCAST", "127.0.0.1", 1);

    // The line is put in the middle of the visible map, because that visible section is what the
    // export sends.
    const BBox2D area = w->win2D()->view()->visibleArea();
    const P2D middle((area.min.x + area.max.x) / 2, (area.min.y + area.max.y) / 2);
    auto* line = new Path(5);
    line->setName("Zum Telefon");
    for (int i = 0; i < 3; ++i) {
        PathPoint point;
        point.setPosition(middle.x + 100 * i, middle.y);
        line->appendPoint(point, true);
    }
    line->updateGeometry(false);
    GeoObjectManager::instance()->addObject(line);
    GeoObjectManager::instance()->setAllSelected(false);
    line->setSelected(true);

    w->slotMobile(true);
    ASSERT_TRUE(w->mobileSelect->isVisible());
    w->mobileSelect->findChild<QAbstractButton*>("buttonIPhone")->click();
    EXPECT_FALSE(w->mobileSelect->isVisible());
    // The chooser closes as soon as a device is chosen, and the command that opened it has to be
    // released with it.
    EXPECT_FALSE(w->AMobile->isChecked());
    WinIPhoneConnect* link = w->objectPanel()->iPhoneConnect.get();
    ASSERT_TRUE(link->isVisible());

    QTcpSocket phone;
    // The link may not be listening yet at the first try. Each pass that finds the socket
    // unconnected starts a new attempt, and a pass during an attempt just waits.
    ASSERT_TRUE(phoneLinkWithin([&] {
        if (phone.state() == QAbstractSocket::UnconnectedState)
            phone.connectToHost(QHostAddress::LocalHost, Connection::messagePort());
        return phone.state() == QAbstractSocket::ConnectedState;
    }));
    phone.write("{\"cmd\":\"HELLOMESSAGE\",\"version\":1,\"password\":2468}\n");
    ASSERT_TRUE(phoneLinkWithin([&] { return link->currentPage() == 2; }));
    // The code typed here is the one that the phone gave in its greeting. If the two agree, the
    // link moves on from page 2 to page 3.
    link->editCode->setText("2468");
    link->slotCode();
    ASSERT_EQ(link->currentPage(), 3);
    link->radio_All->setChecked(true);

    // Has to be in place before slotContinue, because the export dialog opens from there and would
    // otherwise wait for a real user.
    PhoneExportPrompter exporting(w->mobileExportDialog);
    link->slotContinue();
    QByteArray received;
    // Collects until the program closes the connection. The result of the wait is not looked at,
    // since the checks on the received lines tell more; what is still in the socket is read once
    // more afterwards.
    phoneLinkWithin([&] {
        received += phone.readAll();
        return phone.state() == QAbstractSocket::UnconnectedState;
    });
    received += phone.readAll();
    // Every message ends with a line break, so splitting leaves an empty piece at the end, which
    // is dropped. The pieces lack their line break, and the comparisons below add it again.
    QList<QByteArray> lines = received.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    ASSERT_GE(lines.size(), 3) << exporting.asked.join('\n').toStdString();
    // The map message (its head, its tiles, its end) comes first.
    EXPECT_TRUE(lines.first().startsWith("{\"cmd\":\"SaveMapMessage\"")) << lines.first().left(80).constData();
    int mapBytes = 0;
    // Adds up everything except the last two lines, which are the tour and the farewell. With six
    // lines these are the indexes 0 to 3. The total shows that map tiles were sent and not just a
    // head.
    for (int i = 0; i + 2 < lines.size(); ++i)
        mapBytes += lines[i].size();
    EXPECT_GT(mapBytes, 10000);
    EXPECT_EQ(QString::fromLatin1(lines[lines.size() - 2] + '\n'), link->saveTourMessage(line));
    EXPECT_EQ(lines.last() + '\n', phonelink::goodbyeMessage().toLatin1());
    EXPECT_TRUE(exporting.asked.contains(QString::fromUtf8("Export erfolgt|Karte und Linien wurden übertragen.")))
        << exporting.asked.join('\n').toStdString();
    GeoObjectManager::instance()->deleteAll();
}

// A click on a line's row: the 2D map shows the line highlighted (its point markers and ticks) with
// its next paint, after the click; the picture is the one a redraw forced at once gives.
TEST_F(MainWindowCommandsTest, ClickingALineRowShowsItHighlightedOnTheMapWithTheNextPaint)
{
    GeoObjectManager* objects = GeoObjectManager::instance();
    objects->clear();
    Viewer2D* view = w->win2D()->view();
    const BBox2D seen = view->visibleArea();
    auto* line = new Path(Path::lineType);
    line->setName(QStringLiteral("Querweg"));
    // Thirteen points from 20 to 80 percent of the visible width (0.2 + 0.05 * 12 = 0.8), swinging
    // between 45 and 55 percent of the height. The whole line is in view at any scale and has many
    // points to mark.
    for (int i = 0; i <= 12; ++i) {
        PathPoint p;
        p.setPosition(seen.min.x + (seen.max.x - seen.min.x) * (0.2 + 0.05 * i),
            seen.min.y + (seen.max.y - seen.min.y) * (i % 2 ? 0.45 : 0.55));
        line->appendPoint(p, true);
    }
    line->updateGeometry(false);
    objects->addObject(line);
    objects->sendSigObjectListChanged();
    WinObject* manager = w->objectPanel();
    QTreeWidgetItem* row = manager->objectTree->findItem(line);
    ASSERT_NE(row, nullptr);
    // The click goes to the row's rectangle in the tree's viewport, so the row must be scrolled
    // into view first.
    manager->objectTree->scrollToItem(row);
    // Settled first, so that a tile arriving between the click's paint and the forced one is not
    // taken for a difference.
    const QImage before = settled2DMap(
        view, [view] { view->updateGL(); }, [view] { return view->grabFrameBuffer(); });

    // Noted before the click, so that the wait below ends only with a paint that came after it.
    const int paints = view->paintCount();
    QTest::mouseClick(manager->objectTree->viewport(), Qt::LeftButton, Qt::NoModifier,
        manager->objectTree->visualItemRect(row).center());
    ASSERT_TRUE(line->isSelected());
    ASSERT_TRUE(within([&] { return view->paintCount() > paints; }, 5000)) << "the map did not paint after the click";
    // The order matters: this picture must be taken before updateGL, or it would show the forced
    // redraw and the comparison would be of one paint with itself.
    const QImage afterClick = view->grabFrameBuffer();
    view->updateGL();
    const QImage forced = view->grabFrameBuffer();
    ASSERT_EQ(afterClick.size(), forced.size());
    int differing = 0, highlighted = 0;
    for (int y = 0; y < forced.height(); ++y)
        for (int x = 0; x < forced.width(); ++x) {
            // A comparison adds 0 or 1, so both sums are numbers of pixels. The first must be 0,
            // as the click's paint is complete; the second must pass 100, so that a few stray
            // pixels do not count as a highlight.
            differing += afterClick.pixel(x, y) != forced.pixel(x, y);
            highlighted += afterClick.pixel(x, y) != before.pixel(x, y);
        }
    EXPECT_EQ(differing, 0) << "the painted picture is not that of a forced redraw";
    EXPECT_GT(highlighted, 100) << "the click left the map as it was";
    objects->clear();
}

// A receiver's track of a million points, read from its GPX file and clicked in the object tree:
// the line page shows its point count and length within seconds (about half a second here, most
// of it the 2D view drawing the highlighted line).
TEST_F(MainWindowCommandsTest, ClickingATrackOfAMillionPointsShowsItsPageWithinSeconds)
{
    GeoObjectManager* objects = GeoObjectManager::instance();
    objects->clear();
    const int n = 1000000;
    TempFolder scratch { "long-track" };
    const QString file = QString::fromStdString(scratch.file("Runde ä.gpx"));
    {
        // The file lives in a block of its own: leaving it flushes and closes the file before the
        // import opens it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        QByteArray gpx
            = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\"><trk><name>Runde</name><trkseg>\n";
        // The times run on by one second a point, which for a million points is about eleven and a
        // half days. The date is therefore formatted anew for each point and not kept fixed.
        const QDateTime start(QDate(2008, 3, 17), QTime(0, 0), Qt::UTC);
        for (int i = 0; i < n; ++i) {
            // Eastwards 0.0000135 degrees (about one metre) a point.
            gpx += "<trkpt lat=\"48.5\" lon=\"" + QByteArray::number(9 + i * 1.35e-5, 'f', 7) + "\"><ele>"
                + QByteArray::number(400 + i % 100) + "</ele><time>" + start.addSecs(i).toString(Qt::ISODate).toLatin1()
                + "</time></trkpt>\n";
            // Written out whenever more than 1 MiB has gathered. The whole track is many times
            // larger and never stands in memory as text; what remains goes out with the closing
            // tags.
            if (gpx.size() > (1 << 20)) {
                out.write(gpx);
                gpx.clear();
            }
        }
        out.write(gpx + "</trkseg></trk></gpx>\n");
    }
    ASSERT_TRUE(FormatFactory::importInstance()->importFile(0, file));
    ASSERT_EQ(objects->topLevelCount(), 1);
    auto* track = dynamic_cast<Path*>(objects->topLevelAt(0));
    ASSERT_NE(track, nullptr);
    ASSERT_EQ(track->pointCount(), n);
    objects->sendSigObjectListChanged();
    WinObject* manager = w->objectPanel();
    QTreeWidgetItem* row = manager->objectTree->findItem(track);
    ASSERT_NE(row, nullptr);
    manager->objectTree->scrollToItem(row);
    // Worked out before the clock starts, so that only the click and what follows from it are
    // measured.
    const QRect rect = manager->objectTree->visualItemRect(row);

    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(manager->objectTree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    // Part of the measured time, since work that the click only queued belongs to what the user
    // waits for.
    QCoreApplication::processEvents();
    const qint64 milliseconds = clock.elapsed();

    WinPathProperties* page = w->propertyPanel->winPathProperties;
    EXPECT_EQ(page->currentPath(), track);
    EXPECT_EQ(page->ui.countWaypointValue->text(), QStringLiteral("1000000"));
    EXPECT_EQ(page->ui.pathLengthUnit->text(), QStringLiteral("km"));
    // The track covers about 13.5 degrees of longitude at 48.5 degrees north, which is close to
    // 1000 km. 900 leaves room for the map's own units, while a length shown in metres or taken
    // from part of the points would not fit with the unit checked above.
    EXPECT_GT(page->ui.pathLengthValue->text().toDouble(), 900.0) << "a metre a point, in map units";
    EXPECT_LT(milliseconds, 5000) << "the selection of the track took " << milliseconds << " ms";
    objects->clear();
}
