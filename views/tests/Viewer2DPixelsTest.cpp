// The 2D view's frame read back from its back buffer under Xvfb (Mesa llvmpipe): background, map
// tiles (of one image and of an image tile set), grid lines and scale bar where they belong.
#include "ViewTestSupport.h"

#include "engine3d/terrain/QuadTreeMediator.h"
#include "geoobjects/coords/CoordManager.h"
#include "mapdata/blob/blobContainer.h"
#include "resources/tests/Jpeg2000Fixtures.h"
#include "views/CoordGrid.h"
#include "views/ScaleInfo.h"

#include "testsupport/ImageFixtures.h"
#include "testsupport/TempFolder.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace viewer2_d_pixels_test {

using namespace viewtest;

namespace {

// The map: 4000 x 4000 units south-west of the product's area, 512 pixels of four quadrant colours.
constexpr double dataMinX = 3500000, dataMinY = 5400000, dataSize = 4000;
const Rgb northWest { 200, 60, 60 }, northEast { 60, 180, 60 }, southWest { 60, 60, 200 }, southEast { 200, 200, 200 };
const Rgb background { 236, 232, 220 };
const Rgb gridColour { 255, 255, 0 };

std::string writeMap(const TempFolder& folder)
{
    const int n = 512;
    jpeg2000fixtures::Bytes pixels;
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column) {
            const Rgb& c
                = row < n / 2 ? (column < n / 2 ? northWest : northEast) : (column < n / 2 ? southWest : southEast);
            pixels.insert(pixels.end(),
                { static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1]),
                    static_cast<unsigned char>(c[2]) });
        }
    const std::string path = folder.file("map.jp2");
    EXPECT_TRUE(jpeg2000fixtures::writeJpeg2000(path, n, n, 3, pixels, true, 4));
    return path;
}

TEST_F(View2DTest, TheFrameShowsBackgroundTilesGridLinesInGridColourAndTheScaleBar)
{
    TempFolder folder("view2d");
    const std::string map = writeMap(folder);
    ConfigManager* config = ConfigManager::instance();
    config->map2DGrid = 1;
    config->map2DMassstab = 1;
    config->gridColor = RGBAColor(1, 1, 0, 1);
    CoordGrid* grid = CoordGrid::createInstance();
    ScaleInfo* scale = ScaleInfo::createInstance();
    for (auto* overlay : { static_cast<QObject*>(grid), static_cast<QObject*>(scale) })
        ASSERT_NE(overlay, nullptr);
    grid->setCamera(&camera());
    grid->setDisplayManager(view->displayOpenGL());
    scale->setCamera(&camera());
    scale->setDisplayManager(view->displayOpenGL());
    ASSERT_TRUE(grid->fonts().isUsable()) << "the configured font (DejaVu Sans) through fontconfig";

    view->setBackground(RGBAColor(236 / 255.0f, 232 / 255.0f, 220 / 255.0f, 1));
    ASSERT_TRUE(
        view->setMapData(map.c_str(), P2D(dataMinX, dataMinY), P2D(dataMinX + dataSize, dataMinY + dataSize), false));
    // The whole map across the middle of the view: 13.3 units a pixel, x from 3499333 to 3504667.
    view->setStartView(P3D(dataMinX + dataSize / 2, dataMinY + dataSize / 2, 2000));
    PicturePtr picture;
    int complete = 0;
    ASSERT_TRUE(within([&] {
        picture = frame();
        complete = view->quadTreeMediator() && !view->quadTreeMediator()->isIncomplete() ? complete + 1 : 0;
        return complete >= 3;
    }));
    ASSERT_FALSE(view->isSetupPending());

    // Cells between the grid lines (500 units: every 37.5 pixels) in each quadrant, and beyond the map.
    struct Sample {
        const char* what;
        int x, y;
        Rgb colour;
        int tolerance;
    } samples[] = {
        { "north-west tile", 106, 94, northWest, 12 },
        { "north-east tile", 294, 94, northEast, 12 },
        { "south-west tile", 106, 206, southWest, 12 },
        { "south-east tile", 294, 206, southEast, 12 },
        { "background east of the map", 369, 206, background, 3 },
        { "background west of the map", 31, 206, background, 3 },
    };
    for (const Sample& s : samples) {
        const Rgb found = pixel(*picture, s.x, s.y);
        EXPECT_TRUE(near(found, s.colour, s.tolerance))
            << s.what << ": " << found[0] << "," << found[1] << "," << found[2];
    }

    // Grid lines: easting 3503000 at x 275, northing 5401000 at y 225 (rows from the top).
    const auto lineAt = [&](int x0, int y0, int dx, int dy) {
        for (int i = -1; i <= 1; ++i)
            if (near(pixel(*picture, x0 + i * dx, y0 + i * dy), gridColour, 40))
                return true;
        return false;
    };
    EXPECT_TRUE(lineAt(275, 206, 1, 0)) << "vertical line";
    EXPECT_TRUE(lineAt(294, 225, 0, 1)) << "horizontal line";
    EXPECT_FALSE(lineAt(294, 206, 1, 0)) << "no line inside a cell";
    EXPECT_FALSE(grid->leftLabelList().empty());
    EXPECT_FALSE(grid->bottomLabelList().empty());

    // The scale bar: a quarter view of 1333 m gives 1 km in ten segments of 7.5 pixels, 75 pixels
    // from x 15, its segments 4 pixels high just above row 14.
    const Rgb first = pixel(*picture, 18, 12), second = pixel(*picture, 26, 12), third = pixel(*picture, 33, 12);
    EXPECT_TRUE(near(first, Rgb { 255, 255, 255 }, 20)) << first[0];
    EXPECT_TRUE(near(second, Rgb { 0, 0, 0 }, 30)) << second[0];
    EXPECT_TRUE(near(third, Rgb { 255, 255, 255 }, 20)) << third[0];

    // Both overlays off: the cell of the scale bar shows the background.
    config->map2DGrid = 0;
    config->map2DMassstab = 0;
    picture = frame();
    EXPECT_TRUE(near(pixel(*picture, 26, 12), background, 3));
    EXPECT_FALSE(lineAt(275, 206, 1, 0));
}

