// The mesh drawables: tile lists, the material's tile levels, and meshes drawn into a window under
// an X server (xvfb-run) over a texture pyramid of 4 x 4 tiles made here, read back as pixels and as
// the primitives GL's feedback mode reports.
#include "engine3d/gl/MeshDraw.h"
#include "engine3d/core/CMeshGrid.h"
#include "engine3d/core/MaterialManager.h"
#include "engine3d/core/ProjectiveCamera.h"
#include "engine3d/gl/CameraDraw.h"
#include "engine3d/gl/ColourModel.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/gl/TriangleMesh3D.h"
#include "engine3d/tests/GLSceneSupport.h"
#include "engine3d/tests/GLTestWindow.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/meshes/ProjTexMesh.h"
#include "resources/gl/CTextureManager.h"
#include "testsupport/ImageFixtures.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace mesh_draw_test {

namespace {

using Handle = CTextureManager::Handle;
using Lists = std::vector<std::vector<int>>;

// The tiles (as r + c x rows) a triangle of texture coordinates is listed in.
std::vector<int> tilesOf(const P2D& a, const P2D& b, const P2D& c, int rows, int columns)
{
    Lists lists(static_cast<std::size_t>(rows * columns));
    MeshDraw::scanTriangle(a, b, c, rows, columns, 7, lists);
    std::vector<int> tiles;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        if (!lists[i].empty())
            tiles.push_back(static_cast<int>(i));
        for (int element : lists[i])
            EXPECT_EQ(element, 7);
    }
    return tiles;
}

