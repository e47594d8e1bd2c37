// The loops over the object tree that a user fills, at 10^4 and 10^5 points with a 2D and a 3D view:
// the undo of a delete of all of them, the undo of a move of a tenth of them, the move of a tenth
// (every tenth point, selected) to the front of the list, the removal of as many drawables
// from a display manager's compile list, in the order they came and shuffled, and in the object
// window: a lock of all, the delete and the drop of every tenth row, selected, and the undo of
// each (Ctrl+Z); a KML file of points
// imported (Ctrl+I with the file chosen), the undo (Ctrl+Z) of a delete of every row, and a KML file
// of short lines imported, with what each line keeps on the heap. Each is checked untimed against
// what it must give (the list in its order again, the moved points first, an empty compile list,
// the rows of the file's objects), beside a plain reference of the same size: a hash set of the
// identifiers and a vector of the objects rebuilt in order, respectively a vector erase by swapping
// with the last (of numbers whose places a hash map holds, and of objects of a drawable's size that
// hold their places themselves); the imports through the window beside the same file read into the
// object tree alone (BM_ModelImportOfPoints), the window's undo beside the model's
// (BM_UndoDeleteOfAll).
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 5 to 8, medians of three repetitions) at 10^4 and 10^5
// objects: undo of a delete of all 33.3 and 411 ms, of a move of a tenth 11.3 and 132 ms; every tenth
// moved to the front 0.87 and 11.0 ms beside the hash set and vector's 0.66 and 8.7 ms; the window's
// change of all 7.2 and 79 ms, delete of a tenth 11.3 and 158 ms, drop of a tenth 10.3 and 126 ms,
// their undos 24.9 / 276 and 17.5 / 187 ms, the undo of a delete of all 47 and 586 ms; imports of
// points 140 and 1411 ms through the window (the model alone 100 and 1034 ms), of short lines 122 and
// 1237 ms. Earlier figures, each of the day and machine it names: at the end of the file.
#include "OrbelGUI/objectmanager/ObjectListView.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "bench/BenchCheck.h"
#include "bench/ProcessMemory.h"
#include "bench/QtApplication.h"
#include "engine3d/core/DrawableObject.h"
#include "formats/FormatFactory.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/ObjectContainerState.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TestDispManager.h"

#include <QApplication>
#include <QFile>
#include <QSet>
#include <QTreeWidgetItemIterator>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

QApplication& application()
{
    return benchApplication("offscreen");
}

// n points in the emptied tree, named "Punkt" (the manager numbers them), with both views set.
struct Tree {
    explicit Tree(int n)
    {
        application();
        manager->setDispManager2D(&view2D);
        manager->setDispManager3D(&view3D);
        manager->clear();
        for (int i = 0; i < n; ++i) {
            auto* poi = new POI(1, 1);
            poi->setGeoPosition(P2D(9.0 + 1e-5 * i, 48.0));
            manager->addObjectNamed(poi, QStringLiteral("Punkt"));
        }
    }
    ~Tree()
    {
        manager->clear();
        manager->setDispManager2D(nullptr);
        manager->setDispManager3D(nullptr);
    }
    std::vector<quint64> ids() const
    {
        std::vector<quint64> result;
        for (KtGeoObject* object : manager->topLevelObjects())
            result.push_back(object->id.toUInt64());
        return result;
    }
    TestDispManager view2D, view3D;
    GeoObjectManager* manager = GeoObjectManager::instance();
};

// Times the undo of a change: change() (untimed) changes the tree of n points, the snapshot taken
// before it is restored, and the list must be the one before again.
void timeUndo(benchmark::State& state, const std::function<bool(Tree&, int)>& change, const char* what)
{
    const int n = static_cast<int>(state.range(0));
    Tree tree(n);
    const std::vector<quint64> before = tree.ids();
    const StateList states = tree.manager->snapshot();
    bool agree = true;
    for (auto _ : state) {
        state.PauseTiming();
        agree = change(tree, n) && agree;
        state.ResumeTiming();
        tree.manager->restoreSnapshot(states);
        state.PauseTiming();
        agree = agree && tree.ids() == before;
        state.ResumeTiming();
    }
    benchAgree(state, agree, what);
    state.counters["objects"] = n;
}

void BM_UndoDeleteOfAll(benchmark::State& state)
{
    timeUndo(
        state,
        [](Tree& tree, int) {
            tree.manager->restoreSnapshot(StateList());
            return tree.manager->topLevelCount() == 0;
        },
        "the undo does not bring back every point in its order");
}

void BM_UndoMoveOfATenth(benchmark::State& state)
{
    timeUndo(
        state,
        [](Tree& tree, int n) {
            // The last tenth moved to the front, as a drop above the first row does.
            const std::vector<quint64> before = tree.ids();
            tree.manager->moveObjects(tree.manager->topLevelObjects().mid(n - n / 10), 0);
            return tree.ids() != before;
        },
        "the undo of the move does not give the order before it");
}

