// The profile window of one long track at 10^4 to 10^6 points (a metre apart, with heights and a
// time stamp a second, as a receiver records them): its opening (showProfile: the series built, the
// curves made, the charts drawn), without smoothing and with the smoothing slider one step up, and a
// redraw of its charts at another size, beside a plain
// reference over the same points: every point copied once and one line drawn through all of them
// into a picture of a chart's size. Checked untimed: one path charted, its height curve holding
// every sample, the length the track has.
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 9, medians of three repetitions), at 10^4, 10^5 and 10^6
// points: opening without smoothing 27.1, 75.1, 768 ms; with smoothing at 65 m 46.4, 274, 2875 ms; a
// track without time stamps 46.2, 268, 2733 ms; the redraw of three charts 7.9, 10.6, 24.2 ms, with
// the gradient underlay and circles 18.5, 29.3, 90.4 ms; the reference (copy, one line) 3.0, 32.1, 469
// ms. Earlier figures, each of the day and machine it names: at the end of the file.
#include "OrbelGUI/profile/NQwtPlot.h"
#include "OrbelGUI/profile/ProfileSeries.h"
#include "OrbelGUI/profile/WinProfile.h"
#include "OrbelGUI/profile/WinProfileSelektor.h"
#include "app/config/ConfigHost.h"
#include "app/config/ConfigManager.h"
#include "bench/BenchCheck.h"
#include "bench/QtApplication.h"
#include "engine3d/core/ElevationModel.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "testsupport/TempFolder.h"

#include <QCheckBox>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QSlider>
#include <QTabWidget>

#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double originX = 32500000;
constexpr double originY = 5500000;

// The track of n points in the emptied object list, selected; without stamps its points have no
// time, and the window makes their times from its speeds.
struct Track {
    explicit Track(int n, bool stamped = true)
    {
        CoordManager* coords = CoordManager::instance();
        coords->reset();
        coords->setMapSystem(csUTM, 32);
        coords->setSceneSystem(csUTM, 32);
        coords->setSceneOrigin(originX, originY);
        ElevationModel::instance()->clear();
        manager->clear();
        path = new Path(Path::lineType);
        path->setName(QStringLiteral("Runde"));
        const QDateTime start(QDate(2008, 3, 17), QTime(8, 0), Qt::UTC);
        for (int i = 0; i < n; ++i) {
            PathPoint point;
            point.setPosition(originX + i, originY);
            point.setHeight(400 + std::abs(i % 200 - 100));
            if (stamped)
                point.setDateTime(start.addSecs(i));
            path->appendPoint(point, true);
        }
        manager->addObject(path);
        path->setSelected(true);
    }
    ~Track() { manager->clear(); }
    GeoObjectManager* manager = GeoObjectManager::instance();
    Path* path = nullptr;
};

QApplication& application()
{
    return benchApplication("offscreen");
}

// The user's configuration folder, where the window keeps its speed profiles: a scratch one.
class ScratchConfigHost : public ConfigHost {
public:
    ScratchConfigHost()
        : previous(ConfigManager::instance()->host())
    {
        ConfigManager::instance()->setHost(this);
    }
    ~ScratchConfigHost() override { ConfigManager::instance()->setHost(previous); }
    bool hasProduct() const override { return true; }
    QString userConfigFolder() const override { return folder; }
    QString userConfigFile() const override { return QStringLiteral("Ventora"); }
    QString defaultConfigFile() const override { return QString(); }
    int languageCount() const override { return 0; }
    const ProductLanguage* languageEntry(int) const override { return nullptr; }
    QString projectBase() const override { return folder; }
    QString importBase() const override { return folder; }
    QString exportBase() const override { return folder; }
    void showWarning(const QString&, const QString&) override { }

private:
    TempFolder scratch { "profile-window" };
    const QString folder = QString::fromStdString(scratch.path().string()) + QLatin1Char('/');
    ConfigHost* previous;
};

// The window as the program opens it, at a size of a screen's.
struct Window {
    explicit Window(int n, bool stamped = true)
        : track(n, stamped)
    {
        window.resize(1200, 900);
    }
    // One path charted, its height curve (the first, before a curve of symbols) with every sample,
    // as long as the track.
    bool chartsTheTrack() const
    {
        if (window.selectorList().size() != 1)
            return false;
        const ProfileSeries* series = window.selectorList().at(0)->series();
        const QwtPlotItemList curves = window.chart(0)->itemList(QwtPlotItem::Rtti_PlotCurve);
        return !curves.isEmpty()
            && static_cast<int>(static_cast<QwtPlotCurve*>(curves.at(0))->dataSize()) == series->sampleCount()
            && std::abs(series->length2D() - (track.path->pointCount() - 1)) < 0.5;
    }
    QApplication& app = application(); // before the window
    ScratchConfigHost config; // until after the window, which saves into it as it closes
    Track track;
    WinProfile window;
};

