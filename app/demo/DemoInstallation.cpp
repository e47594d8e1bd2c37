/*
 * Builds a complete synthetic installation in a folder and registers it, so that the program can
 * start without real map data. writeInstallation drives it: descriptions and settings first, then
 * the region, the registry entries, translations, layouts and splash pictures, and at the end the
 * map, the 3D data and the feature database. Map, height map and terrain all derive from demoArea
 * and demoHeight, while places and streets come from constant tables that both the drawn features
 * and the search tables use. Steps report failure as false, and the run stops at the first one
 * without removing what it has written. Some steps rely on folders or tables that an earlier one
 * made, so their order matters.
 */
#include "app/demo/DemoInstallation.h"

#include "app/demo/Demo3D.h"
#include "app/demo/QmFile.h"
#include "geometry/base/BBox2D.h"
#include "geoobjects/coords/CoordTransform.h"
#include "mapdata/blob/blobContainer.h"
#include "platform/registry/Registry.h"
#include "resources/tests/Jpeg2000Fixtures.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTextStream>

#include <sqlite3.h>

#include <set>
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <variant>
#include <vector>

namespace demo {

// Replaces the file as a whole and creates missing parent folders first. A short write counts as a
// failure as much as a failed open, because the number of bytes written is compared with the size.
// Empty bytes are valid and give an empty file, as region.db shows.
bool writeFile(const QString& path, const QByteArray& bytes, std::string& error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        error = "cannot write " + path.toStdString();
        return false;
    }
    return true;
}

namespace {

// South-west corner and side length of the square demo area, in map units. demoArea and demoHeight
// follow a change here, but literal values do not: the places, the POIs, the grid of streets,
// START_VIEW_2D (the centre of the area) and the map scale of 6.25 in the data configuration.
const double minX = 3500000, minY = 5400000, size = 12800;
// The 2D map's side in pixels: 6.25 map units a pixel.
const int mapPixels = 2048;

// Makes a container with a single entry. The old file is removed first, so that a second run into
// the same folder starts from nothing instead of meeting the entry of the last run. The close is
// part of the success test.
bool writeContainer(const QString& path, const char* entry, const QByteArray& bytes, std::string& error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    blobContainer container;
    const QByteArray name = QFile::encodeName(path);
    if (!container.open(name.constData(), 2, 0)
        || !container.addEntry(entry, bytes.constData(), bytes.size(), false, false) || !container.close()) {
        error = "cannot write the container " + path.toStdString();
        return false;
    }
    return true;
}

// One element with escaped text: "A & B" under NAME becomes <NAME>A &amp; B</NAME>. Both strings
// go into a single arg call, which replaces in one pass, so a value that holds "%1" itself stays
// as it is.
QString key(const char* name, const QString& value)
{
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), value.toHtmlEscaped());
}

// The inner part is taken as finished markup and isn't escaped, so it has to come from key or from
// another listElement. It is filled in last; otherwise a percent sign followed by a digit in it
// could be taken for a marker by the next arg call.
QString listElement(const char* name, int index, const QString& inner)
{
    return QStringLiteral("<%1><INDEX>%2</INDEX>%3</%1>").arg(QLatin1String(name)).arg(index).arg(inner);
}

// Fixed notation with one decimal, as in 3500000.0; the default format would change to an exponent
// at this size.
QString number(double v)
{
    return QString::number(v, 'f', 1);
}

// The body is joined on with + and not through arg, so percent signs in it are left alone. The
// bytes are UTF-8, as the declaration says.
QByteArray xmlDocument(const QString& body)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root>") + body + QStringLiteral("</Root>\n"))
        .toUtf8();
}

QByteArray productDescription(const InstallationOptions& o)
{
    // Stays empty for an installation with one language, and then adds nothing to the body.
    QString languages;
    if (o.twoLanguages) {
        // The count has to equal the number of LANGUAGE elements that follow, whose indexes start
        // at 0.
        languages = key("NUMLANGUAGES", QStringLiteral("2"))
            + listElement("LANGUAGE", 0,
                key("NAME", QStringLiteral("Deutsch")) + key("INFO", QStringLiteral("1031"))
                    + key("SHORTNAME", QStringLiteral("de")) + key("PRODNAME", o.productName)
                    + key("NAME_LANG", o.productName + QStringLiteral(" (Deutsch)"))
                    + key("DATEN_TEXT", QStringLiteral("Synthetische Demodaten"))
                    + key("CLVA", QStringLiteral("Demodaten, frei verwendbar")))
            + listElement("LANGUAGE", 1,
                key("NAME", QStringLiteral("English")) + key("INFO", QStringLiteral("1033"))
                    + key("SHORTNAME", QStringLiteral("en")) + key("PRODNAME", o.productName)
                    + key("NAME_LANG", o.productName + QStringLiteral(" (English)"))
                    + key("DATEN_TEXT", QStringLiteral("Synthetic demo data"))
                    + key("CLVA", QStringLiteral("Demo data, free to use")));
    }
    // The extra description is appended as it stands, just before the closing root tag. It must
    // therefore be well-formed markup whose values are escaped already.
    const QString body = key("PRODUCT", o.productId) + key("CLVA", QStringLiteral("Demodaten, frei verwendbar"))
        + key("PRODNAME", o.productName) + key("NAME_LANG", o.productName) + key("MAPNAME", QStringLiteral("Demo-Tal"))
        + key("QMFILE", QStringLiteral("ventora")) + key("CFGFILE", QStringLiteral("Ventora"))
        + key("CFGUSERFILE", QStringLiteral("Ventora")) + key("HEIGHTMAP", QStringLiteral("hoehe.hdr"))
        + key("HEIGHTBASE", QStringLiteral("dgm\\")) + key("PICSIGNTEXSIZE", QStringLiteral("128"))
        + key("UPDATECONFIGS", QStringLiteral("1"))
        + listElement("UPDATECONFIG", 0,
            key("CONFIGRELATIVEPATH", QStringLiteral("data")) + key("CONFIG", QStringLiteral("update.lst")))
        + key("GK_ZONE", QStringLiteral("3")) + key("COORDSYSTEM", QStringLiteral("csGK"))
        + key("DATACONFIGFILENAME", QStringLiteral("Dataconfig.blob"))
        + key("DATEN_TEXT", QStringLiteral("Synthetische Demodaten")) + key("VERSION_TEXT", o.version)
        + key("MINHEIGHT", QStringLiteral("50")) + key("REGISTRY_PATH", o.registryKey)
        + key("FEATURES", o.features ? QStringLiteral("True") : QStringLiteral("False"))
        + key("SEARCHVERSION", QString::number(o.searchVersion)) + key("DRAWCOPYRIGHT2D", QStringLiteral("True"))
        + languages + key("SENSIBILITY", QStringLiteral("1"))
        + key("PROJECT_BASE", QStringLiteral("Ventora Demo\\Projekte\\"))
        + key("IMPORT_BASE", QStringLiteral("Ventora Demo\\Import\\"))
        + key("EXPORT_BASE", QStringLiteral("Ventora Demo\\Export\\"))
        + key("USERCONFIGRELATIVEPATH", QStringLiteral("Kartello\\Ventora Demo\\"))
        + key("READDATAFROMDVD", o.readDataFromDvd ? QStringLiteral("True") : QStringLiteral("False"))
        + key("HASREGIONS", QStringLiteral("True")) + key("OVERVIEWMAPDIR", QStringLiteral("overview"))
        + key("OVERVIEWMAP2DCONFIG", QStringLiteral("overview2d.xml"))
        + key("OVERVIEWMAP3DCONFIG", QStringLiteral("overview3d.xml"))
        + key("ROUTINGMARKERPATH", QStringLiteral("Kartello\\Marker"))
        // The companion programs of the device map export: the build links them into this folder.
        + key("TOOLDIRECTORY", QStringLiteral("Tools")) + o.extraDescription;
    return xmlDocument(body);
}

