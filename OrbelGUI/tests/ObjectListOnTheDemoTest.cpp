// The object list on the demo with many points, as a user meets it through the X server: the first
// row clicked, then Ctrl+A, then "Selektierte Objekte sperren" from the list's context menu. Every
// row is highlighted, every point selected (and then locked, its row still highlighted), and the
// property panel holds the page of a list of points. The time from the key (the menu entry) to the
// list showing it grows at most 15 times from 10^3 to 10^4 points: a guard against a step that
// visits every row once per row (Ctrl+A over 10^4 rows took 36 s), not a timing test.
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "OrbelGUI/objectmanager/ObjectListView.h"
#include "OrbelGUI/objectmanager/ObjectPropertyPages.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/properties/WinObjectProperties.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/poi/POI.h"
#include "testsupport/TempFolder.h"
#include "views/tests/ViewTestSupport.h"

#include "MainWindowOnInstallation.h"
#include "XUserInput.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QMenu>
#include <QMimeData>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace object_list_on_the_demo_test {

using namespace mainwindowtest;

class ObjectListOnTheDemo : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
        static TempFolder scratch("object-list");
        w = mainWindowOnTheDemo(scratch);
        ASSERT_NE(w, nullptr) << "the demo product list";
        ASSERT_TRUE(showActive(w));
        manager = GeoObjectManager::instance();
        tree = w->objectPanel()->objectTree;
    }
    void TearDown() override
    {
        manager->deleteAll();
        manager->sendSigObjectListChanged();
        QtUndoStack::instance()->clear();
    }
    // n text points in the demo's area, the list built for them.
    void makePoints(int n)
    {
        manager->deleteAll();
        for (int i = 0; i < n; ++i) {
            auto* point = new POI(1, 1);
            point->setName(QStringLiteral("Punkt %1").arg(i + 1));
            point->setMapPosition(P2D(3504000 + (i % 100) * 50, 5406000 + (i / 100) * 5));
            manager->addObject(point);
        }
        manager->sendSigObjectListChanged();
        w->toolBox->setCurrentWidget(w->page_Objekte);
        tree->scrollToTop();
        QCoreApplication::processEvents();
    }
    int highlightedRows() const { return static_cast<int>(tree->selectedItems().size()); }
    bool allPoints(bool (KtGeoObject::*flag)() const) const
    {
        const QList<KtGeoObject*> all = manager->allObjects();
        return std::all_of(all.begin(), all.end(), [flag](KtGeoObject* o) { return (o->*flag)(); });
    }
    // Seconds from now until the condition holds (at most a minute), the events handled meanwhile;
    // negative when it never held.
    static double secondsUntil(const std::function<bool()>& condition)
    {
        const auto start = std::chrono::steady_clock::now();
        if (!viewtest::within(condition, 60000))
            return -1;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    WinPyrel* w = nullptr;
    GeoObjectManager* manager = nullptr;
    ObjectListView* tree = nullptr;
};

