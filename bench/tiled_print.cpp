// An A4 page at 600 dots per inch (4724 x 6614 pixels) rendered by the tile renderer through a
// 1024 x 1024 off-screen display (5 x 7 = 35 tiles, each a full scene drawing and a read-back),
// beside one drawing of the same scene into a single framebuffer object of the page's size with one
// read-back, on the same X server and Mesa renderer in the same run. TiledPage paints the tiles into
// a page image, TiledPrint into a PDF printer (the print path, PDF compression included). The
// ratio line compares TiledPage with the single framebuffer. The answer: the tiled page and the
// single framebuffer's page are the same pixels (on Mesa's llvmpipe not one differs; SingleFramebuffer
// compares them, with a page of the tile renderer's painted untimed when TiledPage did not run). The PDF is written in
// a folder of the run. Needs an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" build/bench/tiled_print
#define GL_GLEXT_PROTOTYPES
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 6, medians of three repetitions): the tiled page 857 ms, the
// tiled print 707 ms, one framebuffer of the whole page 382 ms (no pixel differs).
#include "OrbelGUI/printing/capture/OffscreenAction2D.h"
#include "engine3d/core/Camera.h"
#include "engine3d/core/DrawableObject.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/gl/RenderTexture.h"

#include "QtApplication.h"
#include "testsupport/TempFolder.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int pageWidth = 4724;
constexpr int pageHeight = 6614;

class ColourQuad : public DrawableObject {
public:
    ColourQuad(double x0, double y0, double x1, double y1, int seed)
        : x0(x0)
        , y0(y0)
        , x1(x1)
        , y1(y1)
    {
        box = BBox3D(P3D(x0, y0, 0), P3D(x1, y1, 0));
        r = static_cast<GLubyte>(seed * 37 % 256);
        g = static_cast<GLubyte>(seed * 91 % 256);
        b = static_cast<GLubyte>(seed * 53 % 256);
    }
    void draw() override
    {
        glColor3ub(r, g, b);
        glBegin(GL_QUADS);
        glVertex3d(x0, y0, 0);
        glVertex3d(x1, y0, 0);
        glVertex3d(x1, y1, 0);
        glVertex3d(x0, y1, 0);
        glEnd();
    }

private:
    double x0, y0, x1, y1;
    GLubyte r, g, b;
};

// 40 x 56 coloured quads over the ground that a camera straight above sees.
struct Scene {
    Scene()
    {
        int seed = 1;
        for (int j = 0; j < 56; ++j)
            for (int i = 0; i < 40; ++i)
                quads.push_back(std::make_unique<ColourQuad>(
                    -1 + i * 0.05, -1.4 + j * 0.05, -1 + i * 0.05 + 0.045, -1.4 + j * 0.05 + 0.045, seed++));
    }
    void addTo(DispManager& display)
    {
        for (auto& q : quads)
            display.addDrawable(q.get());
    }
    std::vector<std::unique_ptr<ColourQuad>> quads;
};

Camera pageCamera(int width, int height)
{
    Camera camera(P3D(0, 0, 1), P3D(0, 0, 0.9), V3D(0, 1, 0), 45, 54.5, width, height);
    camera.setClipPlanes(0.1, 10);
    return camera;
}

double tiledSeconds = 0;
double fboSeconds = 0;
// The last page the tile renderer painted, for the comparison with the single framebuffer's.
QImage tiledPage;

// One page through the tile renderer, into the painter's device; the count of tiles.
int paintTiles(DispOpenGL& display, QPainter& painter)
{
    OffscreenAction2D action;
    const int tiles = action.start(&display, &painter, pageWidth, pageHeight, 0, 0, nullptr);
    display.addContext(reinterpret_cast<std::intptr_t>(&action));
    display.redraw();
    display.removeContext(reinterpret_cast<std::intptr_t>(&action));
    return tiles;
}

// The tile renderer's page, painted untimed when TiledPage did not run before (a filter that selects
// SingleFramebuffer alone); a null image without an off-screen target.
QImage untimedTiledPage()
{
    RenderTexture target(1024, 1024);
    if (!target.Initialize(false, true, true, 8, 8, 8, 8) || !target.BeginCapture())
        return QImage();
    DispOpenGL display;
    Scene scene;
    scene.addTo(display);
    display.setCamera(pageCamera(1024, 1024));
    QImage page(pageWidth, pageHeight, QImage::Format_RGB32);
    QPainter painter(&page);
    paintTiles(display, painter);
    painter.end();
    target.EndCapture();
    return page;
}

