// The main window on the demo installation as a new user meets it: searching a place or an address
// and seeing it on the 2D map, routing between two addresses, the older search engine's address
// search, undo with the object list in step, and the keys of the window, each with one owner.
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "OrbelGUI/mainwindow/TreeWidgetItemSearchResultV5.h"
#include "OrbelGUI/mainwindow/WinAssistant.h"
#include "OrbelGUI/mainwindow/WinFastSearchLineEdit.h"
#include "OrbelGUI/mainwindow/WinFastSearchPopup.h"
#include "OrbelGUI/mainwindow/WinSearchV5.h"
#include "OrbelGUI/objectmanager/ObjectListView.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/pathtools/WinPathProperties.h"
#include "OrbelGUI/properties/WinObjectProperties.h"
#include "OrbelGUI/properties/WinRoutingPathProperties.h"
#include "engine3d/core/Camera.h"
#include "engine3d/gl/DispOpenGL.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "mapdata/search/StreetSearchResult.h"
#include "searchrouting/engines/RoutingEngine.h"
#include "searchrouting/engines/SearchEngine.h"
#include "searchrouting/engines/SearchFilter.h"
#include "testsupport/ConsoleCapture.h"
#include "testsupport/TempFolder.h"
#include "views/SearchMarkers.h"
#include "views/Viewer2D.h"
#include "views/WVentora.h"
#include "views/Win2D.h"
#include "views/Win3D.h"
#include "views/tests/ViewTestSupport.h"

#include "MainWindowOnInstallation.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "XUserInput.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QShortcut>
#include <QShortcutEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace main_window_on_the_demo_test {

using namespace mainwindowtest;
using viewtest::within;

WinPyrel* demoMainWindow()
{
    static TempFolder user("demo-window");
    return mainWindowOnTheDemo(user);
}

P2D mapOf(const P2D& geographic)
{
    P2D map;
    CoordManager::instance()->geoToMap(geographic, map);
    return map;
}

// A place as the demo's feature database holds it: its position in the search tables (geographic)
// and where the map draws it (map coordinates).
struct StoredPlace {
    bool found = false;
    P2D geographic;
    P2D map;
};

StoredPlace storedPlace(const char* name)
{
    StoredPlace place;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(VENTORA_DEMO_DIR "/Ventora/features/FeatureData.dbc", &db, SQLITE_OPEN_READONLY, nullptr)
        == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        if (sqlite3_prepare_v2(db,
                "SELECT a.X, a.Y, c.XGK, c.YGK FROM AdminBndy a JOIN FeatureCity c ON c.Name = a.Name WHERE a.Name = ?",
                -1, &row, nullptr)
            == SQLITE_OK) {
            sqlite3_bind_text(row, 1, name, -1, SQLITE_STATIC);
            if (sqlite3_step(row) == SQLITE_ROW) {
                place.found = true;
                place.geographic = P2D(sqlite3_column_double(row, 0), sqlite3_column_double(row, 1));
                place.map = P2D(sqlite3_column_double(row, 2), sqlite3_column_double(row, 3));
            }
        }
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return place;
}

