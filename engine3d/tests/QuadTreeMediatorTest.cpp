#include "engine3d/terrain/QuadTreeMediator.h"
#include "engine3d/core/MaterialManager.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/gl/RedrawMediator.h"
#include "engine3d/tests/GLSceneSupport.h"
#include "engine3d/tests/GLTestWindow.h"
#include "engine3d/tests/TerrainTestSupport.h"
#include "resources/textures/TextureDesc.h"

#include "resources/tests/Jpeg2000Fixtures.h"
#include "testsupport/ImageFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace quad_tree_mediator_test {

namespace {

using namespace terraintest;

void forEachNode(QuadTree* node, const std::function<void(QuadTree*)>& visit)
{
    visit(node);
    for (int i = 0; i < 4; ++i)
        if (QuadTree* child = node->child(i))
            forEachNode(child, visit);
}

// The nodes whose tiles a frame draws: a node is passed through to its children when all of them
// are ready or final.
std::vector<QuadTree*> drawnNodes(QuadTree* root, const MRModelManager& manager)
{
    std::vector<QuadTree*> drawn;
    std::function<void(QuadTree*)> walk = [&](QuadTree* node) {
        bool through = node->hasChildren();
        for (int i = 0; i < 4 && through; ++i) {
            const std::uint32_t tile = node->child(i)->data.tileHandle;
            through = manager.isReady(tile) || manager.isFinal(tile);
        }
        if (!through) {
            if (manager.isReady(node->data.tileHandle))
                drawn.push_back(node);
            return;
        }
        for (int i = 0; i < 4; ++i)
            walk(node->child(i));
    };
    walk(root);
    return drawn;
}

// The side of a on which b lies when they share a border of positive length; -1 otherwise.
int sharedSide(const BBox2D& a, const BBox2D& b)
{
    const double eps = 1e-6;
    const bool overlapY = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > eps;
    const bool overlapX = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > eps;
    if (overlapY && std::fabs(a.min.x - b.max.x) < eps)
        return 0; // west
    if (overlapY && std::fabs(a.max.x - b.min.x) < eps)
        return 1; // east
    if (overlapX && std::fabs(a.max.y - b.min.y) < eps)
        return 2; // north
    if (overlapX && std::fabs(a.min.y - b.max.y) < eps)
        return 3; // south
    return -1;
}

// A terrain of the analytic surface with a mediator over it, in a GL window (the camera update
// projects through GL).
class TerrainScene : public testing::Test {
protected:
    static constexpr int width = 320, height = 240;

    void build(const TileSetOptions& options)
    {
        ASSERT_TRUE(window.ok());
        terrain = std::make_unique<TerrainModel>(options);
        const BBox3D q = terrain->model.quadtreeBox;
        Quad rootQuad;
        rootQuad.box = BBox2D(P2D(q.min.x, q.min.y), P2D(q.max.x, q.max.y));
        root = std::make_unique<QuadTree>(rootQuad);
        mediator = std::make_unique<QuadTreeMediator>(&terrain->manager, root.get());
        mediator->treeArea = rootQuad.box;
        const BBox3D m = terrain->model.modelBox;
        mediator->dataArea = BBox2D(P2D(m.min.x, m.min.y), P2D(m.max.x, m.max.y));
        mediator->parentDataLevel = terrain->model.realDepth;
        mediator->maxLevel = terrain->model.maxDepth;
        mediator->textureRefinement = false;
        mediator->errorThreshold = 0.5;
    }
    void TearDown() override
    {
        if (mediator) {
            mediator->releaseTextures();
            mediator->resetTree();
        }
        mediator.reset();
        root.reset();
        terrain.reset();
    }

    static Camera camera(const P3D& eye, const P3D& at)
    {
        Camera c(eye, at, V3D(0, 0, 1), 30, 30, width, height);
        c.setClipPlanes(10, 100000);
        return c;
    }

