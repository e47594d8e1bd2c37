/*
 * Exports small map sections as ground overlays and as phone maps, then reads the bytes back: zip
 * entries and KML for the first, a JSON head and PNG tiles for the second. The fixture writes a
 * map archive and points the section at it with a scale and an extent, so a test adds its own box,
 * tile size and tile maximum. The box goes in by address and can come back changed, which is why
 * it is set again before a further export.
 */
#include "mobileexport/Local2DMercatorTransform.h"
#include "mobileexport/MapSection.h"
#include "mobileexport/MobileDeviceExport.h"

#include "MapArchiveFixture.h"
#include "geoobjects/coords/CoordManager.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressDialog>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

#include <cmath>

namespace {

// The entries of a zip archive in their order, with their bytes.
std::vector<std::pair<std::string, QByteArray>> readZipEntries(const std::string& path)
{
    std::vector<std::pair<std::string, QByteArray>> entries;
    unzFile zip = unzOpen64(path.c_str());
    // An archive that cannot be opened gives an empty list, so a caller must check the count
    // before it takes an entry.
    if (!zip)
        return entries;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        char name[256];
        unz_file_info64 info;
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        QByteArray bytes(int(info.uncompressed_size), '\0');
        unzOpenCurrentFile(zip);
        unzReadCurrentFile(zip, bytes.data(), unsigned(bytes.size()));
        unzCloseCurrentFile(zip);
        // In the zip format 8 stands for deflate; an entry stored raw fails the test, but the
        // reading goes on.
        EXPECT_EQ(info.compression_method, 8u) << name;
        entries.emplace_back(name, bytes);
    }
    unzClose(zip);
    return entries;
}

class MapWritersTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (qgetenv("DISPLAY").isEmpty())
            GTEST_SKIP() << "needs an X server";
        CoordManager::instance()->setMapSystem(csGK, 3);
        ASSERT_TRUE(maparchive::writeMapArchive(archive));
        section.setDataBasisName(QString::fromStdString(archive.path().string()) + "/");
        section.setMapFile("map.qtf");
        section.levelCount = 1;
        section.exportLevel = -1;
        section.meterProPixel = 5;
        section.modelBox = BBox3D(P3D(3500000, 5400000, 0), P3D(3540000, 5440000, 0));
    }
    std::string folder() const { return out.path().string() + "/"; }

    TempFolder archive { "writerarchive" };
    TempFolder out { "writers" };
    MapSection section;
};

TEST_F(MapWritersTest, GroundOverlayListsTilesBeforeTheDocumentAndKeepsTheMaximum)
{
    const BBox2D map(P2D(3510000, 5410000), P2D(3510250, 5410150));
    BBox2D box = map;
    int tiles = -1;
    const std::string name = "Alm & Tal";
    const std::string kmz = folder() + name + ".kmz";
    // Too many tiles for the maximum: nothing written, the count told.
    ASSERT_TRUE(section.exportGroundOverlay(
        32, 32, 1, &box, folder(), name, nullptr, 0, 0, nullptr, 0, nullptr, nullptr, &tiles, 1, nullptr));
    // A tile edge is 32 pixels of 5 m, that is 160 m, turned into degrees because the call has
    // left the box in the transform's degrees.
    const double u = 32 * 5.0 / Local2DMercatorTransform::metresPerDegree;
    // Counts the grid columns the box touches, not its width: from 0.7 to 2.3 tiles the floors are
    // 0 and 2, which makes 3 columns.
    const int nx = int(std::floor(box.max.x / u) - std::floor(box.min.x / u)) + 1;
    const int ny = int(std::floor(box.max.y / u) - std::floor(box.min.y / u)) + 1;
    ASSERT_GE(nx * ny, 2);
    EXPECT_EQ(tiles, nx * ny);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(kmz)));

    // A stamp of 10 x 4 mid-grey pixels lands 5 rows above the last row, at the left edge.
    Picture stamp;
    ASSERT_TRUE(stamp.allocate(4, 10, 4));
    std::fill_n(stamp.pixels, stamp.byteCount(), 128);
    // Neither 0 nor -1 limits the tiles: both must give the full archive.
    for (const int limit : { 0, -1 }) {
        box = map;
        ASSERT_TRUE(section.exportGroundOverlay(
            32, 32, 1, &box, folder(), name, nullptr, 0, 0, nullptr, 0, nullptr, nullptr, &tiles, limit, &stamp));
        const auto entries = readZipEntries(kmz);
        ASSERT_EQ(int(entries.size()), nx * ny + 1);
        EXPECT_EQ(entries.back().first, "doc.kml");
        QXmlStreamReader xml(entries.back().second);
        QStringList names;
        // Gathers the document's own name first, then one per tile. The reader turns the escaped
        // ampersand back; one written unescaped would show up as a parse error.
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("name"))
                names << xml.readElementText();
        ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        ASSERT_EQ(names.size(), nx * ny + 1);
        EXPECT_EQ(names[0], QStringLiteral("Alm & Tal"));
        EXPECT_EQ(names[1], QStringLiteral("Alm & Tal_0_0"));
        // The column comes first in the name and runs fastest; a map one column wide goes straight
        // on to the next row.
        EXPECT_EQ(names[2], nx > 1 ? QStringLiteral("Alm & Tal_1_0") : QStringLiteral("Alm & Tal_0_1"));
        EXPECT_EQ(entries[0].first, "files/image_0_0.jpg");
        EXPECT_TRUE(entries[0].second.endsWith("\xff\xd9"));
        const QImage first = QImage::fromData(entries[0].second, "JPG");
        ASSERT_EQ(first.size(), QSize(32, 32));
        // Image rows count downwards: row 25 is in the stamp and row 30 in the bare strip under
        // it, both at column 2 of the stamp's 10.
        const QRgb stamped = first.pixel(2, 32 - 5 - 2), below = first.pixel(2, 32 - 2);
        // The stamp covers the map at 80 percent: over a green of 200 the result is 0.2 * 200 +
        // 0.8 * 128, so 142. The tolerance leaves room for JPEG loss and for the map's change over
        // five rows.
        EXPECT_NEAR(qGreen(stamped), int(0.2 * qGreen(below) + 0.8 * 128), 12);
        EXPECT_GT(std::abs(qGreen(stamped) - qGreen(first.pixel(20, 32 - 5 - 2))), 20);
        EXPECT_TRUE(entries.back().second.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?> \n<kml "));
    }
}

