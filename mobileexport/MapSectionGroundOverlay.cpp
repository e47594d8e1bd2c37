// The KMZ ground overlay of a map section: JPEG tiles under "files/" and "doc.kml" with one
// GroundOverlay per tile, zipped with minizip into a replacement of the old archive.
#include "mobileexport/MapSection.h"

#include "engine3d/imagefiles/JpegFiles.h"
#include "geoobjects/coords/CoordManager.h"
#include "mobileexport/Local2DMercatorTransform.h"
#include "mobileexport/MapTileGrid.h"
#include "mobileexport/MobileDeviceExport.h"
#include "mobileexport/OverlayArchive.h"
#include "mobileexport/TileRenderTarget.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProgressDialog>

#include <GL/gl.h>

#include <sstream>
#include <vector>

namespace {

// Qt replaces the angle brackets, the ampersand and the double quote by entities, so a name like
// "A & B" cannot break the XML it is pasted into. Input and output are both UTF-8, which matches
// the encoding the KML head declares.
std::string overlayXmlEscaped(const std::string& text)
{
    return QString::fromStdString(text).toHtmlEscaped().toStdString();
}

// Ten significant digits keep a coordinate like 13.4049541 as it is; the stream's default of six
// would round it to 13.405 and shift the tile on the ground.
std::string overlayNumber(double value)
{
    std::ostringstream out;
    out.precision(10);
    out << value;
    return out.str();
}

} // namespace