    // Camera updates until the tree stays the same for a few frames and no drawn tile waits.
    int refineUntilStable(const Camera& c, const std::function<void()>& afterUpdate = nullptr)
    {
        int sameFrames = 0;
        std::size_t lastCount = 0;
        int frames = 0;
        within([&] {
            ++frames;
            mediator->updateCamera(c);
            if (afterUpdate)
                afterUpdate();
            std::size_t count = 0;
            bool loading = false;
            forEachNode(root.get(), [&](QuadTree* node) {
                ++count;
                const std::uint32_t tile = node->data.tileHandle;
                if (terrain->manager.isEmpty(tile) && terrain->manager.mayLoad(tile) && !terrain->manager.isFinal(tile))
                    loading = true;
            });
            sameFrames = count == lastCount && !loading ? sameFrames + 1 : 0;
            lastCount = count;
            return sameFrames >= 4;
        });
        return frames;
    }

    GLTestWindow window { width, height };
    std::unique_ptr<TerrainModel> terrain;
    std::unique_ptr<QuadTree> root;
    std::unique_ptr<QuadTreeMediator> mediator;
};

TEST_F(TerrainScene, RefinementSplitsNearTilesKeepsFarOnesCoarseAndNeighboursClose)
{
    TileSetOptions options;
    options.levels = 5;
    options.samples = 9;
    build(options);
    mediator->errorThreshold = 0.4;
    const Camera view = camera(P3D(300, 300, 1500), P3D(3500, 3500, 900));
    refineUntilStable(view);

    const std::vector<QuadTree*> drawn = drawnNodes(root.get(), terrain->manager);
    ASSERT_FALSE(drawn.empty());
    auto levelAt = [&](double x, double y) {
        for (QuadTree* node : drawn)
            if (node->data.box.contains(P2D(x, y)))
                return int(node->level());
        return -1;
    };
    const int near = levelAt(400, 400);
    const int far = levelAt(6300, 6300);
    EXPECT_GE(near, far + 2) << "near " << near << ", far " << far;
    EXPECT_EQ(near, terrain->model.realDepth) << "the tiles under the eye reach the deepest level of the set";

    // Drawn neighbours are at most two levels apart, and every tile knows how much coarser the
    // neighbour on each side is (0 for the same level or finer, -1 at the border).
    std::map<QuadTree*, std::array<int, 4>> coarser;
    for (QuadTree* a : drawn)
        coarser[a] = { -1, -1, -1, -1 };
    for (QuadTree* a : drawn)
        for (QuadTree* b : drawn) {
            const int side = sharedSide(a->data.box, b->data.box);
            if (side < 0)
                continue;
            const int difference = a->level() - b->level();
            EXPECT_LE(std::abs(difference), 2) << a->data.quadKey() << " and " << b->data.quadKey();
            coarser[a][side] = std::max(coarser[a][side], std::max(difference, 0));
        }
    for (QuadTree* a : drawn) {
        if (a->level() == 0)
            continue;
        const MRTile& tile = *terrain->manager.tile(a->data.tileHandle);
        SCOPED_TRACE(a->data.quadKey());
        EXPECT_EQ(tile.west, coarser[a][0]);
        EXPECT_EQ(tile.east, coarser[a][1]);
        EXPECT_EQ(tile.north, coarser[a][2]);
        EXPECT_EQ(tile.south, coarser[a][3]);
    }

    // Looking from far above, the tree merges back to coarse tiles.
    refineUntilStable(camera(P3D(3200, 3200, 90000), P3D(3200, 3300, 0)));
    for (QuadTree* node : drawnNodes(root.get(), terrain->manager))
        EXPECT_LE(node->level(), 1);
}

TEST_F(TerrainScene, ANeighbourThreeLevelsFinerSplitsTheCoarserTileInTheNextRefinement)
{
    TileSetOptions options;
    options.levels = 5;
    options.samples = 9;
    build(options);
    mediator->errorRefinement = false;
    mediator->keepChildrenLevel = 10; // nothing merges, nothing splits on its own
    mediator->parentDataLevel = 20;
    // The north-west quarter refined down to level 4 along its eastern border.
    root->split();
    QuadTree* fine = root->child(0);
    for (int child : { 1, 1, 1 }) {
        fine->split();
        fine = fine->child(child);
    }
    ASSERT_EQ(fine->level(), 4);
    QuadTree* coarse = root->child(1); // level 1, east of it
    const Camera view = camera(P3D(3200, 3200, 20000), P3D(3200, 3300, 0));
    // Every tile loads while any difference is allowed.
    mediator->maxNeighbourDifference = 10;
    refineUntilStable(view);
    EXPECT_EQ(terrain->manager.tile(fine->data.tileHandle)->east, 3);
    EXPECT_FALSE(coarse->data.neighbourSplit);

    // With the default, a difference of 3 marks the coarse tile; the next refinement splits it.
    mediator->maxNeighbourDifference = 2;
    mediator->updateCamera(view);
    ASSERT_FALSE(coarse->hasChildren());
    EXPECT_TRUE(coarse->data.neighbourSplit);
    mediator->updateCamera(view);
    ASSERT_TRUE(coarse->hasChildren());
    refineUntilStable(view);
    EXPECT_EQ(terrain->manager.tile(fine->data.tileHandle)->east, 2);
    EXPECT_FALSE(coarse->child(0)->hasChildren()) << "two levels apart is allowed";
}

TEST_F(TerrainScene, HeightsOfTheMediatorComeFromTheFinestReadyTile)
{
    TileSetOptions options;
    options.levels = 4;
    options.samples = 17;
    build(options);
    double height = -1;
    EXPECT_TRUE(mediator->heightAt(P2D(100, 100), height));
    EXPECT_EQ(height, 0.0) << "no tile is ready: the root's tile answers 0";
    EXPECT_FALSE(mediator->heightAt(P2D(-5, 100), height)) << "outside the data";

    refineUntilStable(camera(P3D(300, 300, 1900), P3D(3500, 3500, 900)));
    const Surface surface;
    const std::vector<QuadTree*> drawn = drawnNodes(root.get(), terrain->manager);
    for (double x = 37; x < 6400; x += 411)
        for (double y = 53; y < 6400; y += 377) {
            ASSERT_TRUE(mediator->heightAt(P2D(x, y), height));
            // The finest tile under the point bounds the error.
            const QuadTree* finest = nullptr;
            for (const QuadTree* node : drawn)
                if (node->data.box.contains(P2D(x, y)) && (!finest || node->level() > finest->level()))
                    finest = node;
            ASSERT_NE(finest, nullptr);
            const heightfieldfixtures::Tile* stored = terrain->set.tile(finest->data.quadKey());
            // Tiles below the set interpolate their stored ancestor.
            for (const QuadTree* n = finest; !stored && n; n = n->parent())
                stored = terrain->set.tile(n->data.quadKey());
            ASSERT_NE(stored, nullptr);
            EXPECT_NEAR(height, surface.height(x, y), stored->error + 0.5 + 1e-6) << x << ", " << y;
            EXPECT_NEAR(height, terrain->manager.heightAt(finest->data.tileHandle, x, y), 1e-9);
        }

    // The terrain query adds the scene origin of the coordinate manager (here none).
    const P3D point = mediator->terrainPointAt(P2D(1000, 2000));
    EXPECT_EQ(point.x, 1000);
    ASSERT_TRUE(mediator->heightAt(P2D(1000, 2000), height));
    EXPECT_EQ(point.z, height);
    EXPECT_EQ(mediator->terrainPointAt(P2D(-100, 0)).z, 0.0);
    EXPECT_EQ(mediator->modelBoundingBox().max.x, 6400);
    EXPECT_NEAR(mediator->modelBox().max.z, terrain->set.maxZ, 1e-6);
}

TEST_F(TerrainScene, ChildrenOutsideTheDataAreaGetFinalTilesAndAreNeverSplit)
{
    // Data in the south-west quarter only (touching the other quarters' borders counts as inside):
    // the set has no tiles elsewhere.
    TileSetOptions options;
    options.levels = 3;
    options.samples = 9;
    for (const char* child : { "03", "13", "33" }) {
        options.omit.insert(child);
        for (char digit : { '0', '1', '2', '3' })
            options.omit.insert(std::string(1, digit) + child);
    }
    build(options);
    mediator->dataArea = BBox2D(P2D(0, 0), P2D(3000, 3000));
    mediator->errorThreshold = 0.01;
    refineUntilStable(camera(P3D(3200, 3200, 5000), P3D(3200, 3300, 0)));
    ASSERT_TRUE(root->hasChildren());
    for (int i : { 0, 1, 3 }) {
        EXPECT_TRUE(terrain->manager.isFinal(root->child(i)->data.tileHandle)) << i;
        EXPECT_FALSE(root->child(i)->hasChildren()) << i;
    }
    EXPECT_TRUE(root->child(2)->hasChildren());
}

// A texture image of four colours: north-west red, north-east green, south-west blue, south-east
// yellow (rows from the top). JPEG 2000, whose reader serves regions of the image.
std::string quadrantImage(const TempFolder& folder)
{
    const int size = 256;
    imagefixtures::Bytes pixels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool east = x >= size / 2, south = y >= size / 2;
            const Colour c = !south ? (east ? Colour { 40, 220, 40 } : Colour { 220, 40, 40 })
                                    : (east ? Colour { 220, 220, 40 } : Colour { 40, 40, 220 });
            pixels.insert(pixels.end(),
                { static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1]),
                    static_cast<unsigned char>(c[2]) });
        }
    const std::string path = folder.file("terrain.jp2");
    EXPECT_TRUE(jpeg2000fixtures::writeJpeg2000(path, size, size, 3, pixels));
    return path;
}