// Describes one 2D and one 3D data basis. The LU pair takes the south-west corner of the area and
// the RO pair the north-east one. The MPP value 6.25 of the 2D basis is 12800 / 2048 and must
// follow mapPixels when that changes.
QByteArray dataConfiguration()
{
    const BBox2D area = demoArea();
    // The reader takes the first COPYRIGHT inside the element, a translation's too: the basis's own
    // stands before the translations.
    const QString data2D = key("NAME", QStringLiteral("Topographische Karte"))
        + key("COPYRIGHT", QStringLiteral("Demodaten")) + key("TRANSLATIONS", QStringLiteral("1"))
        + listElement("TRANSLATION", 0,
            key("LANGID", QStringLiteral("1033")) + key("NAME", QStringLiteral("Topographic map"))
                + key("COPYRIGHT", QStringLiteral("Demo data")))
        + key("COORD_LU_X", number(area.min.x)) + key("COORD_LU_Y", number(area.min.y))
        + key("COORD_RO_X", number(area.max.x)) + key("COORD_RO_Y", number(area.max.y))
        + key("MAP_FILE", QStringLiteral("maps\\demo.jp2")) + key("MPP", QStringLiteral("6.25"))
        + key("MIN_DIST", QStringLiteral("200")) + key("MAX_DIST", QStringLiteral("40000"))
        + key("SHOWCOPYRIGHT", QStringLiteral("True")) + key("BACKGROUND_R", QStringLiteral("236"))
        + key("BACKGROUND_G", QStringLiteral("232")) + key("BACKGROUND_B", QStringLiteral("220"));
    // CONFIGFILENAME is the settings file that writeTerrain3D puts into the data folder.
    const QString data3D = key("NAME", QStringLiteral("Gelände"))
        + key("CONFIGFILENAME", QStringLiteral("data\\demo3d.cfg")) + key("MPP", QStringLiteral("50"))
        + key("MINHEIGHT", QStringLiteral("50")) + key("COPYRIGHT", QStringLiteral("Demodaten"));
    return xmlDocument(key("NUMBEROFELEMENTS2D", QStringLiteral("1")) + key("NUMBEROFELEMENTS3D", QStringLiteral("1"))
        + listElement("DATA2D", 0, data2D) + listElement("DATA3D", 0, data3D));
}

// The default user settings: a few keys; the others take their values for an absent key.
QByteArray defaultSettings()
{
    // START_VIEW_2D keeps its values in attributes, so it is written out here: key can only make
    // elements with text. The position is the centre of the demo area, 6400 units from either
    // edge.
    const QString global = QStringLiteral("<START_VIEW_2D X=\"3506400.0\" Y=\"5406400.0\" Z=\"9000.0\"/>")
        + key("QMFILE", QStringLiteral("ventora")) + key("MIPMAPPING", QStringLiteral("1"))
        + key("TRILINEAR", QStringLiteral("1")) + key("MAP2D_BILINEAR", QStringLiteral("1"))
        + key("MAP2D_MASSSTAB", QStringLiteral("1")) + key("MAP2D_GRID", QStringLiteral("1"))
        + key("FIELD_OF_VIEW", QStringLiteral("45")) + key("SCALEZ", QStringLiteral("100"))
        + key("SMOOTHING", QStringLiteral("100")) + key("SHOW_HEIGHT2D", QStringLiteral("1"))
        + key("SHOW_TUTORIAL_ON_START", QStringLiteral("False")) + key("LANGUAGE", QStringLiteral("1031"))
        + key("TEXTURECACHE", QStringLiteral("-1")) + key("AUTOSAVECONFIG", QStringLiteral("False"))
        + key("SHOWOVERVIEWMAP3D", QStringLiteral("True")) + key("SHOWOVERVIEWMAP2D", QStringLiteral("True"))
        + key("CHECKUPDATES", QStringLiteral("False")) + key("VECTORSETTINGS", QStringLiteral("5,10,11,20;;1;0;"));
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Root FileFormat=\"Ventora-Config-File\">"
                           "<GLOBAL_SETTINGS>")
        + global + QStringLiteral("</GLOBAL_SETTINGS><WINDOW_SETTINGS/></Root>\n"))
        .toUtf8();
}

// Paints in layers, back to front: ground, left ridge, right ridge, then the two lines of text.
// The ridges are closed along the bottom edge at y = 270 so that no ground shows below them.
bool writeSplash(const QString& path, const QString& subtitle, std::string& error)
{
    QImage image(480, 270, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(demoSplashRgb));
    QPainter p(&image);
    // Two ridges over the valley, in lighter greens.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 130, 80));
    p.drawPolygon(QPolygon({ QPoint(0, 270), QPoint(0, 170), QPoint(120, 90), QPoint(240, 190), QPoint(240, 270) }));
    p.setBrush(QColor(90, 160, 100));
    p.drawPolygon(QPolygon({ QPoint(200, 270), QPoint(330, 110), QPoint(480, 200), QPoint(480, 270) }));
    p.setPen(QColor(250, 250, 240));
    QFont font(QStringLiteral("DejaVu Sans"), 28, QFont::Bold);
    p.setFont(font);
    p.drawText(QRect(0, 20, 480, 60), Qt::AlignHCenter, QStringLiteral("Ventora"));
    font.setPointSize(12);
    font.setBold(false);
    p.setFont(font);
    p.drawText(QRect(0, 70, 480, 30), Qt::AlignHCenter, subtitle);
    p.end();
    // QImage::save creates no folders. It is given the format by name because the file's suffix
    // doesn't tell it one.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A PNG under the ".f3d" name: readers find the format from the contents.
    if (!image.save(path, "PNG")) {
        error = "cannot write " + path.toStdString();
        return false;
    }
    return true;
}

} // namespace

// Works in three passes over one image: terrain colours pixel by pixel, two roads painted on top,
// then the pixels packed as RGB bytes for the JPEG 2000 writer.
bool writeMap2D(const QString& folder, std::string& error)
{
    const int n = mapPixels;
    const BBox2D area = demoArea();
    QImage image(n, n, QImage::Format_RGB32);
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col) {
            // Pixel centres, 6.25 units apart: column 0 lies at 3500003.125. The first row is the
            // northern one, so y falls from the upper edge of the area.
            const double x = area.min.x + (col + 0.5) * area.getWidth() / n;
            const double y = area.max.y - (row + 0.5) * area.getHeight() / n;
            // The height sets both the tint and the contour lines. A pixel is darkened when it
            // lies less than 6 units above a full hundred: 1203 leaves 3 and is dark, 1250 leaves
            // 50 and isn't. The lines therefore get wider where the ground is flat.
            const double h = demoHeight(x, y);
            const double t = std::clamp((h - 600.0) / 900.0, 0.0, 1.0);
            QColor c = QColor::fromRgbF(0.55 + 0.32 * t, 0.74 - 0.02 * t, 0.45 + 0.12 * t);
            // Contour lines every 100 units.
            if (std::fmod(h, 100.0) < 6.0)
                c = c.darker(130);
            image.setPixel(col, row, c.rgb());
        }
    QPainter p(&image);
    // Integer division makes the pen 12 pixels wide (2048 / 170), which is 75 map units.
    p.setPen(QPen(QColor(200, 60, 40), n / 170));
    // Runs from (0, 1024) to (2048, 854), so this road climbs slightly to the north on its way
    // east.
    p.drawLine(0, n / 2, n, n / 2 - n / 12);
    p.drawLine(n / 3, 0, n / 3 + n / 16, n);
    p.end();
    jpeg2000fixtures::Bytes pixels;
    // The cast comes first so that the product is formed in size_t. The whole picture takes
    // 12582912 bytes, and reserving them avoids repeated growth.
    pixels.reserve(static_cast<std::size_t>(n) * n * 3);
    // Goes row by row through constScanLine and picks the colours with qRed, qGreen and qBlue,
    // which makes the result independent of row padding and of the byte order of a QRgb. The
    // fourth byte of a pixel is dropped.
    for (int row = 0; row < n; ++row) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
        for (int col = 0; col < n; ++col)
            pixels.insert(pixels.end(),
                { static_cast<unsigned char>(qRed(line[col])), static_cast<unsigned char>(qGreen(line[col])),
                    static_cast<unsigned char>(qBlue(line[col])) });
    }
    QDir().mkpath(folder);
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/demo.jp2"));
    if (!jpeg2000fixtures::writeJpeg2000(path.toStdString(), n, n, 3, pixels, true, 6)) {
        error = "cannot write the map picture";
        return false;
    }
    return true;
}

