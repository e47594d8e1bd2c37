// The KMZ ground overlay of a map section: JPEG tiles under "files/" and "doc.kml" with one
// GroundOverlay per tile, zipped with minizip.
#include "mobileexport/MapSection.h"

#include "engine3d/imagefiles/JpegFiles.h"
#include "geoobjects/coords/CoordManager.h"
#include "mobileexport/Local2DMercatorTransform.h"
#include "mobileexport/MapTileGrid.h"
#include "mobileexport/MobileDeviceExport.h"
#include "mobileexport/TileRenderTarget.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProgressDialog>

#include <minizip/zip.h>

#include <GL/gl.h>

#include <sstream>
#include <vector>

namespace {

std::string overlayXmlEscaped(const std::string& text)
{
    return QString::fromStdString(text).toHtmlEscaped().toStdString();
}

std::string overlayNumber(double value)
{
    std::ostringstream out;
    out.precision(10);
    out << value;
    return out.str();
}

bool writeOverlayEntry(zipFile zip, const char* name, const zip_fileinfo& info, const char* bytes, unsigned length)
{
    if (zipOpenNewFileInZip(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION) !=
        ZIP_OK)
        return false;
    const bool written = zipWriteInFileInZip(zip, bytes, length) == ZIP_OK;
    return zipCloseFileInZip(zip) == ZIP_OK && written;
}

}  // namespace

bool MapSection::exportGroundOverlay(int width, int height, int divisor, BBox2D* section, const std::string& folder,
                                     const std::string& name, MobileDeviceExport* driver, double brightnessAll,
                                     double brightnessGreen, const ExportLine* line, double corridorWidth,
                                     QProgressDialog* progress, void* /*application*/, int* tileCount, int maxTiles,
                                     const RawImage* stamp)
{
    if (!section || width < 1 || height < 1 || divisor < 1)
        return false;
    const Local2DMercatorTransform transform;
    const BBox2D mercator = mercatorSectionBox(*section);
    *section = mercator;
    const double u = width * meterProPixel * divisor / Local2DMercatorTransform::metresPerDegree;
    if (!(u > 0) || !std::isfinite(mercator.getWidth()) || !std::isfinite(mercator.getHeight()))
        return false;
    const MapTileGrid grid(mercator, u);
    const BBox2D gridBox(grid.tileBox(0, 0).min, grid.tileBox(grid.nx - 1, grid.ny - 1).max);
    int count = grid.nx * grid.ny;
    const TileCorridor corridor(line, driver, gridBox, corridorWidth / Local2DMercatorTransform::metresPerDegree,
                                true);
    const bool masked = corridor.masked;
    if (masked)
        count = 0;
    if (tileCount)
        *tileCount = count;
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

    const QString archivePath = QString::fromLocal8Bit((folder + name + ".kmz").c_str());
    zipFile zip = zipOpen64(QFile::encodeName(archivePath).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    // An archive that is not finished is removed: a device must not find half a map.
    const auto abandon = [&]() {
        zipClose(zip, nullptr);
        QFile::remove(archivePath);
        return false;
    };
    zip_fileinfo info{};
    const QDateTime now = QDateTime::currentDateTime();
    info.tmz_date.tm_year = uInt(now.date().year());
    info.tmz_date.tm_mon = uInt(now.date().month() - 1);
    info.tmz_date.tm_mday = uInt(now.date().day());
    info.tmz_date.tm_hour = uInt(now.time().hour());
    info.tmz_date.tm_min = uInt(now.time().minute());
    info.tmz_date.tm_sec = uInt(now.time().second());

    const std::string escapedName = overlayXmlEscaped(name);
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> \n"
                           "<kml xmlns=\"http://www.opengis.net/kml/2.2\" xmlns:gx=\"http://www.google.com/kml/ext/2.2\" "
                           "xmlns:kml=\"http://www.opengis.net/kml/2.2\" xmlns:atom=\"http://www.w3.org/2005/Atom\">\n"
                           "<Folder>\n\t<name>" +
                           escapedName + "</name>\n";
    glReadBuffer(target.doubleBuffered() ? GL_BACK : GL_FRONT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<unsigned char> jpeg(std::size_t(width) * height * 3 + 5000);
    const CoordManager* coordinates = CoordManager::instance();
    bool overLimit = false, cancelled = false;
    int visited = 0;
    for (int j = 0; j < grid.ny && !overLimit && !cancelled; ++j)
        for (int i = 0; i < grid.nx; ++i) {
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
            captureMapTile(*textureCache, box, level, readBuffer, tile);
            if (masked) {
                if (!whitenOutsideCorridor(tile, corridor, gridBox, grid.nx, grid.ny, i, j))
                    continue;
                ++count;
                if (tileCount)
                    *tileCount = count;
                if (maxTiles > 0 && count > maxTiles) {
                    overLimit = true;
                    break;
                }
            }
            if ((brightnessAll != 0 || brightnessGreen != 0) && driver)
                MobileDeviceExport::adjustImageColours(&tile, &tile, brightnessAll, brightnessGreen, true, nullptr);
            if (stamp)
                blendStamp(tile, *stamp);
            const std::size_t length = encodeJpeg(tile, 80, jpeg.size(), jpeg.data(), true);
            if (length == 0)
                return abandon();
            const std::string cell = std::to_string(i) + "_" + std::to_string(j);
            const std::string image = "files/image_" + cell + ".jpg";
            const P2D northEast = coordinates->mapToGeo(transform.fromMercator(box.max));
            const P2D southWest = coordinates->mapToGeo(transform.fromMercator(box.min));
            document += "\t<GroundOverlay>\n\t\t<name>" + escapedName + "_" + cell +
                        "</name>\n\t\t<drawOrder>60</drawOrder>\n\t\t<Icon>\n\t\t\t<href>" + image +
                        "</href>\n\t\t\t<viewBoundScale>0.75</viewBoundScale>\n\t\t</Icon>\n\t\t<LatLonBox>\n"
                        "\t\t\t<north>" + overlayNumber(northEast.y) + "</north>\n\t\t\t<south>" +
                        overlayNumber(southWest.y) + "</south>\n\t\t\t<east>" + overlayNumber(northEast.x) +
                        "</east>\n\t\t\t<west>" + overlayNumber(southWest.x) +
                        "</west>\n\t\t</LatLonBox>\n\t</GroundOverlay>\n";
            if (!writeOverlayEntry(zip, image.c_str(), info, reinterpret_cast<const char*>(jpeg.data()),
                                   unsigned(length)))
                return abandon();
        }
    document += "</Folder>\n</kml>\n";
    if (!writeOverlayEntry(zip, "doc.kml", info, document.data(), unsigned(document.size())))
        return abandon();
    if (zipClose(zip, nullptr) != ZIP_OK || cancelled) {
        QFile::remove(archivePath);
        return false;
    }
    return !overLimit;
}
