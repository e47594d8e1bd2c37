/*
 * Checks ElevationModel in two uses: a grid of samples handed over in memory, and a header file
 * whose tiles are read when heights are asked for. Tests on tiles mostly build an
 * ElevationDataSet, which writes the tile files and the header to a temporary folder and also
 * works out, without the model, the heights to expect. The order is to write the tiles and the
 * header, load, and then query. Sample rows count upwards from the lowest y while tile rows count
 * downwards from the top, so the tests convert between the two. Capture holds printed messages for
 * comparison.
 */
#include "engine3d/core/ElevationModel.h"
#include "engine3d/imagefiles/PictureOps.h"

#include "resources/tests/Jpeg2000Fixtures.h"
#include "testsupport/HeightfieldFixtures.h"
#include "testsupport/ImageFixtures.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>

namespace elevation_model_test {

namespace {

// A 3 x 2 grid over (0, 0)-(200, 100): heights rise by 1 per map unit in x and by 1000 from the lower
// row to the upper one.
ElevationModel& slopedModel(ElevationModel& model)
{
    // The first three samples are the row at the lowest y. ASSERT needs a function returning void,
    // so a refused grid is recorded here and the calling test goes on.
    EXPECT_TRUE(model.setSamples(BBox2D(P2D(0, 0), P2D(200, 100)), 3, 2, { 0, 100, 200, 1000, 1100, 1200 }));
    return model;
}

// Worked example: (100, 25) lies on the middle column, a quarter of the way up, so the height is
// 100 + 0.25 * 1000 = 350. For the point just left of the area, continuing the slope would give
// -0.0000005, which the tolerance of 1e-9 rejects.
TEST(ElevationModel, HeightsAreBilinearBetweenTheSamples)
{
    ElevationModel model;
    slopedModel(model);
    struct Case {
        double x, y, height;
    };
    const Case cases[] = {
        { 0, 0, 0 }, { 200, 0, 200 }, { 0, 100, 1000 }, { 200, 100, 1200 }, // corners
        { 100, 0, 100 }, { 50, 0, 50 }, { 150, 100, 1150 }, // along the rows
        { 0, 50, 500 }, { 100, 25, 350 }, { 175, 75, 925 }, // inside
        { -0.0000005, 0, 0 }, // in the 1e-6 band
    };
    for (const Case& c : cases)
        EXPECT_NEAR(model.heightAt(c.x, c.y), c.height, 1e-9) << c.x << ", " << c.y;
}

TEST(ElevationModel, OutsideTheAreaAndWithoutSamplesTheHeightIsZero)
{
    ElevationModel model;
    EXPECT_TRUE(model.isEmpty());
    EXPECT_EQ(model.heightAt(10, 10), 0.0);
    slopedModel(model);
    // Each point lies outside by more than the 1e-6 band, and the nearest edge heights are far
    // from zero, so a model that clamped to the edge would fail here.
    for (const P2D& p : { P2D(-1, 50), P2D(201, 50), P2D(100, -0.01), P2D(100, 100.01) })
        EXPECT_EQ(model.heightAt(p.x, p.y), 0.0) << p.x << ", " << p.y;
    model.clear();
    EXPECT_EQ(model.heightAt(100, 50), 0.0);
}

TEST(ElevationModel, GridsThatDoNotFitTheirAreaAreRefused)
{
    ElevationModel model;
    slopedModel(model);
    // A 2 x 2 grid needs four samples and gets three. The model was filled before, so the next
    // check shows that a refusal also drops the earlier grid.
    EXPECT_FALSE(model.setSamples(BBox2D(P2D(0, 0), P2D(10, 10)), 2, 2, { 1, 2, 3 }));
    EXPECT_TRUE(model.isEmpty()) << "a refused grid leaves no stale samples";
    // Two columns need an area with some width, as they would otherwise share one x.
    EXPECT_FALSE(model.setSamples(BBox2D(P2D(5, 0), P2D(5, 10)), 2, 2, { 1, 2, 3, 4 }));
    // A default-constructed box is refused even for one sample, unlike the single-point box
    // further down.
    EXPECT_FALSE(model.setSamples(BBox2D(), 1, 1, { 7 }));
    EXPECT_FALSE(model.setSamples(BBox2D(P2D(0, 0), P2D(1, 1)), 0, 3, {}));

    // One sample covers its whole area, also when that area is a single point.
    ASSERT_TRUE(model.setSamples(BBox2D(P2D(5, 5), P2D(5, 5)), 1, 1, { 42 }));
    EXPECT_EQ(model.heightAt(5, 5), 42.0);
    ASSERT_TRUE(model.setSamples(BBox2D(P2D(0, 0), P2D(10, 10)), 1, 1, { 42 }));
    EXPECT_EQ(model.heightAt(3, 7), 42.0);
}

TEST(ElevationModel, TheProcessWideModelIsOne)
{
    EXPECT_EQ(ElevationModel::instance(), ElevationModel::instance());
}

} // namespace

namespace {

using Bytes = std::vector<unsigned char>;

// A grid of width x height samples over an area of 2000 x 1500 map units, cut into tilesX x tilesY
// tile files: the smooth surface of the terrain fixtures, as each tile kind stores it.
struct ElevationDataSet {
    static constexpr int width = 48, height = 40, tilesX = 3, tilesY = 2;
    // Both divisions come out even: 48 / 3 makes tiles 16 samples wide and 40 / 2 makes them 20
    // high. With a remainder, writeTile would leave the last columns or rows of the grid out of
    // every tile.
    static constexpr int tileWidth = width / tilesX, tileHeight = height / tilesY;
    static constexpr double minX = 501000, minY = 5402000, maxX = 503000, maxY = 5403500;

