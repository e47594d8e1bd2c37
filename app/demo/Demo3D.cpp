#include "app/demo/Demo3D.h"

#include "app/demo/DemoInstallation.h"

#include "testsupport/HeightfieldFixtures.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace demo {

namespace {

// The demo terrain as the tile set writer wants it: heights and unit normals at map positions.
struct DemoSurface {
    double height(double x, double y) const { return demoHeight(x, y); }
    void normal(double x, double y, double n[3]) const
    {
        const double e = 1.0;
        const double dx = (demoHeight(x + e, y) - demoHeight(x - e, y)) / (2 * e);
        const double dy = (demoHeight(x, y + e) - demoHeight(x, y - e)) / (2 * e);
        const double length = std::sqrt(dx * dx + dy * dy + 1.0);
        n[0] = -dx / length;
        n[1] = -dy / length;
        n[2] = 1.0 / length;
    }
};

bool writeText(const QString& path, const QString& text, std::string& error)
{
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        error = "cannot write " + path.toStdString();
        return false;
    }
    return true;
}

} // namespace

bool writeTerrain3D(const QString& root, std::string& error)
{
    const QString folder = root + QStringLiteral("/data");
    QDir().mkpath(folder);
    const BBox2D area = demoArea();
    heightfieldfixtures::TileSetOptions options;
    options.name = "demo3d";
    options.levels = 4;
    options.samples = 65;
    options.minX = area.min.x;
    options.minY = area.min.y;
    options.maxX = area.max.x;
    options.maxY = area.max.y;
    options.coordSystem = "csGK";
    options.zone = 3;
    const heightfieldfixtures::TileSet set
        = heightfieldfixtures::writeHeightfieldTileSet(QFile::encodeName(folder).toStdString(), options, DemoSurface());
    if (set.configPath.empty()) {
        error = "cannot write the terrain tile set";
        return false;
    }
    const QString cameras = QStringLiteral("# Demo-Tal: the start view from the south\n"
                                           "RESOLUTION 700 500\nBEGIN_CAMERAS\n"
                                           "EYE %1 %2 %3\nPOI %4 %5 %6\nUP 0 0 1\nFOVY 30\nCALCFRAME\n")
                                .arg(demoStartEye[0])
                                .arg(demoStartEye[1])
                                .arg(demoStartEye[2])
                                .arg(demoStartLookAt[0])
                                .arg(demoStartLookAt[1])
                                .arg(demoStartLookAt[2]);
    const QString settings = QStringLiteral("# Gelände des Demo-Tals\n"
                                            "QTHFMODEL data\\demo3d.qthf\n"
                                            "CAMERAS data\\demo3d.cam\n"
                                            "NORMALMODE 12\n"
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
        && writeText(folder + QStringLiteral("/demo3d.cfg"), settings, error);
}

} // namespace demo
