/*
 * Writes the 3D half of the demo data: the terrain tile set, the camera list, the terrain
 * settings, the navigation rose and the overview maps. writeTerrain3D is the entry point and runs
 * these parts in that order. Terrain and overview picture both take their heights from demoHeight
 * over demoArea, so they show the same valley as the 2D map. Text goes out through writeFile and
 * TIFF pictures through writeTiff, which leave the reason for a failure in the caller's error
 * string. The parts are chained with &&, so the first failure ends the run and files already
 * written stay on the disk.
 */
#include "app/demo/Demo3D.h"

#include "app/demo/DemoInstallation.h"
#include "geometry/base/BBox2D.h"

#include "resources/files/HeightfieldTileSetWriter.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace demo {

namespace {

// The demo terrain as the tile set writer wants it: heights and unit normals at map positions.
struct DemoSurface {
    double height(double x, double y) const { return demoHeight(x, y); }
    // A surface z = h(x, y) has the normal (-dh/dx, -dh/dy, 1), here scaled to length 1. A slope
    // of 1 to the east and 0 to the north gives a length of sqrt(2) and the normal (-0.707, 0,
    // 0.707). The length is at least 1, so the divisions can't fail.
    void normal(double x, double y, double n[3]) const
    {
        // Central differences one map unit to either side. At the border this asks for heights
        // just outside the demo area, which demoHeight can answer because its formula has no
        // bounds.
        const double e = 1.0;
        const double dx = (demoHeight(x + e, y) - demoHeight(x - e, y)) / (2 * e);
        const double dy = (demoHeight(x, y + e) - demoHeight(x, y - e)) / (2 * e);
        const double length = std::sqrt(dx * dx + dy * dy + 1.0);
        n[0] = -dx / length;
        n[1] = -dy / length;
        n[2] = 1.0 / length;
    }
};

// UTF-8 matters for the settings text, which has an umlaut in its first line, and it agrees with
// the encoding that the overview files declare.
bool writeText(const QString& path, const QString& text, std::string& error)
{
    return writeFile(path, text.toUtf8(), error);
}

// A rose layer of 256 x 256 pixels: transparent but for what the painter draws.
template<class Paint> bool writeRoseLayer(const QString& path, Paint paint, std::string& error)
{
    QImage image(256, 256, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the fill must come before the painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Puts the origin at the centre of the picture: the paint functions work with coordinates from
    // -128 to 128, y downwards, and can rotate about the centre.
    p.translate(128, 128);
    paint(p);
    p.end();
    return writeTiff(path, image, error);
}

// A ring between two radii (rose pixels), or the part of it on one side (left: x < 0).
QPainterPath ring(double inner, double outer, int half = 0)
{
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), outer, outer);
    QPainterPath hole;
    // With an inner radius of 0 the hole is empty and the subtraction leaves the full disc, which
    // is how ring(0, 53) gives the middle button.
    hole.addEllipse(QPointF(0, 0), inner, inner);
    path = path.subtracted(hole);
    if (half != 0) {
        QPainterPath side;
        // The rectangle reaches 130 pixels from the centre, more than the largest radius in use
        // (121), so it cuts along x = 0 and nowhere else.
        side.addRect(half < 0 ? QRectF(-130, -130, 130, 260) : QRectF(0, -130, 130, 260));
        path = path.intersected(side);
    }
    return path;
}