// Which of the four colours a pixel shows (-1: none, 4: the background).
int colourKind(const Colour& c)
{
    if (c[0] > 150 && c[1] < 100 && c[2] < 100)
        return 0;
    if (c[0] < 100 && c[1] > 150 && c[2] < 100)
        return 1;
    if (c[0] < 100 && c[1] < 100 && c[2] > 150)
        return 2;
    if (c[0] > 150 && c[1] > 150 && c[2] < 100)
        return 3;
    if (c[0] > 150 && c[1] < 100 && c[2] > 150)
        return 4;
    return -1;
}

class TerrainFrame : public TerrainScene {
protected:
    void setUpView(const TileSetOptions& options)
    {
        build(options);
        image = quadrantImage(folder);
        materialHandle = MaterialManager::instance()->findOrCreate("terrain " + image);
        Material* material = MaterialManager::instance()->material(materialHandle);
        material->ambient = RGBAColor(1, 1, 1, 1);
        material->textureDesc = std::make_unique<TextureDesc>();
        TextureDesc::init(*material->textureDesc, image.c_str(), 1, 255, 0, false, true, false, 1);
        mediator->setMaterial(materialHandle);
        mediator->textureRefinement = true;
        mediator->tileWidth = mediator->tileHeight = 64;
        mediator->textureKind = 1;
        mediator->errorThreshold = 1;
        display = std::make_unique<DispOpenGL>();
        display->clearColor = RGBAColor(1, 0, 1, 1);
        display->sceneRenderState = RenderState(10); // lit
        display->ambientColour = RGBAColor(1, 1, 1, 1);
        display->addDrawableWithPriority(mediator.get(), 49);
        redraws = std::make_unique<RedrawDispOpenGLMediator>(display.get());
        redraws->setQuadTreeMediator(mediator.get());
    }
    void TearDown() override
    {
        if (display)
            display->removeDrawable(mediator.get());
        redraws.reset();
        TerrainScene::TearDown();
        display.reset();
        if (materialHandle)
            MaterialManager::instance()->remove(materialHandle);
    }

