// The object window's selection of many rows at 10^3 to 10^5 points: Ctrl+A in the list after a
// click on the first row, over top-level rows and over a collapsed folder; the lock of the objects
// so selected (the list rebuilt with every row selected); every tenth point selected on the map and
// then none (the list takes the objects' flags). Beside a plain reference: one walk over the same
// rows that gives every object the selected state of its row, which is what the window's own
// handling does once per change of the selection. Each step is checked untimed (the rows and
// objects selected, every object locked).
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 5, medians of three repetitions), at 10^3, 10^4 and 10^5
// points: Ctrl+A over top-level rows 3.63, 30.0, 309 ms; over a closed folder 0.41, 3.70, 41.5 ms; the
// lock of all selected 6.45, 66.4, 703 ms; a tenth selected on the map 2.67, 28.7, 311 ms; a folder's
// check box closed 0.50, 3.62, 39.2 ms, open 1.67, 5.32, 46.2 ms; the reference walk 0.032, 0.31, 5.7
// ms. Growth per x10 at most x11.2. Earlier figures, each of the day and machine it names: at the end
// of the file.
#include "OrbelGUI/objectmanager/ObjectListView.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "bench/BenchCheck.h"
#include "bench/QtApplication.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/poi/POI.h"
#include "testsupport/TestDispManager.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <benchmark/benchmark.h>

namespace {

// The object window of n points (with folder set, inside one folder), both views set, its rows
// filled from the list.
struct Window {
    Window(int n, bool inFolder)
    {
        manager->setDispManager2D(&view2D);
        manager->setDispManager3D(&view3D);
        manager->clear();
        QtUndoStack::instance(1)->clear();
        ObjectContainer* folder = nullptr;
        if (inFolder) {
            folder = new ObjectContainer;
            folder->setName(QStringLiteral("Ordner"));
            manager->addObject(folder);
        }
        for (int i = 0; i < n; ++i) {
            auto* poi = new POI(1, 1);
            poi->setGeoPosition(P2D(9.0 + 1e-5 * i, 48.0));
            poi->setName(QStringLiteral("Punkt %1").arg(i));
            manager->addObject(poi, folder);
        }
        manager->sendSigObjectListChanged();
        window.resize(320, 600);
        window.show();
        QCoreApplication::processEvents();
    }
    ~Window()
    {
        manager->clear();
        manager->sendSigObjectListChanged();
        manager->setDispManager2D(nullptr);
        manager->setDispManager3D(nullptr);
    }
    ObjectListView& rows() const { return *window.objectTree; }
    // The first row clicked: it alone is selected.
    void clickFirstRow()
    {
        QTreeWidgetItem* first = rows().topLevelItem(0);
        QTest::mouseClick(rows().viewport(), Qt::LeftButton, Qt::NoModifier, rows().visualItemRect(first).center());
        QCoreApplication::processEvents();
    }
    void pressCtrlA()
    {
        QTest::keyClick(&rows(), Qt::Key_A, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    // Every point and every row selected (a folder has no flag of its own).
    bool allSelected() const
    {
        int count = 0;
        for (QTreeWidgetItemIterator it(&rows()); *it; ++it) {
            const KtGeoObject* object = ObjectListView::objectOfItem(*it);
            if (!(*it)->isSelected() || (object && object->type() != GEO_CONTAINER && !object->isSelected()))
                return false;
            ++count;
        }
        return count == manager->objectCount();
    }
    QApplication& application = benchApplication("offscreen"); // before the widgets
    GeoObjectManager* manager = GeoObjectManager::instance();
    TestDispManager view2D, view3D;
    WinObject window;
};

void timeCtrlA(benchmark::State& state, bool inFolder)
{
    const int n = static_cast<int>(state.range(0));
    Window w(n, inFolder);
    if (inFolder)
        w.rows().topLevelItem(0)->setExpanded(false);
    bool agree = true;
    for (auto _ : state) {
        state.PauseTiming();
        w.clickFirstRow();
        agree = agree && w.rows().selectedItems().size() == 1;
        state.ResumeTiming();
        w.pressCtrlA();
        state.PauseTiming();
        agree = agree && w.allSelected();
        state.ResumeTiming();
    }
    benchAgree(state, agree, "a row or a point is not selected after Ctrl+A");
    state.counters["objects"] = n;
}

// Ctrl+A after a click on the first of n top-level rows.
void BM_CtrlAOverTopLevelRows(benchmark::State& state)
{
    timeCtrlA(state, false);
}

// Ctrl+A after a click on a collapsed folder of n points: the rows inside it are selected too.
void BM_CtrlAOverACollapsedFolder(benchmark::State& state)
{
    timeCtrlA(state, true);
}

// "Selektierte Objekte sperren" and "entsperren" in turn with every row selected: the list is built
// again and every row takes the selection of its object.
void BM_LockOfAllSelected(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Window w(n, false);
    w.clickFirstRow();
    w.pressCtrlA();
    bool agree = w.allSelected();
    bool lock = true;
    for (auto _ : state) {
        if (lock)
            w.window.slotLockSelected();
        else
            w.window.slotUnlockSelected();
        state.PauseTiming();
        for (KtGeoObject* object : w.manager->topLevelObjects())
            agree = agree && object->isLocked() == lock;
        agree = agree && w.allSelected();
        lock = !lock;
        state.ResumeTiming();
    }
    benchAgree(state, agree, "a point is not locked or a row lost its selection");
    state.counters["objects"] = n;
}

// Every tenth point selected on the map (the rubber band sets the flags and reports the change),
// then none: the list takes the objects' selection, 10^4 runs of one row at 10^5 points.
void BM_ScatteredSelectionFromTheMap(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Window w(n, false);
    bool agree = true;
    for (auto _ : state) {
        state.PauseTiming();
        const QList<KtGeoObject*> list = w.manager->topLevelObjects();
        for (int i = 0; i < list.size(); ++i)
            list.at(i)->setSelected(i % 10 == 5);
        state.ResumeTiming();
        w.manager->sendSigSelectionChanged();
        state.PauseTiming();
        agree = agree && w.rows().selectedItems().size() == n / 10;
        w.manager->setAllSelected(false);
        state.ResumeTiming();
        w.manager->sendSigSelectionChanged();
        state.PauseTiming();
        agree = agree && w.rows().selectedItems().isEmpty();
        state.ResumeTiming();
    }
    benchAgree(state, agree, "the rows do not show the points' selection");
    state.counters["objects"] = n;
}

// The check box of a folder of n points, unticked and ticked in turn (with the folder open, and
// closed): every point is hidden or shown, its row following.
void BM_FolderCheckBox(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Window w(n, true);
    QTreeWidgetItem* folder = w.rows().topLevelItem(0);
    folder->setExpanded(state.range(1) != 0);
    bool agree = true;
    bool show = false;
    for (auto _ : state) {
        // As a click on the box sets it.
        folder->setCheckState(0, show ? Qt::Checked : Qt::Unchecked);
        QCoreApplication::processEvents();
        state.PauseTiming();
        for (KtGeoObject* object : static_cast<ObjectContainer*>(w.manager->topLevelAt(0))->children())
            agree = agree && object->isVisible() == show;
        show = !show;
        state.ResumeTiming();
    }
    benchAgree(state, agree, "a point's visibility does not follow the folder's box");
    state.counters["objects"] = n;
}

// The reference: one walk over the same rows, each object taking its row's selected state.
void BM_ReferenceRowWalk(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Window w(n, false);
    w.clickFirstRow();
    w.pressCtrlA();
    bool agree = w.allSelected();
    for (auto _ : state) {
        int selected = 0;
        for (QTreeWidgetItemIterator it(&w.rows()); *it; ++it)
            if (KtGeoObject* object = ObjectListView::objectOfItem(*it)) {
                object->setSelected((*it)->isSelected());
                selected += object->isSelected();
            }
        agree = agree && selected == n;
    }
    benchAgree(state, agree, "the reference's walk missed a row");
    state.counters["objects"] = n;
}

} // namespace

BENCHMARK(BM_CtrlAOverTopLevelRows)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CtrlAOverACollapsedFolder)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_LockOfAllSelected)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ScatteredSelectionFromTheMap)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_FolderCheckBox)
    ->ArgsProduct({ { 1000, 10000, 100000 }, { 0, 1 } })
    ->ArgNames({ "n", "open" })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_ReferenceRowWalk)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv);
}

