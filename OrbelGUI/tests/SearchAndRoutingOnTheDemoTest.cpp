// Searching and routing on the demo installation as a user does it, with keys, clicks and context
// menus on the running main window: the type-ahead lists of the search page and of the routing
// rows (also with a slow answer), a route between two addresses set from the search hits, a
// selected route flag deleted, and the older search page with its search mark and its address
// section.
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "OrbelGUI/mainwindow/TreeWidgetItemSearchResultV5.h"
#include "OrbelGUI/mainwindow/WinFastSearchLabel.h"
#include "OrbelGUI/mainwindow/WinFastSearchLineEdit.h"
#include "OrbelGUI/mainwindow/WinFastSearchPopup.h"
#include "OrbelGUI/mainwindow/WinRouting.h"
#include "OrbelGUI/mainwindow/WinRoutingItem.h"
#include "OrbelGUI/mainwindow/WinRoutingItems.h"
#include "OrbelGUI/mainwindow/WinSearchV5.h"
#include "OrbelGUI/objectmanager/ObjectListView.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/pathtools/PathEditLogic.h"
#include "OrbelGUI/pathtools/WinPathProperties.h"
#include "OrbelGUI/properties/WinObjectProperties.h"
#include "OrbelGUI/properties/WinRoutingPathProperties.h"
#include "app/demo/DemoInstallation.h"
#include "formats/project/ProjectManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "searchrouting/engines/RoutingEngine.h"
#include "searchrouting/engines/SearchEngineEventV5.h"
#include "searchrouting/engines/SearchEngineV5.h"
#include "searchrouting/windows/WinSearchV2.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempFolder.h"
#include "views/GuiHelpers.h"
#include "views/Viewer2D.h"
#include "views/Win2D.h"
#include "views/tests/ViewTestSupport.h"

#include "MainWindowOnInstallation.h"
#include "OrbelGUI/mainwindow/WinFastSearchLineEdit.h"
#include "XUserInput.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace search_and_routing_on_the_demo_test {

using namespace mainwindowtest;
using viewtest::within;

// The scratch folder of the process: the user's folders and a copy of the demo's registry, so that
// nothing the program writes reaches the installation that other test processes share.
TempFolder& scratch()
{
    static TempFolder folder("search-routing");
    return folder;
}

// The main window on the demo, with product values set before it is made; null when this process
// already made one (CTest runs each case in a process of its own).
WinPyrel* demoWindow(const ProductValues& values = {})
{
    if (!mainWindowInstallation().empty())
        return nullptr;
    QDir().mkpath(QString::fromStdString(scratch().file("registry")));
    if (!QFile::copy(QStringLiteral(VENTORA_DEMO_DIR "/registry/HKEY_LOCAL_MACHINE.reg"),
            QString::fromStdString(scratch().file("registry/HKEY_LOCAL_MACHINE.reg"))))
        return nullptr;
    return mainWindowOn(VENTORA_DEMO_DIR "/Ventora", scratch().file("registry"), scratch().file("user"),
        scratch().file("no-drives"), values);
}

// A press and release of the button at a point of the widget, through the window system as the X
// server delivers it: the right button's press also brings the context menu event.
void clickAt(QWidget* widget, const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget* top = widget->window();
    QTest::mouseClick(top->windowHandle(), button, Qt::NoModifier, widget->mapTo(top, at));
    QCoreApplication::processEvents();
}

// The user clicks into the field and types the text.
void typeInto(QLineEdit* field, const QString& text)
{
    clickAt(field, field->rect().center());
    field->selectAll();
    QTest::keyClicks(field, text);
}

// The action of the menu that the last right click opened, clicked. The click goes through the X
// server with the pointer moved onto the entry first, as the user's does: the menu opens where the
// right click was, maybe under the server's pointer, and a click made inside the process is lost
// when the entry under that pointer becomes the menu's current one between its press and release.
bool chooseFromMenu(const QString& text)
{
    QMenu* menu = nullptr;
    if (!within(
            [&] {
                menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                return menu && menu->isVisible();
            },
            5000))
        return false;
    if (!QTest::qWaitForWindowExposed(menu))
        return false;
    for (QAction* action : menu->actions())
        if (action->text() == text && action->isVisible() && action->isEnabled()) {
            const QPoint at = menu->actionGeometry(action).center();
            const QPoint onScreen = menu->mapToGlobal(at);
            if (xinput::click(onScreen.x(), onScreen.y()))
                QTest::qWait(200);
            else
                clickAt(menu, at);
            return true;
        }
    menu->close();
    return false;
}

// The entries of a popup as the user reads them, in screen order from the top.
QStringList shownEntries(WinFastSearchPopup* popup)
{
    std::vector<std::pair<int, QString>> rows;
    for (WinFastSearchLabel* label : popup->entries())
        if (label && label->isVisible())
            rows.emplace_back(label->mapTo(popup, QPoint(0, 0)).y(), label->plainText());
    std::sort(rows.begin(), rows.end());
    QStringList texts;
    for (const auto& row : rows)
        texts << row.second;
    return texts;
}

