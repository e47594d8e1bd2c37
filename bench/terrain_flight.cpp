// Frames, terrain tiles refined and tiles drawn per second for a camera flight over a terrain of
// 1025 x 1025 height samples (65 x 65-sample tiles over five quadtree levels, the analytic surface of
// testsupport/HeightfieldFixtures.h, textured with a 1024 x 1024 JPEG 2000 image), drawn by the
// quadtree mediator through the OpenGL display manager into an off-screen target of 800 x 600
// pixels, refined as the 3D view refines it (by texture resolution, texture tiles of 256 x 256
// pixels). Beside it, on the same X server and renderer: the full grid drawn as one display list
// (the same heights, normals and texture, no level of detail), and glmark2's terrain scene
// ("glmark2 --off-screen -s 800x600 -b terrain", Debian package glmark2-x11). A frame is the camera
// update, the display manager's redraw and glFinish; the flight circles the terrain once every 360
// frames, 600 units above the ground, looking ahead and down. Tiles load on the tile set's loader
// thread while the camera moves, as in the view. The vs_ columns are the flight's frame rate over
// the reference's. glmark2 draws a terrain of its own and gives only its frame rate, so nothing of it
// is compared; the answer checked is the terrain's outline against the sky in the flight's picture
// and the full grid's, from the same camera (comparePictures). Needs an X server: xvfb-run -a -s "-screen 0
// 1280x1024x24 -noreset" build/bench/terrain_flight. Without glmark2 its row is skipped; VENTORA_GLMARK2 names another
// glmark2 program.
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 6, medians of three repetitions; Mesa llvmpipe under Xvfb):
// the flight draws 66 tiles a frame (0.54 million triangles) at 11.0 frames a second, 1.36 times the
// full grid's frame rate (6.6; 2.1 million triangles) and 2.7 times glmark2's terrain scene's (4). The
// figures after this paragraph are those of their day.
// Measured 2026-12-28 in one run (Mesa llvmpipe 22.3 under Xvfb, taskset to two cores, medians of
// three repetitions, load 21-23): the flight draws 69 tiles a frame (0.56 million triangles) at 1.68
// times the full grid's frame rate (2.1 million triangles) and 2.6 times glmark2's terrain scene's
// (which reports whole frames per second: 6). VENTORA_TERRAIN_FLIGHT_SECONDS sets the seconds our
// rows run at least (5; 0.1 for a brief check).
#include "Glmark2.h"
#include "engine3d/core/MaterialManager.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/gl/RedrawMediator.h"
#include "engine3d/gl/RenderTexture.h"
#include "engine3d/terrain/HeightfieldMRModel.h"
#include "engine3d/terrain/MRModelManager.h"
#include "engine3d/terrain/QuadTreeMediator.h"
#include "resources/tests/Jpeg2000Fixtures.h"
#include "resources/textures/TextureDesc.h"

#include "testsupport/HeightfieldFixtures.h"
#include "testsupport/TempFolder.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int width = 800;
constexpr int height = 600;
constexpr int levels = 5; // 16 x 16 tiles at the finest level
constexpr int samples = 65; // per tile side: 16 x 64 + 1 = 1025 samples across
constexpr double extent = 6400.0;
constexpr int imageSize = 1024;

double glmark2Fps = 0;
double flightFps = 0;

// The seconds each of our rows runs at least: 5, or VENTORA_TERRAIN_FLIGHT_SECONDS (0.1 for a
// brief check).
const double flightSeconds = [] {
    const char* seconds = std::getenv("VENTORA_TERRAIN_FLIGHT_SECONDS");
    return seconds && std::atof(seconds) > 0 ? std::atof(seconds) : 5.0;
}();

// The data, written once per run.
struct FlightData {
    TempFolder folder { "terrainflight" };
    heightfieldfixtures::TileSet set;
    std::string image;