TEST_F(ObjectListOnTheDemo, CtrlAAndTheLockOfTheSelectionGrowNoFasterThanThePoints)
{
    struct Times {
        double ctrlA = 0;
        double lock = 0;
    };
    Times times[2];
    const int sizes[2] = { 1000, 10000 };
    for (int s = 0; s < 2; ++s) {
        const int n = sizes[s];
        SCOPED_TRACE(testing::Message() << n << " points");
        makePoints(n);
        ASSERT_EQ(tree->itemCount(), n);

        // The first row clicked: it alone is highlighted.
        ASSERT_TRUE(xinput::focusWindow(w->winId()));
        xinput::clickWidget(tree->viewport(), tree->visualItemRect(tree->topLevelItem(0)).center());
        ASSERT_TRUE(viewtest::within([&] { return manager->topLevelAt(0)->isSelected(); }, 10000))
            << highlightedRows() << " rows highlighted, the first at "
            << tree->visualItemRect(tree->topLevelItem(0)).y();
        ASSERT_EQ(highlightedRows(), 1);
        ASSERT_EQ(QApplication::focusWidget(), tree) << "the click leaves the focus in the list";

        ASSERT_TRUE(xinput::press("a", { "Control_L" }));
        times[s].ctrlA = secondsUntil([&] { return highlightedRows() == n && allPoints(&KtGeoObject::isSelected); });
        ASSERT_GE(times[s].ctrlA, 0) << "Ctrl+A did not select every row and point within a minute: "
                                     << highlightedRows() << " rows";
        EXPECT_TRUE(tree->topLevelItem(n - 1)->isSelected());
        EXPECT_EQ(w->propertyPanel->widgetStack->currentIndex(), static_cast<int>(ObjectPropertyPages::PointList));

        // The context menu of the list on a row; it runs its own event loop while it is open, in
        // which its entry is clicked through the X server.
        QMenu* menu = w->objectPanel()->contextMenu;
        std::chrono::steady_clock::time_point clicked;
        bool entryClicked = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (entryClicked || !menu->isVisible())
                return;
            for (QAction* action : menu->actions())
                if (action->text() == QStringLiteral("Selektierte Objekte sperren")) {
                    const QPoint entry = menu->mapToGlobal(menu->actionGeometry(action).center());
                    entryClicked = true;
                    clicked = std::chrono::steady_clock::now();
                    xinput::click(entry.x(), entry.y());
                }
        });
        watch.start(20);
        const QRect row = tree->visualItemRect(tree->topLevelItem(0));
        QCoreApplication::postEvent(tree->viewport(),
            new QContextMenuEvent(QContextMenuEvent::Mouse, row.center(), tree->viewport()->mapToGlobal(row.center())));
        ASSERT_TRUE(viewtest::within([&] { return entryClicked && !menu->isVisible(); }, 60000))
            << "the menu's entry was not clicked";
        watch.stop();
        ASSERT_TRUE(viewtest::within([&] { return allPoints(&KtGeoObject::isLocked); }, 60000))
            << "the points were not locked within a minute";
        times[s].lock = std::chrono::duration<double>(std::chrono::steady_clock::now() - clicked).count();
        EXPECT_TRUE(viewtest::within([&] { return highlightedRows() == n; }, 5000))
            << "the rows lost their highlight: " << highlightedRows();
        EXPECT_TRUE(allPoints(&KtGeoObject::isSelected));
        std::printf("%d points: Ctrl+A %.3f s, lock of the selection %.3f s\n", n, times[s].ctrlA, times[s].lock);
        RecordProperty(("ctrl_a_seconds_" + std::to_string(n)).c_str(), std::to_string(times[s].ctrlA));
        RecordProperty(("lock_seconds_" + std::to_string(n)).c_str(), std::to_string(times[s].lock));
    }
    // Below a tenth of a second a step is mostly the machine's noise: the base is at least that.
    EXPECT_LE(times[1].ctrlA, 15 * std::max(times[0].ctrlA, 0.1)) << "Ctrl+A";
    EXPECT_LE(times[1].lock, 15 * std::max(times[0].lock, 0.1)) << "the lock of the selection";
}

// Records what the drags that reach the list's rows carry: the most bytes of the list's own format.
class DragWatch : public QObject {
public:
    explicit DragWatch(QWidget* viewport, const QString& format)
        : format(format)
    {
        viewport->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            const QMimeData* data = static_cast<QDragMoveEvent*>(event)->mimeData();
            ++moves;
            if (data && data->hasFormat(format))
                largest = std::max(largest, data->data(format).size());
        }
        return false;
    }
    QString format;
    int moves = 0;
    int largest = 0;
};