class MainWindowOnTheDemo : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
        w = demoMainWindow();
        ASSERT_NE(w, nullptr) << "the demo product list";
        ASSERT_TRUE(showActive(w));
        w->slot2D(true);
        panel = w->searchPanel5;
        ASSERT_NE(panel, nullptr) << "the demo's search page is the newer one";
        w->toolBox->setCurrentWidget(w->page_SuchenV5);
        panel->SearchBoxes->setCurrentIndex(0);
        GeoObjectManager::instance()->deleteAll();
        QtUndoStack::instance()->clear();
    }

    // Runs the address page's search and waits for its rows; the number of rows.
    int searchAddress(const QString& place, const QString& street)
    {
        // Without the type-ahead: its popup would take the next search's start for a choice.
        {
            const QSignalBlocker placeSignals(panel->leCityName);
            const QSignalBlocker streetSignals(panel->leStreetname);
            panel->leCityName->setText(place);
            panel->leStreetname->setText(street);
        }
        panel->popup()->hide();
        panel->slotSearchHouse();
        within([&] { return !panel->isBusy(); }, 20000);
        int found = 0; // not counting a message row ("Es wurden keine Einträge gefunden!")
        for (int i = 0; i < panel->lvSearchResult->topLevelItemCount(); ++i)
            found += row(i)->kind != 0;
        return found;
    }
    TreeWidgetItemSearchResultV5* row(int i) const
    {
        return static_cast<TreeWidgetItemSearchResultV5*>(panel->lvSearchResult->topLevelItem(i));
    }
    P2D viewCentre() const
    {
        const P3D eye = w->win2D()->view()->cameraPosition();
        return P2D(eye.x, eye.y);
    }
    // The map units of a row of pixels of the 2D view.
    double pixelRow() const
    {
        const Camera& camera = w->win2D()->view()->displayOpenGL()->camera();
        return 2 * std::tan(camera.fovY * M_PI / 180) * camera.eye.z / std::max(1.0, camera.height);
    }
    // The pixels of the 2D view's next frame within the radius of its centre that have about the
    // colour.
    int pixelsNearTheCentre(const QColor& colour, int radius) const
    {
        Viewer2D* view = w->win2D()->view();
        view->updateGL();
        const QImage frame = view->grabFrameBuffer();
        const QPoint centre(frame.width() / 2, frame.height() / 2);
        int count = 0;
        for (int y = centre.y() - radius; y <= centre.y() + radius; ++y)
            for (int x = centre.x() - radius; x <= centre.x() + radius; ++x) {
                const QColor c = frame.pixelColor(x, y);
                if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40
                    && std::abs(c.blue() - colour.blue()) < 40)
                    ++count;
            }
        return count;
    }

    WinPyrel* w = nullptr;
    WinSearchV5* panel = nullptr;
};

// The icon of a marked place: the demo's "Features/Icons/suchmarke.png", a blue ring.
const QColor kSearchMarkBlue(30, 80, 220);

TEST_F(MainWindowOnTheDemo, ASearchHitCentresTheMapOnThePlaceWithItsMark)
{
    struct Case {
        const char* place;
        bool fromHistory; // chosen from "Verlauf" instead of the double click on the hit
    };
    const Case cases[] = { { "Talheim", false }, { "Oberberg", false }, { "Talheim", true } };
    for (const Case& c : cases) {
        const StoredPlace stored = storedPlace(c.place);
        ASSERT_TRUE(stored.found) << c.place;
        // Where the search tables put the place is where the map draws it.
        const P2D expected = mapOf(stored.geographic);
        EXPECT_NEAR(expected.x, stored.map.x, 2.0) << c.place;
        EXPECT_NEAR(expected.y, stored.map.y, 2.0) << c.place;

        if (c.fromHistory) {
            w->win2D()->view()->slotCameraPosition(3502000, 5402000);
            const int entry = panel->cbLastResults->findText(QStringLiteral("74388 ") + QString::fromLatin1(c.place));
            ASSERT_GT(entry, 0) << "the double click put the place into the history";
            panel->cbLastResults->setCurrentIndex(entry);
            emit panel->cbLastResults->activated(entry);
        } else {
            ASSERT_EQ(searchAddress(QString::fromLatin1(c.place), QString()), 1) << c.place;
            TreeWidgetItemSearchResultV5* hit = row(0);
            ASSERT_EQ(hit->kind, 1);
            EXPECT_EQ(hit->text(1), QString::fromLatin1(c.place));
            panel->lvSearchResult->setCurrentItem(hit);
            hit->setSelected(true);
            emit panel->lvSearchResult->itemDoubleClicked(hit, 0);
        }
        QCoreApplication::processEvents();
        // The view stands on the place, to a row of pixels (its eye stands one row below the middle).
        const P2D centre = viewCentre();
        const double row = pixelRow();
        EXPECT_NEAR(centre.x, expected.x, row) << c.place << (c.fromHistory ? " from the history" : "");
        EXPECT_NEAR(centre.y, expected.y, row) << c.place << (c.fromHistory ? " from the history" : "");
        if (c.fromHistory)
            continue;
        // The hit is marked there, and the mark is drawn in the middle of the view.
        const std::vector<SearchMark>& marks = SearchMarkers::instance()->markedResults();
        ASSERT_EQ(marks.size(), 1u) << c.place;
        const P2D marked = mapOf(P2D(marks.front().longitude, marks.front().latitude));
        EXPECT_NEAR(marked.x, stored.map.x, 2.0) << c.place;
        EXPECT_NEAR(marked.y, stored.map.y, 2.0) << c.place;
        EXPECT_TRUE(within([&] { return pixelsNearTheCentre(kSearchMarkBlue, 20) > 20; }, 20000))
            << c.place << ": no search mark in the middle of the view";
    }
}

