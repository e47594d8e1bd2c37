// The 3D view's frames of n text points of the object tree (10^3, 10^4 and 10^5 on a grid 25 units
// apart, as the demo's 3D view shows such a project: the camera south of them, above, looking north
// over them), drawn by the OpenGL display manager into an off-screen target of 1280 x 720 pixels:
// the first frame, in which every sign measures its text, and the next. Beside the
// reference: the same signs drawn one after the other by a plain loop, each between a save and a
// restore of the GL state, in the order they were added, without the render queue that sorts them
// back to front. Checked: the board colour covers the same share of both pictures, within a tenth.
// Needs an X server: xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" build/bench/view3d_signs.
// Figures: at the end of the file.
#include "bench/BenchCheck.h"
#include "bench/QtApplication.h"
#include "engine3d/core/Camera.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/gl/RenderTexture.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable3D.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int width = 1280;
constexpr int height = 720;
constexpr double originX = 32500000; // UTM zone 32 with its zone number, as the tests place points
constexpr double originY = 5500000;
constexpr double spacing = 25;

// The share of the picture in the boards' yellow.
double yellowShare()
{
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    std::size_t yellow = 0;
    for (std::size_t k = 0; k + 2 < rgb.size(); k += 3)
        yellow += rgb[k] > 200 && rgb[k + 1] > 200 && rgb[k + 2] < 90 ? 1 : 0;
    return static_cast<double>(yellow) / (static_cast<double>(width) * height);
}

// The n points in the emptied tree, their 3D signs registered with the display manager, which
// looks at them as the 3D view does.
struct SignScene {
    SignScene(int n, DispOpenGL& manager)
        : manager(manager)
    {
        benchApplication("offscreen");
        CoordManager* coords = CoordManager::instance();
        coords->reset();
        coords->setMapSystem(csUTM, 32);
        coords->setSceneSystem(csUTM, 32);
        coords->setSceneOrigin(originX, originY);
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
        const double extent = side * spacing;
        coords->setArea(
            BBox2D(P2D(originX - extent, originY - extent), P2D(originX + 2 * extent, originY + 2 * extent)));
        objects->setDispManager2D(nullptr);
        objects->setDispManager3D(&manager);
        objects->clear();
        for (int i = 0; i < n; ++i) {
            auto* point = new POI(1, 1);
            point->setMapPosition(P2D(originX + (i % side) * spacing, originY + (i / side) * spacing));
            objects->addObjectNamed(point, QStringLiteral("Hütte %1").arg(i));
            point->poiDrawable3D()->setFrameColor(RGBAColor(1, 1, 0));
        }
        // From the south, above the grid's near edge, looking north over it.
        const P3D eye(extent / 2, -0.4 * extent, 0.3 * extent + 200);
        const P3D lookAt(extent / 2, 0.6 * extent, 0);
        Camera camera(eye, lookAt, V3D(0, 0, 1), 60, 35, width, height);
        camera.setClipPlanes(10, 4 * extent + 2000);
        manager.setCamera(camera);
        manager.clearColor = RGBAColor(0.2f, 0.3f, 0.5f);
    }
    ~SignScene()
    {
        objects->clear();
        objects->setDispManager3D(nullptr);
        CoordManager::instance()->reset();
    }
    DispOpenGL& manager;
    GeoObjectManager* objects = GeoObjectManager::instance();
};

// A target of the run's size made current, or the reason why not.
std::string beginTarget(RenderTexture& target)
{
    if (!std::getenv("DISPLAY"))
        return "no X display: run under xvfb-run";
    if (!target.Initialize(false, true, true, 8, 8, 8, 8) || !target.BeginCapture())
        return "no off-screen render target";
    return std::string();
}

double frameShare(const std::string& kind, double share)
{
    static std::vector<std::pair<std::string, double>> shares;
    for (const auto& [k, s] : shares)
        if (k == kind)
            return s;
    shares.emplace_back(kind, share);
    return share;
}

