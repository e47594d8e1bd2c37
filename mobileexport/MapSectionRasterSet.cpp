// The raster set writer of the map section: 8-bit palette bitmaps and their description
// "raster.cfu", composed in software in map coordinates.
#include "mobileexport/MapSection.h"

#include "geoobjects/coords/CoordManager.h"
#include "mobileexport/IndexedBitmap.h"
#include "mobileexport/MapTileGrid.h"
#include "mobileexport/MobileDeviceExport.h"
#include "mobileexport/RasterPalette.h"
#include "mobileexport/TileRenderTarget.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProgressDialog>
#include <QTextStream>

#include <cstdio>
#include <vector>

namespace {

// One line of "raster.cfu": fields joined by " @ ", ended by CR LF.
void writeRasterSetLine(QTextStream& stream, const QStringList& fields)
{
    stream << fields.join(QStringLiteral(" @ ")) << "\r\n";
}

} // namespace

bool MapSection::exportRasterSet(int width, int height, int divisor, const BBox2D* section, const std::string& folder,
    MobileDeviceExport* driver, double brightnessAll, double brightnessGreen, const ExportLine* line,
    double corridorWidth, const char* /*programFolder*/, QProgressDialog* progress)
{
    if (!section || width < 1 || height < 1 || divisor < 1)
        return false;
    // The tile edge in metres. The set lies in map coordinates, so there is no division by metres
    // per degree as in the Mercator exports.
    const double u = double(width) * meterProPixel * divisor;
    if (!(u > 0))
        return false;
    const MapTileGrid grid(*section, u);
    const BBox2D gridBox(grid.tileBox(0, 0).min, grid.tileBox(grid.nx - 1, grid.ny - 1).max);

    // Opened before any tile is composed, so a folder that cannot be written fails without the
    // long work.
    QFile description(QString::fromLocal8Bit((folder + "raster.cfu").c_str()));
    if (!description.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::printf("Fehler beim Schreiben des Configs.\n");
        return false;
    }
    QTextStream stream(&description);
    stream.setRealNumberPrecision(8);
    // The line ends are written as CR LF on every platform: the archive tool reads them so.
    stream << "RASTER_VERSION @ 1\r\n";
    // The casts cut off fractions: 2.5 m a pixel gives 50000 and 2000, while 0.33333 m gives 6666
    // and 266.
    stream << "RASTER_SCALE @ " << qlonglong(20000 * meterProPixel) << " @ " << qlonglong(800 * meterProPixel)
           << "\r\n";

    // The corridor in map coordinates: its points as they are, its width in metres.
    const TileCorridor corridor(line, driver, gridBox, corridorWidth, false);
    startTileProgress(progress, grid.nx * grid.ny);

    Picture tile;
    // Four channels, since the buffer is later handed to Qt as a 32-bit image.
    if (!tile.allocate(4, width, height))
        return false;
    const CoordManager* coordinates = CoordManager::instance();
    int done = 0;
    for (int j = 0; j < grid.ny; ++j)
        for (int i = 0; i < grid.nx; ++i) {
            const BBox2D box = grid.tileBox(i, j);
            PicturePtr rendered = renderImage(width, height, box);
            if (!rendered)
                return false;
            // This wraps the rendered pixels without copying them, so rendered has to stay alive
            // as long as this image is read.
            QImage renderedImage(rendered->pixels, rendered->width, rendered->height, int(rendered->rowBytes()),
                rendered->channels == 4 ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
            // renderImage may deliver fewer pixels than asked, for example 256 x 256 for a 512 x
            // 512 tile. Scaling stretches them to the full tile; without it the loop below would
            // read outside the image.
            if (rendered->width != width || rendered->height != height)
                renderedImage = renderedImage.scaled(width, height);
            for (int r = 0; r < height; ++r)
                for (int x = 0; x < width; ++x) {
                    unsigned char* to = tile.pixels + (std::size_t(r) * width + x) * 4;
                    const QRgb p = renderedImage.pixel(x, r);
                    // Blue, green, red and a filled fourth byte is how Qt's RGB32 format lies in
                    // memory on a little-endian machine.
                    to[0] = (unsigned char)qBlue(p);
                    to[1] = (unsigned char)qGreen(p);
                    to[2] = (unsigned char)qRed(p);
                    to[3] = 255;
                }
            // The answer is not used: a tile outside the corridor is still written and listed,
            // unlike in exportGroundOverlay, so the set stays a full rectangle.
            if (corridor.masked)
                whitenOutsideCorridor(tile, corridor, gridBox, grid.nx, grid.ny, i, j);
            if ((brightnessAll != 0 || brightnessGreen != 0) && driver)
                MobileDeviceExport::adjustImageColours(&tile, &tile, brightnessAll, brightnessGreen, true, nullptr);

            QVector<QRgb> palette;
            // Each tile gets its own palette, built after masking and colour adjustment so that it
            // fits the colours actually stored. The conversion then maps every pixel to an entry
            // of it.
            buildPalette(palette, tile.pixels, width * height);
            const QImage bitmap = QImage(tile.pixels, width, height, width * 4, QImage::Format_RGB32)
                                      .convertToFormat(QImage::Format_Indexed8, palette);
            const QByteArray bytes = indexedBitmapBytes(bitmap);
            const std::string name = "data_" + std::to_string(i) + "_" + std::to_string(j) + ".bmp";
            QFile file(QString::fromLocal8Bit((folder + name).c_str()));
            // A tile that is not written whole ends the set: the archive tool would miss it.
            if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                || file.write(bytes) != bytes.size() || !file.flush())
                return false;
            file.close();

            // The line is composed only once the bitmap has been written, so the description names
            // no tile whose file failed.
            QStringList fields { QStringLiteral("RASTER ") + QString::fromStdString(name) };
            // North-west, south-east, south-west, each as longitude then latitude. Eight
            // significant digits turn 13.4049541 into 13.404954.
            for (const P2D& corner : { P2D(box.min.x, box.max.y), P2D(box.max.x, box.min.y), box.min }) {
                const P2D geo = coordinates->mapToGeo(corner);
                fields << QString::number(geo.x, 'g', 8) << QString::number(geo.y, 'g', 8);
            }
            writeRasterSetLine(stream, fields);
            if (progress) {
                // Counted after the tile is finished, so a cancel takes effect between tiles. With
                // a modal dialog setValue processes events itself, which lets the click arrive.
                progress->setValue(++done);
                if (progress->wasCanceled())
                    return false;
            }
        }
    // The text stream buffers, so its rest must reach the file before the error state is asked;
    // otherwise a failure in the last lines would go unnoticed.
    stream.flush();
    return description.error() == QFileDevice::NoError && description.flush();
}