// Writes 8-bit RGB with alpha. Folders aren't created here, so the caller has to make sure that
// the target folder exists.
bool writeTiff(const QString& path, const QImage& picture, std::string& error)
{
    // This format holds the bytes R, G, B, A in memory order on any machine, with colours not
    // multiplied by alpha. That is what the tags below promise; the 32-bit words of ARGB32 would
    // come out with swapped colours on a little-endian machine.
    const QImage image = picture.convertToFormat(QImage::Format_RGBA8888);
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    bool ok = tiff != nullptr;
    if (ok) {
        // Declares the fourth sample as plain alpha, so that readers don't take the colours for
        // premultiplied ones.
        const uint16_t extra[1] = { EXTRASAMPLE_UNASSALPHA };
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, image.width());
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, image.height());
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        // The whole picture is one strip, filled from the top row down.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, image.height());
        for (int row = 0; ok && row < image.height(); ++row)
            ok = TIFFWriteScanline(tiff, const_cast<uchar*>(image.constScanLine(row)), static_cast<uint32_t>(row), 0)
                == 1;
        // Closed after a failed row as well, since the handle would leak otherwise. With a null
        // handle this branch isn't entered at all.
        TIFFClose(tiff);
    }
    if (!ok)
        error = "cannot write " + path.toStdString();
    return ok;
}

namespace {

// The GPS position marker, the 3D camera icon of the 2D map, the photo layer's icon, the search mark of
// the main window (a ring on the 2D map, an arrow down to the place in 3D) and the picture points'
// default picture.
bool writeViewPictures(const QString& root, std::string& error)
{
    // One painter serves all the pictures in turn. QPainter::begin resets pen, brush and render
    // hints, so they are set anew for each picture, and end comes before the image is saved or the
    // next one begun.
    QImage gps(64, 64, QImage::Format_ARGB32);
    gps.fill(Qt::transparent);
    QPainter p(&gps);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 20, 20), 4));
    p.setBrush(QColor(40, 120, 230, 200));
    p.drawEllipse(QPointF(32, 32), 22, 22);
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QPointF(32, 32), 6, 6);
    p.end();

    // The camera looks up the picture (north when the 3D view looks north).
    QImage camera(64, 64, QImage::Format_ARGB32);
    camera.fill(Qt::transparent);
    p.begin(&camera);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 20, 20), 3));
    p.setBrush(QColor(230, 160, 30, 220));
    // The tip is at the top centre and the third point, (32, 44), cuts a notch into the lower
    // edge, so the direction can be told at a glance.
    p.drawPolygon(QPolygonF({ QPointF(32, 4), QPointF(54, 56), QPointF(32, 44), QPointF(10, 56) }));
    p.end();

    QImage photo(64, 64, QImage::Format_ARGB32);
    photo.fill(Qt::transparent);
    p.begin(&photo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 30, 30), 3));
    p.setBrush(QColor(240, 240, 240));
    p.drawRoundedRect(QRectF(6, 16, 52, 38), 6, 6);
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(QPointF(32, 35), 11, 11);
    p.drawRect(QRectF(40, 10, 12, 8));
    p.end();

    // The picture a picture point shows when its own file cannot be read (".\\default.jpg" in the
    // program's folder): a grey frame with a crossed-out picture.
    QImage placeholder(128, 96, QImage::Format_RGB32);
    // The picture is saved as JPEG, which has no alpha, hence the opaque format and a full
    // background colour.
    placeholder.fill(QColor(225, 225, 225));
    p.begin(&placeholder);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 120, 120), 4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4, 4, 120, 88));
    p.setPen(QPen(QColor(160, 60, 60), 5));
    p.drawLine(QPointF(34, 24), QPointF(94, 72));
    p.drawLine(QPointF(94, 24), QPointF(34, 72));
    p.end();
    if (!placeholder.save(root + QStringLiteral("/default.jpg"), "JPG", 90)) {
        error = "cannot write " + (root + QStringLiteral("/default.jpg")).toStdString();
        return false;
    }

    QImage mark(64, 64, QImage::Format_ARGB32);
    mark.fill(Qt::transparent);
    p.begin(&mark);
    p.setRenderHint(QPainter::Antialiasing);
    // A QColor made from a QRgb ignores the alpha byte, so the mark is opaque.
    p.setPen(QPen(QColor(QRgb(demoSearchMarkRgb)), 7));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(32, 32), 24, 24);
    // Four strokes cross the ring from outside (2 to 20 and 44 to 62) and stop 12 pixels before
    // the centre, which leaves the place itself visible.
    p.drawLine(QPointF(32, 2), QPointF(32, 20));
    p.drawLine(QPointF(32, 44), QPointF(32, 62));
    p.drawLine(QPointF(2, 32), QPointF(20, 32));
    p.drawLine(QPointF(44, 32), QPointF(62, 32));
    p.end();

    QImage arrow(64, 64, QImage::Format_ARGB32);
    arrow.fill(Qt::transparent);
    p.begin(&arrow);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 20, 20), 3));
    p.setBrush(QColor(QRgb(demoSearchMarkRgb)));
    // The tip at (32, 60) is at the bottom centre of the picture, pointing down.
    p.drawPolygon(QPolygonF({ QPointF(22, 4), QPointF(42, 4), QPointF(42, 34), QPointF(56, 34), QPointF(32, 60),
        QPointF(8, 34), QPointF(22, 34) }));
    p.end();

    return writeTiff(root + QStringLiteral("/gps_tex.tif"), gps, error)
        && writeTiff(root + QStringLiteral("/camera_tex.tif"), camera, error)
        && writeTiff(root + QStringLiteral("/locr.tif"), photo, error)
        && writeTiff(root + QStringLiteral("/select.tif"), mark, error)
        && writeTiff(root + QStringLiteral("/pfeil.tif"), arrow, error);
}

// The quadtree tile of a point at a level over the box (0 outside).
std::uint32_t treeIdAt(BBox2D box, double x, double y, int level)
{
    // Points on the border belong to the box. An id for a point inside is never 0, because a
    // marker bit is set in it, so 0 is free to mean outside.
    if (x < box.min.x || x > box.max.x || y < box.min.y || y > box.max.y)
        return 0;
    // The digits are collected from the coarsest level to the finest. The box is a copy and
    // shrinks to the chosen quarter in each round.
    std::vector<int> digits;
    for (int i = 0; i < level; ++i) {
        const double cx = (box.min.x + box.max.x) / 2, cy = (box.min.y + box.max.y) / 2;
        const bool east = x > cx, south = y < cy;
        // Bit 0 means east and bit 1 south: north-west is 0, north-east 1, south-west 2 and
        // south-east 3. A point exactly on a middle line goes to the west or north quarter, since
        // both comparisons are strict.
        digits.push_back((east ? 1 : 0) | (south ? 2 : 0));
        box = BBox2D(
            P2D(east ? cx : box.min.x, south ? box.min.y : cy), P2D(east ? box.max.x : cx, south ? cy : box.max.y));
    }
    // The digits are pushed in from the top, finest first, so the coarsest ends up highest with
    // the marker 01 behind the finest. Talheim at level 2 has the digits 2 and 1: 0x40000000
    // becomes 0x50000000, then 0x94000000, and the last shift gives 0x25000000. The marker's place
    // tells the level. There is room for 14 levels; at 15 the marker would be shifted out.
    std::uint32_t v = 0x40000000u;
    for (auto d = digits.rbegin(); d != digits.rend(); ++d)
        v = (v >> 2) | (static_cast<std::uint32_t>(*d) << 30);
    return v >> 2;
}