TEST(MeshTileLists, TrianglesGoToTheTilesTheyTouch)
{
    struct Case {
        const char* what;
        P2D a, b, c;
        std::vector<int> tiles; // r + c x 4 on a 4 x 4 grid
    };
    const Case cases[] = {
        { "outside the texture (u in 1.2..1.5)", { 1.2, 0.1 }, { 1.5, 0.2 }, { 1.3, 0.6 }, {} },
        { "inside tile (1, 2)", { 0.3, 0.55 }, { 0.45, 0.55 }, { 0.3, 0.7 }, { 1 + 2 * 4 } },
        { "an edge across the column border v = 0.5", { 0.3, 0.4 }, { 0.45, 0.45 }, { 0.3, 0.6 },
            { 1 + 1 * 4, 1 + 2 * 4 } },
        { "the corner (1, 1) in tile (3, 3)", { 0.9, 0.9 }, { 1.0, 1.0 }, { 0.8, 1.0 }, { 3 + 3 * 4 } },
        { "a sliver across a tile corner", { 0.2, 0.2 }, { 0.3, 0.3 }, { 0.29, 0.31 }, { 0, 1, 4, 1 + 4 } },
        { "partly below v = 0", { 0.1, -0.3 }, { 0.2, 0.1 }, { 0.15, 0.2 }, { 0 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(tilesOf(c.a, c.b, c.c, 4, 4), c.tiles) << c.what;
}

TEST(MeshTileLists, GridsWiderThanFiveHundredColumns)
{
    // Columns 550 to 560 of a grid of one row and 600 columns.
    const std::vector<int> tiles = tilesOf(P2D(0.1, 550.5 / 600), P2D(0.9, 550.5 / 600), P2D(0.5, 560.5 / 600), 1, 600);
    ASSERT_EQ(tiles.size(), 11u);
    EXPECT_EQ(tiles.front(), 550);
    EXPECT_EQ(tiles.back(), 560);
}

// A projector of identity matrices over 128 x 128 pixels: the box (0, 0, 0)-(w / 64, h / 64, 0)
// covers w x h pixels.
ProjectiveCamera identityProjector()
{
    ProjectiveCamera camera(Camera(P3D(0, 0, 1), P3D(0, 0, 0), V3D(0, 1, 0), 45, 45, 128, 128), 1);
    const float identity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
    camera.prepareScreenProjection(identity, identity);
    return camera;
}

BBox3D pixels(double width, double height)
{
    return BBox3D(P3D(0, 0, 0), P3D(width / 64, height / 64, 0));
}

TEST(MeshGridLevels, OneTexelPerPixelCoarseOrFine)
{
    struct Case {
        double width, height;
        bool coarse;
        std::int32_t level;
    };
    const Case cases[] = {
        { 64, 32, true, 5 }, // 1024 / 64 = 16, 1024 / 32 = 32: the larger ratio
        { 64, 32, false, 4 }, // the smaller
        { 0.5, 16, true, 6 }, // no width: the height decides
        { 2048, 2048, true, 0 },
    };
    const ProjectiveCamera projector = identityProjector();
    for (const Case& c : cases) {
        CMeshGrid grid;
        grid.setSize(1, 1);
        grid.cellBoxes[0] = pixels(c.width, c.height);
        grid.coarseChoice = c.coarse;
        grid.computeLevels(projector, 1024, 1024, Handle());
        EXPECT_EQ(grid.level(0, 0), c.level) << c.width << " x " << c.height;
    }

    // A cell off the screen gets no level; refine-only keeps the smaller one it had.
    CMeshGrid grid;
    grid.setSize(1, 2);
    EXPECT_EQ(grid.level(0, 1), -1);
    grid.cellBoxes[0] = pixels(64, 32);
    grid.cellBoxes[1] = BBox3D(P3D(5, 5, 0), P3D(6, 6, 0));
    grid.computeLevels(projector, 1024, 1024, Handle());
    EXPECT_EQ(grid.level(0, 1), CMeshGrid::noLevel);
    grid.refineOnly = true;
    grid.cellBoxes[0] = pixels(512, 512); // would be level 1: finer, taken
    grid.computeLevels(projector, 1024, 1024, Handle());
    EXPECT_EQ(grid.level(0, 0), 1);
    grid.cellBoxes[0] = pixels(8, 8); // level 7: coarser, not taken
    grid.computeLevels(projector, 1024, 1024, Handle());
    EXPECT_EQ(grid.level(0, 0), 1);
    grid.singleLevel = 3;
    EXPECT_EQ(grid.level(0, 0), 3);
    EXPECT_EQ(grid.level(0, 1), 3);
}

// The colour of the part in column x, row y of the test pyramid.
Colour partColour(int column, int row)
{
    return { 40 * column + 20, 40 * row + 20, 200 };
}

constexpr int size = 128;

// Pixel (x from the left, y from the top) of the scene point (x, y, 0).
Colour scenePixel(const Picture& picture, double x, double y)
{
    return pixelAt(picture, static_cast<int>((x + 1) / 2 * size), static_cast<int>((1 - y) / 2 * size));
}

// A window with a display manager looking at the square (-1, -1)-(1, 1) of the plane z = 0, and a
// texture pyramid of 4 x 4 parts of 32 x 32 pixels (levels 0 and 1), each part of its own colour,
// on a material that decals it.
class MeshScene : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the GL tests under xvfb-run";
        ASSERT_TRUE(window.ok());
        manager = std::make_unique<DispOpenGL>();
        manager->setCamera(sceneCamera(size, size));
        manager->clearColor = RGBAColor(0, 0, 0, 1);
        manager->depthTest = false;
        textures = CTextureManager::instance();
        ASSERT_NE(textures, nullptr);
    }

    // The textures made here leave the manager while this test's GL context is current: a later
    // test's context would otherwise delete its own textures of the same GL names when the manager
    // swaps these out.
    void TearDown() override
    {
        MaterialManager* materials = MaterialManager::instance();
        for (std::uint32_t handle : madeMaterials) {
            Material* m = materials->material(handle);
            if (!m)
                continue;
            m->meshGrid->setSize(0, 0);
            if (COGLCTextureResource* set = textures->mpfTextures().getResource(m->textureHandle))
                for (int row = 0; row < set->rows; ++row)
                    for (int column = 0; column < set->columns; ++column)
                        forget(set->tileHandle(column, row));
            forget(m->textureHandle);
            materials->remove(handle);
        }
    }

    void forget(Handle texture)
    {
        textures->unloadTexture(texture);
        textures->releaseTexture(texture);
    }

    // A pyramid of columns x rows parts named <name>.mpf, with the further descriptor lines given.
    std::string writePyramid(int columns, int rows, const std::string& name = "set", const std::string& more = "")
    {
        std::filesystem::create_directories(folder.path() / "parts");
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                for (int level = 0; level < 2; ++level) {
                    const int side = 32 >> level;
                    const Colour c = partColour(column, row);
                    std::string code = OGTexData::pyramidLetter(column / 26) + OGTexData::pyramidLetter(column % 26)
                        + OGTexData::pyramidLetter(row / 26) + OGTexData::pyramidLetter(row % 26)
                        + OGTexData::pyramidLetter(level);
                    EXPECT_TRUE(
                        imagefixtures::writeTiff(folder.file("parts/" + name + "." + code + ".tiff"), side, side, 3,
                            imagefixtures::flat(side, side,
                                { static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1]),
                                    static_cast<unsigned char>(c[2]) })));
                }
        const std::string path = folder.file(name + ".mpf");
        std::ofstream(path) << "[BASENAME]\nparts/" << name << "\n[RESOLUTION]\n"
                            << 32 * columns << " " << 32 * rows << "\n[PARTS]\n"
                            << columns << " " << rows << "\n[FILEFORMAT]\n0\n[MAXLEVEL]\n1\n"
                            << more;
        return path;
    }
    std::string writePyramid(int parts) { return writePyramid(parts, parts); }

    // A fresh material (a name of its own in this process, whose textures die with each test's GL
    // context) that decals the texture of the request (type 0: by its file name).
    std::uint32_t texturedMaterial(const std::string& file, std::int32_t type = 0)
    {
        MaterialManager* materials = MaterialManager::instance();
        const std::uint32_t handle = materials->findOrCreate("mesh test " + std::to_string(++materialCount));
        madeMaterials.push_back(handle);
        Material* m = materials->material(handle);
        m->requestName = file;
        m->textureDesc = std::make_unique<TextureDesc>();
        TextureDesc::init(*m->textureDesc, m->requestName.c_str(), 4, 255, 0, true, false, false, type);
        baseFolder = folder.path().string() + "/";
        m->textureDesc->texts[0] = baseFolder.c_str();
        m->hasTexture = true;
        m->textureEnvMode = 0;
        return handle;
    }

    // Scene point of texture coordinate (u, v): the texture spans the square.
    static P3D at(const P2D& uv) { return P3D(2 * uv.x - 1, 2 * uv.y - 1, 0); }
    // Pixel (x counted from the left, y from the top) of a scene point.
    static std::array<int, 2> pixelOf(const P2D& uv)
    {
        return { static_cast<int>(uv.x * size), static_cast<int>((1 - uv.y) * size) };
    }

    // A mesh of the triangles given by texture coordinates, positioned over the square.
    static TriangleMesh3D* meshOf(const std::vector<P2D>& uvs)
    {
        std::vector<P3D> points;
        std::vector<int> triangles;
        for (std::size_t i = 0; i < uvs.size(); ++i) {
            points.push_back(at(uvs[i]));
            triangles.push_back(static_cast<int>(i));
        }
        return new TriangleMesh3D(points, triangles, uvs);
    }

    PicturePtr frame()
    {
        manager->redraw();
        return manager->getSubImage(0, 0, size, size);
    }

    Colour pixel(const Picture& picture, const P2D& uv)
    {
        const std::array<int, 2> p = pixelOf(uv);
        return pixelAt(picture, p[0], p[1]);
    }

    // The polygons of one frame as GL's feedback reports them (window coordinates, y upwards).
    struct Vertex {
        double x, y, r, g, b, a;
    };
    using Polygon = std::vector<Vertex>;
    struct Feedback {
        std::vector<Polygon> polygons;
        std::vector<Polygon> lines;
    };
    Feedback feedback()
    {
        return feedbackOf([this] { manager->redraw(); });
    }
    template<class Draw> Feedback feedbackOf(Draw draw)
    {
        std::vector<GLfloat> buffer(200000);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        const GLint count = glRenderMode(GL_RENDER);
        Feedback out;
        auto vertexAt = [&](GLint& i) {
            Vertex v { buffer[i], buffer[i + 1], buffer[i + 3], buffer[i + 4], buffer[i + 5], buffer[i + 6] };
            i += 7;
            return v;
        };
        for (GLint i = 0; i < count;) {
            const auto token = static_cast<GLint>(buffer[i++]);
            if (token == GL_POLYGON_TOKEN) {
                const auto n = static_cast<int>(buffer[i++]);
                Polygon polygon;
                for (int k = 0; k < n; ++k)
                    polygon.push_back(vertexAt(i));
                out.polygons.push_back(polygon);
            } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                out.lines.push_back({ vertexAt(i), vertexAt(i) });
            } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN
                || token == GL_COPY_PIXEL_TOKEN) {
                vertexAt(i);
            } else {
                ++i; // a pass-through value
            }
        }
        return out;
    }

    static double area(const Polygon& p)
    {
        double twice = 0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Vertex& a = p[i];
            const Vertex& b = p[(i + 1) % p.size()];
            twice += a.x * b.y - b.x * a.y;
        }
        return std::fabs(twice) / 2;
    }

    GLTestWindow window { size, size };
    std::unique_ptr<DispOpenGL> manager;
    CTextureManager* textures = nullptr;
    TempFolder folder { "meshdraw" };
    std::string baseFolder;
    static inline int materialCount = 0;
    std::vector<std::uint32_t> madeMaterials;
};

