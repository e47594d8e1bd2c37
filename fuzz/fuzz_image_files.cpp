// Image files and image resources: the picture loaders by extension and from memory, the image file
// resources with their requests (TIFF, JPEG, BMP, PNG, PNE, JPEG 2000, the refusing kinds), the
// JPEG 2000 region decoder, and the image tile sets and image blobs with their containers.

#include "fuzz/FuzzSupport.h"

#include "engine3d/imagefiles/JpegFiles.h"
#include "engine3d/imagefiles/PictureLoader.h"
#include "engine3d/imagefiles/PngFiles.h"
#include "mapdata/blob/blobContainer.h"
#include "mapdata/blob/blobObject.h"
#include "mapdata/tests/BlobTestSupport.h"
#include "resources/files/CImageFileResource.h"
#include "resources/files/ImageFileResourceFactory.h"
#include "resources/files/RegionDecoder.h"
#include "resources/tests/Jpeg2000Fixtures.h"
#include "testsupport/HostileImages.h"
#include "testsupport/ImageFixtures.h"

#include <algorithm>
#include <memory>
#include <string>

using fuzz::Bytes;

namespace {

enum Reader : std::uint8_t {
    tiffFiles, // loadPicture and loadPictureTopDown of a ".tif"
    pngFiles, // of a ".png" and a ".pne"
    bmpFiles, // of a ".bmp" (Qt's reader)
    jpegFiles, // loadPictureTopDown of a ".jpg", loadStoredJpeg of an ".epf"
    memoryPictures, // loadPngFromMemory, loadJpegFromMemory
    imageResource, // an image file resource of the kind the next byte picks, with requests
    regionDecoder, // RegionDecoder on a JPEG 2000 file
    imageTileSet, // a ".qtf" configuration, its container and list, a tile request
    imageBlob, // a ".blobpne" header, a blob set and its name directory, a tile request
    readerCount
};

const char* const resourceKinds[] = { "tif", "jpg", "bmp", "png", "pne", "jp2", "jpc", "ecw", "cmr", "cwm" };
constexpr std::uint8_t resourceKindCount = sizeof resourceKinds / sizeof resourceKinds[0];

void loadBoth(const std::string& path)
{
    loadPicture(path.c_str());
    loadPictureTopDown(path.c_str());
}

// Requests of the resource's own size (when small) and of a fixed size, with and without border,
// in the channels the input picks.
void requestPixels(CImageFileResource& resource, fuzz::Input& in, const std::string& subImage = std::string())
{
    const std::int32_t w = resource.imageWidth();
    const std::int32_t h = resource.imageHeight();
    for (int round = 0; round < 2; ++round) {
        ImageRequest request;
        request.channels = 1 + in.byte() % 4;
        const bool own = round == 0 && w > 0 && h > 0 && w <= 64 && h <= 64;
        request.width = own ? w : 1 + in.byte() % 48;
        request.height = own ? h : 1 + in.byte() % 48;
        request.borderX = request.borderY = in.byte() % 2;
        if (w > 0 && h > 0) {
            request.srcX0 = in.byte() % w;
            request.srcY0 = in.byte() % h;
            request.srcX1 = std::min(w - 1, request.srcX0 + 1 + static_cast<std::int32_t>(in.u16() % w));
            request.srcY1 = std::min(h - 1, request.srcY0 + 1 + static_cast<std::int32_t>(in.u16() % h));
        }
        request.subImage = subImage;
        resource.readImage(request);
    }
}

void readResource(const std::string& path, fuzz::Input& in, const std::string& subImage = std::string())
{
    std::unique_ptr<CImageFileResource> resource(createImageFileResource(path.c_str()));
    if (!resource)
        return;
    FileOpenParams params;
    params.fileName = path;
    params.waitForHeader = true;
    if (resource->open(params))
        requestPixels(*resource, in, subImage);
    resource->release();
}

void decodeRegion(const std::string& path, fuzz::Input& in)
{
    RegionDecoder decoder;
    if (!decoder.open(path.c_str(), false))
        return;
    const std::int32_t w = decoder.width();
    const std::int32_t h = decoder.height();
    // A first byte of 0 asks for the whole image.
    std::int32_t x0 = 0, y0 = 0, x1 = w - 1, y1 = h - 1;
    if (in.byte() != 0) {
        x0 = static_cast<std::int32_t>(in.u16() % w);
        y0 = static_cast<std::int32_t>(in.u16() % h);
        x1 = x0 + static_cast<std::int32_t>(in.u16() % (w - x0));
        y1 = y0 + static_cast<std::int32_t>(in.u16() % (h - y0));
    }
    const std::int32_t outputWidth = 1 + in.byte() % 96;
    const std::int32_t outputHeight = 1 + in.byte() % 96;
    if (decoder.setView(x0, y0, x1, y1, outputWidth, outputHeight)) {
        std::vector<unsigned char> row(static_cast<std::size_t>(outputWidth) * 3);
        while (decoder.readLineRGB(row.data())) { }
    }
    decoder.close();
    readEcwRegion(path.c_str(), x0, y0, x1, y1, outputWidth, outputHeight, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::clearScratch();
    fuzz::Input in(data, size);
    switch (in.byte() % readerCount) {
    case tiffFiles:
        loadBoth(fuzz::writeScratch("picture.tif", in.rest()));
        break;
    case pngFiles: {
        const Bytes bytes = in.rest();
        loadBoth(fuzz::writeScratch("picture.png", bytes));
        loadPicture(fuzz::writeScratch("picture.pne", bytes).c_str());
        break;
    }
    case bmpFiles:
        loadBoth(fuzz::writeScratch("picture.bmp", in.rest()));
        break;
    case jpegFiles: {
        const Bytes bytes = in.rest();
        loadPictureTopDown(fuzz::writeScratch("picture.jpg", bytes).c_str());
        loadStoredJpeg(fuzz::writeScratch("picture.epf", bytes).c_str());
        break;
    }
    case memoryPictures: {
        const Bytes bytes = in.rest();
        loadPngFromMemory(bytes.size(), bytes.data());
        loadJpegFromMemory(bytes.size(), bytes.data(), in.byte() % 2 == 0);
        break;
    }
    case imageResource: {
        const char* kind = resourceKinds[in.byte() % resourceKindCount];
        const Bytes file = in.part();
        readResource(fuzz::writeScratch(std::string("image.") + kind, file), in);
        break;
    }
    case regionDecoder: {
        const Bytes file = in.part();
        decodeRegion(fuzz::writeScratch("image.jpc", file), in);
        break;
    }
    case imageTileSet: {
        const std::string path = fuzz::writeScratch("tiles.qtf", in.part());
        fuzz::writeScratch("tiles.blob", in.part());
        fuzz::writeScratch("tiles.lst", in.part());
        const Bytes tile = in.part();
        readResource(path, in, std::string(tile.begin(), tile.end()));
        break;
    }
    case imageBlob: {
        const std::string path = fuzz::writeScratch("ortho.blobpne", in.part());
        fuzz::writeScratch("ortho.dat", in.part());
        fuzz::writeScratch("ortho.dat.blobDir", in.part());
        fuzz::writeScratch("ortho.dat.xml", Bytes());
        fuzz::writeScratch("ortho.dat.xml.hashDump", in.part());
        readResource(path, in);
        break;
    }
    }
    return 0;
}

namespace {

// The bytes a writer of the tree (or of the tests' fixtures) leaves in a scratch file.
template<class Write> Bytes written(const std::string& name, Write write)
{
    const std::string path = fuzz::scratchPath(name);
    write(path);
    return fuzz::readFile(path);
}

Bytes tiffOf(int width, int height, int channels)
{
    return written("seed.tif", [&](const std::string& path) {
        imagefixtures::writeTiff(path, width, height, channels, imagefixtures::gradient(width, height, channels));
    });
}

Bytes pngOf(int width, int height, int channels)
{
    return written("seed.png", [&](const std::string& path) {
        imagefixtures::writePng(path, width, height, channels, imagefixtures::gradient(width, height, channels));
    });
}

Bytes bmpOf(int width, int height)
{
    return written("seed.bmp", [&](const std::string& path) {
        imagefixtures::writeBmp(path, width, height, imagefixtures::gradient(width, height, 3));
    });
}

Bytes jpegOf(int width, int height)
{
    Picture picture;
    picture.allocate(3, width, height);
    const Bytes pixels = imagefixtures::gradient(width, height, 3);
    std::copy(pixels.begin(), pixels.end(), picture.pixels);
    return encodeJpegToNewBuffer(picture, 75);
}

Bytes jpeg2000Of(int width, int height, bool jp2, int resolutions)
{
    return written(jp2 ? "seed.jp2" : "seed.jpc", [&](const std::string& path) {
        jpeg2000fixtures::writeJpeg2000(
            path, width, height, 3, imagefixtures::gradient(width, height, 3), jp2, resolutions);
    });
}

Bytes containerOf(const std::vector<std::pair<std::string, Bytes>>& entries)
{
    return written("seed.blob", [&](const std::string& path) {
        blobContainer container;
        container.open(path.c_str(), 1, 0);
        container.reserveBuckets(64);
        for (const auto& e : entries)
            container.addEntry(e.first.c_str(), e.second.data(), static_cast<int>(e.second.size()), false, false);
        container.close();
    });
}

Bytes qtfConfiguration(const std::string& extension)
{
    return fuzz::bytesOf("<?xml version=\"1.0\"?>\n<QTF-File>\n  <Width>256</Width>\n  <Height>128</Height>\n"
                         "  <Blobname>tiles.lst</Blobname>\n  <TileFileExtension>"
        + extension
        + "</TileFileExtension>\n  <TileFilePrefix>t_</TileFilePrefix>\n"
          "  <ModelBBoxMin X=\"100\" Y=\"200\"/>\n  <ModelBBoxMax X=\"1100.5\" Y=\"1200\"/>\n"
          "  <QTBBoxMin X=\"0\" Y=\"0\"/>\n  <QTBBoxMax X=\"2048\" Y=\"2048\"/>\n"
          "  <TileWidth>16</TileWidth>\n  <TileHeight>12</TileHeight>\n"
          "  <MaxQuadtreeDepth>5</MaxQuadtreeDepth>\n</QTF-File>\n");
}

fuzz::NamedInput resource(const std::string& name, std::uint8_t kind, const Bytes& file)
{
    return { name, fuzz::InputWriter(imageResource).byte(kind).part(file).take() };
}

std::uint8_t kindOf(const char* kind)
{
    return static_cast<std::uint8_t>(std::find_if(resourceKinds, resourceKinds + resourceKindCount, [&](const char* k) {
        return std::string(k) == kind;
    }) - resourceKinds);
}

} // namespace

std::vector<fuzz::NamedInput> fuzz::seedInputs()
{
    std::vector<NamedInput> seeds;
    seeds.push_back({ "tiff-rgb", InputWriter(tiffFiles).rest(tiffOf(8, 6, 3)).take() });
    seeds.push_back({ "tiff-rgba", InputWriter(tiffFiles).rest(tiffOf(5, 3, 4)).take() });
    seeds.push_back({ "tiff-grey", InputWriter(tiffFiles).rest(tiffOf(7, 7, 1)).take() });
    seeds.push_back({ "png-rgb", InputWriter(pngFiles).rest(pngOf(8, 6, 3)).take() });
    seeds.push_back({ "png-grey-alpha", InputWriter(pngFiles).rest(pngOf(4, 4, 2)).take() });
    seeds.push_back({ "bmp", InputWriter(bmpFiles).rest(bmpOf(6, 4)).take() });
    seeds.push_back({ "jpeg", InputWriter(jpegFiles).rest(jpegOf(16, 8)).take() });
    seeds.push_back({ "memory-png", InputWriter(memoryPictures).rest(pngOf(4, 4, 3)).take() });
    seeds.push_back({ "memory-jpeg", InputWriter(memoryPictures).rest(jpegOf(8, 8)).take() });
    seeds.push_back(resource("resource-tiff", kindOf("tif"), tiffOf(8, 6, 4)));
    seeds.push_back(resource("resource-jpeg", kindOf("jpg"), jpegOf(24, 16)));
    seeds.push_back(resource("resource-bmp", kindOf("bmp"), bmpOf(5, 3)));
    seeds.push_back(resource("resource-png", kindOf("png"), pngOf(9, 7, 3)));
    seeds.push_back(resource("resource-jp2", kindOf("jp2"), jpeg2000Of(32, 24, true, 3)));
    seeds.push_back(resource("resource-jpc", kindOf("jpc"), jpeg2000Of(16, 16, false, 2)));
    seeds.push_back({ "region-jpc", InputWriter(regionDecoder).part(jpeg2000Of(40, 30, false, 3)).byte(1).take() });
    seeds.push_back(
        { "region-jp2-whole", InputWriter(regionDecoder).part(jpeg2000Of(24, 24, true, 2)).byte(0).take() });
    seeds.push_back({ "tile-set-png",
        InputWriter(imageTileSet)
            .part(qtfConfiguration("png"))
            .part(containerOf({ { "t_3.png", pngOf(16, 12, 3) }, { "t_03.png", pngOf(16, 12, 1) } }))
            .part(bytesOf("tiles.blob\n"))
            .part(bytesOf("3"))
            .byte(3)
            .take() });
    seeds.push_back({ "tile-set-jpeg",
        InputWriter(imageTileSet)
            .part(qtfConfiguration("jpg"))
            .part(containerOf({ { "t_3.jpg", jpegOf(16, 12) } }))
            .part(bytesOf("tiles.blob\n"))
            .part(bytesOf("3"))
            .take() });
    // An image blob: one source whose set holds the tile of the region (0, 0)-(15, 15).
    const Bytes tile = pngOf(16, 16, 3);
    const std::string data = scratchPath("seed.dat");
    {
        blobObject set(data.c_str(), true);
        set.blobwrite(tile.data(), static_cast<int>(tile.size()), false);
    }
    seeds.push_back({ "image-blob",
        InputWriter(imageBlob)
            .part(bytesOf("512 256\n1\northo.dat\northo\n"))
            .part(readFile(data))
            .part(readFile(data + ".blobDir"))
            .part(blobtest::hashDump({ { "ortho_0_0_15_15.png", 0 } }, 7))
            .byte(3)
            .byte(16)
            .byte(16)
            .byte(0)
            .byte(0)
            .byte(0)
            .u16(14)
            .u16(14)
            .take() });
    clearScratch();
    return seeds;
}

std::vector<fuzz::NamedInput> fuzz::faultInputs()
{
    using namespace hostileimages;
    std::vector<NamedInput> faults;
    // A ".bmp" whose bytes are a TIFF (its BMP header reads 4 x 262401), then libtiff errors in both
    // TIFF readers: the process aborted in ImageMagick's stale libtiff handler.
    const Bytes grey = tiffFile(4, 3, Bytes(12, 7));
    faults.push_back(resource("fault1a-bmp-holding-a-tiff", kindOf("bmp"), grey));
    faults.push_back({ "fault1b-bmp-holding-a-tiff-loaded", InputWriter(bmpFiles).rest(grey).take() });
    faults.push_back(
        { "fault1c-tiff-without-directory", InputWriter(tiffFiles).rest(tiffFileWithoutDirectory()).take() });
    faults.push_back(resource("fault1d-tiff-resource-without-directory", kindOf("tif"), tiffFileWithoutDirectory()));
    // 122 bytes declaring 40000 x 40000 pixels: 12 GB zero-filled before any strip was read.
    faults.push_back({ "fault3a-tiff-40000-square", InputWriter(tiffFiles).rest(tiffFile(40000, 40000)).take() });
    faults.push_back(resource("fault3b-tiff-resource-40000-square", kindOf("tif"), tiffFile(40000, 40000)));
    faults.push_back(resource("fault3c-tiff-resource-short-strip", kindOf("tif"), tiffFile(64, 64, Bytes(100, 7))));
    faults.push_back(resource("fault3d-png-resource-40000-square", kindOf("png"), pngFile(40000, 40000)));
    faults.push_back(resource("fault3e-jpeg-resource-40000-square", kindOf("jpg"), jpegFile(40000, 40000)));
    faults.push_back(resource("fault3f-bmp-resource-40000-square", kindOf("bmp"), bmpFile(40000, -40000)));
    faults.push_back({ "fault3g-png-40000-square", InputWriter(pngFiles).rest(pngFile(40000, 40000)).take() });
    faults.push_back({ "fault3h-jpeg-40000-square", InputWriter(jpegFiles).rest(jpegFile(40000, 40000)).take() });
    // 123 bytes of a TIFF of 40000 x 3648 pixels in a compression libtiff does not know: a band of the
    // whole image was set up and cleared before its strip failed (13 s an input while fuzzing).
    faults.push_back({ "fault73f-tiff-unknown-compression",
        InputWriter(tiffFiles).rest(tiffFile(40000, 3648, Bytes(), 226)).take() });
    // A JPEG 2000 image whose origin lies 8 pixels before 2^31, read whole: its far corner overflowed.
    Bytes moved = jpeg2000Of(16, 8, false, 1);
    jpeg2000fixtures::setCodestreamGeometry(moved, 0x7FFFFFF8u, 0, 16, 8);
    faults.push_back({ "fault6-jpeg2000-origin-near-2-31", InputWriter(regionDecoder).part(moved).byte(0).take() });
    Bytes huge = jpeg2000Of(16, 8, false, 1);
    jpeg2000fixtures::setCodestreamGeometry(huge, 0, 0, 40000, 40000);
    faults.push_back({ "fault6b-jpeg2000-40000-square-whole", InputWriter(regionDecoder).part(huge).byte(0).take() });
    // A 10,240,000-pixel square in 255 x 255 tiles of 47 components: 3.7 GB in the decoder's reading of
    // the header alone, though no single allocation reached the ceiling.
    jpeg2000fixtures::CodestreamLayout tiles;
    tiles.width = tiles.height = 10240000;
    tiles.tileWidth = tiles.tileHeight = 40158;
    tiles.components = 47;
    faults.push_back({ "fault73a-jpeg2000-65025-tiles-of-47-components",
        InputWriter(regionDecoder).part(jpeg2000fixtures::codestreamOf(tiles)).byte(0).take() });
    faults.push_back(
        resource("fault73b-jpeg2000-resource-65025-tiles", kindOf("jpc"), jpeg2000fixtures::codestreamOf(tiles)));
    // One tile of 8192 x 8192 samples in code blocks of 4 x 4: 1.6 GB when a region of it was decoded.
    jpeg2000fixtures::CodestreamLayout blocks;
    blocks.width = blocks.height = blocks.tileWidth = blocks.tileHeight = 8192;
    blocks.blockExp = 2;
    faults.push_back({ "fault73c-jpeg2000-tile-of-4x4-code-blocks",
        InputWriter(regionDecoder).part(jpeg2000fixtures::codestreamOf(blocks)).byte(1).take() });
    // 15 x 625 tiles of 16 pixels: each of the resource's views read a header of 9375 tiles (10 s
    // an input).
    jpeg2000fixtures::CodestreamLayout strip;
    strip.width = 237;
    strip.height = 10000;
    strip.tileWidth = strip.tileHeight = 16;
    strip.components = 3;
    faults.push_back(
        resource("fault73d-jpeg2000-resource-9375-tiles", kindOf("jpc"), jpeg2000fixtures::codestreamOf(strip)));
    // One tile of 40,000 x 40,000 pixels of 3 components without coarser levels, a region of 6680 x
    // 4256 pixels asked for at 96 x 96: 800,000 code blocks set up for each view.
    jpeg2000fixtures::CodestreamLayout single;
    single.width = single.height = single.tileWidth = single.tileHeight = 40000;
    single.components = 3;
    single.levels = 0;
    faults.push_back({ "fault73e-jpeg2000-40000-square-tile-region",
        InputWriter(regionDecoder)
            .part(jpeg2000fixtures::codestreamOf(single))
            .byte(1)
            .u16(382)
            .u16(8864)
            .u16(6680)
            .u16(4256)
            .byte(95)
            .byte(95)
            .take() });
    // A BMP one byte longer than its header says, as a file and as a resource: ImageMagick's reader
    // refused it and lost two records of 16.8 KB on every read.
    Bytes longer = bmpOf(6, 4);
    longer.push_back(0);
    faults.push_back({ "bmp-one-byte-past-its-size", InputWriter(bmpFiles).rest(longer).take() });
    faults.push_back(resource("bmp-resource-one-byte-past-its-size", kindOf("bmp"), longer));
    // A PNG of 8 x 6 pixels with a chunk that declares 1.16 GB (160 bytes found while fuzzing): libpng
    // asked for the chunk's length at once, in the PNG reader and under ImageMagick's.
    const Bytes bigChunk = pngFileWithChunk(8, 6, 0x45472076);
    faults.push_back({ "png-chunk-of-1-16-gigabytes", InputWriter(pngFiles).rest(bigChunk).take() });
    faults.push_back(resource("png-resource-chunk-of-1-16-gigabytes", kindOf("png"), bigChunk));
    clearScratch();
    return faults;
}
