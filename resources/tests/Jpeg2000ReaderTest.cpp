/*
 * Exercises JPEG 2000 decoding at three levels: requests through CFileManager, views and rows
 * through RegionDecoder, and byte access to blob container entries through the ecwInput calls. The
 * pixel tests encode a known picture into a temporary folder, read a region back and compare it
 * with values computed in memory. Regions name their first and last pixel, both included, while
 * output sizes count pixels. Refusals are checked by message, because a file that cannot be
 * decoded still gives a usable handle with a width of 0.
 */
#include "mapdata/blob/blobContainer.h"
#include "mapdata/blob/blobContainerList.h"
#include "resources/files/CFileManager.h"
#include "resources/files/EcwInput.h"
#include "resources/files/RegionDecoder.h"
#include "resources/imaging/ChannelConversion.h"

#include "ImageRequests.h"
#include "Jpeg2000Fixtures.h"
#include "testsupport/ImageFixtures.h"
#include "testsupport/PeakResident.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace jpeg2000_reader_test {

namespace {

using jpeg2000fixtures::Bytes;
using jpeg2000fixtures::crop;
using jpeg2000fixtures::writeJpeg2000;
using Handle = CFileManager::Handle;

// A smooth colour image: red follows x, green y, blue their mean.
Bytes smooth(int width, int height)
{
    Bytes pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The masks wrap at 256. The test that compares these values with coordinates uses 128
            // x 128 pixels, where nothing wraps and red is exactly x.
            pixels.push_back(static_cast<unsigned char>(x & 0xff));
            pixels.push_back(static_cast<unsigned char>(y & 0xff));
            pixels.push_back(static_cast<unsigned char>(((x + y) / 2) & 0xff));
        }
    return pixels;
}