TEST_F(MeshScene, TiledTextureIsDrawnTileByTile)
{
    const std::uint32_t material = texturedMaterial(writePyramid(4));
    // Window y of the border v = 0.5 and window x of u = 0.25 and 0.5.
    const double borderY = size / 2.0;
    const double tileLow = size / 4.0, tileHigh = size / 2.0;

    struct Case {
        const char* what;
        std::vector<P2D> triangle;
        std::vector<std::pair<P2D, Colour>> expected; // pixels and the colour of the part they show
    };
    // Tile (r, c) shows the part in column r, row 3 - c (rows of parts run downwards).
    const Case cases[] = {
        { "inside one tile", { { 0.30, 0.55 }, { 0.45, 0.55 }, { 0.30, 0.70 } },
            { { { 0.33, 0.58 }, partColour(1, 1) } } },
        { "across the border v = 0.5", { { 0.30, 0.40 }, { 0.45, 0.40 }, { 0.30, 0.62 } },
            { { { 0.33, 0.44 }, partColour(1, 2) }, { { 0.32, 0.56 }, partColour(1, 1) } } },
        { "covering tile (1, 1)", { { 0.05, 0.05 }, { 1.0, 0.05 }, { 0.05, 1.0 } },
            { { { 0.3, 0.3 }, partColour(1, 2) }, { { 0.1, 0.1 }, partColour(0, 3) },
                { { 0.8, 0.1 }, partColour(3, 3) } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshDraw mesh;
        mesh.setMesh(meshOf(c.triangle));
        mesh.getMesh()->unref();
        mesh.setMaterial(material);
        mesh.setRenderState(RenderState(12));
        manager->addDrawable(&mesh);
        const PicturePtr p = frame(); // compiles the tiles' display lists and draws them
        for (const auto& [uv, colour] : c.expected)
            EXPECT_TRUE(near(pixel(*p, uv), colour, 3)) << uv.x << "," << uv.y << ": " << pixel(*p, uv)[0] << " "
                                                        << pixel(*p, uv)[1] << " " << pixel(*p, uv)[2];
        EXPECT_GT(mesh.tileListCount(), 0);
        const Feedback seen = feedback(); // the compiled lists called
        manager->removeDrawable(&mesh);

        double total = 0;
        for (const Polygon& polygon : seen.polygons)
            total += area(polygon);
        if (std::string(c.what) == "inside one tile") {
            // Sent as it is: one triangle.
            ASSERT_EQ(seen.polygons.size(), 1u);
            EXPECT_EQ(seen.polygons[0].size(), 3u);
        } else if (std::string(c.what) == "across the border v = 0.5") {
            // Pieces on either side of the border that meet on it.
            bool below = false, above = false, onBorder = false;
            for (const Polygon& polygon : seen.polygons) {
                double low = 1e9, high = -1e9;
                for (const Vertex& v : polygon) {
                    low = std::min(low, v.y);
                    high = std::max(high, v.y);
                    onBorder = onBorder || std::fabs(v.y - borderY) < 0.01;
                }
                EXPECT_TRUE(high <= borderY + 0.01 || low >= borderY - 0.01) << "a piece crosses the border";
                below = below || high <= borderY + 0.01;
                above = above || low >= borderY - 0.01;
            }
            EXPECT_TRUE(below && above && onBorder);
            EXPECT_NEAR(total, 0.15 * 0.22 / 2 * size * size, 1.0);
        } else {
            // Tile (1, 1) is drawn as its square: pieces with no corner but the tile's own.
            double inTile = 0;
            for (const Polygon& polygon : seen.polygons) {
                const bool inside = std::all_of(polygon.begin(), polygon.end(), [&](const Vertex& v) {
                    return v.x >= tileLow - 0.01 && v.x <= tileHigh + 0.01 && v.y >= tileLow - 0.01
                        && v.y <= tileHigh + 0.01;
                });
                if (!inside)
                    continue;
                for (const Vertex& v : polygon) {
                    EXPECT_TRUE(std::fabs(v.x - tileLow) < 0.01 || std::fabs(v.x - tileHigh) < 0.01) << v.x;
                    EXPECT_TRUE(std::fabs(v.y - tileLow) < 0.01 || std::fabs(v.y - tileHigh) < 0.01) << v.y;
                }
                inTile += area(polygon);
            }
            EXPECT_NEAR(inTile, (tileHigh - tileLow) * (tileHigh - tileLow), 0.5);
            EXPECT_NEAR(total, 0.95 * 0.95 / 2 * size * size, 2.0);
        }
    }
}

TEST_F(MeshScene, OneTileTexturesTilesByPositionAndProjectiveAreas)
{
    // One part: the whole texture is that tile, bound once.
    MeshDraw single;
    single.setMesh(meshOf({ { 0.2, 0.2 }, { 0.8, 0.2 }, { 0.2, 0.8 } }));
    single.getMesh()->unref();
    single.setMaterial(texturedMaterial(writePyramid(1, 1, "one")));
    single.setRenderState(RenderState(12));
    manager->addDrawable(&single);
    PicturePtr p = frame();
    EXPECT_TRUE(near(pixel(*p, P2D(0.3, 0.3)), partColour(0, 0), 3));
    // Asked to draw a texture of two tiles as one, it draws nothing.
    TextureDesc request;
    const std::string two = writePyramid(2, 1, "two");
    TextureDesc::init(request, two.c_str(), 4, 255, 0, true, false, false, 0);
    baseFolder = folder.path().string() + "/";
    request.texts[0] = baseFolder.c_str();
    const Handle twoTiles = textures->createTexture(request);
    ASSERT_EQ(textures->getTextureGridColumns(twoTiles), 2);
    EXPECT_TRUE(feedbackOf([&] { single.drawSingleTile(twoTiles); }).polygons.empty());
    EXPECT_EQ(single.tileRows, 2);
    manager->removeDrawable(&single);
    COGLCTextureResource* set = textures->mpfTextures().getResource(twoTiles);
    forget(set->tileHandle(0, 0));
    forget(set->tileHandle(1, 0));
    forget(twoTiles);

    // By position: the tiles lie over the texture extent (0, 0)-(1, 1) of the scene; a triangle
    // takes the tile holding one of its corners or its centroid, and keeps it.
    MeshDraw placed;
    placed.setMesh(new TriangleMesh3D({ P3D(0.30, 0.55, 0), P3D(0.45, 0.55, 0), P3D(0.30, 0.70, 0), P3D(-0.9, -0.9, 0),
                                          P3D(-0.8, -0.9, 0), P3D(-0.9, -0.8, 0) },
        { 0, 1, 2, 3, 4, 5 }, std::vector<P2D>(6, P2D(0, 0))));
    placed.getMesh()->unref();
    placed.setMaterial(texturedMaterial(writePyramid(4)));
    placed.setRenderState(RenderState(12));
    placed.directTileMode = true;
    placed.textureExtent = BBox2D(P2D(0, 0), P2D(1, 1));
    manager->addDrawable(&placed);
    p = frame();
    // Scene (0.35, 0.6) is tile (1, 2): the part in column 1, row 1.
    EXPECT_TRUE(near(scenePixel(*p, 0.35, 0.6), partColour(1, 1), 3));
    EXPECT_TRUE(near(scenePixel(*p, -0.87, -0.87), Colour { 0, 0, 0 }, 3)) << "outside every tile: never drawn";
    EXPECT_EQ(placed.getMesh()->getElement(0)->region, 2 * 4 + 1 + 1);
    EXPECT_EQ(placed.getMesh()->getElement(1)->region, 0);
    manager->removeDrawable(&placed);

    // A data area that is no identity: every tile cut again in each frame, the lists not kept.
    MeshDraw projective;
    projective.setMesh(meshOf({ { 0.1, 0.1 }, { 0.9, 0.1 }, { 0.1, 0.9 } }));
    projective.getMesh()->unref();
    projective.setMaterial(
        texturedMaterial(writePyramid(2, 2, "area", "[C AREA]\n(0,0) (1,1)\n[D AREA]\n(0,0) (1,0) (0,1) (1.2,1.2)\n")));
    projective.setRenderState(RenderState(12));
    manager->addDrawable(&projective);
    p = frame();
    manager->removeDrawable(&projective);
    EXPECT_FALSE(near(pixel(*p, P2D(0.2, 0.2)), Colour { 0, 0, 0 }, 3));
    EXPECT_TRUE(projective.tileFaceLists.empty());
    EXPECT_EQ(projective.tileListCount(), 0);
}

TEST_F(MeshScene, DegenerateAndBrokenTrianglesAreLeftOutAndTheRestIsDrawn)
{
    const std::uint32_t material = texturedMaterial(writePyramid(4));
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::vector<P3D> brokenPoints; // empty: placed by their texture coordinates
        const char* message;
    };
    const Case cases[] = {
        { "collinear in texture space", {}, "degenerated" },
        { "a corner at infinity", { P3D(-0.4, -0.2, 0), P3D(inf, -0.2, 0), P3D(-0.4, 0.24, 0) },
            "Tessellation Error: " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The broken triangle crosses the border v = 0.5; the good one lies in tile (2, 0).
        std::vector<P2D> uvs
            = { { 0.30, 0.40 }, { 0.35, 0.50 }, { 0.40, 0.60 }, { 0.55, 0.05 }, { 0.70, 0.05 }, { 0.55, 0.20 } };
        if (!c.brokenPoints.empty())
            uvs[1] = P2D(0.45, 0.40);
        std::vector<P3D> points;
        for (const P2D& uv : uvs)
            points.push_back(at(uv));
        for (std::size_t i = 0; i < c.brokenPoints.size(); ++i)
            points[i] = c.brokenPoints[i];
        MeshDraw mesh;
        mesh.setMesh(new TriangleMesh3D(points, { 0, 1, 2, 3, 4, 5 }, uvs));
        mesh.getMesh()->unref();
        mesh.setMaterial(material);
        mesh.setRenderState(RenderState(12));
        manager->addDrawable(&mesh);
        testing::internal::CaptureStderr();
        const PicturePtr p = frame();
        const std::string log = testing::internal::GetCapturedStderr();
        manager->removeDrawable(&mesh);
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_TRUE(near(pixel(*p, P2D(0.58, 0.08)), partColour(2, 3), 3));
        EXPECT_TRUE(near(pixel(*p, P2D(0.34, 0.47)), Colour { 0, 0, 0 }, 3)) << "nothing of the broken triangle";
    }
}

TEST_F(MeshScene, TileLevelsOfPyramidsAndImagesOfTiles)
{
    const std::string path = writePyramid(4);
    const std::uint32_t material = texturedMaterial(path);
    MeshDraw mesh;
    mesh.setMesh(meshOf({ { 0.1, 0.1 }, { 0.9, 0.1 }, { 0.1, 0.9 } }));
    mesh.getMesh()->unref();
    mesh.setMaterial(material);
    mesh.setRenderState(RenderState(12));
    manager->addDrawable(&mesh);
    frame();
    manager->removeDrawable(&mesh);
    MaterialManager* materials = MaterialManager::instance();
    const Handle pyramid = materials->textureHandle(material);
    ASSERT_FALSE(pyramid.isNull());
    ASSERT_TRUE(textures->isMpfTexture(pyramid));
    CMeshGrid* grid = materials->meshGrid(material);
    ASSERT_EQ(grid->rows, 4);
    ASSERT_EQ(grid->columns, 4);
    // A loaded pyramid: no level is coarser than its files give, and an unseen cell takes the
    // coarsest (1). Tiles of 64 x 64 texels.
    const ProjectiveCamera projector = identityProjector();
    grid->cellBoxes[0] = pixels(64, 64);
    grid->cellBoxes[1] = BBox3D(P3D(5, 5, 0), P3D(6, 6, 0));
    grid->cellBoxes[2] = pixels(8, 8);
    grid->computeLevels(projector, 64, 64, pyramid);
    EXPECT_EQ(grid->level(0, 0), 0);
    EXPECT_EQ(grid->level(0, 1), 1);
    EXPECT_EQ(grid->level(0, 2), 1);
    // Every cell keeps its tile locked, once: cell (0, 1) is the tile in column 0, row 2.
    COGLCTextureResource* set = textures->mpfTextures().getResource(pyramid);
    ASSERT_NE(set, nullptr);
    const Handle tile = set->tileHandle(0, 2);
    EXPECT_TRUE(textures->isTextureLocked(tile));
    grid->computeLevels(projector, 64, 64, pyramid);
    EXPECT_EQ(textures->unlockTextureTile(pyramid, 0, 2), 0u) << "locked once however often the levels are chosen";
    textures->lockTextureTile(pyramid, 0, 2);
    grid->setSize(4, 4); // a new size gives every lock back
    EXPECT_FALSE(textures->isTextureLocked(tile));

    // An image of whole tiles (JPEG 2000 kind, here read from a TIFF): never above level 5.
    const std::string image = folder.file("image.tif");
    ASSERT_TRUE(imagefixtures::writeTiff(image, 2100, 1030, 3, imagefixtures::flat(2100, 1030, { 9, 9, 9 })));
    TextureDesc request;
    TextureDesc::init(request, image.c_str(), 1, 255, 3, false, false, false, 4);
    const Handle tiles = textures->createTexture(request);
    ASSERT_TRUE(textures->isEcwTexture(tiles)) << textures->getError();
    CMeshGrid imageGrid;
    imageGrid.setSize(2, 1);
    imageGrid.cellBoxes[0] = pixels(1, 1); // level 10 by the ratio
    imageGrid.cellBoxes[1] = pixels(512, 512);
    imageGrid.computeLevels(projector, 1024, 1024, tiles);
    EXPECT_EQ(imageGrid.level(0, 0), 5);
    EXPECT_EQ(imageGrid.level(1, 0), 1);
    imageGrid.setSize(0, 0);
    COGLEcwTextureResource* tileImage = textures->ecwTextures().getResource(tiles);
    for (int row = 0; row < tileImage->tileRows; ++row)
        for (int column = 0; column < tileImage->tileColumns; ++column) {
            textures->unlockTexture(tileImage->tileHandle(column, row));
            forget(tileImage->tileHandle(column, row));
        }
    forget(tiles);
}

// A regular grid of n x n cells of two triangles over the square (-half, -half)-(half, half), with
// normals (1, 0, 0).
TriangleMesh3D* gridMesh(int n, double half = 1.0)
{
    std::vector<P3D> points;
    std::vector<P2D> uvs;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            uvs.emplace_back(static_cast<double>(j) / n, static_cast<double>(i) / n);
            points.emplace_back(half * (2.0 * j / n - 1), half * (2.0 * i / n - 1), 0);
        }
    std::vector<int> triangles;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const int k = i * (n + 1) + j;
            triangles.insert(triangles.end(), { k, k + 1, k + n + 2, k, k + n + 2, k + n + 1 });
        }
    auto* mesh = new TriangleMesh3D(points, triangles, uvs);
    GrVertexArray* vertices = mesh->getVertexArray();
    vertices->changeMode(vertices->getMode() | GRV_NORMAL);
    for (int i = 0; i < vertices->getCount(); ++i)
        vertices->setNormal(i, V3D(1, 0, 0));
    return mesh;
}