// The route planner's flag pictures: start green, destination red, via points yellow (the planner
// writes the number of a via point into a copy of the yellow one).
bool writeFlagPictures(const QString& root, std::string& error)
{
    // Paths are relative to the root. The data folder must exist already, which writeTerrain3D
    // sees to.
    const struct {
        const char* file;
        QColor colour;
    } flags[] = { { "/data/flag_start.tif", QColor(30, 160, 60) },
        { "/data/flag_destination.tif", QColor(200, 40, 40) }, { "/data/flag_yellow.tif", QColor(240, 200, 30) } };
    for (const auto& f : flags) {
        QImage flag(80, 48, QImage::Format_ARGB32);
        flag.fill(Qt::transparent);
        QPainter p(&flag);
        p.setPen(QPen(QColor(40, 40, 40), 3));
        p.drawLine(QPointF(4, 46), QPointF(4, 2));
        p.setBrush(f.colour);
        // The cloth is one plain area of 70 x 26 pixels beside the pole, which leaves room for a
        // number.
        p.drawRect(QRectF(6, 2, 70, 26));
        p.end();
        if (!writeTiff(root + QString::fromLatin1(f.file), flag, error))
            return false;
    }
    return true;
}

// The street graph's grid: columns 0 to 5 eastwards and rows 0 to 4 northwards, 1 km apart from
// Talheim's centre.
constexpr int kDemoGridColumns = 6, kDemoGridRows = 5;

// Node (0, 0) is Talheim's centre. Node (5, 4) is at (3509200, 5410100), 100 units west and south
// of Oberberg, so both places touch the street graph.
P2D demoGridNode(int column, int row)
{
    return P2D(3504200 + column * 1000.0, 5406100 + row * 1000.0);
}

// The places: drawn on the map at their map position (FeatureCity) and found by the search tables
// (AdminBndy, PLZ) at the same position in geographic coordinates. A place's area id is its index + 1.
struct DemoPlace {
    const char* name;
    int adminLevel;
    double x, y;
    int postalCode;
};
// The order is part of the data: area ids are positions in this table plus 1, and DemoStreet
// refers to them. A new place belongs at the end.
const DemoPlace kDemoPlaces[] = { { "Talheim", 1, 3504200, 5406100, 74388 }, { "Oberberg", 2, 3509300, 5410200, 74389 },
    { "Seewinkel", 3, 3502100, 5401500, 74390 } };

// The named streets of the search tables, each along edges of the street graph: its name id, its name
// (8-bit text of the program's code page), the area id of its place and the grid nodes it runs
// through. Each segment has kDemoHousesPerSide houses a side: odd numbers on the left, even ones on
// the right, 1 to 19 and 2 to 20 on the first segment, 21 to 39 and 22 to 40 on the second.
struct DemoStreet {
    int nameId;
    const char* name;
    int areaId;
    // Neighbours in this list must also be neighbours in the grid, as each pair becomes one
    // segment that is meant to lie on an edge of the street graph. Nothing checks this.
    std::vector<std::pair<int, int>> nodes;
};
// \337 is the sharp s as one Latin-1 byte. An octal escape ends after three digits, so the e
// behind it stays a letter, while a hexadecimal escape would swallow it.
const DemoStreet kDemoStreets[] = {
    { 10, "Hauptstra\337e", 1, { { 0, 0 }, { 1, 0 }, { 2, 0 } } },
    { 11, "Bergweg", 1, { { 0, 0 }, { 0, 1 }, { 0, 2 } } },
    { 12, "Kirchgasse", 2, { { 3, 4 }, { 4, 4 }, { 5, 4 } } },
    { 13, "Lindenallee", 2, { { 5, 2 }, { 5, 3 }, { 5, 4 } } },
};
constexpr int kDemoHousesPerSide = 10;

// The geographic position (longitude, latitude) of a map position of the demo (Gauss-Krueger zone 3),
// as the program converts it.
P2D demoGeographic(const P2D& map)
{
    CoordTransform transform;
    return transform.gkToGeoPoint(3, map.x, map.y);
}

// Form 1 of the street shape blob: the byte 1, then x and y of each point as floats.
QByteArray demoShapeBlob(const std::vector<P2D>& points)
{
    // Two points give 17 bytes: the form byte and four floats in the byte order of the machine.
    // Around 3.5 million a float moves in steps of 0.25 and around 5.4 million in steps of 0.5, so
    // the whole-numbered grid positions are kept exactly.
    QByteArray blob(1, '\1');
    for (const P2D& q : points)
        for (float v : { static_cast<float>(q.x), static_cast<float>(q.y) })
            blob.append(reinterpret_cast<const char*>(&v), sizeof v);
    return blob;
}

// A value of a row: an integer, a double, a text (its bytes as they stand) or a blob.
struct DemoBlob {
    // A type of its own, because text is a QByteArray too and the variant's alternative decides
    // between binding as text and binding as a blob.
    QByteArray bytes;
};
using DemoValue = std::variant<std::int64_t, double, QByteArray, DemoBlob>;

// Runs the statement once with the values bound in order.
bool insertDemoRow(sqlite3* db, const char* sql, const std::vector<DemoValue>& values)
{
    // Stays null when the statement can't be prepared. The loop and the step are then skipped, and
    // finalizing a null statement does nothing.
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK;
    for (std::size_t i = 0; ok && i < values.size(); ++i) {
        // SQLite numbers its parameters from 1. A value too many makes the bind fail, while a
        // missing one would silently be stored as NULL.
        const int column = static_cast<int>(i) + 1;
        const DemoValue& v = values[i];
        if (const auto* integer = std::get_if<std::int64_t>(&v))
            ok = sqlite3_bind_int64(statement, column, *integer) == SQLITE_OK;
        else if (const auto* real = std::get_if<double>(&v))
            ok = sqlite3_bind_double(statement, column, *real) == SQLITE_OK;
        else if (const auto* text = std::get_if<QByteArray>(&v))
            ok = sqlite3_bind_text(statement, column, text->constData(), text->size(), SQLITE_TRANSIENT) == SQLITE_OK;
        else
            ok = sqlite3_bind_blob(statement, column, std::get<DemoBlob>(v).bytes.constData(),
                     std::get<DemoBlob>(v).bytes.size(), SQLITE_TRANSIENT)
                == SQLITE_OK;
    }
    // An INSERT returns no rows, so success is SQLITE_DONE at the first step.
    ok = ok && sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return ok;
}