    // Selects how a sample is stored: 1 puts four bits in each of three colour channels, 2 puts a
    // high and a low byte in the first two channels, 3 writes plain floats.
    int version;
    // With 1 the image tiles are JPEG 2000, otherwise TIFF. Version 3 writes float files whatever
    // this says.
    int fileFormat;
    TempFolder folder { "elevation" };
    heightfieldfixtures::Surface surface;

    ElevationDataSet(int version, int fileFormat = 0)
        : version(version)
        , fileFormat(fileFormat)
    {
    }

    // The first and last samples lie on the edges of the area, so 48 columns make 47 steps of
    // about 42.6 units. Dividing by width instead would shift each column but the first.
    static double xOf(int c) { return minX + c * (maxX - minX) / (width - 1); }
    static double yOf(int r) { return minY + r * (maxY - minY) / (height - 1); }
    // The sample as the tile kind keeps it.
    double stored(int c, int r) const
    {
        // The surface takes offsets from the lower left corner, not map coordinates.
        const double h = surface.height(xOf(c) - minX, yOf(r) - minY);
        if (version == 3)
            return static_cast<float>(h);
        // The image kinds hold whole numbers only, so the comparison value has to be rounded in
        // the same way as the written one.
        return std::round(h);
    }
    std::string base() const { return folder.file("dgm"); }
    std::string header(const std::string& body) const
    {
        const std::string path = folder.file("hoehe.mpf");
        imagefixtures::writeBytes(path, Bytes(body.begin(), body.end()));
        return path;
    }
    std::string standardHeader() const
    {
        // Resolution and parts are literals here and must be changed together with width, height,
        // tilesX and tilesY. The base name is a full path, so these tests need no base path in the
        // model.
        return header("# elevation\n[BASENAME]\n" + base() + "\n[RESOLUTION]\n48 40\n[PARTS]\n3 2\n[GK_KOORDINATEN]\n("
            + std::to_string(minX) + "," + std::to_string(minY) + ") (" + std::to_string(maxX) + ","
            + std::to_string(maxY) + ")\n(0,0)\n[FILEFORMAT]\n" + std::to_string(fileFormat) + "\n[VERSION]\n"
            + std::to_string(version) + "\n[COORDSYSTEM]\ncsUTM\n[ZONE]\n32\n");
    }
    // The tile file of a column and a row counted from the top.
    bool writeTile(int column, int row) const
    {
        // Name and extension must match what the model derives from the header, or the tile counts
        // as missing.
        const std::string name = base() + "." + tileLevelSuffix(column, row, 0)
            + (version == 3           ? ".dat"
                    : fileFormat == 1 ? ".jpc"
                                      : ".tiff");
        // Rows of the tile from its top; the tile's sample rows count from its bottom.
        Bytes rgb;
        Bytes floats;
        for (int y = 0; y < tileHeight; ++y) {
            // Turns a row counted from the top into a sample row counted from the bottom. Tile row
            // 0 with y = 0 gives 20 + 19 = 39, the top of the grid; tile row 1 with y = 19 gives
            // 0.
            const int r = (tilesY - 1 - row) * tileHeight + (tileHeight - 1 - y);
            for (int x = 0; x < tileWidth; ++x) {
                const int c = column * tileWidth + x;
                // The surface must not be negative, since converting a negative double to unsigned
                // is undefined. Version 1 also keeps only the low 12 bits, so its heights have to
                // stay below 4096.
                const auto h = static_cast<unsigned>(stored(c, r));
                // Each channel carries four bits in its upper half, and adding 8 puts the value in
                // the middle of its step of 16. Height 1234 is 4, 13, 2 in base 16 and becomes 72,
                // 216, 40. Version 2 stores the same height as 4, 210, 0, because 4 * 256 + 210 =
                // 1234.
                if (version == 1)
                    rgb.insert(rgb.end(),
                        { static_cast<unsigned char>(((h >> 8) & 15) * 16 + 8),
                            static_cast<unsigned char>(((h >> 4) & 15) * 16 + 8),
                            static_cast<unsigned char>((h & 15) * 16 + 8) });
                else if (version == 2)
                    rgb.insert(
                        rgb.end(), { static_cast<unsigned char>(h >> 8), static_cast<unsigned char>(h & 255), 0 });
            }
        }
        if (version == 3) {
            // Bottom row first.
            for (int y = 0; y < tileHeight; ++y)
                for (int x = 0; x < tileWidth; ++x) {
                    const float v
                        = static_cast<float>(stored(column * tileWidth + x, (tilesY - 1 - row) * tileHeight + y));
                    unsigned char b[4];
                    // Copies the float in the byte order of the machine running the test.
                    std::memcpy(b, &v, 4);
                    floats.insert(floats.end(), b, b + 4);
                }
            return imagefixtures::writeBytes(name, floats);
        }
        if (fileFormat == 1)
            return jpeg2000fixtures::writeJpeg2000(name, tileWidth, tileHeight, 3, rgb, false);
        return imagefixtures::writeTiff(name, tileWidth, tileHeight, 3, rgb);
    }
    bool writeAllTiles() const
    {
        bool ok = true;
        // The call stands before "&& ok" so that the remaining tiles are still written after one
        // has failed.
        for (int row = 0; row < tilesY; ++row)
            for (int column = 0; column < tilesX; ++column)
                ok = writeTile(column, row) && ok;
        return ok;
    }
    // Bilinear between the stored samples, as the model must answer.
    double expected(double x, double y) const
    {
        // Position in sample steps: x = 502000 gives 0.5 * 47 = 23.5, so columns 23 and 24 count
        // half each. Points must lie inside the area, as the cast to int cuts towards zero and
        // nothing here guards against negative indices.
        const double gx = (x - minX) / (maxX - minX) * (width - 1);
        const double gy = (y - minY) / (maxY - minY) * (height - 1);
        const int c = std::min(static_cast<int>(gx), width - 1);
        const int r = std::min(static_cast<int>(gy), height - 1);
        const double fx = gx - c, fy = gy - r;
        // At the maximum edge there is no next sample, so the last one stands in for it. Its
        // weight is zero there, and the clamp only keeps the index in range.
        const int c1 = std::min(c + 1, width - 1), r1 = std::min(r + 1, height - 1);
        return (1 - fx) * ((1 - fy) * stored(c, r) + fy * stored(c, r1))
            + fx * ((1 - fy) * stored(c1, r) + fy * stored(c1, r1));
    }
};

// Takes what a call writes to a standard stream.
class Capture {
public:
    // The stream's buffer is swapped for that of text and the old one is kept. text must stay
    // declared before old, since members are initialized in declaration order and old's
    // initializer already uses text.
    explicit Capture(std::ostream& stream)
        : stream(stream)
        , old(stream.rdbuf(text.rdbuf()))
    {
    }
    // Runs before text is destroyed, so the stream never points to a dead buffer. It also puts the
    // stream back when a failed ASSERT leaves the test early.
    ~Capture() { stream.rdbuf(old); }
    std::string str() const { return text.str(); }

private:
    std::ostream& stream;
    std::ostringstream text;
    std::streambuf* old;
};

TEST(ElevationModelTiles, EveryTileKindGivesTheStoredSurface)
{
    struct Case {
        const char* name;
        int version;
        int fileFormat;
    };
    const Case cases[] = { { "12-bit TIFF tiles", 1, 0 }, { "16-bit TIFF tiles", 2, 0 },
        { "16-bit JPEG 2000 tiles", 2, 1 }, { "float tiles", 3, 0 } };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ElevationDataSet data(k.version, k.fileFormat);
        ASSERT_TRUE(data.writeAllTiles());
        ElevationModel model;
        ASSERT_TRUE(model.load(data.standardHeader().c_str()));
        EXPECT_EQ(model.gridWidth(), 48);
        EXPECT_EQ(model.tileCountY(), 2);
        // Every sample, then points between them, against the surface as stored.
        for (int r = 0; r < data.height; r += 3)
            for (int c = 0; c < data.width; c += 5)
                ASSERT_DOUBLE_EQ(model.sampleAt(c, r), data.stored(c, r)) << c << ", " << r;
        // Some fractions fall between tiles: 0.33 * 47 = 15.51 lies between columns 15 and 16, and
        // 0.5 * 39 = 19.5 between rows 19 and 20. At 1.0 the point sits exactly on the maximum
        // edge, which still belongs to the area.
        for (double fx : { 0.0, 0.07, 0.33, 0.5, 0.71, 0.999, 1.0 })
            for (double fy : { 0.0, 0.21, 0.5, 0.64, 0.98, 1.0 }) {
                const double x = data.minX + fx * (data.maxX - data.minX);
                const double y = data.minY + fy * (data.maxY - data.minY);
                EXPECT_NEAR(model.heightAt(P2D(x, y)), data.expected(x, y), 1e-6) << fx << ", " << fy;
                // And the surface itself, within the sampling error of a 42 x 38 unit grid.
                EXPECT_NEAR(model.heightAt(x, y), data.surface.height(x - data.minX, y - data.minY), 3.0);
            }
        EXPECT_EQ(model.heightAt(P2D(data.minX - 1, data.minY)), 0.0) << "outside the area";
    }
}

TEST(ElevationModelTiles, FourSamplesReadAcrossTileBordersAndClampAtTheGrid)
{
    ElevationDataSet data(2);
    ASSERT_TRUE(data.writeAllTiles());
    ElevationModel model;
    ASSERT_TRUE(model.load(data.standardHeader().c_str()));
    struct Case {
        int c, r;
    };
    // Inside a tile, on a tile's last column and row, and at the grid's last sample.
    const Case cases[] = { { 3, 4 }, { 15, 4 }, { 3, 19 }, { 15, 19 }, { 47, 39 }, { 47, 10 }, { -2, -3 } };
    for (const Case& k : cases) {
        double s[4];
        model.fourSamples(k.c, k.r, s);
        // The index is clamped first and its neighbour is taken from the clamped value. For (-2,
        // -3) that gives the cell from (0, 0) to (1, 1), not four copies of the corner sample.
        const int c = std::clamp(k.c, 0, 47), r = std::clamp(k.r, 0, 39);
        const int c1 = std::min(c + 1, 47), r1 = std::min(r + 1, 39);
        // The four values go round the cell: lower left, upper left, upper right, lower right.
        // Code that blends them depends on this order.
        EXPECT_EQ(s[0], data.stored(c, r)) << k.c << ", " << k.r;
        EXPECT_EQ(s[1], data.stored(c, r1)) << k.c << ", " << k.r;
        EXPECT_EQ(s[2], data.stored(c1, r1)) << k.c << ", " << k.r;
        EXPECT_EQ(s[3], data.stored(c1, r)) << k.c << ", " << k.r;
    }
    EXPECT_EQ(model.heightAt(P2D(data.maxX, data.maxY)), data.stored(47, 39)) << "the maximum corner";
}

TEST(ElevationModelTiles, TheCacheKeepsTheTwelveTilesUsedLast)
{
    // 16 tiles of 4 x 4 samples in a 4 x 4 layout.
    TempFolder folder("elevation");
    const std::string base = folder.file("t");
    std::string header = "[BASENAME]\n" + base
        + "\n[RESOLUTION]\n16 16\n[PARTS]\n4 4\n[GK_KOORDINATEN]\n(0,0)\n(15,15)\n(0,0)\n[VERSION]\n3\n";
    imagefixtures::writeBytes(folder.file("h.mpf"), Bytes(header.begin(), header.end()));
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            Bytes bytes;
            for (int i = 0; i < 16; ++i) {
                // All 16 samples of a tile are equal and tell its position, such as 201 for column
                // 2, row 1, so a wrong tile shows up in the value.
                const float v = static_cast<float>(100 * column + row);
                unsigned char b[4];
                std::memcpy(b, &v, 4);
                bytes.insert(bytes.end(), b, b + 4);
            }
            ASSERT_TRUE(imagefixtures::writeBytes(base + "." + tileLevelSuffix(column, row, 0) + ".dat", bytes));
        }
    ElevationModel model;
    ASSERT_TRUE(model.load(folder.file("h.mpf").c_str()));
    // Tile (column, row from the top) holds 100 column + row everywhere.
    auto visit = [&](int column, int row) {
        // Asks for one sample inside the tile, so a visit touches this tile alone. Tile (0, 3) is
        // the lowest row and is reached through sample (1, 1).
        EXPECT_EQ(model.sampleAt(column * 4 + 1, (3 - row) * 4 + 1), 100 * column + row);
    };
    // The thirteen visits run from (0, 0) to (0, 3), one more than the cache holds.
    for (int i = 0; i < 13; ++i)
        visit(i % 4, i / 4);
    auto tiles = model.cachedTiles();
    ASSERT_EQ(tiles.size(), 12u);
    EXPECT_EQ(tiles.front(), std::make_pair(0, 3)) << "the newest first";
    EXPECT_EQ(std::count(tiles.begin(), tiles.end(), std::make_pair(0, 0)), 0) << "the oldest went";
    // After the first eviction (1, 0) is the oldest tile. Without the move to the front, the next
    // new tile would push it out instead of (2, 0).
    visit(1, 0); // used again: to the front
    visit(3, 3); // a new one evicts the least recently used, (2, 0)
    tiles = model.cachedTiles();
    EXPECT_EQ(tiles[0], std::make_pair(3, 3));
    EXPECT_EQ(tiles[1], std::make_pair(1, 0));
    EXPECT_EQ(std::count(tiles.begin(), tiles.end(), std::make_pair(2, 0)), 0);
    model.clearCache();
    EXPECT_TRUE(model.cachedTiles().empty());
}