TEST_F(MeshScene, ColourCodedPickingAndSelectionNames)
{
    MaterialManager* materials = MaterialManager::instance();
    const std::uint32_t material = materials->findOrCreate("mesh test plain");
    // 16 x 16 cells: triangle 300 is the first of cell (9, 6) (row 9, column 6).
    MeshDraw mesh;
    mesh.setMesh(gridMesh(16));
    mesh.getMesh()->unref();
    mesh.setMaterial(material);
    mesh.setRenderState(RenderState(100));
    manager->addDrawable(&mesh);
    const PicturePtr p = frame();
    // The first triangle of a cell is its lower right half.
    const P2D cell300((6 + 0.75) / 16, (9 + 0.25) / 16);
    EXPECT_EQ(pixel(*p, cell300), (Colour { 0, 1, 44 }));
    EXPECT_EQ(pixel(*p, P2D(0.75 / 16, 0.25 / 16)), (Colour { 0, 0, 0 }));

    // Selection names count the elements from 0, the skipped ones too.
    mesh.setRenderState(RenderState(10));
    mesh.getMesh()->getElement(0)->deleted = 1;
    const std::array<int, 2> at300 = pixelOf(cell300);
    DrawableObject* picked = manager->pick(at300[0], at300[1]);
    manager->removeDrawable(&mesh);
    EXPECT_EQ(picked, &mesh);
    EXPECT_EQ(manager->pickedNames[1], 300);
    EXPECT_EQ(mesh.pickedFace, 300);
    // The picked point lies on the plane of the triangle.
    ASSERT_TRUE(mesh.hasReferencePoint());
    EXPECT_NEAR(mesh.referencePoint().z, 0.0, 1e-9);
}