    FlightData()
    {
        heightfieldfixtures::TileSetOptions options;
        options.levels = levels;
        options.samples = samples;
        options.maxX = options.maxY = extent;
        set = heightfieldfixtures::writeHeightfieldTileSet(folder.path().string(), options);
        jpeg2000fixtures::Bytes pixels;
        pixels.reserve(static_cast<std::size_t>(imageSize) * imageSize * 3);
        for (int y = 0; y < imageSize; ++y)
            for (int x = 0; x < imageSize; ++x)
                pixels.insert(pixels.end(),
                    { static_cast<unsigned char>(x / 4), static_cast<unsigned char>(y / 4),
                        static_cast<unsigned char>(((x / 64 + y / 64) % 2) * 120 + 60) });
        image = folder.file("terrain.jp2");
        if (!jpeg2000fixtures::writeJpeg2000(image, imageSize, imageSize, 3, pixels))
            image.clear();
    }
};

FlightData& data()
{
    static FlightData instance;
    return instance;
}

// The camera of frame i of the flight.
Camera flightCamera(long frame)
{
    const heightfieldfixtures::Surface surface;
    const double angle = 2 * 3.14159265358979 * static_cast<double>(frame % 360) / 360.0;
    const double radius = 0.3 * extent;
    const double cx = extent / 2, cy = extent / 2;
    const double x = cx + radius * std::cos(angle), y = cy + radius * std::sin(angle);
    const double ahead = angle + 0.6;
    const double lx = cx + radius * std::cos(ahead), ly = cy + radius * std::sin(ahead);
    const P3D eye(x, y, surface.height(x, y) + 600);
    // The display manager measures its clip distances from the look-at point: it lies one unit
    // ahead of the eye, towards the ground ahead.
    const V3D direction = (P3D(lx, ly, surface.height(lx, ly)) - eye).getNormalized();
    Camera camera(eye, eye + direction, V3D(0, 0, 1), 30, 30, width, height);
    camera.setClipPlanes(1, 20000);
    return camera;
}

// The answer: the flight's picture and the full grid's from the camera of one frame of the flight
// (drawn untimed: the flight's after its timed frames, once its tiles have arrived), the same terrain
// drawn at two levels of detail. Their lighting differs (the grid is drawn without the flight's
// material), so what is compared is the terrain's outline against the sky: at most
// maxDifferingShare of the pixels are sky in one picture and not in the other.
constexpr long comparedFrame = 200;
constexpr double maxDifferingShare = 0.002;
std::vector<unsigned char> flightPicture;
std::vector<unsigned char> gridPicture;
const char* const pictureComparison = "the pictures of the flight and of the full grid";