TEST_F(MainWindowOnTheDemo, AddressesAreFoundOnBothSearchPagesAndARouteRunsBetweenThem)
{
    // The newer search page: a house of the Hauptstraße, 10 map units beside the street on the side
    // of its odd numbers (the left of its direction, eastwards: north).
    ASSERT_EQ(searchAddress(QStringLiteral("Talheim"), QString::fromUtf8("Hauptstraße 5")), 1);
    TreeWidgetItemSearchResultV5* start = row(0);
    EXPECT_EQ(start->kind, 3);
    EXPECT_EQ(start->text(0), QString::fromUtf8("Hauptstraße 5"));
    EXPECT_EQ(start->text(1), QStringLiteral("74388 Talheim"));
    P2D house = mapOf(P2D(start->longitude, start->latitude));
    EXPECT_NEAR(house.x, 3504450, 2.0);
    EXPECT_NEAR(house.y, 5406110, 2.0);
    // The street alone lists its segments with their house numbers; a street of the other place is
    // not found in this one.
    EXPECT_EQ(searchAddress(QStringLiteral("Talheim"), QString::fromUtf8("Hauptstraße")), 2);
    EXPECT_EQ(searchAddress(QStringLiteral("Talheim"), QStringLiteral("Kirchgasse")), 0);
    EXPECT_EQ(searchAddress(QString(), QStringLiteral("Lindenallee 24")), 1);
    EXPECT_EQ(row(0)->text(1), QStringLiteral("74389 Oberberg"));

    // The older search engine finds the same house, by the beginning of the street's name.
    SearchEngine* older = SearchEngine::instance();
    int requestId = 0;
    StreetSearchResult* found = nullptr;
    older->searchStreets(&requestId, "Talheim", "Hauptstr", "5", new SearchFilter(), &found, nullptr);
    ASSERT_TRUE(within([&] {
        return found || older->searchStreets(&requestId, nullptr, nullptr, nullptr, nullptr, &found, nullptr);
    }));
    std::unique_ptr<StreetSearchResult> owned(found);
    ASSERT_EQ(found->count(), 1);
    const StreetSearchEntry* entry = found->entry(0);
    EXPECT_STREQ(entry->name, "Hauptstra\337e");
    EXPECT_STREQ(entry->houseNumberText, "5");
    EXPECT_STREQ(entry->areaName, "Talheim");
    EXPECT_STREQ(entry->postalCodeText, "74388");
    house = mapOf(P2D(entry->x, entry->y));
    EXPECT_NEAR(house.x, 3504450, 2.0);
    EXPECT_NEAR(house.y, 5406110, 2.0);

    // A route from that house to one in Oberberg, its points named by the streets they lie on.
    WinObject* objects = w->objectPanel();
    objects->slotAddRoutingPath();
    w->propertyPanel->winRoutingPathProperties->activatePathCreation(false);
    RoutingEngine* routing = RoutingEngine::instance();
    ASSERT_NE(routing->routingPath(), nullptr);
    ASSERT_EQ(searchAddress(QStringLiteral("Talheim"), QString::fromUtf8("Hauptstraße 5")), 1);
    panel->lvSearchResult->setCurrentItem(row(0));
    panel->slotSetRouteStart();
    ASSERT_EQ(searchAddress(QStringLiteral("Oberberg"), QStringLiteral("Kirchgasse 12")), 1);
    panel->lvSearchResult->setCurrentItem(row(0));
    panel->slotSetRouteEnd();
    ASSERT_EQ(routing->stopCount(), 2);
    EXPECT_EQ(routing->stopAt(0)->name, QByteArray("74388 Talheim, Hauptstra\303\237e"));
    EXPECT_EQ(routing->stopAt(1)->name, QByteArray("74389 Oberberg, Kirchgasse"));
    EXPECT_FALSE(routing->noRouteFound());
    // Along the streets 1 km apart: at least the distance by the grid (3.3 km east, 4 km north).
    const double length = routing->routingPath()->length();
    EXPECT_GT(length, 7000.0);
    EXPECT_LT(length, 9500.0);
    routing->finishEditing();
    GeoObjectManager::instance()->deleteAll();
}

