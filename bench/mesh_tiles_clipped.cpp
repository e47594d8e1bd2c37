// The clipped tile drawing of the mesh drawable (MeshDraw::drawTilesClipped) for a mesh of 100352
// triangles over a texture pyramid of 16 x 16 tiles, drawn into an off-screen target of 512 x 512
// pixels: the first frame (tile lists, the border triangles cut at their tiles' outlines by GLU
// tessellation, display lists compiled and drawn) and a later frame (the lists called). Beside it the
// same work with the border triangles clipped to their tiles by Clipper (Debian libpolyclipping)
// instead, each piece a triangle fan: first and later frames, with the ratio of the mesh drawable's
// time over Clipper's. A frame ends with glFinish. The answer: Clipper's frames are the mesh
// drawable's (of the same kind, first or later) to 2 in every channel (measured: 11 of the 786,432
// values differ, by 1). Needs an X server:
// xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" build/bench/mesh_tiles_clipped
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 5, medians of three repetitions): the first frame 240 ms
// beside Clipper's 178 ms (1.35 times), a later frame 40.1 ms beside 43.8 ms (0.92 times); 11 values
// differ by 1.
#include "engine3d/core/MaterialManager.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/gl/MeshDraw.h"
#include "engine3d/gl/RenderTexture.h"
#include "engine3d/gl/TriangleMesh3D.h"
#include "geometry/base/Tr2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl.h"
#include "resources/gl/CTextureManager.h"
#include "testsupport/ImageFixtures.h"
#include "testsupport/TempFolder.h"

#include "bench/BenchCheck.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <clipper.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int pixels = 512;
constexpr int tiles = 16;
constexpr int cells = 224; // 2 x 224 x 224 = 100352 triangles

double meshDrawFirst = 0;
double meshDrawLater = 0;