class SearchAndRoutingOnTheDemo : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
        const bool another = !mainWindowInstallation().empty();
        w = demoWindow(productValues());
        if (!w && another)
            GTEST_SKIP() << "another main window lives in this process: CTest runs each case alone";
        ASSERT_NE(w, nullptr) << "the demo product list";
        ASSERT_TRUE(showActive(w));
        // The route flags, as the start-up sequence makes them after the start camera.
        if (!RoutingEngine::instance()->startFlag())
            RoutingEngine::instance()->createFlags();
        w->slot2D(true);
        GeoObjectManager::instance()->clear();
        QtUndoStack::instance()->clear();
        prompter().asked.clear();
    }
    void TearDown() override
    {
        if (RoutingEngine* engine = RoutingEngine::instance(); engine->routingPath())
            engine->finishEditing();
        GeoObjectManager::instance()->clear();
    }
    virtual ProductValues productValues() const { return {}; }

    // The newer search page in front, its address section open.
    WinSearchV5* searchPage()
    {
        w->toolBox->setCurrentWidget(w->page_SuchenV5);
        WinSearchV5* panel = w->searchPanel5;
        panel->SearchBoxes->setCurrentIndex(0);
        return panel;
    }
    // Types place and street into the address section and clicks "Suchen"; the number of hits.
    int searchAddress(const QString& place, const QString& street)
    {
        WinSearchV5* panel = searchPage();
        typeInto(panel->leCityName, place);
        typeInto(panel->leStreetname, street);
        clickAt(panel->pbSearchHouses, panel->pbSearchHouses->rect().center());
        within([&] { return !panel->isBusy(); }, 20000);
        int found = 0;
        for (int i = 0; i < panel->lvSearchResult->topLevelItemCount(); ++i)
            found += static_cast<TreeWidgetItemSearchResultV5*>(panel->lvSearchResult->topLevelItem(i))->kind != 0;
        return found;
    }
    // A right click on the first hit and the action of its menu.
    bool routeFromFirstHit(const QString& action)
    {
        QTreeWidget* list = w->searchPanel5->lvSearchResult;
        QTreeWidgetItem* hit = list->topLevelItem(0);
        if (!hit)
            return false;
        clickAt(list->viewport(), list->visualItemRect(hit).center(), Qt::RightButton);
        return chooseFromMenu(action);
    }

    WinPyrel* w = nullptr;
};

// Typing the beginning of a name lists the places or streets that begin with it, as the user reads
// them in the popup under the field, the first one lit.
TEST_F(SearchAndRoutingOnTheDemo, TheTypeAheadListsWhatBeginsWithTheTypedText)
{
    WinSearchV5* panel = searchPage();
    w->toolBox->setCurrentWidget(w->page_Routing);
    WinRoutingItems* rows = w->routingPanel->pointList();
    w->toolBox->setCurrentWidget(w->page_SuchenV5);

    struct Case {
        const char* where;
        QWidget* page;
        std::function<QLineEdit*()> field;
        std::function<WinFastSearchPopup*()> popup;
        QString typed;
        QStringList listed;
    };
    const auto inSearch = [panel] { return panel->popup(); };
    const auto inRouting = [rows] { return rows->fastSearchPopup(); };
    const Case cases[] = {
        { "Ort", w->page_SuchenV5, [panel] { return panel->leCityName; }, inSearch, "Tal", { "74388 Talheim" } },
        { "Ort", w->page_SuchenV5, [panel] { return panel->leCityName; }, inSearch, "Ob", { "74389 Oberberg" } },
        { "Straße", w->page_SuchenV5, [panel] { return panel->leStreetname; }, inSearch, "Haup",
            { QString::fromUtf8("Hauptstraße") } },
        { "routing row", w->page_Routing, [rows] { return rows->row(0)->leName; }, inRouting, "Talh",
            { "74388 Talheim" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where) + ": " + c.typed.toStdString());
        w->toolBox->setCurrentWidget(c.page);
        QLineEdit* field = c.field();
        field->clear();
        typeInto(field, c.typed);
        WinFastSearchPopup* popup = c.popup();
        EXPECT_TRUE(within([&] { return popup->isVisible() && shownEntries(popup) == c.listed; }, 20000))
            << "the popup lists " << shownEntries(popup).join(QStringLiteral(", ")).toStdString();
        // The first entry is lit on the popup the user sees.
        const QImage seen = popup->grab().toImage();
        int lit = 0;
        for (int y = 0; y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x)
                lit += seen.pixelColor(x, y) == QColor(Qt::blue);
        EXPECT_GT(lit, 100) << "no lit entry on the popup";
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_FALSE(popup->isVisible());
        field->clear();
    }
}

// The pixels of the 2D view that change when the path is hidden: where the user sees it drawn.
int drawnPixels(Viewer2D* view, Path* path)
{
    view->updateGL();
    const QImage shown = view->grabFrameBuffer();
    path->setVisible(false);
    view->updateGL();
    const QImage hidden = view->grabFrameBuffer();
    path->setVisible(true);
    view->updateGL();
    int changed = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            changed += shown.pixel(x, y) != hidden.pixel(x, y);
    return changed;
}

bool contains(const BBox2D& outer, const BBox2D& inner)
{
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && inner.max.x <= outer.max.x
        && inner.max.y <= outer.max.y;
}

