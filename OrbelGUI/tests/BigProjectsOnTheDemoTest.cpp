// Large projects in the main window on the demo installation, driven through the X server as a user
// does: a file of many points imported by Ctrl+I, every row selected from the first one with
// Shift+End and deleted with Shift+Del, the delete undone with Ctrl+Z; a file of many short lines
// imported. Each step at ten times the size may take at most fifteen times as long (a guard against
// a loop over every object per object, not a timing test: the views' frames after each step count
// with the step), the map paints only while what it shows changes, and a short line of five points
// keeps less than 12 KB.
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/objectmanager/ObjectListView.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "app/IdleLoop.h"
#include "app/ShellState.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathQuadTile.h"
#include "geoobjects/path/PathQuadtree.h"
#include "geoobjects/path/PathSegment.h"
#include "testsupport/TempFolder.h"
#include "views/Viewer2D.h"
#include "views/Win2D.h"
#include "views/tests/ViewTestSupport.h"

#include "MainWindowOnInstallation.h"
#include "XUserInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace big_projects_on_the_demo_test {

using namespace mainwindowtest;
using viewtest::within;

// The window with the program's frame driver, which draws the views after each change.
WinPyrel* demoMainWindow()
{
    static TempFolder user("big-projects");
    WinPyrel* w = mainWindowOnTheDemo(user);
    static IdleLoop* frames = nullptr;
    if (w && !frames) {
        frames = new IdleLoop;
        frameTimer()->start(0);
    }
    return w;
}

// Runs the event loop until the condition holds and then until no pass of it has taken more than
// 30 ms for two seconds (the frames after a change drawn): the seconds the program worked
// meanwhile, the sum of its passes that took more than 2 ms (an idle pass takes microseconds); -1
// when the condition does not hold within ten minutes.
double busyUntilSettled(const std::function<bool()>& condition)
{
    QElapsedTimer since;
    since.start();
    qint64 worked = 0;
    qint64 lastLong = 0;
    const auto pass = [&] {
        const qint64 start = since.elapsed();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const qint64 took = since.elapsed() - start;
        if (took > 2)
            worked += took;
        if (took > 30)
            lastLong = since.elapsed();
    };
    while (!condition()) {
        if (since.elapsed() > 600000)
            return -1;
        pass();
    }
    lastLong = since.elapsed();
    while (since.elapsed() - lastLong < 2000)
        pass();
    return worked / 1000.0;
}

// Gives the file to every file dialog.
class FileGivingPrompter : public CancellingPrompter {
public:
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&) override { return { file }; }
    QString file;
};

// The kth position of the ith object, on a grid over the demo's map that the start view shows.
QByteArray coordinates(int i, int k)
{
    const double longitude = 9.02 + 0.14 * (i % 400) / 400 + 2e-5 * k;
    const double latitude = 48.75 + 0.09 * (i / 400 % 400) / 400 + 1e-5 * k;
    return QByteArray::number(longitude, 'f', 7) + "," + QByteArray::number(latitude, 'f', 7) + ",0";
}

// A KML file as the program writes its points: a name, the sign text as the description and a style.
QByteArray pointsKml(int n)
{
    QByteArray kml
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n";
    for (int i = 0; i < n; ++i) {
        const QByteArray name = "Hütte " + QByteArray::number(i);
        kml += "  <Placemark>\n    <name><![CDATA[" + name + "]]></name>\n    <description><![CDATA[" + name
            + "]]></description>\n    <Style>\n      <LabelStyle>\n        <color>ff0000ff</color>\n"
              "      </LabelStyle>\n    </Style>\n    <Point>\n      <coordinates>"
            + coordinates(i, 0) + "</coordinates>\n    </Point>\n  </Placemark>\n";
    }
    return kml + "</Document>\n</kml>\n";
}

// n lines of five points each.
QByteArray linesKml(int n)
{
    QByteArray kml
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n";
    for (int i = 0; i < n; ++i) {
        kml += "  <Placemark>\n    <name>Weg " + QByteArray::number(i)
            + "</name>\n    <LineString>\n      <coordinates>";
        for (int k = 0; k < 5; ++k)
            kml += coordinates(i, k) + " ";
        kml += "</coordinates>\n    </LineString>\n  </Placemark>\n";
    }
    return kml + "</Document>\n</kml>\n";
}

// The bytes the heap holds now.
double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

