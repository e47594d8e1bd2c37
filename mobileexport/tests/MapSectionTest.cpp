/*
 * Tests the map export against a small archive whose tiles are each one colour, so a sampled pixel
 * shows which tile and level it came from. The fixture writes the archive to a temporary folder
 * and points a MapSection at it. Its tests then change the section's fields between calls, so a
 * value set early in a test still holds for the later renders. The export tests read back the
 * files they wrote and compare them with tile positions computed independently from the returned
 * box. Helpers such as colour adjustment, corridor masks and the texture cache are tested without
 * the archive.
 */
#include "mobileexport/MapSection.h"
#include "mobileexport/Local2DMercatorTransform.h"
#include "mobileexport/MobileDeviceExport.h"
#include "mobileexport/TileTextureCache.h"

#include "MapArchiveFixture.h"
#include "engine3d/terrain/QuadTreeMediator.h"
#include "geoobjects/coords/CoordManager.h"

#include <gtest/gtest.h>

#include <QBitmap>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cmath>
#include <cstdlib>

namespace {

class MapSectionTest : public testing::Test {
protected:
    void SetUp() override
    {
        // CoordManager is a shared instance, so the zone has to be set before any conversion. Zone
        // 3 has its central meridian at 9 degrees east, which lies at easting 3500000, the west
        // edge of the archive.
        CoordManager::instance()->setMapSystem(csGK, 3);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a
        // half-written archive.
        ASSERT_TRUE(maparchive::writeMapArchive(archive));
        section.setDataBasisName(QString::fromStdString(archive.path().string()) + "/");
        section.setMapFile("map.qtf");
        // Three different values, so that a swapped channel shows up when the background is
        // compared exactly.
        section.backgroundRed = 1;
        section.backgroundGreen = 2;
        section.backgroundBlue = 3;
        // The value 1 lets level 1 be reached: the root tile and its four children.
        section.levelCount = 1;
        section.modelBox = BBox3D(P3D(3500000, 5400000, 0), P3D(3540000, 5440000, 0));
        section.exportLevel = -1;
    }

    static QColor pixel(const Picture& image, int x, int y)
    {
        // Rows are packed without padding and start at the north edge. The cast comes first so
        // that the offset is computed in size_t. x and y are not checked against the image size.
        const unsigned char* p = image.pixels + (std::size_t(y) * image.width + x) * image.channels;
        return QColor(p[0], p[1], p[2]);
    }
    // Compares each channel separately. The tolerance absorbs the JPEG loss, while the tile
    // colours differ from one another by far more than 8 in at least one channel.
    static bool near(const QColor& a, const QColor& b, int tolerance = 8)
    {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
            && std::abs(a.blue() - b.blue()) <= tolerance;
    }