// A house in Talheim becomes the start and a street in Oberberg the end, both from the hits' own
// context menu, without a routing line made before: the route is calculated along the streets, both
// rows of the routing page show their distances, the map draws it, and the routing page's "Zoom auf
// Routing Objekt" brings all of it into view.
TEST_F(SearchAndRoutingOnTheDemo, ARouteBetweenTwoSearchedAddressesStandsOnTheMap)
{
    RoutingEngine* engine = RoutingEngine::instance();
    ASSERT_EQ(engine->routingPath(), nullptr);
    ASSERT_EQ(searchAddress(QStringLiteral("Talheim"), QString::fromUtf8("Hauptstraße 5")), 1);
    ASSERT_TRUE(routeFromFirstHit(QString::fromUtf8("Startpunkt für Route")));
    EXPECT_EQ(w->toolBox->currentWidget(), w->page_SuchenV5) << "the user goes on searching";
    EXPECT_FALSE(w->routingPanel->isPointPicking()) << "a map click would add a route point";
    ASSERT_EQ(searchAddress(QStringLiteral("Oberberg"), QStringLiteral("Kirchgasse")), 2);
    ASSERT_TRUE(routeFromFirstHit(QStringLiteral("Endpunkt für Route")));

    EXPECT_FALSE(prompter().asked.contains(QStringLiteral("Routing|Es wurde keine passende Route gefunden!")));
    Path* route = engine->routingPath();
    ASSERT_NE(route, nullptr) << "no routing line";
    ASSERT_EQ(engine->stopCount(), 2);
    EXPECT_EQ(engine->stopAt(0)->name, QByteArray("74388 Talheim, Hauptstra\303\237e"));
    EXPECT_EQ(engine->stopAt(1)->name, QByteArray("74389 Oberberg, Kirchgasse"));
    // Along the streets 1 km apart: at least the distance by the grid (about 3.3 km east, 4 km north).
    EXPECT_GT(route->length(), 7000.0);
    EXPECT_LT(route->length(), 9500.0);
    EXPECT_TRUE(GeoObjectManager::instance()->allObjects().contains(route)) << "the route is in the project";
    // The map's routing commands follow the two points at once, before the routing page is shown.
    EXPECT_TRUE(w->win2D()->actionEndRouting->isEnabled());
    EXPECT_TRUE(w->win2D()->actionAddRoutingPoint->isEnabled());

    // The routing page: the start row at 0 km, the end row at the route's length.
    QTabBar* tabs = w->toolBox->tabBar();
    clickAt(tabs, tabs->tabRect(w->toolBox->indexOf(w->page_Routing)).center());
    ASSERT_EQ(w->toolBox->currentWidget(), w->page_Routing);
    WinRoutingItems* rows = w->routingPanel->pointList();
    ASSERT_GE(rows->rowCount(), 2);
    EXPECT_EQ(rows->row(0)->lbInfo->text(), QStringLiteral(" 0.00 km"));
    EXPECT_EQ(rows->row(1)->lbInfo->text(), QString::asprintf(" %.2lf km", engine->stopAt(0)->legLength / 1000));
    EXPECT_NE(rows->row(1)->lbInfo->text(), QStringLiteral(" 0.00 km"));

    // "Zoom auf Routing Objekt" from the routing page's menu shows the whole route on the map.
    Viewer2D* view = w->win2D()->view();
    view->slotCameraPosition(3520000, 5420000);
    QLabel* distance = rows->row(0)->lbInfo;
    clickAt(distance, distance->rect().center(), Qt::RightButton);
    ASSERT_TRUE(chooseFromMenu(QStringLiteral("Zoom auf Routing Objekt")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(contains(view->visibleArea(), route->boundingBox())) << "the route is not all in view";
    EXPECT_GT(drawnPixels(view, route), 200) << "the map does not draw the route";
}

// The start set from a hit in "Hauptstraße" keeps its "ß": on its flag, in the bytes of the saved
// project (UTF-8, no replacement character) and in the rows that "Routing bearbeiten" fills from
// the routing line again after the editing was ended.
TEST_F(SearchAndRoutingOnTheDemo, ARoutePointNamedFromASearchHitKeepsItsLetters)
{
    RoutingEngine* engine = RoutingEngine::instance();
    ASSERT_GE(searchAddress(QStringLiteral("Talheim"), QStringLiteral("Hauptstr")), 1);
    ASSERT_TRUE(routeFromFirstHit(QString::fromUtf8("Startpunkt für Route")));
    ASSERT_GE(searchAddress(QStringLiteral("Oberberg"), QStringLiteral("Kirchgasse")), 1);
    ASSERT_TRUE(routeFromFirstHit(QString::fromUtf8("Endpunkt für Route")));
    ASSERT_TRUE(within([&] { return !w->routingPanel->progressDialog()->isVisible(); }, 20000));
    Path* route = engine->routingPath();
    ASSERT_NE(route, nullptr);
    const QString start = QString::fromUtf8("74388 Talheim, Hauptstraße");
    EXPECT_EQ(engine->startFlag()->name(), start);
    ASSERT_EQ(route->routingPointCount(), 2);
    EXPECT_EQ(route->routingPoint(0).name(), start);

    const std::string saved = scratch().file("user/Route mit ß.yqt");
    ASSERT_TRUE(ProjectManager::instance()->saveAs(QString::fromStdString(saved), 2.0));
    const QByteArray bytes = filebytes::readAll(saved);
    EXPECT_TRUE(bytes.contains(start.toUtf8())) << "the project lacks the name in UTF-8";
    EXPECT_FALSE(bytes.contains("\xEF\xBF\xBD")) << "the project holds a replacement character";

    // "Bearbeitung beenden" on the routing page, then "Routing bearbeiten" from the line's row in
    // the object list.
    QTabBar* tabs = w->toolBox->tabBar();
    clickAt(tabs, tabs->tabRect(w->toolBox->indexOf(w->page_Routing)).center());
    QToolButton* end = w->routingPanel->tbEndRouting;
    clickAt(end, end->rect().center());
    ASSERT_EQ(engine->routingPath(), nullptr);
    clickAt(tabs, tabs->tabRect(w->toolBox->indexOf(w->page_Objekte)).center());
    ObjectListView* tree = w->objectPanel()->objectTree;
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < tree->topLevelItemCount() && !row; ++i)
        if (tree->topLevelItem(i)->text(0) == route->name())
            row = tree->topLevelItem(i);
    ASSERT_NE(row, nullptr) << "no row of the routing line";
    clickAt(tree->viewport(), tree->visualItemRect(row).center());
    // The object list's menu runs its own event loop: the entry is chosen from within it.
    bool chosen = false;
    QTimer::singleShot(0, [&] { chosen = chooseFromMenu(QStringLiteral("Routing bearbeiten")); });
    clickAt(tree->viewport(), tree->visualItemRect(row).center(), Qt::RightButton);
    ASSERT_TRUE(chosen) << "no entry \"Routing bearbeiten\"";
    ASSERT_EQ(engine->routingPath(), route);
    WinRoutingItems* rows = w->routingPanel->pointList();
    ASSERT_GE(rows->rowCount(), 2);
    EXPECT_EQ(rows->row(0)->leName->text(), start);
    EXPECT_EQ(rows->row(1)->leName->text(), QStringLiteral("74389 Oberberg, Kirchgasse"));
}

// The pixel of the 2D view at a map position (the view maps pixels to the map linearly).
QPoint pixelOf(Viewer2D* view, const P2D& map)
{
    const P2D origin = view->pixelToMap(0, 0);
    const P2D step = view->pixelToMap(100, 100);
    return QPoint(static_cast<int>(std::lround((map.x - origin.x) * 100 / (step.x - origin.x))),
        static_cast<int>(std::lround((map.y - origin.y) * 100 / (step.y - origin.y))));
}

// The metres of the route's legs.
double routeLength(const RoutingEngine* engine)
{
    double metres = 0;
    for (int i = 0; i < engine->stopCount(); ++i)
        metres += engine->stopAt(i)->legLength;
    return metres;
}

// The user clicks the flag's cloth on the map (its upper left part) zoomed in on its point, after a
// click beside the route that ends the selection of the routing line just made (a selected object
// under the mouse takes the click). The route runs through the flag, so the first click on the flag
// spreads it off the line; the next one, on the spread flag, selects it.
bool clickFlag(
    Viewer2D* view, POI* flag, const P2D& at,
    const std::function<void(QWidget*, const QPoint&)>& clickWith
    = [](QWidget* on, const QPoint& p) { clickAt(on, p); })
{
    zoom2DAroundPosition(at);
    clickWith(view, QPoint(view->width() * 3 / 4, view->height() / 2));
    for (int click = 0; click < 2 && !flag->isSelected(); ++click) {
        if (click > 0
            && !within(
                [&] {
                    view->updateGL();
                    return flag->isDisplayOffsetShown() && flag->displayOffsetFade() == 1.0f;
                },
                5000))
            return false;
        view->updateGL();
        const BBox2D sign = flag->poiDrawable2D()->signBox();
        const QPoint cloth
            = pixelOf(view, P2D(sign.min.x + 0.2 * sign.getWidth(), sign.max.y - 0.25 * sign.getHeight()));
        QTest::mouseMove(view, cloth);
        clickWith(view, cloth);
    }
    return flag->isSelected();
}

// A via point's flag, chosen with a click on the map, goes with Delete on the map or in the object
// list, and with "Löschen" of the ribbon's line tab; the route is calculated anew without it.
TEST_F(SearchAndRoutingOnTheDemo, DeleteRemovesASelectedViaFlag)
{
    RoutingEngine* engine = RoutingEngine::instance();
    Viewer2D* view = w->win2D()->view();
    QWidget* tree = w->objectPanel()->objectTree;
    KtButton* ribbonDelete = w->tb_line_points_delete;
    struct Case {
        const char* how;
        std::function<void()> press;
    };
    const Case cases[] = {
        { "Entf on the 2D map",
            [&] {
                view->setFocus();
                QTest::keyClick(view, Qt::Key_Delete);
            } },
        { "Entf in the object list",
            [&] {
                tree->setFocus();
                QTest::keyClick(tree, Qt::Key_Delete);
            } },
        // A selected flag leaves no line point selected, so the button is disabled and takes no click:
        // its command runs from the ribbon's key or click whenever the button is enabled, and first of
        // all deletes the points of the selected flags.
        { "Löschen of the ribbon",
            [&] {
                EXPECT_FALSE(ribbonDelete->isEnabled());
                w->slot_line_points_delete();
            } },
    };
    const P2D start(3505000, 5406100), via(3509200, 5409000), end(3508000, 5410100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Start, destination and a via point on the Lindenallee, on a new routing line.
        w->objectPanel()->slotAddRoutingPath();
        w->routingPanel->resetPointPicking(true);
        ASSERT_NE(engine->routingPath(), nullptr);
        engine->setStart(start);
        engine->setDestination(end);
        engine->insertVia(1, via);
        w->routingPanel->slotRefreshView();
        // The progress dialog of the last calculation is modal until its end reaches the panel.
        ASSERT_TRUE(within([&] { return !w->routingPanel->progressDialog()->isVisible(); }, 20000));
        ASSERT_EQ(engine->stopCount(), 3);
        const double withVia = routeLength(engine);
        POI* flag = engine->viaFlag(0);
        ASSERT_NE(flag, nullptr);
        ASSERT_TRUE(flag->isVisible());

        ASSERT_TRUE(clickFlag(view, flag, via)) << "the clicks did not select the via flag";
        ASSERT_EQ(engine->selectedFlags(), std::vector<POI*> { flag });

        c.press();
        QCoreApplication::processEvents();
        EXPECT_EQ(engine->stopCount(), 2);
        EXPECT_TRUE(engine->selectedFlags().empty());
        EXPECT_FALSE(flag->isVisible()) << "the flag stays on the map";
        EXPECT_LT(routeLength(engine), withVia) << "the route was not calculated anew";
        EXPECT_EQ(w->routingPanel->pointList()->rowCount(), 3) << "two points and the empty row";
        engine->finishEditing();
        GeoObjectManager::instance()->clear();
    }
}

// A key pressed on the keyboard, through the X server to the main window: the toolkit asks its
// shortcuts first and then hands the key to the widget with the focus, wherever the user's last
// click left it (a key event made in the process would skip the shortcuts).
bool pressOnKeyboard(QWidget* window, const char* key, std::initializer_list<const char*> modifiers = {})
{
    return xinput::focusWindow(window->winId()) && xinput::press(key, modifiers);
}

std::string focusName()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus ? std::string(focus->metaObject()->className()) + " " + focus->objectName().toStdString() : "none";
}

