// The GL tile writer of the map section: the JPEG tile pyramid with its POI document.
#include "mobileexport/MapSection.h"

#include "engine3d/gl/RedrawCounter.h"
#include "engine3d/gl/RenderTexture.h"
#include "engine3d/imagefiles/JpegFiles.h"
#include "mobileexport/Local2DMercatorTransform.h"
#include "mobileexport/MapTileGrid.h"
#include "mobileexport/MobileDeviceExport.h"
#include "mobileexport/POIDocumentWriter.h"
#include "mobileexport/TileRenderTarget.h"
#include "mobileexport/TileTextureCache.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QImage>
#include <QProgressDialog>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The folder is joined as it stands, so it must end in a separator: "out/", 3, 0, 2 gives
// "out/data_3_0_2.jpg". Layer 0 holds the rendered tiles.
std::string pyramidTileName(const std::string& folder, int i, int j, int layer)
{
    return folder + "data_" + std::to_string(i) + "_" + std::to_string(j) + "_" + std::to_string(layer) + ".jpg";
}

// Counts the shifts until nothing is left: 16 goes 16, 8, 4, 2, 1 and gives 5. Zero and negative
// values give 0.
int pyramidBitLength(int value)
{
    int bits = 0;
    for (; value > 0; value >>= 1)
        ++bits;
    return bits;
}

} // namespace

