// A frame of the 2D map view with many point signs: 10^4, 2.5 x 10^4, 10^5 and 2.5 x 10^5 text signs
// (two pairs x10 apart), as a KML of point placemarks brings them (the configured look of new text
// signs, one in 16 selected), on a grid over the demo region's 12.8 km square, drawn by the OpenGL
// display manager set up as the 2D view sets up its own (prioritised queue 50, no depth test, the
// camera 9830 units over the map, so that the square fills 500 of the 768 rows) into an off-screen
// target of 1024 x 768 pixels. A frame is the display manager's redraw and glFinish, once the signs
// have faded in. The signs overlap (19 pixels wide, 5 to 1 pixels apart), and each shows a corner of
// its own: none is covered whole.
//
// Signs2D is the program's drawing (its counters: the signs drawn and the layers they were drawn in,
// SignBatch2D.h); ReferenceSigns2D the signs drawn as before a run of them shared one saved GL state
// (geoobjects/tests/ReferenceSignDrawing.h: each sign pushed and popped alone, blending switched off
// for its lines). Before the first timed frame, the picture of the program's first frame (the signs
// at a tenth of their fade) and of a frame after the fade are read back and compared with the
// reference's, byte for byte.
// Needs an X server: xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" build/bench/view2d_signs.
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 7, medians of three repetitions; Mesa llvmpipe under Xvfb),
// a frame at 10^4, 2.5 x 10^4, 10^5 and 2.5 x 10^5 signs: 90, 230, 614 and 1639 ms beside the
// reference's 245, 627, 1778 and 5791 ms (0.37, 0.37, 0.35, 0.28). Earlier figures, each of the day
// and machine it names: at the end of the file.
#include "QtApplication.h"
#include "engine3d/core/Camera.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/gl/RenderTexture.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "geoobjects/poi/SignBatch2D.h"
#include "geoobjects/tests/ReferenceSignDrawing.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int width = 1024;
constexpr int height = 768;
constexpr double regionMinX = 3500000;
constexpr double regionMinY = 5400000;
constexpr double regionSize = 12800;
constexpr double cameraHeight = 9830;

void setUpLike2DView(DispOpenGL& display)
{
    const double cx = regionMinX + regionSize / 2;
    const double cy = regionMinY + regionSize / 2;
    Camera camera(P3D(cx, cy, cameraHeight), P3D(cx, cy, cameraHeight - 0.001), V3D(0, 1, 0), 45, 45, width, height);
    camera.setClipPlanes(10, 600000);
    display.setCamera(camera);
    display.sceneRenderState = RenderState(21);
    display.depthTest = false;
    display.clearColor = RGBAColor(0.93f, 0.91f, 0.86f);
    display.groups.setPrioritized(50, true);
    display.groups.defaultPriority = 50;
}

std::vector<std::uint8_t> readBack()
{
    glFinish();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::size_t differingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3])
            ++n;
    return n;
}

// The signs of one size in the program's display manager and their old drawing in a second one,
// the pictures of both compared. One scene at a time: made for the size asked, kept for the rows of
// that size.
struct SignScene {
    int count = 0;
    bool ready = false;
    std::string problem;
    std::size_t fadingDifference = 0;
    std::size_t fadedDifference = 0;
    RenderTexture target { width, height };
    std::unique_ptr<DispOpenGL> program;
    std::unique_ptr<DispOpenGL> reference;
    std::vector<std::unique_ptr<ReferenceSign2D>> references;

    explicit SignScene(int n)
        : count(n)
    {
        if (!target.Initialize(false, true, true, 8, 8, 8, 8) || !target.BeginCapture()) {
            problem = "no off-screen render target";
            return;
        }
        program = std::make_unique<DispOpenGL>();
        reference = std::make_unique<DispOpenGL>();
        setUpLike2DView(*program);
        setUpLike2DView(*reference);
        GeoObjectManager* manager = GeoObjectManager::instance();
        manager->clear();
        manager->setDispManager3D(nullptr);
        manager->setDispManager2D(program.get());
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
        for (int i = 0; i < n; ++i) {
            auto* point = new POI(1, 1);
            manager->addObject(point);
            point->setMapPosition(P2D(
                regionMinX + regionSize * (i % side + 0.5) / side, regionMinY + regionSize * (i / side + 0.5) / side));
            if (i % 16 == 5)
                point->poiDrawable2D()->setSelected(true);
        }
        // The object list numbers the priorities so.
        manager->allObjects();
        for (KtGeoObject* object : manager->allObjects()) {
            references.push_back(std::make_unique<ReferenceSign2D>(static_cast<POI*>(object)->poiDrawable2D()));
            reference->addDrawableWithPriority(references.back().get(), 50);
        }
        program->redraw();
        const std::vector<std::uint8_t> fading = readBack();
        reference->redraw();
        fadingDifference = differingPixels(fading, readBack());
        for (int frame = 0; frame < 10; ++frame)
            program->redraw();
        const std::vector<std::uint8_t> faded = readBack();
        reference->redraw();
        fadedDifference = differingPixels(faded, readBack());
        ready = true;
    }
    ~SignScene()
    {
        GeoObjectManager* manager = GeoObjectManager::instance();
        manager->clear();
        manager->setDispManager2D(nullptr);
        references.clear();
        program.reset();
        reference.reset();
        target.EndCapture();
    }
};

std::unique_ptr<SignScene>& currentScene()
{
    static std::unique_ptr<SignScene> scene;
    return scene;
}

struct Session {
    Session()
    {
        benchApplication("offscreen");
        CoordManager::instance()->setMapSystem(csGK, 3);
    }
    ~Session() { currentScene().reset(); }
};