// The object list shows what each undo gives back, and an object whose creation is undone leaves
// no row behind, a line not even an empty one.
TEST_F(MainWindowOnTheDemo, TheObjectListFollowsEveryUndo)
{
    GeoObjectManager* manager = GeoObjectManager::instance();
    QtUndoStack* undo = QtUndoStack::instance();
    WinObject* objects = w->objectPanel();
    ObjectListView* tree = objects->objectTree;

    // A line of three points drawn on the 2D map, renamed on its page.
    objects->createLineAction->trigger();
    for (int i = 0; i < 3; ++i)
        emit w->sig2DPointPicked(P2D(3505000 + 300 * i, 5406000));
    auto* line = dynamic_cast<Path*>(manager->topLevelAt(0));
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->pointCount(), 3);
    QLineEdit* name = w->propertyPanel->winPathProperties->ui.nameLineEdit;
    name->setText(QStringLiteral("Tour"));
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_EQ(line->name(), QStringLiteral("Tour"));
    // A folder, renamed.
    objects->slotAddFolder();
    auto* folder = dynamic_cast<ObjectContainer*>(manager->topLevelAt(1));
    ASSERT_NE(folder, nullptr);
    const QString folderName = folder->name();
    folder->changeName(QStringLiteral("Ordner"));
    manager->sendSigObjectListChanged();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("Ordner"));

    const auto rows = [tree] {
        QStringList texts;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            texts << tree->topLevelItem(i)->text(0);
        return texts;
    };
    struct Step {
        QStringList rows;
        int points; // of the line, -1 when it is gone
    };
    const Step steps[] = {
        { { "Tour", folderName }, 3 },
        { { "Tour" }, 3 },
        { { "Linie" }, 3 },
        { { "Linie" }, 2 },
        { { "Linie" }, 1 },
        { {}, -1 },
    };
    int undone = 0;
    for (const Step& s : steps) {
        objects->editUndoAction->trigger();
        QCoreApplication::processEvents();
        ++undone;
        EXPECT_EQ(rows(), s.rows) << "after undo " << undone;
        EXPECT_EQ(manager->topLevelCount(), s.rows.size()) << "after undo " << undone;
        if (s.points >= 0 && manager->topLevelCount() > 0) {
            auto* shown = dynamic_cast<Path*>(manager->topLevelAt(0));
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->pointCount(), s.points) << "after undo " << undone;
        }
    }
    EXPECT_FALSE(undo->canUndo()) << "one undo step per change";
}