void BM_MoveEveryTenthToTheFront(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Tree tree(n);
    bool agree = true;
    for (auto _ : state) {
        state.PauseTiming();
        QList<KtGeoObject*> chosen;
        const QList<KtGeoObject*> list = tree.manager->topLevelObjects();
        for (int i = 0; i < list.size(); i += 10)
            chosen.append(list.at(i));
        state.ResumeTiming();
        // As a drop of the selected rows above the first one moves them.
        tree.manager->moveObjects(chosen, 0);
        state.PauseTiming();
        agree = agree && tree.manager->topLevelCount() == n
            && tree.manager->topLevelObjects().mid(0, chosen.size()) == chosen;
        state.ResumeTiming();
    }
    benchAgree(state, agree, "the moved points are not the first ones in their order");
    state.counters["objects"] = n;
}

// The reference of the list loops: the identifiers in a hash set and the objects rebuilt in order.
void BM_ReferenceHashSetAndVector(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<quint64> ids(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        ids[static_cast<std::size_t>(i)] = 0x9e3779b97f4a7c15ull * static_cast<quint64>(i + 1);
    std::vector<std::unique_ptr<POI>> objects;
    for (int i = 0; i < n; ++i)
        objects.push_back(std::make_unique<POI>(1, 1));
    bool agree = true;
    for (auto _ : state) {
        QSet<quint64> carried;
        carried.reserve(n);
        for (quint64 id : ids)
            carried.insert(id);
        std::vector<POI*> order;
        order.reserve(objects.size());
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (carried.contains(ids[i]))
                order.push_back(objects[i].get());
        agree = agree && static_cast<int>(order.size()) == n;
    }
    benchAgree(state, agree, "the reference lost objects");
    state.counters["objects"] = n;
}

struct CompiledDrawable : DrawableObject {
    CompiledDrawable() { setNeedsCompile(true); }
    void draw() override { }
};

// The elements in the order they came (the tree's, as a delete of the selected objects goes) or,
// with the second argument set, shuffled.
template<typename T> std::vector<T*> removalOrder(std::vector<T>& elements, const benchmark::State& state)
{
    std::vector<T*> order;
    for (T& element : elements)
        order.push_back(&element);
    if (state.range(1))
        std::shuffle(order.begin(), order.end(), std::mt19937(92));
    return order;
}

void BM_RemoveCompiledDrawables(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    application();
    // Made before the drawables: a drawable leaves its view when it goes.
    TestDispManager view;
    std::vector<CompiledDrawable> drawables(static_cast<std::size_t>(n));
    const std::vector<CompiledDrawable*> order = removalOrder(drawables, state);
    bool agree = true;
    for (auto _ : state) {
        state.PauseTiming();
        for (CompiledDrawable& d : drawables)
            view.addDrawable(&d);
        agree = agree && static_cast<int>(view.compileList.size()) == n;
        state.ResumeTiming();
        for (CompiledDrawable* d : order)
            view.removeDrawable(d);
        state.PauseTiming();
        agree = agree && view.compileList.empty() && view.drawableCount() == 0;
        state.ResumeTiming();
    }
    benchAgree(state, agree, "drawables are left in the compile list or the groups");
    state.counters["drawables"] = n;
}

// The reference of the removal: a vector whose removed element takes the last one's place.
void BM_ReferenceVectorSwapErase(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        order[static_cast<std::size_t>(i)] = i;
    if (state.range(1))
        std::shuffle(order.begin(), order.end(), std::mt19937(92));
    bool agree = true;
    for (auto _ : state) {
        std::vector<int> list(static_cast<std::size_t>(n));
        std::unordered_map<int, std::size_t> places;
        for (int i = 0; i < n; ++i) {
            list[static_cast<std::size_t>(i)] = i;
            places[i] = static_cast<std::size_t>(i);
        }
        for (int value : order) {
            const std::size_t place = places[value];
            list[place] = list.back();
            places[list.back()] = place;
            list.pop_back();
            places.erase(value);
        }
        agree = agree && list.empty();
    }
    benchAgree(state, agree, "the reference kept elements");
    state.counters["drawables"] = n;
}

// The reference of the removal with the places kept by the objects: objects of a drawable's size,
// each holding its index in a vector of them, removed by swapping with the last. It touches the
// objects in the order they go, as the removal of drawables does: at 10^5 they no longer fit the
// caches, at 10^4 they do.
void BM_ReferenceOwnPlaceSwapErase(benchmark::State& state)
{
    struct Item {
        std::size_t place = 0;
        char rest[sizeof(CompiledDrawable) - sizeof(std::size_t)] = {};
    };
    const int n = static_cast<int>(state.range(0));
    std::vector<Item> items(static_cast<std::size_t>(n));
    const std::vector<Item*> order = removalOrder(items, state);
    std::vector<Item*> list;
    bool agree = true;
    for (auto _ : state) {
        state.PauseTiming();
        list.clear();
        for (Item& item : items) {
            item.place = list.size();
            list.push_back(&item);
        }
        state.ResumeTiming();
        for (Item* item : order) {
            Item* last = list.back();
            list[item->place] = last;
            last->place = item->place;
            list.pop_back();
        }
        agree = agree && list.empty();
    }
    benchAgree(state, agree, "the reference kept elements");
    state.counters["drawables"] = n;
}

// The object window of a tree of n points as the program makes it (with the undo stack), its rows
// filled from the list.
struct Window {
    explicit Window(int n)
        : tree(n)
    {
        stack = QtUndoStack::instance(1);
        stack->clear();
        tree.manager->sendSigObjectListChanged();
    }
    ~Window() { stack->clear(); }
    int rows() const { return window.objectTree->itemCount(); }
    // Every tenth point from the sixth on selected, as a click on each with Ctrl held leaves them.
    QList<KtGeoObject*> selectEveryTenth()
    {
        QList<KtGeoObject*> chosen;
        tree.manager->setAllSelected(false);
        const QList<KtGeoObject*> list = tree.manager->topLevelObjects();
        for (int i = 5; i < list.size(); i += 10) {
            list.at(i)->setSelected(true);
            chosen.append(list.at(i));
        }
        tree.manager->sendSigSelectionChanged();
        return chosen;
    }
    Tree tree;
    QtUndoStack* stack = nullptr;
    WinObject window;
};

// "Alle sperren" and "Alle entsperren" in turn over every object, the rows following.
void BM_WindowChangeOfAll(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Window w(n);
    bool agree = true;
    bool lock = true;
    for (auto _ : state) {
        if (lock)
            w.window.slotLockAll();
        else
            w.window.slotUnlockAll();
        state.PauseTiming();
        for (KtGeoObject* object : w.tree.manager->topLevelObjects())
            agree = agree && object->isLocked() == lock;
        agree = agree && w.rows() == n;
        lock = !lock;
        state.ResumeTiming();
    }
    benchAgree(state, agree, "a point or a row does not have the change");
    state.counters["objects"] = n;
}

enum class Timed { step, undo };

// Times a step of the window over every tenth row, selected before it, or the undo (Ctrl+Z) after
// it; check tells whether the step did what it must with the chosen points, and the undo must bring
// the points and their rows back in their order.
void timeWindowStep(benchmark::State& state, Timed timed, const std::function<bool(Window&)>& step,
    const std::function<bool(Window&, const QList<KtGeoObject*>&)>& check, const char* what,
    const std::function<void(Window&, const QList<KtGeoObject*>&)>& beforeStep = nullptr)
{
    const int n = static_cast<int>(state.range(0));
    Window w(n);
    const std::vector<quint64> before = w.tree.ids();
    bool agree = true;
    for (auto _ : state) {
        state.PauseTiming();
        const QList<KtGeoObject*> chosen = w.selectEveryTenth();
        if (beforeStep)
            beforeStep(w, chosen);
        if (timed == Timed::step)
            state.ResumeTiming();
        agree = step(w) && agree;
        if (timed == Timed::step)
            state.PauseTiming();
        agree = agree && check(w, chosen);
        if (timed == Timed::undo)
            state.ResumeTiming();
        w.stack->undo();
        if (timed == Timed::undo)
            state.PauseTiming();
        agree = agree && w.tree.ids() == before && w.rows() == n
            && ObjectListView::objectOfItem(w.window.objectTree->topLevelItem(n - 1))
                == w.tree.manager->topLevelAt(n - 1);
        state.ResumeTiming();
    }
    benchAgree(state, agree, what);
    state.counters["objects"] = n;
}

// Shift+Del over the selected rows, or its undo.
void windowDeleteOfATenth(benchmark::State& state, Timed timed)
{
    const int n = static_cast<int>(state.range(0));
    timeWindowStep(
        state, timed,
        [](Window& w) {
            w.window.slotDeleteObjects();
            return true;
        },
        [n](Window& w, const QList<KtGeoObject*>& chosen) {
            if (w.tree.manager->topLevelCount() != n - chosen.size() || w.rows() != n - chosen.size())
                return false;
            const QSet<KtGeoObject*> gone(chosen.begin(), chosen.end());
            for (QTreeWidgetItemIterator it(w.window.objectTree); *it; ++it)
                if (gone.contains(ObjectListView::objectOfItem(*it)))
                    return false;
            return true;
        },
        "the deleted points are left or others went with them");
}

void BM_WindowDeleteOfATenth(benchmark::State& state)
{
    windowDeleteOfATenth(state, Timed::step);
}

// The rows kept by the delete were put back in one batch: the rows' changes by the undo must not
// search the list for each of them.
void BM_WindowUndoOfADeleteOfATenth(benchmark::State& state)
{
    windowDeleteOfATenth(state, Timed::undo);
}

// A drop of the selected rows above the first row, or its undo.
void windowDropOfATenth(benchmark::State& state, Timed timed)
{
    const int n = static_cast<int>(state.range(0));
    timeWindowStep(
        state, timed,
        [](Window& w) {
            ObjectListView& rows = *w.window.objectTree;
            return rows.moveSelectedRows(rows.topLevelItem(0), ObjectListView::AboveRow);
        },
        [n](Window& w, const QList<KtGeoObject*>& chosen) {
            if (w.tree.manager->topLevelObjects().mid(0, chosen.size()) != chosen || w.rows() != n)
                return false;
            for (int i = 0; i < chosen.size(); ++i)
                if (ObjectListView::objectOfItem(w.window.objectTree->topLevelItem(i)) != chosen.at(i))
                    return false;
            return true;
        },
        "the dropped rows or points are not the first ones in their order",
        // The press that begins the drag makes the row under the pointer current: the first selected
        // one, with the list at its top.
        [](Window& w, const QList<KtGeoObject*>& chosen) {
            ObjectListView& rows = *w.window.objectTree;
            rows.setCurrentItem(
                rows.topLevelItem(w.tree.manager->indexOf(chosen.first())), 0, QItemSelectionModel::NoUpdate);
        });
}

void BM_WindowDropOfATenth(benchmark::State& state)
{
    windowDropOfATenth(state, Timed::step);
}

void BM_WindowUndoOfADropOfATenth(benchmark::State& state)
{
    windowDropOfATenth(state, Timed::undo);
}

double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// What the heap and the process hold more right after the undo (its step still on the undo stack,
// as the window leaves it) than before the step, in MB, at the last iteration: an undo gives back
// what its step took.
struct MemoryKept {
    void before()
    {
        malloc_trim(0);
        heap = heapInUse();
        resident = processmemory::residentNow();
    }
    void afterUndo()
    {
        malloc_trim(0);
        heapKept = heapInUse() - heap;
        residentKept = processmemory::residentNow() - resident;
    }
    void count(benchmark::State& state) const
    {
        state.counters["heap_kept_MB"] = heapKept / 1e6;
        state.counters["resident_kept_MB"] = residentKept / 1e6;
    }
    double heap = 0, resident = 0, heapKept = 0, residentKept = 0;
};

// Every point's row selected and dropped onto the folder's row above them, or the undo (Ctrl+Z):
// the points go into the folder in their order, selected still, and come back out of it as they
// were, the same objects.
void windowDropOfAllIntoAFolder(benchmark::State& state, Timed timed)
{
    const int n = static_cast<int>(state.range(0));
    Window w(n);
    auto* folder = new ObjectContainer;
    folder->setName(QStringLiteral("Kategorie"));
    w.tree.manager->insertObject(folder, 0);
    w.tree.manager->sendSigObjectListChanged();
    const std::vector<quint64> before = w.tree.ids();
    const QList<KtGeoObject*> points = w.tree.manager->topLevelObjects().mid(1);
    ObjectListView& rows = *w.window.objectTree;
    MemoryKept memory;
    bool agree = true;
    for (auto _ : state) {
        state.PauseTiming();
        w.tree.manager->setAllSelected(true);
        w.tree.manager->sendSigSelectionChanged();
        memory.before();
        if (timed == Timed::step)
            state.ResumeTiming();
        agree = rows.moveSelectedRows(rows.topLevelItem(0), ObjectListView::IntoRow) && agree;
        if (timed == Timed::step)
            state.PauseTiming();
        agree = agree && w.tree.manager->topLevelCount() == 1 && folder->children() == points
            && rows.topLevelItem(0)->childCount() == n && rows.selectedItems().size() == n;
        if (timed == Timed::undo)
            state.ResumeTiming();
        w.stack->undo();
        if (timed == Timed::undo)
            state.PauseTiming();
        agree = agree && w.tree.ids() == before && w.tree.manager->topLevelObjects().mid(1) == points
            && w.rows() == n + 1 && rows.selectedItems().size() == n
            && ObjectListView::objectOfItem(rows.topLevelItem(n)) == points.last();
        memory.afterUndo();
        w.stack->clear();
        state.ResumeTiming();
    }
    memory.count(state);
    benchAgree(state, agree, "the points did not go into the folder or did not come back as they were");
    state.counters["objects"] = n;
}

void BM_WindowDropOfAllIntoAFolder(benchmark::State& state)
{
    windowDropOfAllIntoAFolder(state, Timed::step);
}

void BM_WindowUndoOfADropOfAllIntoAFolder(benchmark::State& state)
{
    windowDropOfAllIntoAFolder(state, Timed::undo);
}

// The run's KML files, written once each: n points as the program writes them (a name, the sign
// text as the description, a style), or n lines of five points.
struct KmlFiles {
    TempFolder folder { "object-tree-loops" };
    QString file(const char* kind, int n)
    {
        const QString path = QString::fromStdString(folder.file(std::string(kind) + std::to_string(n) + ".kml"));
        if (QFile::exists(path))
            return path;
        QByteArray kml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml><Document>\n";
        for (int i = 0; i < n; ++i) {
            const QByteArray x = QByteArray::number(9.0 + 1e-5 * i, 'f', 7);
            if (std::string(kind) == "points") {
                const QByteArray name = "Hütte " + QByteArray::number(i);
                kml += "<Placemark><name><![CDATA[" + name + "]]></name><description><![CDATA[" + name
                    + "]]></description><Style><LabelStyle><color>ff0000ff</color></LabelStyle></Style>"
                      "<Point><coordinates>"
                    + x + ",48.5,0</coordinates></Point></Placemark>\n";
            } else {
                kml += "<Placemark><name>Weg " + QByteArray::number(i) + "</name><LineString><coordinates>";
                for (int k = 0; k < 5; ++k)
                    kml += QByteArray::number(9.0 + 1e-5 * i + 1e-6 * k, 'f', 7) + ","
                        + QByteArray::number(48.5 + 1e-6 * k, 'f', 7) + ",0 ";
                kml += "</coordinates></LineString></Placemark>\n";
            }
        }
        kml += "</Document></kml>\n";
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(kml) != kml.size())
            return QString();
        return path;
    }
};