TEST_F(MeshScene, OutlinePassAlongTheNormalsAndOnePassPerLayer)
{
    MaterialManager* materials = MaterialManager::instance();
    const std::uint32_t material = materials->findOrCreate("mesh test outline");
    MeshDraw mesh;
    mesh.setMesh(gridMesh(2, 0.5));
    mesh.getMesh()->unref();
    mesh.setMaterial(material);
    mesh.outlineFactor = 0.05;
    // Filled with outlines: 8 triangles, then their edges 0.05 x the diagonal (sqrt 2) along x.
    mesh.setRenderState(RenderState(13));
    manager->addDrawable(&mesh);
    Feedback seen = feedback();
    EXPECT_EQ(seen.polygons.size(), 8u);
    ASSERT_EQ(seen.lines.size(), 24u);
    const double shift = 0.05 * std::sqrt(2.0) * size / 2;
    std::vector<double> xs;
    for (const Polygon& line : seen.lines)
        for (const Vertex& v : line)
            xs.push_back(v.x);
    EXPECT_NEAR(*std::min_element(xs.begin(), xs.end()), size / 4.0 + shift, 0.05);
    EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), size * 3 / 4.0 + shift, 0.05);
    double filledLeft = size;
    for (const Polygon& polygon : seen.polygons)
        for (const Vertex& v : polygon)
            filledLeft = std::min(filledLeft, v.x);
    EXPECT_NEAR(filledLeft, size / 4.0, 0.05);

    // Two texture layers: three passes of the triangles.
    mesh.setRenderState(RenderState(10));
    materials->material(material)->layers = { TextureLayer { 1, "a" }, TextureLayer { 2, "b" } };
    seen = feedback();
    EXPECT_EQ(seen.polygons.size(), 3 * 8u);
    materials->material(material)->layers.clear();
    seen = feedback();
    EXPECT_EQ(seen.polygons.size(), 8u);

    // Lighting model 2 draws nothing; a handle without material no pass.
    RenderState none(10);
    none.lightingMode = 2;
    mesh.setRenderState(none);
    EXPECT_TRUE(feedback().polygons.empty());
    mesh.setRenderState(RenderState(10));
    materials->remove(material);
    EXPECT_TRUE(feedback().polygons.empty());
    manager->removeDrawable(&mesh);
}