    // Declared before the section, so the section is destroyed first, while the archive object
    // still exists.
    TempFolder archive { "maparchive" };
    MapSection section;
};

TEST_F(MapSectionTest, MercatorTransformMatchesTheSphereAndGoesBack)
{
    const Local2DMercatorTransform transform;
    P2D equator, north;
    CoordManager::instance()->geoToMap(P2D(9, 0), equator);
    CoordManager::instance()->geoToMap(P2D(9, 45), north);
    EXPECT_NEAR(transform.toMercator(equator).y, 0.0, 1e-6);
    // On the sphere the value is ln(tan(67.5 degrees)) = 0.88137 radians = 50.4990 degrees.
    // Mercator coordinates are therefore in degrees on both axes, and an ellipsoidal formula would
    // miss this tolerance.
    EXPECT_NEAR(transform.toMercator(north).y, 50.4990, 5e-5);
    EXPECT_NEAR(transform.toMercator(north).x, 9.0, 1e-6);
    const P2D back = transform.fromMercator(transform.toMercator(P2D(3510000, 5420000)));
    EXPECT_NEAR(back.x, 3510000, 0.05);
    EXPECT_NEAR(back.y, 5420000, 0.05);
}

TEST_F(MapSectionTest, RenderImageComposesTheArchiveTilesOfTheLevel)
{
    section.meterProPixel = 0;
    // The whole box at level 1: four quarters in the colours of tiles 03, 13, 23, 33.
    const BBox2D whole(P2D(3500000, 5400000), P2D(3540000, 5440000));
    // 40000 m over 1024 pixels is 39.06 m per pixel, exactly the resolution of level 1 with its
    // two 512-pixel tiles per side. The 200-pixel render below asks for 200 m per pixel, which the
    // root's 78.1 m already satisfies.
    PicturePtr image = section.renderImage(1024, 1024, whole);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 1024);
    const auto& colours = maparchive::tileColours();
    EXPECT_TRUE(near(pixel(*image, 256, 256), colours.at("03"))) << pixel(*image, 256, 256).name().toStdString();
    EXPECT_TRUE(near(pixel(*image, 768, 256), colours.at("13")));
    EXPECT_TRUE(near(pixel(*image, 256, 768), colours.at("23")));
    EXPECT_TRUE(near(pixel(*image, 768, 768), colours.at("33")));
    // At 200 pixels the root tile is fine enough: level 0.
    image = section.renderImage(200, 200, whole);
    ASSERT_TRUE(image);
    EXPECT_TRUE(near(pixel(*image, 50, 50), colours.at("3")));
    // Coarser than the root: level 0 would do, but the walk takes the deepest level.
    section.exportLevel = 1; // deepest level 0: the root tile only
    // This asks for 19.5 m per pixel, finer than either level offers, so only the cap keeps the
    // root in use. With level 1 allowed, pixel (500, 500) would lie in the red tile 03.
    image = section.renderImage(2048, 2048, whole);
    ASSERT_TRUE(image);
    EXPECT_TRUE(near(pixel(*image, 500, 500), colours.at("3")));
}

TEST_F(MapSectionTest, RenderImageEdgeCases)
{
    // The map is coarser than asked: 1000 x 1000 units at 5 per pixel give 200 x 200.
    section.meterProPixel = 5;
    // The request is 1000 / 500 = 2 units per pixel, finer than the 5 the section is set to, so
    // the image shrinks to 1000 / 5 = 200 pixels per side instead of being enlarged.
    PicturePtr image = section.renderImage(500, 500, BBox2D(P2D(0, 0), P2D(1000, 1000)));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 200);
    EXPECT_EQ(image->height, 200);
    // Outside the pyramid: background only.
    EXPECT_EQ(pixel(*image, 100, 100), QColor(1, 2, 3));
    // No archive named: every tile is missing, the background stays.
    section.meterProPixel = 0;
    section.setMapFile(QString());
    // The missing tile is reported on stdout only; the render itself still returns an image.
    testing::internal::CaptureStdout();
    image = section.renderImage(20, 20, BBox2D(P2D(3500000, 5400000), P2D(3540000, 5440000)));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("ERROR: loading file"), std::string::npos);
    ASSERT_TRUE(image);
    EXPECT_EQ(pixel(*image, 10, 10), QColor(1, 2, 3));
    // Neither a tree nor a level count: nothing.
    section.levelCount = -1;
    EXPECT_FALSE(section.renderImage(20, 20, BBox2D(P2D(3500000, 5400000), P2D(3540000, 5440000))));
}

