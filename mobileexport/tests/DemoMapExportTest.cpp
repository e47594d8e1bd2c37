// The device export on the demo's 2D map, which is one JPEG 2000 image rather than a tile set: the
// preview, the container road and the GL tile pyramid must show the map, not one flat colour.
#include "mobileexport/Local2DMercatorTransform.h"
#include "mobileexport/MapSection.h"
#include "mobileexport/MobileDeviceExport.h"
#include "mobileexport/tests/RoadTestSupport.h"

#include "app/demo/DemoInstallation.h"
#include "engine3d/imagefiles/JpegFiles.h"
#include "engine3d/terrain/QuadTreeMediator.h"
#include "geoobjects/coords/CoordManager.h"
#include "mapdata/blob/blobContainer.h"
#include "resources/files/RegionDecoder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QString>

#include <cmath>
#include <memory>
#include <vector>

namespace demo_map_export_test {

const QColor kBackground(236, 232, 220);

// The mean colour of a rectangle of pixels (columns x0..x1-1, rows y0..y1-1, rows north first).
QColor meanColour(const unsigned char* pixels, int width, int channels, int x0, int y0, int x1, int y1)
{
    double sum[3] = { 0, 0, 0 };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c)
                sum[c] += pixels[(std::size_t(y) * width + x) * channels + c];
    const double n = double(x1 - x0) * (y1 - y0);
    return QColor(int(sum[0] / n + 0.5), int(sum[1] / n + 0.5), int(sum[2] / n + 0.5));
}

int colourDistance(const QColor& a, const QColor& b)
{
    return std::max({ std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()) });
}

class DemoMapExportTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = std::make_unique<TempFolder>("demomap");
        std::string error;
        ASSERT_TRUE(demo::writeMap2D(QString::fromStdString(folder->path().string()), error)) << error;
        // The whole map decoded once: what every export is compared with.
        RegionDecoder decoder;
        ASSERT_TRUE(decoder.open(folder->file("demo.jp2").c_str(), false)) << decoder.errorText();
        mapWidth = decoder.width();
        mapHeight = decoder.height();
        ASSERT_TRUE(decoder.setView(0, 0, mapWidth - 1, mapHeight - 1, mapWidth, mapHeight));
        map.assign(std::size_t(mapWidth) * mapHeight * 3, 0);
        for (int row = 0; row < mapHeight; ++row)
            ASSERT_TRUE(decoder.readLineRGB(map.data() + std::size_t(row) * mapWidth * 3));
    }
    static void TearDownTestSuite()
    {
        map.clear();
        folder.reset();
    }

    void SetUp() override
    {
        CoordManager::instance()->setMapSystem(csGK, 3);
        section.setDataBasisName(QString::fromStdString(folder->path().string()) + "/");
        section.setMapFile("demo.jp2");
        section.backgroundRed = kBackground.red();
        section.backgroundGreen = kBackground.green();
        section.backgroundBlue = kBackground.blue();
        section.meterProPixel = 6.25;
        section.exportLevel = -1;
        // As the 2D view sets up a map of one image: the data area is the tree, 256-pixel tiles.
        tree.treeArea = demo::demoArea();
        tree.dataArea = tree.treeArea;
        tree.maxLevel = 3;
        section.textureTree = &tree;
    }

    // The map's mean colour over a map box (which lies inside the map).
    static QColor mapColour(const BBox2D& box)
    {
        const BBox2D area = demo::demoArea();
        const auto column = [&](double x) { return int(std::lround((x - area.min.x) / area.getWidth() * mapWidth)); };
        const auto row = [&](double y) { return int(std::lround((area.max.y - y) / area.getHeight() * mapHeight)); };
        const int x0 = column(box.min.x), x1 = std::max(column(box.max.x), x0 + 1);
        const int y0 = row(box.max.y), y1 = std::max(row(box.min.y), y0 + 1);
        return meanColour(map.data(), mapWidth, 3, x0, y0, x1, y1);
    }

    // Compares an image of the map box block by block with the map: blocks inside the map have
    // its colours, blocks outside it the background; the image is not one flat colour. The
    // failures name the block.
    static void expectShowsTheMap(const Picture& image, const BBox2D& box, int blocks, const std::string& what)
    {
        const BBox2D area = demo::demoArea();
        const int bw = image.width / blocks, bh = image.height / blocks;
        int inside = 0;
        for (int by = 0; by < blocks; ++by)
            for (int bx = 0; bx < blocks; ++bx) {
                const BBox2D block(
                    P2D(box.min.x + box.getWidth() * bx / blocks, box.max.y - box.getHeight() * (by + 1) / blocks),
                    P2D(box.min.x + box.getWidth() * (bx + 1) / blocks, box.max.y - box.getHeight() * by / blocks));
                const QColor got = meanColour(
                    image.pixels, image.width, image.channels, bx * bw, by * bh, (bx + 1) * bw, (by + 1) * bh);
                QColor expected;
                if (area.contains(block)) {
                    expected = mapColour(block);
                    ++inside;
                } else if (block.isDisjoint(area)) {
                    expected = kBackground;
                } else {
                    continue; // on the map's edge
                }
                EXPECT_LE(colourDistance(got, expected), 12)
                    << what << ": block " << bx << "," << by << " is " << got.name().toStdString() << ", the map "
                    << expected.name().toStdString();
            }
        EXPECT_GT(inside, 0) << what;
        // Shading and contour lines: the pixels spread over many values of green.
        int low = 255, high = 0;
        for (std::size_t p = 0; p < std::size_t(image.width) * image.height; ++p) {
            low = std::min<int>(low, image.pixels[p * image.channels + 1]);
            high = std::max<int>(high, image.pixels[p * image.channels + 1]);
        }
        EXPECT_GT(high - low, 20) << what << ": one flat colour";
    }

    static std::unique_ptr<TempFolder> folder;
    static std::vector<unsigned char> map;
    static int mapWidth;
    static int mapHeight;
    QuadTreeMediator tree;
    MapSection section;
};

