// Frames per second of the 2D map view over the demo raster (the demo installation's 2048 x 2048
// JPEG 2000 map of 12800 x 12800 units) in a window of 1920 x 1080 pixels, at one map pixel per
// screen pixel (about 40 texture tiles of 256 x 256), with the overlays off and on (coordinate grid
// with its labels, scale bar, GPS marker), beside glmark2's texture scene ("glmark2 --off-screen -s
// 1920x1080 -b texture", Debian package glmark2-x11) on the same X server and renderer. A frame is the
// view's paint (camera to the quadtree mediator, the display manager's redraw, the buffer swap) and
// glFinish, after every tile has arrived. The vs_glmark2 columns are the view's frame rate over
// glmark2's. glmark2 draws a scene of its own and gives only its frame rate, so nothing of it is
// compared; the answer checked is the view's frames: the map fills the view, and the overlays change
// a part of it (mapFillsTheView, compareFrames). Needs an X server of that size: xvfb-run -a -s "-screen 0 1920x1080x24
// -noreset" build/bench/view2d_frames. Without glmark2 its row is skipped; VENTORA_GLMARK2 names another glmark2
// program.
//
// Where a frame's time goes (Mesa llvmpipe, taskset to two cores, load 13-18): the rasterizer
// threads' shader code and the driver take nine tenths of the samples, the program's own drawing
// calls a few hundredths. Taking parts out (one session, 20 fps as drawn): without the map tiles
// 98 fps, tiles with a linear instead of the trilinear mipmap filter 26 fps, with the nearest texel
// 34 fps, without the background 25 fps, without the depth test 22 fps: the texturing of the
// screenful of tiles is the frame. The tiles and the screen images are drawn from client vertex
// arrays now (the frame read back is the same byte for byte, overlays off and on); beside the
// earlier build, alternating, medians of three rounds (load 2-7): overlays off 16.4 -> 22.9 fps,
// on 22.9 -> 22.8 fps, glmark2's texture scene 202-290 fps; the rounds of one build differ more
// than the builds (15.9 to 32.1 fps).
//
// SelectedTrackFrames: the same view with a track of 10^5 and 10^6 points mostly off the screen,
// selected (its point markers and kilometre ticks) beside the track not selected as the reference;
// a selected track draws only the markers that can reach the view (769 and 7699 of its points here),
// and its frame equals the one with every marker drawn. Three runs (load 4-7, ms per frame,
// selected / reference): 10^5 points 27.1 / 23.8, 21.7 / 18.2, 23.6 / 19.0; 10^6 points 123 / 99.8,
// 137 / 103, 151 / 107: x4.5-6.4 per x10 (the reference x4.2-5.6). With every marker drawn, as a
// selected track was drawn before: 57.7 ms at 10^5 and 508 ms at 10^6 points (reference 22.9 / 128).
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 7, medians of three repetitions; Mesa llvmpipe under Xvfb):
// overlays off 25.1 frames a second, on 22.8, glmark2's texture scene 105 (0.25 and 0.23 times); the
// selected track 51.7 ms a frame at 10^5 and 156 ms at 10^6 points beside 50.8 and 125 ms not
// selected. The figures above are those of the days they name.
#include "Glmark2.h"
#include "QtApplication.h"
#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "app/demo/DemoInstallation.h"
#include "engine3d/core/Camera.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/terrain/QuadTreeMediator.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathDrawable2D.h"
#include "geoobjects/path/PathPoint.h"
#include "views/CoordGrid.h"
#include "views/Overlay2DDraw.h"
#include "views/ScaleInfo.h"
#include "views/Viewer2D.h"

#include "testsupport/TempFolder.h"

#include <GL/gl.h>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace {

constexpr int width = 1920;
constexpr int height = 1080;

double glmark2Fps = 0;

// The view on the demo map, made once, every tile loaded.
struct DemoView {
    TempFolder folder { "view2dframes" };
    std::unique_ptr<Viewer2D> view;
    bool ready = false;