std::vector<unsigned char> readPicture()
{
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

void comparePictures(benchmark::State& state)
{
    benchSideDone(pictureComparison);
    if (flightPicture.empty() || gridPicture.empty())
        return;
    benchCompared(pictureComparison);
    // The clear colour (0.4, 0.6, 0.9) as the target stores it.
    const auto sky = [](const std::vector<unsigned char>& rgb, std::size_t k) {
        return std::abs(rgb[k] - 102) <= 2 && std::abs(rgb[k + 1] - 153) <= 2 && std::abs(rgb[k + 2] - 230) <= 2;
    };
    long long skyPixels = 0, differing = 0;
    for (std::size_t k = 0; k + 2 < flightPicture.size(); k += 3) {
        skyPixels += sky(gridPicture, k);
        differing += sky(flightPicture, k) != sky(gridPicture, k);
    }
    const double pixels = static_cast<double>(width) * height;
    state.counters["sky_share"] = static_cast<double>(skyPixels) / pixels;
    state.counters["outline_differing_share"] = static_cast<double>(differing) / pixels;
    benchAgree(state, differing <= maxDifferingShare * pixels && skyPixels > 0 && skyPixels < pixels,
        std::to_string(differing) + " pixels are sky in one of the pictures of the flight and of the full grid, not in "
            + "the other; the grid's has " + std::to_string(skyPixels) + " pixels of sky");
}

struct Counting : TileDrawnListener {
    void tileDrawn(std::int32_t, std::uint32_t) override { ++tiles; }
    long tiles = 0;
};

void Glmark2TerrainScene(benchmark::State& state)
{
    benchmarkGlmark2Scene(state, "800x600", "terrain", glmark2Fps);
}
BENCHMARK(Glmark2TerrainScene)->Iterations(1)->Unit(benchmark::kMillisecond);

void QuadtreeFlight(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        benchCannotRun(state, "no X display: run under xvfb-run");
        return;
    }
    FlightData& d = data();
    if (d.set.configPath.empty() || d.image.empty()) {
        state.SkipWithError("the terrain data could not be written");
        return;
    }
    RenderTexture target(width, height);
    if (!target.Initialize(false, true, true, 8, 8, 8, 8) || !target.BeginCapture()) {
        state.SkipWithError("no off-screen render target");
        return;
    }
    {
        HeightfieldMRModel model;
        if (!model.open(d.set.configPath.c_str())) {
            state.SkipWithError("the tile set does not open");
            return;
        }
        MRModelManager manager;
        manager.setModel(&model);
        Quad rootQuad;
        rootQuad.box = BBox2D(P2D(0, 0), P2D(extent, extent));
        QuadTree root(rootQuad);
        QuadTreeMediator mediator(&manager, &root);
        mediator.treeArea = mediator.dataArea = rootQuad.box;
        mediator.parentDataLevel = model.realDepth;
        mediator.maxLevel = model.maxDepth;
        // As the 3D view sets it up: refined by texture resolution, texture tiles of 256 pixels.
        mediator.tileWidth = mediator.tileHeight = 256;
        mediator.textureKind = 1;
        mediator.errorRefinement = false;
        const std::uint32_t material = MaterialManager::instance()->findOrCreate("flight terrain");
        Material* m = MaterialManager::instance()->material(material);
        m->ambient = RGBAColor(1, 1, 1, 1);
        m->textureDesc = std::make_unique<TextureDesc>();
        TextureDesc::init(*m->textureDesc, d.image.c_str(), 1, 255, 0, false, true, false, 1);
        mediator.setMaterial(material);
        Counting counting;
        mediator.setTileDrawnListener(&counting);

        DispOpenGL display;
        display.clearColor = RGBAColor(0.4f, 0.6f, 0.9f);
        display.sceneRenderState = RenderState(12); // smooth, textured, lit
        display.ambientColour = RGBAColor(1, 1, 1, 1);
        display.addDrawableWithPriority(&mediator, 49);
        RedrawDispOpenGLMediator redraws(&display);
        redraws.setQuadTreeMediator(&mediator);

        long frame = 0;
        auto step = [&] {
            redraws.cameraChanged(flightCamera(frame++));
            redraws.redraw();
            glFinish();
        };
        // Half a circle to load the first tiles.
        for (int i = 0; i < 180; ++i)
            step();
        counting.tiles = 0;
        long refined = 0;
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            step();
            std::vector<QuadTree*> open { &root };
            while (!open.empty()) {
                QuadTree* node = open.back();
                open.pop_back();
                ++refined;
                for (int i = 0; i < 4; ++i)
                    if (QuadTree* child = node->child(i))
                        open.push_back(child);
            }
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        flightFps = seconds > 0 ? static_cast<double>(state.iterations()) / seconds : 0.0;
        state.counters["fps"] = flightFps;
        state.counters["tiles_drawn_per_s"] = seconds > 0 ? counting.tiles / seconds : 0.0;
        state.counters["tiles_refined_per_s"] = seconds > 0 ? refined / seconds : 0.0;
        state.counters["tiles_per_frame"] = static_cast<double>(counting.tiles) / state.iterations();
        state.counters["triangles_per_frame"] = state.counters["tiles_per_frame"] * 2.0 * (samples - 1) * (samples - 1);
        if (glmark2Fps > 0)
            state.counters["vs_glmark2"] = flightFps / glmark2Fps;
        // The compared frame, again until its tiles have arrived.
        for (int i = 0; i < 60; ++i) {
            redraws.cameraChanged(flightCamera(comparedFrame));
            redraws.redraw();
            glFinish();
        }
        flightPicture = readPicture();
        comparePictures(state);

        // The display manager goes first and makes its drawables forget it.
        mediator.releaseTextures();
        mediator.resetTree();
        MaterialManager::instance()->remove(material);
    }
    target.EndCapture();
}
BENCHMARK(QuadtreeFlight)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(flightSeconds);

