/*
 * Drives the tile renderer from a display manager's action loop. init builds the context and
 * buffer, begin fits the tile to the viewport and sets the perspective, and then each selectStep
 * and finishStep pair prepares one tile and hands its pixels to storeTile. A null context marks
 * the action as unusable, which is why the steps test it first.
 */
#include "OrbelGUI/printing/capture/TrAction.h"

#include "engine3d/core/DispManager.h"

#include <new>

TrAction::~TrAction()
{
    TileRenderer::destroy(context);
}

void TrAction::init(int width, int height)
{
    TileRenderer::destroy(context);
    context = TileRenderer::create();
    // This can drop the context when the buffer cannot be allocated; the tile renderer calls below
    // accept null.
    setTileSize(1024, 1024);
    TileRenderer::setImageSize(context, width, height);
    imageWidth = width;
    imageHeight = height;
    TileRenderer::setRowOrder(context, TileRenderer::TopToBottom);
}

void TrAction::setTileSize(int width, int height)
{
    if (!context)
        return;
    tileBuffer.reset();
    tileWidth = width;
    tileHeight = height;
    // Three bytes per pixel, so 1024 x 1024 takes 3145728 bytes. The cast comes first so that the
    // product is not computed in int.
    if (width > 0 && height > 0)
        tileBuffer.reset(new (std::nothrow) unsigned char[static_cast<std::size_t>(width) * height * 3]);
    if (!tileBuffer) {
        TileRenderer::destroy(context);
        context = nullptr;
        return;
    }
    TileRenderer::setTileSize(context, width, height, 0);
    TileRenderer::setTileBuffer(context, GL_RGB, GL_UNSIGNED_BYTE, tileBuffer.get());
}

void TrAction::tileSize(int& width, int& height) const
{
    if (!context)
        return;
    width = tileWidth;
    height = tileHeight;
}

void TrAction::begin(DispManager* manager)
{
    if (!context || !manager)
        return;
    display = manager;
    // One short side is enough to replace both: a viewport of 1920 x 900 turns 1024 x 1024 tiles
    // into 1920 x 900.
    if (manager->viewportWidth < tileWidth || manager->viewportHeight < tileHeight)
        setTileSize(manager->viewportWidth, manager->viewportHeight);
    if (!context)
        return;
    // The display manager projects with its near and far planes moved out by the eye's distance to
    // the look-at point (and a far plane behind the near one); the tiles take the same planes, so
    // that they join into the frame the display manager draws untiled.
    const Camera& camera = manager->camera();
    const double g = (camera.lookAt - camera.eye).length();
    double zNear = camera.nearDistance >= 0 ? camera.nearDistance : 0.0;
    double zFar = camera.farDistance > 0 ? camera.farDistance : 0.0;
    // With near 10, far 5 and an eye distance of 100, far becomes 20 and the planes passed on are
    // 110 and 120.
    if (zFar <= zNear)
        zFar = 2.0 * zNear;
    // setPerspective wants the full opening, so the camera's fovY is doubled as a half angle.
    TileRenderer::setPerspective(
        context, 2.0 * camera.fovY, static_cast<double>(imageWidth) / imageHeight, zNear + g, zFar + g);
}

void TrAction::beginTileWindow()
{
    TileRenderer::beginTile(context);
    const int column = TileRenderer::get(context, TileRenderer::CurrentColumn);
    const int row = TileRenderer::get(context, TileRenderer::CurrentRow);
    const int w = TileRenderer::get(context, TileRenderer::CurrentTileWidth);
    const int h = TileRenderer::get(context, TileRenderer::CurrentTileHeight);
    if (!display)
        return;
    // Left, right, bottom and top in image pixels, then the image size. The steps are whole tiles
    // because the border is 0; a part tile shortens only the far edge.
    display->tileWindow[0] = column * tileWidth;
    display->tileWindow[1] = column * tileWidth + w;
    display->tileWindow[2] = row * tileHeight;
    display->tileWindow[3] = row * tileHeight + h;
    display->tileWindow[4] = imageWidth;
    display->tileWindow[5] = imageHeight;
}

void TrAction::selectStep(std::int32_t)
{
    if (!context)
        return;
    beginTileWindow();
}

void TrAction::finishStep()
{
    if (!context)
        return;
    // Read before endTile, which resets both to -1 after the last tile.
    const int column = TileRenderer::get(context, TileRenderer::CurrentColumn);
    const int row = TileRenderer::get(context, TileRenderer::CurrentRow);
    TileRenderer::endTile(context);
    const int w = TileRenderer::get(context, TileRenderer::CurrentTileWidth);
    const int h = TileRenderer::get(context, TileRenderer::CurrentTileHeight);
    storeTile(column, row, w, h, tileBuffer.get());
}