TEST_F(ObjectListOnTheDemo, EveryRowDraggedOntoAFolderGoesIntoItAndCtrlZBringsThemBackAsTheyWere)
{
    // A folder above 300 points, the second with a link; the first point's row clicked, Shift+End,
    // and a selected row dragged onto the folder's row with the button held, through the X server.
    const int n = 300;
    makePoints(n);
    auto* folder = new ObjectContainer;
    folder->setName(QStringLiteral("Kategorie"));
    manager->insertObject(folder, 0);
    manager->topLevelAt(2)->setLink(QStringLiteral("Weg"));
    manager->sendSigObjectListChanged();
    QtUndoStack::instance()->clear();
    QCoreApplication::processEvents();
    const QList<KtGeoObject*> points = manager->topLevelObjects().mid(1);

    ASSERT_TRUE(xinput::focusWindow(w->winId()));
    xinput::clickWidget(tree->viewport(), tree->visualItemRect(tree->topLevelItem(1)).center());
    ASSERT_TRUE(viewtest::within([&] { return points.first()->isSelected(); }, 10000));
    ASSERT_TRUE(xinput::press("End", { "Shift_L" }));
    ASSERT_TRUE(viewtest::within([&] { return highlightedRows() == n && points.last()->isSelected(); }, 20000))
        << highlightedRows() << " rows highlighted";
    tree->scrollToTop();
    QCoreApplication::processEvents();

    DragWatch drags(tree->viewport(), tree->model()->mimeTypes().value(0));
    bool waitCursorAtTheMove = false;
    const QMetaObject::Connection moving
        = QObject::connect(manager, &GeoObjectManager::sigDeletingGeoObj, [&](KtGeoObject*) {
              const QCursor* cursor = QApplication::overrideCursor();
              waitCursorAtTheMove = waitCursorAtTheMove || (cursor && cursor->shape() == Qt::WaitCursor);
          });
    const QPoint from = tree->viewport()->mapToGlobal(tree->visualItemRect(tree->topLevelItem(3)).center());
    const QPoint onto = tree->viewport()->mapToGlobal(tree->visualItemRect(tree->topLevelItem(0)).center());
    // The drag runs an event loop of its own from the first moves on: the pointer goes on from a
    // timer, then the button is let go over the folder.
    int step = 0;
    QTimer path;
    QObject::connect(&path, &QTimer::timeout, [&] {
        ++step;
        if (step <= 8) {
            xinput::moveTo(from.x(), from.y() + 20 - (from.y() + 20 - onto.y()) * step / 8);
        } else if (step == 12) {
            xinput::releaseButton();
            path.stop();
        } else {
            xinput::moveTo(onto.x(), onto.y() + step % 2);
        }
    });
    ASSERT_TRUE(xinput::moveTo(from.x(), from.y()));
    QTest::qWait(100);
    ASSERT_TRUE(xinput::pressButton());
    QTest::qWait(100);
    path.start(100);
    ASSERT_TRUE(xinput::moveTo(from.x(), from.y() + 20));
    const bool dropped = viewtest::within([&] { return folder->childCount() == n; }, 30000);
    path.stop();
    xinput::releaseButton();
    QObject::disconnect(moving);
    ASSERT_TRUE(dropped) << "the rows did not go into the folder: " << folder->childCount() << " children, "
                         << drags.moves << " drag moves seen";
    EXPECT_EQ(folder->children(), points);
    EXPECT_EQ(points.at(1)->link(), QStringLiteral("Weg"));
    EXPECT_EQ(points.last()->name(), QStringLiteral("Punkt %1").arg(n));
    EXPECT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), n);
    EXPECT_TRUE(viewtest::within([&] { return highlightedRows() == n; }, 5000))
        << "the moved rows lost their highlight";
    EXPECT_TRUE(points.last()->isSelected());
    EXPECT_GT(drags.moves, 0);
    EXPECT_EQ(drags.largest, 0) << "the drag carried the rows' data (each icon written as a picture)";
    EXPECT_TRUE(waitCursorAtTheMove) << "no wait cursor while the rows moved";
    ASSERT_EQ(QtUndoStack::instance()->count(), 1);
    EXPECT_EQ(QtUndoStack::instance()->undoStack()->text(0), QStringLiteral("Objekt verschoben"));

    // Ctrl+Z: the same points at the top level again, in their order, still selected.
    ASSERT_TRUE(xinput::focusWindow(w->winId()));
    ASSERT_TRUE(xinput::press("z", { "Control_L" }));
    ASSERT_TRUE(viewtest::within([&] { return manager->topLevelCount() == n + 1; }, 30000));
    EXPECT_EQ(manager->topLevelObjects().mid(1), points) << "the points came back made anew";
    EXPECT_EQ(folder->childCount(), 0);
    EXPECT_EQ(points.at(1)->link(), QStringLiteral("Weg"));
    EXPECT_TRUE(viewtest::within([&] { return tree->topLevelItemCount() == n + 1 && highlightedRows() == n; }, 5000))
        << highlightedRows() << " rows highlighted";
    EXPECT_EQ(ObjectListView::objectOfItem(tree->topLevelItem(n)), points.last());
}

} // namespace object_list_on_the_demo_test
