/*
 * Exports small map sections from a synthetic map archive and reads the files back from disk:
 * raster.cfu, which lists the tiles, and the data_<column>_<row>.bmp bitmaps. The fixture writes
 * the archive and sets up a section at 5 m per pixel before a test starts; the tests then vary
 * box, tile size, divisor, corridor and level count. Expected corners are computed from the tile
 * grid and converted with the same coordinate manager that the fixture configures. The last test
 * calls the palette builder directly on pixel arrays, without an export.
 */
#include "mobileexport/MapSection.h"
#include "mobileexport/MobileDeviceExport.h"
#include "mobileexport/RasterPalette.h"

#include "MapArchiveFixture.h"
#include "geoobjects/coords/CoordManager.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QStringList>

#include <vector>

namespace {

// A file that can't be opened reads as empty, so the size checks that follow fail instead of the
// test working on missing data.
QByteArray readRasterSetFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RasterSetTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The coordinate manager is a process-wide instance. The metric coordinates here and the
        // mapToGeo calls in the tests rely on this setting, so it is made for each test.
        CoordManager::instance()->setMapSystem(csGK, 3);
        // A fatal failure in SetUp makes the test body be skipped, so no export runs without its
        // archive.
        ASSERT_TRUE(maparchive::writeMapArchive(archive));
        section.setDataBasisName(QString::fromStdString(archive.path().string()) + "/");
        section.setMapFile("map.qtf");
        section.levelCount = 1;
        section.exportLevel = -1;
        section.modelBox = BBox3D(P3D(3500000, 5400000, 0), P3D(3540000, 5440000, 0));
        section.meterProPixel = 5;
    }
    // Ends in a slash because the tests append file names to it directly.
    std::string folder() const { return out.path().string() + "/"; }

    TempFolder archive { "rasterarchive" };
    TempFolder out { "rasterset" };
    MapSection section;
};

// 64-pixel tiles at 5 m: 320 m a tile; the box lies inside columns 10969..10970 and row 16907, in
// the archive's south-west quarter (one colour).
const BBox2D kTwoByOneSection(P2D(3510090, 5410250), P2D(3510710, 5410550));

TEST_F(RasterSetTest, DescribesEveryTileWithItsCornersAndWritesPaletteBitmaps)
{
    ASSERT_TRUE(
        section.exportRasterSet(64, 64, 1, &kTwoByOneSection, folder(), nullptr, 0, 0, nullptr, 0, nullptr, nullptr));
    // Two header lines and two tile lines, each ended by a line feed, split into five pieces, the
    // last one empty.
    const QByteArray text = readRasterSetFile(folder() + "raster.cfu");
    QList<QByteArray> lines = text.split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines.takeLast().isEmpty());
    for (const QByteArray& l : lines)
        EXPECT_TRUE(l.endsWith('\r')) << l.constData();
    EXPECT_EQ(lines[0], QByteArray("RASTER_VERSION @ 1\r"));
    EXPECT_EQ(lines[1], QByteArray("RASTER_SCALE @ 100000 @ 4000\r"));
    for (int i = 0; i < 2; ++i) {
        const QStringList fields = QString::fromLatin1(lines[2 + i].trimmed()).split(" @ ");
        // The bitmap's name and three corners of two coordinates each: 1 + 3 x 2.
        ASSERT_EQ(fields.size(), 7);
        EXPECT_EQ(fields[0], QStringLiteral("RASTER data_%1_0.bmp").arg(i));
        // Tiles lie on a fixed grid of multiples of 320 m and do not start at the box: the first
        // begins at 3510080, 10 m west of the box, and its south edge is 5410240.
        const double x0 = (10969 + i) * 320.0, y0 = 16907 * 320.0;
        // The order in the line is north-west, south-east, south-west.
        const P2D corners[3] = { P2D(x0, y0 + 320), P2D(x0 + 320, y0), P2D(x0, y0) };
        for (int c = 0; c < 3; ++c) {
            const P2D geo = CoordManager::instance()->mapToGeo(corners[c]);
            EXPECT_NEAR(fields[1 + 2 * c].toDouble(), geo.x, 1e-5) << c;
            EXPECT_NEAR(fields[2 + 2 * c].toDouble(), geo.y, 1e-5) << c;
            // At most eight digits without sign and point: a two-digit degree value keeps six
            // decimals, which is within the 1e-5 tolerance above.
            EXPECT_LE(QString(fields[1 + 2 * c]).remove('-').remove('.').size(), 8);
        }
        // An 8-bit bitmap with a colour table; the tile is one colour, so the last two pixels
        // carry the two near colours.
        const QByteArray bmp = readRasterSetFile(folder() + "data_" + std::to_string(i) + "_0.bmp");
        // The BMP file header has 14 bytes and the info header 40; byte 28 is the low byte of the
        // bits per pixel.
        ASSERT_GE(bmp.size(), 54);
        EXPECT_TRUE(bmp.startsWith("BM"));
        EXPECT_EQ(int(quint8(bmp[28])), 8);
        QImage image;
        ASSERT_TRUE(image.loadFromData(bmp, "BMP"));
        EXPECT_EQ(image.size(), QSize(64, 64));
        ASSERT_EQ(image.format(), QImage::Format_Indexed8);
        ASSERT_EQ(image.colorCount(), 3);
        const QRgb base = image.pixel(0, 0);
        // The map colour itself is checked with a tolerance; the two near colours are then checked
        // exactly, relative to the colour that was read.
        EXPECT_NEAR(qBlue(base), 200, 8);
        EXPECT_EQ(image.pixel(62, 63), qRgb(qRed(base), qGreen(base) + 1, qBlue(base)));
        EXPECT_EQ(image.pixel(63, 63), qRgb(qRed(base) + 1, qGreen(base) + 1, qBlue(base)));
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder() + "data_2_0.bmp")));
}