// A small street graph in the routing tables: a grid of streets 1 km apart between Talheim and
// Oberberg, its edges listed in the tiles (level 12) of points every 50 m along them.
bool writeStreetGraph(sqlite3* db, const BBox2D& area)
{
    // One string with several statements, which sqlite3_exec runs in order until one fails. The
    // tables are created before the transaction starts, so a rollback further down removes the
    // rows but keeps the tables.
    const char* schema
        = "CREATE TABLE FeatureStreetR (id INTEGER PRIMARY KEY, startpoint_id INTEGER, endpoint_id INTEGER, "
          "heightdifference_up INTEGER, heightdifference_down INTEGER, direction INTEGER, length REAL, Typ INTEGER, "
          "Flags2 INTEGER, VecData BLOB);"
          "CREATE TABLE FeatureStreetR_TreeID (to_id INTEGER, TreeID INTEGER);"
          "CREATE TABLE FeatureStreetSpecialR (ID INTEGER PRIMARY KEY, lon REAL, lat REAL, TreeID INTEGER, "
          "LowTreeID INTEGER);"
          "CREATE TABLE TrackObjectParameter (ID INTEGER, ColumnName TEXT, DataType TEXT, DisplayName TEXT, "
          "Description TEXT, EnumValues TEXT, DynamicLoad INTEGER, Config TEXT, UseParameter INTEGER, LangID INTEGER);"
          "INSERT INTO TrackObjectParameter VALUES (1, 'Typ', 'enum', 'Profil', 'Wie gefahren wird', "
          "'0|Auto|Mit dem Auto;3|Fahrrad|Mit dem Fahrrad', 0, 'x|1=1.0:2=1.5|;x|1=1.0:2=0.8|', 1, 0);"
          "CREATE INDEX StreetTiles ON FeatureStreetR_TreeID (TreeID);";
    if (sqlite3_exec(db, schema, nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    constexpr int columns = kDemoGridColumns, rows = kDemoGridRows;
    // Counts along the rows from 1: node (0, 0) is 1, (5, 0) is 6, (0, 1) is 7 and (5, 4) is 30.
    auto nodeId = [](int c, int r) { return r * columns + c + 1; };
    // One transaction around all the rows: without it SQLite would commit after every insert,
    // which is far slower.
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* node = nullptr;
    sqlite3_stmt* edge = nullptr;
    sqlite3_stmt* tile = nullptr;
    ok = ok
        && sqlite3_prepare_v2(db, "INSERT INTO FeatureStreetSpecialR VALUES (?,?,?,?,0)", -1, &node, nullptr)
            == SQLITE_OK
        && sqlite3_prepare_v2(db, "INSERT INTO FeatureStreetR VALUES (?,?,?,?,?,0,?,?,0,?)", -1, &edge, nullptr)
            == SQLITE_OK
        && sqlite3_prepare_v2(db, "INSERT INTO FeatureStreetR_TreeID VALUES (?,?)", -1, &tile, nullptr) == SQLITE_OK;
    for (int r = 0; ok && r < rows; ++r)
        for (int c = 0; ok && c < columns; ++c) {
            const P2D p = demoGridNode(c, r);
            // A statement that has been stepped must be reset before new values can be bound. The
            // same holds for the edge and tile statements below.
            sqlite3_reset(node);
            sqlite3_bind_int(node, 1, nodeId(c, r));
            // The columns lon and lat take map positions here, not degrees. The search tables
            // differ: they store converted positions.
            sqlite3_bind_double(node, 2, p.x);
            sqlite3_bind_double(node, 3, p.y);
            sqlite3_bind_int64(node, 4, treeIdAt(area, p.x, p.y, 12));
            ok = sqlite3_step(node) == SQLITE_DONE;
        }
    int id = 1;
    for (int r = 0; ok && r < rows; ++r)
        for (int c = 0; ok && c < columns; ++c)
            for (int d = 0; ok && d < 2; ++d) {
                // d = 0 leads to the eastern neighbour and d = 1 to the northern one. Looking in
                // these two directions alone gives each street once: 25 running east and 24
                // running north.
                const int c2 = c + (d == 0), r2 = r + (d == 1);
                // Leaves before the id is counted up, so the ids run from 1 to 49 without gaps.
                if (c2 >= columns || r2 >= rows)
                    continue;
                const P2D a = demoGridNode(c, r), b = demoGridNode(c2, r2);
                const QByteArray blob = demoShapeBlob({ a, b });
                // The middle streets climb a little; the outer ones are the main roads (type 1).
                sqlite3_reset(edge);
                sqlite3_bind_int(edge, 1, id);
                sqlite3_bind_int(edge, 2, nodeId(c, r));
                sqlite3_bind_int(edge, 3, nodeId(c2, r2));
                sqlite3_bind_int(edge, 4, d == 1 ? 20 : 0);
                sqlite3_bind_int(edge, 5, d == 1 ? 5 : 0);
                // The length of an edge in kilometres, matching the grid step of 1000 map units.
                sqlite3_bind_double(edge, 6, 1.0);
                sqlite3_bind_int(edge, 7, (r == 0 || r == rows - 1 || c == 0 || c == columns - 1) ? 1 : 2);
                sqlite3_bind_blob(edge, 8, blob.constData(), blob.size(), SQLITE_TRANSIENT);
                ok = sqlite3_step(edge) == SQLITE_DONE;
                // Sample points can share a tile, so a set is used to list the edge once per tile.
                // The 21 points include both ends, which lets streets that meet at a node share
                // that node's tile.
                std::set<std::uint32_t> tiles;
                for (int k = 0; k <= 20; ++k)
                    tiles.insert(treeIdAt(area, a.x + (b.x - a.x) * k / 20, a.y + (b.y - a.y) * k / 20, 12));
                for (std::uint32_t t : tiles) {
                    sqlite3_reset(tile);
                    sqlite3_bind_int(tile, 1, id);
                    sqlite3_bind_int64(tile, 2, t);
                    ok = ok && sqlite3_step(tile) == SQLITE_DONE;
                }
                ++id;
            }
    // Released before the transaction ends, whether or not the rows went in; a statement that was
    // never prepared is null here and is ignored.
    sqlite3_finalize(node);
    sqlite3_finalize(edge);
    sqlite3_finalize(tile);
    // The rollback can succeed too, so ok is tested again at the end: a failed insert gives false
    // either way.
    return sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

// The name keys of a name in the search tables' name indexes: every beginning of its lower-cased
// 8-bit text (Latin-1 letters only), the whole name last. The searches look a typed text up by
// equality with a key, so the type-ahead finds a place or street by any beginning of its name.
std::vector<QByteArray> demoNameKeys(const QByteArray& name)
{
    // Lower-casing goes through QString to catch umlauts as well as ASCII letters. Back in Latin-1
    // a letter is one byte, so left(n) can't cut through one. Talheim gives the seven keys t, ta,
    // tal and so on up to talheim; an empty name gives none.
    const QByteArray key = QString::fromLatin1(name).toLower().toLatin1();
    std::vector<QByteArray> keys;
    for (int n = 1; n <= key.size(); ++n)
        keys.push_back(key.left(n));
    return keys;
}

// The search tables: the three places with their postal codes, and the named streets with their
// house numbers, one segment per edge of the street graph (listed in its tiles of level 12, and, for
// the older search, in the tile of its middle). Positions of places and segments are geographic,
// the segments' shapes map positions.
bool writeSearchTables(sqlite3* db, const BBox2D& area)
{
    // StreetNames isn't among these tables although it is filled below: writeFeatures creates it
    // in its own schema, and that has to happen first.
    const char* schema = "CREATE TABLE AdminBndy (AdminBndyID INTEGER, AreaID INTEGER, Name TEXT, X REAL, Y REAL, "
                         "Typ INTEGER);"
                         "CREATE TABLE AdmBndyNameIndex (AdminBndyID INTEGER, Name TEXT);"
                         "CREATE TABLE PLZ (AREA_ID INTEGER, PLZ INTEGER, X REAL, Y REAL, TreeID INTEGER);"
                         "CREATE TABLE StreetNamesNameIndex (NameID INTEGER, Name TEXT);"
                         "CREATE TABLE FeatureStreet (ID INTEGER PRIMARY KEY, NameID INTEGER, LeftStartNumber INTEGER, "
                         "LeftEndNumber INTEGER, RightStartNumber INTEGER, RightEndNumber INTEGER, LeftArea INTEGER, "
                         "RightArea INTEGER, X REAL, Y REAL, LeftPostalCode INTEGER, RightPostalCode INTEGER, "
                         "Flags INTEGER, VecData BLOB, TreeID INTEGER);"
                         "CREATE TABLE FeatureStreet_TreeID (to_id INTEGER, TreeID INTEGER);"
                         "CREATE INDEX SearchStreetTiles ON FeatureStreet_TreeID (TreeID);";
    // SQLite doesn't nest transactions, so this one can begin only because writeStreetGraph has
    // ended its own.
    bool ok = sqlite3_exec(db, schema, nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    std::int64_t areaId = 0;
    for (const DemoPlace& p : kDemoPlaces) {
        // Counted up before use, so the ids start at 1 and agree with DemoStreet::areaId.
        ++areaId;
        const P2D geo = demoGeographic(P2D(p.x, p.y));
        const QByteArray name(p.name);
        // The same number serves as AdminBndyID and AreaID. The degrees go into X and Y, but the
        // tile is computed from the map position, because treeIdAt divides the area in map units.
        ok = ok
            && insertDemoRow(db, "INSERT INTO AdminBndy VALUES (?,?,?,?,?,4)", { areaId, areaId, name, geo.x, geo.y })
            && insertDemoRow(db, "INSERT INTO PLZ VALUES (?,?,?,?,?)",
                { areaId, std::int64_t { p.postalCode }, geo.x, geo.y, std::int64_t { treeIdAt(area, p.x, p.y, 12) } });
        for (const QByteArray& key : demoNameKeys(name))
            ok = ok && insertDemoRow(db, "INSERT INTO AdmBndyNameIndex VALUES (?,?)", { areaId, key });
    }
    // Runs on through all streets: the segment loop counts it up along with i, giving 1 to 8 for
    // four streets of two segments.
    std::int64_t segmentId = 1;
    for (const DemoStreet& s : kDemoStreets) {
        const QByteArray name(s.name);
        ok = ok && insertDemoRow(db, "INSERT INTO StreetNames VALUES (?,?)", { std::int64_t { s.nameId }, name });
        for (const QByteArray& key : demoNameKeys(name))
            ok = ok
                && insertDemoRow(
                    db, "INSERT INTO StreetNamesNameIndex VALUES (?,?)", { std::int64_t { s.nameId }, key });
        // Turns the area id back into an index. An areaId outside the table of places would read
        // past it.
        const int postalCode = kDemoPlaces[s.areaId - 1].postalCode;
        for (std::size_t i = 1; ok && i < s.nodes.size(); ++i, ++segmentId) {
            const P2D a = demoGridNode(s.nodes[i - 1].first, s.nodes[i - 1].second);
            const P2D b = demoGridNode(s.nodes[i].first, s.nodes[i].second);
            // The middle of the segment gives both its stored position and its tile for the older
            // search.
            const P2D middle((a.x + b.x) / 2, (a.y + b.y) / 2);
            const P2D geo = demoGeographic(middle);
            // The house numbers go on from the segment before. For i = 2 this is 20, so the left
            // side gets 20 + 1 = 21 to 20 + 20 - 1 = 39 and the right side 22 to 40.
            const std::int64_t first = static_cast<std::int64_t>(i - 1) * 2 * kDemoHousesPerSide;
            ok = insertDemoRow(db, "INSERT INTO FeatureStreet VALUES (?,?,?,?,?,?,?,?,?,?,?,?,0,?,?)",
                { segmentId, std::int64_t { s.nameId }, first + 1, first + 2 * kDemoHousesPerSide - 1, first + 2,
                    first + 2 * kDemoHousesPerSide, std::int64_t { s.areaId }, std::int64_t { s.areaId }, geo.x, geo.y,
                    std::int64_t { postalCode }, std::int64_t { postalCode }, DemoBlob { demoShapeBlob({ a, b }) },
                    std::int64_t { treeIdAt(area, middle.x, middle.y, 12) } });
            // The same 21 points as in writeStreetGraph, so a segment is listed in the same tiles
            // as the graph edge below it.
            std::set<std::uint32_t> tiles;
            for (int k = 0; k <= 20; ++k)
                tiles.insert(treeIdAt(area, a.x + (b.x - a.x) * k / 20, a.y + (b.y - a.y) * k / 20, 12));
            for (std::uint32_t t : tiles)
                ok = ok
                    && insertDemoRow(
                        db, "INSERT INTO FeatureStreet_TreeID VALUES (?,?)", { segmentId, std::int64_t { t } });
        }
    }
    return sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

// A few places and POIs in the feature database, with the feature configuration.
bool writeFeatures(const QString& folder, std::string& error)
{
    const BBox2D area = demoArea();
    // The levels here belong with those passed to treeIdAt: places are stored at level 7, POIs at
    // 10 and streets at 12. Change them together.
    const QString config
        = QStringLiteral("BBOX\n%1 %2 %3 %4\nDEFLEVEL\n12\nMAXCACHED\n500\nPOIMINLEVEL\n8\nCITYMAXLEVEL\n7\n")
              .arg(area.min.x, 0, 'f', 1)
              .arg(area.min.y, 0, 'f', 1)
              .arg(area.max.x, 0, 'f', 1)
              .arg(area.max.y, 0, 'f', 1);
    // Comes before the database for a reason beyond the text itself: writeFile creates the folder,
    // which SQLite would not do.
    if (!writeFile(folder + QStringLiteral("/features.cfg"), config.toLatin1(), error))
        return false;
    const QByteArray dbPath = QFile::encodeName(folder + QStringLiteral("/FeatureData.dbc"));
    // An old database has to go, since CREATE TABLE fails on a table that exists already.
    QFile::remove(QString::fromLocal8Bit(dbPath));
    sqlite3* db = nullptr;
    if (sqlite3_open(dbPath.constData(), &db) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it must be closed as
        // well.
        sqlite3_close(db);
        error = "cannot create the feature database";
        return false;
    }
    const char* schema
        = "CREATE TABLE FeatureShapes (TreeID INTEGER, Type INTEGER, Data BLOB);"
          "CREATE TABLE StreetNamePositions (TreeID INTEGER, NameID INTEGER, Data BLOB);"
          "CREATE TABLE StreetNames (NameID INTEGER, Name TEXT);"
          "CREATE TABLE FeatureCity (FeatureID INTEGER, TreeID INTEGER, AdminLevel INTEGER, Name TEXT, XGK REAL, YGK "
          "REAL);"
          "CREATE TABLE FeaturePOI (FeatureID INTEGER, TreeID INTEGER, POIType INTEGER, POISubType INTEGER, XGK REAL, "
          "YGK REAL);"
          "CREATE TABLE POICategory (ID INTEGER, Type INTEGER, SubType INTEGER, Name TEXT, Image TEXT, LangID INTEGER);"
          "CREATE INDEX ShapesTree ON FeatureShapes (TreeID);"
          "CREATE INDEX CityTree ON FeatureCity (TreeID);"
          "CREATE INDEX PoiTree ON FeaturePOI (TreeID);";
    bool ok = sqlite3_exec(db, schema, nullptr, nullptr, nullptr) == SQLITE_OK;
    // Feature ids go on from the places to the POIs: 1 to 3, then 4 to 7.
    int id = 1;
    for (const DemoPlace& p : kDemoPlaces) {
        sqlite3_stmt* s = nullptr;
        ok = ok && sqlite3_prepare_v2(db, "INSERT INTO FeatureCity VALUES (?,?,?,?,?,?)", -1, &s, nullptr) == SQLITE_OK;
        // Leaving the loop here loses no statement, as a failed prepare leaves the pointer null.
        if (!ok)
            break;
        sqlite3_bind_int(s, 1, id++);
        sqlite3_bind_int64(s, 2, treeIdAt(area, p.x, p.y, 7));
        sqlite3_bind_int(s, 3, p.adminLevel);
        // SQLITE_STATIC makes SQLite use the text without a copy. That works because the names are
        // string literals, which live as long as the program.
        sqlite3_bind_text(s, 4, p.name, -1, SQLITE_STATIC);
        sqlite3_bind_double(s, 5, p.x);
        sqlite3_bind_double(s, 6, p.y);
        ok = sqlite3_step(s) == SQLITE_DONE;
        sqlite3_finalize(s);
    }
    // A sub-type used here needs an entry in kDemoPoiKinds, or it will have neither design nor
    // icon.
    const struct {
        int type, subType;
        double x, y;
    } pois[] = { { 1, 10, 3504400, 5406300 }, { 2, 20, 3508800, 5409700 }, { 3, 5, 3506000, 5403000 },
        { 1, 11, 3510500, 5404100 } };
    for (const auto& p : pois) {
        sqlite3_stmt* s = nullptr;
        ok = ok && sqlite3_prepare_v2(db, "INSERT INTO FeaturePOI VALUES (?,?,?,?,?,?)", -1, &s, nullptr) == SQLITE_OK;
        if (!ok)
            break;
        sqlite3_bind_int(s, 1, id++);
        sqlite3_bind_int64(s, 2, treeIdAt(area, p.x, p.y, 10));
        sqlite3_bind_int(s, 3, p.type);
        sqlite3_bind_int(s, 4, p.subType);
        sqlite3_bind_double(s, 5, p.x);
        sqlite3_bind_double(s, 6, p.y);
        ok = sqlite3_step(s) == SQLITE_DONE;
        sqlite3_finalize(s);
    }
    // The schema above must be in place by now, because the search tables put rows into
    // StreetNames.
    ok = ok && writeStreetGraph(db, area) && writeSearchTables(db, area);
    // The close stands on the left of && so that it runs after a failure too. It refuses while
    // statements are open, which is why those above are finalized in every round.
    ok = sqlite3_close(db) == SQLITE_OK && ok;
    if (!ok)
        error = "cannot fill the feature database";
    return ok;
}

// The demo's POIs, by sub-type, with the colour of their icon.
struct DemoPoiKind {
    int subType;
    QColor colour;
};
// Covers the four sub-types in the FeaturePOI rows. The number also makes the name of the icon
// file, such as poi_5.png.
const DemoPoiKind kDemoPoiKinds[] = { { 5, QColor(40, 110, 200) }, { 10, QColor(200, 120, 30) },
    { 11, QColor(150, 60, 170) }, { 20, QColor(40, 150, 70) } };

// A round icon of 32 x 32 pixels in the colour, with a white ring and centre.
QImage demoRoundIcon(const QColor& colour)
{
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255), 3));
    p.setBrush(colour);
    // Half the pen's width lies outside the radius, so the disc reaches 14.5 pixels from the
    // centre and fits into the 16 available.
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setBrush(QColor(255, 255, 255));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(16, 16), 4, 4);
    p.end();
    return icon;
}

// The design file of the vector map, "Features/designs.cfg" (the program finds "features/designs.cfg"
// under that name): a street design for each road class 1 to 12 and a POI design with an icon for
// each POI sub-type of the demo; beside it the icons of the POIs and of the search marks ("suchmarke"
// for places, "house" for addresses). The file ends right after its last record, without a line
// break: the reader takes a further line break for the start of a record that is missing.
bool writeFeatureDesigns(const QString& folder, std::string& error)
{
    // Keywords and values alternate as separate lines; joining them at the end puts a break
    // between two lines but none after the last.
    QStringList lines;
    for (int roadClass = 1; roadClass <= 12; ++roadClass) {
        lines << QStringLiteral("STREET") << QString::number(roadClass);
        // Wider for the main classes; from level 8 (the whole region) to 20.
        const double width = std::max(1.0, 6.0 - roadClass * 0.5);
        // Writes the class's width for 13 levels. It falls by 0.5 per class and stops at 1: class
        // 1 gets 5.5, class 2 gets 5.0, and classes 10 to 12 all get 1.0.
        for (int level = 8; level <= 20; ++level)
            lines << QStringLiteral("WIDTH") << QStringLiteral("%1 %2").arg(level).arg(width, 0, 'f', 1);
        lines << QStringLiteral("BACKCOLOR")
              << (roadClass == 1          ? QStringLiteral("0.85 0.25 0.2")
                         : roadClass == 2 ? QStringLiteral("0.95 0.65 0.25")
                                          : QStringLiteral("1 1 1"));
        lines << QStringLiteral("BORDERCOLOR") << QStringLiteral("0.3 0.3 0.3");
        lines << QStringLiteral("END") << QStringLiteral("-");
    }
    const QString icons = folder + QStringLiteral("/Icons/");
    // Needed before the first icon, since QImage::save does not create folders.
    QDir().mkpath(icons);
    for (const DemoPoiKind& kind : kDemoPoiKinds) {
        const QString icon = QStringLiteral("poi_%1.png").arg(kind.subType);
        if (!demoRoundIcon(kind.colour).save(icons + icon, "PNG")) {
            error = "cannot write " + (icons + icon).toStdString();
            return false;
        }
        // The icon path is written relative to the installation folder, not to the design file.
        // Colours are fractions of 1: a part of 40 becomes 0.156863.
        lines << QStringLiteral("POI") << QString::number(kind.subType) << QStringLiteral("ICONFILE")
              << QStringLiteral("Features/Icons/") + icon << QStringLiteral("BACKCOLOR")
              << QStringLiteral("%1 %2 %3").arg(kind.colour.redF()).arg(kind.colour.greenF()).arg(kind.colour.blueF())
              << QStringLiteral("END") << QStringLiteral("-");
    }

    QImage house(32, 32, QImage::Format_ARGB32);
    house.fill(Qt::transparent);
    QPainter p(&house);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 30, 20), 2));
    p.setBrush(QColor(230, 200, 150));
    p.drawRect(QRectF(8, 15, 16, 13));
    p.setBrush(QColor(190, 50, 40));
    p.drawPolygon(QPolygonF({ QPointF(4, 16), QPointF(16, 4), QPointF(28, 16) }));
    p.end();
    // A blue ring for the places found, which stands out from the red frame the view draws around it.
    if (!demoRoundIcon(QColor(30, 80, 220)).save(icons + QStringLiteral("suchmarke.png"), "PNG")
        || !house.save(icons + QStringLiteral("house.png"), "PNG")) {
        error = "cannot write the search mark icons";
        return false;
    }
    return writeFile(folder + QStringLiteral("/designs.cfg"), lines.join(QLatin1Char('\n')).toLatin1(), error);
}