// With a corridor only the tiles it touches are written and counted; passing the maximum while
// writing keeps the complete archive of the tiles before and answers false.
TEST_F(MapWritersTest, GroundOverlayAlongACorridor)
{
    MobileDeviceExport driver;
    ExportLine line;
    line.points = { P2D(3510020, 5410020), P2D(3510030, 5410030) };
    BBox2D box(P2D(3510000, 5410000), P2D(3510250, 5410150));
    int tiles = -1;
    const std::string kmz = folder() + "line.kmz";
    ASSERT_TRUE(section.exportGroundOverlay(
        32, 32, 1, &box, folder(), "line", &driver, 0, 0, &line, 4, nullptr, nullptr, &tiles, 0, nullptr));
    EXPECT_EQ(tiles, 1);
    auto entries = readZipEntries(kmz);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, "files/image_0_0.jpg");
    EXPECT_EQ(entries[1].second.count("<GroundOverlay>"), 1);

    // The line is 210 m long against a tile edge of 160 m, so it reaches a second tile and passes
    // the maximum of 1.
    line.points = { P2D(3510020, 5410020), P2D(3510230, 5410020) };
    box = BBox2D(P2D(3510000, 5410000), P2D(3510250, 5410150));
    EXPECT_FALSE(section.exportGroundOverlay(
        32, 32, 1, &box, folder(), "line", &driver, 0, 0, &line, 4, nullptr, nullptr, &tiles, 1, nullptr));
    // The tile that passes the maximum is counted but not stored: the count says 2, the archive
    // holds one tile and the document.
    EXPECT_EQ(tiles, 2);
    entries = readZipEntries(kmz);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].first, "doc.kml");
    EXPECT_TRUE(entries[1].second.endsWith("</Folder>\n</kml>\n"));
}