// A frame of the display manager: range(1) 0 the first (the signs measure their texts), 1 a next.
void BM_SignsFrame(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool next = state.range(1) != 0;
    RenderTexture target(width, height);
    if (const std::string cannot = beginTarget(target); !cannot.empty()) {
        benchCannotRun(state, cannot);
        return;
    }
    double share = 0;
    {
        DispOpenGL manager;
        SignScene scene(n, manager);
        for (auto _ : state) {
            if (next) {
                state.PauseTiming();
                manager.redraw();
                glFinish();
                state.ResumeTiming();
            }
            manager.redraw();
            glFinish();
            state.PauseTiming();
            share = yellowShare();
            state.ResumeTiming();
        }
    }
    target.EndCapture();
    benchSideDone("signs " + std::to_string(n));
    frameShare("ours " + std::to_string(n), share);
    state.counters["signs"] = n;
    state.counters["yellow_share"] = share;
}

// The reference: the same signs drawn by a plain loop in the order they were added.
void BM_ReferenceSignsDrawnInALoop(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    RenderTexture target(width, height);
    if (const std::string cannot = beginTarget(target); !cannot.empty()) {
        benchCannotRun(state, cannot);
        return;
    }
    double share = 0;
    {
        DispOpenGL manager;
        SignScene scene(n, manager);
        std::vector<DrawableObject*> signs;
        for (KtGeoObject* object : scene.objects->topLevelObjects())
            signs.push_back(object->drawable3D());
        // The display manager's frame set-up, with no drawables in its queue.
        for (DrawableObject* sign : signs)
            manager.removeDrawable(sign);
        const auto drawAll = [&] {
            manager.redraw();
            for (DrawableObject* sign : signs) {
                glPushAttrib(GL_ALL_ATTRIB_BITS);
                sign->beginDraw();
                sign->draw();
                sign->endDraw();
                glPopAttrib();
            }
            glFinish();
        };
        drawAll(); // the signs measure their texts
        for (auto _ : state)
            drawAll();
        share = yellowShare();
        for (DrawableObject* sign : signs)
            manager.addDrawable(sign);
    }
    target.EndCapture();
    const double ours = frameShare("ours " + std::to_string(n), -1);
    benchCompared("signs " + std::to_string(n));
    benchAgree(state, ours >= 0 && std::fabs(ours - share) <= 0.1 * std::max(ours, share),
        "the boards cover " + std::to_string(share) + " of the loop's picture, " + std::to_string(ours)
            + " of the display manager's");
    state.counters["signs"] = n;
    state.counters["yellow_share"] = share;
}

} // namespace

BENCHMARK(BM_SignsFrame)
    ->ArgsProduct({ { 1000, 10000, 100000 }, { 0, 1 } })
    ->ArgNames({ "n", "next" })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
// Of each size once: a frame of 10^5 signs takes half a minute with a software renderer.
BENCHMARK(BM_ReferenceSignsDrawnInALoop)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// Figures, 2026-12-31 20:25-21:05, Mesa 22.3 llvmpipe under Xvfb, load 7-14, pinned to one core
// (taskset -c 12), one iteration each, two runs of each build in turn (the second round beside
// program sessions on other cores); before = main at 6aee52fa (each depth-sorted sign inserted into
// a sorted array that was copied whole for every insertion), after = one sort a frame. Milliseconds
// at 10^3 / 10^4 / 10^5, and at 10^5 beside the reference of the same run:
//   a next frame     before 166-173 / 1,248-1,259 / 16,027 and 24,848 (1.55 and 1.52 times the loop)
//                    after  166-167 / 1,183-1,193 / 10,419 and 16,884 (1.01 and 0.95 times the loop)
//   the first frame  before 308-417 / 1,813-1,883 / 60,906-63,802
//                    after  308-418 / 1,811-1,852 / 50,630 and 84,010
//   reference loop   128-131 / 1,069-1,144 / 10,291-10,359 and 16,374-17,776 (x8.5, x9.4)
// A next frame grows as the plain loop does now (x8.8 from 10^4, the loop x9.4). What the signs
// draw (the text outlines above all, drawn again every frame) is the loop's cost too. The first
// frame grows x28 from 10^4: about 70% of it is in the GL driver's glEndList, which scans linearly
// for each of the four display lists a sign compiles (5 x 10^5 lists at 10^5 signs).
//
// Figures, 2026-12-31 21:52, the same machine and renderer, load 1.6 to 1.7, pinned to one core
// (taskset -c 4), one iteration each; after = signs issued every frame without display lists:
//   a next frame     164 / 1,145 / 10,619 (x9.3; 1.00 times the loop)
//   the first frame  300 / 1,933 / 12,480 (x6.5; the lists' build of the same hour 51,654 at 10^5)
//   reference loop   137 / 1,131 / 10,591 (x9.4)