Bytes readAll(const std::string& path)
{
    // A file that cannot be opened gives an empty buffer, so callers notice it by the content and
    // not by an error.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The 255 x 255 tiles of 40,158 pixels of 47 components that took 3.7 GB in the decoder's header
// reading.
jpeg2000fixtures::CodestreamLayout hugeLayout()
{
    jpeg2000fixtures::CodestreamLayout l;
    l.width = l.height = 10240000;
    // 10,240,000 / 40,158 is just under 255, so the last column and row of tiles are slightly cut
    // and the count is 255 x 255 = 65025, the number the expected messages contain.
    l.tileWidth = l.tileHeight = 40158;
    l.components = 47;
    return l;
}

// Builds expected pixels with the library's own converter, so the comparisons test which pixels
// arrive and in which format, not the conversion arithmetic. The input has to be whole RGB
// triples, as the pixel count is its size divided by 3.
Bytes converted(const Bytes& rgb, int toChannels)
{
    Bytes out(rgb.size() / 3 * toChannels);
    channelConverterFromBytes(3, toChannels)(3, toChannels, static_cast<int>(rgb.size() / 3), rgb.data(), out.data());
    return out;
}

class Jpeg2000Reader : public testing::Test {
protected:
    std::string path(const std::string& name) const { return folder.file(name); }

    ImageFileData read(Handle h, const ImageRequest& r, int channels)
    {
        return imagerequests::readImage(files, h, r, channels);
    }

    // The source corners are inclusive, and width and height include the border on both sides. A
    // region of 30 x 32 pixels with border 1 therefore needs an output of 32 x 34 to stay
    // unscaled. The destination window keeps the defaults of ImageRequest unless a test sets it.
    static ImageRequest region(int x0, int y0, int x1, int y1, int width, int height, int border = 0)
    {
        ImageRequest r;
        r.srcX0 = x0;
        r.srcY0 = y0;
        r.srcX1 = x1;
        r.srcY1 = y1;
        r.width = width;
        r.height = height;
        r.borderX = border;
        r.borderY = border;
        return r;
    }

    static Bytes bytesOf(const ImageFileData& d, int channels)
    {
        // The pixel buffer carries no length of its own, so it follows from the request that came
        // back with the data. The cast comes first so that the product is computed in size_t.
        // Without pixels the result is empty, which then fails the comparison instead of reading
        // through null.
        const size_t count = static_cast<size_t>(channels) * d.request.width * d.request.height;
        return d.pixels ? Bytes(d.pixels.get(), d.pixels.get() + count) : Bytes();
    }

    // Gives the message of the latest failure on the handle's resource. Callers wrap it in
    // std::string, since comparing two char pointers would compare addresses.
    const char* errorOf(Handle h) { return files.imageFiles().getResource(h)->getError(); }

    // Members are destroyed in reverse order, so the file manager goes before the folder that its
    // files lie in.
    TempFolder folder { "jpeg2000" };
    CFileManager files;
};

TEST_F(Jpeg2000Reader, RegionsAtTheirOwnSizeEqualTheEncodedPixels)
{
    const int w = 96;
    const int h = 64;
    const Bytes pixels = imagefixtures::gradient(w, h, 3);
    // Both the JP2 file and the bare codestream must give the same pixels. Exact equality is
    // possible because the picture is encoded without loss.
    for (bool jp2 : { true, false }) {
        const std::string name = jp2 ? "photo.jp2" : "photo.jpc";
        ASSERT_TRUE(writeJpeg2000(path(name), w, h, 3, pixels, jp2)) << name;
        const Handle image = files.openFile(path(name).c_str(), true);
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(files.getImageWidth(image), w) << name;
        EXPECT_EQ(files.getImageHeight(image), h) << name;
        EXPECT_TRUE(files.isImageRGB(image)) << name;

        struct Case {
            int x0, y0, x1, y1;
            int channels;
        };
        // The region from (17, 5) to (48, 36) is 32 x 32 pixels and starts at odd coordinates. It
        // is repeated with 3, 4 and 1 channels, so a wrong offset and a wrong format show up
        // separately. The last case takes the four bottom rows over the full width.
        const Case cases[] = {
            { 0, 0, w - 1, h - 1, 3 },
            { 17, 5, 48, 36, 3 },
            { 17, 5, 48, 36, 4 },
            { 17, 5, 48, 36, 1 },
            { 0, 60, 95, 63, 2 },
        };
        for (const Case& c : cases) {
            // Both ends are included, hence the + 1. Asking for exactly this size keeps scaling
            // out of the comparison.
            const int cw = c.x1 - c.x0 + 1;
            const int ch = c.y1 - c.y0 + 1;
            const ImageFileData d = read(image, region(c.x0, c.y0, c.x1, c.y1, cw, ch), c.channels);
            ASSERT_TRUE(d.ok) << name << " " << c.x0 << "," << c.y0 << " channels " << c.channels;
            EXPECT_EQ(bytesOf(d, c.channels), converted(crop(pixels, w, 3, c.x0, c.y0, c.x1, c.y1), c.channels))
                << name << " " << c.x0 << "," << c.y0 << " channels " << c.channels;
        }
    }
}

TEST_F(Jpeg2000Reader, SmallerRequestsDecodeACoarserLevel)
{
    const int w = 128;
    const int h = 128;
    const Bytes pixels = smooth(w, h);
    ASSERT_TRUE(writeJpeg2000(path("smooth.jp2"), w, h, 3, pixels, true, 5));

    struct Case {
        int outW, outH;
        int reduce; // of the decoder for the whole image
    };
    // The axis that shrinks less decides the reduction, so that neither axis is decoded with fewer
    // pixels than asked for. 128 to 16 is a factor of 8 and 128 to 8 one of 16, so three halvings
    // are used, not four. For 100 x 50 the width shrinks by 1.28 alone, less than one halving, so
    // the full level is decoded although the height shrinks by 2.56.
    const Case cases[] = { { 128, 128, 0 }, { 64, 64, 1 }, { 32, 32, 2 }, { 16, 8, 3 }, { 100, 50, 0 } };
    for (const Case& c : cases) {
        RegionDecoder decoder;
        // The order is fixed: open the file, set the view, then read the rows from top to bottom,
        // one per call.
        ASSERT_TRUE(decoder.open(path("smooth.jp2").c_str(), false));
        ASSERT_TRUE(decoder.setView(0, 0, w - 1, h - 1, c.outW, c.outH)) << decoder.errorText();
        EXPECT_EQ(decoder.reduceFactor(), c.reduce) << c.outW;
        Bytes rows(static_cast<size_t>(c.outW) * c.outH * 3);
        for (int y = 0; y < c.outH; ++y)
            ASSERT_TRUE(decoder.readLineRGB(rows.data() + static_cast<size_t>(y) * c.outW * 3)) << y;
        // The view is used up after outH rows, and a further read must report that.
        EXPECT_FALSE(decoder.readLineRGB(rows.data()));
        // Each output pixel shows the area it covers: within the wavelet's rounding and, at a coarser
        // level, half the pixels it stands for (the coarse samples sit at the first of them).
        const double tolerance = 1.5 + 0.5 * w / c.outW;
        for (int y = 0; y < c.outH; y += 3)
            for (int x = 0; x < c.outW; x += 3) {
                // Centre of the output pixel in source coordinates, which is also the expected red
                // value. At 64 columns, x = 3 gives 3.5 * 2 - 0.5 = 6.5, the mean of the source
                // pixels 6 and 7 it covers.
                const double cx = (x + 0.5) * w / c.outW - 0.5;
                const double cy = (y + 0.5) * h / c.outH - 0.5;
                const unsigned char* p = &rows[(static_cast<size_t>(y) * c.outW + x) * 3];
                EXPECT_NEAR(p[0], cx, tolerance) << c.outW << " at " << x << "," << y;
                // Same tolerance, taken from the height: for the 16 x 8 case the rows allow 9.5
                // while the columns allow 5.5.
                EXPECT_NEAR(p[1], cy, 0.5 + 0.5 * h / c.outH + 1.0) << c.outW << " at " << x << "," << y;
            }
    }
}

TEST_F(Jpeg2000Reader, BordersWindowsAndEnlargedRegions)
{
    const int w = 64;
    const int h = 64;
    // Left half flat blue-grey, right half flat orange.
    Bytes pixels;
    // Flat halves make exact comparison possible even after scaling, as long as the points checked
    // keep away from the edge between columns 31 and 32.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool left = x < 32;
            pixels.push_back(left ? 40 : 230);
            pixels.push_back(left ? 60 : 120);
            pixels.push_back(left ? 200 : 20);
        }
    ASSERT_TRUE(writeJpeg2000(path("halves.jp2"), w, h, 3, pixels));
    const Handle image = files.openFile(path("halves.jp2").c_str(), false);
    ASSERT_FALSE(image.isNull());
    // Turns a pixel into text, so that a failed comparison prints all three colour values at once.
    auto at = [](const Bytes& b, int width, int x, int y) {
        const unsigned char* p = &b[(static_cast<size_t>(y) * width + x) * 3];
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
    };
    const std::string blue = "40,60,200";
    const std::string orange = "230,120,20";
    const std::string black = "0,0,0";

    // A bordered region at the image's left edge: no image left of it, so the left border column
    // stays black; the right border takes one output pixel's worth of image beyond the region.
    {
        // 30 x 32 source pixels plus the border fill 32 x 34 exactly, so output (x, y) shows image
        // pixel (x - 1, y + 7). Column 0 would be image column -1, while rows 0 and 33 are image
        // rows 7 and 40, which exist.
        const ImageFileData d = read(image, region(0, 8, 29, 39, 32, 34, 1), 3);
        ASSERT_TRUE(d.ok);
        const Bytes b = bytesOf(d, 3);
        for (int y = 0; y < 34; ++y)
            EXPECT_EQ(at(b, 32, 0, y), black) << y;
        EXPECT_EQ(at(b, 32, 1, 10), blue);
        EXPECT_EQ(at(b, 32, 30, 10), blue);
        // Top and bottom borders come from the image above and below the region.
        EXPECT_EQ(at(b, 32, 10, 0), blue);
        EXPECT_EQ(at(b, 32, 10, 33), blue);
    }
    // A window smaller than the request: the region lands at the window, the rest is black.
    {
        ImageRequest r = region(32, 0, 63, 31, 64, 64);
        // The window's end is exclusive: columns 16 to 47 and rows 8 to 23 receive image, column
        // 48 and row 24 are already black.
        r.dstX0 = 16;
        r.dstY0 = 8;
        r.dstX1 = 48;
        r.dstY1 = 24;
        const ImageFileData d = read(image, r, 3);
        ASSERT_TRUE(d.ok);
        const Bytes b = bytesOf(d, 3);
        EXPECT_EQ(at(b, 64, 16, 8), orange);
        EXPECT_EQ(at(b, 64, 47, 23), orange);
        EXPECT_EQ(at(b, 64, 15, 8), black);
        EXPECT_EQ(at(b, 64, 48, 8), black);
        EXPECT_EQ(at(b, 64, 16, 24), black);
        EXPECT_EQ(at(b, 64, 63, 63), black);
    }
    // A region smaller than the request is read at its size and enlarged: a flat area stays flat.
    {
        // 10 x 10 pixels become 40 x 40. The source lies wholly in the orange half, so
        // interpolation has just one colour to work with.
        const ImageFileData d = read(image, region(40, 40, 49, 49, 40, 40), 3);
        ASSERT_TRUE(d.ok);
        const Bytes b = bytesOf(d, 3);
        for (int y = 0; y < 40; y += 7)
            for (int x = 0; x < 40; x += 7)
                EXPECT_EQ(at(b, 40, x, y), orange) << x << "," << y;
    }
    // Regions outside the image and borders that leave no room fail the copy with a message.
    struct Bad {
        ImageRequest request;
        const char* why;
    };
    // Column 64 is one past the last, -1 is one before the first, and 10 to 5 runs backwards. In
    // the last case a border of 1 on both sides uses up the whole output width of 2.
    const Bad bad[] = {
        { region(0, 0, 64, 10, 16, 16), "region outside the image" },
        { region(-1, 0, 10, 10, 16, 16), "region outside the image" },
        { region(10, 0, 5, 10, 16, 16), "region outside the image" },
        { region(0, 0, 10, 10, 2, 2, 1), "border wider than the image" },
    };
    for (const Bad& c : bad) {
        const ImageFileData d = read(image, c.request, 3);
        EXPECT_FALSE(d.valid) << c.why;
        // The same handle serves every case, so a failed copy must neither block the next one nor
        // leave its message behind.
        EXPECT_EQ(std::string(errorOf(image)),
            "Error setting view in file '" + path("halves.jp2") + "'.\nError message: " + c.why + ".");
    }
}

