// Undo of object edits on the demo, as a user meets it: a route made by clicks on the 2D map and
// edited in the routing panel and on its page, then undone with Ctrl+Z step by step; objects
// converted with "Objekt umwandeln" and the conversion undone. After every undo the object list, its
// icons, the property page, the map and the saved project show the same objects.
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "OrbelGUI/mainwindow/WinRouting.h"
#include "OrbelGUI/mainwindow/WinRoutingItem.h"
#include "OrbelGUI/mainwindow/WinRoutingItems.h"
#include "OrbelGUI/objectmanager/ObjectListView.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/pathtools/WinPathProperties.h"
#include "OrbelGUI/properties/WinObjectProperties.h"
#include "OrbelGUI/properties/WinRoutingPathProperties.h"
#include "app/ConvertDialog.h"
#include "engine3d/core/Camera.h"
#include "engine3d/gl/DispOpenGL.h"
#include "formats/project/ProjectManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "searchrouting/engines/RoutingEngine.h"
#include "testsupport/TempFolder.h"
#include "views/GuiHelpers.h"
#include "views/Viewer2D.h"
#include "views/Win2D.h"
#include "views/tests/ViewTestSupport.h"

#include "MainWindowOnInstallation.h"
#include "XUserInput.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace object_undo_on_the_demo_test {

using namespace mainwindowtest;

TempFolder& scratch()
{
    static TempFolder folder("object-undo");
    return folder;
}

WinPyrel* demoMainWindow()
{
    return mainWindowOnTheDemo(scratch());
}

// What the user sees of one row of the object list.
struct Row {
    QString name;
    QString icon; // the icon file of the object kind it shows, empty for none of them
};

class ObjectUndoOnTheDemo : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
        w = demoMainWindow();
        ASSERT_NE(w, nullptr) << "the demo product list";
        ASSERT_TRUE(showActive(w));
        w->slot2D(true);
        manager = GeoObjectManager::instance();
        manager->deleteAll();
        manager->sendSigObjectListChanged();
        QtUndoStack::instance()->clear();
        // The demo's streets run every kilometre from (3504200, 5406100): the view shows a few of them.
        zoom2DToRectangle(3503500, 5405500, 3509700, 5410500);
    }
    void TearDown() override { setPrompter(&prompter()); }

    Viewer2D* map() const { return w->win2D()->view(); }

    // The pixel of the 2D view at a map position.
    QPoint pixelOf(const P2D& position) const
    {
        const P2D origin = map()->pixelToMap(0, 0);
        const P2D step = map()->pixelToMap(100, 100);
        return QPoint(static_cast<int>(std::lround((position.x - origin.x) * 100 / (step.x - origin.x))),
            static_cast<int>(std::lround((position.y - origin.y) * 100 / (step.y - origin.y))));
    }
    // A left click into the 2D map at the position. A calculation that follows shows its modal
    // progress box, which takes the window's activation; a window manager would give it back.
    void clickMap(const P2D& position)
    {
        QTest::mouseClick(map(), Qt::LeftButton, Qt::NoModifier, pixelOf(position));
        QCoreApplication::processEvents();
        ASSERT_TRUE(showActive(w));
    }
    void pressUndo()
    {
        QTest::keyClick(map(), Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    std::vector<Row> listRows() const
    {
        static const char* const kinds[] = { "draw_line_48.png", "draw_poly_48.png", "routing_unlocked.png",
            "text_in_3d_ansicht_48.png", "marker_48.png" };
        std::vector<Row> rows;
        ObjectListView* tree = w->objectPanel()->objectTree;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = tree->topLevelItem(i);
            Row row { item->text(0), QString() };
            const QImage shown = item->icon(0).pixmap(24).toImage();
            for (const char* file : kinds)
                if (shown == ObjectListView::iconOf(QString::fromLatin1(file)).pixmap(24).toImage())
                    row.icon = QString::fromLatin1(file);
            rows.push_back(row);
        }
        return rows;
    }
    // The names of the paths in the project that have no points.
    QStringList emptyPaths() const
    {
        QStringList names;
        for (KtGeoObject* object : manager->allObjects())
            if (auto* path = dynamic_cast<Path*>(object); path && path->pointCount() == 0)
                names << path->name();
        return names;
    }
    // The project as it is saved now.
    QString savedProject() const
    {
        const QString file = QString::fromStdString(scratch().file("undo.yqt"));
        if (!ProjectManager::instance()->saveAs(file, 2.0))
            return {};
        QFile saved(file);
        return saved.open(QIODevice::ReadOnly) ? QString::fromUtf8(saved.readAll()) : QString();
    }
    // What the 2D map shows now on the screen, without drawing it anew.
    QImage mapOnScreen() const { return QGuiApplication::primaryScreen()->grabWindow(map()->winId()).toImage(); }
    QImage settledMap() const
    {
        return settled2DMap(
            map(), [this] { map()->refresh(); }, [this] { return mapOnScreen(); });
    }
    // The kind the shown property page names ("Linie", "Fläche", ...).
    QString pageSays() const
    {
        const auto* label
            = w->propertyPanel->widgetStack->currentWidget()->findChild<QLabel*>(QStringLiteral("typeValueLabel"));
        return label ? label->text() : QString();
    }

    WinPyrel* w = nullptr;
    GeoObjectManager* manager = nullptr;
};