// Figures, 2026-12-29, pinned to one core (taskset -c 9), min / median / max of three repetitions of
// two iterations; before = main at a12e6b1e (rows selected one by one, the rebuilt rows each taking
// their selection, one layout of the rows per changed row), load 5-10, 10^5 not run before (hours);
// after (03:42, load 11-15):
//   Ctrl+A over top-level rows   before 150 / 153 / 153 ms and 18,521 ms (x121);
//                                after 3.74 / 3.77 / 3.81, 31.3 / 31.8 / 37.0, 314 / 319 / 320 ms (x8.4, x10.0)
//   Ctrl+A over a closed folder  before 306 / 318 / 336 ms and 35,593 ms (x112);
//                                after 0.415 / 0.416 / 0.431, 3.73 / 3.75 / 3.78, 43.2 / 43.3 / 44.0 ms (x9.0, x11.5)
//   lock of all selected         before 11.6 / 11.9 / 12.3 ms and 394 ms (x33);
//                                after 6.94 / 6.94 / 7.15, 70.5 / 71.1 / 71.2, 734 / 747 / 750 ms (x10.2, x10.5)
//   a tenth selected on the map  before 3.54 / 3.57 / 3.61 ms and 95.7 ms (x27);
//                                after 2.94 / 2.97 / 2.97, 31.0 / 31.1 / 31.5, 322 / 324 / 326 ms (x10.5, x10.4)
//                                (without the tree's updates switched off around it: 90 and 6,038 ms)
//   a folder's check box, closed before 0.65 / 1.22 / 1.23 and 4.91 ms; after 0.52 / 0.55 / 0.64, 3.93 / 4.02 /
//                                4.07, 39.7 / 40.2 / 40.3 ms (x7.3, x10.0)
//                         open   before 11.8 / 12.7 / 14.7 and 271 ms (x21); after 1.71 / 1.73 / 1.80, 5.50 /
//                                5.51 / 5.52, 44.6 / 46.7 / 47.8 ms (x3.2, x8.5)
//   reference (a walk over the   0.033 / 0.034 / 0.034, 0.300 / 0.308 / 0.310, 3.65 / 4.35 / 5.09 ms (x9.1, x14.1)
//   rows)