TEST_F(Jpeg2000Reader, GreyImagesAreDeliveredInTheFormatAskedFor)
{
    const int w = 40;
    const int h = 30;
    const Bytes grey = imagefixtures::gradient(w, h, 1);
    ASSERT_TRUE(writeJpeg2000(path("grey.jp2"), w, h, 1, grey));
    const Handle image = files.openFile(path("grey.jp2").c_str(), true);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(files.isImageLuminance(image));
    Bytes rgb;
    // Grey delivered as colour has three equal channels. Expectations for every channel count
    // start from this triple, so a grey image has to match what an RGB image of the same shades
    // would give.
    for (unsigned char g : grey)
        rgb.insert(rgb.end(), { g, g, g });
    for (int channels : { 1, 2, 3, 4 }) {
        const ImageFileData d = read(image, region(0, 0, w - 1, h - 1, w, h), channels);
        ASSERT_TRUE(d.ok) << channels;
        EXPECT_EQ(bytesOf(d, channels), converted(rgb, channels)) << channels;
    }
}

TEST_F(Jpeg2000Reader, EcwAndOtherUnreadableFilesAreRefusedWithTheirMessage)
{
    // These files reach a refusal by different routes. picture.jp2 holds a PNG, so its name
    // promises what its content lacks, and tiny.jp2 is too short for a signature. The two scan
    // files have identical bytes and yet get different header messages, so there the extension
    // decides.
    imagefixtures::writeBytes(path("ortho.ecw"), Bytes(4096, 0x5a));
    imagefixtures::writeBytes(path("tiny.jp2"), Bytes { 0, 0, 0 });
    imagefixtures::writePng(path("picture.jp2"), 4, 4, 3, imagefixtures::gradient(4, 4, 3));
    imagefixtures::writeBytes(path("scan.cmr"), Bytes(64, 1));
    imagefixtures::writeBytes(path("scan.cwm"), Bytes(64, 1));
    imagefixtures::writeBytes(path("huge.jpc"), jpeg2000fixtures::codestreamOf(hugeLayout()));
    // headerError is expected right after opening, copyError after a read was attempted. They
    // differ for the missing file and for the two scan files.
    struct Case {
        const char* name;
        std::string headerError;
        std::string copyError;
    };
    const std::string ecw = "unsupported format: ECW images cannot be decoded, only JPEG 2000";
    const std::string noJp2 = "unsupported format: no JPEG 2000 image";
    const std::string huge = "image beyond the decoder's limits: 65025 tiles of 47 components (at most 1024 tiles, "
                             "4096 tile components)";
    // The wording that surrounds the decoder's own reason, with the full path of the file.
    auto view = [&](const char* name, const std::string& why) {
        return "Could not open view for file '" + path(name) + "'.\nError message: " + why + ".";
    };
    const Case cases[] = {
        { "ortho.ecw", view("ortho.ecw", ecw), view("ortho.ecw", ecw) },
        { "tiny.jp2", view("tiny.jp2", noJp2), view("tiny.jp2", noJp2) },
        { "picture.jp2", view("picture.jp2", noJp2), view("picture.jp2", noJp2) },
        { "missing.jp2", "file '" + path("missing.jp2") + "' doesn't exist.", view("missing.jp2", "file not found") },
        { "scan.cmr", "CMR is not supported", "ECW is not supported" },
        { "scan.cwm", "CWM is not supported", "ECW is not supported" },
        { "huge.jpc", view("huge.jpc", huge), view("huge.jpc", huge) },
    };
    for (const Case& c : cases) {
        // The file still opens (the header is only reported), with a size of 0.
        const Handle image = files.openFile(path(c.name).c_str(), true);
        ASSERT_FALSE(image.isNull()) << c.name;
        // Has to be read before the copy below, whose failure replaces the message.
        EXPECT_EQ(std::string(errorOf(image)), c.headerError) << c.name;
        EXPECT_EQ(files.getImageWidth(image), 0) << c.name;
        const ImageFileData d = read(image, region(0, 0, 3, 3, 4, 4), 3);
        EXPECT_FALSE(d.valid) << c.name;
        EXPECT_FALSE(d.pixels) << c.name;
        EXPECT_EQ(std::string(errorOf(image)), c.copyError) << c.name;
    }
    // An ECW file is still recognised as one although its pixels are refused.
    EXPECT_TRUE(files.isEcwFile(files.openFile(path("ortho.ecw").c_str(), false)));
}