    // Frames until the picture is complete, with no tile loading, for a few frames in a row.
    PicturePtr settledFrame(const Camera& view)
    {
        int complete = 0;
        within([&] {
            redraws->cameraChanged(view);
            redraws->redraw();
            bool loading = false;
            forEachNode(root.get(), [&](QuadTree* node) {
                const std::uint32_t tile = node->data.tileHandle;
                loading = loading
                    || (terrain->manager.isEmpty(tile) && terrain->manager.mayLoad(tile)
                        && !terrain->manager.isFinal(tile));
            });
            complete = mediator->isIncomplete() || loading ? 0 : complete + 1;
            return complete >= 3;
        });
        return display->getSubImage(0, 0, width, height);
    }

    TempFolder folder { "terrainframe" };
    std::string image;
    std::uint32_t materialHandle = 0;
    std::unique_ptr<DispOpenGL> display;
    std::unique_ptr<RedrawDispOpenGLMediator> redraws;
};

TEST_F(TerrainFrame, AFrameSeenStraightDownShowsTheTexturedTerrainWithoutGaps)
{
    TileSetOptions options;
    options.levels = 5;
    options.samples = 9;
    setUpView(options);
    mediator->errorThreshold = 1;
    // The display manager measures the clip distances from the look-at point, above the terrain.
    Camera view(P3D(3200, 3200, 2800), P3D(3200, 3200, 1600), V3D(0, 1, 0), 45, 45, width, height);
    view.setClipPlanes(1, 100000);
    PicturePtr picture = settledFrame(view);
    ASSERT_NE(picture, nullptr);

    // Several levels are drawn side by side.
    std::map<int, int> levels;
    for (QuadTree* node : drawnNodes(root.get(), terrain->manager))
        ++levels[node->level()];
    EXPECT_GE(levels.size(), 2u);

    // The terrain fills the picture: no background anywhere, each quarter in its colour (north at
    // the top), the stitched edges between tiles of different levels included.
    const int cx = width / 2, cy = height / 2;
    int background = 0;
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int kind = colourKind(pixelAt(*picture, x, y));
            if (kind == 4) {
                ++background;
                continue;
            }
            if (std::abs(x - cx) > 2 && std::abs(y - cy) > 2 && kind != (y < cy ? 0 : 2) + (x < cx ? 0 : 1))
                ++wrong;
        }
    EXPECT_EQ(background, 0);
    EXPECT_EQ(wrong, 0);

    // A pick hits the terrain (away from the point where four tiles meet).
    EXPECT_EQ(display->pick(cx + 23, cy + 17), mediator.get());

    // The tile-drawn listener hears of every tile drawn, by node identifier and tile handle.
    struct Recorder : TileDrawnListener {
        void tileDrawn(std::int32_t quadId, std::uint32_t tileHandle) override { heard.insert({ quadId, tileHandle }); }
        std::set<std::pair<std::int32_t, std::uint32_t>> heard;
    } recorder;
    mediator->setTileDrawnListener(&recorder);
    redraws->redraw();
    mediator->setTileDrawnListener(nullptr);
    std::set<std::pair<std::int32_t, std::uint32_t>> drawn;
    for (QuadTree* node : drawnNodes(root.get(), terrain->manager))
        drawn.insert({ static_cast<std::int32_t>(node->data.id), node->data.tileHandle });
    EXPECT_EQ(recorder.heard, drawn);
}