TEST(ElevationModelTiles, FloatSamplesBelowMinus5000AreNoData)
{
    TempFolder folder("elevation");
    const std::string header
        = "[RESOLUTION]\n2 1\n[PARTS]\n1 1\n[GK_KOORDINATEN]\n(0,0)\n(10,10)\n(0,0)\n[VERSION]\n3\n";
    imagefixtures::writeBytes(folder.file("g.hdr"), Bytes(header.begin(), header.end()));
    Bytes bytes;
    // One value on each side of the limit: the first reads as zero, the second stays a real,
    // though very low, height.
    for (float v : { -5000.5f, -4999.0f }) {
        unsigned char b[4];
        std::memcpy(b, &v, 4);
        bytes.insert(bytes.end(), b, b + 4);
    }
    // Without "[BASENAME]" the tiles are named after the header.
    ASSERT_TRUE(imagefixtures::writeBytes(folder.file("g.aaaaa.dat"), bytes));
    ElevationModel model;
    ASSERT_TRUE(model.load(folder.file("g.hdr").c_str()));
    EXPECT_EQ(model.sampleAt(0, 0), 0.0);
    EXPECT_EQ(model.sampleAt(1, 0), -4999.0);
}

TEST(ElevationModelTiles, ATileThatCannotLoadGivesZeroAndIsReportedOnce)
{
    ElevationDataSet data(2);
    ASSERT_TRUE(data.writeAllTiles());
    // Tile (1, 0) goes missing, tile (2, 1) has the wrong size.
    std::filesystem::remove(data.base() + "." + tileLevelSuffix(1, 0, 0) + ".tiff");
    // The model expects 16 x 20 samples in a tile; this image opens as a TIFF but has only 8 x 8.
    ASSERT_TRUE(imagefixtures::writeTiff(
        data.base() + "." + tileLevelSuffix(2, 1, 0) + ".tiff", 8, 8, 3, imagefixtures::flat(8, 8, { 1, 2, 3 })));
    ElevationModel model;
    ASSERT_TRUE(model.load(data.standardHeader().c_str()));
    // Starts after load, so only messages from the lookups are counted.
    Capture errors(std::cerr);
    // Column 20 / 16 gives tile column 1, and row 30 lies in the upper half, tile row 0. The next
    // lookup hits the same missing tile and must stay silent, while (40, 5) falls in the wrongly
    // sized tile (2, 1).
    EXPECT_EQ(model.sampleAt(20, 30), 0.0);
    EXPECT_EQ(model.sampleAt(21, 31), 0.0);
    EXPECT_EQ(model.sampleAt(40, 5), 0.0);
    EXPECT_EQ(model.sampleAt(5, 5), data.stored(5, 5)) << "the other tiles answer";
    const std::string text = errors.str();
    // Three failed lookups but two lines, one for each broken tile.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_NE(text.find("Couldn't load elevation tile " + data.base() + ".abaaa.tiff"), std::string::npos) << text;
    // It is asked for again: once it is there, it answers.
    ASSERT_TRUE(data.writeTile(1, 0));
    EXPECT_EQ(model.sampleAt(20, 30), data.stored(20, 30));
}

