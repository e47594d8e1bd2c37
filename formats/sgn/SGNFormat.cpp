/*
 * Converts between point objects and the sections of a sign file. Both directions first give
 * WinBundesland the tile pair, then let the user pick the region, and only then convert
 * coordinates, since the conversion depends on both. The export collects the whole file in memory
 * before it writes; the import takes the tile pair from the raw bytes and the signs through
 * IniFile, so it reads the file twice.
 */
#include "formats/sgn/SGNFormat.h"

#include "formats/CodePageText.h"
#include "formats/FormatFactory.h"
#include "formats/FormatNumbers.h"
#include "formats/FormatText.h"
#include "formats/LeftOutNotes.h"
#include "formats/sgn/IniFile.h"
#include "formats/sgn/WinBundesland.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/poi/POI.h"

#include <QFile>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// 64 << 20 is 67108864 bytes; importFile turns down a larger file before loading it into memory.
constexpr qint64 maxSignFileBytes = 64 << 20;

// Pads the key with blanks to twelve characters, so that the equals signs line up: "P.x" gets nine
// blanks. A longer key is written unpadded, which is what qMax is for. IniFile trims the padding
// again on reading.
void signKey(QByteArray& out, const char* key, const QByteArray& value)
{
    QByteArray line(key);
    line.append(QByteArray(qMax(0, 12 - line.size()), ' '));
    out += line + "= " + value + '\n';
}

QByteArray signNumber(double value)
{
    return fixedText(value, 6);
}

// The colour's blue, green and red under the key's letter, or the default where the sign lacks it.
void signColour(QByteArray& out, char letter, const RGBAColor& colour, bool ok, const RGBAColor& fallback)
{
    const RGBAColor& c = ok ? colour : fallback;
    const char keys[3][4] = { { letter, '.', 'b', 0 }, { letter, '.', 'g', 0 }, { letter, '.', 'r', 0 } };
    signKey(out, keys[0], signNumber(c.b));
    signKey(out, keys[1], signNumber(c.g));
    signKey(out, keys[2], signNumber(c.r));
}

// The tile pair of the last "KACHELKOORD" line followed by two integers; (-1, -1) when there is
// none or the numbers after it do not read.
void signTiles(const QByteArray& bytes, long long& first, long long& second)
{
    // The value -1 stands for "no pair"; importFile refuses the file when either number is
    // negative.
    first = second = -1;
    const QList<QByteArray> lines = bytes.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        // The line must match exactly, without blanks around the word. A marker on the last line
        // has nothing after it and is passed over.
        if (line != "KACHELKOORD" || i + 1 >= lines.size())
            continue;
        // The two numbers follow, whitespace and line breaks between them skipped.
        QList<QByteArray> numbers;
        int j = i + 1;
        // The numbers may share a line or stand on several; blank lines add nothing, and tokens
        // after the second are ignored.
        for (; j < lines.size() && numbers.size() < 2; ++j)
            for (const QByteArray& token : lines.at(j).simplified().split(' '))
                if (!token.isEmpty() && numbers.size() < 2)
                    numbers << token;
        bool okFirst = false, okSecond = false;
        const long long a = numbers.value(0).toLongLong(&okFirst);
        const long long b = numbers.value(1).toLongLong(&okSecond);
        // The upper bound matters because importFile casts both numbers to int. A marker with
        // unreadable numbers discards an earlier good pair too and ends the search.
        if (!okFirst || !okSecond || a > INT_MAX || b > INT_MAX) {
            first = second = -1;
            return;
        }
        first = a;
        second = b;
        i = j - 1;
    }
}

// The position of the current section's sign: its coordinates through the region's grid and back.
bool signPosition(const IniFile& ini, WinBundesland& region, P2D& geo)
{
    double x = 0, y = 0;
    // Both coordinates must be readable numbers; readDouble would not do here, as its 0 for an
    // unreadable text looks like a real coordinate.
    if (!ini.readNumber("P.x", x) || !ini.readNumber("P.y", y))
        return false;
    return gridToGeo(
        x, y,
        [&region](double sx, double sy, double& lon, double& lat) {
            // Sign2Geo leaves its outputs alone when it refuses a position, so NaN is set here to
            // mark the result as no position.
            if (!region.Sign2Geo(sx, sy, lon, lat))
                lon = lat = std::numeric_limits<double>::quiet_NaN();
        },
        [&region](double lon, double lat, double& sx, double& sy) { region.Geo2Sign(lon, lat, sx, sy); }, geo);
}

} // namespace