TEST_F(Jpeg2000Reader, RegionsBeyondTheDecodersCoordinatesOrTheImageLimitAreRefused)
{
    // Headers of valid codestreams whose geometry is rewritten: an image that starts 8 pixels before
    // the end of the 32-bit signed range, and one of 10000 x 10000 pixels without coarser levels.
    struct Case {
        const char* name;
        std::uint32_t x0, width, height;
        int x1, y1; // the region from (0, 0), asked for at 64 x 32
        const char* error;
    };
    // 0x7FFFFFF8 is 2^31 - 8, so an image 16 wide ends at 2^31 + 8, past the largest signed value.
    // In the second case a 64 x 32 output would allow seven halvings of 10000, but with a single
    // resolution the full 100 million pixels would have to be decoded.
    const Case cases[] = {
        { "origin near 2^31", 0x7FFFFFF8u, 16, 8, 15, 7, "region outside 32-bit coordinates" },
        { "too large at full resolution", 0, 10000, 10000, 9999, 9999, "region too large to decode" },
    };
    for (const Case& c : cases) {
        // One resolution and a bare codestream: the geometry is then changed in place, without JP2
        // boxes around it that state a size as well.
        ASSERT_TRUE(writeJpeg2000(path("plain.jpc"), 16, 8, 3, imagefixtures::gradient(16, 8, 3), false, 1));
        Bytes codestream = readAll(path("plain.jpc"));
        jpeg2000fixtures::setCodestreamGeometry(codestream, c.x0, 0, c.width, c.height);
        imagefixtures::writeBytes(path("moved.jpc"), codestream);
        RegionDecoder decoder;
        // The geometry passes when the file is opened; the refusal has to come from setView, where
        // the region is known.
        ASSERT_TRUE(decoder.open(path("moved.jpc").c_str(), false)) << c.name << ": " << decoder.errorText();
        // The width excludes the offset of the origin. Regions too count from the image's own
        // corner, which is why the first case asks for 0 to 15.
        EXPECT_EQ(decoder.width(), static_cast<std::int32_t>(c.width)) << c.name;
        EXPECT_FALSE(decoder.setView(0, 0, c.x1, c.y1, 64, 32)) << c.name;
        EXPECT_EQ(decoder.errorText(), c.error) << c.name;
    }
}