// A path that is a folder opens as a file and fails at its first read: the read stream's error came
// through heightAt as an exception and ended the program.
TEST(ElevationModelTiles, ATileOrHeaderThatIsAFolderIsNotLoaded)
{
    struct Case {
        const char* name;
        int version;
        int fileFormat;
        const char* extension;
    };
    const Case cases[]
        = { { "float tiles", 3, 0, ".dat" }, { "TIFF tiles", 2, 0, ".tiff" }, { "JPEG 2000 tiles", 2, 1, ".jpc" } };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ElevationDataSet data(k.version, k.fileFormat);
        ASSERT_TRUE(data.writeAllTiles());
        const std::string tile = data.base() + "." + tileLevelSuffix(1, 0, 0) + k.extension;
        std::filesystem::remove(tile);
        // The folder takes the tile's exact name, so the file has to be removed first.
        std::filesystem::create_directory(tile);
        ElevationModel model;
        ASSERT_TRUE(model.load(data.standardHeader().c_str()));
        Capture errors(std::cerr);
        EXPECT_EQ(model.sampleAt(20, 30), 0.0);
        // The point lies at sample (21, 31), well inside tile (1, 0), so rounding in the
        // coordinates cannot bring in a neighbouring tile.
        EXPECT_EQ(model.heightAt(P2D(data.xOf(21), data.yOf(31))), 0.0);
        double four[4] = { -1, -1, -1, -1 };
        // An exception leaving this call would fail the test, as nothing here catches it.
        model.fourSamples(20, 30, four);
        EXPECT_EQ(model.sampleAt(5, 5), data.stored(5, 5)) << "the other tiles answer";
        const auto cached = model.cachedTiles();
        EXPECT_EQ(std::count(cached.begin(), cached.end(), std::make_pair(1, 0)), 0) << "the folder is not cached";
        EXPECT_NE(errors.str().find("Couldn't load elevation tile " + tile), std::string::npos) << errors.str();
        // The next lookup tries again.
        std::filesystem::remove(tile);
        ASSERT_TRUE(data.writeTile(1, 0));
        EXPECT_EQ(model.sampleAt(20, 30), data.stored(20, 30));
    }
    TempFolder folder("elevation");
    std::filesystem::create_directory(folder.file("hoehe.mpf"));
    ElevationModel model;
    Capture errors(std::cerr);
    EXPECT_FALSE(model.load(folder.file("hoehe.mpf").c_str()));
    // A folder gives the same message as a header that does not exist.
    EXPECT_EQ(errors.str(), "Couldn't open mpf file: " + folder.file("hoehe.mpf") + "\n");
}