// The navigation rose's nine layers "data/camview_*.tif": its rings at the radii of its hit test
// (53, 63 to 89 and 98 to 121 of 256 pixels), the compass on its back, and the glows.
bool writeRose(const QString& folder, std::string& error)
{
    const QString base = folder + QStringLiteral("/camview_");
    const QColor face(40, 60, 90, 190);
    const QColor mark(250, 250, 240, 255);
    const QColor glow(255, 210, 60, 150);
    auto fill = [](QPainter& p, const QPainterPath& path, const QColor& colour) {
        p.setPen(Qt::NoPen);
        p.fillPath(path, colour);
    };
    return writeRoseLayer(
               base + QStringLiteral("background.tif"),
               [&](QPainter& p) {
                   fill(p, ring(0, 53), face);
                   fill(p, ring(98, 121), face);
                   // The pen has to be set after the fills, since fill turns it off and the cross
                   // would not be drawn.
                   p.setPen(QPen(mark, 3));
                   p.drawLine(QPointF(-30, 0), QPointF(30, 0));
                   p.drawLine(QPointF(0, -30), QPointF(0, 30));
               },
               error)
        && writeRoseLayer(
            base + QStringLiteral("rotate.tif"),
            [&](QPainter& p) {
                fill(p, ring(63, 89), face);
                // North at the top, the other three cardinal marks smaller.
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(220, 40, 40));
                p.drawPolygon(QPolygonF({ QPointF(-10, -66), QPointF(10, -66), QPointF(0, -88) }));
                p.setBrush(mark);
                // The rotations add up: the three rounds draw at 90, 180 and 270 degrees, which is
                // east, south and west. North was drawn before the first rotation.
                for (int i = 1; i < 4; ++i) {
                    p.rotate(90);
                    p.drawPolygon(QPolygonF({ QPointF(-6, -68), QPointF(6, -68), QPointF(0, -84) }));
                }
            },
            error)
        && writeRoseLayer(
            base + QStringLiteral("compass.tif"),
            [&](QPainter& p) {
                fill(p, ring(0, 121), face);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(220, 40, 40));
                p.drawPolygon(QPolygonF({ QPointF(-14, 0), QPointF(14, 0), QPointF(0, -100) }));
                p.setBrush(mark);
                p.drawPolygon(QPolygonF({ QPointF(-14, 0), QPointF(14, 0), QPointF(0, 100) }));
            },
            error)
        && writeRoseLayer(
            base + QStringLiteral("inc_marker.tif"),
            [&](QPainter& p) {
                // Level: the mark on the left of the outer ring.
                p.setPen(Qt::NoPen);
                p.setBrush(mark);
                // The corners at (-120, 7) and (-120, -7) lie about 120.2 pixels from the centre,
                // so the mark stays inside the ring from 98 to 121.
                p.drawPolygon(QPolygonF({ QPointF(-120, -7), QPointF(-120, 7), QPointF(-99, 0) }));
            },
            error)
        && writeRoseLayer(
            base + QStringLiteral("translate_glow.tif"), [&](QPainter& p) { fill(p, ring(0, 53), glow); }, error)
        && writeRoseLayer(
            base + QStringLiteral("move_glow.tif"), [&](QPainter& p) { fill(p, ring(0, 53), glow); }, error)
        && writeRoseLayer(
            base + QStringLiteral("rotate_glow.tif"), [&](QPainter& p) { fill(p, ring(63, 89), glow); }, error)
        && writeRoseLayer(
            base + QStringLiteral("inc_glow.tif"), [&](QPainter& p) { fill(p, ring(98, 121, -1), glow); }, error)
        && writeRoseLayer(
            base + QStringLiteral("height_glow.tif"), [&](QPainter& p) { fill(p, ring(98, 121, 1), glow); }, error);
}

// The overview map of both views: one picture of the whole demo area (256 x 256 pixels, shaded
// from the terrain) and a configuration per view: 160 x 160 pixels, 10 pixels inside the view's
// bottom edge and its left (3D) or right (2D, whose data notice lies in the left corner) edge, the
// picture centred, the minimise button in the top right corner.
bool writeOverview(const QString& folder, std::string& error)
{
    const int n = 256;
    const BBox2D area = demoArea();
    QDir().mkpath(folder);
    QImage image(n, n, QImage::Format_ARGB32);
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column) {
            // Samples at pixel centres, 50 map units apart (12800 / 256). Column 0 lies at
            // 3500025, and row 0 at 5412775, because picture rows run from north to south.
            const double x = area.min.x + (column + 0.5) * area.getWidth() / n;
            const double y = area.max.y - (row + 0.5) * area.getHeight() / n;
            // Heights from 600 to 1500 become 0 to 1, and what lies beyond is clamped so that the
            // colour parts stay in range. A height of 1050 gives 0.5 and the colour (0.65, 0.67,
            // 0.5).
            const double t = std::clamp((demoHeight(x, y) - 600.0) / 900.0, 0.0, 1.0);
            image.setPixel(column, row, QColor::fromRgbF(0.45 + 0.4 * t, 0.62 + 0.1 * t, 0.4 + 0.2 * t).rgb());
        }
    if (!writeTiff(folder + QStringLiteral("/uebersicht.tif"), image, error))
        return false;
    // The four arg calls fill %1 to %4 and leave %5 open for the window position, which is put in
    // once per view below. The format 'f' is needed: the default one would write 3500000 as
    // 3.5e+06.
    const QString config = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                          "<Root FileFormat=\"Overview-Config-File\">\n"
                                          " <COORDSYSTEM>csGK</COORDSYSTEM><ZONE X=\"3\"/>\n"
                                          " <BACKGROUNDCOLOR Red=\"0.2\" Green=\"0.2\" Blue=\"0.2\"/>\n"
                                          " <MINIMIZEBUTTONPOSITION X=\"-4\" Y=\"-4\"/>\n"
                                          " <MINIMIZEDBUTTONPOSITION X=\"0\" Y=\"0\"/>\n"
                                          " <MINIMIZEBUTTONSIZE X=\"14\" Y=\"12\"/>\n"
                                          " <WINDOWPOSITION X=\"%5\" Y=\"10\"/><WINDOWSIZE X=\"160\" Y=\"160\"/>\n"
                                          " <LAYERS X=\"1\"/>\n"
                                          " <LAYER INDEX=\"0\"><TEXTURENAME>uebersicht.tif</TEXTURENAME>"
                                          "<ALIGNMENT>Center</ALIGNMENT>\n"
                                          "  <GEOMETRYBBOX2D><MIN X=\"%1\" Y=\"%2\"/><MAX X=\"%3\" Y=\"%4\"/>"
                                          "</GEOMETRYBBOX2D></LAYER>\n"
                                          "</Root>\n")
                               .arg(area.min.x, 0, 'f', 1)
                               .arg(area.min.y, 0, 'f', 1)
                               .arg(area.max.x, 0, 'f', 1)
                               .arg(area.max.y, 0, 'f', 1);
    return writeText(folder + QStringLiteral("/overview2d.xml"), config.arg(-10), error)
        && writeText(folder + QStringLiteral("/overview3d.xml"), config.arg(10), error);
}

} // namespace