TEST(MapImageAdjustment, ColoursFollowTheGammaAndTheGreenWindow)
{
    Picture image;
    ASSERT_TRUE(image.allocate(3, 3, 1));
    const unsigned char source[9] = { 128, 128, 128, 200, 40, 10, 70, 150, 40 };
    std::memcpy(image.pixels, source, 9);
    // Neutral values leave the pixels within the truncations.
    ASSERT_TRUE(MobileDeviceExport::adjustImageColours(&image, &image, 0, 0, true, nullptr));
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(image.pixels[i], source[i], 2) << i;
    // A grey stays grey and brightens; channel order swapped puts blue first.
    std::memcpy(image.pixels, source, 9);
    ASSERT_TRUE(MobileDeviceExport::adjustImageColours(&image, &image, 0.5, 0, false, nullptr));
    EXPECT_EQ(image.pixels[0], image.pixels[1]);
    EXPECT_EQ(image.pixels[1], image.pixels[2]);
    EXPECT_GT(image.pixels[0], 128);
    EXPECT_LT(image.pixels[3], image.pixels[5]); // red pixel: its red went to byte 2
    // The moderate green case brightens green areas more than the gamma alone.
    Picture green, plain;
    ASSERT_TRUE(green.allocate(3, 1, 1));
    ASSERT_TRUE(plain.allocate(3, 1, 1));
    std::memcpy(green.pixels, source + 6, 3);
    std::memcpy(plain.pixels, source + 6, 3);
    // Both calls use the same gamma on the green pixel (70, 150, 40) and differ only in the green
    // strength, so the difference in byte 1 comes from that argument alone.
    MobileDeviceExport::adjustImageColours(&green, &green, 0.2, 0.5, true, nullptr);
    MobileDeviceExport::adjustImageColours(&plain, &plain, 0.2, 0, true, nullptr);
    EXPECT_GT(green.pixels[1], plain.pixels[1]);
}

TEST(CorridorMask, BordersAndMaskCoverTheLine)
{
    std::vector<P2D> left, right;
    // A single point forms no segment, so both borders stay empty.
    MobileDeviceExport::buildCorridorBorders({ P2D(5, 5) }, 2, left, right);
    EXPECT_TRUE(left.empty() && right.empty());
    // Each segment adds its two end points to either border, so three points give 2 x 2 = 4
    // entries. The first segment runs east, which puts its left border at y = +2 and its right
    // border at y = -2.
    MobileDeviceExport::buildCorridorBorders({ P2D(0, 0), P2D(10, 0), P2D(10, 0) }, 2, left, right);
    ASSERT_EQ(left.size(), 4u);
    EXPECT_EQ(left[0], P2D(0, 2));
    EXPECT_EQ(right[1], P2D(10, -2));
    // A segment of zero length has no direction to offset along.
    EXPECT_EQ(left[2], P2D(10, 0)); // the null segment keeps its points
    QBitmap mask(20, 20);
    // One unit maps to one pixel, so the corridor covers rows 8 to 12. Row 2 is outside it
    // whichever way the y axis runs. QBitmap is a pixmap and needs a QGuiApplication.
    MobileDeviceExport::drawCorridorMask(
        { P2D(2, 10), P2D(18, 10) }, BBox2D(P2D(0, 0), P2D(20, 20)), 2, 1, 1, &mask,
        [] {
            std::vector<P2D> l, r;
            MobileDeviceExport::buildCorridorBorders({ P2D(2, 10), P2D(18, 10) }, 2, l, r);
            return l;
        }(),
        [] {
            std::vector<P2D> l, r;
            MobileDeviceExport::buildCorridorBorders({ P2D(2, 10), P2D(18, 10) }, 2, l, r);
            return r;
        }(),
        0, 0);
    // Set bits of a bitmap convert to black and clear bits to opaque white, so anything other than
    // 0xffffffff is part of the mask.
    const QImage image = mask.toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(image.pixel(10, 10), 0xffffffffu); // inside
    EXPECT_EQ(image.pixel(10, 2), 0xffffffffu); // outside
}

TEST(DeviceExportSizes, EstimateAndArea)
{
    const struct {
        int index;
        double measure, size;
    } cases[] = { { 0, 300, 27.2326733 }, { 0, 400, 35.3688498 }, { 0, 500, 38.992669 }, { 1, 1, 0.518525805 },
        { 3, 0, 0.5 }, { 1, -1000, 0.1 } };
    // The last case shows the lower end: a large negative measure gives 0.1, not a negative size.
    for (const auto& c : cases)
        EXPECT_NEAR(MobileDeviceExport::estimateSize(c.index, c.measure), c.size, 1e-6) << c.index << " " << c.measure;
    EXPECT_DOUBLE_EQ(MobileDeviceExport::areaKm2(BBox2D(P2D(0, 0), P2D(2000, 3000))), 6.0);
}

