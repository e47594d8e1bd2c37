// The map image grid for the terrain preprocessor: raw 16-bit colour tiles at 2.5 m a pixel, the
// index file "Kartello.CLI" and the preprocessor's script "skript.txt".
#include "mobileexport/MapSection.h"

#include "mobileexport/Local2DMercatorTransform.h"
#include "mobileexport/MapTileGrid.h"
#include "mobileexport/MobileDeviceExport.h"
#include "mobileexport/TileRenderTarget.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QProgressDialog>

#include <GL/gl.h>

#include <cmath>
#include <vector>

namespace {

qint32 terrainGridMetres(double degrees)
{
    // Adding a half and taking the floor rounds to the nearest metre on both sides of zero, where
    // a plain cast would cut towards zero. One degree gives 111195, and 180 degrees, about 20
    // million metres, still fit 32 bits.
    return qint32(std::floor(degrees * 111194.92664455874 + 0.5));
}

} // namespace

bool MapSection::writeRawTile(const RawImage* image, const std::string& path)
{
    // Further channels after the first three are allowed and ignored.
    if (!image || !image->pixels || image->channels < 3 || path.empty())
        return false;
    QByteArray bytes;
    bytes.reserve(int(std::size_t(image->width) * image->height * 2));
    for (int r = 0; r < image->height; ++r)
        for (int x = 0; x < image->width; ++x) {
            const unsigned char* p = image->pixels + (std::size_t(r) * image->width + x) * image->channels;
            // Each channel keeps its top bits, five for red and blue, six for green. Red 255,
            // green 128, blue 0 become 31, 32 and 0, together 0xFC00.
            const quint16 sample = quint16((p[0] >> 3) << 11 | (p[1] >> 2) << 5 | (p[2] >> 3));
            // The high byte goes first whatever the machine's own order, matching the uint16_be
            // the script declares for the tiles.
            bytes.append(char(sample >> 8));
            bytes.append(char(sample & 0xff));
        }
    QFile file(QString::fromLocal8Bit(path.c_str()));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

bool MapSection::exportTerrainGrid(int width, int height, int divisor, BBox2D* section, const std::string& folder,
    MobileDeviceExport* driver, double brightnessAll, double brightnessGreen, const ExportLine* line,
    double corridorWidth, const char* /*programFolder*/, QProgressDialog* progress)
{
    if (!section || width < 1 || height < 1 || divisor < 1)
        return false;
    if (!textureCache)
        textureCache = std::make_unique<TileTextureCache>(this);
    const BBox2D mercator = mercatorSectionBox(*section);
    *section = mercator;
    // The resolution is fixed at 2.5 m times the divisor; meterProPixel plays no part here. 512
    // pixels with divisor 1 cover 1280 m, converted to degrees.
    const double u = width * 2.5 * divisor / Local2DMercatorTransform::metresPerDegree;
    if (!std::isfinite(mercator.getWidth()) || !std::isfinite(mercator.getHeight())) {
        textureCache.reset();
        return false;
    }
    MapTileGrid grid(mercator, u);
    // Integer division rounds each count up to a multiple of 16: 1 becomes 16, 16 stays, 17
    // becomes 32. Tile (0, 0) keeps its place and the extra tiles join at the high indices. The
    // grid box must be taken after this, as index and corridor both rely on the padded extent.
    grid.nx = (grid.nx + 15) / 16 * 16;
    grid.ny = (grid.ny + 15) / 16 * 16;
    const BBox2D gridBox(grid.tileBox(0, 0).min, grid.tileBox(grid.nx - 1, grid.ny - 1).max);

    QByteArray index;
    QDataStream indexOut(&index, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise. The index is eight 32-bit integers, 32
    // bytes in all.
    indexOut.setByteOrder(QDataStream::LittleEndian);
    indexOut << qint32(1) << qint32(2) << terrainGridMetres(gridBox.min.x) << terrainGridMetres(gridBox.min.y)
             << terrainGridMetres(gridBox.max.x) << terrainGridMetres(gridBox.max.y) << qint32(50) << qint32(4000);
    QFile indexFile(QString::fromLocal8Bit((folder + "Kartello.CLI").c_str()));
    // Written and checked before the GL target is made, so an unwritable folder ends the export
    // early.
    if (!indexFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || indexFile.write(index) != index.size()
        || !indexFile.flush()) {
        textureCache.reset();
        return false;
    }
    indexFile.close();

    TileRenderTarget target(*this, width, height);
    Picture tile;
    if (!tile.allocate(3, width, height) || !target.initialize())
        return false;
    std::vector<unsigned char> readBuffer(std::size_t(width) * height * 4);
    const int level = textureLevel(divisor);

    QFile script(QString::fromLocal8Bit((folder + "skript.txt").c_str()));
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // CR LF on every platform, as the preprocessor's scripts are written.
    const auto scriptLine = [&script](const std::string& text) {
        const std::string withEnd = text + "\r\n";
        // Answers whether the whole line went out, so that callers can chain several lines and
        // stop at the first failure.
        return script.write(withEnd.data(), qint64(withEnd.size())) == qint64(withEnd.size());
    };

    const TileCorridor corridor(line, driver, gridBox, corridorWidth / Local2DMercatorTransform::metresPerDegree, true);
    const bool masked = corridor.masked;
    startTileProgress(progress, grid.nx * grid.ny);
    // The grid line promises nx by ny entries, and the loop below has to deliver exactly that many
    // before the closing brace.
    if (!scriptLine("cachemem = 1G") || !scriptLine("rect")
        || !scriptLine("in = grid " + std::to_string(grid.nx) + " by " + std::to_string(grid.ny) + " {"))
        return false;

    int done = 0;
    // Rows are numbered from the south but listed from the north, so j runs downwards. With 16
    // rows the first entry is "data_0_15.raw".
    for (int j = grid.ny - 1; j >= 0; --j)
        for (int i = 0; i < grid.nx; ++i) {
            captureMapTile(target, *textureCache, grid.tileBox(i, j), level, readBuffer, tile);
            // A tile outside the corridor is whitened but never skipped, since a missing entry
            // would shift all later tiles in the preprocessor's grid.
            if (masked)
                whitenOutsideCorridor(tile, corridor, gridBox, grid.nx, grid.ny, i, j);
            if ((brightnessAll != 0 || brightnessGreen != 0) && driver)
                MobileDeviceExport::adjustImageColours(&tile, &tile, brightnessAll, brightnessGreen, true, nullptr);
            const std::string name = folder + "data_" + std::to_string(i) + "_" + std::to_string(j) + ".raw";
            // The stride is the length of a row in bytes, two per sample: 1024 for 512 pixels. It
            // has to agree with the layout writeRawTile produces.
            if (!scriptLine("  raw " + name + " size " + std::to_string(width) + " by " + std::to_string(height)
                    + " channels 1 as uint16_be stride " + std::to_string(2 * width))
                || !writeRawTile(&tile, name))
                return false;
            if (progress) {
                progress->setValue(++done);
                if (progress->wasCanceled())
                    return false;
            }
        }
    // The flush brings buffered lines to the file while a failure can still be answered with
    // false.
    if (!scriptLine("}") || !scriptLine("out = " + folder + "Kartello.dat") || !script.flush())
        return false;
    return true;
}