// The grid in UTM and in MGRS: the same lines, the same metres. A line at ...01000 comes back from
// its geographic position a hair below the metre, which MGRS (truncating to the metre) must not
// print as ...00999.
TEST_F(View2DTest, MgrsGridLabelsNameTheSameMetresAsUtm)
{
    TempFolder folder("view2d");
    const std::string map = writeMap(folder);
    ConfigManager* config = ConfigManager::instance();
    config->map2DGrid = 1;
    CoordGrid* grid = CoordGrid::createInstance();
    ASSERT_NE(grid, nullptr);
    grid->setCamera(&camera());
    grid->setDisplayManager(view->displayOpenGL());
    ASSERT_TRUE(
        view->setMapData(map.c_str(), P2D(dataMinX, dataMinY), P2D(dataMinX + dataSize, dataMinY + dataSize), false));
    view->setStartView(P3D(dataMinX + dataSize / 2, dataMinY + dataSize / 2, 2000));
    CoordManager* coords = CoordManager::instance();
    const auto labelsIn = [&](int variant) {
        coords->setDisplayFormat(csUTM, variant);
        frame();
        std::map<int, QString> labels;
        for (const auto& list : { grid->leftLabelList(), grid->bottomLabelList() })
            for (const CoordGrid::Label& label : list)
                labels[label.first * 2 + (&list == &grid->leftLabelList() ? 0 : 1)] = label.second;
        return labels;
    };
    const std::map<int, QString> utm = labelsIn(0);
    const std::map<int, QString> mgrs = labelsIn(1);
    coords->setDisplayFormat(csGK, 2);
    ASSERT_FALSE(utm.empty());
    ASSERT_EQ(utm.size(), mgrs.size());
    for (const auto& [position, text] : utm) {
        ASSERT_EQ(mgrs.count(position), 1u) << position;
        // "32 509000" / "5401000" against "32U MU 09000..." / "32U MU ...01000".
        const QString utmMetres = text.right(5);
        const QString mgrsText = mgrs.at(position);
        const QString mgrsMetres = mgrsText.endsWith("...") ? mgrsText.mid(7, 5) : mgrsText.right(5);
        EXPECT_EQ(mgrsMetres.toStdString(), utmMetres.toStdString())
            << text.toStdString() << " / " << mgrsText.toStdString();
    }
}

