// The container road: the map as one tile container (or external blob) of JPEG tiles at four sizes.
#include "mobileexport/MobileDeviceExport.h"

#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "engine3d/imagefiles/JpegFiles.h"
#include "engine3d/imagefiles/PictureOps.h"
#include "mobileexport/MapSection.h"

#include <QApplication>
#include <QBitmap>
#include <QDir>
#include <QImage>
#include <QProgressDialog>

#include <cstring>
#include <new>

namespace {

// Gives the header's name for a coordinate system index. An index outside 0 to 5, such as the -1
// passed when there is no job, gives an empty text, so its header line stays in place but empty.
const char* containerCoordinateSystemName(int system)
{
    static const char* const names[] = { "GK", "UTM", "GEO", "LUREF", "CH1903", "BMN" };
    return system >= 0 && system < 6 ? names[system] : "";
}

} // namespace

// Builds the text header as lines ended by CR LF, whose order is fixed: west, north, east and
// south edge in whole units, picture width and height in pixels, tile columns and rows, two
// constant words, system name, zone. The pixel sizes are those of the padded picture: 3 by 2 tiles
// give 1536 and 1024.
QByteArray MobileDeviceExport::containerHeader(
    const BBox2D& e, int nX, int nY, int coordinateSystem, int coordinateZone)
{
    return QByteArray::number(int(e.min.x + 0.5)) + "\r\n" + QByteArray::number(int(e.max.y + 0.5)) + "\r\n"
        + QByteArray::number(int(e.max.x + 0.5)) + "\r\n" + QByteArray::number(int(e.min.y + 0.5)) + "\r\n"
        + QByteArray::number(nX * 512) + "\r\n" + QByteArray::number(nY * 512) + "\r\n" + QByteArray::number(nX)
        + "\r\n" + QByteArray::number(nY) + "\r\nDaten\r\nepf\r\n" + containerCoordinateSystemName(coordinateSystem)
        + "\r\n" + QByteArray::number(coordinateZone) + "\r\n";
}