TEST_F(RasterSetTest, ScaleLineFollowsTheGroundResolutionNotTheDivisor)
{
    // Both numbers grow with the metres per pixel, 20000 and 800 times: 2.5 m gives 50000 and
    // 2000, 0.3 m gives 6000 and 240. With divisor 2 the 5 m line stays at 100000 and 4000.
    const struct {
        double meterProPixel;
        int divisor;
        const char* line;
    } cases[] = { { 2.5, 1, "RASTER_SCALE @ 50000 @ 2000\r" }, { 0.3, 1, "RASTER_SCALE @ 6000 @ 240\r" },
        { 5, 2, "RASTER_SCALE @ 100000 @ 4000\r" } };
    // One metre wide, so it falls into a single tile for each case's tile size of 20 m, 2.4 m and
    // 80 m; the description then has three lines and the empty rest.
    const BBox2D small(P2D(3510001, 5410001), P2D(3510002, 5410002));
    for (const auto& c : cases) {
        section.meterProPixel = c.meterProPixel;
        ASSERT_TRUE(
            section.exportRasterSet(8, 8, c.divisor, &small, folder(), nullptr, 0, 0, nullptr, 0, nullptr, nullptr));
        // Each case replaces raster.cfu in the same folder, so after the loop the file is that of
        // the last case, with divisor 2.
        const QList<QByteArray> lines = readRasterSetFile(folder() + "raster.cfu").split('\n');
        ASSERT_EQ(lines.size(), 4) << c.meterProPixel;
        EXPECT_EQ(lines[1], QByteArray(c.line));
    }
    // The divisor doubles the ground size of a tile: 8 x 5 x 2 = 80 m.
    const QStringList fields
        = QString::fromLatin1(readRasterSetFile(folder() + "raster.cfu").split('\n')[2]).split(" @ ");
    // Fields 5 and 6 are the south-west corner. 43875 x 80 = 3510000 and 67625 x 80 = 5410000, the
    // grid lines just below the box.
    const P2D west = CoordManager::instance()->mapToGeo(P2D(43875 * 80.0, 67625 * 80.0));
    EXPECT_NEAR(fields[5].toDouble(), west.x, 1e-5);
    EXPECT_NEAR(fields[6].toDouble(), west.y, 1e-5);
}

