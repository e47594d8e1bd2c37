#include "formats/pth/PTHFormat.h"

#include "formats/CodePageText.h"
#include "formats/FormatFactory.h"
#include "formats/FormatNumbers.h"
#include "formats/FormatText.h"
#include "formats/LeftOutNotes.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordTransform.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/xml/DamagedValueText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>
#include <memory>

const char* const PTHFormat::headerLine = "# Path2D file format V1.0 - Kartello";

namespace {

constexpr int kPthTextPoint = 1; // the text point kind, 2D and 3D

// The text of the text point a path point is linked to, when it has at least two characters.
QString pthPointText(const PathPoint& point)
{
    if (!point.isLinked())
        return QString();
    auto* poi = dynamic_cast<POI*>(GeoObjectManager::instance()->findObject(KtGUID::fromUInt64(point.linkID())));
    if (!poi || poi->drawType2D() != kPthTextPoint)
        return QString();
    bool ok = false;
    const QString text = poi->text(0, ok).trimmed();
    return text.size() >= 2 ? text : QString();
}

// The number in the text, blanks around it ignored; 0 when there is none, as the designed reader
// took it.
double pthNumber(const QString& text)
{
    double value = 0;
    return readNumberText(text, value) ? value : 0;
}

// The number as an int, fractions cut off as the designed reader took them; false when no int holds
// it (such a line is malformed, never converted).
bool pthInt(const QString& text, int& value)
{
    const double number = std::trunc(pthNumber(text));
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(number);
    return true;
}

// The zones the writer makes: central meridians 0, 3, ..., 357 degrees.
constexpr double kPthZoneCount = 120;

// WGS84 to DHDN, then the projection. West of Greenwich the zones count on from 357 degrees: the
// longitude is taken on the same side of the date line as its meridian.
void pthGeoToGk(const CoordTransform& t, int cm, const P2D& geo, double& easting, double& northing)
{
    double x, y, z, bx, by, bz, lat, lon;
    t.geographicToGeocentric(geo.y, geo.x, x, y, z);
    t.helmert(x, y, z, bx, by, bz);
    t.geocentricToGeographic(bx, by, bz, lat, lon);
    if (lon - cm < -180)
        lon += 360;
    t.gkForward(cm, lat, lon, easting, northing);
}

void pthGkToGeo(const CoordTransform& t, int cm, double easting, double northing, double& lat, double& lon)
{
    double la, lo, x, y, z, wx, wy, wz;
    t.gkInverse(cm, easting, northing, la, lo);
    t.geographicToGeocentric(la, lo, x, y, z);
    t.helmert(x, y, z, wx, wy, wz);
    t.geocentricToGeographic(wx, wy, wz, lat, lon);
}

// The position of a point line: the easting's zone among the writer's, then back from the grid;
// false when a number does not read or the position lies outside the zone's range.
bool pthPosition(const CoordTransform& toGeo, const CoordTransform& toGrid, const QString& eastingText,
    const QString& northingText, P2D& geo)
{
    double easting = 0, northing = 0;
    if (!readNumberText(eastingText, easting) || !readNumberText(northingText, northing))
        return false;
    const double zone = std::trunc(easting / 1000000);
    if (!(zone >= 0 && zone < kPthZoneCount))
        return false;
    const int cm = 3 * static_cast<int>(zone);
    return gridToGeo(
        easting, northing, [&](double e, double n, double& lon, double& lat) { pthGkToGeo(toGeo, cm, e, n, lat, lon); },
        [&](double lon, double lat, double& e, double& n) { pthGeoToGk(toGrid, cm, P2D(lon, lat), e, n); }, geo);
}

} // namespace

QByteArray PTHFormat::toText(const Path& path)
{
    QByteArray points;
    int written = 0;
    int current = -1;
    CoordTransform transform;
    transform.setupWgs84ToGk();
    for (int i = 0; i < path.pointCount(); ++i) {
        const PathPoint& point = *path.pointAt(i);
        const P2D geo = point.geoPosition();
        if (!isGeoPosition(geo))
            continue;
        int cm = 3 * static_cast<int>(std::floor((geo.x + 1.5) / 3));
        if (cm < 0)
            cm += 360;
        double easting = 0;
        double northing = 0;
        pthGeoToGk(transform, cm, geo, easting, northing);
        if (!std::isfinite(easting) || !std::isfinite(northing))
            continue;
        if (i == path.currentPointIndex())
            current = written;
        ++written;
        points += '\n' + fixedText(easting, 2) + " \t " + fixedText(northing, 2);
        const QString text = pthPointText(point);
        if (!text.isEmpty())
            points += '\t' + toCodePage1252(text);
    }
    QByteArray out(headerLine);
    out += "\nPathsize: " + QByteArray::number(written);
    out += "\nselectedPoint: " + QByteArray::number(current);
    return out + points;
}