// A mesh that notes the GL state its draw leaves, before the display manager restores the state.
struct MeshStateProbe : MeshDraw {
    GLint polygonMode[2] = { 0, 0 }; // front and back
    GLint shadeModel = 0;
    bool textured = false;
    void draw() override
    {
        MeshDraw::draw();
        glGetIntegerv(GL_POLYGON_MODE, polygonMode);
        glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
        textured = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;
    }
};

// What a render state preset makes of a mesh: the primitives it is drawn as, the GL state its last
// pass draws in (polygon mode, shading, texturing), and whether the scene under that preset is lit.
TEST_F(MeshScene, EachPresetDrawsTheMeshInItsOwnWay)
{
    enum Drawn { Nothing, Edges, Faces, FacesAndOutlines };
    struct Case {
        std::int32_t preset;
        Drawn drawn;
        GLint polygonMode; // front and back
        GLint shadeModel;
        bool textured;
        bool sceneLit;
    };
    const Case cases[] = {
        { 0, Edges, GL_LINE, GL_FLAT, false, false },
        { 1, Edges, GL_LINE, GL_FLAT, false, false },
        { 2, Edges, GL_LINE, GL_FLAT, false, false },
        { 3, Nothing, GL_LINE, GL_FLAT, false, false },
        { 10, Faces, GL_FILL, GL_FLAT, false, true },
        { 11, Faces, GL_FILL, GL_SMOOTH, false, true },
        { 12, Faces, GL_FILL, GL_SMOOTH, true, true },
        // Filled and smooth, then an outline pass of flat lines, whose state the draw ends in.
        { 13, FacesAndOutlines, GL_LINE, GL_FLAT, false, true },
        { 20, Faces, GL_FILL, GL_SMOOTH, false, false },
        { 21, Faces, GL_FILL, GL_SMOOTH, true, false },
        { 22, Faces, GL_FILL, GL_SMOOTH, false, true },
        { 23, Faces, GL_FILL, GL_SMOOTH, true, true },
        { 100, Faces, GL_FILL, GL_FLAT, false, false },
        // None (a new drawable's state) and an unknown preset draw alike.
        { -1, Faces, GL_FILL, GL_FLAT, false, false },
        { 7, Faces, GL_FILL, GL_FLAT, false, false },
    };
    MaterialManager* materials = MaterialManager::instance();
    const std::uint32_t material = materials->findOrCreate("mesh test presets");
    MeshStateProbe mesh;
    mesh.setMesh(gridMesh(2, 0.5));
    mesh.getMesh()->unref();
    mesh.setMaterial(material);
    mesh.outlineFactor = 0.05;
    manager->addDrawable(&mesh);
    for (const Case& c : cases) {
        mesh.setRenderState(RenderState(c.preset));
        manager->sceneRenderState = RenderState(c.preset);
        const Feedback seen = feedback();
        // 8 triangles of 2 x 2 cells: 24 edges.
        const std::size_t faces = c.drawn == Faces || c.drawn == FacesAndOutlines ? 8 : 0;
        const std::size_t edges = c.drawn == Edges || c.drawn == FacesAndOutlines ? 24 : 0;
        EXPECT_EQ(seen.polygons.size(), faces) << c.preset;
        EXPECT_EQ(seen.lines.size(), edges) << c.preset;
        EXPECT_EQ(mesh.polygonMode[0], c.polygonMode) << c.preset;
        EXPECT_EQ(mesh.polygonMode[1], c.polygonMode) << c.preset;
        EXPECT_EQ(mesh.shadeModel, c.shadeModel) << c.preset;
        EXPECT_EQ(mesh.textured, c.textured) << c.preset;
        EXPECT_EQ(manager->lightingOn, c.sceneLit) << c.preset;
    }
    manager->removeDrawable(&mesh);
    materials->remove(material);
}