bool writeTerrain3D(const QString& root, std::string& error)
{
    const QString folder = root + QStringLiteral("/data");
    // writeTiff creates no folders, so the folder for the rose pictures has to exist before
    // writeRose runs.
    QDir().mkpath(folder);
    const BBox2D area = demoArea();
    HeightfieldTileSetOptions options;
    options.name = "demo3d";
    // 65 samples make 64 cells a side, neighbouring tiles sharing their border samples. Three
    // halvings below the top level give 8 tiles or 512 cells a side, and 12800 / 512 is the
    // spacing of 25 units.
    options.levels = 4;
    options.samples = 65;
    options.minX = area.min.x;
    options.minY = area.min.y;
    options.maxX = area.max.x;
    options.maxY = area.max.y;
    options.coordSystem = "csGK";
    options.zone = 3;
    const HeightfieldTileSet set
        = writeHeightfieldTileSet(QFile::encodeName(folder).toStdString(), options, DemoSurface());
    // An empty configPath is the sign of failure here; the writer's own reason is then in
    // set.error.
    if (set.configPath.empty()) {
        error = "cannot write the terrain tile set: " + set.error;
        return false;
    }
    // The default number format suits these values (6400 stays 6400), but it would turn a million
    // or more into exponent form.
    const QString cameras = QStringLiteral("# Demo-Tal: the start view from the south\n"
                                           "RESOLUTION 700 500\nBEGIN_CAMERAS\n"
                                           "EYE %1 %2 %3\nPOI %4 %5 %6\nUP 0 0 1\nFOVY 30\nCALCFRAME\n")
                                .arg(demoStartEye[0])
                                .arg(demoStartEye[1])
                                .arg(demoStartEye[2])
                                .arg(demoStartLookAt[0])
                                .arg(demoStartLookAt[1])
                                .arg(demoStartLookAt[2]);
    // The relative paths must match what is written elsewhere: demo3d.qthf follows from
    // options.name, demo3d.cam is written below, and maps\demo.jp2 comes from writeMap2D. Renaming
    // one of them means changing this text too.
    const QString settings = QStringLiteral("# Gelände des Demo-Tals\n"
                                            "QTHFMODEL data\\demo3d.qthf\n"
                                            "CAMERAS data\\demo3d.cam\n"
                                            "NORMALMODE 12\n"
                                            "DOUBLEBUFFER 1\n"
                                            "MIPMAPPING 1\n"
                                            "BACKFACE_REMOVAL 1\n"
                                            "BACKGROUND\n"
                                            "NORTH 0.35 0.6 0.9\n"
                                            "SOUTH 0.85 0.92 1.0\n"
                                            "HORIZON 0.55\n"
                                            "AMBIENTMODEL 0.35 0.35 0.35\n"
                                            "LIGHT omni\n"
                                            "LIGHTPOSITION 6400 -20000 30000\n"
                                            "DIFFUSELIGHT 0.75 0.75 0.7\n"
                                            "LIGHTEND\n"
                                            "LIGHT omni\n"
                                            "SUNLIGHT 1\n"
                                            "LIGHTPOSITION 0 -100000 100000\n"
                                            "DIFFUSELIGHT 0.3 0.3 0.3\n"
                                            "LIGHTEND\n"
                                            "MATERIALNAME Demo-Gelaende\n"
                                            "AMBIENT 1 1 1 1\n"
                                            "DIFFUSE 1 1 1 1\n"
                                            "TEXTUREPIC maps\\demo.jp2\n"
                                            "TEXTUREMODE MODULATE\n"
                                            "ENDMATERIAL\n");
    return writeText(folder + QStringLiteral("/demo3d.cam"), cameras, error)
        && writeText(folder + QStringLiteral("/demo3d.cfg"), settings, error) && writeRose(folder, error)
        && writeOverview(root + QStringLiteral("/overview"), error);
}

} // namespace demo