// The full grid in one display list: rows of triangle strips with the surface's normals and one
// texture of the whole image.
class FullGrid : public DrawableObject {
public:
    explicit FullGrid(const unsigned char* rgb)
    {
        const int n = (samples - 1) * (1 << (levels - 1)) + 1;
        const heightfieldfixtures::Surface surface;
        std::vector<double> heights(static_cast<std::size_t>(n) * n);
        std::vector<double> normals(heights.size() * 3);
        const double step = extent / (n - 1);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                const std::size_t i = static_cast<std::size_t>(r) * n + c;
                heights[i] = std::round(surface.height(c * step, r * step));
                surface.normal(c * step, r * step, &normals[i * 3]);
            }
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, imageSize, imageSize, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        for (int r = 0; r + 1 < n; ++r) {
            glBegin(GL_TRIANGLE_STRIP);
            for (int c = 0; c < n; ++c)
                for (int k : { 1, 0 }) {
                    const std::size_t i = static_cast<std::size_t>(r + k) * n + c;
                    glNormal3dv(&normals[i * 3]);
                    glTexCoord2d(static_cast<double>(c) / (n - 1), 1.0 - static_cast<double>(r + k) / (n - 1));
                    glVertex3d(c * step, (r + k) * step, heights[i]);
                }
            glEnd();
        }
        glEndList();
        triangles = 2.0 * (n - 1) * (n - 1);
    }
    ~FullGrid() override
    {
        glDeleteLists(list, 1);
        glDeleteTextures(1, &texture);
    }
    void draw() override
    {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
        glEnable(GL_LIGHTING);
        glColor3f(1, 1, 1);
        glCallList(list);
    }
    double triangles = 0;

private:
    GLuint list = 0;
    GLuint texture = 0;
};

void FullGridDisplayList(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        benchCannotRun(state, "no X display: run under xvfb-run");
        return;
    }
    RenderTexture target(width, height);
    if (!target.Initialize(false, true, true, 8, 8, 8, 8) || !target.BeginCapture()) {
        state.SkipWithError("no off-screen render target");
        return;
    }
    {
        std::vector<unsigned char> rgb;
        rgb.reserve(static_cast<std::size_t>(imageSize) * imageSize * 3);
        for (int y = 0; y < imageSize; ++y)
            for (int x = 0; x < imageSize; ++x)
                rgb.insert(rgb.end(),
                    { static_cast<unsigned char>(x / 4), static_cast<unsigned char>(y / 4),
                        static_cast<unsigned char>(((x / 64 + y / 64) % 2) * 120 + 60) });
        FullGrid grid(rgb.data());
        DispOpenGL display;
        display.clearColor = RGBAColor(0.4f, 0.6f, 0.9f);
        display.sceneRenderState = RenderState(12);
        display.ambientColour = RGBAColor(1, 1, 1, 1);
        display.addDrawableWithPriority(&grid, 49);
        display.setCamera(flightCamera(comparedFrame));
        display.redraw();
        glFinish();
        gridPicture = readPicture();
        long frame = 180;
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            display.setCamera(flightCamera(frame++));
            display.redraw();
            glFinish();
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double fps = seconds > 0 ? static_cast<double>(state.iterations()) / seconds : 0.0;
        state.counters["fps"] = fps;
        state.counters["triangles_per_frame"] = grid.triangles;
        if (fps > 0 && flightFps > 0)
            state.counters["flight_vs_this"] = flightFps / fps;
        comparePictures(state);
    }
    target.EndCapture();
}
BENCHMARK(FullGridDisplayList)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(flightSeconds);

} // namespace
