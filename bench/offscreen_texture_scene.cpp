// Frames per second of a scene of N textured drawables (N = 10, 100, 1000) drawn by the OpenGL display
// manager into an off-screen render target of 1920 x 1080 pixels, beside glmark2's texture scene
// ("glmark2 --off-screen -s 1920x1080 -b texture", Debian package glmark2-x11) on the same X server
// and renderer. Each drawable is a quad with one of 16 textures of 256 x 256 RGB pixels; together
// they cover the picture once. A frame is the display manager's redraw and glFinish. The ratio column
// is the scene's frame rate over glmark2's. glmark2 draws a scene of its own and gives only its frame
// rate, so no answer of its is compared; the answer checked is the last frame's: every texture shows
// on the share of the picture that its quads cover (within a tenth). Needs an X server: xvfb-run -a -s "-screen 0
// 1920x1080x24 -noreset" build/bench/offscreen_texture_scene. Without glmark2 its row is skipped and no ratio is given;
// VENTORA_GLMARK2 names another glmark2 program.
//
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 8, medians of three repetitions; Mesa llvmpipe under Xvfb):
// 78.0, 55.8 and 32.4 frames a second at 10, 100 and 1000 drawables, glmark2's texture scene 184:
// 0.42, 0.30 and 0.18 times its frame rate. The figures after this paragraph are those of the days
// they name.
// At 1000 drawables (Mesa llvmpipe, taskset to two cores, load 13-18) half the samples are the
// rasterizer threads' shader code and most of the rest the driver in the drawing thread (copies,
// allocation, page faults); the display manager's own work is a few hundredths. Drawing the quad
// from client vertex arrays instead of glBegin/glEnd, or pushing only the enable and current
// attribute groups around each drawable instead of all of them, changed nothing beyond the
// spread between runs (a quarter either way); the two builds, alternating, medians of three
// rounds (load 2-7): 2.6 times the earlier build's frame rate at 1000 drawables (the rounds of one
// build spread threefold), 1.3 times at 10.
// Beside glmark2's texture scene in one run (2026-12-28, taskset to two cores, medians of three
// repetitions, load 11-21): 0.38 times its frame rate at 10 drawables, 0.29 at 100, 0.16 at 1000.
#include "Glmark2.h"
#include "engine3d/core/Camera.h"
#include "engine3d/core/DrawableObject.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/gl/OGTexData.h"
#include "engine3d/gl/RenderTexture.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int width = 1920;
constexpr int height = 1080;

double glmark2Fps = 0;

// The answer of a frame: every texture shows on the share of the picture that its quads cover. A
// texture's blue channel is its own constant (t x 15), which the texture filter keeps; the pixels of
// each blue value are counted and must come within a tenth of the quads' cells. "" when they do.
std::string texturesAsPlaced(int count, int side)
{
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    long long blues[256] = {};
    for (std::size_t k = 2; k < rgb.size(); k += 3)
        ++blues[rgb[k]];
    const double cell = static_cast<double>(width) * height / (side * side);
    for (int t = 0; t < 16 && t < count; ++t) {
        const int quads = (count - t + 15) / 16;
        const long long shown = blues[t * 15];
        if (std::fabs(shown - quads * cell) > 0.1 * quads * cell)
            return "texture " + std::to_string(t) + " shows on " + std::to_string(shown) + " pixels, its "
                + std::to_string(quads) + " quads cover " + std::to_string(static_cast<long long>(quads * cell));
    }
    return std::string();
}

class TexturedQuad : public DrawableObject {
public:
    TexturedQuad(double x0, double y0, double x1, double y1, OGTexData* texture)
        : x0(x0)
        , y0(y0)
        , x1(x1)
        , y1(y1)
        , texture(texture)
    {
        box = BBox3D(P3D(x0, y0, 0), P3D(x1, y1, 0));
    }
    void draw() override
    {
        texture->bind(-1);
        glEnable(GL_TEXTURE_2D);
        glColor3f(1, 1, 1);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex3d(x0, y0, 0);
        glTexCoord2f(1, 0);
        glVertex3d(x1, y0, 0);
        glTexCoord2f(1, 1);
        glVertex3d(x1, y1, 0);
        glTexCoord2f(0, 1);
        glVertex3d(x0, y1, 0);
        glEnd();
    }

private:
    double x0, y0, x1, y1;
    OGTexData* texture;
};

void Glmark2TextureScene(benchmark::State& state)
{
    benchmarkGlmark2Scene(state, "1920x1080", "texture", glmark2Fps);
}
BENCHMARK(Glmark2TextureScene)->Iterations(1)->Unit(benchmark::kMillisecond);

void TexturedDrawables(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        benchCannotRun(state, "no X display: run under xvfb-run");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    RenderTexture target(width, height);
    if (!target.Initialize(false, true, true, 8, 8, 8, 8) || !target.BeginCapture()) {
        state.SkipWithError("no off-screen render target");
        return;
    }
    {
        DispOpenGL manager;
        Camera camera(P3D(0, 0, 1), P3D(0, 0, 0.9), V3D(0, 1, 0), 45, 45, width, height);
        camera.setClipPlanes(0, 10);
        manager.setCamera(camera);
        manager.sceneRenderState = RenderState(21); // smooth, textured, unlit
        manager.clearColor = RGBAColor(0.1f, 0.1f, 0.1f);

        std::vector<std::unique_ptr<OGTexData>> textures;
        for (int t = 0; t < 16; ++t) {
            OGTexData::Pixels pixels(new unsigned char[256 * 256 * 3]);
            for (int i = 0; i < 256 * 256; ++i) {
                pixels[i * 3] = static_cast<unsigned char>(i * 7 + t * 16);
                pixels[i * 3 + 1] = static_cast<unsigned char>(i / 256 + t * 8);
                pixels[i * 3 + 2] = static_cast<unsigned char>(t * 15);
            }
            auto texture = std::make_unique<OGTexData>();
            texture->setup(std::move(pixels), GL_RGB, 256, 256, 1, 0, nullptr);
            textures.push_back(std::move(texture));
        }
        // A grid over the visible plane: x from -16/9 to 16/9, y from -1 to 1.
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        const double aspect = static_cast<double>(width) / height;
        std::vector<std::unique_ptr<TexturedQuad>> quads;
        for (int i = 0; i < count; ++i) {
            const int column = i % side;
            const int row = i / side;
            const double x0 = -aspect + 2 * aspect * column / side;
            const double y0 = -1 + 2.0 * row / side;
            quads.push_back(std::make_unique<TexturedQuad>(
                x0, y0, x0 + 2 * aspect / side, y0 + 2.0 / side, textures[static_cast<std::size_t>(i % 16)].get()));
            manager.addDrawable(quads.back().get());
        }

        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            manager.redraw();
            glFinish();
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::string differs = texturesAsPlaced(count, side);
        benchAgree(state, differs.empty(), "the frame is not the scene: " + differs);
        const double fps = seconds > 0 ? static_cast<double>(state.iterations()) / seconds : 0.0;
        state.counters["fps"] = fps;
        if (glmark2Fps > 0)
            state.counters["vs_glmark2"] = fps / glmark2Fps;
        for (auto& quad : quads)
            manager.removeDrawable(quad.get());
    }
    target.EndCapture();
}
BENCHMARK(TexturedDrawables)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