// The same map as an image tile set: a grey root tile "3" and its four children (north-west "03",
// north-east "13", south-west "23", south-east "33") in the quadrants' colours, PNG tiles of 256
// pixels in a blob container.
std::string writeTileSet(const TempFolder& folder)
{
    const int n = 256;
    const auto png = [&](const imagefixtures::Bytes& pixels) {
        const std::string scratch = folder.file("tile.png");
        EXPECT_TRUE(imagefixtures::writePng(scratch, n, n, 3, pixels));
        return imagefixtures::readBytes(scratch);
    };
    const auto flat = [&](const Rgb& c) {
        return imagefixtures::flat(n, n,
            { static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1]), static_cast<unsigned char>(c[2]) });
    };
    // The root in a colour of its own: the view shows the children at this zoom.
    const imagefixtures::Bytes root = flat(Rgb { 120, 120, 120 });
    const std::pair<std::string, imagefixtures::Bytes> tiles[] = {
        { "tile_3.png", png(root) },
        { "tile_03.png", png(flat(northWest)) },
        { "tile_13.png", png(flat(northEast)) },
        { "tile_23.png", png(flat(southWest)) },
        { "tile_33.png", png(flat(southEast)) },
    };
    blobContainer container;
    EXPECT_TRUE(container.open(folder.file("tiles.blob").c_str(), 1, 0));
    EXPECT_TRUE(container.reserveBuckets(16));
    for (const auto& tile : tiles)
        EXPECT_TRUE(container.addEntry(
            tile.first.c_str(), tile.second.data(), static_cast<int>(tile.second.size()), false, false));
    EXPECT_TRUE(container.close());
    const std::string list = "tiles.blob\n";
    EXPECT_TRUE(imagefixtures::writeBytes(folder.file("tiles.lst"), imagefixtures::Bytes(list.begin(), list.end())));
    const std::string box = "X=\"" + std::to_string(static_cast<int>(dataMinX)) + "\" Y=\""
        + std::to_string(static_cast<int>(dataMinY)) + "\"/>\n";
    const std::string boxMax = "X=\"" + std::to_string(static_cast<int>(dataMinX + dataSize)) + "\" Y=\""
        + std::to_string(static_cast<int>(dataMinY + dataSize)) + "\"/>\n";
    const std::string xml = "<?xml version=\"1.0\"?>\n<QTF-File>\n<Width>512</Width>\n<Height>512</Height>\n"
                            "<Blobname>tiles.lst</Blobname>\n<TileFileExtension>png</TileFileExtension>\n"
                            "<TileFilePrefix>tile_</TileFilePrefix>\n"
                            "<ModelBBoxMin "
        + box + "<ModelBBoxMax " + boxMax + "<QTBBoxMin " + box + "<QTBBoxMax " + boxMax
        + "<TileWidth>256</TileWidth>\n<TileHeight>256</TileHeight>\n"
          "<MaxQuadtreeDepth>1</MaxQuadtreeDepth>\n</QTF-File>\n";
    const std::string path = folder.file("map.qtf");
    EXPECT_TRUE(imagefixtures::writeBytes(path, imagefixtures::Bytes(xml.begin(), xml.end())));
    return path;
}

TEST_F(View2DTest, AnImageTileSetShowsItsTilesWhereTheyBelong)
{
    TempFolder folder("view2d-tiles");
    const std::string map = writeTileSet(folder);
    ASSERT_TRUE(
        view->setMapData(map.c_str(), P2D(dataMinX, dataMinY), P2D(dataMinX + dataSize, dataMinY + dataSize), false));
    // Close to the middle (800 units above it: 4 units a pixel), where the root's 16 units a pixel
    // are too coarse and the children are drawn.
    view->setStartView(P3D(dataMinX + dataSize / 2, dataMinY + dataSize / 2, 800));
    struct Sample {
        const char* what;
        int x, y;
        Rgb colour;
    } samples[] = {
        { "north-west tile", 100, 75, northWest },
        { "north-east tile", 300, 75, northEast },
        { "south-west tile", 100, 225, southWest },
        { "south-east tile", 300, 225, southEast },
    };
    // The tiles arrive from the loader thread over a few frames.
    PicturePtr picture;
    const bool shown = within([&] {
        picture = frame();
        return std::all_of(std::begin(samples), std::end(samples),
            [&](const Sample& s) { return near(pixel(*picture, s.x, s.y), s.colour, 12); });
    });
    EXPECT_TRUE(shown);
    for (const Sample& s : samples) {
        const Rgb found = pixel(*picture, s.x, s.y);
        EXPECT_TRUE(near(found, s.colour, 12)) << s.what << ": " << found[0] << "," << found[1] << "," << found[2];
    }
}