std::unique_ptr<TempFolder> DemoMapExportTest::folder;
std::vector<unsigned char> DemoMapExportTest::map;
int DemoMapExportTest::mapWidth = 0;
int DemoMapExportTest::mapHeight = 0;

// The software composition of the preview and the container road, at several levels.
TEST_F(DemoMapExportTest, ComposedImagesShowTheMap)
{
    const BBox2D area = demo::demoArea();
    const P2D c((area.min.x + area.max.x) / 2, (area.min.y + area.max.y) / 2);
    struct Case {
        const char* what;
        BBox2D box;
        int pixels;
    };
    const Case cases[] = {
        // The preview of a view wider than the map: the map with the background around it.
        { "preview", BBox2D(P2D(area.min.x - 3200, area.min.y - 3200), P2D(area.max.x + 3200, area.max.y + 3200)),
            500 },
        // A container tile inside the map at the export resolution (the deepest level).
        { "tile", BBox2D(P2D(c.x - 1600, c.y - 1600), P2D(c.x + 1600, c.y + 1600)), 512 },
        // A section reaching past the map's north-east corner.
        { "corner", BBox2D(P2D(area.max.x - 1600, area.max.y - 1600), P2D(area.max.x + 1600, area.max.y + 1600)), 256 },
    };
    testing::internal::CaptureStdout();
    for (const Case& t : cases) {
        PicturePtr image = section.renderImage(t.pixels, t.pixels, t.box);
        ASSERT_TRUE(image) << t.what;
        expectShowsTheMap(*image, t.box, 8, t.what);
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("ERROR: loading file"), std::string::npos) << out;
}