TEST_F(RasterSetTest, TilesOutsideTheCorridorAreWhiteAndStillListed)
{
    // The corridor needs the driver, the line and a width; the other tests pass null and 0 and get
    // whole tiles.
    MobileDeviceExport driver;
    ExportLine line;
    // Along the first tile only, 20 m wide.
    line.points = { P2D(3510100, 5410300), P2D(3510300, 5410300) };
    ASSERT_TRUE(
        section.exportRasterSet(64, 64, 1, &kTwoByOneSection, folder(), &driver, 0, 0, &line, 20, nullptr, nullptr));
    // The second tile begins at 3510400, 100 m east of the line's end, so the 20 m corridor does
    // not reach it, yet its line and bitmap are written.
    EXPECT_EQ(readRasterSetFile(folder() + "raster.cfu").count("RASTER data_"), 2);
    QImage outside, inside;
    ASSERT_TRUE(outside.load(QString::fromStdString(folder() + "data_1_0.bmp")));
    ASSERT_TRUE(inside.load(QString::fromStdString(folder() + "data_0_0.bmp")));
    EXPECT_EQ(outside.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(outside.pixel(40, 40), qRgb(255, 255, 255));
    // Pixel (0, 0) is the north-west corner at 5410560, 260 m north of the line.
    EXPECT_EQ(inside.pixel(0, 0), qRgb(255, 255, 255));
    // 5410300 is 60 m, 12 pixels, below the tile's north edge at 5410560.
    EXPECT_NEAR(qBlue(inside.pixel(32, 64 - 12)), 200, 8);
    EXPECT_NE(inside.pixel(32, 64 - 12), qRgb(255, 255, 255));
}

TEST_F(RasterSetTest, FailuresEndTheSet)
{
    // No folder to write the description into.
    EXPECT_FALSE(section.exportRasterSet(
        8, 8, 1, &kTwoByOneSection, folder() + "missing/", nullptr, 0, 0, nullptr, 0, nullptr, nullptr));
    // No map image: neither texture tree nor level count.
    section.levelCount = -1;
    EXPECT_FALSE(
        section.exportRasterSet(8, 8, 1, &kTwoByOneSection, folder(), nullptr, 0, 0, nullptr, 0, nullptr, nullptr));
    // The first call was given another folder and the second had no image, so neither may leave a
    // bitmap here.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder() + "data_0_0.bmp")));
}

// A bucket number is made of three bits each for red, green and blue, so a bucket spans 32 values
// per channel and an offset below 32 stays inside it. Bucket 39 with offset 5 is red 5, green 4 x
// 32 + 5 = 133, blue 7 x 32 + 5 = 229.
QRgb rasterTestColour(int bucket, int offset)
{
    return qRgb((bucket / 64) * 32 + offset, ((bucket / 8) % 8) * 32 + offset, (bucket % 8) * 32 + offset);
}

// Four bytes a pixel in the order blue, green, red, 255; the checks below therefore find green at
// 4 x pixel + 1 and red at 4 x pixel + 2.
void appendRasterTestPixels(std::vector<unsigned char>& pixels, QRgb colour, int count)
{
    for (int k = 0; k < count; ++k)
        pixels.insert(pixels.end(),
            { (unsigned char)qBlue(colour), (unsigned char)qGreen(colour), (unsigned char)qRed(colour), 255 });
}

TEST(RasterPalette, FrequentColoursAndBucketRepresentatives)
{
    // Filled beforehand, to show that a call without pixels empties the palette.
    QVector<QRgb> palette { qRgb(1, 2, 3) };
    buildPalette(palette, nullptr, 10);
    EXPECT_TRUE(palette.isEmpty());

    // One colour: two near ones, the last two pixels changed to them; 255 steps down to 254.
    for (const QRgb colour : { qRgb(10, 20, 30), qRgb(255, 255, 7) }) {
        // Of five pixels (10, 20, 30), the first three stay, the fourth becomes (10, 21, 30) and
        // the fifth (11, 21, 30).
        std::vector<unsigned char> pixels;
        appendRasterTestPixels(pixels, colour, 5);
        buildPalette(palette, pixels.data(), 5);
        const int g = qGreen(colour) == 255 ? 254 : qGreen(colour) + 1;
        const int r = qRed(colour) == 255 ? 254 : qRed(colour) + 1;
        ASSERT_EQ(palette, QVector<QRgb>({ colour, qRgb(qRed(colour), g, qBlue(colour)), qRgb(r, g, qBlue(colour)) }));
        EXPECT_EQ(pixels[2 * 4 + 1], qGreen(colour));
        EXPECT_EQ(pixels[3 * 4 + 2], qRed(colour));
        EXPECT_EQ(pixels[3 * 4 + 1], g);
        EXPECT_EQ(pixels[4 * 4 + 1], g);
        EXPECT_EQ(pixels[4 * 4 + 2], r);
    }

    // 300 colours: 261 in bucket 0 (260 of them 7 times), one in each of the buckets 1 to 39
    // (6 times). 40 buckets cover more than 5 pixels, so 215 of the most frequent are kept: in
    // front the 39 representatives missing from them (the highest bucket first), then the 217
    // most frequent colours.
    std::vector<unsigned char> pixels;
    // For n up to 260 green is at most 8 and blue at most 31, so the colours differ but stay in
    // bucket 0.
    const auto bucketZero = [](int n) { return qRgb(0, n / 32, n % 32); };
    for (int n = 0; n < 260; ++n)
        appendRasterTestPixels(pixels, bucketZero(n), 7);
    // The rarest colour, the 300th in all, and the one in bucket 0 that must not reach the
    // palette.
    appendRasterTestPixels(pixels, bucketZero(260), 1);
    for (int b = 1; b < 40; ++b)
        appendRasterTestPixels(pixels, rasterTestColour(b, 5), 6);
    buildPalette(palette, pixels.data(), int(pixels.size() / 4));
    QVector<QRgb> expected;
    for (int b = 39; b >= 1; --b)
        expected << rasterTestColour(b, 5);
    // 39 + 217 fill the 256 entries. Colours of equal count are expected in ascending order of
    // their value.
    for (int n = 0; n < 217; ++n)
        expected << bucketZero(n);
    EXPECT_EQ(palette, expected);

    // Fewer than 256 colours: the colours by count, no representatives in front.
    pixels.clear();
    appendRasterTestPixels(pixels, qRgb(9, 9, 9), 2);
    appendRasterTestPixels(pixels, qRgb(200, 0, 0), 8);
    appendRasterTestPixels(pixels, qRgb(0, 0, 200), 8);
    buildPalette(palette, pixels.data(), int(pixels.size() / 4));
    // Blue and red both occur eight times: the smaller value comes first, although red was
    // appended first.
    EXPECT_EQ(palette, QVector<QRgb>({ qRgb(0, 0, 200), qRgb(200, 0, 0), qRgb(9, 9, 9) }));
}

} // namespace
