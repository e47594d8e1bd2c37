#include "formats/ovl/OVLFormat.h"

#include "app/ShellUtilities.h"
#include "app/VersionControl.h"
#include "formats/CodePageText.h"
#include "formats/FormatFactory.h"
#include "formats/FormatNumbers.h"
#include "formats/FormatText.h"
#include "formats/LeftOutNotes.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <memory>

namespace {

enum { ovlPoint = 0, ovlPath = 1 };

const RGBAColor ovlColours[] = {
    { 1, 0, 0, 1 },
    { 0, 1, 0, 1 },
    { 0, 0, 1, 1 },
    { 1, 1, 0, 1 },
    { 0, 0, 0, 1 },
    { 1, 1, 1, 1 },
    { 1, 1, 1, 0 },
    { 1, 0, 1, 1 },
    { 0, 1, 1, 1 },
};

QByteArray ovlCoordinate(double value)
{
    return fixedText(value, 6);
}

void ovlLine(QByteArray& out, const QByteArray& text)
{
    out += text;
    out += "\r\n";
}

// Keys are matched on the simplified, upper-cased line.
QString ovlKeyText(const QString& line)
{
    return line.simplified().toUpper();
}

// The value of a key line: everything after its first '=', as written.
QString ovlValue(const QString& line)
{
    const int equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : line.mid(equals + 1).trimmed();
}

// The key of a key line as written ("XKoord2").
QString ovlKeyName(const QString& line)
{
    return line.left(line.indexOf(QLatin1Char('='))).trimmed();
}

// The XKOORD and YKOORD lines of one position: an XKOORD line's number waits for the YKOORD line
// that places the position. A YKOORD line without an XKOORD line since the last position has no
// longitude: the one before belongs to another position.
class OvlCoordinates {
public:
    void takeX(const QString& line, int lineNumber)
    {
        damaged.clear();
        xRead = readCoordinate(ovlKeyName(line), ovlValue(line), true, CoordinateAxis::Longitude, x, damaged);
        xSeen = true;
        xLine = lineNumber;
    }
    // True with the position; false with what did not read of it in `what`, and in `where` the
    // line (from 1) of the first key that did not.
    bool place(const QString& line, int lineNumber, P2D& geo, QString& what, int& where)
    {
        what = damaged;
        if (!xSeen)
            what = damagedCoordinateText(QStringLiteral("XKoord"), QString(), false);
        double y = 0;
        const bool yRead = readCoordinate(ovlKeyName(line), ovlValue(line), true, CoordinateAxis::Latitude, y, what);
        const bool placed = xSeen && xRead && yRead;
        where = xSeen && !xRead ? xLine : lineNumber;
        if (placed)
            geo = P2D(x, y);
        xSeen = false;
        damaged.clear();
        return placed;
    }

private:
    bool xSeen = false;
    bool xRead = false;
    double x = 0;
    int xLine = 0;
    QString damaged;
};

// The leading decimal digits of the value ("3+" is 3); 0 when there are none.
int ovlColourNumber(const QString& line)
{
    const QString value = ovlValue(line);
    int digits = 0;
    while (digits < value.size() && digits < 9 && value.at(digits).isDigit())
        ++digits;
    return value.leftRef(digits).toInt();
}

bool ovlSectionEnd(const QString& key)
{
    return key.startsWith(QLatin1String("[SYMBOL"));
}

} // namespace

int OVLFormat::colorIndex(const RGBAColor& color)
{
    if (color.a == 0)
        return 7;
    for (int i = 0; i < 9; ++i) {
        const RGBAColor& c = ovlColours[i];
        if (color.r == c.r && color.g == c.g && color.b == c.b)
            return i + 1;
    }
    return 1;
}

RGBAColor OVLFormat::indexColor(int index)
{
    return index >= 2 && index <= 9 ? ovlColours[index - 1] : ovlColours[0];
}