bool MapSection::exportGroundOverlay(int width, int height, int divisor, BBox2D* section, const std::string& folder,
    const std::string& name, MobileDeviceExport* driver, double brightnessAll, double brightnessGreen,
    const ExportLine* line, double corridorWidth, QProgressDialog* progress, void* /*application*/, int* tileCount,
    int maxTiles, const RawImage* stamp)
{
    if (!section || width < 1 || height < 1 || divisor < 1)
        return false;
    const Local2DMercatorTransform transform;
    const BBox2D mercator = mercatorSectionBox(*section);
    *section = mercator;
    // Edge of a tile in Mercator degrees, the unit of the grid. 512 pixels at 2.5 m with divisor 2
    // cover 2560 m, which is then divided by the metres in a degree.
    const double u = width * meterProPixel * divisor / Local2DMercatorTransform::metresPerDegree;
    // Written as a negated comparison so that NaN is refused too. A meterProPixel still at its
    // initial 0 ends here, before the grid divides the section into tiles of no size.
    if (!(u > 0) || !std::isfinite(mercator.getWidth()) || !std::isfinite(mercator.getHeight()))
        return false;
    const MapTileGrid grid(mercator, u);
    const BBox2D gridBox(grid.tileBox(0, 0).min, grid.tileBox(grid.nx - 1, grid.ny - 1).max);
    int count = grid.nx * grid.ny;
    // The grid box is in degrees here, so the corridor width is converted from metres to the same
    // unit.
    const TileCorridor corridor(line, driver, gridBox, corridorWidth / Local2DMercatorTransform::metresPerDegree, true);
    const bool masked = corridor.masked;
    // How many tiles touch the corridor is known only once each has been tested in the loop, so
    // the count starts at 0 and grows there.
    if (masked)
        count = 0;
    if (tileCount)
        *tileCount = count;
    // The count has already been handed out, so the caller can recognise this case by comparing: a
    // 12 x 10 grid with maxTiles 100 reports 120.
    if (!masked && maxTiles > 0 && grid.nx * grid.ny > maxTiles)
        return true;

    if (!textureCache)
        textureCache = std::make_unique<TileTextureCache>(this);
    TileRenderTarget target(*this, width, height);
    Picture tile;
    if (!tile.allocate(3, width, height) || !target.initialize())
        return false;
    std::vector<unsigned char> readBuffer(std::size_t(width) * height * 4);
    const int level = textureLevel(divisor);
    startTileProgress(progress, grid.nx * grid.ny);

    // The old archive stays as it was until the new one is complete: a device must never find half
    // a map, nor lose its map to a run that fails.
    OverlayArchive archive(folder + name + ".kmz");
    if (!archive.open(QDateTime::currentDateTime()))
        return false;

    const std::string escapedName = overlayXmlEscaped(name);
    std::string document
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> \n"
          "<kml xmlns=\"http://www.opengis.net/kml/2.2\" xmlns:gx=\"http://www.google.com/kml/ext/2.2\" "
          "xmlns:kml=\"http://www.opengis.net/kml/2.2\" xmlns:atom=\"http://www.w3.org/2005/Atom\">\n"
          "<Folder>\n\t<name>"
        + escapedName + "</name>\n";
    // Room for the uncompressed pixels plus 5000 bytes, 791432 bytes for a 512 x 512 tile. One
    // buffer serves all tiles, since each is copied into the archive before the next is encoded.
    std::vector<unsigned char> jpeg(std::size_t(width) * height * 3 + 5000);
    const CoordManager* coordinates = CoordManager::instance();
    bool overLimit = false, cancelled = false;
    int visited = 0;
    // A break below leaves only the inner loop; the two flags in this condition end the outer one.
    for (int j = 0; j < grid.ny && !overLimit && !cancelled; ++j)
        for (int i = 0; i < grid.nx; ++i) {
            // Events are processed first so that a click on cancel has arrived when wasCanceled is
            // read. The bar counts visited tiles, not written ones, because its maximum is the
            // whole grid.
            if (progress) {
                progress->setValue(visited);
                QCoreApplication::processEvents();
                if (progress->wasCanceled()) {
                    cancelled = true;
                    break;
                }
            }
            ++visited;
            const BBox2D box = grid.tileBox(i, j);
            // The result is kept and judged only after the corridor test: a tile outside the
            // corridor is skipped whether or not its map rendered.
            const bool rendered = captureMapTile(target, *textureCache, box, level, readBuffer, tile);
            if (masked) {
                if (!whitenOutsideCorridor(tile, corridor, gridBox, grid.nx, grid.ny, i, j))
                    continue;
                ++count;
                if (tileCount)
                    *tileCount = count;
                // The tile that passes the limit is counted but not added. With maxTiles 10 the
                // eleventh tile sets the count to 11 and ends the loop with ten images in the
                // archive.
                if (maxTiles > 0 && count > maxTiles) {
                    overLimit = true;
                    break;
                }
            }
            // A tile whose map did not render would show white where the map is: no success.
            if (!rendered)
                return false;
            if ((brightnessAll != 0 || brightnessGreen != 0) && driver)
                MobileDeviceExport::adjustImageColours(&tile, &tile, brightnessAll, brightnessGreen, true, nullptr);
            // Blended last, so the brightness settings do not alter the stamp's colours.
            if (stamp)
                blendStamp(tile, *stamp);
            const std::size_t length = encodeJpeg(tile, 80, jpeg.size(), jpeg.data(), true);
            if (length == 0)
                return false;
            const std::string cell = std::to_string(i) + "_" + std::to_string(j);
            // The same string is the link in the document and the entry name in the archive; the
            // two must stay equal or the overlay finds no image.
            const std::string image = "files/image_" + cell + ".jpg";
            const P2D northEast = coordinates->mapToGeo(transform.fromMercator(box.max));
            const P2D southWest = coordinates->mapToGeo(transform.fromMercator(box.min));
            document += "\t<GroundOverlay>\n\t\t<name>" + escapedName + "_" + cell
                + "</name>\n\t\t<drawOrder>60</drawOrder>\n\t\t<Icon>\n\t\t\t<href>" + image
                + "</href>\n\t\t\t<viewBoundScale>0.75</viewBoundScale>\n\t\t</Icon>\n\t\t<LatLonBox>\n"
                  "\t\t\t<north>"
                + overlayNumber(northEast.y) + "</north>\n\t\t\t<south>" + overlayNumber(southWest.y)
                + "</south>\n\t\t\t<east>" + overlayNumber(northEast.x) + "</east>\n\t\t\t<west>"
                + overlayNumber(southWest.x) + "</west>\n\t\t</LatLonBox>\n\t</GroundOverlay>\n";
            if (!archive.add(image.c_str(), jpeg.data(), length))
                return false;
        }
    document += "</Folder>\n</kml>\n";
    // The document goes in last because its text is complete only after the loop. A cancelled run
    // stops before commit, which is what would replace the old archive.
    if (cancelled || !archive.add("doc.kml", document.data(), document.size()) || !archive.commit())
        return false;
    return !overLimit;
}