QByteArray SGNFormat::signSection(const POI& poi, int number, WinBundesland& region)
{
    // The getters below report through this one flag whether the point has the value. Each result
    // has to be used before the next getter is called, or the wrong flag decides between value and
    // default.
    bool ok = false;
    const int kind = poi.drawType2D();
    // Kinds 0 and 2 show the point's name, the others its own text.
    const QString text = kind == 0 || kind == 2 ? poi.name() : poi.text(0, ok);
    const P2D geo = poi.geoPosition();
    double x = 0, y = 0;
    // The region must already have its tile pair and chosen entry, as x and y are relative to that
    // tile.
    region.Geo2Sign(geo.x, geo.y, x, y);

    QByteArray out = "[Sign" + QByteArray::number(number) + "]\n";
    const RGBAColor arrow = poi.arrowColor(ok);
    signColour(out, 'A', arrow, ok, RGBAColor(0.6f, 0.6f, 0.6f, 1));
    const float alpha = poi.backAlpha(0, ok);
    // A point without an alpha of its own is written with 0.75; distance and height below fall
    // back to 750 and 850 in the same way.
    signKey(out, "Alpha", signNumber(ok ? alpha : 0.75));
    signKey(out, "AntiA", "0");
    signKey(out, "Arrow", "1Head");
    signKey(out, "ArrowDir", "FromSign");
    const RGBAColor border = poi.borderColor(0, ok);
    signColour(out, 'B', border, ok, RGBAColor(0, 0, 0, 1));
    signKey(out, "Border", "Single");
    signKey(out, "D.x", "1.000000");
    signKey(out, "D.y", "0.000000");
    signKey(out, "D.z", "0.000000");
    const double distance = poi.distance(1, ok);
    signKey(out, "Distance", signNumber(ok ? distance : 750));
    const RGBAColor background = poi.frameColor(0, ok);
    signColour(out, 'F', background, ok, RGBAColor(0.9f, 0.9f, 0.2f, 1));
    signKey(out, "Face", "");
    signKey(out, "Frame", "Solid");
    const float height = poi.height(1, ok);
    signKey(out, "Height", signNumber(ok ? height : 850));
    signKey(out, "Marked", "1");
    signKey(out, "Orientation", "Screen");
    signKey(out, "P.x", signNumber(x));
    signKey(out, "P.y", signNumber(y));
    signKey(out, "P.z", signNumber(poi.localPosition().z));
    signKey(out, "Position", "BottomCenter");
    signKey(out, "Precision", "5.000000");
    signKey(out, "Rounded", "1");
    signKey(out, "SharedFont", "1");
    const RGBAColor textColour = poi.textColor(0, ok);
    signColour(out, 'T', textColour, ok, RGBAColor(0, 0, 0, 1));
    signKey(out, "Text", toCodePage1252(text));
    signKey(out, "TextMode", "Fill");
    signKey(out, "U.x", "0.000000");
    signKey(out, "U.y", "0.000000");
    signKey(out, "U.z", "1.000000");
    out += '\n';
    return out;
}

bool SGNFormat::exportObjects(const QString& file)
{
    const QList<KtGeoObject*> selected = GeoObjectManager::instance()->selectedObjects();
    if (selected.isEmpty()) {
        statusCode = FormatFactory::NoObjectsSelected;
        return false;
    }
    // A point object without a position has no sign.
    std::vector<const POI*> points;
    // The type is tested first because the cast to POI is unchecked.
    for (KtGeoObject* object : selected)
        if (object->type() == 0 && isGeoPosition(static_cast<const POI*>(object)->geoPosition()))
            points.push_back(static_cast<const POI*>(object));
    if (points.empty()) {
        statusCode = FormatFactory::NoSuitableObjects;
        return false;
    }
    WinBundesland region;
    // The pair has to match the trailer written below: the import feeds the trailer's numbers back
    // into setPart, and another pair would shift each sign by whole tiles.
    region.setPart(5, 5);
    // A cancelled dialog ends the export before anything is written and sets no status code here.
    if (!region.slotGetBundesland())
        return false;
    QByteArray out;
    int number = 0;
    for (const POI* poi : points) {
        // A position the region's grid does not reach (the other side of the earth) has no sign.
        double x = 0, y = 0;
        region.Geo2Sign(poi->geoPosition().x, poi->geoPosition().y, x, y);
        // The number goes up only for a sign that is written, so the sections run from Sign0
        // without gaps.
        if (std::isfinite(x) && std::isfinite(y))
            out += signSection(*poi, number++, region);
    }
    // The trailer is written even when each point was skipped above, so the file still has its
    // tile pair.
    out += "KACHELKOORD\n5\n5\n";
    if (!writeWholeFile(file, out)) {
        statusCode = FormatFactory::NotWritten;
        return false;
    }
    return true;
}