enum { kmlImport = 2 };

// The reference of the imports through the window: the same file read into the object tree alone.
void BM_ModelImportOfPoints(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Tree tree(0);
    const QString file = benchKept<KmlFiles>().file("points", n);
    bool agree = !file.isEmpty();
    for (auto _ : state) {
        state.PauseTiming();
        tree.manager->clear();
        state.ResumeTiming();
        agree = FormatFactory::importInstance()->importFile(kmlImport, file) && agree;
        state.PauseTiming();
        agree = agree && tree.manager->topLevelCount() == n;
        state.ResumeTiming();
    }
    benchAgree(state, agree, "the file's points are not all in the tree");
    state.counters["objects"] = n;
}

// Times the import of the run's file of the kind by the object window (Ctrl+I with the file
// chosen) into an emptied tree, its rows filled; check (untimed) looks at the n objects and rows.
// The bytes the heap kept per object, averaged over the iterations, are counted too.
void timeWindowImport(
    benchmark::State& state, const char* kind, const std::function<bool(Window&, int)>& check, const char* what)
{
    const int n = static_cast<int>(state.range(0));
    Window w(0);
    const QString file = benchKept<KmlFiles>().file(kind, n);
    bool agree = !file.isEmpty();
    double kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.tree.manager->clear();
        w.tree.manager->sendSigObjectListChanged();
        malloc_trim(0);
        const double heapBefore = heapInUse();
        state.ResumeTiming();
        w.window.importFile(file);
        state.PauseTiming();
        kept += (heapInUse() - heapBefore) / n;
        agree = agree && w.tree.manager->topLevelCount() == n && w.rows() == n && check(w, n);
        state.ResumeTiming();
    }
    benchAgree(state, agree, what);
    state.counters["objects"] = n;
    state.counters["bytes_kept_each"] = benchmark::Counter(kept, benchmark::Counter::kAvgIterations);
}