class BigProjectsOnTheDemo : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
        w = demoMainWindow();
        ASSERT_NE(w, nullptr) << "the demo product list";
        ASSERT_TRUE(showActive(w));
        w->slot2D(true);
        manager = GeoObjectManager::instance();
        tree = w->objectPanel()->objectTree;
        clearProject();
        old = setPrompter(&files);
    }
    void TearDown() override
    {
        setPrompter(old);
        clearProject();
    }
    void clearProject()
    {
        QtUndoStack::instance()->clear();
        manager->clear();
        QCoreApplication::processEvents();
        // What the project's rows and views left to be deleted goes now, not while the next step
        // is measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Writes the file and imports it by Ctrl+I; the seconds until its objects are in the list.
    double import(const QByteArray& bytes, int objects)
    {
        files.file = QString::fromStdString(folder.file("Hütten.kml"));
        QFile out(files.file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return -1;
        out.close();
        if (!xinput::focusWindow(w->winId()) || !xinput::press("i", { "Control_L" }))
            return -1;
        return busyUntilSettled(
            [&] { return tree->topLevelItemCount() == objects && !QApplication::overrideCursor(); });
    }

    // The first row clicked, then Shift+End and Shift+Del; the seconds until the list is empty.
    double deleteAll()
    {
        tree->scrollToTop();
        QCoreApplication::processEvents();
        const QRect first = tree->visualItemRect(tree->topLevelItem(0));
        xinput::clickWidget(tree->viewport(), first.center());
        if (!within([&] { return tree->currentItem() == tree->topLevelItem(0); }, 20000))
            return -1;
        if (!xinput::press("End", { "Shift_L" }))
            return -1;
        const int n = tree->topLevelItemCount();
        if (busyUntilSettled([&] { return tree->selectedItems().size() == n; }) < 0)
            return -1;
        if (!xinput::press("Delete", { "Shift_L" }))
            return -1;
        return busyUntilSettled([&] { return tree->topLevelItemCount() == 0 && manager->topLevelCount() == 0; });
    }

    // Ctrl+Z; the seconds until the rows are back.
    double undo(int objects)
    {
        if (!xinput::press("z", { "Control_L" }))
            return -1;
        return busyUntilSettled(
            [&] { return tree->topLevelItemCount() == objects && manager->topLevelCount() == objects; });
    }

    TempFolder folder { "big-projects-files" };
    FileGivingPrompter files;
    Prompter* old = nullptr;
    WinPyrel* w = nullptr;
    GeoObjectManager* manager = nullptr;
    ObjectListView* tree = nullptr;
};

TEST_F(BigProjectsOnTheDemo, ImportDeleteAndUndoOfTenTimesThePointsTakeAtMostFifteenTimesAsLong)
{
    struct Step {
        double seconds = 0;
        int paints = 0; // of the map
    };
    struct Times {
        Step import, remove, undo;
    };
    Viewer2D* map = w->win2D()->view();
    // The step's seconds (below 0 when it did not end) and the map's paints meanwhile: those the
    // program made. The expose paints that other tests' windows on the same X server cause are not
    // counted.
    const auto programPaints = [map] { return map->paintCount() - map->exposedPaintCount(); };
    const auto run = [&](Step& step, const std::function<double()>& action) {
        const int before = programPaints();
        step.seconds = action();
        step.paints = programPaints() - before;
        return step.seconds >= 0;
    };
    const int sizes[] = { 1000, 10000 };
    Times times[2];
    for (int s = 0; s < 2; ++s) {
        const int n = sizes[s];
        Times& t = times[s];
        ASSERT_TRUE(run(t.import, [&] { return import(pointsKml(n), n); })) << n << " points not imported";
        EXPECT_EQ(tree->topLevelItem(n - 1)->text(0), QStringLiteral("Hütte %1").arg(n - 1));
        ASSERT_TRUE(run(t.remove, [&] { return deleteAll(); })) << n << " points not deleted";
        ASSERT_TRUE(run(t.undo, [&] { return undo(n); })) << n << " points not back";
        EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Hütte 0"));
        EXPECT_EQ(ObjectListView::objectOfItem(tree->topLevelItem(n - 1)), manager->topLevelAt(n - 1));
        std::printf("%d points: import %.2f s, delete %.2f s, undo %.2f s; map paints %d, %d, %d\n", n,
            t.import.seconds, t.remove.seconds, t.undo.seconds, t.import.paints, t.remove.paints, t.undo.paints);
        // The map paints when what it shows changed and while the new signs fade in (ten frames at
        // most), not again and again after: each paint of a large project takes long. The delete
        // is a click, a key to select and a key to delete.
        EXPECT_LE(t.import.paints, 12) << n;
        EXPECT_LE(t.remove.paints, 4) << n;
        EXPECT_LE(t.undo.paints, 12) << n;
        clearProject();
    }
    // A tenth of a second is the resolution that the small run's steps are held to.
    const auto ratio
        = [](const Step& small, const Step& large) { return large.seconds / std::max(small.seconds, 0.1); };
    EXPECT_LE(ratio(times[0].import, times[1].import), 15.0);
    EXPECT_LE(ratio(times[0].remove, times[1].remove), 15.0);
    EXPECT_LE(ratio(times[0].undo, times[1].undo), 15.0);
}

TEST_F(BigProjectsOnTheDemo, TenTimesTheShortLinesTakeAtMostFifteenTimesAsLongAndUnderTwelveKilobytesEach)
{
    // Imports n lines into the empty project: the seconds (below 0 when the import did not end) and
    // the heap it keeps a line.
    const auto importLines = [&](int n, double& perLine) {
        const QByteArray kml = linesKml(n);
        malloc_trim(0);
        const double before = heapInUse();
        const double seconds = import(kml, n);
        perLine = (heapInUse() - before) / n;
        auto* last = seconds < 0 ? nullptr : dynamic_cast<Path*>(manager->topLevelAt(n - 1));
        EXPECT_NE(last, nullptr) << n << " lines not imported";
        if (last) {
            EXPECT_EQ(last->pointCount(), 5);
        }
        std::printf("%d lines: import %.2f s, %.0f bytes a line\n", n, seconds, perLine);
        clearProject();
        return last ? seconds : -1;
    };
    const int sizes[] = { 1000, 10000 };
    double seconds[2] = {};
    double perLine[2] = {};
    for (int s = 0; s < 2; ++s)
        ASSERT_GE(seconds[s] = importLines(sizes[s], perLine[s]), 0);
    EXPECT_LE(seconds[1] / std::max(seconds[0], 0.1), 15.0);
    // The line, its drawables, its row, the GL driver's room for its band in a frame: 4.9 KB
    // measured; 8.8 KB with its 3D pieces (tiles and reduced copies per level) built while the 3D
    // view was not shown, 9.9 KB with reduced copies that kept the geographic positions and a GL
    // state saved around each band, 17.8 KB with a tessellator per line and full point copies.
    // What else the program holds at the moment of measurement (a frame's buffers, caches filled or
    // freed meanwhile) varies by megabytes with the machine's load, the lines' own bytes do not: a
    // measurement over the bound is made again, and the least of up to three counts.
    double least = perLine[1];
    for (int again = 0; again < 2 && least >= 12000.0; ++again) {
        double more = 0;
        ASSERT_GE(importLines(sizes[1], more), 0);
        least = std::min(least, more);
    }
    EXPECT_LT(least, 12000.0);
}

TEST_F(BigProjectsOnTheDemo, LinesImportedBesideTheMapGetTheir3DPiecesWhenThe3DViewShows)
{
    // Pieces of the line in 3D tiles, and of those the ones drawn (their ribbon compiled).
    const auto pieces = [](const Path& line, int& drawn) {
        int count = 0;
        drawn = 0;
        line.quadtree()->forEachTile([&](PathQuadTile& tile) {
            for (const std::unique_ptr<PathSegment>& segment : tile.segments()) {
                ++count;
                drawn += segment->displayList() != 0 ? 1 : 0;
            }
        });
        return count;
    };
    const int n = 100;
    ASSERT_GE(import(linesKml(n), n), 0);
    auto* line = dynamic_cast<Path*>(manager->topLevelAt(0));
    ASSERT_NE(line, nullptr);
    int drawn = 0;
    EXPECT_EQ(pieces(*line, drawn), 0) << "the 3D view has not shown: no pieces kept";
    w->slot3D(true);
    // Every line is cut into its pieces on the first frames that show the 3D view, and the ones in
    // the view are drawn.
    EXPECT_TRUE(within([&] { return pieces(*line, drawn) > 0 && drawn > 0; }, 20000))
        << pieces(*line, drawn) << " pieces, " << drawn << " drawn";
    auto* last = dynamic_cast<Path*>(manager->topLevelAt(n - 1));
    ASSERT_NE(last, nullptr);
    EXPECT_GT(pieces(*last, drawn), 0);
    w->slot2D(true);
}

} // namespace big_projects_on_the_demo_test