void renderTiled(benchmark::State& state, bool toPrinter)
{
    RenderTexture target(1024, 1024);
    if (!target.Initialize(false, true, true, 8, 8, 8, 8) || !target.BeginCapture()) {
        state.SkipWithError("no off-screen target");
        return;
    }
    DispOpenGL display;
    Scene scene;
    scene.addTo(display);
    display.setCamera(pageCamera(1024, 1024));
    const TempFolder folder("tiled-print");
    int tiles = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<QPrinter> printer;
        QImage page;
        QPainter painter;
        if (toPrinter) {
            printer = std::make_unique<QPrinter>(QPrinter::PrinterResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setResolution(600);
            printer->setFullPage(true);
            printer->setPageSize(QPageSize(QPageSize::A4));
            printer->setOutputFileName(QString::fromStdString(folder.file("page.pdf")));
            painter.begin(printer.get());
        } else {
            page = QImage(pageWidth, pageHeight, QImage::Format_RGB32);
            painter.begin(&page);
        }
        tiles = paintTiles(display, painter);
        painter.end();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!toPrinter) {
            tiledSeconds = seconds;
            tiledPage = page;
        }
    }
    state.counters["tiles"] = tiles;
    target.EndCapture();
}

void TiledPage(benchmark::State& state)
{
    renderTiled(state, false);
}

void TiledPrint(benchmark::State& state)
{
    renderTiled(state, true);
}

void SingleFramebuffer(benchmark::State& state)
{
    if (tiledPage.isNull())
        tiledPage = untimedTiledPage();
    RenderTexture context(16, 16);
    if (!context.Initialize(false, true, true, 8, 8, 8, 8) || !context.BeginCapture()) {
        state.SkipWithError("no GL context");
        return;
    }
    GLuint fbo = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pageWidth, pageHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, pageWidth, pageHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        state.SkipWithError("framebuffer object incomplete");
        context.EndCapture();
        return;
    }
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    DispOpenGL display;
    Scene scene;
    scene.addTo(display);
    display.setCamera(pageCamera(pageWidth, pageHeight));
    std::vector<unsigned char> pixels(static_cast<std::size_t>(pageWidth) * pageHeight * 3);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        display.redraw();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, pageWidth, pageHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
        fboSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (benchAgree(state, tiledPage.width() == pageWidth && tiledPage.height() == pageHeight,
            "no page of the tile renderer to compare")) {
        // GL's rows run upwards, the page's downwards.
        long long differing = 0;
        int worst = 0;
        for (int y = 0; y < pageHeight; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(tiledPage.constScanLine(y));
            const unsigned char* gl = pixels.data() + static_cast<std::size_t>(pageHeight - 1 - y) * pageWidth * 3;
            for (int x = 0; x < pageWidth; ++x) {
                const int d = std::max({ std::abs(qRed(row[x]) - gl[3 * x]), std::abs(qGreen(row[x]) - gl[3 * x + 1]),
                    std::abs(qBlue(row[x]) - gl[3 * x + 2]) });
                worst = std::max(worst, d);
                differing += d > 0;
            }
        }
        state.counters["differing_pixels"] = static_cast<double>(differing);
        benchAgree(state, differing == 0,
            std::to_string(differing) + " pixels of the tiled page differ from the single framebuffer's (by up to "
                + std::to_string(worst) + ")");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    glDeleteFramebuffers(1, &fbo);
    context.EndCapture();
}

} // namespace

BENCHMARK(TiledPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TiledPrint)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(SingleFramebuffer)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    const QByteArray platform
        = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM");
    benchApplication(platform.constData());
    const int status = runCheckedBenchmarks(argc, argv);
    if (tiledSeconds > 0 && fboSeconds > 0)
        std::fprintf(
            stderr, "ratio tiled page / single framebuffer (last iteration): %.2f\n", tiledSeconds / fboSeconds);
    tiledPage = QImage();
    benchEndQt();
    return status;
}