void BM_WindowImportOfPoints(benchmark::State& state)
{
    timeWindowImport(
        state, "points",
        [](Window& w, int n) {
            return w.window.objectTree->topLevelItem(n - 1)->text(0) == QStringLiteral("Hütte %1").arg(n - 1);
        },
        "the rows are not those of the file's points");
}

// Ctrl+Z after every row was selected and deleted (Shift+Del): the points and their rows come back.
void BM_WindowUndoOfADeleteOfAll(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Window w(n);
    const std::vector<quint64> before = w.tree.ids();
    MemoryKept memory;
    bool agree = true;
    for (auto _ : state) {
        state.PauseTiming();
        w.tree.manager->setAllSelected(true);
        w.tree.manager->sendSigSelectionChanged();
        memory.before();
        w.window.slotDeleteObjects();
        agree = agree && w.tree.manager->topLevelCount() == 0 && w.rows() == 0;
        state.ResumeTiming();
        w.stack->undo();
        state.PauseTiming();
        agree = agree && w.tree.ids() == before && w.rows() == n
            && ObjectListView::objectOfItem(w.window.objectTree->topLevelItem(n - 1))
                == w.tree.manager->topLevelAt(n - 1);
        memory.afterUndo();
        w.stack->clear();
        state.ResumeTiming();
    }
    memory.count(state);
    benchAgree(state, agree, "the undo does not bring back every point and its row in their order");
    state.counters["objects"] = n;
}