bool SGNFormat::importFile(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly) || in.size() > maxSignFileBytes) {
        statusCode = FormatFactory::NotRead;
        return false;
    }
    long long first = -1, second = -1;
    signTiles(in.readAll(), first, second);
    // Checked before the dialog opens, so the user is not asked for the region of a file that
    // cannot be read anyway.
    if (first < 0 || second < 0) {
        statusCode = FormatFactory::NotRead;
        return false;
    }
    WinBundesland region;
    region.setPart(static_cast<int>(first), static_cast<int>(second));
    if (!region.slotGetBundesland()) {
        statusCode = FormatFactory::OtherError;
        return false;
    }
    // The trailer has no header of its own, so its lines become keys without values in the last
    // section; nothing below looks them up.
    IniFile ini(file);
    GeoObjectManager* manager = GeoObjectManager::instance();
    // The names come in byte order, so Sign10 is added before Sign2.
    for (const QByteArray& name : ini.sectionNames()) {
        if (!name.startsWith("Sign"))
            continue;
        ini.selectSection(name);
        // The constructor takes red, green, blue, while the file lists blue first. A missing
        // component counts as 1, an unreadable one as 0.
        auto colour = [&ini](char letter) {
            const char b[] = { letter, '.', 'b', 0 }, g[] = { letter, '.', 'g', 0 }, r[] = { letter, '.', 'r', 0 };
            return RGBAColor(static_cast<float>(ini.readDouble(r, 1)), static_cast<float>(ini.readDouble(g, 1)),
                static_cast<float>(ini.readDouble(b, 1)), 1);
        };
        // Held by a unique_ptr so that a sign left out below is freed on continue.
        auto poi = std::make_unique<POI>(1, 1);
        // A sign whose coordinates do not read, or lie outside the region's zone or grid, is left
        // out and told, not put at the tile's corner.
        P2D geo;
        if (!signPosition(ini, region, geo)) {
            LeftOutNotes notes;
            notes.objectLeftOut(QString::fromLatin1(name) + QStringLiteral(": ")
                    + damagedCoordinateText(QStringLiteral("P.x"),
                        fromCodePage1252(ini.readString("P.x", QByteArray())),
                        !ini.readString("P.x", QByteArray()).isEmpty())
                    + QStringLiteral(", ")
                    + damagedCoordinateText(QStringLiteral("P.y"),
                        fromCodePage1252(ini.readString("P.y", QByteArray())),
                        !ini.readString("P.y", QByteArray()).isEmpty()),
                0);
            // The notes are told about the point object while it still exists; the import goes on
            // with the next sign and still ends in success.
            notes.tell(*poi);
            continue;
        }
        poi->setGeoPosition(geo);
        poi->setText(2, fromCodePage1252(ini.readString("Text", QByteArray())));
        poi->setTextColor(2, colour('T'));
        poi->setBorderColor(2, colour('B'));
        poi->setFrameColor(2, colour('F'));
        poi->setArrowColor(colour('A'));
        poi->setBackAlpha(2, static_cast<float>(ini.readDouble("Alpha", 0)));
        poi->setDistance(2, ini.readDouble("Distance", 0));
        poi->setHeight(2, static_cast<float>(ini.readDouble("Height", 0)));
        // Ownership is given up only here, after the values are set.
        manager->addObject(poi.release());
    }
    statusCode = FormatFactory::Success;
    return true;
}