// Opens the image (and, when it opens, decodes a region of its first tile) in this process, then
// ends it: with 0 when it opened as expected, with the error expected, and the process's peak
// resident memory stayed below 1 GiB.
[[noreturn]] void openMeasured(const std::string& path, bool opens, const std::string& error)
{
    RegionDecoder decoder;
    const bool opened = decoder.open(path.c_str(), false);
    // Taken before setView, so that the text compared belongs to the opening alone.
    const std::string openError = decoder.errorText();
    // Whether the view succeeds does not matter here; the call makes the decoder do its set-up for
    // a tile, so that this memory is part of the peak.
    if (opened)
        decoder.setView(0, 0, 99, 99, 100, 100);
    const std::uint64_t peak = peakresident::bytes();
    std::fprintf(stderr, "opened %d (%s), peak resident %llu MiB\n", opened ? 1 : 0, openError.c_str(),
        static_cast<unsigned long long>(peak >> 20));
    // The error is compared as a prefix, so the empty one accepts whatever text there is. A peak
    // of 0 counts as a failure, since a missing measurement must not pass for a small one.
    std::exit(opened == opens && openError.rfind(error, 0) == 0 && peak > 0 && peak < (std::uint64_t(1) << 30) ? 0 : 1);
}

TEST_F(Jpeg2000Reader, ImagesBeyondTheDecodersLimitsAreRefusedBeforeItSetsThemUp)
{
    // This style runs the binary anew for the child process instead of continuing in a fork, so
    // the peak measured does not include memory that earlier tests used. The child goes through
    // this test again up to its EXPECT_EXIT and so writes the files it needs itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The largest layout within the limits: 32 x 32 tiles of 16,384 pixels, of 3 components.
    jpeg2000fixtures::CodestreamLayout largest;
    // 1024 tiles of 3 components are 3072 tile components, below the 4096 permitted.
    largest.width = largest.height = 32 * 16384;
    largest.tileWidth = largest.tileHeight = 16384;
    largest.components = 3;
    const struct {
        const char* name;
        Bytes bytes;
        bool opens;
        const char* error;
    } cases[] = {
        { "huge.jpc", jpeg2000fixtures::codestreamOf(hugeLayout()), false,
            "image beyond the decoder's limits: 65025 tiles" },
        { "huge.jp2", jpeg2000fixtures::jp2Of(jpeg2000fixtures::codestreamOf(hugeLayout()), 10240000, 10240000, 47),
            false, "image beyond the decoder's limits: 65025 tiles" },
        { "largest.jpc", jpeg2000fixtures::codestreamOf(largest), true, "" },
    };
    for (const auto& c : cases) {
        imagefixtures::writeBytes(path(c.name), c.bytes);
        // The exit code carries the verdict. The text is matched against the line the child prints
        // to stderr, which shows that it got as far as the measurement.
        EXPECT_EXIT(openMeasured(path(c.name), c.opens, c.error), testing::ExitedWithCode(0), "peak resident")
            << c.name;
    }
}