bool PTHFormat::writePath(const QString& file, const Path& path)
{
    return writeWholeFile(file, toText(path));
}

bool PTHFormat::readPath(const QString& file, Path& path)
{
    const QString base = QFileInfo(file).baseName();
    if (!base.isEmpty())
        path.setName(base);
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;

    GeoObjectManager* objects = GeoObjectManager::instance();
    std::vector<POI*> made;
    CoordTransform transform;
    transform.setupGkToWgs84();
    CoordTransform back;
    back.setupWgs84ToGk();
    int state = 0;
    int lineNumber = 0;
    int announced = 0;
    int current = -1;
    int count = 0;
    bool ok = true;
    while (ok && !in.atEnd()) {
        QByteArray bytes = in.readLine();
        ++lineNumber;
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        const QString line = fromCodePage1252(bytes);
        switch (state) {
        case 0:
            ok = line == QLatin1String(headerLine);
            state = 1;
            break;
        case 1:
            ok = line.startsWith(QLatin1String("Pathsize:")) && pthInt(line.mid(10, 50), announced);
            state = 2;
            break;
        case 2:
            ok = line.startsWith(QLatin1String("selectedPoint:")) && pthInt(line.mid(14, 50), current);
            state = 3;
            break;
        default: {
            if (line.isEmpty())
                break;
            int separator = line.indexOf(QLatin1Char('\t'));
            if (separator < 1)
                separator = line.indexOf(QLatin1Char(' '));
            if (separator < 1) {
                ok = false;
                break;
            }
            const QString eastingText = line.left(separator);
            const QString rest = line.mid(separator + 1, 300);
            const int tab = rest.indexOf(QLatin1Char('\t'));
            const QString northingText = tab >= 1 ? rest.left(tab) : rest;
            const QString text = tab >= 1 ? rest.mid(tab + 1, 300).trimmed() : QString();
            const int index = count++;
            // A point whose easting or northing does not read, or lies outside the zones or the
            // grid's range, is left out and told, its line counted all the same.
            P2D geo;
            if (!pthPosition(transform, back, eastingText, northingText, geo)) {
                notes.pointLeftOut(index,
                    damagedValueText(QString(), (eastingText + QLatin1Char(' ') + northingText).simplified()),
                    lineNumber);
                break;
            }
            const double lon = geo.x;
            const double lat = geo.y;
            PathPoint point;
            point.setGeoPosition(lon, lat);
            if (!text.isEmpty()) {
                auto* label = new POI(kPthTextPoint, kPthTextPoint);
                label->setGeoPosition(P2D(lon, lat));
                label->setText(2, text);
                objects->addObjectNamed(label, QStringLiteral("Pfadpunkt"));
                made.push_back(label);
                point.setLinkID(label->id.toUInt64());
            }
            path.appendPoint(point, true);
        }
        }
    }
    if (!ok || state < 3 || count != announced) {
        // A file that is no path file leaves nothing behind, and tells none of its points.
        for (POI* label : made) {
            objects->takeObject(label);
            delete label;
        }
        notes = LeftOutNotes();
        return false;
    }
    pointLines = count;
    path.selectPoint(current, true);
    path.updateGeometry(false);
    return true;
}

bool PTHFormat::importFile(const QString& file)
{
    if (!QFile(file).open(QIODevice::ReadOnly)) {
        statusCode = FormatFactory::NotRead;
        return false;
    }
    auto path = std::make_unique<Path>();
    if (!readPath(file, *path)) {
        statusCode = FormatFactory::RunError;
        return false;
    }
    const bool stays = LeftOutNotes::pathStays(path->pointCount(), pointLines);
    notes.tell(*path, !stays);
    if (stays)
        GeoObjectManager::instance()->addObject(path.release());
    statusCode = FormatFactory::Success;
    return true;
}

bool PTHFormat::exportObject(KtGeoObject* object, const QString& file)
{
    if (auto* path = dynamic_cast<Path*>(object))
        return writePath(file, *path);
    statusCode = FormatFactory::NoSuitableObjects;
    return false;
}

bool PTHFormat::exportObjects(const QString& file)
{
    const QList<KtGeoObject*> selection = GeoObjectManager::instance()->selectedObjects();
    if (selection.isEmpty()) {
        statusCode = FormatFactory::NoObjectsSelected;
        return false;
    }
    if (selection.size() == 1)
        return exportObject(selection.first(), file);
    const QFileInfo info(file);
    bool wrote = false;
    for (int i = 0; i < selection.size(); ++i) {
        auto* path = dynamic_cast<Path*>(selection[i]);
        if (!path)
            continue;
        const QString name = info.baseName() + QLatin1Char('_') + QString::number(i) + QStringLiteral(".pth");
        if (!writePath(info.dir().filePath(name), *path))
            return false;
        wrote = true;
    }
    statusCode = wrote ? FormatFactory::Success : FormatFactory::NoSuitableObjects;
    return wrote;
}
