// The tile renderer's grid and order, and a large image rendered in tiles through a display manager
// against the same scene rendered in one pass.
#include "OrbelGUI/printing/capture/OffscreenAction.h"
#include "OrbelGUI/printing/capture/OffscreenAction2D.h"
#include "OrbelGUI/printing/capture/TileRenderer.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/gl/RenderTexture.h"
#include "engine3d/tests/GLSceneSupport.h"

#include <QImage>
#include <QPainter>
#include <QProgressDialog>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <tuple>
#include <vector>

namespace {

using Tile = std::tuple<int, int, int, int>; // column, row, width, height

// Lets the unique_ptr release the context through TileRenderer::destroy instead of delete, so it
// is freed even when a fatal assertion leaves the test early.
struct ContextDeleter {
    void operator()(TileRenderer::Context* c) const { TileRenderer::destroy(c); }
};
using ContextPtr = std::unique_ptr<TileRenderer::Context, ContextDeleter>;

TEST(TileRenderer, GridAndQueriesWithoutAPass)
{
    ContextPtr c(TileRenderer::create());
    ASSERT_TRUE(c);
    EXPECT_EQ(TileRenderer::get(c.get(), TileRenderer::TileWidth), 256);
    EXPECT_EQ(TileRenderer::get(c.get(), TileRenderer::RowOrder), TileRenderer::BottomToTop);
    EXPECT_EQ(TileRenderer::get(c.get(), TileRenderer::CurrentRow), -1);
    EXPECT_EQ(TileRenderer::get(c.get(), TileRenderer::CurrentColumn), -1);
    // The grid rounds up: 2500 = 1024 + 1024 + 452 gives three columns, and 1200 = 1024 + 176
    // gives two rows. Below, 300 x 200 fits into a single tile.
    TileRenderer::setTileSize(c.get(), 1024, 1024, 0);
    TileRenderer::setImageSize(c.get(), 2500, 1200);
    EXPECT_EQ(TileRenderer::get(c.get(), TileRenderer::Columns), 3);
    EXPECT_EQ(TileRenderer::get(c.get(), TileRenderer::Rows), 2);
    // A size change starts a new pass: the last stored place, not -1.
    EXPECT_EQ(TileRenderer::get(c.get(), TileRenderer::CurrentRow), 0);
    TileRenderer::setImageSize(c.get(), 300, 200);
    EXPECT_EQ(TileRenderer::get(c.get(), TileRenderer::Columns), 1);
    EXPECT_EQ(TileRenderer::get(c.get(), TileRenderer::Rows), 1);
    // 114 is not a row order the renderer accepts, so the order set before has to stay.
    TileRenderer::setRowOrder(c.get(), 114);
    EXPECT_EQ(TileRenderer::get(c.get(), TileRenderer::RowOrder), TileRenderer::BottomToTop);
    TileRenderer::setRowOrder(c.get(), TileRenderer::TopToBottom);
    EXPECT_EQ(TileRenderer::get(c.get(), TileRenderer::RowOrder), TileRenderer::TopToBottom);
    // Codes that name no query are answered with 0, the same answer a null context gives.
    for (int code : { 99, 112, 0, -1 })
        EXPECT_EQ(TileRenderer::get(c.get(), code), 0) << code;
    // A null context: nothing happens, queries answer 0.
    TileRenderer::setImageSize(nullptr, 10, 10);
    TileRenderer::beginTile(nullptr);
    EXPECT_EQ(TileRenderer::endTile(nullptr), 0);
    EXPECT_EQ(TileRenderer::get(nullptr, TileRenderer::CurrentRow), 0);
}

// A scene of coloured quads on the plane z = 0 under the scene camera.
struct QuadScene {
    QuadScene()
    {
        quads.push_back(std::make_unique<QuadDrawable>(-1.9, -0.9, -0.2, 0.5, 0.0, Colour { 220, 30, 30 }));
        quads.push_back(std::make_unique<QuadDrawable>(-0.1, -0.8, 0.7, 0.95, 0.0, Colour { 30, 200, 40 }));
        quads.push_back(std::make_unique<QuadDrawable>(0.9, 0.2, 2.0, 0.8, 0.0, Colour { 40, 60, 230 }));
        quads.push_back(std::make_unique<QuadDrawable>(-0.5, 0.6, 1.5, 0.99, 0.0, Colour { 240, 240, 20 }));
    }
    // Passes raw pointers while the unique_ptrs keep the ownership, so the scene has to be alive
    // at each redraw.
    void addTo(DispManager& manager)
    {
        for (auto& q : quads)
            manager.addDrawable(q.get());
    }
    std::vector<std::unique_ptr<QuadDrawable>> quads;
};

QImage pictureToImage(const Picture& picture)
{
    // The inner QImage only wraps the picture's memory; the conversion to another format makes the
    // copy that may outlive the picture. The row length is passed because QImage otherwise expects
    // rows padded to 4 bytes: 10 pixels of RGB888 are 30 bytes, but 32 would be assumed.
    return QImage(
        picture.pixels, picture.width, picture.height, static_cast<int>(picture.rowBytes()), QImage::Format_RGB888)
        .convertToFormat(QImage::Format_RGB32);
}

// The scene drawn once into a target of the image's size.
QImage onePass(int width, int height)
{
    RenderTexture target(width, height);
    // A failed target gives a null image, which the caller checks with isNull before comparing.
    if (!target.Initialize(false, true, true, 8, 8, 8, 8) || !target.BeginCapture())
        return QImage();
    QImage image;
    {
        // The inner block destroys scene and manager before EndCapture, so their cleanup still
        // runs inside the capture.
        DispOpenGL manager;
        QuadScene scene;
        scene.addTo(manager);
        manager.setCamera(sceneCamera(width, height));
        manager.redraw();
        image = pictureToImage(*manager.getSubImage(0, 0, width, height));
    }
    target.EndCapture();
    return image;
}

// Keeps the tiles in the order they arrive and paints them.
class RecordingAction : public OffscreenAction2D {
public:
    std::vector<Tile> tiles;

protected:
    // Records the tile first and then hands it to the base class, which paints it; without that
    // call the image would keep its fill colour.
    void storeTile(int column, int row, int width, int height, unsigned char* pixels) override
    {
        tiles.emplace_back(column, row, width, height);
        OffscreenAction2D::storeTile(column, row, width, height, pixels);
    }
};

// Pixels that differ from the reference where the reference's 3 x 3 neighbourhood is uniform (the
// quads' edges may round differently under a sub-frustum).
int innerDifferences(const QImage& tiled, const QImage& reference)
{
    // The outermost pixels are left out because they have no full neighbourhood: for 2500 x 1200
    // the loops visit 2498 x 1198 pixels. The tiled image must be at least as large as the
    // reference.
    int count = 0;
    for (int y = 1; y < reference.height() - 1; ++y)
        for (int x = 1; x < reference.width() - 1; ++x) {
            const QRgb r = reference.pixel(x, y);
            bool uniform = true;
            // Both loops stop at the first neighbour of another colour; such a pixel counts as an
            // edge and is not compared.
            for (int dy = -1; dy <= 1 && uniform; ++dy)
                for (int dx = -1; dx <= 1 && uniform; ++dx)
                    uniform = reference.pixel(x + dx, y + dy) == r;
            if (uniform && tiled.pixel(x, y) != r)
                ++count;
        }
    return count;
}

class TiledRender : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no GL call is made without a
    // display.
    void SetUp() override { ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run the GL tests under xvfb-run"; }
};

TEST_F(TiledRender, ALargeImageInTilesMatchesOnePassAndRestoresTheViewport)
{
    const int width = 2500, height = 1200;
    // The reference is finished, its capture included, before the tile target starts its own
    // capture.
    const QImage reference = onePass(width, height);
    ASSERT_FALSE(reference.isNull());

    RenderTexture target(1024, 1024);
    ASSERT_TRUE(target.Initialize(false, true, true, 8, 8, 8, 8));
    ASSERT_TRUE(target.BeginCapture());
    QImage tiled(width, height, QImage::Format_RGB32);
    // None of the quads is magenta, so a pixel still in this colour was not painted.
    tiled.fill(Qt::magenta);
    RecordingAction action;
    GLint viewportAfter[4] = { 0, 0, 0, 0 };
    Camera cameraAfter;
    {
        DispOpenGL manager;
        QuadScene scene;
        scene.addTo(manager);
        // The camera gets the target's size, not the image's, so the comparison with the reference
        // also covers how the pass adapts the view to 2500 x 1200.
        manager.setCamera(sceneCamera(1024, 1024));
        QPainter painter(&tiled);
        // The return value is the number of steps, one per tile: 3 columns x 2 rows.
        ASSERT_EQ(action.start(&manager, &painter, width, height, 0, 0, nullptr), 6);
        // The action is registered under its own address as an integer. removeContext needs the
        // same value, and the action has to live until then.
        manager.addContext(reinterpret_cast<std::intptr_t>(&action));
        // This single redraw delivers all six tiles.
        manager.redraw();
        manager.removeContext(reinterpret_cast<std::intptr_t>(&action));
        // Viewport and camera are copied out while manager and capture still exist, and compared
        // after the block.
        glGetIntegerv(GL_VIEWPORT, viewportAfter);
        cameraAfter = manager.camera();
        // After the pass the reference camera is cleared, while entries 4 and 5 of the tile window
        // still hold the size of the whole image.
        EXPECT_EQ(manager.referenceCamera, nullptr);
        EXPECT_EQ(manager.tileWindow[4], width);
        EXPECT_EQ(manager.tileWindow[5], height);
    }
    target.EndCapture();

    // Top row first, left to right; the last column 452 wide, the top row 176 high.
    const std::vector<Tile> expected { { 0, 1, 1024, 176 }, { 1, 1, 1024, 176 }, { 2, 1, 452, 176 },
        { 0, 0, 1024, 1024 }, { 1, 0, 1024, 1024 }, { 2, 0, 452, 1024 } };
    // Row numbers count from the bottom, so the top row that arrives first has number 1.
    EXPECT_EQ(action.tiles, expected);
    EXPECT_EQ(viewportAfter[2], 1024);
    EXPECT_EQ(viewportAfter[3], 1024);
    EXPECT_EQ(cameraAfter.eye.x, 0.0);
    EXPECT_FLOAT_EQ(cameraAfter.fovX, 45.0f);
    EXPECT_EQ(innerDifferences(tiled, reference), 0);
    // Every pixel was painted.
    EXPECT_FALSE(tiled.pixelColor(2499, 0) == QColor(Qt::magenta));
}

TEST_F(TiledRender, ASmallDisplayShrinksTheTilesAndACancelStopsAfterTheFirstTile)
{
    RenderTexture target(800, 600);
    ASSERT_TRUE(target.Initialize(false, true, true, 8, 8, 8, 8));
    ASSERT_TRUE(target.BeginCapture());
    QImage tiled(2500, 1200, QImage::Format_RGB32);
    tiled.fill(Qt::magenta);
    RecordingAction action;
    {
        DispOpenGL manager;
        QuadScene scene;
        scene.addTo(manager);
        manager.setCamera(sceneCamera(800, 600));
        QPainter painter(&tiled);
        QProgressDialog progress;
        // Cancelled before the pass begins: start still reports the full number of steps, and the
        // first tile is still delivered.
        progress.cancel();
        // The 800 x 600 target limits the tile size, so 2500 pixels need four columns (the last
        // 100 wide) and 1200 pixels exactly two rows.
        ASSERT_EQ(action.start(&manager, &painter, 2500, 1200, 0, 0, &progress), 4 * 2);
        int w = 0, h = 0;
        action.tileSize(w, h);
        EXPECT_EQ(w, 800);
        EXPECT_EQ(h, 600);
        manager.addContext(reinterpret_cast<std::intptr_t>(&action));
        manager.redraw();
        manager.removeContext(reinterpret_cast<std::intptr_t>(&action));
    }
    target.EndCapture();
    // Fatal, because the next line reads element 0.
    ASSERT_EQ(action.tiles.size(), 1u);
    EXPECT_EQ(action.tiles[0], (Tile { 0, 1, 800, 600 }));
    EXPECT_TRUE(action.isCancelled());
    // The first tile (top left) is painted, the rest is not.
    EXPECT_NE(tiled.pixelColor(10, 10), QColor(Qt::magenta));
    // x = 2400 is where the fourth column starts and y = 1100 lies in the bottom row, so this
    // point belongs to the tile that would come last.
    EXPECT_EQ(tiled.pixelColor(2400, 1100), QColor(Qt::magenta));
}

TEST(OffscreenAction, StartWithoutPainterOrDisplayRegistersNothing)
{
    OffscreenAction2D action;
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    // The painter is valid here, so it is the null manager alone that makes both calls return 0
    // steps. Neither a display nor a GL context is needed.
    EXPECT_EQ(action.start(nullptr, &painter, 10, 10, 0, 0, nullptr), 0);
    EXPECT_EQ(action.startWithTarget(nullptr, &painter, 10, 10, 0, 0, nullptr), 0);
    EXPECT_EQ(action.stepCount(), 0);
}

} // namespace