TEST(TileTextureCacheTest, AcquireReusesNamesAndEvictsTheOldest)
{
    // This test does not use the fixture, so it sets the zone itself and does not depend on an
    // earlier test.
    CoordManager::instance()->setMapSystem(csGK, 3);
    TileTextureCache cache(nullptr);
    EXPECT_EQ(cache.acquire("03", BBox2D(P2D(10, 50), P2D(11, 51))), 0);
    EXPECT_EQ(cache.acquire("13", BBox2D(P2D(10, 50), P2D(11, 51))), 1);
    // The name alone finds the entry again; the empty box does not matter.
    EXPECT_EQ(cache.acquire("03", BBox2D()), 0);
    for (int i = 0; i < TileTextureCache::entryCount; ++i)
        cache.entries[i].age = i == 3 ? 5 : (i == 7 || i == 9) ? 9 : 1;
    // Entries 7 and 9 share the highest age, 9, and the lower index wins. The reused entry starts
    // again at age 0 and is marked for upload, because its texture still belongs to the previous
    // tile.
    EXPECT_EQ(cache.acquire("new", BBox2D(P2D(10, 50), P2D(11, 51))), 7);
    EXPECT_EQ(cache.entries[7].age, 0);
    EXPECT_TRUE(cache.entries[7].needsUpload);
}

// Under an X server: the GL tile pyramid of the archive with its POI document.
TEST_F(MapSectionTest, ExportTilesWritesThePyramidOfTheArchive)
{
    if (qgetenv("DISPLAY").isEmpty())
        GTEST_SKIP() << "needs an X server";
    QuadTreeMediator tree;
    tree.treeArea = BBox2D(P2D(3500000, 5400000), P2D(3540000, 5440000));
    tree.dataArea = tree.treeArea;
    tree.maxLevel = 1;
    section.textureTree = &tree;
    const double u = 0.02; // tiles of 0.02 degrees
    // A 32-pixel tile has to span u degrees: 0.02 x 111194.93 / 32 = 69.5 m per pixel.
    section.meterProPixel = u * Local2DMercatorTransform::metresPerDegree / 32;
    TempFolder out("pyramid");
    const std::string folder = out.path().string() + "/";
    const BBox2D mapBox(P2D(3502000, 5402000), P2D(3538000, 5438000));
    // The export overwrites the box it is given with Mercator degrees, so mapBox keeps the metres
    // for the comparison below.
    BBox2D box = mapBox;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(
        section.exportTiles(32, 32, 1, &box, folder, nullptr, 0, 0, nullptr, 0, nullptr, nullptr, nullptr, false));
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(section.textureCache);
    const Local2DMercatorTransform transform;
    EXPECT_NEAR(box.min.y, transform.toMercator(mapBox.min).y, 0.01); // the Mercator box came back
    EXPECT_LT(box.getWidth(), 1.0);
    // Counts the tiles touched, including partly covered ones at the edges. Edges at 9.03 and 9.51
    // degrees would fall in columns 451 and 475, which makes 25 tiles.
    const int nx = int(std::floor(box.max.x / u) - std::floor(box.min.x / u)) + 1;
    const int ny = int(std::floor(box.max.y / u) - std::floor(box.min.y / u)) + 1;
    // More than 16 and at most 32 tiles per side round up to a pyramid base of 32 x 32. The file
    // names checked next rely on this.
    ASSERT_TRUE(nx <= 32 && ny <= 32 && nx > 16 && ny > 16) << nx << " " << ny;
    EXPECT_TRUE(QFile::exists(QString::fromStdString(folder + "data_31_31_0.jpg")));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(folder + "data_0_0_5.jpg")));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder + "data_32_0_0.jpg")));
    QFile document(QString::fromStdString(folder + "data.xml"));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    const QByteArray text = document.readAll();
    // Four elements for each tile of the six levels, whose sides halve from 32 to 1: 4 x 1365 =
    // 5460.
    EXPECT_EQ(text.count("<POIElement>"), 4 * (1024 + 256 + 64 + 16 + 4 + 1));
    EXPECT_TRUE(text.contains("<poiTypeList>8102,8103,8104,8105,8106,8107</poiTypeList>"));
    // The resolution doubles from 69.5 m with each level and is cut to whole metres: 69, 138, 277,
    // 555, 1111. The last level is written as 10000 instead of its doubled value.
    EXPECT_TRUE(text.contains("<resolutionList>69,138,277,555,1111,10000</resolutionList>"))
        << text.left(400).toStdString();
    // The base tile under a map point has that quarter's colour.
    const auto tileAt = [&](const P2D& map) {
        const P2D m = transform.toMercator(map);
        // Tile numbers count from the tile holding the box's south-west corner, i to the east and
        // j to the north.
        const int i = int(std::floor(m.x / u) - std::floor(box.min.x / u));
        const int j = int(std::floor(m.y / u) - std::floor(box.min.y / u));
        PicturePtr tile = loadJpeg((folder + "data_" + std::to_string(i) + "_" + std::to_string(j) + "_0.jpg").c_str());
        // Samples the centre of the 32-pixel tile. A missing file gives a default QColor with all
        // channels 0, which matches none of the expected colours.
        return tile ? pixel(*tile, 16, 16) : QColor();
    };
    const auto& colours = maparchive::tileColours();
    EXPECT_TRUE(near(tileAt(P2D(3505000, 5405000)), colours.at("23")))
        << tileAt(P2D(3505000, 5405000)).name().toStdString();
    EXPECT_TRUE(near(tileAt(P2D(3505000, 5435000)), colours.at("03")));
    EXPECT_TRUE(near(tileAt(P2D(3535000, 5435000)), colours.at("13")));
    EXPECT_TRUE(near(tileAt(P2D(3535000, 5405000)), colours.at("33")));
    // North-east of the section: the padding is white.
    PicturePtr padding = loadJpeg((folder + "data_31_31_0.jpg").c_str());
    ASSERT_TRUE(padding);
    EXPECT_TRUE(near(pixel(*padding, 16, 16), QColor(255, 255, 255)));
}