// The target's pixels now (RGB, rows upwards).
std::vector<unsigned char> readFrame()
{
    std::vector<unsigned char> rgb(static_cast<std::size_t>(pixels) * pixels * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixels, pixels, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// The mesh drawable's last frame of each kind (first, later), for the comparison with Clipper's.
std::vector<unsigned char> meshDrawFrame[2];

// Everything both drawings share: the off-screen target, the display manager, the pyramid on a
// material and the mesh (texture coordinates a little off the cell grid, so that tile borders cut
// through triangles).
struct Scene {
    Scene()
    {
        if (!target.Initialize(false, true, true, 8, 8, 8, 8) || !target.BeginCapture())
            return;
        capturing = true;
        Camera camera(P3D(0, 0, 1), P3D(0, 0, 0.9), V3D(0, 1, 0), 45, 45, pixels, pixels);
        camera.setClipPlanes(0, 10);
        manager.setCamera(camera);
        manager.depthTest = false;

        std::filesystem::create_directories(folder.path() / "parts");
        for (int row = 0; row < tiles; ++row)
            for (int column = 0; column < tiles; ++column)
                for (int level = 0; level < 2; ++level) {
                    const int side = 64 >> level;
                    std::string code = { static_cast<char>('a' + column / 26), static_cast<char>('a' + column % 26),
                        static_cast<char>('a' + row / 26), static_cast<char>('a' + row % 26),
                        static_cast<char>('a' + level) };
                    imagefixtures::writeTiff(folder.file("parts/set." + code + ".tiff"), side, side, 3,
                        imagefixtures::gradient(side, side, 3));
                }
        path = folder.file("set.mpf");
        std::ofstream(path) << "[BASENAME]\nparts/set\n[RESOLUTION]\n"
                            << 64 * tiles << " " << 64 * tiles << "\n[PARTS]\n"
                            << tiles << " " << tiles << "\n[FILEFORMAT]\n0\n[MAXLEVEL]\n1\n";
        base = folder.path().string() + "/";
        MaterialManager* materials = MaterialManager::instance();
        material = materials->findOrCreate("bench mesh");
        Material* m = materials->material(material);
        m->requestName = path;
        m->textureDesc = std::make_unique<TextureDesc>();
        TextureDesc::init(*m->textureDesc, m->requestName.c_str(), 4, 255, 0, true, false, false, 0);
        m->textureDesc->texts[0] = base.c_str();
        m->hasTexture = true;

        std::vector<P3D> points;
        std::vector<P2D> uvs;
        for (int i = 0; i <= cells; ++i)
            for (int j = 0; j <= cells; ++j) {
                points.emplace_back(2.0 * j / cells - 1, 2.0 * i / cells - 1, 0);
                uvs.emplace_back(0.013 + 0.97 * j / cells, 0.011 + 0.97 * i / cells);
            }
        std::vector<int> triangles;
        for (int i = 0; i < cells; ++i)
            for (int j = 0; j < cells; ++j) {
                const int k = i * (cells + 1) + j;
                triangles.insert(triangles.end(), { k, k + 1, k + cells + 2, k, k + cells + 2, k + cells + 1 });
            }
        mesh = new TriangleMesh3D(points, triangles, uvs);
        mesh->ref();
    }
    ~Scene()
    {
        if (mesh)
            mesh->unrefAndDelete();
        if (capturing)
            target.EndCapture();
    }

    RenderTexture target { pixels, pixels };
    bool capturing = false;
    DispOpenGL manager;
    TempFolder folder { "bench-mesh" };
    std::string path;
    std::string base;
    std::uint32_t material = 0;
    TriangleMesh3D* mesh = nullptr;
};

Scene& scene()
{
    static Scene shared;
    return shared;
}

bool ready(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        benchCannotRun(state, "no X display: run under xvfb-run");
        return false;
    }
    if (!scene().capturing) {
        state.SkipWithError("no off-screen render target");
        return false;
    }
    return true;
}

// The scene's mesh on the drawable, added to the display manager and drawn once.
void showMesh(Scene& s, MeshDraw& mesh)
{
    mesh.setMesh(s.mesh);
    mesh.setMaterial(s.material);
    mesh.setRenderState(RenderState(12));
    s.manager.addDrawable(&mesh);
    s.manager.redraw();
    glFinish();
}

void MeshDrawTilesClipped(benchmark::State& state)
{
    if (!ready(state))
        return;
    const bool first = state.range(0) == 0;
    Scene& s = scene();
    MeshDraw mesh;
    showMesh(s, mesh);
    double seconds = 0;
    for (auto _ : state) {
        if (first)
            mesh.freeTileCache();
        const auto start = std::chrono::steady_clock::now();
        s.manager.redraw();
        glFinish();
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seconds += elapsed;
        state.SetIterationTime(elapsed);
    }
    (first ? meshDrawFirst : meshDrawLater) = seconds / static_cast<double>(state.iterations());
    meshDrawFrame[first ? 0 : 1] = readFrame();
    s.manager.removeDrawable(&mesh);
    state.counters["triangles"] = s.mesh->getNumElements();
}
BENCHMARK(MeshDrawTilesClipped)->ArgName("later")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same frames with Clipper doing the cutting: the tile lists of the mesh drawable's scan, each
// tile bound and its geometry compiled into a display list (and drawn) in the first frame, the lists
// called in later ones.
class ClipperTiles {
public:
    explicit ClipperTiles(Scene& s)
        : s(s)
        , textures(*CTextureManager::instance())
    {
        texture = MaterialManager::instance()->textureHandle(s.material);
    }
    ~ClipperTiles()
    {
        if (base)
            glDeleteLists(base, tiles * tiles);
    }

    void frame(bool first)
    {
        const GrVertexArray& v = *s.mesh->getVertexArray();
        if (first) {
            if (base)
                glDeleteLists(base, tiles * tiles);
            base = glGenLists(tiles * tiles);
            lists.assign(tiles * tiles, {});
            for (int e = 0; e < s.mesh->getNumElements(); ++e) {
                const MeshEl* el = s.mesh->getElement(e);
                MeshDraw::scanTriangle(v.getTexCoord(el->getVertex(0)), v.getTexCoord(el->getVertex(1)),
                    v.getTexCoord(el->getVertex(2)), tiles, tiles, e, lists);
            }
        }
        glEnable(GL_TEXTURE_2D);
        glColor3f(1, 1, 1);
        for (int r = 0; r < tiles; ++r)
            for (int c = 0; c < tiles; ++c) {
                const int index = r + c * tiles;
                if (lists[static_cast<std::size_t>(index)].empty())
                    continue;
                textures.loadTextureTileLevel(texture, r, tiles - 1 - c, 0);
                glMatrixMode(GL_TEXTURE);
                glLoadIdentity();
                glTranslated(0, 1, 0);
                glScaled(1, -1, 1);
                glMatrixMode(GL_MODELVIEW);
                if (!first) {
                    glCallList(base + static_cast<GLuint>(index));
                    continue;
                }
                glNewList(base + static_cast<GLuint>(index), GL_COMPILE_AND_EXECUTE);
                for (int e : lists[static_cast<std::size_t>(index)])
                    cut(e, r, c);
                glEndList();
            }
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
    }

private:
    // The element on tile (r, c): whole when it lies on the tile, else its intersection with the
    // tile's square by Clipper (integer coordinates of 2^-24 tile), as a fan of interpolated vertices.
    void cut(int e, int r, int c)
    {
        const GrVertexArray& v = *s.mesh->getVertexArray();
        const MeshEl* el = s.mesh->getElement(e);
        int index[3];
        P2D local[3];
        bool whole = true;
        for (int k = 0; k < 3; ++k) {
            index[k] = el->getVertex(k);
            const P2D t = v.getTexCoord(index[k]);
            local[k] = P2D(t.x * tiles - r, t.y * tiles - c);
            whole = whole && local[k].x >= -1e-6 && local[k].x <= 1 + 1e-6 && local[k].y >= -1e-6
                && local[k].y <= 1 + 1e-6;
        }
        if (whole) {
            glBegin(GL_TRIANGLES);
            for (int k = 0; k < 3; ++k)
                send(local[k], v.getPoint(index[k]));
            glEnd();
            return;
        }
        constexpr double scale = 16777216.0;
        ClipperLib::Path triangle;
        for (const P2D& p : local)
            triangle.emplace_back(
                static_cast<ClipperLib::cInt>(p.x * scale), static_cast<ClipperLib::cInt>(p.y * scale));
        const ClipperLib::cInt one = static_cast<ClipperLib::cInt>(scale);
        const ClipperLib::Path square = { { 0, 0 }, { one, 0 }, { one, one }, { 0, one } };
        ClipperLib::Clipper clipper;
        clipper.AddPath(triangle, ClipperLib::ptSubject, true);
        clipper.AddPath(square, ClipperLib::ptClip, true);
        ClipperLib::Paths pieces;
        clipper.Execute(ClipperLib::ctIntersection, pieces, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        const Tr2D shape(local[0], local[1], local[2]);
        const P3D a = v.getPoint(index[0]), b = v.getPoint(index[1]), cc = v.getPoint(index[2]);
        for (const ClipperLib::Path& piece : pieces) {
            glBegin(GL_TRIANGLE_FAN);
            for (const ClipperLib::IntPoint& q : piece) {
                const P2D p(static_cast<double>(q.X) / scale, static_cast<double>(q.Y) / scale);
                const P3D w = shape.Bary(p);
                send(p,
                    P3D(w.x * a.x + w.y * b.x + w.z * cc.x, w.x * a.y + w.y * b.y + w.z * cc.y,
                        w.x * a.z + w.y * b.z + w.z * cc.z));
            }
            glEnd();
        }
    }
    static void send(const P2D& t, const P3D& p)
    {
        glTexCoord2d(t.x, t.y);
        glVertex3d(p.x, p.y, p.z);
    }

    Scene& s;
    CTextureManager& textures;
    CTextureManager::Handle texture;
    std::vector<std::vector<int>> lists;
    GLuint base = 0;
};

// The mesh drawable's frame of the kind, drawn here, untimed, when its benchmark did not run before
// (a filter that selects Clipper's rows alone).
const std::vector<unsigned char>& meshDrawFrameOf(Scene& s, bool first)
{
    std::vector<unsigned char>& frame = meshDrawFrame[first ? 0 : 1];
    if (frame.empty()) {
        MeshDraw mesh;
        showMesh(s, mesh);
        if (first)
            mesh.freeTileCache();
        s.manager.redraw();
        glFinish();
        frame = readFrame();
        s.manager.removeDrawable(&mesh);
    }
    return frame;
}

// The Clipper frames drawn by a drawable of the scene, so that both run in the same render pass.
class ClipperDrawable : public DrawableObject {
public:
    explicit ClipperDrawable(Scene& s)
        : tiles(s)
    {
    }
    void draw() override { tiles.frame(first); }
    ClipperTiles tiles;
    bool first = true;
};

void ClipperTilesClipped(benchmark::State& state)
{
    if (!ready(state))
        return;
    const bool first = state.range(0) == 0;
    Scene& s = scene();
    // The texture is made by the mesh drawable's first draw.
    const std::vector<unsigned char>& theirs = meshDrawFrameOf(s, first);
    ClipperDrawable drawable(s);
    s.manager.addDrawable(&drawable);
    s.manager.redraw();
    glFinish();
    drawable.first = first;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        s.manager.redraw();
        glFinish();
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seconds += elapsed;
        state.SetIterationTime(elapsed);
    }
    const std::vector<unsigned char> frame = readFrame();
    if (benchAgree(state, theirs.size() == frame.size(), "the mesh drawable's frame is not the size of Clipper's")) {
        long long differing = 0;
        int worst = 0;
        for (std::size_t k = 0; k < frame.size(); ++k) {
            const int d = std::abs(int(frame[k]) - int(theirs[k]));
            differing += d > 0;
            worst = std::max(worst, d);
        }
        state.counters["differing_values"] = static_cast<double>(differing);
        benchAgree(state, worst <= 2,
            std::to_string(differing) + " channel values differ from the mesh drawable's frame, by up to "
                + std::to_string(worst));
    }
    s.manager.removeDrawable(&drawable);
    const double mine = first ? meshDrawFirst : meshDrawLater;
    const double clipper = seconds / static_cast<double>(state.iterations());
    if (mine > 0 && clipper > 0)
        state.counters["meshdraw_over_clipper"] = mine / clipper;
}
BENCHMARK(ClipperTilesClipped)->ArgName("later")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