// Grid labels, scale bar and data notice at the sizes the 2D view takes in the main window from
// 640x480 up: each inside the view, none over another.
TEST_F(View2DTest, GridLabelsScaleBarAndDataNoticeStandApartInsideTheView)
{
    TempFolder folder("view2d");
    const std::string map = writeMap(folder);
    ConfigManager* config = ConfigManager::instance();
    config->map2DGrid = 1;
    config->map2DMassstab = 1;
    VersionControl* product = VersionControl::instance();
    ASSERT_TRUE(product->setValue(QStringLiteral("CLVA"), QStringLiteral("Demodaten © Vermessung")));
    ASSERT_TRUE(product->setValue(QStringLiteral("DRAWCOPYRIGHT2D"), QStringLiteral("True")));
    CoordGrid* grid = CoordGrid::createInstance();
    ScaleInfo* scale = ScaleInfo::createInstance();
    grid->setCamera(&camera());
    grid->setDisplayManager(view->displayOpenGL());
    scale->setCamera(&camera());
    scale->setDisplayManager(view->displayOpenGL());
    ASSERT_TRUE(
        view->setMapData(map.c_str(), P2D(dataMinX, dataMinY), P2D(dataMinX + dataSize, dataMinY + dataSize), false));

    const QSize sizes[] = { QSize(282, 300), QSize(400, 300), QSize(702, 645), QSize(1242, 838) };
    const double heights[] = { 2000, 6000, 20000 }; // a grid of 100 m, 500 m and 2 km
    for (const QSize& size : sizes) {
        view->setFixedSize(size);
        ASSERT_TRUE(within([&] { return camera().width == size.width() && camera().height == size.height(); }))
            << size.width() << "x" << size.height();
        for (double height : heights) {
            view->setStartView(P3D(dataMinX + dataSize / 2, dataMinY + dataSize / 2, height));
            frame();
            frame();
            const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height()) + " at "
                + std::to_string(static_cast<int>(height));
            const BBox2D inside(P2D(0, 0), P2D(size.width(), size.height()));
            BBox2D bar;
            ASSERT_TRUE(scale->occupiedBox(bar)) << at;
            ASSERT_TRUE(view->noticeLabel()) << at;
            const BBox2D notice = view->noticeBox();
            EXPECT_TRUE(inside.contains(bar)) << at << ": the scale bar";
            EXPECT_TRUE(inside.contains(notice)) << at << ": the data notice";
            EXPECT_TRUE(bar.isDisjoint(notice)) << at;
            const std::vector<BBox2D>& labels = grid->shownLabelBoxes();
            EXPECT_FALSE(labels.empty()) << at;
            for (std::size_t i = 0; i < labels.size(); ++i) {
                const BBox2D& label = labels[i];
                EXPECT_TRUE(inside.contains(label)) << at << ": label " << i;
                const bool onBar = label.min.x < bar.max.x && bar.min.x < label.max.x && label.min.y < bar.max.y
                    && bar.min.y < label.max.y;
                const bool onNotice = label.min.x < notice.max.x && notice.min.x < label.max.x
                    && label.min.y < notice.max.y && notice.min.y < label.max.y;
                EXPECT_FALSE(onBar) << at << ": label " << i << " on the scale bar";
                EXPECT_FALSE(onNotice) << at << ": label " << i << " on the data notice";
                for (std::size_t j = 0; j < i; ++j) {
                    const BBox2D& other = labels[j];
                    const bool onOther = label.min.x < other.max.x && other.min.x < label.max.x
                        && label.min.y < other.max.y && other.min.y < label.max.y;
                    EXPECT_FALSE(onOther) << at << ": labels " << j << " and " << i;
                }
            }
        }
    }
    product->setValue(QStringLiteral("DRAWCOPYRIGHT2D"), QStringLiteral("False"));
    config->map2DGrid = 0;
    config->map2DMassstab = 0;
}

} // namespace

} // namespace viewer2_d_pixels_test
