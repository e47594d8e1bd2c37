#include "formats/ascii/ASCIIFormat.h"

#include "formats/CodePageText.h"
#include "formats/FormatFactory.h"
#include "formats/FormatText.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/xml/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr qint64 maxCoordinateCharacters = 51000000;
// Lines are read in pieces of this size: QIODevice::readLine sets aside as many bytes as it may read.
constexpr qint64 coordinateLinePiece = 65536;
const char coordinateSeparators[] = { ',', ';', ' ', '\t', ':', '/', '\\', '|' };

bool isCoordinateComment(const QString& line)
{
    const QString collapsed = line.simplified();
    return collapsed.startsWith(QLatin1Char('#')) || collapsed.startsWith(QLatin1Char(';'))
        || collapsed.startsWith(QLatin1Char('*'));
}

bool coordinateNumber(const QString& text, double& value)
{
    bool ok = false;
    value = text.simplified().toDouble(&ok);
    return ok && std::isfinite(value) && value != 0;
}

// Splits a line at the separator into its first two numbers (a third value is ignored).
bool splitCoordinates(const QString& line, QChar separator, double& first, double& second)
{
    const int at = line.indexOf(separator);
    if (at < 1 || !coordinateNumber(line.left(at), first))
        return false;
    QString rest = line.mid(at + 1, 200).simplified();
    const int next = rest.indexOf(separator);
    if (next > 0)
        rest = rest.left(next);
    return coordinateNumber(rest, second);
}

} // namespace

bool ASCIIFormat::writePath(const QString& file, const Path& path, int system)
{
    return replaceFileContents(file, pathText(path, system)) == FileReplaceResult::Done;
}

QByteArray ASCIIFormat::pathText(const Path& path, int system)
{
    QByteArray out;
    for (int i = 0; i < path.pointCount(); ++i) {
        const P2D geo = path.pointAt(i)->geoPosition();
        double first = geo.y, second = geo.x;
        if (system != csGEO)
            CoordManager::instance()->geoToSystem(geo.x, geo.y, system, -1, first, second);
        out += fixedText(first, 8) + ',' + fixedText(second, 8) + "\r\n";
    }
    return out;
}

bool ASCIIFormat::exportObjects(const QString& file)
{
    const QList<KtGeoObject*> selected = GeoObjectManager::instance()->selectedObjects();
    if (selected.isEmpty()) {
        statusCode = FormatFactory::NoObjectsSelected;
        return false;
    }
    const QFileInfo info(file);
    const QString stem = info.absolutePath() + QLatin1Char('/') + info.fileName().section(QLatin1Char('.'), 0, 0);
    bool wrote = false;
    for (int i = 0; i < selected.size(); ++i) {
        if (selected.at(i)->type() != 1)
            continue;
        const QString target = selected.size() == 1 ? file : stem + QLatin1Char('_') + QString::number(i) + ".txt";
        // Told as the file that could not be created or written, and by its own name.
        if (!writeWholeFile(target, pathText(*static_cast<const Path*>(selected.at(i)), coordSystem)))
            return false;
        wrote = true;
    }
    if (!wrote) {
        statusCode = FormatFactory::NoSuitableObjects;
        return false;
    }
    statusCode = FormatFactory::Success;
    return true;
}

bool ASCIIFormat::readFile(const QString& file, Path& path)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QStringList lines;
    qint64 total = 0;
    while (!in.atEnd()) {
        // A line longer than what is left of the budget fails the file without being read whole.
        const qint64 longest = maxCoordinateCharacters - total + 3;
        QByteArray bytes;
        while (bytes.size() < longest && !bytes.endsWith('\n') && !in.atEnd())
            bytes += in.readLine(std::min(coordinateLinePiece, longest - bytes.size()));
        const bool ended = bytes.endsWith('\n');
        if (!ended && !in.atEnd())
            return false;
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        if (bytes.size() <= 3)
            continue;
        total += bytes.size();
        if (total > maxCoordinateCharacters)
            return false;
        lines << fromCodePage1252(bytes);
    }
    QStringList data;
    for (const QString& line : lines)
        if (!isCoordinateComment(line))
            data << line;
    QChar separator;
    for (char candidate : coordinateSeparators) {
        bool fits = true;
        double first = 0, second = 0;
        for (const QString& line : data)
            if (!splitCoordinates(line, QLatin1Char(candidate), first, second)) {
                fits = false;
                break;
            }
        if (fits) {
            separator = QLatin1Char(candidate);
            break;
        }
    }
    if (separator.isNull())
        return false;
    for (const QString& line : data) {
        double first = 0, second = 0;
        splitCoordinates(line, separator, first, second);
        double lon = second, lat = first;
        if (first >= 360)
            CoordManager::instance()->systemToGeo(first, second, csLUREF, -1, lon, lat);
        PathPoint point;
        point.setGeoPosition(lon, lat);
        path.appendPoint(point, true);
    }
    if (path.pointCount() > 0)
        path.selectPoint(0, true);
    path.updateGeometry(false);
    return true;
}

bool ASCIIFormat::importFile(const QString& file)
{
    if (QFileInfo(file).suffix().toLower() != QLatin1String("txt")) {
        statusCode = FormatFactory::WrongFormat;
        return false;
    }
    auto path = std::make_unique<Path>();
    if (!readFile(file, *path)) {
        statusCode = FormatFactory::RunError;
        return false;
    }
    GeoObjectManager::instance()->addObject(path.release());
    statusCode = FormatFactory::Success;
    return true;
}