// The German text in the middle is what a message is found by, together with its context, so it
// must match the program's text to the letter, full stop included.
std::vector<QmMessage> englishMessages()
{
    return {
        { QStringLiteral("main"), QStringLiteral("Fehler"), QStringLiteral("Error") },
        { QStringLiteral("main"), QStringLiteral("Warnung"), QStringLiteral("Warning") },
        { QStringLiteral("main"), QStringLiteral("Information"), QStringLiteral("Information") },
        { QStringLiteral("main"), QStringLiteral("Bitte legen Sie eine Daten-DVD in Ihr DVD-Laufwerk ein."),
            QStringLiteral("Please insert a data DVD into your DVD drive.") },
        { QStringLiteral("IdleLoop"), QStringLiteral("Kann ProfilDaten nicht laden."),
            QStringLiteral("Cannot load the elevation data.") },
        { QStringLiteral("WinPyrel"), QStringLiteral("2D-Karte"), QStringLiteral("2D map") },
        { QStringLiteral("WinPyrel"), QStringLiteral("3D-Ansicht"), QStringLiteral("3D view") },
    };
}

} // namespace

BBox2D demoArea()
{
    return BBox2D(P2D(minX, minY), P2D(minX + size, minY + size));
}

double demoHeight(double x, double y)
{
    // Position as a fraction of the area, 0 to 1 from west to east and from south to north. It
    // isn't clamped, so points outside get a height too.
    const double u = (x - minX) / size, v = (y - minY) / size;
    // A valley along the diagonal between two ridges, with a gentle rise to the north.
    const double valley = std::fabs(u - v);
    // The ridges reach full height where u and v differ by about 0.45 or more. The south-west
    // corner (0, 0) gives 600 and the north-west corner (0, 1) gives 600 + 700 + 200 = 1500. The
    // waves add at most 60 either way, so heights inside the area stay between 540 and 1560.
    return 600.0 + 700.0 * std::min(1.0, valley * 2.2) + 200.0 * v + 60.0 * std::sin(u * 18.0) * std::cos(v * 13.0);
}