    DemoView()
    {
        benchApplication();
        std::string error;
        const QString maps = QString::fromStdString(folder.path().string());
        if (!demo::writeMap2D(maps, error))
            return;
        const BBox2D area = demo::demoArea();
        VersionControl* product = VersionControl::instance();
        product->setMapMinX(area.min.x);
        product->setMapMinY(area.min.y);
        product->setMapMaxX(area.max.x);
        product->setMapMaxY(area.max.y);
        product->setMinDist(200);
        product->setMaxDist(40000);
        CoordManager::instance()->setMapSystem(csGK, 3);
        CoordGrid::createInstance();
        ScaleInfo::createInstance();
        const BBox3D extent(P3D(area.min.x, area.min.y, 200), P3D(area.max.x, area.max.y, 40000));
        view = std::make_unique<Viewer2D>(nullptr, "Viewer2D", 0, &extent);
        view->setFixedSize(width, height);
        view->show();
        const QByteArray file = QFile::encodeName(maps + QStringLiteral("/demo.jp2"));
        view->setMapData(file.constData(), area.min, area.max, false);
        // One map pixel (6.25 units) per screen pixel.
        view->setStartView(P3D((area.min.x + area.max.x) / 2, (area.min.y + area.max.y) / 2, 6.25 * height / 2));
        QElapsedTimer timer;
        timer.start();
        int complete = 0;
        while (complete < 3 && timer.elapsed() < 60000) {
            QCoreApplication::processEvents();
            view->updateGL();
            const QuadTreeMediator* mediator = view->quadTreeMediator();
            complete = mediator && !view->needsRepaint() ? complete + 1 : 0;
        }
        ready = complete >= 3 && view->displayOpenGL()->camera().width == width;
    }
};

DemoView& demoView()
{
    return benchKept<DemoView>();
}

// The view on the demo map once it is loaded; null, said to the benchmark, without an X display or
// when the map did not load.
Viewer2D* loadedView(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        benchCannotRun(state, "no X display: run under xvfb-run");
        return nullptr;
    }
    DemoView& data = demoView();
    if (!data.ready) {
        state.SkipWithError("the demo map did not load into a 1920 x 1080 view (X screen too small?)");
        return nullptr;
    }
    return data.view.get();
}

void setOverlays(Viewer2D& view, bool on)
{
    ConfigManager* config = ConfigManager::instance();
    config->map2DGrid = on ? 1 : 0;
    config->map2DMassstab = on ? 1 : 0;
    if (Overlay2DDraw* overlay = view.overlay()) {
        overlay->gpsMarkerShown = on;
        const P3D eye = view.cameraPosition();
        overlay->gpsX = eye.x;
        overlay->gpsY = eye.y;
    }
}

// The last frame of each row (overlays off, on), for the answer: the map fills the view (no pixel of
// the clear colour, a picture of many colours) without the overlays, and the overlays change a part
// of the picture (at least a thousandth, at most a quarter of its pixels) and leave the rest.
QImage frames[2];
const char* const overlayComparison = "the frames with the overlays off and on";

std::string mapFillsTheView(const QImage& frame, const RGBAColor& clear)
{
    if (frame.width() != width || frame.height() != height)
        return "the frame is " + std::to_string(frame.width()) + " x " + std::to_string(frame.height());
    const QRgb background = qRgb(qRound(clear.r * 255), qRound(clear.g * 255), qRound(clear.b * 255));
    long long cleared = 0;
    std::set<QRgb> colours;
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            cleared += (row[x] & 0xffffff) == (background & 0xffffff);
            if (colours.size() < 1000)
                colours.insert(row[x] & 0xffffff);
        }
    }
    if (cleared > 0 || colours.size() < 1000)
        return std::to_string(cleared) + " pixels of the clear colour, " + std::to_string(colours.size()) + " colours";
    return std::string();
}

// The pixels in which two frames of one size differ.
long long differingPixels(const QImage& a, const QImage& b)
{
    long long count = 0;
    for (int y = 0; y < a.height() && y < b.height(); ++y) {
        const QRgb* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width() && x < b.width(); ++x)
            count += (p[x] & 0xffffff) != (q[x] & 0xffffff);
    }
    return count;
}

void compareFrames(benchmark::State& state)
{
    benchSideDone(overlayComparison);
    if (frames[0].isNull() || frames[1].isNull())
        return;
    benchCompared(overlayComparison);
    const long long changed = differingPixels(frames[0], frames[1]);
    const double pixels = static_cast<double>(width) * height;
    state.counters["overlay_share"] = changed / pixels;
    benchAgree(state, changed >= pixels / 1000 && changed <= pixels / 4,
        "the overlays changed " + std::to_string(changed) + " pixels of the map");
}

void Glmark2TextureScene(benchmark::State& state)
{
    benchmarkGlmark2Scene(state, "1920x1080", "texture", glmark2Fps);
}
BENCHMARK(Glmark2TextureScene)->Iterations(1)->Unit(benchmark::kMillisecond);