// The Kartello2Go road writes the composed tiles into its container; the last entry is the
// smallest picture of the last tile.
TEST_F(DemoMapExportTest, ContainerRoadTilesShowTheMap)
{
    TempFolder target("demomaptarget");
    RoadPrompter prompter;
    MobileDeviceExport driver;
    driver.setMeterProPixel(6.25);
    driver.setBackgroundColour(kBackground.red(), kBackground.green(), kBackground.blue());
    driver.setDataBasisName(section.dataBasisName);
    driver.setMapFile(section.mapFile);
    driver.exportLevel = -1;
    driver.setTextureTree(&tree);
    MobileExportJob job;
    job.deviceType = DeviceKt2Go3;
    job.target = TargetPC;
    job.folder = QString::fromStdString(target.path().string());
    job.fileName = "demo.k2g";
    // One tile of 512 pixels: 3200 map units, grown by one unit east and north.
    const BBox2D area = demo::demoArea();
    job.section = BBox2D(P2D(area.min.x + 4800, area.min.y + 4800), P2D(area.min.x + 8000, area.min.y + 8000));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(driver.exportMap(&job, nullptr, nullptr, QString())) << prompter.texts.join('\n').toStdString();
    testing::internal::GetCapturedStdout();
    blobContainer container;
    ASSERT_TRUE(container.open((job.folder + "/demo.k2g").toLocal8Bit().constData(), 0, 0));
    ASSERT_EQ(container.getEntryCount(), 1 + 4);
    ASSERT_TRUE(container.selectEntry(nullptr));
    std::vector<unsigned char> jpeg(std::size_t(std::max(container.getEntrySize(), 0)));
    ASSERT_EQ(container.read(jpeg.data(), int(jpeg.size())), int(jpeg.size()));
    PicturePtr smallest = loadJpegFromMemory(jpeg.size(), jpeg.data(), true);
    ASSERT_TRUE(smallest);
    ASSERT_EQ(smallest->width, 64);
    expectShowsTheMap(
        *smallest, BBox2D(job.section.min, P2D(job.section.max.x + 1, job.section.max.y + 1)), 4, "container");
}

// Under an X server: the base tiles of the GL pyramid (QVX and raster map roads).
TEST_F(DemoMapExportTest, PyramidBaseTilesShowTheMap)
{
    if (qgetenv("DISPLAY").isEmpty())
        GTEST_SKIP() << "needs an X server";
    TempFolder out("demopyramid");
    const std::string folderText = out.path().string() + "/";
    const BBox2D area = demo::demoArea();
    // Around the crossing of the map's two roads.
    const P2D c(area.min.x + 4660, area.min.y + 6790);
    BBox2D box(P2D(c.x - 1000, c.y - 1000), P2D(c.x + 1000, c.y + 1000));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(
        section.exportTiles(256, 256, 1, &box, folderText, nullptr, 0, 0, nullptr, 0, nullptr, nullptr, nullptr, true));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.find("ERROR: loading file"), std::string::npos);
    // Tiles of 256 pixels at 2.5 m; the first one's south-west corner lies on the grid.
    const double u = 256 * 2.5 / Local2DMercatorTransform::metresPerDegree;
    const Local2DMercatorTransform transform;
    const double x0 = std::trunc(box.min.x / u) * u, y0 = std::trunc(box.min.y / u) * u;
    int checked = 0;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            PicturePtr tile
                = loadJpeg((folderText + "data_" + std::to_string(i) + "_" + std::to_string(j) + "_0.jpg").c_str());
            ASSERT_TRUE(tile) << i << "," << j;
            const BBox2D mercator(P2D(x0 + i * u, y0 + j * u), P2D(x0 + (i + 1) * u, y0 + (j + 1) * u));
            BBox2D mapBox;
            mapBox.extend(transform.fromMercator(mercator.min));
            mapBox.extend(transform.fromMercator(mercator.max));
            if (!area.contains(mapBox))
                continue;
            expectShowsTheMap(*tile, mapBox, 4, "pyramid tile " + std::to_string(i) + "," + std::to_string(j));
            ++checked;
        }
    EXPECT_GT(checked, 0);
}

} // namespace demo_map_export_test