SignScene* sceneOf(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        benchCannotRun(state, "no X display: run under xvfb-run");
        return nullptr;
    }
    benchKept<Session>();
    std::unique_ptr<SignScene>& scene = currentScene();
    const int n = static_cast<int>(state.range(0));
    if (!scene || scene->count != n) {
        scene.reset();
        scene = std::make_unique<SignScene>(n);
    }
    if (!scene->ready) {
        state.SkipWithError(scene->problem.c_str());
        return nullptr;
    }
    return scene.get();
}

void timeFrames(benchmark::State& state, DispOpenGL& display, const SignScene& scene)
{
    for (auto _ : state) {
        display.redraw();
        glFinish();
    }
    state.counters["signs"] = scene.count;
}

void Signs2D(benchmark::State& state)
{
    SignScene* scene = sceneOf(state);
    if (!scene)
        return;
    const std::string differ = " pixels differ from the reference's";
    if (!benchAgree(state, scene->fadingDifference == 0,
            std::to_string(scene->fadingDifference) + differ + " while the signs fade in")
        || !benchAgree(state, scene->fadedDifference == 0,
            std::to_string(scene->fadedDifference) + differ + " once the signs have faded in"))
        return;
    timeFrames(state, *scene->program, *scene);
    state.counters["drawn"] = static_cast<double>(signdraw2d::lastSignRun().drawn);
    state.counters["layers"] = static_cast<double>(signdraw2d::lastSignRun().layers);
}

void ReferenceSigns2D(benchmark::State& state)
{
    SignScene* scene = sceneOf(state);
    if (!scene)
        return;
    timeFrames(state, *scene->reference, *scene);
}

// Both rows of a size one after the other, so that each size's scene is made once.
BENCHMARK(Signs2D)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReferenceSigns2D)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Signs2D)->Arg(25000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReferenceSigns2D)->Arg(25000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Signs2D)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReferenceSigns2D)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Signs2D)->Arg(250000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReferenceSigns2D)->Arg(250000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv);
}

// Figures (2026-12-28, Xvfb with Mesa 22.3.6 llvmpipe, this 15-core machine shared with other builds,
// medians of three repetitions; ms a frame for 10^4 / 10^5 / 2.5 x 10^5 signs):
//   before (c70ee551: every sign pushed and popped alone, blending off for its lines; load 2-7):
//     Signs2D 147 / 1440 / 3494, ReferenceSigns2D 148 / 1431 / 3483; x9.8 per x10.
//   after (a run of text signs and markers in one saved state, blending left on; load 4-6):
//     Signs2D 31.3 / 264 / 594, ReferenceSigns2D 155 / 1527 / 3649: 0.20 / 0.17 / 0.16 of the
//     reference's time; x8.4 per x10, x2.25 from 10^5 to 2.5 x 10^5.
//   one change alone, 10^5 signs, one round (load 2-5): the runs alone 1264 (reference 1388), the
//   blending alone 1570 (reference 1391).
// After, at 10^5 (perf): the driver 45 % of the samples, llvmpipe's generated rasterizer code 41 %,
// the program's own calls a few hundredths.
//   the prioritised queue keeping its order over unchanged frames instead of sorting every drawable
//   again (load 3-4, medians of three, Signs2D only; before eeb5b5ae / after): 10^4 38.1 / 39.7-41.3,
//   10^5 309 / 341-356, 2.5 x 10^5 952 / 560-674 ms. In the program, after a KML of 248,000
//   placemarks, a zoom step drew in 0.3-0.5 s, the sort about a tenth of it, the driver drawing the
//   text signs nearly all the rest.
//   a run kept and drawn when it ends, layer by layer from client vertex arrays (SignBatch2D.h;
//   load 6-7, medians of three; ms a frame for 10^4 / 2.5 x 10^4 / 10^5 / 2.5 x 10^5 signs, the
//   main thread's CPU time in brackets):
//     before (7fd28720 with the run's hooks left out: each sign its own GL calls, in one saved state):
//       Signs2D 47.6 / 105 / 314 / 627 (31.9 / 60.0 / 224 / 596),
//       ReferenceSigns2D 203 / 428 / 1854 / 3766;
//     after: Signs2D 26.8 / 58.2 / 185 / 450 (15.1 / 35.0 / 154 / 366),
//       ReferenceSigns2D 175 / 448 / 1699 / 4286: 0.15 / 0.13 / 0.11 / 0.10 of the reference's time;
//       growth x6.9 from 10^4 to 10^5 and x7.7 from 2.5 x 10^4 to 2.5 x 10^5 (reference x9.7, x9.6).
//     The signs fall into 744 / 1813 / 6913 / 16219 layers, each drawn by one call for its squares and
//     one for its lines. No sign is left out: each shows a corner of its own.
//   perf at 10^5, before / after: the main thread 35 / 20 % of the samples, the driver on it 19 / 9 %,
//   the rest llvmpipe's rasterizing threads. The bound of any drawing that leaves the driver two calls
//   a frame: all squares, then all lines (a different picture: 201,451 pixels differ) took 173 ms
//   (113 ms on the main thread).
//   In the program (the demo, 2026-12-28, load 6-8): a KML of 250,000 point placemarks made by code
//   (three in five around 300 spots, the rest spread over the region), zoomed with the mouse wheel,
//   a step timed from the wheel to the changed screen: before (the run's hooks left out) 1.06-1.30 s
//   out, 0.85-2.3 s in; after 0.28-0.58 s out, 0.31-0.76 s in; the screens after the import and
//   after 7 steps out and 12 in the same to the pixel. perf of the program over 12 steps, after: its
//   own code 32 % of the samples (the signs' draw and box 12 %, the choice of layers 6 %, the queue's
//   order check 3 %), the driver on the main thread 7 %, the rest the rasterizing threads.