TEST_F(MapWritersTest, PhoneMapHeadTilesAndEnd)
{
    // The key's last five base 4 digits: 3180 is 301230 in base 4, so the leading 3 drops out and
    // the zero after it stays.
    EXPECT_EQ(MapSection::phoneMapKeyText(3180, 5), QStringLiteral("01230"));
    EXPECT_EQ(MapSection::mapTypeIdentifier(QStringLiteral("Trail Map 2")), QStringLiteral("IDTrailMap2"));
    EXPECT_EQ(MapSection::mapTypeIdentifier(QString()), QStringLiteral("ID"));
    EXPECT_EQ(MapSection::phoneMapMaxLevel(2), 15);

    section.exportLevel = 18;
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    BBox2D box(P2D(3510000, 5410000), P2D(3510010, 5410010));
    int tiles = -1;
    ASSERT_TRUE(section.exportPhoneMap(16, 16, 1, &box, folder(), "Say \"hi\"", nullptr, 0, 0, nullptr, 0, nullptr,
        nullptr, &tiles, 0, nullptr, &device, QStringLiteral("Trail Map 2")));
    const int headEnd = bytes.indexOf('\n');
    QJsonParseError error;
    const QJsonObject head = QJsonDocument::fromJson(bytes.left(headEnd), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << bytes.left(headEnd).constData();
    EXPECT_TRUE(bytes.startsWith("{\"cmd\":\"SaveMapMessage\",\"version\":1,"));
    EXPECT_EQ(head.value("name").toString(), QStringLiteral("Say \"hi\""));
    EXPECT_EQ(head.value("subtitle").toString(), QStringLiteral("Trail Map 2"));
    EXPECT_EQ(head.value("mapType").toString(), QStringLiteral("IDTrailMap2"));
    EXPECT_EQ(head.value("maxResolution").toInt(), 16);
    // The head's size is one more than the number of tiles, so the loop below runs to size - 1.
    const int size = head.value("size").toInt();
    // A box inside one level 16 tile: one tile per level 5 to 16.
    EXPECT_EQ(size, 13);
    EXPECT_EQ(tiles, 12);
    int at = headEnd + 1;
    for (int r = 0; r < size - 1; ++r) {
        const int idEnd = bytes.indexOf('\n', at);
        const QByteArray id = bytes.mid(at, idEnd - at);
        ASSERT_TRUE(id.startsWith("ID: ")) << r;
        // "ID: " takes 4 characters and the key one digit per level, from 5 digits at r = 0 to 16
        // at r = 11.
        EXPECT_EQ(id.size(), 4 + 5 + r);
        const int lengthEnd = bytes.indexOf('\n', idEnd + 1);
        const QByteArray lengthLine = bytes.mid(idEnd + 1, lengthEnd - idEnd - 1);
        ASSERT_TRUE(lengthLine.startsWith("Length: "));
        const int length = lengthLine.mid(8).toInt();
        const QImage png = QImage::fromData(bytes.mid(lengthEnd + 1, length), "PNG");
        EXPECT_EQ(png.size(), QSize(16, 16)) << r;
        // Steps over the picture by its stated length, since PNG data may itself hold line break
        // bytes and nothing separates it from the next record.
        at = lengthEnd + 1 + length;
    }
    EXPECT_EQ(bytes.mid(at), QByteArray("EOF\n"));

    // Cancelled before the first tile: the head only, no "EOF".
    bytes.clear();
    // Clearing the array does not move the buffer's position; without the seek the next head would
    // not begin at byte 0.
    device.seek(0);
    QProgressDialog progress;
    progress.cancel();
    box = BBox2D(P2D(3510000, 5410000), P2D(3510010, 5410010));
    EXPECT_FALSE(section.exportPhoneMap(16, 16, 1, &box, folder(), "m", nullptr, 0, 0, nullptr, 0, &progress, nullptr,
        &tiles, 0, nullptr, &device, QString()));
    EXPECT_EQ(bytes.count('\n'), 1);
    // A device that takes nothing ends the message with false.
    QBuffer closed;
    closed.open(QIODevice::ReadOnly);
    box = BBox2D(P2D(3510000, 5410000), P2D(3510010, 5410010));
    EXPECT_FALSE(section.exportPhoneMap(16, 16, 1, &box, folder(), "m", nullptr, 0, 0, nullptr, 0, nullptr, nullptr,
        &tiles, 0, nullptr, &closed, QString()));
}

TEST(CopyrightStamp, FollowsTheFontMetrics)
{
    EXPECT_FALSE(MobileDeviceExport::renderCopyrightStamp(std::string()));
    const PicturePtr stamp = MobileDeviceExport::renderCopyrightStamp("(c) Kartello 2026");
    ASSERT_TRUE(stamp);
    const QFontMetrics metrics(MobileDeviceExport::copyrightStampFont());
    EXPECT_EQ(stamp->width, metrics.horizontalAdvance(QStringLiteral("(c) Kartello 2026")));
    EXPECT_EQ(stamp->height, metrics.height());
    EXPECT_EQ(stamp->channels, 4);
    int white = 0, grey = 0;
    // Looks at the first channel of each 4 byte pixel. How many are exactly 255 or 64 depends on
    // the font, hence only lower bounds.
    for (std::size_t p = 0; p < stamp->byteCount(); p += 4) {
        white += stamp->pixels[p] == 255 ? 1 : 0;
        grey += stamp->pixels[p] == 64 ? 1 : 0;
    }
    EXPECT_GT(white, 10);
    EXPECT_GT(grey, 10);
}

} // namespace