bool writeHeightMap(const QString& folder, const QString& name, const BBox2D& area, int width, int height, int tilesX,
    int tilesY, const std::function<double(double, double)>& heightAt)
{
    // Receives the reason from writeFile but isn't passed on; the caller learns of a failure from
    // the return value and words its own message.
    std::string error;
    const QString header
        = QStringLiteral("# demo elevation model\n[BASENAME]\n%1\n[RESOLUTION]\n%2 %3\n[PARTS]\n%4 %5\n"
                         "[GK_KOORDINATEN]\n(%6,%7)\n(%8,%9)\n(0,0)\n[VERSION]\n3\n[COORDSYSTEM]\ncsGK\n[ZONE]\n3\n")
              .arg(name)
              .arg(width)
              .arg(height)
              .arg(tilesX)
              .arg(tilesY)
              .arg(area.min.x, 0, 'f', 3)
              .arg(area.min.y, 0, 'f', 3)
              .arg(area.max.x, 0, 'f', 3)
              .arg(area.max.y, 0, 'f', 3);
    if (!writeFile(folder + QLatin1Char('/') + name + QStringLiteral(".hdr"), header.toLatin1(), error))
        return false;
    // Whole-number division, so width and height must be multiples of the tile counts. 128 samples
    // in 2 tiles give 64; 100 in 3 would give 33 and leave the last column out.
    const int tileWidth = width / tilesX, tileHeight = height / tilesY;
    for (int ty = 0; ty < tilesY; ++ty)
        for (int tx = 0; tx < tilesX; ++tx) {
            QByteArray bytes;
            // With two rows of 64, ty = 0 starts at sample row 64, the northern half. Inside a
            // tile the rows run the other way, from south to north.
            const int firstRow = (tilesY - 1 - ty) * tileHeight; // tile rows count from the north
            for (int r = 0; r < tileHeight; ++r)
                for (int c = 0; c < tileWidth; ++c) {
                    const int column = tx * tileWidth + c, row = firstRow + r;
                    // The first and last samples lie on the borders of the area, so there are
                    // width - 1 steps: 12800 / 127, about 100.8 units. A single column has no
                    // step, and the test avoids a division by zero.
                    const double x = area.min.x + (width > 1 ? column * area.getWidth() / (width - 1) : 0);
                    const double y = area.min.y + (height > 1 ? row * area.getHeight() / (height - 1) : 0);
                    const float value = static_cast<float>(heightAt(x, y));
                    std::uint32_t bits;
                    // Copies the bits of the float instead of converting its value. They then go
                    // out lowest byte first on any machine: 1.0 is 0x3f800000 and becomes 00 00 80
                    // 3f.
                    std::memcpy(&bits, &value, 4);
                    for (int b = 0; b < 4; ++b)
                        bytes.append(static_cast<char>((bits >> (8 * b)) & 0xff));
                }
            // Two letters for the column, two for the row and a constant a at the end, counting in
            // base 26. Tile (1, 0) becomes abaaa, and the pairs are enough for 676 tiles in each
            // direction.
            QString letters;
            for (int v : { tx / 26, tx % 26, ty / 26, ty % 26, 0 })
                letters += QLatin1Char(static_cast<char>('a' + v));
            if (!writeFile(folder + QLatin1Char('/') + name + QLatin1Char('.') + letters + QStringLiteral(".dat"),
                    bytes, error))
                return false;
        }
    return true;
}