TEST(ElevationModelHeader, LinesKeysAndChecks)
{
    struct Case {
        const char* name;
        std::string body;
        bool loads;
        const char* error; // on the standard error stream
        const char* output; // on the standard output
    };
    // These three sections are enough for a header to load. No tile files exist in this test, so
    // loading must neither need them nor complain about them.
    const std::string parts = "[PARTS]\n1 1\n", resolution = "[RESOLUTION]\n4 4\n",
                      area = "[GK_KOORDINATEN]\n(0,0)\n(3,3)\n(0,0)\n";
    // The checks run in the order parts, resolution, area, and only the first failure is reported.
    // In the too wide area each corner is finite, but the width of 2e308 exceeds the largest
    // double. Five parts across four columns would leave a tile without samples and count as a
    // parts error. The warning quotes the stray line with its line end, which is why the text
    // breaks before "<<".
    const Case cases[] = {
        { "complete", parts + resolution + area, true, "", "" },
        { "values on the key's line are no key", "[PARTS] 1 1\n" + resolution + area, false,
            "Error: Couldn't read # of Parts.\n", "" },
        { "neither parts nor resolution", area, false, "Error: Couldn't read # of Parts.\n", "" },
        { "no resolution", parts + area, false, "Error: Couldn't read Resolution.\n", "" },
        { "no area", parts + resolution, false, "Error: Couldn't read GK_KOORDINATEN.\n", "" },
        { "an infinite area", parts + resolution + "[GK_KOORDINATEN]\n(-inf,0)\n(inf,3)\n(0,0)\n", false,
            "Error: Couldn't read GK_KOORDINATEN.\n", "" },
        { "an area too wide for a double", parts + resolution + "[GK_KOORDINATEN]\n(-1e308,0)\n(1e308,3)\n(0,0)\n",
            false, "Error: Couldn't read GK_KOORDINATEN.\n", "" },
        { "an undefined area", parts + resolution + "[GK_KOORDINATEN]\n(0,nan)\n(3,3)\n(0,0)\n", false,
            "Error: Couldn't read GK_KOORDINATEN.\n", "" },
        { "an area without width", parts + resolution + "[GK_KOORDINATEN]\n(1,0)\n(1,3)\n(0,0)\n", false,
            "Error: Couldn't read GK_KOORDINATEN.\n", "" },
        { "zero parts", "[PARTS]\n0 1\n" + resolution + area, false, "Error: Couldn't read # of Parts.\n", "" },
        { "more parts than samples", "[PARTS]\n5 1\n" + resolution + area, false, "Error: Couldn't read # of Parts.\n",
            "" },
        { "a stray line", "hello\n" + parts + resolution + area, true, "", "WARNING: Cannot parse >>hello\n<< !!\n" },
        { "Windows line ends",
            "[PARTS]\r\n1 1\r\n[RESOLUTION]\r\n4 4\r\n[GK_KOORDINATEN]\r\n(0, 0)\r\n(3, 3)\r\n(0,0)\r\n", true, "",
            "" },
        { "values on one line", "[RESOLUTION]\n4\n4\n" + parts + "[GK_KOORDINATEN]\n(0,0) (3,3) (0,0)\n", true, "",
            "" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TempFolder folder("header");
        imagefixtures::writeBytes(folder.file("h.mpf"), Bytes(k.body.begin(), k.body.end()));
        ElevationModel model;
        Capture errors(std::cerr);
        Capture output(std::cout);
        EXPECT_EQ(model.load(folder.file("h.mpf").c_str()), k.loads);
        EXPECT_EQ(errors.str(), k.error);
        EXPECT_EQ(output.str(), k.output);
        // A loaded header alone makes the model non-empty, before any tile has been read.
        EXPECT_EQ(model.isEmpty(), !k.loads);
        if (k.loads) {
            EXPECT_EQ(model.area().max.x, 3.0);
            EXPECT_EQ(model.gridHeight(), 4);
        }
    }
}

TEST(ElevationModelHeader, NamesComeFromTheBasePathAndTheBaseName)
{
    TempFolder folder("header");
    const std::string body
        = "[BASENAME]\ndgm\n[PARTS]\n30 30\n[RESOLUTION]\n900 900\n[GK_KOORDINATEN]\n(0,0)\n(1,1)\n(0,0)\n";
    imagefixtures::writeBytes(folder.file("h.mpf"), Bytes(body.begin(), body.end()));
    ElevationModel model;
    Capture errors(std::cerr);
    // Relies on the working directory of the test run having no h.mpf.
    EXPECT_FALSE(model.load("h.mpf")) << "not found without the base path";
    EXPECT_EQ(errors.str(), "Couldn't open mpf file: h.mpf\n");
    // The text passed here is gone at the end of the statement, so the model needs its own copy
    // for the load that follows. The path is given with its closing slash.
    model.setBasePath((folder.path().string() + "/").c_str());
    ASSERT_TRUE(model.load("h.mpf"));
    EXPECT_EQ(model.tileBaseName(), folder.path().string() + "/dgm");
    // The suffix has two letters for the column, two for the row and one for the level, counting
    // from a. Row 27 is 1 * 26 + 1 and becomes "bb", column 0 becomes "aa". A header without a
    // version or file format leads to .tiff.
    EXPECT_EQ(model.tileFileName(0, 27), folder.path().string() + "/dgm.aabba.tiff");
    // Null takes the base path away again, and the short name is no longer found.
    model.setBasePath(nullptr);
    EXPECT_FALSE(model.load("h.mpf"));
}

TEST(ElevationModelTiles, TheReadOutThreadAndTheGuiThreadShareTheModel)
{
    ElevationDataSet data(3);
    ASSERT_TRUE(data.writeAllTiles());
    ElevationModel model;
    ASSERT_TRUE(model.load(data.standardHeader().c_str()));
    // Two threads walking different rows keep evicting each other's last tile.
    std::atomic<int> wrong { 0 };
    auto walk = [&](double fy) {
        for (int round = 0; round < 200; ++round)
            for (double fx = 0; fx <= 1.0; fx += 0.1) {
                const double x = data.minX + fx * (data.maxX - data.minX);
                const double y = data.minY + fy * (data.maxY - data.minY);
                // expected only reads the data set, so both threads can use it without a lock.
                if (std::fabs(model.heightAt(x, y) - data.expected(x, y)) > 1e-6)
                    ++wrong;
                // Clears after each point in rounds 0, 50, 100 and 150, so tiles are dropped and
                // read again while the other thread may be using them.
                if (round % 50 == 0)
                    model.clearCache();
            }
    };
    // 0.1 * 39 = 3.9 keeps this thread in the lower tile row, and 0.9 * 39 = 35.1 keeps the other
    // in the upper one.
    std::thread readOut(walk, 0.1);
    walk(0.9);
    // The walk refers to local variables of this test, so the thread must end before they do and
    // before the count is read.
    readOut.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace

} // namespace elevation_model_test