void OVLFormat::writePointSymbol(const POI& poi, QByteArray& out, int& number)
{
    // A point object without a position has no symbol.
    if (!isGeoPosition(poi.geoPosition()))
        return;
    switch (poi.drawType2D()) {
    case 0:
        writePictureSymbol(poi, out, number);
        break;
    case 1:
    case 3:
        writeTextSymbol(poi, out, number);
        break;
    case 2:
        writeMarkerSymbol(poi, out, number);
        break;
    default:
        break;
    }
}

void OVLFormat::writePictureSymbol(const POI& poi, QByteArray& out, int& number)
{
    bool ok = false;
    const QString picture = poi.picFileName(0, ok);
    if (picture.isEmpty())
        return;
    const QString bitmap = overlayFolder + QLatin1Char('/') + overlayBaseName + QLatin1Char('_')
        + QString::number(number) + QStringLiteral(".bmp");
    ovlLine(out, "[Symbol " + QByteArray::number(number) + "]");
    for (const char* line :
        { "Typ=1", "Group=1", "Width=100", "Height=100", "Dir=100", "Zoom=1", "Trans=2", "TransByte=1" })
        ovlLine(out, line);
    ovlLine(out, "Path=" + toCodePage1252(bitmap));
    // A picture that does not load or save leaves the symbol without its bitmap, as other
    // programs treat a missing bitmap; a bitmap of an earlier export stays whole then.
    const QImage image(picture);
    if (!image.isNull())
        saveImageFile(image, bitmap, "BMP");
    const P2D geo = poi.geoPosition();
    ovlLine(out, "XKoord=" + ovlCoordinate(geo.x));
    ovlLine(out, "YKoord=" + ovlCoordinate(geo.y));
    ++number;
}

void OVLFormat::writeTextSymbol(const POI& poi, QByteArray& out, int& number) const
{
    bool ok = false;
    const RGBAColor colour = poi.textColor(0, ok);
    bool hasText = false;
    const QString text = poi.text(0, hasText);
    const P2D geo = poi.geoPosition();
    ovlLine(out, "[Symbol " + QByteArray::number(number) + "]");
    ovlLine(out, "Typ=2");
    ovlLine(out, "Group=1");
    ovlLine(out, "Col=" + QByteArray::number(ok ? colorIndex(colour) : 1));
    for (const char* line : { "Area=1", "Zoom=1", "Size=150", "Font=1", "Dir=100" })
        ovlLine(out, line);
    ovlLine(out, "XKoord=" + ovlCoordinate(geo.x));
    ovlLine(out, "YKoord=" + ovlCoordinate(geo.y));
    ovlLine(out, "Text=" + toCodePage1252(text));
    ++number;
}

void OVLFormat::writeMarkerSymbol(const POI& poi, QByteArray& out, int& number) const
{
    bool ok = false;
    const RGBAColor colour = poi.frameColor(0, ok);
    const P2D geo = poi.geoPosition();
    ovlLine(out, "[Symbol " + QByteArray::number(number) + "]");
    for (const char* line : { "Typ=5", "Group=1", "Width=20", "Height=20" })
        ovlLine(out, line);
    ovlLine(out, "Col=" + QByteArray::number(ok ? colorIndex(colour) : 1));
    for (const char* line : { "Area=2", "Zoom=1", "Size=100", "Font=1", "Dir=100" })
        ovlLine(out, line);
    ovlLine(out, "XKoord=" + ovlCoordinate(geo.x));
    ovlLine(out, "YKoord=" + ovlCoordinate(geo.y));
    ++number;
}

namespace {

// The points that have a position, numbered from 0 without gaps.
void ovlPathPoints(const Path& path, QByteArray& out)
{
    QByteArray points;
    int written = 0;
    for (int i = 0; i < path.pointCount(); ++i) {
        const P2D geo = path.pointAt(i)->geoPosition();
        if (!isGeoPosition(geo))
            continue;
        const QByteArray index = QByteArray::number(written++);
        ovlLine(points, "XKoord" + index + "=" + ovlCoordinate(geo.x));
        ovlLine(points, "YKoord" + index + "=" + ovlCoordinate(geo.y));
    }
    ovlLine(out, "Punkte=" + QByteArray::number(written));
    out += points;
}

} // namespace

