// The phone map message: a JSON head, the tiles of the world-wide quadtree that meet the section
// as PNG records, and "EOF".
#include "mobileexport/MapSection.h"

#include "geoobjects/coords/CoordManager.h"
#include "mobileexport/Local2DMercatorTransform.h"
#include "mobileexport/MobileDeviceExport.h"
#include "mobileexport/TileRenderTarget.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QIODevice>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProgressDialog>

#include <GL/gl.h>

#include <algorithm>
#include <deque>
#include <vector>

namespace {

// The defaults describe the root, from which every walk starts. A child's key is four times its
// parent's plus its quarter number, so a key holds the root's 3 followed by two bits per level.
struct PhoneMapTile {
    quint64 key = 3;
    BBox2D box { P2D(-180, -180), P2D(180, 180) };
    int level = 0;
};

// The text as a JSON string literal, quotes included.
QByteArray phoneMapJsonString(const QString& text)
{
    // The text is wrapped in a one-element array so that Qt does the escaping, and the first and
    // last byte, the array's brackets, are cut off again.
    const QByteArray array = QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

bool phoneMapWrite(QIODevice* device, const QByteArray& bytes)
{
    // A partial write counts as a failure, as does the -1 a device answers on error.
    return device->write(bytes) == bytes.size();
}

// Walks the quadtree breadth first over the tiles that meet the box, down to maxLevel.
template<class Visit> bool walkPhoneMapTiles(const BBox2D& box, int maxLevel, Visit visit)
{
    // Tiles wait in a queue, so a whole level is visited before the next one starts and the coarse
    // tiles come first.
    std::deque<PhoneMapTile> queue { PhoneMapTile() };
    while (!queue.empty()) {
        const PhoneMapTile tile = queue.front();
        queue.pop_front();
        // Dropping a tile here drops its whole subtree, since its children are never queued. This
        // keeps the walk small although it starts from the whole world.
        if (tile.box.isDisjoint(box))
            continue;
        if (tile.level < maxLevel) {
            const P2D c((tile.box.min.x + tile.box.max.x) / 2, (tile.box.min.y + tile.box.max.y) / 2);
            // The order north-west, north-east, south-west, south-east gives the quarter numbers 0
            // to 3 and thereby the key digits; changing it would rename every tile. Below the root
            // the north-west quarter gets key 12 and the south-east one key 15.
            const BBox2D quarters[4]
                = { BBox2D(P2D(tile.box.min.x, c.y), P2D(c.x, tile.box.max.y)), BBox2D(c, tile.box.max),
                      BBox2D(tile.box.min, c), BBox2D(P2D(c.x, tile.box.min.y), P2D(tile.box.max.x, c.y)) };
            for (int q = 0; q < 4; ++q)
                queue.push_back({ tile.key * 4 + quint64(q), quarters[q], tile.level + 1 });
        }
        // A visitor that answers false ends the walk at once, and the caller sees it in the
        // result.
        if (!visit(tile))
            return false;
    }
    return true;
}

} // namespace

QString MapSection::phoneMapKeyText(quint64 key, int level)
{
    QString text;
    // Reads two bits per level from the top down and leaves out the leading 3. Key 57 at level 2
    // gives "21": 57 shifted right by two is 14 with low bits 2, and 57 itself has low bits 1.
    // Level 0 gives an empty text.
    for (int d = level - 1; d >= 0; --d)
        text += QChar('0' + int((key >> (2 * d)) & 3));
    return text;
}

QString MapSection::mapTypeIdentifier(const QString& text)
{
    QString id = QStringLiteral("ID");
    // Only ASCII passes, so "Top 50-A" becomes "IDTop50-A". The result can therefore stand in the
    // JSON head without escaping and survives the conversion to Latin-1.
    for (const QChar c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
            id += c;
    return id;
}

int MapSection::phoneMapMaxLevel(int divisor)
{
    switch (divisor) {
    case 2:
        return 15;
    case 4:
        return 14;
    case 8:
        return 13;
    // Every other divisor, such as 1 or 3, gets the full depth.
    default:
        return 16;
    }
}

bool MapSection::exportPhoneMap(int width, int height, int divisor, BBox2D* section, const std::string& /*folder*/,
    const std::string& name, MobileDeviceExport* driver, double brightnessAll, double brightnessGreen,
    const ExportLine* /*line*/, double /*corridorWidth*/, QProgressDialog* progress, void* /*application*/,
    int* tileCount, int /*maxTiles*/, const RawImage* stamp, QIODevice* device, const QString& text)
{
    if (!device || !section || width < 1 || height < 1)
        return false;
    const CoordManager* coordinates = CoordManager::instance();
    // The start values lie outside all coordinates, so the first corner replaces them. All four
    // corners are converted because a map rectangle need not run parallel to the meridians, and
    // any corner may hold an extreme. This must happen before section is overwritten with its
    // Mercator box.
    double north = -1e300, south = 1e300, east = -1e300, west = 1e300;
    for (const P2D& corner :
        { section->min, section->max, P2D(section->min.x, section->max.y), P2D(section->max.x, section->min.y) }) {
        const P2D geo = coordinates->mapToGeo(corner);
        north = std::max(north, geo.y);
        south = std::min(south, geo.y);
        east = std::max(east, geo.x);
        west = std::min(west, geo.x);
    }
    const BBox2D box = mercatorSectionBox(*section);
    *section = box;
    if (tileCount)
        *tileCount = 0;
    if (!textureCache)
        textureCache = std::make_unique<TileTextureCache>(this);
    TileRenderTarget target(*this, width, height);
    Picture tile;
    if (!tile.allocate(3, width, height) || !target.initialize())
        return false;
    std::vector<unsigned char> readBuffer(std::size_t(width) * height * 4);
    const int maxLevel = phoneMapMaxLevel(divisor);
    const int level = textureLevel(divisor);
    // The deepest quadtree level is drawn at the texture level, each coarser one a level lower.
    // With texture level 10 and maxLevel 16 a tile of level 9 would use level 3 and is sent, one
    // of level 8 would use level 2 and is not.
    const auto toSend = [&](const PhoneMapTile& t) { return t.level > 4 && t.level + level - maxLevel > 2; };

    // The head states the size before any record goes out, so a first walk only counts. Both walks
    // use the same box, depth and toSend, which keeps the announced number and the records in
    // step.
    int size = 1;
    walkPhoneMapTiles(box, maxLevel, [&](const PhoneMapTile& t) {
        size += toSend(t) ? 1 : 0;
        return true;
    });
    if (progress) {
        progress->setMaximum(size);
        QCoreApplication::processEvents();
    }
    QByteArray head = "{\"cmd\":\"SaveMapMessage\",\"version\":1,\"name\":"
        + phoneMapJsonString(QString::fromLocal8Bit(name.c_str())) + ",\"subtitle\":" + phoneMapJsonString(text)
        + ",\"mapType\":\"" + mapTypeIdentifier(text).toLatin1() + "\",";
    // Fixed notation with six decimals, so a small value is never written with an exponent.
    head += QByteArray("\"bboxNorth\":") + QByteArray::number(north, 'f', 6)
        + ",\"bboxEast\":" + QByteArray::number(east, 'f', 6) + ",\"bboxSouth\":" + QByteArray::number(south, 'f', 6)
        + ",\"bboxWest\":" + QByteArray::number(west, 'f', 6) + ",\"minResolution\":5,\"maxResolution\":"
        + QByteArray::number(maxLevel) + ",\"size\":" + QByteArray::number(size) + "}\n";
    if (!phoneMapWrite(device, head))
        return false;
    if (progress) {
        progress->setValue(0);
        QCoreApplication::processEvents();
    }

    int sent = 0;
    const bool whole = walkPhoneMapTiles(box, maxLevel, [&](const PhoneMapTile& t) {
        if (!toSend(t))
            return true;
        if (progress) {
            progress->setValue(sent);
            QCoreApplication::processEvents();
            if (progress->wasCanceled())
                return false;
        }
        captureMapTile(target, *textureCache, t.box, t.level + level - maxLevel, readBuffer, tile);
        if ((brightnessAll != 0 || brightnessGreen != 0) && driver)
            MobileDeviceExport::adjustImageColours(&tile, &tile, brightnessAll, brightnessGreen, true, nullptr);
        if (stamp)
            blendStamp(tile, *stamp);
        // The PNG is built in memory because its length has to precede its bytes.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The image uses the tile's pixels in place, so it must not outlive them. The row length
        // is passed because Qt would otherwise assume rows aligned to four bytes, which three-byte
        // pixels do not guarantee.
        const QImage image(tile.pixels, width, height, int(tile.rowBytes()), QImage::Format_RGB888);
        if (!image.save(&buffer, "PNG"))
            return false;
        const QByteArray record = "ID: " + phoneMapKeyText(t.key, t.level).toLatin1()
            + "\nLength: " + QByteArray::number(png.size()) + "\n";
        // A write the device refuses ends the message: the phone would get a broken map.
        if (!phoneMapWrite(device, record) || !phoneMapWrite(device, png))
            return false;
        ++sent;
        if (tileCount)
            *tileCount = sent;
        return true;
    });
    // A cancelled or failed walk returns before the end mark, so "EOF" is sent only after the last
    // record.
    if (!whole)
        return false;
    return phoneMapWrite(device, "EOF\n");
}
