// Frames per second of a camera flight through the whole 3D map view on the demo terrain (the demo
// installation's heightfield tile set of 12800 x 12800 units, four stored levels of 65 x 65 samples,
// textured with its 2048 x 2048 JPEG 2000 map; the gradient sky, the lights, the navigation rose and
// the overview inset of its settings file) in a window of 1920 x 1080 pixels, beside glmark2's
// terrain scene ("glmark2 --off-screen -s 1920x1080 -b terrain", Debian package glmark2-x11) on the
// same X server and renderer. The flight manager flies the camera round a square of 8800 units at
// 1200 units a second (speed setting 100), 30 frames a second of flight time, so the terrain keeps
// refining and loading tiles on the tile set's loader thread as in the program. A frame is one pass
// of the event loop and one flight step (the camera placed over the terrain, the view's paint: camera
// to the quadtree mediator, the display manager's redraw, the buffer swap) and glFinish. The vs_glmark2 column is the
// flight's frame rate over glmark2's. glmark2 draws a terrain of its own and gives only its frame rate, so nothing of
// it is compared; the answer checked is the flight's: its steps of the frames add up to the distance that the
// flight's speed and the frames' flight time give, and the camera follows it at its look-ahead. Needs an X server of
// that size: xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" build/bench/view3d_flight. Without glmark2 its row is
// skipped; VENTORA_GLMARK2 names another glmark2 program.
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 7 to 10, medians of three repetitions; Mesa llvmpipe under
// Xvfb): the flight 12.7 frames a second, glmark2's terrain 2 (6.3 times); the flight's steps 0.985 of
// the speed's way (the flown distance is kept in whole units). Earlier, on 8 shared cores: at a load
// of 10 to 14 the flight 33.2 frames a second, glmark2's terrain 7 (4.7 times); at a load of 16 to 18,
// 10.2 and 2 (5.1 times).
#include "Glmark2.h"
#include "QtApplication.h"
#include "app/ShellState.h"
#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "app/demo/DemoInstallation.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/terrain/QuadTreeMediator.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "platform/registry/Registry.h"
#include "views/FlightManager.h"
#include "views/WVentora.h"

#include "testsupport/TempFolder.h"

#include <GL/gl.h>
#include <QDir>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

constexpr int width = 1920;
constexpr int height = 1080;
constexpr int frameMilliseconds = 33;

double glmark2Fps = 0;

// The seconds the flight runs at least: 10, or VENTORA_VIEW3D_FLIGHT_SECONDS (0.1 for a brief check).
const double flightSeconds = [] {
    const char* seconds = std::getenv("VENTORA_VIEW3D_FLIGHT_SECONDS");
    return seconds && std::atof(seconds) > 0 ? std::atof(seconds) : 10.0;
}();

// The demo installation with its product read, the view on its 3D data basis, the flight's line.
struct DemoScene {
    TempFolder folder { "view3dflight" };
    std::unique_ptr<WVentora> view;
    std::unique_ptr<Path> square;
    QTime clock { 10, 0 };
    bool ready = false;