// A route made with Ctrl+R and two clicks, then Ctrl+Z on the keyboard until nothing is left to
// undo: "Rückgängig" of the ribbon's tab is disabled at once, without a change of the tab.
TEST_F(ObjectUndoOnTheDemo, TheRibbonsUndoIsDisabledOnceEverythingIsUndone)
{
    const auto press
        = [this](const char* key) { return xinput::focusWindow(w->winId()) && xinput::press(key, { "Control_L" }); };
    ASSERT_TRUE(press("r"));
    ASSERT_TRUE(viewtest::within([] { return RoutingEngine::instance()->routingPath() != nullptr; }, 5000));
    ASSERT_NO_FATAL_FAILURE(clickMap(P2D(3504230, 5406150)));
    ASSERT_NO_FATAL_FAILURE(clickMap(P2D(3508960, 5409880)));
    QtUndoStack* stack = QtUndoStack::instance();
    ASSERT_TRUE(stack->canUndo());
    const int tab = w->Ribbon->currentIndex();
    ASSERT_TRUE(w->tb_create_edit_undo->isEnabled());
    for (int presses = 0; presses < 10 && stack->canUndo(); ++presses) {
        const int steps = stack->count();
        ASSERT_TRUE(press("z"));
        viewtest::within([&] { return !stack->canUndo() || stack->undoStack()->index() < steps; }, 3000);
    }
    ASSERT_FALSE(stack->canUndo()) << "Ctrl+Z did not undo everything";
    EXPECT_EQ(w->Ribbon->currentIndex(), tab);
    EXPECT_FALSE(w->tb_create_edit_undo->isEnabled()) << "\"Rückgängig\" stays enabled";
}

