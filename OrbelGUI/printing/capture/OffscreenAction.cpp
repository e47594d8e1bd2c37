/*
 * Draws a large image tile by tile through a painter: start lays out the grid and sizes the
 * progress bar, storeTile then paints each finished tile and moves the bar. For a page series,
 * countPages must follow start, which sets the bar's maximum to one image's tiles, and beginPage,
 * counting from 0, precedes each page.
 */
#include "OrbelGUI/printing/capture/OffscreenAction.h"

#include "engine3d/core/DispManager.h"
#include "engine3d/terrain/QuadTreeMediator.h"

#include <QImage>
#include <QPainter>
#include <QProgressDialog>

int OffscreenAction::start(
    DispManager* manager, QPainter* target, int width, int height, int x, int y, QProgressDialog* progress)
{
    if (!manager || !target)
        return 0;
    init(width, height);
    begin(manager);
    tileSize(actionTileWidth, actionTileHeight);
    if (actionTileWidth <= 0 || actionTileHeight <= 0)
        return 0;
    // Rounds up, so a remainder gets its own tile: with tiles 512 wide, a width of 1024 gives 2
    // columns and 1025 gives 3.
    columns = static_cast<int>(static_cast<double>(width) / actionTileWidth + 0.99999999);
    rows = static_cast<int>(static_cast<double>(height) / actionTileHeight + 0.99999999);
    tileCount = columns * rows;
    painter = target;
    progressDialog = progress;
    if (progressDialog)
        progressDialog->setMaximum(tileCount);
    xOffset = x;
    yOffset = y;
    return tileCount;
}

int OffscreenAction::startWithTarget(
    QuadTreeMediator* target, QPainter* targetPainter, int width, int height, int x, int y, QProgressDialog* progress)
{
    if (!target || !targetPainter)
        return 0;
    setTarget(target);
    return start(target->displayManager(), targetPainter, width, height, x, y, progress);
}

void OffscreenAction::storeTile(int column, int row, int width, int height, unsigned char* pixels)
{
    if (!pixels || width <= 0 || height <= 0)
        return;
    // Depth 32, opaque: drawn without blending.
    QImage image(width, height, QImage::Format_RGB32);
    if (progressDialog && display && progressDialog->wasCanceled()) {
        display->setStopPasses(true);
        cancelled = true;
    }
    // The read-back rows run bottom to top with the tile width as stride.
    for (int i = 0; i < height; ++i) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(height - 1 - i));
        const unsigned char* source = pixels + static_cast<std::size_t>(i) * tileWidth * 3;
        for (int j = 0; j < width; ++j, source += 3)
            line[j] = qRgba(source[0], source[1], source[2], 255);
    }
    // Row 0 is the bottom one, while the painter counts from the top: at image height 1000, tile
    // height 512 and offset 0, row 0 lands at y 488 and a row 1 tile 488 high at 0.
    if (painter)
        painter->drawImage(
            actionTileWidth * column + xOffset, yOffset + imageHeight - actionTileHeight * row - height, image);
    if (progressDialog) {
        // Numbers the tiles from the top row down. A single image reports this index, a series the
        // tiles done: with 4 tiles a page, the last tile of page 2 gives 8 + 3 + 1 = 12.
        const int tile = (rows - row - 1) * columns + column;
        progressDialog->setValue(tilesBefore >= 0 ? tilesBefore + tile + 1 : tile);
        progressDialog->repaint();
    }
}

void OffscreenAction::countPages(int pageCount)
{
    tilesBefore = 0;
    if (progressDialog)
        progressDialog->setMaximum(tileCount * (pageCount > 0 ? pageCount : 1));
}

void OffscreenAction::beginPage(int page)
{
    if (tilesBefore >= 0)
        tilesBefore = tileCount * page;
}

bool OffscreenAction::cancelRequested()
{
    if (progressDialog && progressDialog->wasCanceled())
        cancelled = true;
    return cancelled;
}
