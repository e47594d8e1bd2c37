/*
 * Reads rendered map tiles back from GL and works on their pixels: whitening what lies outside a
 * corridor and blending in a stamp, both in place in the Picture passed in. TileCorridor prepares
 * the points and borders once, and whitenOutsideCorridor uses them for each tile. GL and the
 * corridor mask count rows from the south while a tile counts from the north, so both are flipped
 * when they are read.
 */
#include "mobileexport/TileRenderTarget.h"

#include "mobileexport/Local2DMercatorTransform.h"
#include "mobileexport/MobileDeviceExport.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QImage>
#include <QProgressDialog>

#include <GL/gl.h>

#include <algorithm>

bool captureMapTile(TileRenderTarget& target, TileTextureCache& cache, const BBox2D& box, int level,
    std::vector<unsigned char>& readBuffer, Picture& tile)
{
    // On this failure the tile and the read buffer stay as they were.
    if (!target.makeCurrent())
        return false;
    const int width = tile.width, height = tile.height;
    // Reads the buffer that GL draws into by default, which is the back one where there are two.
    glReadBuffer(target.doubleBuffered() ? GL_BACK : GL_FRONT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glViewport(0, 0, width, height);
    // An incomplete rendering is still read back, so the tile is filled and the caller decides by
    // the result.
    const bool complete = cache.renderTile(box, level);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, readBuffer.data());
    for (int r = 0; r < height; ++r)
        for (int x = 0; x < width; ++x) {
            // Tile row 0 comes from the last buffer row: row 255 when the height is 256. The
            // fourth byte of each pixel is dropped.
            const unsigned char* from = readBuffer.data() + (std::size_t(height - 1 - r) * width + x) * 4;
            unsigned char* to = tile.pixels + (std::size_t(r) * width + x) * 3;
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    return complete;
}

TileCorridor::TileCorridor(const ExportLine* line, const MobileDeviceExport* driver, const BBox2D& gridBox,
    double corridorDistance, bool toMercator)
    : masked(line && !line->points.empty() && driver)
    , distance(corridorDistance)
{
    if (!masked)
        return;
    const Local2DMercatorTransform transform;
    for (const P2D& p : line->points) {
        const P2D m = toMercator ? transform.toMercator(p) : p;
        // With a grid box from y 100 to 300, a point at 120 moves to 300 - 120 + 100 = 280.
        points.emplace_back(m.x, gridBox.max.y - m.y + gridBox.min.y);
    }
    // Must follow the loop, since the borders are built from the mirrored points.
    MobileDeviceExport::buildCorridorBorders(points, distance, left, right);
}

bool whitenOutsideCorridor(
    Picture& tile, const TileCorridor& corridor, const BBox2D& gridBox, int nx, int ny, int i, int j)
{
    const int width = tile.width, height = tile.height;
    QBitmap mask(width, height);
    // The scales are the extent of one pixel in the whole grid, the same for each tile; the last
    // two arguments are the tile's pixel offset, 512 and 256 for tile (2, 1) of 256 x 256 pixels.
    MobileDeviceExport::drawCorridorMask(corridor.points, gridBox, corridor.distance,
        gridBox.getWidth() / (double(nx) * width), gridBox.getHeight() / (double(ny) * height), &mask, corridor.left,
        corridor.right, double(i) * width, double(j) * height);
    const QImage maskImage = mask.toImage().convertToFormat(QImage::Format_RGB32);
    // Mask row 0 is the tile's south edge (the points were mirrored).
    bool inside = false;
    for (int r = 0; r < height; ++r)
        for (int x = 0; x < width; ++x) {
            if (maskImage.pixel(x, height - 1 - r) == 0xffffffffu)
                std::fill_n(tile.pixels + (std::size_t(r) * width + x) * tile.channels, 3, 255);
            else
                inside = true;
        }
    return inside;
}

void blendStamp(Picture& tile, const Picture& stamp)
{
    if (!stamp.pixels || stamp.channels != 4 || tile.channels < 3)
        return;
    for (int y = 0; y < stamp.height; ++y) {
        // A stamp of 20 rows on a tile of 256 fills rows 231 to 250. One of 300 rows starts at
        // -49, so its first 49 rows are skipped.
        const int row = y + tile.height - stamp.height - 5;
        if (row < 0 || row >= tile.height)
            continue;
        for (int x = 0; x < std::min(stamp.width, tile.width); ++x) {
            const unsigned char* s = stamp.pixels + (std::size_t(y) * stamp.width + x) * 4;
            if (s[0] == 0)
                continue;
            unsigned char* t = tile.pixels + (std::size_t(row) * tile.width + x) * tile.channels;
            for (int c = 0; c < 3; ++c)
                t[c] = (unsigned char)std::min(255.0f, std::max(0.0f, 0.2f * float(t[c]) + 0.8f * float(s[c])));
        }
    }
}

BBox2D mercatorSectionBox(const BBox2D& section)
{
    const Local2DMercatorTransform transform;
    BBox2D mercator;
    // All four corners count, because a rectangle in map coordinates need not stay one after the
    // conversion.
    mercator.extend(transform.toMercator(section.min));
    mercator.extend(transform.toMercator(P2D(section.max.x, section.min.y)));
    mercator.extend(transform.toMercator(P2D(section.min.x, section.max.y)));
    mercator.extend(transform.toMercator(section.max));
    return mercator;
}

void startTileProgress(QProgressDialog* progress, int maximum)
{
    if (!progress)
        return;
    progress->setMaximum(maximum);
    QCoreApplication::processEvents();
    progress->setValue(0);
    QCoreApplication::processEvents();
}