// A material without a texture: the terrain is drawn in the material's colour (lit), the tree
// refines by its tiles alone and the frame completes without waiting for textures.
TEST_F(TerrainFrame, AMaterialWithoutTextureDrawsTheTerrainInItsColour)
{
    TileSetOptions options;
    options.levels = 3;
    options.samples = 9;
    setUpView(options);
    Material* material = MaterialManager::instance()->material(materialHandle);
    material->textureDesc.reset();
    material->ambient = RGBAColor(0.9f, 0.1f, 0.1f, 1);
    material->diffuse = RGBAColor(0, 0, 0, 1);
    Camera view(P3D(3200, 3200, 2800), P3D(3200, 3200, 1600), V3D(0, 1, 0), 45, 45, width, height);
    view.setClipPlanes(1, 100000);
    PicturePtr picture = settledFrame(view);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(mediator->untexturedTerrain);
    EXPECT_FALSE(mediator->isIncomplete());
    EXPECT_EQ(colourKind(pixelAt(*picture, width / 2 + 20, height / 2 + 20)), 0);
    EXPECT_EQ(colourKind(pixelAt(*picture, 5, 5)), 0);
}

} // namespace

namespace {

// The 2D view: no model manager, the map image drawn on flat squares in the ground plane.
class FlatMap : public testing::Test {
protected:
    static constexpr int width = 256, height = 256;