TEST_F(MeshScene, ProjectedPicturesBlendOneAfterTheOther)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(imagefixtures::writeTiff(
            folder.file("picture" + std::to_string(i) + ".tif"), 8, 8, 3, imagefixtures::flat(8, 8, { 200, 100, 50 })));
    // Triangle 0: all three corners carry pictures 2 and 0; triangle 1 is reached by none.
    auto* projected = new ProjTexMesh();
    {
        TriangleMesh3D shape(
            { P3D(-1, -1, 0), P3D(0, -1, 0), P3D(-1, 0, 0), P3D(0.5, 0.5, 0), P3D(1, 0.5, 0), P3D(0.5, 1, 0) },
            { 0, 1, 2, 3, 4, 5 }, { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 0, 0 }, { 1, 0 }, { 0, 1 } });
        static_cast<Mesh3D&>(*projected) = shape;
    }
    for (int i = 0; i < 3; ++i)
        projected->pictureNames.push_back(folder.file("picture" + std::to_string(i) + ".tif"));
    auto* records = new TexCoordRecord[6];
    for (int v = 0; v < 3; ++v) {
        records[2 * v] = TexCoordRecord { { 2, 0.5f, 0.5f, 1 }, -1, -1, v };
        records[2 * v + 1] = TexCoordRecord { { 0, 0.5f, 0.5f, 1 }, -1, -1, v };
    }
    projected->setTexCoordTable(records, 5);
    MeshDraw mesh;
    mesh.setMesh(projected);
    projected->unref();
    mesh.setMaterial(MaterialManager::instance()->findOrCreate("mesh test projected"));
    MaterialManager::instance()->setDiffuse(mesh.material(), RGBAColor(0.5f, 0.25f, 1.0f, 1.0f));
    mesh.setRenderState(RenderState(12));
    manager->addDrawable(&mesh);
    const Feedback seen = feedback();
    manager->removeDrawable(&mesh);
    ASSERT_EQ(seen.polygons.size(), 3u);
    // Picture 0 opaque, then picture 2 with a weight of 1/2, then the untextured triangle in the
    // material's colour.
    EXPECT_FLOAT_EQ(static_cast<float>(seen.polygons[0][0].a), 1.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(seen.polygons[1][0].a), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(seen.polygons[2][0].a), 1.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(seen.polygons[2][0].g), 0.25f);
    EXPECT_EQ(projected->textures.getCount(), 3);
}

} // namespace