// The opening; with a second argument, the smoothing slider one step up (65 m) before; with a
// third of 0, of a track without time stamps.
void BM_OpenProfileWindow(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Window w(n, state.range(2) != 0);
    // Without: the width of 0 that the settings start with, no smoothing.
    if (state.range(1) > 0)
        w.window.sliderFilter->setValue(static_cast<int>(state.range(1)));
    bool agree = true;
    for (auto _ : state) {
        w.window.showProfile();
        QCoreApplication::processEvents();
        state.PauseTiming();
        agree = agree && w.chartsTheTrack();
        w.window.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    benchAgree(state, agree, "the window does not chart the track with every sample");
    state.counters["points"] = n;
}

// The shown charts drawn anew at two sizes in turn (the window resized); with a second argument the
// height profile with its gradient underlay ("Höhenprofil mit Steigungsfärbung") and a circle at
// every point of the track.
void BM_RedrawProfileCharts(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Window w(n);
    w.window.showProfile();
    QCoreApplication::processEvents();
    if (state.range(1)) {
        w.window.checkOnlyOneAccel->setChecked(true);
        w.window.selectorList().at(0)->setMarker(2);
        w.window.tabWidget->setCurrentIndex(0);
        w.window.tabWidget->setCurrentIndex(2);
        QCoreApplication::processEvents();
    }
    bool agree = w.chartsTheTrack();
    bool wide = false;
    for (auto _ : state) {
        w.window.resize(wide ? 1200 : 1000, 900);
        for (int k = 0; k < 3; ++k)
            w.window.chart(k)->canvas()->repaint();
        wide = !wide;
    }
    agree = agree && w.chartsTheTrack();
    benchAgree(state, agree, "the window does not chart the track with every sample");
    state.counters["points"] = n;
}

// The reference: the track's points copied once and one line through all of them drawn into a
// picture of a chart's size.
void BM_ReferenceCopyAndLine(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Track track(n);
    application();
    QImage picture(1100, 240, QImage::Format_RGB32);
    bool agree = true;
    for (auto _ : state) {
        std::vector<PathPoint> copies;
        copies.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            copies.push_back(*track.path->pointAt(i));
        QPolygonF line;
        line.reserve(n);
        for (const PathPoint& p : copies)
            line << QPointF((p.position().x - originX) * 1100 / n, 240 - (p.height() - 380) * 2);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setPen(QPen(Qt::red, 1));
        painter.drawPolyline(line);
        agree = agree && static_cast<int>(copies.size()) == n;
    }
    benchAgree(state, agree, "the reference lost points");
    state.counters["points"] = n;
}

} // namespace

BENCHMARK(BM_OpenProfileWindow)
    ->ArgsProduct({ { 10000, 100000, 1000000 }, { 0, 1 }, { 1 } })
    ->ArgsProduct({ { 10000, 100000, 1000000 }, { 0 }, { 0 } })
    ->ArgNames({ "n", "slider", "stamped" })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_RedrawProfileCharts)
    ->ArgsProduct({ { 10000, 100000, 1000000 }, { 0, 1 } })
    ->ArgNames({ "n", "decorated" })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);
BENCHMARK(BM_ReferenceCopyAndLine)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv);
}

// Figures, 2026-12-29 03:45-03:48, load 5-9, pinned to one core (taskset -c 9), min / median / max of
// three repetitions at 10^4, 10^5 and 10^6 points; before = main at a12e6b1e (every sample drawn),
// after = at most four samples a pixel column, the underlay one area a column, symbols once a
// pixel, the samples in one block:
//   opening, no smoothing        before 28.6 / 33.1 / 35.5, 83.6 / 87.0 / 99.1, 656 / 678 / 766 ms;
//                                after 27.5 / 28.6 / 34.4, 74.5 / 78.4 / 93.8, 667 / 705 / 707 ms (x2.7, x9.0)
//   opening, smoothing at 65 m   before 46.7 / 47.2 / 47.3, 279 / 281 / 281, 2739 / 2772 / 2804 ms;
//                                after 47.7 / 48.6 / 48.6, 274 / 275 / 288, 2732 / 2751 / 2811 ms (x5.7, x10.0)
//   redraw of three charts       before 8.18 / 8.19 / 8.34, 14.3 / 14.6 / 15.0, 107 / 109 / 109 ms;
//                                after 8.05 / 8.11 / 8.12, 10.4 / 10.4 / 10.5, 23.6 / 24.0 / 24.4 ms (x1.3, x2.3)
//   the same with the gradient   before 28.7 / 29.8 / 31.0, 167 / 167 / 169, 1273 / 1313 / 1319 ms;
//   underlay and circles         after 15.2 / 15.3 / 15.3, 29.0 / 29.7 / 30.5, 93.2 / 97.4 / 101 ms (x1.9, x3.3)
//   reference (copy, one line)   3.02 / 3.04 / 3.10, 31.6 / 32.0 / 32.2, 455 / 458 / 460 ms (x10.5, x14.3)
// The opening is the series built twice (the change check sees new samples at the first two updates)
// and the curves' arrays; the charts' drawing is a small part of it without the underlay.
// A track without time stamps, whose times the window makes from its speeds (2026-12-31, load 16,
// `taskset -c 14 build/bench/profile_window --benchmark_filter=BM_OpenProfileWindow` on the shared
// 15-core machine), opening without smoothing at 10^4, 10^5 and 10^6 points: before (each made time
// a local time, the zone file looked at on disk each time) 248 / 2250 / 22386 ms; after (the start's
// offset fixed, each time plain arithmetic) 49.9 / 284 / 2861 ms (x5.7, x10.1). The same opening
// of the stamped track 35.8 / 101 / 822 ms.