    void SetUp() override
    {
        ASSERT_TRUE(window.ok());
        image = quadrantImage(folder);
        materialHandle = MaterialManager::instance()->findOrCreate("map " + image);
        Material* material = MaterialManager::instance()->material(materialHandle);
        material->ambient = RGBAColor(1, 1, 1, 1);
        material->textureDesc = std::make_unique<TextureDesc>();
        TextureDesc::init(*material->textureDesc, image.c_str(), 1, 255, 0, false, true, false, 1);
        Quad rootQuad;
        rootQuad.box = BBox2D(P2D(0, 0), P2D(6400, 6400));
        root = std::make_unique<QuadTree>(rootQuad);
        mediator = std::make_unique<QuadTreeMediator>(nullptr, root.get());
        mediator->treeArea = mediator->dataArea = rootQuad.box;
        mediator->setMaterial(materialHandle);
        mediator->tileWidth = mediator->tileHeight = 64;
        mediator->textureKind = 2;
        display = std::make_unique<DispOpenGL>();
        display->clearColor = RGBAColor(1, 0, 1, 1);
        display->addDrawableWithPriority(mediator.get(), 10);
        redraws = std::make_unique<RedrawDispOpenGLMediator>(display.get());
        redraws->setQuadTreeMediator(mediator.get());
        view = Camera(P3D(3200, 3200, 8000), P3D(3200, 3200, 10), V3D(0, 1, 0), 45, 45, width, height);
        view.setClipPlanes(0, 100000);
    }
    void TearDown() override
    {
        display->removeDrawable(mediator.get());
        redraws.reset();
        mediator->releaseTextures();
        mediator->resetTree();
        mediator.reset();
        root.reset();
        display.reset();
        MaterialManager::instance()->remove(materialHandle);
    }
    PicturePtr frame()
    {
        redraws->cameraChanged(view);
        redraws->redraw();
        return display->getSubImage(0, 0, width, height);
    }
    // Every leaf's box on the screen, as the texture test measures it.
    std::vector<std::pair<int, double>> leafSizes()
    {
        std::vector<std::pair<int, double>> sizes;
        forEachNode(root.get(), [&](QuadTree* node) {
            if (node->hasChildren())
                return;
            const BBox2D& b = node->data.box;
            std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            if (mediator->camera().projectBox(
                    BBox3D(P3D(b.min.x, b.min.y, 0), P3D(b.max.x, b.max.y, 0)), x0, y0, x1, y1))
                sizes.emplace_back(node->level(), std::max(std::abs(x1 - x0), std::abs(y1 - y0)));
        });
        return sizes;
    }

    GLTestWindow window { width, height };
    TempFolder folder { "flatmap" };
    std::string image;
    std::uint32_t materialHandle = 0;
    std::unique_ptr<QuadTree> root;
    std::unique_ptr<QuadTreeMediator> mediator;
    std::unique_ptr<DispOpenGL> display;
    std::unique_ptr<RedrawDispOpenGLMediator> redraws;
    Camera view;
};

TEST_F(FlatMap, TheMapIsRefinedByTextureResolutionAndDrawnOnFlatSquares)
{
    PicturePtr picture;
    int complete = 0;
    within([&] {
        picture = frame();
        complete = mediator->isIncomplete() ? 0 : complete + 1;
        return complete >= 3;
    });
    ASSERT_NE(picture, nullptr);
    // The map spans the middle of the picture: 6400 units at 7990 below the eye, 45 degrees.
    const int half = static_cast<int>(3200 / 7990.0 * width / 2);
    const int c = width / 2;
    int wrong = 0;
    for (int y = c - half + 2; y < c + half - 2; ++y)
        for (int x = c - half + 2; x < c + half - 2; ++x)
            if (std::abs(x - c) > 2 && std::abs(y - c) > 2
                && colourKind(pixelAt(*picture, x, y)) != (y < c ? 0 : 2) + (x < c ? 0 : 1))
                ++wrong;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(colourKind(pixelAt(*picture, 3, 3)), 4);
    // Leaves are no larger on the screen than a texture tile; their parents were.
    for (const auto& leaf : leafSizes()) {
        EXPECT_LE(leaf.second, 64) << leaf.first;
        EXPECT_GT(leaf.second * 2, 64) << leaf.first;
    }
    EXPECT_EQ(mediator->textureArea().max.x, 6400);
}

TEST_F(FlatMap, WithoutLevelOfDetailTheTreeFollowsTextureResolutionAndStaysIncomplete)
{
    redraws->setLodEnabled(false);
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_TRUE(mediator->isIncomplete());
    EXPECT_TRUE(root->hasChildren());
    for (const auto& leaf : leafSizes())
        EXPECT_LE(leaf.second, 64) << leaf.first;
    // Textures are read while waiting: the picture is complete after one frame.
    PicturePtr picture = frame();
    const int c = width / 2;
    EXPECT_EQ(colourKind(pixelAt(*picture, c - 40, c - 40)), 0);
    EXPECT_EQ(colourKind(pixelAt(*picture, c + 40, c + 40)), 3);
}

} // namespace

} // namespace quad_tree_mediator_test