// A file of n lines of five points, each keeping its drawables, tiles and reduced copies.
void BM_WindowImportOfShortLines(benchmark::State& state)
{
    timeWindowImport(
        state, "lines",
        [](Window& w, int n) {
            const auto* last = dynamic_cast<const Path*>(w.tree.manager->topLevelAt(n - 1));
            return last && last->pointCount() == 5;
        },
        "the rows or lines are not those of the file");
}

} // namespace

BENCHMARK(BM_UndoDeleteOfAll)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UndoMoveOfATenth)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_MoveEveryTenthToTheFront)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReferenceHashSetAndVector)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveCompiledDrawables)
    ->ArgsProduct({ { 10000, 100000 }, { 0, 1 } })
    ->ArgNames({ "n", "shuffled" })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_ReferenceVectorSwapErase)
    ->ArgsProduct({ { 10000, 100000 }, { 0, 1 } })
    ->ArgNames({ "n", "shuffled" })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceOwnPlaceSwapErase)
    ->ArgsProduct({ { 10000, 100000 }, { 0, 1 } })
    ->ArgNames({ "n", "shuffled" })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_WindowChangeOfAll)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WindowDeleteOfATenth)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WindowDropOfATenth)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WindowUndoOfADeleteOfATenth)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WindowUndoOfADropOfATenth)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WindowDropOfAllIntoAFolder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WindowUndoOfADropOfAllIntoAFolder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ModelImportOfPoints)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WindowImportOfPoints)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WindowUndoOfADeleteOfAll)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WindowImportOfShortLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv);
}