// Argument 0: overlays off; 1: on.
void View2DFrames(benchmark::State& state)
{
    Viewer2D* loaded = loadedView(state);
    if (!loaded)
        return;
    Viewer2D& view = *loaded;
    setOverlays(view, state.range(0) != 0);
    view.updateGL();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        view.updateGL();
        glFinish();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double fps = seconds > 0 ? static_cast<double>(state.iterations()) / seconds : 0.0;
    state.counters["fps"] = fps;
    if (glmark2Fps > 0)
        state.counters["vs_glmark2"] = fps / glmark2Fps;
    const bool overlays = state.range(0) != 0;
    QImage& frame = frames[overlays ? 1 : 0];
    frame = view.grabFrameBuffer().convertToFormat(QImage::Format_RGB32);
    const std::string differs = overlays ? std::string() : mapFillsTheView(frame, view.displayOpenGL()->clearColor);
    benchAgree(state, differs.empty(), "the map does not fill the view: " + differs);
    compareFrames(state);
    setOverlays(view, false);
}
BENCHMARK(View2DFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A track of 10^5 or 10^6 points in the view over the demo map, mostly off the screen: a loop of 40 km
// radius around the view's centre, and a hundredth of the points on a line 16 km long through the
// centre, of which three quarters lie in the view. Made once per size; the object manager holds it.
struct TrackInView {
    Path* path = nullptr;
    int points = 0;
};

TrackInView& trackInView()
{
    static TrackInView track;
    return track;
}

Path* trackOf(int points, const P3D& centre)
{
    TrackInView& track = trackInView();
    if (track.points == points)
        return track.path;
    GeoObjectManager* manager = GeoObjectManager::instance();
    manager->clear();
    auto* path = new Path(Path::lineType);
    const int crossingFrom = points / 2;
    const int crossing = points / 100;
    for (int i = 0; i < points; ++i) {
        PathPoint p;
        if (i >= crossingFrom && i < crossingFrom + crossing) {
            p.setPosition(P2D(centre.x - 8000 + 16000.0 * (i - crossingFrom) / crossing, centre.y + 100));
        } else {
            const double angle = 2 * M_PI * i / points;
            p.setPosition(P2D(centre.x + 40000 * std::cos(angle), centre.y + 40000 * std::sin(angle)));
        }
        path->appendPoint(p, true);
    }
    path->updateGeometry(false);
    path->setPathColor(2, RGBAColor(0.8f, 0.1f, 0.1f));
    path->setPointColor(2, RGBAColor(1, 1, 0));
    path->setAlpha(2, 1.0);
    manager->addObject(path);
    track = { path, points };
    return path;
}

QImage viewFrame(Viewer2D& view)
{
    view.updateGL();
    glFinish();
    return view.grabFrameBuffer().convertToFormat(QImage::Format_RGB32);
}

// The frame once the view has settled: a track just made fades in over its first frames, a map tile
// may still be on its way (an ancestor's texture stands in for it, and on a loaded machine two frames
// in a row can show the stand-in), and a row run for a short minimum time may have drawn only one
// of them. Settled: the view owes no repaint and two frames are alike in a row.
QImage settledFrame(Viewer2D& view)
{
    QImage last = viewFrame(view);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000) {
        QCoreApplication::processEvents();
        QImage now = viewFrame(view);
        if (now == last && !view.needsRepaint())
            break;
        last = std::move(now);
    }
    return last;
}

// Argument 0: the track's points; 1: the track selected (its point markers and kilometre ticks
// drawn), 0 not (the reference). Before the timed frames of a selected track, the frame is drawn once
// with every marker and compared with the program's, pixel for pixel; it must differ from the frame
// of the track not selected.
void SelectedTrackFrames(benchmark::State& state)
{
    Viewer2D* loaded = loadedView(state);
    if (!loaded)
        return;
    Viewer2D& view = *loaded;
    setOverlays(view, false);
    Path* path = trackOf(static_cast<int>(state.range(0)), view.cameraPosition());
    PathDrawable2D* drawable = path->pathDrawable2D();
    const bool selected = state.range(1) != 0;
    if (selected) {
        path->setSelected(false);
        const QImage plain = settledFrame(view);
        path->setSelected(true);
        drawable->setDrawEveryMarker(true);
        const QImage uncut = settledFrame(view);
        drawable->setDrawEveryMarker(false);
        const QImage culled = settledFrame(view);
        benchAgree(state, culled == uncut && culled != plain,
            culled == uncut ? "the selected track's frame is that of the track not selected"
                            : "the frame differs from the one with every marker drawn in "
                    + std::to_string(differingPixels(culled, uncut)) + " pixels");
    }
    path->setSelected(selected);
    view.updateGL();
    for (auto _ : state) {
        view.updateGL();
        glFinish();
    }
    state.counters["markers"] = selected ? drawable->markersDrawn() : 0;
    path->setSelected(false);
}
BENCHMARK(SelectedTrackFrames)
    ->Args({ 100000, 0 })
    ->Args({ 100000, 1 })
    ->Args({ 1000000, 0 })
    ->Args({ 1000000, 1 })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv);
}