// The messages Qt writes while the window is made and used.
QStringList& qtMessages()
{
    static QStringList messages;
    return messages;
}

void collectMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    qtMessages() << message;
}

// Takes the shortcut events of the application before their owners: records each key that more
// than one owner claims, and lets no command run.
class ShortcutWatch : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        auto* shortcut = static_cast<QShortcutEvent*>(event);
        ++seen;
        if (shortcut->isAmbiguous())
            ambiguous << shortcut->key().toString();
        return true;
    }
    int seen = 0;
    QStringList ambiguous;
};

// The keys of the window's actions and shortcuts, each once.
QList<QKeySequence> windowKeys(WinPyrel* w)
{
    std::map<QString, QKeySequence> keys;
    QList<QAction*> actions = w->findChildren<QAction*>();
    actions << w->objectPanel()->findChildren<QAction*>();
    for (QAction* action : actions)
        for (const QKeySequence& key : action->shortcuts())
            if (!key.isEmpty())
                keys[key.toString()] = key;
    for (QShortcut* shortcut : w->findChildren<QShortcut*>())
        if (!shortcut->key().isEmpty())
            keys[shortcut->key().toString()] = shortcut->key();
    QList<QKeySequence> list;
    for (const auto& [text, key] : keys)
        list << key;
    return list;
}