// The standard window layout: the main window shown at the top left in the form's size; no state of
// docked parts.
static QByteArray standardLayout()
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Root FileFormat=\"WindowLayout\">\n <MainWin>\n"
           "  <Visible>True</Visible>\n  <Maximized>False</Maximized>\n  <Minimized>False</Minimized>\n"
           "  <Pos X=\"0.0000000000\" Y=\"0.0000000000\"/>\n  <Size X=\"1060.0000000000\" Y=\"807.0000000000\"/>\n"
           " </MainWin>\n <Workspace><![CDATA[]]></Workspace>\n</Root>\n";
}

bool writeInstallation(const InstallationOptions& o, platform::Registry& registry, std::string& error)
{
    // Made absolute because this path also goes into the registry, where a relative one would
    // depend on the reader's working folder.
    const QString root = QDir(o.folder).absolutePath();
    if (!QDir().mkpath(root)) {
        error = "cannot create " + root.toStdString();
        return false;
    }
    // The same key is named in the product list and gets the INSTDIR value below; the two must
    // agree for the installation to be found from the list.
    const QString ownKey = o.registryKey + QStringLiteral("\\Ventora\\2.0");
    const QString productList = key("PRODUCTS", QStringLiteral("1"))
        + listElement("PRODUCT", 0, key("NAME", o.productName) + key("REGISTRYPATH", ownKey));
    if (!writeFile(root + QStringLiteral("/ProductsList.xml"), xmlDocument(productList), error)
        || !writeContainer(root + QStringLiteral("/Product.xml.blob"), "Product.xml", productDescription(o), error)
        || !writeContainer(root + QStringLiteral("/Dataconfig.blob"), "Dataconfig.xml", dataConfiguration(), error)
        || !writeFile(root + QStringLiteral("/Ventora.xml"), defaultSettings(), error))
        return false;

    // The region: its description and the update list of the product's data folder.
    const QString region = root + QStringLiteral("/Region1");
    const QString regionDescription = key("NAME", QStringLiteral("Demo-Tal")) + key("TRANSLATIONS", QStringLiteral("1"))
        + listElement(
            "TRANSLATION", 0, key("LANGID", QStringLiteral("1033")) + key("NAME", QStringLiteral("Demo Valley")));
    // The update list names region.db, which is written next to it as an empty file.
    if (!writeFile(region + QStringLiteral("/Product.cfg"), xmlDocument(regionDescription), error)
        || !writeFile(region + QStringLiteral("/data/update.lst"), "region.db\n", error)
        || !writeFile(region + QStringLiteral("/data/region.db"), QByteArray(), error))
        return false;

    // Stores a folder under INSTDIR with the separators of the platform. With readDataFromDvd the
    // region's files are still written above, and just its entry is left out.
    const auto reg = [&](const QString& keyPath, const QString& folder) {
        return registry.writeValue(platform::RegistryHive::LocalMachine, keyPath.toStdString(), "INSTDIR",
            platform::RegistryValue::fromString(QDir::toNativeSeparators(folder).toStdString()));
    };
    // A product that reads its data from a DVD has no region on the disk.
    if (!reg(ownKey, root) || (!o.readDataFromDvd && !reg(o.registryKey + QStringLiteral("\\Region1\\2.0"), region))) {
        error = "cannot write the registry entries";
        return false;
    }

    // The base name ventora is the QMFILE value of the product description and the settings; with
    // two languages the SHORTNAME follows it after an underscore.
    if (o.translations) {
        const std::vector<QmMessage> german
            = { { QStringLiteral("main"), QStringLiteral("Fehler"), QStringLiteral("Fehler") } };
        const bool written = o.twoLanguages ? writeQmFile(root + QStringLiteral("/ventora_de.qm"), german)
                && writeQmFile(root + QStringLiteral("/ventora_en.qm"), englishMessages())
                                            : writeQmFile(root + QStringLiteral("/ventora.qm"), german);
        if (!written) {
            error = "cannot write the translations";
            return false;
        }
    }
    // One layout per language with the same contents, or a single file without a language suffix.
    const QStringList layouts = o.twoLanguages
        ? QStringList({ QStringLiteral("/NormLayout_de.xml"), QStringLiteral("/NormLayout_en.xml") })
        : QStringList(QStringLiteral("/NormLayout.xml"));
    for (const QString& layout : layouts)
        if (!writeFile(root + layout, standardLayout(), error))
            return false;
    // Unlike the layouts, the splash picture has the suffix _de even when there is just one
    // language.
    if (o.splash) {
        if (!writeSplash(root + QStringLiteral("/titel_de.f3d"), QStringLiteral("Demo-Tal wird geladen ..."), error))
            return false;
        if (o.twoLanguages
            && !writeSplash(root + QStringLiteral("/titel_en.f3d"), QStringLiteral("Loading Demo Valley ..."), error))
            return false;
    }
    // 128 x 128 samples in 2 x 2 tiles. The folder and the name have to agree with HEIGHTBASE and
    // HEIGHTMAP in the product description.
    if (o.heightMap
        && !writeHeightMap(
            root + QStringLiteral("/dgm"), QStringLiteral("hoehe"), demoArea(), 128, 128, 2, 2, demoHeight)) {
        error = "cannot write the height map";
        return false;
    }
    // The order counts: writeTerrain3D creates the data folder that writeFlagPictures needs. A
    // failing step has filled in error already, so its result is returned as it is.
    return writeMap2D(root + QStringLiteral("/maps"), error) && writeViewPictures(root, error)
        && writeTerrain3D(root, error) && writeFlagPictures(root, error)
        && writeFeatures(root + QStringLiteral("/features"), error)
        && writeFeatureDesigns(root + QStringLiteral("/features"), error);
}

} // namespace demo