void OVLFormat::writeLineSymbol(const Path& path, QByteArray& out, int& number) const
{
    if (path.drawType() == Path::areaType) {
        writeAreaSymbol(path, out, number);
        return;
    }
    bool ok = false;
    const RGBAColor colour = path.pathColor(0, ok);
    ovlLine(out, "[Symbol " + QByteArray::number(number) + "]");
    ovlLine(out, "Typ=3");
    ovlLine(out, "Group=1");
    // Other overlay programs write the line colour with a '+'; the reader takes its leading number.
    ovlLine(out, "Col=" + QByteArray::number(ok ? colorIndex(colour) : 1) + "+");
    for (const char* line : { "Zoom=1", "Size=102", "Art=1" })
        ovlLine(out, line);
    ovlPathPoints(path, out);
    ++number;
}

void OVLFormat::writeAreaSymbol(const Path& path, QByteArray& out, int& number) const
{
    bool ok = false;
    const RGBAColor colour = path.pathColor(0, ok);
    ovlLine(out, "[Symbol " + QByteArray::number(number) + "]");
    ovlLine(out, "Typ=4");
    ovlLine(out, "Group=1");
    ovlLine(out, "Col=" + QByteArray::number(ok ? colorIndex(colour) : 1));
    for (const char* line : { "Zoom=1", "Size=102", "Area=2" })
        ovlLine(out, line);
    ovlPathPoints(path, out);
    ++number;
}

void OVLFormat::writeOverlaySections(QByteArray& out, int symbolCount) const
{
    ovlLine(out, "[Overlay]");
    ovlLine(out, "Symbols=" + QByteArray::number(symbolCount));
    ovlLine(out, "[MapLage]");
    ovlLine(out, VersionControl::instance()->mapName());
    for (const char* line : { "DimmFc=100", "ZoomFc=96", "CenterLat=0", "CenterLong=0" })
        ovlLine(out, line);
    out += "RefOn=0";
}

bool OVLFormat::exportObjects(const QString& file)
{
    const QList<KtGeoObject*> selected = GeoObjectManager::instance()->selectedObjects();
    if (selected.isEmpty()) {
        statusCode = FormatFactory::NoObjectsSelected;
        return false;
    }
    const QFileInfo info(file);
    overlayFolder = info.absolutePath();
    overlayBaseName = info.fileName().section(QLatin1Char('.'), 0, 0);
    QByteArray out;
    int number = 1;
    for (KtGeoObject* object : selected) {
        if (object->type() == ovlPoint)
            writePointSymbol(*static_cast<const POI*>(object), out, number);
        else if (object->type() == ovlPath)
            writeLineSymbol(*static_cast<const Path*>(object), out, number);
    }
    writeOverlaySections(out, number - 1);
    if (!writeWholeFile(file, out)) {
        statusCode = FormatFactory::NotWritten;
        return false;
    }
    return true;
}

namespace {

// Hands each key line of a symbol (its reduced key text, the line as written and its number from
// 1) to onKey, up to and including the next "[Symbol" line; line ends after it.
template<class OnKey> void ovlSymbolLines(const QStringList& lines, int& line, OnKey onKey)
{
    for (; line < lines.size(); ++line) {
        const QString key = ovlKeyText(lines.at(line));
        if (key.isEmpty())
            continue;
        if (ovlSectionEnd(key)) {
            ++line;
            return;
        }
        onKey(key, lines.at(line), line + 1);
    }
}

// The position of a point symbol while its lines are read: the last YKOORD line places it. A
// symbol whose position does not read, or that has none, is left out.
struct OvlPointPosition {
    OvlCoordinates coordinates;
    bool placed = false;
    QString damaged = damagedCoordinateText(QStringLiteral("YKoord"), QString(), false);
    int line = 0;