namespace {

double largestDistance(const PolygonalMesh& mesh, const P3D& centre)
{
    const GrVertexArray* vertices = mesh.getVertexArray();
    double largest = 0;
    for (int i = 0; i < vertices->getCount(); ++i)
        largest = std::max(largest, (vertices->getPoint(i) - centre).length());
    return largest;
}

TEST_F(MeshScene, CameraSymbolShowsTubesOrAPyramidAndABall)
{
    // The camera shown sits at the origin and looks along x, its view opening in the plane z = 0.
    const Camera shown(P3D(0, 0, 0), P3D(0.5, 0, 0), V3D(0, 0, 1), 45, 45, 100, 100);
    CameraDraw symbol;
    symbol.camera = &shown;
    symbol.scale = 0.1;
    symbol.setMaterial(MaterialManager::instance()->findOrCreate("mesh test symbol"));
    symbol.setRenderState(RenderState(10));
    manager->addDrawable(&symbol);

    // Tubes 0.8 long along the edges of the view (45 degrees either side), a ball of radius 0.1.
    PicturePtr p = frame();
    const Colour background { 0, 0, 0 };
    EXPECT_FALSE(near(scenePixel(*p, 0.0, 0.0), background)) << "the ball";
    EXPECT_FALSE(near(scenePixel(*p, 0.4, 0.4), background)) << "the left tube";
    EXPECT_FALSE(near(scenePixel(*p, 0.4, -0.4), background)) << "the right tube";
    EXPECT_TRUE(near(scenePixel(*p, 0.4, 0.0), background)) << "between the tubes";
    EXPECT_TRUE(near(scenePixel(*p, 0.7, 0.7), background)) << "beyond the tubes' ends";
    ASSERT_NE(symbol.meshDrawer.getMesh(), nullptr);
    EXPECT_NEAR(largestDistance(*symbol.meshDrawer.getMesh(), P3D(0, 0, 0)), 0.1, 1e-6);
    EXPECT_EQ(symbol.meshDrawer.getMesh()->getNumElements(), 2 * 10 * 10);
    EXPECT_EQ(symbol.meshDrawer.displayManager(), nullptr) << "the drawer keeps no display manager";

    // The pyramid over the view at the look-at distance (half width 0.5) and a quarter ball.
    symbol.pyramidMode = 1;
    p = frame();
    manager->removeDrawable(&symbol);
    EXPECT_FALSE(near(scenePixel(*p, 0.3, 0.0), background)) << "inside the pyramid";
    EXPECT_FALSE(near(scenePixel(*p, 0.45, 0.4), background)) << "inside the pyramid";
    EXPECT_TRUE(near(scenePixel(*p, 0.2, 0.4), background)) << "outside the pyramid";
    EXPECT_NEAR(largestDistance(*symbol.meshDrawer.getMesh(), P3D(0, 0, 0)), 0.025, 1e-6);
}

TEST(ColourModel, RgbAndHlsBothWays)
{
    struct Case {
        double r, g, b;
        double hue, lightness, saturation;
    };
    const Case cases[] = {
        { 1, 0, 0, 0, 0.5, 1 }, { 0, 0, 1, 240, 0.5, 1 }, { 0, 1, 0, 120, 0.5, 1 }, { 0.3, 0.3, 0.3, -1, 0.3, 0 },
        { 1, 0, 0.5, 330, 0.5, 1 }, // negative hue turned once
        { 0.75, 0.5, 0.25, 30, 0.5, 0.5 }, // lightness at 0.5: the upper formula
        { 0.2, 0.4, 0.3, 150, 0.3, 1.0 / 3 }, // lightness below 0.5
    };
    for (const Case& c : cases) {
        double h = 0, l = 0, s = 0;
        rgbToHls(c.r, c.g, c.b, h, l, s);
        EXPECT_NEAR(h, c.hue, 1e-9) << c.r << " " << c.g << " " << c.b;
        EXPECT_NEAR(l, c.lightness, 1e-9);
        EXPECT_NEAR(s, c.saturation, 1e-9);
        double r = 0, g = 0, b = 0;
        hlsToRgb(h < 0 ? 0 : h, l, s, r, g, b);
        EXPECT_NEAR(r, c.r, 1e-9);
        EXPECT_NEAR(g, c.g, 1e-9);
        EXPECT_NEAR(b, c.b, 1e-9);
    }
    // Hues beyond a turn are brought back once.
    EXPECT_DOUBLE_EQ(hueValue(0.2, 0.8, 390), hueValue(0.2, 0.8, 30));
    EXPECT_DOUBLE_EQ(hueValue(0.2, 0.8, -60), hueValue(0.2, 0.8, 300));
    EXPECT_DOUBLE_EQ(hueValue(0.2, 0.8, 200), 0.2 + 0.6 * 40 / 60);
}

} // namespace

} // namespace mesh_draw_test