// The route of two clicks, a via point added by "+" and a click, renamed on its page, its last two
// points removed from the panel's list and a new destination clicked; then Ctrl+Z until nothing is
// left to undo. No undo leaves the routing object without points in the list or in the saved project,
// and the planner shows the route points of the line that the undo gave back.
TEST_F(ObjectUndoOnTheDemo, UndoingARouteNeverLeavesALineWithoutPoints)
{
    RoutingEngine* planner = RoutingEngine::instance();
    QTest::keyClick(w, Qt::Key_R, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(w->toolBox->currentWidget(), w->page_Routing);
    ASSERT_TRUE(w->routingPanel->isPointPicking());
    // Beside the streets, as a user clicks.
    const P2D start(3504230, 5406150), destination(3508960, 5409880), via(3506230, 5408150),
        newDestination(3507230, 5407150);
    ASSERT_NO_FATAL_FAILURE(clickMap(start));
    ASSERT_NO_FATAL_FAILURE(clickMap(destination));
    Path* route = planner->routingPath();
    ASSERT_NE(route, nullptr);
    ASSERT_EQ(planner->stopCount(), 2);
    ASSERT_GE(route->pointCount(), 2);

    WinRoutingItems* rows = w->routingPanel->pointList();
    rows->row(1)->pbAddPoint->click();
    ASSERT_NO_FATAL_FAILURE(clickMap(via));
    ASSERT_EQ(planner->stopCount(), 3);

    w->toolBox->setCurrentWidget(w->page_Eigenschaften);
    QLineEdit* name = w->propertyPanel->winRoutingPathProperties->ui.nameLineEdit;
    name->setText(QStringLiteral("Tour"));
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_EQ(route->name(), QStringLiteral("Tour"));
    w->toolBox->setCurrentWidget(w->page_Routing);

    // Each removal through the row's context menu, "Routing Punkt löschen".
    for (int removed = 1; removed <= 2; ++removed) {
        WinRoutingItem* last = rows->row(planner->stopCount() - 1);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), last->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(last, &event);
        QMenu* menu = w->routingPanel->contextMenu();
        ASSERT_TRUE(viewtest::within([menu] { return menu->isVisible(); }, 5000));
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
            menu->actionGeometry(w->routingPanel->actionDelRoutingPoint).center());
        QCoreApplication::processEvents();
        ASSERT_TRUE(showActive(w));
        ASSERT_EQ(planner->stopCount(), 3 - removed);
    }
    EXPECT_EQ(route->pointCount(), 0) << "a route of one point has no line yet";
    rows->row(1)->pbAddPoint->click();
    ASSERT_NO_FATAL_FAILURE(clickMap(newDestination));
    ASSERT_EQ(planner->stopCount(), 2);
    ASSERT_GE(route->pointCount(), 2);
    ASSERT_TRUE(savedProject().contains(QStringLiteral("<count>%1</count>").arg(route->pointCount())));

    // Back to the route before the removals, before the rename, before the via point, then nothing.
    struct Undone {
        const char* name; // of the route, null when it is gone
        int routePoints;
    };
    const Undone expected[] = { { "Routing", 2 }, { "Tour", 3 }, { "Routing", 3 }, { "Routing", 2 }, { nullptr, 0 } };
    int undone = 0;
    for (const Undone& e : expected) {
        pressUndo();
        SCOPED_TRACE(testing::Message() << "after undo " << ++undone);
        EXPECT_TRUE(emptyPaths().isEmpty()) << emptyPaths().join(QStringLiteral(", ")).toStdString();
        const std::vector<Row> shown = listRows();
        ASSERT_EQ(shown.size(), e.name ? 1u : 0u);
        EXPECT_EQ(manager->topLevelCount(), static_cast<int>(shown.size()));
        if (e.name) {
            EXPECT_EQ(shown[0].name, QString::fromLatin1(e.name));
            EXPECT_EQ(shown[0].icon, QStringLiteral("routing_unlocked.png"));
            EXPECT_EQ(route->routingPointCount(), e.routePoints);
            EXPECT_EQ(planner->stopCount(), e.routePoints) << "the planner edits what the undo gave back";
        }
        const QString project = savedProject();
        ASSERT_FALSE(project.isEmpty());
        EXPECT_FALSE(project.contains(QStringLiteral("<count>0</count>")));
    }
    EXPECT_FALSE(QtUndoStack::instance()->canUndo());
    EXPECT_EQ(planner->routingPath(), nullptr);
}

// Answers the conversion dialog with the target kind of the case.
class ConvertTo : public CancellingPrompter {
public:
    int execDialog(QDialog* dialog) override
    {
        auto* convert = dynamic_cast<ConvertDialog*>(dialog);
        const int index = convert ? convert->destinationComboBox->findText(target) : -1;
        if (index < 0)
            return QDialog::Rejected;
        convert->destinationComboBox->setCurrentIndex(index);
        return QDialog::Accepted;
    }
    QString target;
};

// Where the converted objects lie: a triangle between the demo's streets.
const P2D kObjectUndoTriangle[] = { P2D(3505000, 5407000), P2D(3507000, 5407200), P2D(3506000, 5409000) };

Path* pathOf(int drawType, const char* name)
{
    auto* path = new Path(drawType);
    path->setName(QString::fromLatin1(name));
    for (const P2D& position : kObjectUndoTriangle) {
        PathPoint point;
        point.setPosition(position);
        path->appendPoint(point, false);
    }
    return path;
}

KtGeoObject* newLine()
{
    return pathOf(Path::lineType, "Weg");
}

KtGeoObject* newArea()
{
    return pathOf(Path::areaType, "Wiese");
}