// Sizes the picture in whole tiles, writes the header, then renders, masks and encodes tile by
// tile into the output, and finally delivers the result. True only when everything including the
// delivery succeeded; a cancel or a failed step gives false.
bool MobileDeviceExport::runContainerExport(ExportArea area)
{
    if (!checkMeterProPixel())
        return false;
    std::unique_ptr<QProgressDialog> progress = beginProgress(tr("Export zum Mobilen Gerät"));
    const double m = meterProPixel;
    // The divisor coarsens the picture: at 2 metres per pixel and divisor 2, one pixel covers 4
    // metres. Values below 1 count as 1, which also keeps the divisions below defined.
    const int d = area.resolutionDivisor < 1 ? 1 : area.resolutionDivisor;
    const std::vector<P2D>& points = area.corridor.points;
    const bool withLine = !points.empty();
    BBox2D r = area.section;
    // A corridor replaces the section: its bounds grow by the full corridor width on each side.
    if (withLine) {
        const double w = area.corridor.width;
        r = BBox2D(P2D(area.corridor.bounds.min.x - w, area.corridor.bounds.min.y - w),
            P2D(area.corridor.bounds.max.x + w, area.corridor.bounds.max.y + w));
    }
    // Sizes round up to whole pixels, then are padded to a multiple of 512, half of the padding on
    // each side. A width of 1300 gets 236 more pixels, giving 1536 and nX = 3; at 1 metre per
    // pixel the box grows by 118 metres west and east, plus 1 more in the east.
    const int width = int(r.getWidth() / m / d + 0.99999);
    const int height = int(r.getHeight() / m / d + 0.99999);
    const int pX = width % 512 > 0 ? 512 - width % 512 : 0;
    const int pY = height % 512 > 0 ? 512 - height % 512 : 0;
    const double i0 = d * pX * m * 0.5;
    const double j0 = d * pY * m * 0.5;
    const BBox2D e(P2D(r.min.x - i0, r.min.y - j0), P2D(r.max.x + i0 + 1, r.max.y + j0 + 1));
    const int nX = (width + pX) / 512;
    const int nY = (height + pY) / 512;
    const int pw = nX * 512;
    const int ph = nY * 512;

    // The common way out after a failure or cancel; it returns false so that callers can write
    // return abort().
    const auto abort = [&]() {
        closeOutputFile();
        removeResultFiles();
        dropOutputWork();
        endWaitCursor();
        return false;
    };
    // An area without extent gives 0 tiles; it must stop here because nX and nY are divisors
    // below.
    if (nX < 1 || nY < 1)
        return abort();
    const QByteArray header
        = containerHeader(e, nX, nY, job ? job->coordinateSystem : -1, job ? job->coordinateZone : 0);
    // The extra byte is the zero that ends the QByteArray, so the header is terminated in the
    // output.
    if (!writeToOutput(header.constData(), header.size() + 1))
        return abort();

    progress->setLabelText(tr("Konvertiere Kartenausschnitt..."));
    progress->setMaximum(nX * nY + 1);
    QCoreApplication::processEvents();
    std::vector<P2D> left, right;
    if (withLine)
        buildCorridorBorders(points, double(area.corridor.width), left, right);
    const double tw = e.getWidth() / nX;
    const double th = e.getHeight() / nY;
    for (int ty = 0; ty < nY; ++ty)
        for (int tx = 0; tx < nX; ++tx) {
            // Rows run from north to south, columns from west to east: row 0 touches e.max.y.
            const BBox2D tileBox(
                P2D(e.min.x + tx * tw, e.max.y - (ty + 1) * th), P2D(e.min.x + (tx + 1) * tw, e.max.y - ty * th));
            QImage maskImage;
            int inside = 0;
            if (withLine) {
                QBitmap mask(512, 512);
                drawCorridorMask(points, e, double(area.corridor.width), e.getWidth() / pw, e.getHeight() / ph, &mask,
                    left, right, tx * 512.0, ty * 512.0);
                maskImage = mask.toImage().convertToFormat(QImage::Format_RGB32);
                // White mask pixels lie outside the corridor; the others are counted to see
                // whether the tile needs rendering at all.
                for (int y = 0; y < 512; ++y)
                    for (int x = 0; x < 512; ++x)
                        inside += maskImage.pixel(x, y) != 0xffffffffu;
            }
            PicturePtr image;
            try {
                // A tile the corridor misses is filled white without rendering the map. A failed
                // allocation leaves image null, which the check after the try block turns into an
                // abort.
                if (withLine && inside == 0) {
                    image = std::make_unique<Picture>();
                    if (image->allocate(3, 512, 512))
                        std::memset(image->pixels, 255, image->byteCount());
                    else
                        image.reset();
                } else {
                    MapSection section;
                    setUpMapSection(section);
                    image = section.renderImage(512, 512, tileBox);
                }
            } catch (const std::exception&) {
                // The same cleanup as abort, done before the message so that the wait cursor has
                // ended when the prompt appears.
                closeOutputFile();
                removeResultFiles();
                dropOutputWork();
                endWaitCursor();
                promptMessage(PromptIcon::Warning, nullptr, tr("Warnung"),
                    tr("Es steht nicht genügend Speicher zur Verfügung! Bitte beenden Sie einige Programme "
                       "um mehr Hauptspeicher freizugeben."));
                return false;
            }
            if (!image || image->width != 512 || image->height != 512 || progress->wasCanceled())
                return abort();
            if (area.brightnessAll != 0 || area.brightnessGreen != 0)
                adjustImageColours(image.get(), image.get(), area.brightnessAll, area.brightnessGreen, true, nullptr);
            if (progress->wasCanceled())
                return abort();
            // Blanking comes after the colour adjustment, so the area outside the corridor stays
            // pure white whatever the brightness values.
            if (withLine)
                for (int y = 0; y < 512; ++y)
                    for (int x = 0; x < 512; ++x)
                        if (maskImage.pixel(x, y) == 0xffffffffu)
                            std::memset(image->pixels + (std::size_t(y) * 512 + x) * 3, 255, 3);
            // The last tile sets nX * nY - 1, two below the maximum, which is reached only after
            // the output is finished.
            progress->setValue(ty * nX + tx);
            QCoreApplication::processEvents();
            if (progress->wasCanceled())
                return abort();
            // Four sizes, each halved from the one before; every entry is checked.
            PicturePtr level = std::move(image);
            for (int l = 0; l < 4; ++l) {
                if (l > 0)
                    level = level ? halvePicture(*level) : nullptr;
                // A failed halving passes on as an empty buffer, so one check covers halving,
                // encoding and writing.
                const std::vector<unsigned char> jpeg
                    = level ? encodeJpegToNewBuffer(*level, 75) : std::vector<unsigned char>();
                if (jpeg.empty() || !writeToOutput(jpeg.data(), int(jpeg.size())))
                    return abort();
            }
        }
    if (!finishOutputFile())
        return abort();
    progress->setLabelText(tr("Konvertierung des Kartenausschnitts war erfolgreich."));
    progress->setValue(nX * nY + 1);
    endWaitCursor();
    QCoreApplication::processEvents();
    // A failed delivery is only noted here, so that the cleanup below runs in either case. Without
    // a job, or with another target, nothing is delivered and the result still counts as success.
    bool failed = false;
    if (job && job->target == TargetActiveSync) {
        failed = deliverToDevice();
    } else if (job && (job->target == TargetPC || job->target == TargetDeviceDrive)) {
        // The overwrite was confirmed before the road; the old container stays until the new one is whole.
        const QString destination = job->folder + QDir::separator() + job->fileName;
        QStringList sources, targets;
        addResultFiles(destination, sources, targets);
        failed = !deliverToFolder(sources, targets, tr("Sicherung fehlgeschlagen"));
    }
    removeResultFiles();
    dropOutputWork();
    QCoreApplication::processEvents();
    return !failed;
}