TEST(MainWindowKeys, EveryKeyHasOneOwnerWhileTheWindowIsMadeAndUsed)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
    const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
    WinPyrel* w = demoMainWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(showActive(w));
    w->slot2D(true);

    // Three folders, each an undo step: the undo commands are enabled.
    GeoObjectManager* manager = GeoObjectManager::instance();
    manager->deleteAll();
    QtUndoStack::instance()->clear();
    WinObject* objects = w->objectPanel();
    for (int i = 0; i < 3; ++i) {
        objects->objectTree->setCurrentItem(nullptr); // each at the top level, not in the one before
        objects->slotAddFolder();
    }
    ASSERT_EQ(manager->topLevelCount(), 3);

    // Every key of the window, from the window itself, the 2D map and the object list: each reaches
    // one owner. The watch keeps the commands from running. The ribbon gives Alt+P and Ctrl+Alt+A
    // to two buttons each, which take either key like a plain one (one of the two runs).
    const QList<QKeySequence> keys = windowKeys(w);
    ASSERT_GT(keys.size(), 20);
    const QStringList sharedByTwoButtons = { QStringLiteral("Alt+P"), QStringLiteral("Ctrl+Alt+A") };
    ShortcutWatch watch;
    qApp->installEventFilter(&watch);
    QWidget* places[] = { w, w->win2D()->view(), objects->objectTree };
    for (QWidget* place : places) {
        for (const QKeySequence& key : keys) {
            const int combined = key[0];
            // Twice: Qt hands an ambiguous key to its owners in turn.
            for (int i = 0; i < 2; ++i)
                QTest::keyClick(place, static_cast<Qt::Key>(combined & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
        }
    }
    qApp->removeEventFilter(&watch);
    EXPECT_GT(watch.seen, keys.size()) << "the keys reached their owners";
    QStringList ambiguous = watch.ambiguous;
    for (const QString& shared : sharedByTwoButtons)
        ambiguous.removeAll(shared);
    ambiguous.removeDuplicates();
    EXPECT_TRUE(ambiguous.isEmpty()) << ambiguous.join(QStringLiteral(", ")).toStdString();

    // Ctrl+Z undoes each time it is pressed: the three folders go one by one.
    ASSERT_EQ(manager->topLevelCount(), 3);
    for (int left = 2; left >= 0; --left) {
        QTest::keyClick(w->win2D()->view(), Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(manager->topLevelCount(), left);
    }
    qInstallMessageHandler(previous);
    const QStringList warnings = qtMessages().filter(QStringLiteral("mbiguous"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

// Counts the picture dialogs of "Screenshot speichern" and cancels each.
class SaveDialogCounter : public CancellingPrompter {
public:
    QString saveFileNameAndFilter(QWidget*, const QString&, const QString&, const QString&, QString*) override
    {
        ++asked;
        return QString();
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        ++asked;
        return QString();
    }
    int asked = 0;
};

// The X key names of a key of the window; false for one that a plain keyboard reaches only through
// a shifted character (Ctrl+Alt++, Shift+1).
bool xKeyNames(const QKeySequence& key, std::string& name, std::vector<const char*>& modifiers)
{
    const int combined = key[0];
    const int code = combined & ~Qt::KeyboardModifierMask;
    const Qt::KeyboardModifiers held(combined & Qt::KeyboardModifierMask);
    if (code >= Qt::Key_F1 && code <= Qt::Key_F12) {
        name = "F" + std::to_string(code - Qt::Key_F1 + 1);
    } else if (code >= Qt::Key_A && code <= Qt::Key_Z) {
        name = std::string(1, static_cast<char>('a' + code - Qt::Key_A));
    } else if (code >= Qt::Key_0 && code <= Qt::Key_9 && !(held & Qt::ShiftModifier)) {
        name = std::string(1, static_cast<char>(code));
    } else {
        static const std::pair<int, const char*> named[] = { { Qt::Key_Delete, "Delete" }, { Qt::Key_Home, "Home" },
            { Qt::Key_End, "End" }, { Qt::Key_Insert, "Insert" }, { Qt::Key_Return, "Return" },
            { Qt::Key_Space, "space" }, { Qt::Key_Left, "Left" }, { Qt::Key_Right, "Right" }, { Qt::Key_Up, "Up" },
            { Qt::Key_Down, "Down" } };
        name.clear();
        for (const auto& [qtKey, xName] : named)
            if (qtKey == code)
                name = xName;
        if (name.empty())
            return false;
    }
    modifiers.clear();
    if (held & Qt::ControlModifier)
        modifiers.push_back("Control_L");
    if (held & Qt::AltModifier)
        modifiers.push_back("Alt_L");
    if (held & Qt::ShiftModifier)
        modifiers.push_back("Shift_L");
    return !(held & ~(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
}

// The keys that the views share with the ribbon and the object list (F8, Ctrl+C, Ctrl+P, Ctrl+W,
// Alt+letters, ...), pressed through the X server twice in a row after the user's click into the 3D
// view, the 2D map, the object list or a tab of the ribbon: each press reaches one owner, F8 opens
// the picture dialog each time, and the console stays quiet. Qt hands a key with two owners to
// them in turn: one press ran a command, the next said "Ambiguous shortcut overload" and did
// nothing.
TEST(MainWindowKeys, SharedKeysWorkOnEveryPressWhereverTheUsersClickLeftTheFocus)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
    WinPyrel* w = demoMainWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(showActive(w));
    SaveDialogCounter dialogs;
    Prompter* before = setPrompter(&dialogs);
    const auto pressOnKeyboard = [&](const char* key, const std::vector<const char*>& modifiers) {
        return xinput::focusWindow(w->winId()) && xinput::press(key, modifiers);
    };
    const QList<QKeySequence> keys = windowKeys(w) + [&] {
        QList<QKeySequence> own;
        for (QMainWindow* view : { static_cast<QMainWindow*>(w->win2D()), static_cast<QMainWindow*>(w->win3D()) })
            for (QAction* action : view->findChildren<QAction*>())
                for (const QKeySequence& key : action->shortcuts())
                    if (!key.isEmpty() && !own.contains(key))
                        own << key;
        return own;
    }();
    const QStringList sharedByTwoButtons = { QStringLiteral("Alt+P"), QStringLiteral("Ctrl+Alt+A") };
    struct Place {
        const char* where;
        std::function<void()> click;
    };
    const Place places[] = {
        { "a click into the 3D view",
            [&] {
                w->slot3D(true);
                QTest::qWait(300);
                xinput::clickWidget(w->win3D()->view(), w->win3D()->view()->rect().center());
            } },
        { "a click into the 2D map",
            [&] {
                w->slot2D(true);
                QTest::qWait(300);
                xinput::clickWidget(w->win2D()->view(), w->win2D()->view()->rect().center());
            } },
        { "a click into the object list",
            [&] {
                QWidget* list = w->objectPanel()->objectTree->viewport();
                xinput::clickWidget(list, QPoint(list->width() / 2, list->height() - 5));
            } },
        { "a click on the ribbon's tab",
            [&] {
                QTabBar* tabs = w->Ribbon->tabBar();
                xinput::clickWidget(tabs, tabs->tabRect(tabs->currentIndex()).center());
            } },
        { "a click into the object list beside the 3D view",
            [&] {
                w->slot3D(true);
                QTest::qWait(300);
                QWidget* list = w->objectPanel()->objectTree->viewport();
                xinput::clickWidget(list, QPoint(list->width() / 2, list->height() - 5));
            } },
    };
    ConsoleCapture console;
    for (const Place& place : places) {
        SCOPED_TRACE(place.where);
        place.click();
        const std::string focus = QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                              : std::string("none");
        // "Screenshot speichern" twice: its dialog each time.
        dialogs.asked = 0;
        for (int press = 1; press <= 2; ++press) {
            ASSERT_TRUE(pressOnKeyboard("F8", {}));
            EXPECT_TRUE(within([&] { return dialogs.asked == press; }, 5000))
                << "F8 press " << press << " with the focus on " << focus << ": " << dialogs.asked << " dialogs";
        }
        // Every other key of the window: one owner on each press; the watch keeps the commands
        // from running.
        ShortcutWatch watch;
        qApp->installEventFilter(&watch);
        for (const QKeySequence& key : keys) {
            std::string name;
            std::vector<const char*> modifiers;
            if (!xKeyNames(key, name, modifiers))
                continue;
            for (int press = 0; press < 2; ++press) {
                pressOnKeyboard(name.c_str(), modifiers);
                QTest::qWait(20);
            }
        }
        QTest::qWait(100);
        qApp->removeEventFilter(&watch);
        QStringList ambiguous = watch.ambiguous;
        for (const QString& shared : sharedByTwoButtons)
            ambiguous.removeAll(shared);
        ambiguous.removeDuplicates();
        EXPECT_TRUE(ambiguous.isEmpty()) << "with the focus on " << focus << ": "
                                         << ambiguous.join(QStringLiteral(", ")).toStdString();
    }
    setPrompter(before);
    console.restore();
    EXPECT_EQ(console.text().find("mbiguous"), std::string::npos) << console.text();
}

// "Hilfe > Assistent" on an installation without the tutorial's pages: the assistant's window
// says that its page is not there (and where it was looked for) instead of showing a blank page,
// and the console stays quiet.
TEST(MainWindowOnTheDemoTest, TheAssistantSaysInItsWindowThatItsPageIsMissing)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
    static TempFolder user("assistant");
    WinPyrel* w = mainWindowOnTheDemo(user, { { "TUTORIALASSISTANT", "True" } });
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(showActive(w));
    ConsoleCapture console;
    w->Ribbon->setCurrentIndex(6);
    QTest::mouseClick(w->tb_help_software_assist, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->assistant->isVisible());
    const QString shown = w->assistant->textBrowser->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Die Seite \"index.htm\" des Tutorial-Assistenten ist nicht vorhanden")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("tutorial"))) << shown.toStdString();
    console.restore();
    EXPECT_EQ(console.text().find("No document"), std::string::npos) << console.text();
    w->assistant->close();
}

} // namespace main_window_on_the_demo_test
