/*
 * Drives CFileManager over tile sets that each test writes into its own temporary folder. Most
 * tests pack encoded tiles into a container or blob set, write a configuration that leads to it,
 * open that through the manager and compare the pixels of single tiles with expected bytes. All
 * reads go through the fixture's read, which waits for the answer, so a request that is not
 * answered fails its test. In the case tables an empty expected vector stands for a read that must
 * deliver nothing. The list file and the configuration have to agree on names, since the tile name
 * is put between prefix and extension.
 */
#include "engine3d/imagefiles/JpegFiles.h"
#include "mapdata/blob/blobContainer.h"
#include "mapdata/blob/blobObject.h"
#include "mapdata/tests/BlobTestSupport.h"
#include "resources/files/CFileManager.h"
#include "resources/files/CImageFileResourceBLOBPNE.h"
#include "resources/files/CImageFileResourceQTF.h"
#include "resources/imaging/ChannelConversion.h"

#include "ImageRequests.h"
#include "Jpeg2000Fixtures.h"
#include "testsupport/ImageFixtures.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace image_tile_set_test {

namespace {

using imagefixtures::Bytes;
using Handle = CFileManager::Handle;
using Entries = std::vector<std::pair<std::string, Bytes>>;

// A file that cannot be opened gives an empty vector and no failure of its own, so callers notice
// it through the bytes.
Bytes readAll(const std::string& path)
{
    // Binary mode keeps image bytes from being altered by line end translation.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes textBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

Bytes converted(const Bytes& pixels, int channels, int toChannels)
{
    // The pixel count follows from the buffer: 16 x 12 grey gives 192 / 1 = 192 pixels and,
    // converted to three channels, 576 bytes out.
    const int count = static_cast<int>(pixels.size() / channels);
    Bytes out(static_cast<size_t>(count) * toChannels);
    channelConverterFromBytes(channels, toChannels)(channels, toChannels, count, pixels.data(), out.data());
    return out;
}

// The settings of an image tile set configuration.
struct QtfSettings {
    // Serves as the end of the entry names and as the text that selects the tile kind, in the case
    // written here.
    std::string extension = "png";
    std::string blobName = "tiles.lst";
    // While this is empty, writeQtf leaves the DataBlobname element out altogether instead of
    // writing an empty one.
    std::string dataBlobName;
    // Joined in front of the tile name: tile 03 with the defaults is the entry t_03.png.
    std::string prefix = "t_";
};

// Holds one folder and one file manager per test, so no opened set or cached list is carried from
// one test to the next.
class ImageTileSets : public testing::Test {
protected:
    std::string path(const std::string& name) const { return folder.file(name); }

    // A blob container with the entries, and a list file naming it.
    void writeContainer(const std::string& name, const Entries& entries, const std::string& listName)
    {
        blobContainer container;
        ASSERT_TRUE(container.open(path(name).c_str(), 1, 0));
        ASSERT_TRUE(container.reserveBuckets(64));
        for (const auto& e : entries)
            ASSERT_TRUE(
                container.addEntry(e.first.c_str(), e.second.data(), static_cast<int>(e.second.size()), false, false));
        // Closed before the list is written and before any reader opens it, so a container that
        // could not be completed stops here.
        ASSERT_TRUE(container.close());
        // The list holds the bare container name and not a path, so the container is found by way
        // of the folder both files share.
        ASSERT_TRUE(imagefixtures::writeBytes(path(listName), textBytes(name + "\n")));
    }

    // Only the names and the extension vary; the sizes and boxes are fixed, and the tests compare
    // against these literals. The image is 256 x 128 and a tile 16 x 12, so changing a number here
    // means changing the expectations too.
    void writeQtf(const std::string& name, const QtfSettings& s)
    {
        std::string xml = "<?xml version=\"1.0\"?>\n<QTF-File>\n"
                          "  <Width>256</Width>\n  <Height>128</Height>\n"
                          "  <Blobname>"
            + s.blobName + "</Blobname>\n";
        // The element is optional, and its absence is a case of its own: region files then name
        // images beside the configuration.
        if (!s.dataBlobName.empty())
            xml += "  <DataBlobname>" + s.dataBlobName + "</DataBlobname>\n";
        xml += "  <TileFileExtension>" + s.extension
            + "</TileFileExtension>\n"
              "  <TileFilePrefix>"
            + s.prefix
            + "</TileFilePrefix>\n"
              "  <ModelBBoxMin X=\"100\" Y=\"200\"/>\n  <ModelBBoxMax X=\"1100.5\" Y=\"1200\"/>\n"
              "  <QTBBoxMin X=\"0\" Y=\"0\"/>\n  <QTBBoxMax X=\"2048\" Y=\"2048\"/>\n"
              "  <TileWidth>16</TileWidth>\n  <TileHeight>12</TileHeight>\n"
              "  <MaxQuadtreeDepth>5</MaxQuadtreeDepth>\n</QTF-File>\n";
        ASSERT_TRUE(imagefixtures::writeBytes(path(name), textBytes(xml)));
    }

    // Encodes through one scratch file that each call overwrites, which works because the bytes
    // are read back before returning. The check is an EXPECT because a fatal assertion cannot be
    // used in a function that returns a value.
    Bytes pngBytes(int width, int height, int channels, const Bytes& pixels)
    {
        const std::string file = path("scratch.png");
        EXPECT_TRUE(imagefixtures::writePng(file, width, height, channels, pixels));
        return readAll(file);
    }

    ImageFileData read(Handle h, ImageRequest r, int channels)
    {
        return imagerequests::readImage(files, h, r, channels);
    }

    // Names the tile by its quadtree path and leaves the source rectangle at its defaults; width
    // and height are the size wanted, which may differ from the stored tile.
    ImageFileData readTile(Handle h, const std::string& tile, int width, int height, int channels = 3)
    {
        ImageRequest r;
        r.subImage = tile;
        r.width = width;
        r.height = height;
        return read(h, r, channels);
    }

    // Takes the size from the request stored in the answer, so the channel count passed must be
    // the one that was asked for. Missing pixels become an empty vector, which compares equal to
    // the empty expectation of a failing case.
    static Bytes bytesOf(const ImageFileData& d, int channels)
    {
        const size_t count = static_cast<size_t>(channels) * d.request.width * d.request.height;
        return d.pixels ? Bytes(d.pixels.get(), d.pixels.get() + count) : Bytes();
    }

    // Declared before the manager, so that members being destroyed in reverse order ends the
    // manager first, while the folder object still exists.
    TempFolder folder { "tilesets" };
    CFileManager files;
};

// Stores a colour, a grey and an RGBA tile in one container and reads them at different sizes and
// channel counts through the same handle.
TEST_F(ImageTileSets, PngTilesAreScaledAndDeliveredInTheFormatAskedFor)
{
    const Bytes colour = imagefixtures::gradient(16, 12, 3);
    const Bytes grey = imagefixtures::gradient(16, 12, 1);
    const Bytes withAlpha = imagefixtures::gradient(16, 12, 4);
    writeContainer("tiles.blob",
        { { "t_3.png", pngBytes(16, 12, 3, colour) }, { "t_03.png", pngBytes(16, 12, 1, grey) },
            { "t_13.png", pngBytes(16, 12, 4, withAlpha) } },
        "tiles.lst");
    writeQtf("tiles.qtf", QtfSettings());
    const Handle set = files.openFile(path("tiles.qtf").c_str(), true);
    ASSERT_FALSE(set.isNull());

    EXPECT_EQ(files.getImageWidth(set), 256);
    EXPECT_EQ(files.getImageHeight(set), 128);
    // The set counts as RGB as a whole, although one of its tiles is grey and another has alpha.
    EXPECT_TRUE(files.isImageRGB(set));
    EXPECT_EQ(files.getQtfTileWidth(set), 16);
    EXPECT_EQ(files.getQtfTileHeight(set), 12);
    EXPECT_EQ(files.getQtfMaxQuadtreeDepth(set), 5);
    const BBox2D model = files.getQtfModelBBox(set);
    EXPECT_EQ(model.min.x, 100.0);
    EXPECT_EQ(model.min.y, 200.0);
    EXPECT_EQ(model.max.x, 1100.5);
    EXPECT_EQ(model.max.y, 1200.0);
    EXPECT_EQ(files.getQtfQuadtreeBBox(set).max.x, 2048.0);

    // The expectation comes from convertImage itself, so this shows that the tile path yields the
    // same bytes as a direct conversion; the averaging is checked elsewhere.
    Bytes half(8 * 6 * 3);
    ASSERT_TRUE(convertImage(3, 16, 12, colour.data(), 3, 8, 6, half.data()));
    // A grey value v survives the way through three channels, as (v + 2v + v) / 4 = v, so the
    // two-channel case of this tile can be derived from the colour version.
    const Bytes greyAsColour = converted(grey, 1, 3);
    const Bytes alphaDropped = converted(withAlpha, 4, 3);
    struct Case {
        const char* tile;
        int width, height, channels;
        Bytes expected; // empty: the copy fails
    };
    // Tile 23 has no entry in the container, so its read must come back without pixels instead of
    // with those of a neighbour or parent.
    const Case cases[] = {
        { "3", 16, 12, 3, colour },
        { "3", 8, 6, 3, half },
        { "3", 16, 12, 1, converted(colour, 3, 1) },
        { "3", 16, 12, 4, converted(colour, 3, 4) },
        { "03", 16, 12, 3, greyAsColour },
        { "03", 16, 12, 2, converted(greyAsColour, 3, 2) },
        { "13", 16, 12, 3, alphaDropped },
        { "23", 16, 12, 3, {} },
        { "", 16, 12, 3, {} },
    };
    for (const Case& c : cases) {
        const ImageFileData d = readTile(set, c.tile, c.width, c.height, c.channels);
        const std::string what = std::string("tile '") + c.tile + "' " + std::to_string(c.width) + " channels "
            + std::to_string(c.channels);
        // Both flags must agree with the pixels: set together for a delivered tile and clear
        // together for a missing one.
        EXPECT_EQ(d.ok, !c.expected.empty()) << what;
        EXPECT_EQ(d.valid, !c.expected.empty()) << what;
        EXPECT_EQ(bytesOf(d, c.channels), c.expected) << what;
    }
}

TEST_F(ImageTileSets, JpegTilesWithAnExtensionInCapitals)
{
    Picture flat;
    ASSERT_TRUE(flat.allocate(3, 16, 16));
    const Bytes colour = imagefixtures::flat(16, 16, { 200, 120, 40 });
    // Copies 16 * 16 * 3 = 768 bytes in one go, which relies on the picture's rows lying packed
    // without padding.
    std::memcpy(flat.pixels, colour.data(), colour.size());
    const std::vector<unsigned char> jpeg = encodeJpegToNewBuffer(flat, 95);
    ASSERT_FALSE(jpeg.empty());
    writeContainer("photos.blob", { { "p3.JPG", Bytes(jpeg.begin(), jpeg.end()) } }, "photos.lst");
    QtfSettings s;
    // The capitals are used as they stand in the entry name p3.JPG, while the choice of decoder
    // must accept them as JPEG.
    s.extension = "JPG";
    s.blobName = "photos.lst";
    s.prefix = "p";
    writeQtf("photos.qtf", s);
    const Handle set = files.openFile(path("photos.qtf").c_str(), true);
    ASSERT_FALSE(set.isNull());
    const ImageFileData d = readTile(set, "3", 16, 16);
    ASSERT_TRUE(d.ok);
    // JPEG is lossy even at quality 95, so each byte may differ by up to 3; one flat colour keeps
    // the error that small.
    const Bytes b = bytesOf(d, 3);
    for (size_t i = 0; i < b.size(); ++i)
        EXPECT_NEAR(b[i], colour[i], 3) << i;
}

TEST(ImageTileSetKinds, TileKindFromTheExtensionText)
{
    // Case does not matter, and png.jpg counts as JPEG, so a png earlier in the text does not
    // decide. Other texts give the unknown kind.
    const std::pair<const char*, FileKind> cases[] = {
        { "jpg", fileKindJpg },
        { "JPG", fileKindJpg },
        { "png.jpg", fileKindJpg },
        { "Png", fileKindPng },
        { "ecw", fileKindEcw },
        { "ECW", fileKindEcw },
        { "tif", fileKindUnknown },
        { "", fileKindUnknown },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CImageFileResourceQTF::tileKindOf(c.first), c.second) << c.first;
}

// Here a tile is a short text naming an image and the inclusive corners of a region in it. The
// fixture images are lossless, so regions read at full resolution can be compared byte for byte.
TEST_F(ImageTileSets, Jpeg2000RegionsFromTheDataListAndBesideTheConfiguration)
{
    const int w = 64;
    const Bytes pixels = imagefixtures::gradient(w, w, 3);
    ASSERT_TRUE(jpeg2000fixtures::writeJpeg2000(path("ortho.jp2"), w, w, 3, pixels));
    ASSERT_TRUE(jpeg2000fixtures::writeJpeg2000(path("beside.jp2"), w, w, 3, pixels));
    writeContainer(
        "data.blob", { { "ortho.jp2", readAll(path("ortho.jp2")) }, { "fake.ecw", Bytes(500, 7) } }, "data.lst");
    // With the loose file gone, the only copy is the one in the data container, so a successful
    // read must have come through the data list.
    std::filesystem::remove(path("ortho.jp2"));
    writeContainer("regions.blob",
        { { "r_3.txt", textBytes("ortho.jp2 0 0 63 63\n") },
            // The last number needs no line end after it.
            { "r_03.txt", textBytes("ortho.jp2 16 8 47 39") }, { "r_13.txt", textBytes("fake.ecw 0 0 31 31\n") },
            { "r_23.txt", textBytes("ortho.jp2 zero\n") }, { "r_33.txt", textBytes("ortho.jp2 0 0 99 99\n") } },
        "regions.lst");
    QtfSettings s;
    // This extension selects reading through region texts; the entries themselves end in .txt, and
    // the image they name may be JPEG 2000.
    s.extension = "ecw";
    s.blobName = "regions.lst";
    s.dataBlobName = "data.lst";
    s.prefix = "r_";
    writeQtf("regions.qtf", s);
    const Handle set = files.openFile(path("regions.qtf").c_str(), true);
    ASSERT_FALSE(set.isNull());
    EXPECT_EQ(files.getQtfTileWidth(set), 16);

    struct Case {
        const char* tile;
        int width, height;
        Bytes expected;
    };
    // Corners are inclusive: 16 to 47 and 8 to 39 are 32 x 32 pixels, so tile 03 needs no scaling.
    // The failing rows are data that is no image, a corner that is not a number, a region reaching
    // to 99 in a 64 pixel image, and a tile without an entry.
    const Case cases[] = {
        { "3", 64, 64, pixels },
        { "03", 32, 32, jpeg2000fixtures::crop(pixels, w, 3, 16, 8, 47, 39) },
        { "13", 32, 32, {} },
        { "23", 32, 32, {} },
        { "33", 32, 32, {} },
        { "0", 32, 32, {} },
    };
    for (const Case& c : cases) {
        const ImageFileData d = readTile(set, c.tile, c.width, c.height);
        EXPECT_EQ(d.valid, !c.expected.empty()) << c.tile;
        EXPECT_EQ(bytesOf(d, 3), c.expected) << c.tile;
    }

    // Without a data list the image is a file in the configuration's folder.
    writeContainer("side.blob", { { "s_3.txt", textBytes("beside.jp2 8 8 23 23\n") } }, "side.lst");
    s.blobName = "side.lst";
    // Cleared because the settings are reused from the first set; otherwise the new configuration
    // would still name data.lst.
    s.dataBlobName.clear();
    s.prefix = "s_";
    writeQtf("side.qtf", s);
    const Handle side = files.openFile(path("side.qtf").c_str(), true);
    const ImageFileData d = readTile(side, "3", 16, 16);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(bytesOf(d, 3), jpeg2000fixtures::crop(pixels, w, 3, 8, 8, 23, 23));
}

// Separates three states: lists already read, container replaced without notice, and container
// replaced with the flag set.
TEST_F(ImageTileSets, TheFileFlagMakesTheNextCopyReadTheListsAgain)
{
    writeContainer(
        "tiles.blob", { { "t_3.png", pngBytes(4, 4, 3, imagefixtures::flat(4, 4, { 10, 20, 30 })) } }, "tiles.lst");
    writeQtf("tiles.qtf", QtfSettings());
    const Handle set = files.openFile(path("tiles.qtf").c_str(), true);
    // This first read is needed to get the old lists loaded; without it the later reads would
    // prove nothing about keeping them.
    ASSERT_EQ(bytesOf(readTile(set, "3", 4, 4), 3), imagefixtures::flat(4, 4, { 10, 20, 30 }));

    // The container is replaced on disk (a new file under the old name).
    writeContainer(
        "new.blob", { { "t_3.png", pngBytes(4, 4, 3, imagefixtures::flat(4, 4, { 90, 80, 70 })) } }, "new.lst");
    // The new container is built under another name and then moved over the old one, so the old
    // file is not rewritten in place. The unchanged tiles.lst still names tiles.blob and now leads
    // to the new pixels.
    std::filesystem::rename(path("new.blob"), path("tiles.blob"));
    // Without the flag the set goes on delivering the old tile, although the name on disk already
    // leads to the new one.
    EXPECT_EQ(bytesOf(readTile(set, "3", 4, 4), 3), imagefixtures::flat(4, 4, { 10, 20, 30 }));
    files.setFileFlag(set);
    EXPECT_EQ(bytesOf(readTile(set, "3", 4, 4), 3), imagefixtures::flat(4, 4, { 90, 80, 70 }));
    // The copy that read the lists again also cleared the flag, so one setting causes one
    // rereading.
    EXPECT_EQ(files.imageFiles().getResource(set)->fileFlag, 0);
}

TEST_F(ImageTileSets, MissingOrUnreadableConfigurations)
{
    writeContainer(
        "tiles.blob", { { "t_3.png", pngBytes(4, 4, 3, imagefixtures::flat(4, 4, { 1, 2, 3 })) } }, "tiles.lst");
    QtfSettings noList;
    noList.blobName = "nothing.lst";
    writeQtf("nolist.qtf", noList);
    ASSERT_TRUE(imagefixtures::writeBytes(path("noxml.qtf"), textBytes("not a document")));
    ASSERT_TRUE(imagefixtures::writeBytes(path("none.blobpne"), textBytes("")));
    struct Case {
        const char* name;
        const char* error; // null: none
        int width;
    };
    // A missing configuration records an error, while an unreadable one opens without error and
    // with width 0. A missing list leaves the header intact, hence width 256, and shows only when
    // a tile is read.
    const Case cases[] = {
        { "missing.qtf", "doesn't exist", 0 },
        { "missing.blobpne", "doesn't exist", 0 },
        { "nolist.qtf", nullptr, 256 },
        { "noxml.qtf", nullptr, 0 },
        { "none.blobpne", nullptr, 0 },
    };
    for (const Case& c : cases) {
        // Header waiters are released in every case; the file opens with what could be read.
        const Handle set = files.openFile(path(c.name).c_str(), true);
        ASSERT_FALSE(set.isNull()) << c.name;
        EXPECT_EQ(files.getImageWidth(set), c.width) << c.name;
        const std::string error = files.imageFiles().getResource(set)->getError();
        if (c.error)
            EXPECT_EQ(error, "file '" + path(c.name) + "' doesn't exist.") << c.name;
        else
            EXPECT_EQ(error, "no error") << c.name;
        ImageRequest r;
        r.subImage = "3";
        r.width = 4;
        r.height = 4;
        // Even a set that could not be loaded has to answer: a request left pending would run out
        // after ten seconds and fail inside read.
        const ImageFileData d = read(set, r, 3);
        EXPECT_FALSE(d.valid) << c.name;
    }
}

// One external blob set with a name directory: its data file path + ".xml" is the directory
// file, whose dump holds the names.
void writeBlobSet(const std::string& dataPath, const Entries& entries, bool keepData = true)
{
    std::vector<blobtest::DumpName> names;
    {
        // The inner scope destroys the writing object before the name files are made and before
        // the data may be deleted.
        blobObject set(dataPath.c_str(), true);
        for (const auto& e : entries) {
            // The block number returned here is what the name directory stores for the entry; a
            // negative one means the write failed.
            const int block = set.blobwrite(e.second.data(), static_cast<int>(e.second.size()), false);
            ASSERT_GE(block, 0);
            names.push_back({ e.first, block });
        }
    }
    // The directory file itself stays empty, so the names can only come from the dump beside it.
    blobtest::writeFile(dataPath + ".xml", blobtest::Bytes());
    blobtest::writeFile(dataPath + ".xml.hashDump", blobtest::hashDump(names, 7));
    // Removes the data and its block directory but leaves the names, which gives a source that
    // lists a tile it cannot deliver.
    if (!keepData) {
        std::filesystem::remove(dataPath);
        std::filesystem::remove(blobObject::directoryPathFor(dataPath));
    }
}

TEST_F(ImageTileSets, BlobSetsReadATileFromTheFirstSourceThatHasIt)
{
    const Bytes first = imagefixtures::flat(16, 16, { 11, 22, 33 });
    const Bytes second = imagefixtures::flat(16, 16, { 44, 55, 66 });
    const Bytes grey = imagefixtures::gradient(16, 16, 1);
    const Bytes withAlpha = imagefixtures::gradient(16, 16, 4);
    // The name is built from the prefix and the inclusive source corners x0, y0, x1, y1, which the
    // requests below pass as numbers.
    const std::string tile = "ortho_0_0_15_15.png";
    // The first source knows the tile but its data file is gone; the second lacks it.
    writeBlobSet(path("gone.dat"), { { tile, pngBytes(16, 16, 3, first) } }, false);
    writeBlobSet(path("lacks.dat"),
        { { "ortho_16_0_31_15.png", pngBytes(16, 16, 1, grey) },
            { "ortho_32_0_47_15.png", pngBytes(16, 16, 4, withAlpha) } });
    writeBlobSet(
        path("has.dat"), { { "other.png", pngBytes(16, 16, 3, first) }, { tile, pngBytes(16, 16, 3, second) } });
    // The layout is the image size, the number of sources, one data path per line in search order,
    // and last the name prefix.
    const std::string text
        = "512 256\n3\n" + path("gone.dat") + "\n" + path("lacks.dat") + "\n" + path("has.dat") + "\northo\n";
    ASSERT_TRUE(imagefixtures::writeBytes(path("ortho.blobpne"), textBytes(text)));
    const Handle set = files.openFile(path("ortho.blobpne").c_str(), true);
    ASSERT_FALSE(set.isNull());
    EXPECT_EQ(files.getImageWidth(set), 512);
    EXPECT_EQ(files.getImageHeight(set), 256);
    auto* blobs = static_cast<CImageFileResourceBLOBPNE*>(files.imageFiles().getResource(set));
    EXPECT_EQ(blobs->sourceCount(), 3u);
    EXPECT_EQ(blobs->namePrefix(), "ortho");

    struct Case {
        int x0, y0, x1, y1;
        int width, channels;
        Bytes expected;
    };
    // The first row expects the colour of has.dat, so the search must go on past both a source
    // without data and one without the name. As luminance that colour is (44 + 110 + 66) / 4 = 55.
    // The last row asks for a region that no source names.
    const Case cases[] = {
        { 0, 0, 15, 15, 16, 3, second },
        { 0, 0, 15, 15, 8, 3, imagefixtures::flat(8, 8, { 44, 55, 66 }) },
        { 0, 0, 15, 15, 16, 1, converted(second, 3, 1) },
        { 16, 0, 31, 15, 16, 3, converted(grey, 1, 3) },
        { 32, 0, 47, 15, 16, 3, converted(withAlpha, 4, 3) },
        { 0, 16, 15, 31, 16, 3, {} },
    };
    for (const Case& c : cases) {
        ImageRequest r;
        r.srcX0 = c.x0;
        r.srcY0 = c.y0;
        r.srcX1 = c.x1;
        r.srcY1 = c.y1;
        r.width = c.width;
        // Tiles are square here, so one number gives both sides.
        r.height = c.width;
        const ImageFileData d = read(set, r, c.channels);
        EXPECT_EQ(d.valid, !c.expected.empty()) << c.x0 << "," << c.y0;
        EXPECT_EQ(bytesOf(d, c.channels), c.expected) << c.x0 << "," << c.y0 << " at " << c.width;
    }
    // The blob sets were only read: no set left a directory file behind where its data went.
    EXPECT_FALSE(std::filesystem::exists(path("gone.dat")));
    EXPECT_FALSE(std::filesystem::exists(blobObject::directoryPathFor(path("gone.dat"))));
}

} // namespace

} // namespace image_tile_set_test