// The user's own way to a selected via flag, keys and clicks through the X server: Ctrl+R, a click
// for the start and one for the destination, "+" of the destination's row and a click for the via
// point, a click on flag "1"; Delete goes to the widget that has the focus after those clicks (and
// after a click on a tab of the ribbon or of the side bar) and deletes the flag's point. The
// ribbon's "Löschen", disabled while a flag is selected, holds the key as its shortcut.
TEST_F(SearchAndRoutingOnTheDemo, DeleteRemovesAViaFlagWhereverTheClicksLeftTheFocus)
{
    RoutingEngine* engine = RoutingEngine::instance();
    Viewer2D* view = w->win2D()->view();
    const P2D start(3505000, 5406100), via(3509200, 5409000), end(3508000, 5410100);
    struct Case {
        const char* where;
        std::function<void()> focus; // after the click on the flag
    };
    const Case cases[] = {
        { "after the click on the flag", [] {} },
        { "after a click on the ribbon's tab",
            [&] {
                QTabBar* tabs = w->Ribbon->tabBar();
                xinput::clickWidget(tabs, tabs->tabRect(tabs->currentIndex()).center());
            } },
        { "after a click on the side bar's routing tab",
            [&] {
                QTabBar* tabs = w->toolBox->tabBar();
                xinput::clickWidget(tabs, tabs->tabRect(w->toolBox->indexOf(w->page_Routing)).center());
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        view->slotCameraPosition((start.x + via.x) / 2, (start.y + end.y) / 2);
        ASSERT_TRUE(pressOnKeyboard(w, "r", { "Control_L" }));
        ASSERT_TRUE(within([&] { return engine->routingPath() != nullptr; }, 5000)) << "Ctrl+R made no routing line";
        ASSERT_TRUE(w->routingPanel->isPointPicking());
        xinput::clickWidget(view, pixelOf(view, start));
        ASSERT_TRUE(within([&] { return engine->stopCount() == 1; }, 5000));
        xinput::clickWidget(view, pixelOf(view, end));
        ASSERT_TRUE(within([&] { return !w->routingPanel->progressDialog()->isVisible(); }, 20000));
        ASSERT_EQ(engine->stopCount(), 2);
        WinRoutingItems* rows = w->routingPanel->pointList();
        ASSERT_GE(rows->rowCount(), 2);
        QPushButton* plus = rows->row(1)->pbAddPoint;
        xinput::clickWidget(plus, plus->rect().center());
        xinput::clickWidget(view, pixelOf(view, via));
        ASSERT_TRUE(within([&] { return !w->routingPanel->progressDialog()->isVisible(); }, 20000));
        ASSERT_EQ(engine->stopCount(), 3);
        const double withVia = routeLength(engine);
        POI* flag = engine->viaFlag(0);
        ASSERT_NE(flag, nullptr);
        ASSERT_TRUE(clickFlag(view, flag, via, xinput::clickWidget)) << "the clicks did not select the via flag";
        c.focus();
        ASSERT_EQ(engine->selectedFlags(), std::vector<POI*> { flag });

        const std::string focus = focusName();
        ASSERT_TRUE(pressOnKeyboard(w, "Delete"));
        EXPECT_TRUE(within([&] { return engine->stopCount() == 2; }, 3000)) << "Delete with the focus on " << focus;
        EXPECT_TRUE(engine->selectedFlags().empty());
        EXPECT_FALSE(flag->isVisible()) << "the flag stays on the map";
        EXPECT_LT(routeLength(engine), withVia) << "the route was not calculated anew";
        engine->finishEditing();
        GeoObjectManager::instance()->clear();
    }
}

// A routing line made with the ribbon's "Route" stands on its page; closing the project deletes it.
// While the object window then lets go of its pages, no line page holds the deleted line when the
// path edit logic announces its change (the pages read their line's length then).
TEST_F(SearchAndRoutingOnTheDemo, ClosingTheProjectLeavesNoPageWithItsDeletedRoutingLine)
{
    prompter().answers << QMessageBox::No;
    w->slotNewProject();
    w->Ribbon->setCurrentIndex(3);
    KtButton* route = w->tb_create_object_routing;
    clickAt(route, route->rect().center());
    Path* line = RoutingEngine::instance()->routingPath();
    ASSERT_NE(line, nullptr);
    WinRoutingPathProperties* page = w->propertyPanel->winRoutingPathProperties;
    ASSERT_EQ(page->currentPath(), line);
    w->routingPanel->resetPointPicking(true);

    int announced = 0;
    const auto watch = QObject::connect(PathEditLogic::instance(), &PathEditLogic::signalUpdate, [&] {
        ++announced;
        EXPECT_EQ(page->currentPath(), nullptr) << "the routing line's page holds it after its deletion";
        EXPECT_EQ(w->propertyPanel->winPathProperties->currentPath(), nullptr);
    });
    prompter().answers << QMessageBox::No;
    w->closeProject_Action->trigger();
    QObject::disconnect(watch);
    EXPECT_GT(announced, 0);
    EXPECT_EQ(GeoObjectManager::instance()->topLevelCount(), 0);
    EXPECT_EQ(page->currentPath(), nullptr);
}

// The search engine in the process-wide place for a test, answering as a slow one does: the
// type-ahead answers of the real engine are taken when ready and held until release(), which tells
// their receivers that they are ready; the other requests go straight through.
class HeldTypeAheadAnswers : public SearchEngineV5 {
public:
    HeldTypeAheadAnswers()
        : real(SearchEngineV5::install(this))
    {
    }
    ~HeldTypeAheadAnswers() override { SearchEngineV5::install(nullptr); }

    bool request(
        int kind, std::int32_t* id, const SearchQuery& query, std::shared_ptr<void>* answer, QObject* receiver) override
    {
        const bool typeAhead = kind == FastCity || kind == FastStreet || kind == FastCityAndStreet;
        if (!typeAhead)
            return real->request(kind, id, query, answer, receiver);
        if (*id == 0) {
            real->request(kind, id, query, answer, receiver);
            receivers[*id] = { kind, receiver };
            return false;
        }
        if (const auto found = held.find(*id); found != held.end()) {
            if (holding)
                return false;
            if (answer)
                *answer = found->second;
            held.erase(found);
            return true;
        }
        // Asked for an identifier the real engine may have dropped: it would queue a new request.
        std::int32_t asked = *id;
        std::shared_ptr<void> ready;
        if (!real->request(kind, &asked, query, &ready, receiver)) {
            if (asked != *id)
                real->cancel(asked);
            return false;
        }
        if (!holding) {
            if (answer)
                *answer = std::move(ready);
            return true;
        }
        held[*id] = std::move(ready);
        return false;
    }
    bool cancel(std::int32_t id) override { return held.erase(id) > 0 || real->cancel(id); }

    bool holdsAnAnswer() const { return !held.empty(); }
    void release()
    {
        holding = false;
        for (const auto& [id, answer] : held)
            if (const auto to = receivers.find(id); to != receivers.end() && to->second.second)
                QCoreApplication::postEvent(to->second.second, new SearchEngineEventV5(to->second.first, id));
        QTest::qWait(300);
    }

private:
    SearchEngineV5* real;
    bool holding = true;
    std::map<std::int32_t, std::shared_ptr<void>> held;
    std::map<std::int32_t, std::pair<int, QPointer<QObject>>> receivers;
};

// The routing rows' type-ahead popup with a slow answer, keys and clicks through the X server.
// After Ctrl+R, two clicks for start and destination and Escape (which ends the picking), the user
// clicks into the start's row, presses Delete and Escape at once: the answer to the shortened name
// comes after Escape ended the editing and the object list took the routing page's place, and no
// popup shows. A popup that an answer opens after the user's click went to the map goes with the
// next click there, though the focus stays on the map.
TEST_F(SearchAndRoutingOnTheDemo, ASlowTypeAheadAnswerLeavesNoPopupOverWhatTheUserDoesNext)
{
    RoutingEngine* engine = RoutingEngine::instance();
    Viewer2D* view = w->win2D()->view();
    const P2D start(3505000, 5406100), end(3508000, 5410100);
    WinRoutingItems* rows = w->routingPanel->pointList();
    WinFastSearchPopup* popup = rows->fastSearchPopup();
    view->slotCameraPosition((start.x + end.x) / 2, (start.y + end.y) / 2);
    ASSERT_TRUE(pressOnKeyboard(w, "r", { "Control_L" }));
    ASSERT_TRUE(within([&] { return engine->routingPath() != nullptr; }, 5000)) << "Ctrl+R made no routing line";
    xinput::clickWidget(view, pixelOf(view, start));
    xinput::clickWidget(view, pixelOf(view, end));
    ASSERT_TRUE(within([&] { return !w->routingPanel->progressDialog()->isVisible(); }, 20000));
    ASSERT_EQ(engine->stopCount(), 2);
    ASSERT_TRUE(pressOnKeyboard(w, "Escape"));
    ASSERT_TRUE(within([&] { return !w->routingPanel->isPointPicking(); }, 3000));
    ASSERT_EQ(w->toolBox->currentWidget(), w->page_Routing);
    const QPoint besideTheRoute(40, 40);

    {
        SCOPED_TRACE("a click on the map after typing in the empty row");
        HeldTypeAheadAnswers slow;
        ASSERT_EQ(rows->rowCount(), 3);
        QLineEdit* field = rows->row(2)->leName;
        xinput::clickWidget(field, field->rect().center());
        for (const char* key : { "T", "a", "l", "h" })
            ASSERT_TRUE(pressOnKeyboard(w, key));
        ASSERT_TRUE(within([&] { return slow.holdsAnAnswer(); }, 10000)) << "no type-ahead answer";
        xinput::clickWidget(view, besideTheRoute);
        ASSERT_EQ(QApplication::focusWidget(), view);
        slow.release();
        ASSERT_TRUE(popup->isVisible()) << "the answer shows no popup at its row";
        EXPECT_EQ(shownEntries(popup), QStringList { QStringLiteral("74388 Talheim") });
        xinput::clickWidget(view, besideTheRoute);
        EXPECT_FALSE(popup->isVisible()) << "a click on the map leaves the popup open";
    }
    {
        SCOPED_TRACE("Delete and Escape at once in the start's row");
        HeldTypeAheadAnswers slow;
        QLineEdit* field = rows->row(0)->leName;
        const QString named = field->text();
        ASSERT_FALSE(named.isEmpty()) << "the start's row has no name";
        xinput::clickWidget(field, QPoint(field->width() / 3, field->height() / 2));
        ASSERT_TRUE(pressOnKeyboard(w, "Delete"));
        ASSERT_TRUE(pressOnKeyboard(w, "Escape"));
        ASSERT_TRUE(within([&] { return w->toolBox->currentWidget() == w->page_Objekte; }, 3000))
            << "Escape did not end the routing editing";
        ASSERT_EQ(engine->routingPath(), nullptr);
        ASSERT_TRUE(within([&] { return slow.holdsAnAnswer(); }, 10000)) << "Delete asked for no candidates";
        slow.release();
        EXPECT_FALSE(popup->isVisible()) << "a popup of " << popup->entries().size() << " entries over the object list";
    }
}

// On the search page the same: the answer to a place typed in "Ort" comes after a click on the side
// bar's "Objektliste" tab, and no popup shows over the object list.
TEST_F(SearchAndRoutingOnTheDemo, ASlowTypeAheadAnswerOfTheSearchPageShowsNoPopupOnAnotherPage)
{
    WinSearchV5* panel = searchPage();
    HeldTypeAheadAnswers slow;
    xinput::clickWidget(panel->leCityName, panel->leCityName->rect().center());
    for (const char* key : { "T", "a", "l" })
        ASSERT_TRUE(pressOnKeyboard(w, key));
    ASSERT_TRUE(within([&] { return slow.holdsAnAnswer(); }, 10000)) << "no type-ahead answer";
    QTabBar* tabs = w->toolBox->tabBar();
    xinput::clickWidget(tabs, tabs->tabRect(w->toolBox->indexOf(w->page_Objekte)).center());
    ASSERT_EQ(w->toolBox->currentWidget(), w->page_Objekte);
    slow.release();
    EXPECT_FALSE(panel->popup()->isVisible())
        << "a popup of " << panel->popup()->entries().size() << " entries over the object list";
}

// Keys through the X server while the caret stands in "Ort": the ribbon's keys act as everywhere
// (Ctrl+E, which the field would take for "end of line", opens the export, here without objects its
// box), the field keeps its own copy.
TEST_F(SearchAndRoutingOnTheDemo, TheRibbonsKeysActWithTheCaretInThePlaceFieldWhichKeepsCopy)
{
    WinSearchV5* panel = searchPage();
    const struct {
        const char* key;
        const char* box; // the box the key opens; null: the field copies its text
    } cases[] = {
        { "e", "Keine Objekte selektiert" },
        { "c", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        prompter().asked.clear();
        QApplication::clipboard()->clear();
        xinput::clickWidget(panel->leCityName, panel->leCityName->rect().center());
        panel->leCityName->setText(QStringLiteral("Oberberg"));
        panel->popup()->hide();
        ASSERT_EQ(QApplication::focusWidget(), panel->leCityName) << focusName();
        panel->leCityName->selectAll();
        ASSERT_TRUE(pressOnKeyboard(w, c.key, { "Control_L" }));
        if (c.box) {
            EXPECT_TRUE(within([&] { return !prompter().asked.filter(QString::fromUtf8(c.box)).isEmpty(); }, 5000))
                << prompter().asked.join('\n').toStdString();
            EXPECT_EQ(panel->leCityName->text(), QStringLiteral("Oberberg"));
        } else {
            EXPECT_TRUE(within([&] { return QApplication::clipboard()->text() == QStringLiteral("Oberberg"); }, 5000))
                << QApplication::clipboard()->text().toStdString();
            EXPECT_TRUE(prompter().asked.isEmpty()) << prompter().asked.join('\n').toStdString();
        }
    }
}

// While the type-ahead list of "Ort" is open, a click into "Straße" puts the caret there, and what
// the user types next lands in "Straße".
TEST_F(SearchAndRoutingOnTheDemo, AClickIntoTheStreetFieldWhileThePlacesListIsOpenTakesTheTyping)
{
    WinSearchV5* panel = searchPage();
    panel->leCityName->clear();
    panel->leStreetname->clear();
    xinput::clickWidget(panel->leCityName, panel->leCityName->rect().center());
    for (const char* key : { "t", "a", "l" })
        ASSERT_TRUE(pressOnKeyboard(w, key));
    ASSERT_TRUE(within([&] { return panel->popup()->isVisible() && !shownEntries(panel->popup()).isEmpty(); }, 10000))
        << "no list under the place field";
    QLineEdit* street = panel->leStreetname;
    xinput::clickWidget(street, QPoint(street->width() / 2, street->height() / 2));
    EXPECT_TRUE(within([&] { return QApplication::focusWidget() == street; }, 3000)) << focusName();
    for (const char* key : { "b", "e", "r", "g" })
        ASSERT_TRUE(pressOnKeyboard(w, key));
    EXPECT_TRUE(within([&] { return street->text() == QStringLiteral("berg"); }, 3000)) << street->text().toStdString();
    EXPECT_EQ(panel->leCityName->text(), QStringLiteral("tal"));
}

// A product with the older search page and search marks.
class OlderSearchPageOnTheDemo : public SearchAndRoutingOnTheDemo {
protected:
    ProductValues productValues() const override { return { { "SEARCHVERSION", "2" }, { "SEARCHPOI", "True" } }; }
};

// The pixels of the 2D view's next frame within the radius of its middle that have about the colour.
int pixelsNearTheMiddle(Viewer2D* view, const QColor& colour, int radius)
{
    view->updateGL();
    const QImage frame = view->grabFrameBuffer();
    const QPoint middle(frame.width() / 2, frame.height() / 2);
    int count = 0;
    for (int y = middle.y() - radius; y <= middle.y() + radius; ++y)
        for (int x = middle.x() - radius; x <= middle.x() + radius; ++x) {
            const QColor c = frame.pixelColor(x, y);
            count += std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40
                && std::abs(c.blue() - colour.blue()) < 40;
        }
    return count;
}

// A hit shown with a double click centres the 2D map on it; with "Suchmarke" ticked the search mark
// stands there, without it none.
TEST_F(OlderSearchPageOnTheDemo, AShownHitCarriesTheSearchMarkWhenItIsTicked)
{
    WinSearchV2* page = w->searchPanel2;
    ASSERT_NE(w->toolBox->indexOf(w->page_Suchen), -1) << "the product's search page is the older one";
    w->toolBox->setCurrentWidget(w->page_Suchen);
    page->SearchBoxes->setCurrentIndex(0);
    typeInto(page->leSearchText, QStringLiteral("Talheim"));
    clickAt(page->pbSearchCity, page->pbSearchCity->rect().center());
    ASSERT_TRUE(within([&] { return !page->isRunning(); }, 20000));
    QTreeWidgetItem* hit = page->lvSearchResult->topLevelItem(0);
    ASSERT_NE(hit, nullptr);
    ASSERT_EQ(hit->text(1), QStringLiteral("Talheim"));

    Viewer2D* view = w->win2D()->view();
    const QColor mark { QRgb(demo::demoSearchMarkRgb) };
    for (const bool ticked : { false, true }) {
        SCOPED_TRACE(ticked ? "Suchmarke ticked" : "Suchmarke not ticked");
        if (page->pbShowMarker->isChecked() != ticked)
            clickAt(page->pbShowMarker, QPoint(8, page->pbShowMarker->height() / 2));
        ASSERT_EQ(page->pbShowMarker->isChecked(), ticked);
        view->slotCameraPosition(3520000, 5420000);
        const QPoint row = page->lvSearchResult->visualItemRect(hit).center();
        QWidget* top = w->window();
        QTest::mouseDClick(
            top->windowHandle(), Qt::LeftButton, Qt::NoModifier, page->lvSearchResult->viewport()->mapTo(top, row));
        QCoreApplication::processEvents();
        const P3D eye = view->cameraPosition();
        const P2D talheim(3504200, 5406100);
        EXPECT_NEAR(eye.x, talheim.x, 50);
        EXPECT_NEAR(eye.y, talheim.y, 50);
        if (ticked) {
            EXPECT_TRUE(within([&] { return pixelsNearTheMiddle(view, mark, 40) > 40; }, 10000))
                << "no search mark in the middle of the map";
        } else {
            EXPECT_EQ(pixelsNearTheMiddle(view, mark, 40), 0) << "a search mark without the tick";
        }
    }
}

// The older page's hits become the route's points from their context menu, without a routing line
// made before: the route is calculated between the two places.
TEST_F(OlderSearchPageOnTheDemo, TwoHitsBecomeARouteFromTheirContextMenu)
{
    WinSearchV2* page = w->searchPanel2;
    w->toolBox->setCurrentWidget(w->page_Suchen);
    page->SearchBoxes->setCurrentIndex(0);
    RoutingEngine* engine = RoutingEngine::instance();
    ASSERT_EQ(engine->routingPath(), nullptr);
    struct Step {
        const char* place;
        const char* action;
    };
    for (const Step& s : { Step { "Talheim", "Startpunkt für Route" }, Step { "Oberberg", "Endpunkt für Route" } }) {
        SCOPED_TRACE(s.place);
        typeInto(page->leSearchText, QString::fromUtf8(s.place));
        clickAt(page->pbSearchCity, page->pbSearchCity->rect().center());
        ASSERT_TRUE(within([&] { return !page->isRunning(); }, 20000));
        QTreeWidgetItem* hit = page->lvSearchResult->topLevelItem(0);
        ASSERT_NE(hit, nullptr);
        ASSERT_EQ(hit->text(1), QString::fromUtf8(s.place));
        clickAt(page->lvSearchResult->viewport(), page->lvSearchResult->visualItemRect(hit).center(), Qt::RightButton);
        ASSERT_TRUE(chooseFromMenu(QString::fromUtf8(s.action)));
        EXPECT_EQ(w->toolBox->currentWidget(), w->page_Suchen) << "the user goes on searching";
    }
    ASSERT_NE(engine->routingPath(), nullptr) << "no routing line";
    ASSERT_EQ(engine->stopCount(), 2);
    EXPECT_FALSE(engine->noRouteFound());
    // Talheim to Oberberg along the streets: 5.1 km east, 4.1 km north.
    EXPECT_NEAR(routeLength(engine), 9200, 500);
    EXPECT_FALSE(prompter().asked.contains(QStringLiteral("Routing|Es wurde keine passende Route gefunden!")));
}

// At the program's default window size each page of the older search page shows its fields whole,
// without scroll bars, every text fits its widget, and the buttons beside "Suchen" show their
// pictures.
TEST_F(OlderSearchPageOnTheDemo, ItsPagesShowTheirFieldsWholeAtTheDefaultWindowSize)
{
    w->resize(1060, 807);
    WinSearchV2* page = w->searchPanel2;
    w->toolBox->setCurrentWidget(w->page_Suchen);
    for (int i = 0; i < page->SearchBoxes->count(); ++i) {
        QWidget* content = page->SearchBoxes->widget(i);
        SCOPED_TRACE(page->SearchBoxes->itemText(i).toStdString());
        page->SearchBoxes->setCurrentIndex(i);
        QTest::qWait(300); // the tool box animates its pages
        auto* area = qobject_cast<QAbstractScrollArea*>(content->parentWidget()->parentWidget());
        ASSERT_NE(area, nullptr);
        EXPECT_FALSE(area->verticalScrollBar()->isVisible());
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        const QRect seen = area->viewport()->rect();
        for (QWidget* field : content->findChildren<QWidget*>()) {
            const bool hasText = qobject_cast<QLabel*>(field) || qobject_cast<QAbstractButton*>(field);
            if (!field->isVisible()
                || (!hasText && !qobject_cast<QLineEdit*>(field) && !qobject_cast<QComboBox*>(field)))
                continue;
            const std::string name = field->objectName().toStdString();
            const QRect at(field->mapTo(area->viewport(), QPoint(0, 0)), field->size());
            EXPECT_TRUE(seen.contains(at)) << name << " is cut by the page";
            // A label or button as wide as its text (and picture) needs.
            if (hasText) {
                EXPECT_GE(field->width(), field->sizeHint().width()) << name << " cuts its text";
            }
        }
    }
    for (QToolButton* button : { page->tbExtSearch, page->tbSearchOptions, page->tbSearchOptions_2 })
        EXPECT_FALSE(button->icon().pixmap(16, 16).isNull()) << button->objectName().toStdString() << " shows nothing";
}

} // namespace search_and_routing_on_the_demo_test