TEST(ParentTiles, AMissingChildLeavesItsQuarterWhite)
{
    TempFolder out("parents");
    const std::string folder = out.path().string() + "/";
    Picture child;
    ASSERT_TRUE(child.allocate(3, 8, 8));
    std::memset(child.pixels, 0, child.byteCount());
    // Parent (3, 7) is built from columns 6 and 7 and rows 14 and 15 of the level below. Only
    // data_7_15_0.jpg, the north-east child, is left out.
    for (const char* name : { "data_6_14_0.jpg", "data_7_14_0.jpg", "data_6_15_0.jpg" })
        ASSERT_TRUE(writeJpegFile(&child, (folder + name).c_str(), 80));
    MapSection section;
    PicturePtr parent = section.buildParentTile(3, 7, 0, 8, 8, folder);
    ASSERT_TRUE(parent);
    // Each child fills a 4 x 4 quarter. Image rows run from north to south while tile rows count
    // northwards, so row 5 belongs to the children of row 14.
    EXPECT_LT(parent->pixels[(5 * 8 + 1) * 3], 10); // south-west: black
    EXPECT_EQ(parent->pixels[(1 * 8 + 6) * 3], 255); // north-east: missing, white
    EXPECT_LT(parent->pixels[(1 * 8 + 1) * 3], 10); // north-west: black
}

TEST(TerrainGrid, RawSamplesAreFiveSixFiveBigEndian)
{
    TempFolder folder("rawtile");
    Picture image;
    ASSERT_TRUE(image.allocate(3, 3, 1));
    const unsigned char colours[9] = { 255, 255, 255, 255, 0, 0, 0, 0, 255 };
    std::copy(colours, colours + 9, image.pixels);
    const std::string path = folder.file("t.raw");
    ASSERT_TRUE(MapSection::writeRawTile(&image, path));
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // White packs to 0xFFFF, red to 0xF800 and blue to 0x001F, high byte first. The explicit
    // length is needed because the data contains zero bytes, which would end a C string.
    EXPECT_EQ(file.readAll(), QByteArray("\xff\xff\xf8\x00\x00\x1f", 6));
    EXPECT_FALSE(MapSection::writeRawTile(nullptr, path));
    EXPECT_FALSE(MapSection::writeRawTile(&image, std::string()));
    EXPECT_FALSE(MapSection::writeRawTile(&image, folder.file("missing/t.raw")));
}