// A tile set stand-in whose data list the input reads.
class ListOwner : public EcwInputOwner {
public:
    // Lends the list; the owner keeps it and so has to outlive its registration.
    blobContainerList* ecwDataList() override { return list.get(); }
    std::uint32_t ecwDataListGeneration() override { return generation; }

    std::unique_ptr<blobContainerList> list = std::make_unique<blobContainerList>();
    // Stands for the state of the list. Open handles work only while this equals the value they
    // were opened under, so the test changes the number to imitate a replaced list.
    std::uint32_t generation = 0;
};

TEST_F(Jpeg2000Reader, ImagesInsideBlobContainersReadThroughTheInput)
{
    const int w = 64;
    const int h = 48;
    const Bytes pixels = imagefixtures::gradient(w, h, 3);
    ASSERT_TRUE(writeJpeg2000(path("ortho.jp2"), w, h, 3, pixels));
    const Bytes encoded = readAll(path("ortho.jp2"));
    const Bytes other = imagefixtures::gradient(10, 10, 3);
    {
        // The container is closed and gone at the end of this block, before the list opens the
        // finished file for reading.
        blobContainer container;
        ASSERT_TRUE(container.open(path("data.blob").c_str(), 1, 0));
        ASSERT_TRUE(container.reserveBuckets(16));
        ASSERT_TRUE(container.addEntry("ortho.jp2", encoded.data(), static_cast<int>(encoded.size()), false, false));
        ASSERT_TRUE(container.addEntry("other.bin", other.data(), static_cast<int>(other.size()), false, false));
        ASSERT_TRUE(container.close());
    }
    // The list holds one container name per line, without a folder; list and container lie side by
    // side.
    imagefixtures::writeBytes(path("data.lst"), Bytes { 'd', 'a', 't', 'a', '.', 'b', 'l', 'o', 'b', '\n' });
    ListOwner owner;
    ASSERT_TRUE(owner.list->readList(path("data.lst").c_str()));
    // The input has to be installed and the owner registered before a name can be resolved. The id
    // from the registration goes behind the asterisk and selects the owner, the part before it the
    // entry.
    installEcwInput();
    const std::uint64_t id = registerEcwInputOwner(&owner);
    const std::string entry = "ortho.jp2*" + std::to_string(id);

    // The region read from the container equals the encoded pixels.
    const PicturePtr picture = readEcwRegion(entry.c_str(), 8, 4, 39, 27, 32, 24);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->channels, 3);
    EXPECT_EQ(Bytes(picture->pixels, picture->pixels + picture->byteCount()), crop(pixels, w, 3, 8, 4, 39, 27));
    // Without entries allowed the same name is a plain file, which does not exist.
    EXPECT_FALSE(readEcwRegion(entry.c_str(), 8, 4, 39, 27, 32, 24, false));

    // Names that reach no entry.
    const std::string unreachable[] = { "missing.jp2*" + std::to_string(id), "ortho.jp2*" + std::to_string(id + 1000),
        "ortho.jp2*", "ortho.jp2*1x", "ortho.jp2*99999999999999999999999" };
    for (const std::string& name : unreachable) {
        EcwInputHandle* handle = nullptr;
        EXPECT_EQ(ecwInputOpen(name.c_str(), &handle), ecwInputNotFound) << name;
        // The handle stays null after a failure, so there is nothing to close.
        EXPECT_EQ(handle, nullptr) << name;
    }

    // Two handles on entries of one container take turns without mixing their bytes.
    EcwInputHandle* a = nullptr;
    EcwInputHandle* b = nullptr;
    ASSERT_EQ(ecwInputOpen(entry.c_str(), &a), ecwInputOk);
    ASSERT_EQ(ecwInputOpen(("other.bin*" + std::to_string(id)).c_str(), &b), ecwInputOk);
    EXPECT_EQ(a->size, encoded.size());
    unsigned char bytes[8];
    // Each handle keeps its own position although both read the same container file. Handle a is
    // moved to 4, b reads its bytes 0 to 3, then a continues with 4 to 11 and b with 4 and 5.
    ASSERT_EQ(ecwInputSeek(a, 4), ecwInputOk);
    ASSERT_EQ(ecwInputRead(b, bytes, 4), ecwInputOk);
    EXPECT_EQ(Bytes(bytes, bytes + 4), Bytes(other.begin(), other.begin() + 4));
    ASSERT_EQ(ecwInputRead(a, bytes, 8), ecwInputOk);
    EXPECT_EQ(Bytes(bytes, bytes + 8), Bytes(encoded.begin() + 4, encoded.begin() + 12));
    ASSERT_EQ(ecwInputRead(b, bytes, 2), ecwInputOk);
    EXPECT_EQ(Bytes(bytes, bytes + 2), Bytes(other.begin() + 4, other.begin() + 6));
    std::uint64_t position = 0;
    ASSERT_EQ(ecwInputTell(a, &position), ecwInputOk);
    // 4 from the seek plus 8 read; the reads through b do not count.
    EXPECT_EQ(position, 12u);
    // Reading past the end comes short.
    ASSERT_EQ(ecwInputSeek(a, encoded.size() - 2), ecwInputOk);
    EXPECT_EQ(ecwInputRead(a, bytes, 4), ecwInputFileError);

    // A replaced list, or an owner that went, turns every further access into a file error.
    ++owner.generation;
    EXPECT_EQ(ecwInputRead(b, bytes, 1), ecwInputFileError);
    EXPECT_EQ(ecwInputTell(b, &position), ecwInputFileError);
    // With the old number back the handle works again, so the check is made at each access and the
    // failure is not remembered.
    --owner.generation;
    EXPECT_EQ(ecwInputRead(b, bytes, 1), ecwInputOk);
    unregisterEcwInputOwner(id);
    EXPECT_EQ(ecwInputSeek(a, 0), ecwInputFileError);
    // Closing still succeeds without an owner, so handles can be released in whatever order things
    // end.
    EXPECT_EQ(ecwInputClose(a), ecwInputOk);
    EXPECT_EQ(ecwInputClose(b), ecwInputOk);
    EXPECT_EQ(ecwInputClose(nullptr), ecwInputNoHandle);
    EXPECT_EQ(ecwInputRead(nullptr, bytes, 1), ecwInputNoHandle);
}

} // namespace

} // namespace jpeg2000_reader_test