// Layer 0 is rendered tile by tile, then each further layer is built from the finished files of
// the layer before it. The caller's section is overwritten with its Mercator box, so it must not
// be used afterwards as if it still held the old coordinates.
bool MapSection::exportTiles(int width, int height, int divisor, BBox2D* section, const std::string& folder,
    MobileDeviceExport* driver, double brightnessAll, double brightnessGreen, const ExportLine* line,
    double corridorWidth, const char* /*programFolder*/, QProgressDialog* progress, void* /*application*/,
    bool fixedResolution)
{
    if (!section || width < 1 || height < 1 || divisor < 1)
        return false;
    if (!textureCache)
        textureCache = std::make_unique<TileTextureCache>(this);
    const BBox2D mercator = mercatorSectionBox(*section);
    *section = mercator;

    // The tile width on the ground, turned into degrees: 256 pixels at 2.5 m with divisor 1 are
    // 640 m, divided by the metres of one degree.
    const double mpp = fixedResolution ? 2.5 : meterProPixel;
    const double u = width * mpp * divisor / Local2DMercatorTransform::metresPerDegree;
    // Written as a negation so that NaN is refused along with zero and negative sizes; the grid
    // would otherwise divide by it.
    if (!(u > 0) || !std::isfinite(mercator.getWidth()) || !std::isfinite(mercator.getHeight())) {
        textureCache.reset();
        return false;
    }
    MapTileGrid grid(mercator, u);
    // Rounded up to a multiple of 16, so 17 columns become 32 and 16 stay 16. The first four
    // halvings then come out even, and the added tiles lie to the east and north because the
    // grid's origin is kept.
    grid.nx = (grid.nx + 15) / 16 * 16;
    grid.ny = (grid.ny + 15) / 16 * 16;
    const BBox2D gridBox(grid.tileBox(0, 0).min, grid.tileBox(grid.nx - 1, grid.ny - 1).max);

    TileRenderTarget target(*this, width, height);
    Picture tile;
    if (!tile.allocate(3, width, height) || !target.initialize())
        return false;
    std::vector<unsigned char> readBuffer(std::size_t(width) * height * 4);
    const int level = textureLevel(divisor);

    // Written files, removed again when the export fails.
    std::vector<std::string> written;
    const std::string documentPath = folder + "data.xml";
    // The document is closed before its file is removed, since an open file cannot be deleted on
    // Windows. The lambda answers false so that an error exit can return it directly.
    const auto failed = [&]() {
        if (POIDocumentWriter::instance()->state() != 0)
            POIDocumentWriter::instance()->close();
        target.release();
        for (const std::string& file : written)
            std::remove(file.c_str());
        std::remove(documentPath.c_str());
        return false;
    };

    POIDocumentWriter* document = POIDocumentWriter::instance();
    if (!document->open(QString::fromLocal8Bit(documentPath.c_str())))
        return failed();
    // The shorter side decides: a grid of 32 by 16 tiles gives 5 layers, files 0 to 4, the last
    // one 2 by 1 tiles.
    const int layers = std::min(pyramidBitLength(std::min(grid.nx, grid.ny)), 15);
    double value = mpp * divisor;
    bool defined = true;
    // The document counts layers from 1, the file names from 0. With 2.5 m, divisor 1 and 5 layers
    // the values are 2, 5, 10, 20 and 10000: the cut to int is made per call, while the doubling
    // goes on with the exact value.
    for (int k = 1; k <= layers && defined; ++k) {
        if (k == 1)
            defined = document->defineLayer(1, int(mpp), int(value), int(value));
        else if (k < layers)
            value *= 2, defined = document->defineLayer(unsigned(k), int(value), int(value), int(value));
        else
            defined = document->defineLayer(unsigned(k), 10000, 10000, 10000);
    }
    if (!defined || !document->writeHeader())
        return failed();

    const TileCorridor corridor(line, driver, gridBox, corridorWidth / Local2DMercatorTransform::metresPerDegree, true);
    const bool masked = corridor.masked;

    // A grid of 16 by 16 tiles makes 256 + 64 + 16 + 4 + 1 = 341 progress steps.
    int total = grid.nx * grid.ny;
    for (int k = 1; k < layers; ++k)
        total += (grid.nx >> k) * (grid.ny >> k);
    int done = 0;
    startTileProgress(progress, total);

    for (int j = 0; j < grid.ny; ++j)
        for (int i = 0; i < grid.nx; ++i) {
            const BBox2D box = grid.tileBox(i, j);
            captureMapTile(target, *textureCache, box, level, readBuffer, tile);
            if (masked)
                whitenOutsideCorridor(tile, corridor, gridBox, grid.nx, grid.ny, i, j);
            if ((brightnessAll != 0 || brightnessGreen != 0) && driver)
                MobileDeviceExport::adjustImageColours(&tile, &tile, brightnessAll, brightnessGreen, true, nullptr);
            const std::string name = pyramidTileName(folder, i, j, 0);
            if (!writeJpegFile(&tile, name.c_str(), 80))
                return failed();
            // Noted before the document entry is written, so that a failure there removes this
            // tile too.
            written.push_back(name);
            if (!document->writeMapPart(1, box, QString::fromLocal8Bit(name.c_str())))
                return failed();
            if (progress) {
                progress->setValue(++done);
                if (progress->wasCanceled()) {
                    document->close();
                    return false;
                }
            }
        }
    target.release();

    int nx = grid.nx, ny = grid.ny;
    // The layers must be made in rising order, as each reads the one before. Tile (1, 0) of layer
    // 1 covers columns 2 and 3 and rows 0 and 1 of layer 0.
    for (int k = 1; k < layers; ++k) {
        nx /= 2;
        ny /= 2;
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                PicturePtr parent = buildParentTile(i, j, k - 1, width, height, folder);
                const std::string name = pyramidTileName(folder, i, j, k);
                if (!parent || !writeJpegFile(parent.get(), name.c_str(), 80))
                    return failed();
                written.push_back(name);
                if (!document->writeMapPart(k + 1, grid.tileBox(i, j, k), QString::fromLocal8Bit(name.c_str())))
                    return failed();
                if (progress) {
                    progress->setValue(++done);
                    // Lets a click on the cancel button arrive before it is asked for.
                    QCoreApplication::processEvents();
                    if (progress->wasCanceled()) {
                        document->close();
                        return false;
                    }
                }
            }
    }
    if (!document->close())
        return failed();
    return true;
}