KtGeoObject* newRoute()
{
    return pathOf(Path::routingType, "Routing");
}

KtGeoObject* newTextPoint()
{
    auto* point = new POI(1, 1);
    point->setName(QStringLiteral("Gipfel"));
    point->setText(2, QStringLiteral("Gipfel"));
    point->setMapPosition(kObjectUndoTriangle[0]);
    return point;
}

// Pixels that differ by more than a little in any channel, within the rectangle.
int differingPixels(const QImage& a, const QImage& b, const QRect& area)
{
    int count = 0;
    for (int y = std::max(area.top(), 0); y <= area.bottom() && y < a.height() && y < b.height(); ++y)
        for (int x = std::max(area.left(), 0); x <= area.right() && x < a.width() && x < b.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            count += std::abs(p.red() - q.red()) > 24 || std::abs(p.green() - q.green()) > 24
                || std::abs(p.blue() - q.blue()) > 24;
        }
    return count;
}

// An object chosen in the list, converted by Alt+U ("Objekt umwandeln") and the conversion undone by
// Ctrl+Z: after the undo the list icon, the page and the map show the kind the object has again.
TEST_F(ObjectUndoOnTheDemo, AnUndoneConversionShowsTheKindInTheListThePageAndTheMap)
{
    struct Case {
        const char* what;
        KtGeoObject* (*make)();
        const char* target; // as the dialog offers it
        const char* icon; // of the kind before the conversion
        const char* convertedIcon;
        const char* page; // the kind the page names before
        const char* convertedPage;
    };
    const Case cases[] = {
        { "line to area", newLine, "Fläche", "draw_line_48.png", "draw_poly_48.png", "Linie", "Fläche" },
        { "area to line", newArea, "Linie", "draw_poly_48.png", "draw_line_48.png", "Fläche", "Linie" },
        { "route to line", newRoute, "Linie", "routing_unlocked.png", "draw_line_48.png", "Routing", "Linie" },
        { "text point to marker", newTextPoint, "Markierung", "text_in_3d_ansicht_48.png", "marker_48.png", "Textpunkt",
            "Markierung" },
    };
    ConvertTo answers;
    setPrompter(&answers);
    QRect around;
    for (const P2D& corner : kObjectUndoTriangle)
        around |= QRect(pixelOf(corner), QSize(1, 1));
    around.adjust(-30, -30, 30, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->deleteAll();
        QtUndoStack::instance()->clear();
        KtGeoObject* object = c.make();
        manager->addObject(object);
        manager->sendSigObjectListChanged();
        // The user clicks the object's row.
        ObjectListView* tree = w->objectPanel()->objectTree;
        ASSERT_EQ(tree->topLevelItemCount(), 1);
        QTest::mouseClick(
            tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(tree->topLevelItem(0)).center());
        QCoreApplication::processEvents();
        ASSERT_TRUE(object->isSelected());
        ASSERT_EQ(listRows().at(0).icon, QString::fromUtf8(c.icon));
        ASSERT_EQ(pageSays(), QString::fromUtf8(c.page));
        const QImage before = settledMap();

        answers.target = QString::fromUtf8(c.target);
        QTest::keyClick(w, Qt::Key_U, Qt::AltModifier);
        QCoreApplication::processEvents();
        ASSERT_EQ(listRows().at(0).icon, QString::fromUtf8(c.convertedIcon)) << "converted";
        ASSERT_EQ(pageSays(), QString::fromUtf8(c.convertedPage)) << "converted";
        const QImage converted = mapOnScreen();
        ASSERT_GT(differingPixels(before, converted, around), 20) << "the map draws the converted kind";

        pressUndo();
        EXPECT_EQ(listRows().at(0).icon, QString::fromUtf8(c.icon));
        EXPECT_EQ(pageSays(), QString::fromUtf8(c.page));
        // Compared once the map has settled, as "before" was: a frame grabbed at once may still miss
        // what the frame driver draws in its next ticks.
        EXPECT_LT(differingPixels(before, settledMap(), around), 5) << "the map draws the kind again";
    }
    manager->deleteAll();
    manager->sendSigObjectListChanged();
}

} // namespace object_undo_on_the_demo_test