    DemoScene()
    {
        benchApplication();
        const QString root = QString::fromStdString(folder.file("Ventora"));
        const std::string registryFolder = folder.file("registry");
        setenv("VENTORA_REGISTRY_DIR", registryFolder.c_str(), 1);
        platform::Registry registry(registryFolder);
        demo::InstallationOptions options;
        options.folder = root;
        std::string error;
        if (!demo::writeInstallation(options, registry, error) || !QDir::setCurrent(root)
            || !VersionControl::instance()->readProductList(QStringLiteral("ProductsList.xml")))
            return;
        CoordManager::instance()->setMapSystem(csGK, 3);
        CoordManager::instance()->setSceneSystem(csGK, 3);
        ConfigManager::instance()->scaleZ = 100;
        startupFinished = true;

        view = std::make_unique<WVentora>(nullptr, "WVentora");
        view->setFixedSize(width, height);
        view->setupScene(nullptr, "data\\demo3d.cfg", root + QStringLiteral("/"), width, height, 1);
        view->show();

        square = std::make_unique<Path>(Path::lineType);
        for (const P2D& p : { P2D(3502000, 5402000), P2D(3510800, 5402000), P2D(3510800, 5410800),
                 P2D(3502000, 5410800), P2D(3502000, 5402000) }) {
            PathPoint point;
            point.setPosition(p.x, p.y);
            square->appendPoint(point, false);
        }
        FlightManager* flights = FlightManager::instance();
        flights->clock = [this] { return clock; };
        flights->speedSetting = 100;
        flights->continueFlight = true;
        flights->path = square.get();
        flights->active = true;

        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 60000
            && (!view->testAttribute(Qt::WA_Mapped) || view->displayManager()->camera().width != width))
            QCoreApplication::processEvents();
        // A few seconds of flight to fill the tile cache as the program's start would.
        for (int i = 0; i < 120; ++i)
            frame();
        ready = view->testAttribute(Qt::WA_Mapped) && view->displayManager()->camera().width == width;
    }

    // One pass of the program's event loop: the events, then the frame driver's flight step.
    void frame()
    {
        QCoreApplication::processEvents();
        clock = clock.addMSecs(frameMilliseconds);
        FlightManager::instance()->doCameraFlight(square.get());
        glFinish();
    }
};

DemoScene& demoScene()
{
    return benchKept<DemoScene>();
}

void Glmark2TerrainScene(benchmark::State& state)
{
    benchmarkGlmark2Scene(state, "1920x1080", "terrain", glmark2Fps);
}
BENCHMARK(Glmark2TerrainScene)->Iterations(1)->Unit(benchmark::kMillisecond);

void View3DFlight(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        benchCannotRun(state, "no X display: run under xvfb-run");
        return;
    }
    DemoScene& scene = demoScene();
    if (!scene.ready) {
        state.SkipWithError("the demo scene did not come up in a 1920 x 1080 view (X screen too small?)");
        return;
    }
    // The answer, whatever the flight's length, its corners and where the repetition before left it:
    // the flight's steps along the square, frame by frame, add up to the way that its speed and the
    // frames' flight time give (within 5 %: the flown distance is kept in whole units, and the lap's
    // end restarts it at 0), and the camera follows the flight's point at its look-ahead distance.
    FlightManager* flights = FlightManager::instance();
    const Camera& camera = scene.view->displayManager()->camera();
    const double lap = 4 * 8800.0;
    int before = flights->distance;
    double flown = 0;
    double farthest = 0; // the camera from the point it follows, over the ground
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.frame();
        const int now = flights->distance;
        flown += now >= before ? now - before : now - before + lap;
        before = now;
        const P3D eye = camera.getPosition();
        farthest = std::max(farthest, std::hypot(flights->target.x - eye.x, flights->target.y - eye.y));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double expected = flights->speed() * frameMilliseconds / 1000.0 * static_cast<double>(state.iterations());
    state.counters["flown_per_expected"] = expected > 0 ? flown / expected : 0.0;
    if (!benchAgree(state, std::fabs(flown - expected) <= expected * 0.05 + 1,
            "the flight's steps add up to " + std::to_string(flown) + " units in the flight's "
                + std::to_string(expected)))
        return;
    benchAgree(state, farthest <= flights->lookAhead() + 1,
        "the camera was " + std::to_string(farthest) + " units from the point it follows, more than the look-ahead "
            + std::to_string(flights->lookAhead()));
    const double fps = seconds > 0 ? static_cast<double>(state.iterations()) / seconds : 0.0;
    state.counters["fps"] = fps;
    state.counters["distance_per_frame"] = FlightManager::instance()->speed() * frameMilliseconds / 1000.0;
    if (glmark2Fps > 0)
        state.counters["vs_glmark2"] = fps / glmark2Fps;
}
BENCHMARK(View3DFlight)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(flightSeconds);

} // namespace

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv);
}
