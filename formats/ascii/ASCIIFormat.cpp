#include "formats/ascii/ASCIIFormat.h"

#include "formats/CodePageText.h"
#include "formats/FormatFactory.h"
#include "formats/FormatNumbers.h"
#include "formats/FormatText.h"
#include "formats/LeftOutNotes.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/xml/DamagedValueText.h"
#include "geoobjects/xml/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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

// What a field of a line holds: a number (not 0), a number that is damaged (empty, NaN, an
// infinity, digits beyond a double), or something else, which no line of a coordinate file holds.
enum class CoordinateField { Number, Damaged, Other };

CoordinateField coordinateField(const QString& text, double& value)
{
    const QString collapsed = text.simplified();
    if (collapsed.isEmpty())
        return CoordinateField::Damaged;
    bool ok = false;
    const double read = collapsed.toDouble(&ok);
    // The toolkit reads "nan" and "inf"; it answers an infinity without ok for digits beyond a double.
    if (!std::isfinite(read))
        return CoordinateField::Damaged;
    if (!ok || read == 0)
        return CoordinateField::Other;
    value = read;
    return CoordinateField::Number;
}

// Splits a line at the separator into its first two fields (a third value is ignored); false
// when the separator does not split it or a field holds something else than a number. A damaged
// number still splits the line: its point is left out, not the file.
bool splitCoordinates(const QString& line, QChar separator, CoordinateField& first, CoordinateField& second,
    double& firstValue, double& secondValue)
{
    const int at = line.indexOf(separator);
    if (at < 1)
        return false;
    first = coordinateField(line.left(at), firstValue);
    if (first == CoordinateField::Other)
        return false;
    QString rest = line.mid(at + 1, 200).simplified();
    const int next = rest.indexOf(separator);
    if (next > 0)
        rest = rest.left(next);
    second = coordinateField(rest, secondValue);
    return second != CoordinateField::Other;
}

// A kept line of the file and its number (from 1).
struct CoordinateLine {
    QString text;
    int number;
};

// The position of a line whose fields are numbers: geographic below 360 (latitude first), LUREF
// from 360 on; false when it lies outside its system's range.
bool coordinatePosition(double first, double second, P2D& geo)
{
    if (first < 360) {
        geo = P2D(second, first);
        return isGeoPosition(geo);
    }
    const CoordManager* coords = CoordManager::instance();
    return gridToGeo(
        first, second,
        [coords](double e, double n, double& lon, double& lat) { coords->systemToGeo(e, n, csLUREF, -1, lon, lat); },
        [coords](double lon, double lat, double& e, double& n) { coords->geoToSystem(lon, lat, csLUREF, -1, e, n); },
        geo);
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
        if (!isGeoPosition(geo))
            continue; // a point without a position has no line
        double first = geo.y, second = geo.x;
        if (system != csGEO)
            CoordManager::instance()->geoToSystem(geo.x, geo.y, system, -1, first, second);
        if (std::isfinite(first) && std::isfinite(second))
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

bool ASCIIFormat::readFile(const QString& file, Path& path, LeftOutNotes& notes, int& pointLines)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    std::vector<CoordinateLine> lines;
    qint64 total = 0;
    int number = 0;
    while (!in.atEnd()) {
        // A line longer than what is left of the budget fails the file without being read whole.
        const qint64 longest = maxCoordinateCharacters - total + 3;
        QByteArray bytes;
        while (bytes.size() < longest && !bytes.endsWith('\n') && !in.atEnd())
            bytes += in.readLine(std::min(coordinateLinePiece, longest - bytes.size()));
        const bool ended = bytes.endsWith('\n');
        if (!ended && !in.atEnd())
            return false;
        ++number;
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        if (bytes.size() <= 3)
            continue;
        total += bytes.size();
        if (total > maxCoordinateCharacters)
            return false;
        const QString line = fromCodePage1252(bytes);
        if (!isCoordinateComment(line))
            lines.push_back({ line, number });
    }
    QChar separator;
    for (char candidate : coordinateSeparators) {
        bool fits = true;
        CoordinateField first, second;
        double a = 0, b = 0;
        for (const CoordinateLine& line : lines)
            if (!splitCoordinates(line.text, QLatin1Char(candidate), first, second, a, b)) {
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
    pointLines = static_cast<int>(lines.size());
    for (int i = 0; i < pointLines; ++i) {
        const CoordinateLine& line = lines[static_cast<std::size_t>(i)];
        CoordinateField first, second;
        double a = 0, b = 0;
        splitCoordinates(line.text, separator, first, second, a, b);
        P2D geo;
        if (first != CoordinateField::Number || second != CoordinateField::Number || !coordinatePosition(a, b, geo)) {
            notes.pointLeftOut(i, damagedValueText(QString(), line.text.trimmed()), line.number);
            continue;
        }
        PathPoint point;
        point.setGeoPosition(geo);
        path.appendPoint(point, true);
    }
    if (path.pointCount() > 0)
        path.selectPoint(0, true);
    path.updateGeometry(false);
    return true;
}

bool ASCIIFormat::readFile(const QString& file, Path& path)
{
    LeftOutNotes notes;
    int pointLines = 0;
    return readFile(file, path, notes, pointLines);
}

bool ASCIIFormat::importFile(const QString& file)
{
    if (QFileInfo(file).suffix().toLower() != QLatin1String("txt")) {
        statusCode = FormatFactory::WrongFormat;
        return false;
    }
    auto path = std::make_unique<Path>();
    LeftOutNotes notes;
    int pointLines = 0;
    if (!readFile(file, *path, notes, pointLines)) {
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