TEST_F(MapSectionTest, TerrainGridWritesIndexScriptAndRawTiles)
{
    if (qgetenv("DISPLAY").isEmpty())
        GTEST_SKIP() << "needs an X server";
    TempFolder out("terraingrid");
    const std::string folder = out.path().string() + "/";
    // About 100 x 60 m: a few 40 m tiles, padded to 16 x 16.
    BBox2D box(P2D(3510000, 5410000), P2D(3510100, 5410060));
    ASSERT_TRUE(section.exportTerrainGrid(16, 16, 1, &box, folder, nullptr, 0, 0, nullptr, 0, nullptr, nullptr));
    QFile script(QString::fromStdString(folder + "skript.txt"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = script.readAll().split('\n');
    // Three header lines, one line for each of the 16 x 16 tiles, the closing brace and the output
    // line. The last piece is the empty one that split leaves after the final newline.
    ASSERT_EQ(lines.size(), 3 + 256 + 2 + 1);
    EXPECT_EQ(lines[0], QByteArray("cachemem = 1G\r"));
    EXPECT_EQ(lines[1], QByteArray("rect\r"));
    EXPECT_EQ(lines[2], QByteArray("in = grid 16 by 16 {\r"));
    // The grid is listed from the north row down, each row from west to east, so it starts with
    // data_0_15 and ends with data_15_0 at index 3 + 255 = 258. The stride is 16 samples x 2 bytes
    // = 32.
    EXPECT_EQ(lines[3],
        QByteArray("  raw " + QByteArray::fromStdString(folder)
            + "data_0_15.raw size 16 by 16 channels 1 as uint16_be stride 32\r"));
    EXPECT_TRUE(lines[258].contains("data_15_0.raw size"));
    EXPECT_EQ(lines[259], QByteArray("}\r"));
    EXPECT_EQ(lines[260], QByteArray("out = " + QByteArray::fromStdString(folder) + "Kartello.dat\r"));
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList({ "*.raw" }).size(), 256);
    EXPECT_EQ(QFileInfo(QString::fromStdString(folder + "data_7_7.raw")).size(), 16 * 16 * 2);

    QFile index(QString::fromStdString(folder + "Kartello.CLI"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QByteArray bytes = index.readAll();
    ASSERT_EQ(bytes.size(), 32);
    const auto i32 = [&](int k) {
        // Decodes little-endian integers independently of the host. Without the quint8 step a byte
        // such as 0x90 could be sign-extended and set all the higher bits.
        return qint32(quint32(quint8(bytes[4 * k])) | quint32(quint8(bytes[4 * k + 1])) << 8
            | quint32(quint8(bytes[4 * k + 2])) << 16 | quint32(quint8(bytes[4 * k + 3])) << 24);
    };
    // A tile is 16 samples of 2.5 Mercator metres, 40 m in all, expressed in degrees.
    const double u = 16 * 2.5 / Local2DMercatorTransform::metresPerDegree;
    // The export has turned the box into Mercator degrees; the grid starts at the tile edge at or
    // below its south-west corner.
    const double west = std::floor(box.min.x / u) * u, south = std::floor(box.min.y / u) * u;
    // Rounds to the nearest whole metre. The tolerance of 1 below allows for a value close to a
    // half falling either way.
    const auto metres = [](double v) { return qint32(std::floor(v * 111194.92664455874 + 0.5)); };
    EXPECT_EQ(i32(0), 1);
    EXPECT_EQ(i32(1), 2);
    EXPECT_NEAR(i32(2), metres(west), 1);
    EXPECT_NEAR(i32(3), metres(south), 1);
    // The index covers the padded grid, not the requested box: 16 tiles x 40 m put the east edge
    // 640 m from the west edge.
    EXPECT_NEAR(i32(4), metres(west + 16 * u), 1);
    EXPECT_NEAR(i32(5), metres(south + 16 * u), 1);
    EXPECT_EQ(i32(6), 50);
    EXPECT_EQ(i32(7), 4000);
}

} // namespace