// Figures, 2026-12-28, 15 cores shared with seven other builds (load 10 to 15), two iterations each;
// before = the object model of main at 2a08caa2 (the moves made with takeObject and insertObject
// per object, as the object window made them):
//   undo of a delete of all      10^4: 1,689 -> 69-116 ms;  10^5: not run before (x100 per x10)
//                                -> 958-1,069 ms (x8.3-x15.5)
//   undo of a move of a tenth    10^4: 2,252 -> 32 ms;      10^5: not run before -> 535 ms (x17)
//   move of every tenth          10^4: 206 -> 2.7-4.9 ms;   10^5: 66,438 -> 68-79 ms (x14-x29)
//   compiled drawables removed   in order 10^4: 78.9 -> 0.9 ms, 10^5: 4,190 -> 9.6-11 ms (x12);
//                                shuffled 10^4: 43.8 -> 1.9 ms, 10^5: 2,860 -> 106-183 ms
//   references                   hash set and vector 0.85 / 11.6-25 ms; swap erase in order
//                                0.8 / 7.8-9.8 ms, shuffled 1.0 / 19-23 ms (x19-x24: the caches)
//
// Figures, 2026-12-28 19:26, load 4, pinned to one core (taskset -c 7), three repetitions of two
// iterations each; before = main at 1731600d, after = a new object of an undo coming in under its
// own name and identifier, a point keeping the renderers of the signs whose kind stays:
//   undo of a delete of all      before 61-98 / 805-842 ms;  after 45-46 / 602-630 ms (x13.4-x14)
//   undo of a move of a tenth    before 25-27 / 406-458 ms;  after 16-16.6 / 260-287 ms (x16-x17)
//   move of every tenth          before 2.4-5.6 / 47-87 ms;  after 2.2 / 46-64 ms (x21-x29)
//   compiled drawables removed   in order 0.85-0.96 / 10.4-11.6 ms (x12);
//                                shuffled 2.1-2.2 / 98-111 ms (x47-x52); with one place per
//                                drawable added once (19:30, load 6): in order 0.80-0.88 /
//                                10.3-10.5 ms, shuffled 1.42-1.47 / 68-102 ms (x46-x71)
//   references                   hash set and vector 0.66-0.73 / 8.6-9.7 ms (x13-x14);
//                                swap erase in order 0.66-0.68 / 7.4-9.8 ms, shuffled 0.92-1.0 /
//                                14.5-15.9 ms (x15-x16)
// The three rows above x15 look up each moved object's drawables and keys in hash maps of all n
// (the render groups' and the compile list's places, the key index's names and identifiers): at
// 10^4 they stay in the caches, at 10^5 each look-up misses; the references touch one map each.
//
// Figures, 2026-12-28 21:15-21:26, load 2.1-2.6 (move rows 21:18, load 3.3-5.2), pinned to one
// core (taskset -c 8), two rounds of five repetitions of two iterations each, min / median / max;
// before = main at a6d5928b (the places of the drawables in hash maps of all of them), after = each
// drawable keeping its place in its group and on the compile list itself:
//   compiled drawables removed   in order  before 0.77 / 1.05 / 1.32 and 10.9 / 12.0 / 17.5 ms;
//                                          after 0.16 / 0.18 / 0.33 and 3.7 / 4.5 / 5.0 ms (x25)
//                                shuffled  before 1.37 / 1.54 / 2.13 and 71 / 83 / 103 ms (x54);
//                                          after 0.32 / 0.40 / 0.86 and 19.0 / 22.3 / 24.9 ms (x55)
//   move of every tenth          before 2.9 / 4.0 / 6.7 and 54 / 89 / 101 ms (x22);
//                                after 1.9 / 2.3 / 2.7 and 46 / 54 / 70 ms (x24)
//   undo of a move of a tenth    before 21 / 26 / 38 and 314 / 373 / 535 ms (x14);
//                                after 19 / 28 / 32 and 299 / 328 / 377 ms (x12)
//   references (after's run)     hash set and vector 0.79 / 0.87 / 1.09 and 10.7 / 12.9 / 19.1 ms;
//                                swap erase with a hash map of places, in order 0.63 / 0.71 / 0.85
//                                and 7.5 / 7.7 / 8.2 ms (x11), shuffled 0.91 / 0.95 / 1.09 and
//                                14.1 / 15.7 / 27.4 ms (x16); objects of a drawable's size holding
//                                their own places, in order 0.027 / 0.035 / 0.046 and 0.52 / 0.80 /
//                                1.20 ms (x23), shuffled 0.034 / 0.040 / 0.056 and 1.74 / 2.1 / 2.6 ms
//                                (x53)
// The removal now costs no look-up in a map: shuffled it is 3.8 times faster at both sizes, 2.4
// times faster than the swap erase with a map at 10^4 and 1.4 times slower at 10^5, where that one
// touches numbers and ours the drawables. What grows beyond x15 is the memory, not the loop: it
// touches each drawable (272 bytes here), its place on the compile list, the last entry there and
// its place in the group, in the order they go; 10^4 drawables (2.7 MB) stay in the caches, 10^5
// (27 MB) do not, and the plain swap erase of objects of the same size holding their own places
// grows as much (x53 shuffled, x23 in order). The two move rows spend little in the drawables now
// (about 2% of the profile of both with their set-up, from about 15%); the rest is the names and
// identifiers of the moved objects and the allocator.
//
// Figures, 2026-12-28 21:17 and 21:29, load 3.4-5.6, pinned to one core (taskset -c 14), three
// repetitions of two iterations each per run; before = main at a6d5928b, after = a move keeping the
// moved objects' keys (no look-up per object), the restore's plan in one table of slots, the object
// window taking each parent's rows once (first run; second run):
//   undo of a delete of all      65-99 / 1,037-1,078 ms (x10.5-x16); 71-103 / 777-887 ms (x7.5-x12.5)
//   undo of a move of a tenth    19.4-24.8 / 226-292 ms (x9-x15); 15.3-18 / 176-208 ms (x9.8-x13.6)
//   move of every tenth          2.5-2.9 / 34.6-47.6 ms (x12-x19); 1.75-2.21 / 26.2-29.8 ms (x12-x17)
//   references                   hash set and vector 0.77-1.02 / 19.9-22.3 ms (x20-x29);
//                                0.67-0.77 / 9.5-12.6 ms (x12-x19)
//   window: lock of all          before 73.6 / 433 ms (one run, load 8-13);
//                                after 36.4-42.4 / 321-405 ms (x7.6-x11); 17-17.6 / 183-211 ms (x10-x12)
//   window: delete of a tenth    before 275 / 35,845 ms (x130, one run, load 8-13);
//                                after 22.4-24.4 / 274-426 ms (x11-x19); 12.5-14.3 / 199-241 ms (x14-x19)
//   window: drop of a tenth      before 232 ms / over 15 minutes (stopped);
//                                after 10.1-12 / 144-190 ms (x12-x19); 11.3-13.6 / 129-194 ms (x9.5-x17)
// After the merge of main with the drawables keeping their places (21:34, load 3-4.2, taskset -c 14):
//   undo of a delete of all      74-77 / 506-730 ms (x6.6-x9.8)
//   undo of a move of a tenth    17.8-18.3 / 142-209 ms (x7.8-x11.7)
//   move of every tenth          1.01-1.02 / 12.9-13.8 ms (x12.6-x13.7)
//   references                   hash set and vector 0.62-0.67 / 9.7-10.6 ms (x14.5-x17)
//   window: lock of all          17.4-26 / 205-210 ms (x7.9-x12)
//   window: delete of a tenth    11.8-13.3 / 225-264 ms (x17-x22)
//   window: drop of a tenth      14.7-16.2 / 155-173 ms (x9.6-x11.8)
// The delete is the row left above x15, its reference at x14.5-x17 beside it: a profile at both
// sizes shows each of its parts (Qt's take and insertion of the rows, the snapshot of the undo
// step, the manager's take, the selection of the first row) grow x8-x14 on its own, each touching
// all n rows or objects once; at 10^5 they no longer fit the caches.
//
// Figures, 2026-12-29, the object window's import and undo rows (ms at 10^4 / 10^5; load 12-26 from
// seven other sessions, pinned to one core, taskset -c 4). Before = 40aea800 (02:05, one run of two
// iterations): every new row joined the tree before it was filled, and every reused row set its
// own selection. After = rows filled before they join the tree, the selection set once (02:51,
// medians of three repetitions of two iterations):
//   window import of points       before 113 / 1,165;  after 87.8 / 938 (x10.7)
//   model import of points        70.1 / 758 (x10.8), the reference of the row above
//   window undo of a delete of all before 65.4 / 777; after 49.7 / 620 (x12.5); the model's undo
//                                 69.9 / 555 (x7.9)
//   window import of short lines  before 167 / 1,699, 7.1 KB kept a line; after 115 / 1,341 (x11.7),
//                                 3.5 KB a line (a tessellator made for areas only, reduced copies
//                                 of positions and bridge values only)
// The rest of the loops in the same after-run: window lock of all 7.3 / 83 (x11.3), delete of a tenth
// 9.9 / 148 (x15.0), drop of a tenth 7.0 / 116 (x16.5), hash set and vector 0.63 / 8.5 (x13.5).
//
// Figures, 2026-12-31 20:17-21:10, load 7-14, pinned to one core (taskset -c 9), CPU time; medians
// of the medians of five repetitions of two to seven runs of each build in turn (ms at 10^4 / 10^5);
// before = main at 6aee52fa, after = the drop keeping the moved rows selected, an undo moving
// objects back between lists (not making them anew) and letting its states go:
//   window drop of every row into a folder  before 20.9 / 297 (x14.2); after 26.1 / 359 (x13.8)
//   window undo of that drop                before 79.6 / 904 (x11.4), the 10^5 points made anew;
//                                           after 105 / 1,191 (x11.3), the same objects back
//   heap held right after that undo, its step still on the stack: before 35.3 MB at 10^5 (3.6 at
//                                           10^4), after 0.0; after the undo of a delete of all
//                                           before 34.6 MB (3.5), after 0.0
//   window undo of a delete of all          before 50.7 / 594 (x11.7); after 50.2 / 604 (x12.0)
//   window drop of a tenth                  before 10.3 / 123 (x12.0); after 11.5 / 143 (x12.4)
//   window undo of a drop of a tenth        before 17.8 / 183 (x10.3); after 79.2 / 863 (x10.9): the
//                                           moved rows stay selected, and the rebuild makes the last
//                                           of them current, for which the view lays out every row above it
//   window delete of a tenth                before 10.3 / 153 (x14.8); after 11.5 / 144 (x12.5)
//   window lock of all                      before 7.2 / 74 (x10.3); after 7.3 / 84 (x11.4)
//   move of every tenth                     before 0.88 / 11.1 (x12.6); after 0.84 / 11.3 (x13.4)
//   undo of a move of a tenth               before 11.3 / 132 (x11.7); after 11.7 / 133 (x11.4)
//   compiled drawables removed in order     before 0.158 / 2.69 (x17.0); after 0.151 / 2.64 (x17.4);
//                                           own-place reference 0.047 / 0.83 (x17.6)
//   compiled drawables removed shuffled     before 0.295 / 11.1 (x37.7); after 0.273 / 10.5 (x38.6);
//                                           own-place reference 0.041 / 1.56 (x38.3)
//   references: hash set and vector         0.65 / 8.85 (x13.6)
// The move and the removals count the same instructions per object at both sizes (callgrind: the
// move of every tenth 6.25 M / 62.3 M instructions, x9.97, the shuffled removal 3.94 M / 39.4 M,
// x10.0): what grows beyond x10 is the memory they touch, each moved object and its two drawables,
// each removed drawable and the one that takes its place, which at 10^5 no longer stays in the
// caches that the machine's other work leaves them.
//
// Figures, 2026-12-31 22:04, bench/figures.sh on 2 of the 15 cores at nice 19, load 4.6 to 10, main
// at aef99285 (ms at 10^4 / 10^5): undo of a delete of all 36.3 / 444 (x12.2), of a move of a tenth
// 12.2 / 136 (x11.1); every tenth moved 0.83 / 10.1 (x12.2) beside the hash set and vector's 0.66 /
// 9.0 (x13.8); the window's change of all 7.6 / 82 (x10.8), delete of a tenth 10.3 / 147 (x14.2),
// drop of a tenth 11.4 / 129 (x11.3), their undos 26.8 / 304 (x11.3) and 79.8 / 843 (x10.6), the drop
// of every row into a folder 28.0 / 427 (x15.2), its undo 113 / 1,283 (x11.4), the undo of a delete of
// all 51.3 / 649 (x12.6); imports of points 141 / 1,428 (x10.1; the model 115 / 1,046), of short lines
// 130 / 1,345 (x10.3); compiled drawables removed in order 0.168 / 2.23 (x13.3), shuffled 0.281 / 11.5
// (x40.9) beside the own-place reference's 0.036 / 0.64 (x17.7) and 0.039 / 1.15 (x29.6).
// The same rows pinned to an idle core (taskset -c 3, medians of five repetitions), before and after
// the queue index moved beside the drawable's places (one cache line a removal instead of two): the
// drop of every row into a folder 32.2 / 405 (x12.6), its undo 109 / 1,230 (x11.3); removed in order
// 0.287 / 3.45 (x12.0) -> 0.160 / 2.34 and 0.161 / 2.01 (x14.6, x12.5), shuffled 0.406 / 16.5 (x40.6)
// -> 0.259 / 9.56 and 0.262 / 9.00 (x36.9, x34.4); the own-place reference in order 0.062 / 0.945
// (x15.2) and 0.060-0.062 / 0.899-1.01 (x15.0-16.3), shuffled 0.044 / 1.52 (x34.5) and 0.036-0.037 /
// 1.54 (x41.6-42.8).