    // Takes the position keys ("XKOORD", "YKOORD"); false for others.
    bool take(const QString& key, const QString& text, int lineNumber)
    {
        if (key.startsWith(QLatin1String("XKOORD"))) {
            coordinates.takeX(text, lineNumber);
        } else if (key.startsWith(QLatin1String("YKOORD"))) {
            P2D geo;
            placed = coordinates.place(text, lineNumber, geo, damaged, line);
            if (placed)
                position = geo;
        } else {
            return false;
        }
        return true;
    }
    // Adds the point symbol at its position, or notes it left out.
    void add(std::unique_ptr<POI> poi) const
    {
        if (!placed) {
            LeftOutNotes notes;
            notes.objectLeftOut(damaged, line);
            notes.tell(*poi);
            return;
        }
        poi->setGeoPosition(position);
        GeoObjectManager::instance()->addObject(poi.release());
    }
    P2D position;
};

// The number (from 1) of the last "[Overlay]" line; -1 without one.
int ovlOverlaySectionLine(const QStringList& lines)
{
    for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
        const QString& text = lines.at(i);
        if (text.contains(QLatin1Char('['))
            && text.trimmed().compare(QLatin1String("[Overlay]"), Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return -1;
}

QString ovlText(const char* text)
{
    return QCoreApplication::translate("OVLFormat", text);
}

} // namespace

void OVLFormat::readPictureSymbol(const QStringList& lines, int& line) const
{
    auto poi = std::make_unique<POI>(0, 0);
    OvlPointPosition position;
    ovlSymbolLines(lines, line, [&](const QString& key, const QString& text, int number) {
        if (!position.take(key, text, number) && key.startsWith(QLatin1String("PATH")))
            poi->setPicFileName(2, ovlValue(text));
    });
    position.add(std::move(poi));
}

void OVLFormat::readTextSymbol(const QStringList& lines, int& line) const
{
    auto poi = std::make_unique<POI>(3, POI::noDrawType3D);
    OvlPointPosition position;
    ovlSymbolLines(lines, line, [&](const QString& key, const QString& text, int number) {
        if (position.take(key, text, number))
            return;
        if (key.startsWith(QLatin1String("TEXT")))
            poi->setText(0, ovlValue(text));
        else if (key.startsWith(QLatin1String("COL")))
            poi->setTextColor(0, indexColor(ovlColourNumber(text)));
    });
    position.add(std::move(poi));
}

OVLFormat::PathCounts OVLFormat::readPathSymbol(const QStringList& lines, int& line, int drawType) const
{
    auto path = std::make_unique<Path>(drawType);
    PathCounts counts;
    OvlCoordinates coordinates;
    LeftOutNotes notes;
    ovlSymbolLines(lines, line, [&](const QString& key, const QString& text, int number) {
        if (key.startsWith(QLatin1String("PUNKTE"))) {
            bool ok = false;
            const int stated = ovlValue(text).toInt(&ok);
            counts.stated = ok ? stated : counts.stated;
        } else if (key.startsWith(QLatin1String("XKOORD"))) {
            coordinates.takeX(text, number);
        } else if (key.startsWith(QLatin1String("YKOORD"))) {
            // Every point line counts against "Punkte", a damaged one too: it is told as left out.
            P2D geo;
            QString damaged;
            int where = 0;
            if (coordinates.place(text, number, geo, damaged, where)) {
                PathPoint point;
                point.setGeoPosition(geo);
                path->appendPoint(point, true);
            } else {
                notes.pointLeftOut(counts.read, damaged, where);
            }
            ++counts.read;
        } else if (key.startsWith(QLatin1String("COL"))) {
            path->setPathColor(2, indexColor(ovlColourNumber(text)));
        }
    });
    path->updateGeometry(false);
    const bool stays = LeftOutNotes::pathStays(path->pointCount(), counts.read);
    notes.tell(*path, !stays);
    if (stays)
        GeoObjectManager::instance()->addObject(path.release());
    return counts;
}

void OVLFormat::readLineSymbol(const QStringList& lines, int& line) const
{
    readPathSymbol(lines, line, Path::lineType);
}

void OVLFormat::readAreaSymbol(const QStringList& lines, int& line) const
{
    readPathSymbol(lines, line, Path::areaType);
}

void OVLFormat::readMarkerSymbol(const QStringList& lines, int& line) const
{
    auto poi = std::make_unique<POI>(2, POI::noDrawType3D);
    OvlPointPosition position;
    ovlSymbolLines(lines, line, [&](const QString& key, const QString& text, int number) {
        if (!position.take(key, text, number) && key.startsWith(QLatin1String("COL")))
            poi->setFrameColor(0, indexColor(ovlColourNumber(text)));
    });
    position.add(std::move(poi));
}

bool OVLFormat::importFile(const QString& file)
{
    QFile in(file);
    // Overlay files are a few kilobytes; one beyond the cap is no overlay to read whole.
    constexpr qint64 maxOverlayBytes = 64 << 20;
    if (!in.open(QIODevice::ReadOnly) || in.size() > maxOverlayBytes) {
        statusCode = FormatFactory::NotRead;
        return false;
    }
    // Lines end in CR LF or LF. The CR of each line end goes line by line: replacing every CR LF of
    // the text moves its rest once per block of line ends (bench/point_imports).
    QStringList lines = fromCodePage1252(in.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i + 1 < lines.size(); ++i)
        if (lines.at(i).endsWith(QLatin1Char('\r')))
            lines[i].chop(1);
    int line = 0;
    int symbols = 0;
    int lastSymbolLine = -1;
    const auto readPath = [&](int drawType) {
        const int typLine = line; // the number of the TYP line, counted from 1
        const PathCounts counts = readPathSymbol(lines, line, drawType);
        if (counts.stated >= 0 && counts.read != counts.stated)
            report.skipped(typLine,
                ovlText("Symbol %1: %2 von %3 Punkten gelesen").arg(symbols).arg(counts.read).arg(counts.stated));
    };
    while (line < lines.size()) {
        const QString key = ovlKeyText(lines.at(line++));
        if (key.isEmpty())
            continue;
        if (key.startsWith(QLatin1String("DOMGVCRD")) || key.startsWith(QLatin1String("PK"))) {
            statusCode = FormatFactory::WrongFormat;
            return false;
        }
        const bool point = key == QLatin1String("TYP=1") || key == QLatin1String("TYP=2")
            || key == QLatin1String("TYP=5") || key == QLatin1String("TYP=6") || key == QLatin1String("TYP=7");
        if (point || key == QLatin1String("TYP=3") || key == QLatin1String("TYP=4")) {
            ++symbols;
            lastSymbolLine = line;
        }
        if (key == QLatin1String("TYP=1"))
            readPictureSymbol(lines, line);
        else if (key == QLatin1String("TYP=2"))
            readTextSymbol(lines, line);
        else if (key == QLatin1String("TYP=3"))
            readPath(Path::lineType);
        else if (key == QLatin1String("TYP=4"))
            readPath(Path::areaType);
        else if (point)
            readMarkerSymbol(lines, line);
    }
    // Every overlay file ends with its "[Overlay]" and "[MapLage]" sections; a file without them
    // after its last symbol was cut short, and one with neither symbols nor them is none.
    int lastLine = static_cast<int>(lines.size());
    while (lastLine > 0 && lines.at(lastLine - 1).trimmed().isEmpty())
        --lastLine;
    const int overlayLine = ovlOverlaySectionLine(lines);
    report.setRead(symbols == 1 ? ovlText("1 Symbol") : ovlText("%1 Symbole").arg(symbols));
    if (symbols == 0 && overlayLine < 0) {
        report.skippedLines(1, std::max(1, lastLine), ovlText("kein Symbol und kein Abschnitt [Overlay]"));
        statusCode = FormatFactory::WrongFormat;
        return false;
    }
    if (symbols > 0 && overlayLine < lastSymbolLine)
        report.skipped(
            std::max(1, lastLine), ovlText("die Datei endet in Symbol %1, der Abschnitt [Overlay] fehlt").arg(symbols));
    GeoObjectManager::instance()->sendSigObjectListChanged();
    statusCode = FormatFactory::Success;
    return true;
}
