/*
 * Writes small TIFF, PNG, BMP and JPEG files to a temporary folder, opens them through a
 * CFileManager and compares the delivered pixels with the buffers they were made from. A request
 * names a format, an outer size and a border, and the tests pin down how the readers convert,
 * scale and frame the image for it. Broken, missing and oversized files still yield a handle, and
 * the failure shows in a zero width and in requests without pixels. The last test calls
 * convertImage directly, with no file involved.
 */
#include "engine3d/imagefiles/JpegFiles.h"
#include "resources/files/CFileManager.h"
#include "resources/imaging/ChannelConversion.h"

#include "ImageRequests.h"
#include "testsupport/HostileImages.h"
#include "testsupport/ImageFixtures.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace raster_readers_test {

namespace {

using imagefixtures::Bytes;
using Handle = CFileManager::Handle;

// Requests go through a file manager of the test's own, with the pixels awaited at most ten seconds.
class RasterReaders : public testing::Test {
protected:
    std::string path(const std::string& name) const { return folder.file(name); }

    // Tests that go on to read a resource's error text ask to wait for the header.
    Handle open(const std::string& name, bool waitForHeader = false)
    {
        return files.openFile(path(name).c_str(), waitForHeader, 1);
    }

    // Width and height are the outer size and include the border on both sides: a 4 x 3 image with
    // border 1 is asked for as 6 x 5.
    ImageFileData read(Handle h, int format, int width, int height, int border = 0)
    {
        ImageRequest r;
        r.width = width;
        r.height = height;
        r.borderX = border;
        r.borderY = border;
        // Formats 0 to 2 ask for 4 to 2 channels; every other format for luminance.
        return imagerequests::readImage(files, h, r, 4 - format);
    }

    // The image converted to the channels of a format, as the readers deliver it at its own size.
    static Bytes converted(const Bytes& image, int channels, int pixels, int toChannels)
    {
        // The expected bytes come from the program's own converter. The comparisons therefore show
        // that the readers agree with it, not that its formula is right; the convertImage test at
        // the end checks luminance by number.
        Bytes out(static_cast<size_t>(pixels) * toChannels);
        channelConverterFromBytes(channels, toChannels)(channels, toChannels, pixels, image.data(), out.data());
        return out;
    }

    // The count is not checked against the buffer, so it must match the size and channels
    // requested. Without pixels the result is empty; a test that indexes it has to assert ok
    // first.
    static Bytes bytesOf(const ImageFileData& d, size_t count)
    {
        return d.pixels ? Bytes(d.pixels.get(), d.pixels.get() + count) : Bytes();
    }

    // Declared before the manager, so the folder outlives it and the files it has opened.
    TempFolder folder { "readers" };
    CFileManager files;
};

TEST_F(RasterReaders, WholeImagesInEveryFormat)
{
    const int w = 8;
    const int h = 6;
    const Bytes rgb = imagefixtures::gradient(w, h, 3);
    const Bytes rgba = imagefixtures::gradient(w, h, 4);
    const Bytes grey = imagefixtures::gradient(w, h, 1);
    ASSERT_TRUE(imagefixtures::writeTiff(path("rgb.tif"), w, h, 3, rgb));
    ASSERT_TRUE(imagefixtures::writeTiff(path("rgba.tiff"), w, h, 4, rgba));
    ASSERT_TRUE(imagefixtures::writeTiff(path("grey.tif"), w, h, 1, grey));
    ASSERT_TRUE(imagefixtures::writePng(path("rgb.png"), w, h, 3, rgb));
    ASSERT_TRUE(imagefixtures::writePng(path("grey.png"), w, h, 1, grey));
    ASSERT_TRUE(imagefixtures::writeBmp(path("rgb.bmp"), w, h, rgb));

    struct Case {
        const char* name;
        const Bytes* image;
        int channels;
        bool rgbHeader;
        bool rgbaHeader;
        std::vector<int> formats; // formats whose whole image is delivered exactly
    };
    const Case cases[] = {
        { "rgb.tif", &rgb, 3, true, false, { 0, 1, 2, 3 } },
        { "rgba.tiff", &rgba, 4, false, true, { 0, 1, 2, 3 } },
        { "grey.tif", &grey, 1, false, false, { 0, 1, 2, 3 } },
        // The PNG header reports three samples whatever the file holds; only RGB is delivered.
        { "rgb.png", &rgb, 3, true, false, { 1 } },
        { "grey.png", &grey, 1, true, false, { 1 } },
        // The BMP header reports the bit count as bits per sample.
        { "rgb.bmp", &rgb, 3, false, false, { 0, 1, 2, 3 } },
    };
    for (const Case& c : cases) {
        const Handle file = open(c.name);
        ASSERT_FALSE(file.isNull()) << c.name << ": " << files.getError();
        EXPECT_EQ(files.getImageWidth(file), w) << c.name;
        EXPECT_EQ(files.getImageHeight(file), h) << c.name;
        EXPECT_EQ(files.isImageRGB(file), c.rgbHeader) << c.name;
        EXPECT_EQ(files.isImageRGBA(file), c.rgbaHeader) << c.name;
        // Asked for at the file's own size and without a border, so no scaling blurs the
        // comparison.
        for (int format : c.formats) {
            const int channels = channelsOfPixelFormat(format);
            const ImageFileData d = read(file, format, w, h);
            ASSERT_TRUE(d.ok) << c.name << " format " << format;
            EXPECT_EQ(d.format, format);
            // Grey TIFFs come back as RGBA from libtiff; RGB sources get alpha 255.
            const Bytes expected = converted(*c.image, c.channels, w * h, channels);
            EXPECT_EQ(bytesOf(d, expected.size()), expected) << c.name << " format " << format;
        }
    }
}

TEST_F(RasterReaders, TiffBordersAndScaling)
{
    const Bytes rgba = imagefixtures::gradient(4, 3, 4);
    ASSERT_TRUE(imagefixtures::writeTiff(path("small.tif"), 4, 3, 4, rgba));
    const Handle h = open("small.tif");

    // Border 1 around an inner size equal to the image: the ring is white with full alpha.
    const ImageFileData bordered = read(h, 0, 6, 5, 1);
    ASSERT_TRUE(bordered.ok);
    const Bytes b = bytesOf(bordered, 6 * 5 * 4);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            for (int c = 0; c < 4; ++c) {
                // The outer rows are 6 pixels wide and the image rows 4. Outer pixel (1, 1), at
                // byte (6 + 1) * 4 = 28, is image pixel (0, 0).
                const unsigned char v = b[static_cast<size_t>((y * 6 + x) * 4 + c)];
                if (x == 0 || y == 0 || x == 5 || y == 4)
                    EXPECT_EQ(v, 255) << x << "," << y;
                else
                    EXPECT_EQ(v, rgba[static_cast<size_t>(((y - 1) * 4 + (x - 1)) * 4 + c)]) << x << "," << y;
            }

    // Another size: scaled to the inner size first (bilinear; pixel (0, 0) is the source's).
    const ImageFileData scaled = read(h, 3, 10, 8, 1);
    ASSERT_TRUE(scaled.ok);
    const Bytes s = bytesOf(scaled, 80);
    EXPECT_EQ(s[0], 255);
    // The inner size is 8 x 6, twice the source, and starts at outer pixel (1, 1). Luminance is
    // one byte per pixel with green counted twice, in integer division.
    EXPECT_EQ(s[1 * 10 + 1], (rgba[0] + 2 * rgba[1] + rgba[2]) / 4);

    // The decoded image is freed after each copy.
    EXPECT_EQ(files.imageFiles().getResource(h)->memorySize(), 0u);
}

TEST_F(RasterReaders, JpegDecodesScaledAndInTheFormatAsked)
{
    // 64 x 48 flat colour, asked for at 8 x 6: decoded at 1/8 scale straight to the size.
    Picture picture;
    ASSERT_TRUE(picture.allocate(3, 64, 48));
    const Bytes flat = imagefixtures::flat(64, 48, { 200, 100, 50 });
    std::copy(flat.begin(), flat.end(), picture.pixels);
    ASSERT_TRUE(imagefixtures::writeBytes(path("flat.jpg"), encodeJpegToNewBuffer(picture, 95)));
    const Handle h = open("flat.jpg");
    ASSERT_FALSE(h.isNull());
    EXPECT_EQ(files.getImageWidth(h), 64);
    EXPECT_TRUE(files.isImageRGB(h));

    struct Case {
        int format;
        int width, height;
        Bytes pixel;
    };
    // The grey value is 0.299 * 200 + 0.587 * 100 + 0.114 * 50 = 124, where the converter's (R +
    // 2G + B) / 4 would give 112; a tolerance of 3 tells the two apart and still absorbs the
    // coding loss. 5 x 7 has another aspect ratio than the source, which a flat colour can't show
    // as distortion, so that case checks size and colour only.
    const Case cases[] = {
        { 1, 8, 6, { 200, 100, 50 } },
        { 1, 5, 7, { 200, 100, 50 } },
        { 0, 8, 6, { 200, 100, 50, 255 } },
        // Greyscale is the decoder's luma of the colour.
        { 3, 64, 48, { 124 } },
        { 2, 3, 3, { 124, 255 } },
    };
    for (const Case& c : cases) {
        const ImageFileData d = read(h, c.format, c.width, c.height);
        ASSERT_TRUE(d.ok) << c.format;
        const size_t n = c.pixel.size();
        const Bytes all = bytesOf(d, static_cast<size_t>(c.width) * c.height * n);
        for (size_t i = 0; i < all.size(); ++i)
            EXPECT_NEAR(all[i], c.pixel[i % n], 3) << "format " << c.format << " byte " << i;
    }
}

TEST_F(RasterReaders, PngDeliversRgbOnlyAndScalesByNearestSample)
{
    const Bytes rgb = imagefixtures::gradient(8, 6, 3);
    // The upper-case extension has to select the PNG reader too.
    ASSERT_TRUE(imagefixtures::writePng(path("tile.PNG"), 8, 6, 3, rgb));
    const Handle h = open("tile.PNG");
    EXPECT_FALSE(read(h, 0, 8, 6).valid);
    EXPECT_FALSE(read(h, 3, 8, 6).valid);
    const ImageFileData d = read(h, 1, 4, 3);
    ASSERT_TRUE(d.ok);
    const Bytes half = bytesOf(d, 4 * 3 * 3);
    // Halving takes one source pixel for each target pixel and averages nothing: target (x, y)
    // reads source (2x + 1, 2y + 1), so (0, 0) comes from (1, 1).
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(half[static_cast<size_t>((y * 4 + x) * 3 + c)],
                    rgb[static_cast<size_t>(((2 * y + 1) * 8 + 2 * x + 1) * 3 + c)]);
}

TEST_F(RasterReaders, BmpBordersAndScaling)
{
    const Bytes rgb = imagefixtures::gradient(4, 2, 3);
    ASSERT_TRUE(imagefixtures::writeBmp(path("icon.bmp"), 4, 2, rgb));
    const Handle h = open("icon.bmp");
    ASSERT_FALSE(h.isNull());
    const ImageFileData bordered = read(h, 1, 6, 4, 1);
    ASSERT_TRUE(bordered.ok);
    const Bytes b = bytesOf(bordered, 6 * 4 * 3);
    EXPECT_EQ(b[0], 255);
    EXPECT_EQ(b[(1 * 6 + 1) * 3], rgb[0]);
    // Outer pixel (4, 2) is image pixel (3, 1), the end of the second row. Together with the check
    // before it this shows that the rows arrive top first.
    EXPECT_EQ(b[(2 * 6 + 4) * 3 + 1], rgb[(1 * 4 + 3) * 3 + 1]);
    EXPECT_EQ(b[(3 * 6 + 5) * 3 + 2], 255);
    // The decoded image stays until swapped out.
    CImageFileResource* resource = files.imageFiles().getResource(h);
    // Unlike the TIFF reader, which holds 0 bytes after a copy, this one keeps its 4 x 2 RGB
    // pixels.
    EXPECT_EQ(resource->memorySize(), 4u * 2u * 3u);
    EXPECT_FALSE(resource->isEmpty());

    const ImageFileData doubled = read(h, 1, 8, 4);
    ASSERT_TRUE(doubled.ok);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(bytesOf(doubled, 3), (Bytes { rgb[0], rgb[1], rgb[2] }));
}

TEST_F(RasterReaders, BadFilesOpenWithoutSizeAndFailEveryRequest)
{
    ASSERT_TRUE(imagefixtures::writeBytes(path("short.bmp"), Bytes(40, 'B')));
    ASSERT_TRUE(imagefixtures::writeBytes(path("junk.tif"), Bytes(100, 7)));
    // A JPEG start marker followed by garbage: the decoder fails, the program goes on.
    Bytes junkJpeg = { 0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x03, 0x01 };
    junkJpeg.resize(200, 0x5A);
    ASSERT_TRUE(imagefixtures::writeBytes(path("junk.jpg"), junkJpeg));
    ASSERT_TRUE(imagefixtures::writeBytes(path("junk.png"), Bytes(64, 1)));
    // Headers declaring 40000 x 40000 pixels in a few bytes, and strips that cannot hold their rows.
    ASSERT_TRUE(imagefixtures::writeBytes(path("huge.tif"), hostileimages::tiffFile(40000, 40000)));
    ASSERT_TRUE(imagefixtures::writeBytes(path("huge.png"), hostileimages::pngFile(40000, 40000)));
    ASSERT_TRUE(imagefixtures::writeBytes(path("huge.jpg"), hostileimages::jpegFile(40000, 40000)));
    // A negative BMP height marks rows stored top down, so the size has to be judged by its
    // magnitude.
    ASSERT_TRUE(imagefixtures::writeBytes(path("huge.bmp"), hostileimages::bmpFile(40000, -40000)));
    // One byte per pixel would take 64 * 64 = 4096 bytes; the file has 100.
    ASSERT_TRUE(imagefixtures::writeBytes(path("short.tif"), hostileimages::tiffFile(64, 64, Bytes(100, 7))));
    ASSERT_TRUE(imagefixtures::writeBytes(path("cut.tif"), hostileimages::tiffFile(8, 8, Bytes(10, 7), 8, 1000)));

    struct Case {
        const char* name;
        std::string error;
    };
    // The texts differ by reader, down to the capital letter between BMP and TIFF. For files that
    // exist but can't be decoded, JPEG and PNG leave "no error", so a caller has to look at the
    // width or at valid, not at the message.
    const Case cases[] = {
        { "missing.tif", "file '" + path("missing.tif") + "' doesn't exist." },
        { "missing.jpg", "file '" + path("missing.jpg") + "' doesn't exist." },
        { "missing.bmp", "file '" + path("missing.bmp") + "' doesn't exist." },
        { "missing.png", "file '" + path("missing.png") + "' doesn't exist." },
        { "short.bmp", "invalid image" },
        { "junk.tif", "Invalid image" },
        { "junk.jpg", "no error" },
        { "junk.png", "no error" },
        { "huge.tif", "Invalid image" },
        { "huge.png", "no error" },
        { "huge.jpg", "no error" },
        { "huge.bmp", "invalid image" },
        { "short.tif", "Invalid image" },
        { "cut.tif", "Invalid image" },
    };
    for (const Case& c : cases) {
        const Handle h = open(c.name, true);
        ASSERT_FALSE(h.isNull()) << c.name;
        EXPECT_EQ(files.getImageWidth(h), 0) << c.name;
        EXPECT_EQ(std::string(files.imageFiles().getResource(h)->getError()), c.error) << c.name;
        const ImageFileData d = read(h, 1, 4, 4);
        EXPECT_FALSE(d.valid) << c.name;
        EXPECT_FALSE(d.pixels) << c.name;
    }
}

TEST_F(RasterReaders, ABmpHoldingATiffFailsWithTheBmpReadersMessage)
{
    // Read as a BMP header, the TIFF's first bytes give a width of 4 and a height of 262401.
    const Bytes grey = hostileimages::tiffFile(4, 3, Bytes(12, 7));
    ASSERT_TRUE(imagefixtures::writeBytes(path("photo.tif"), grey));
    ASSERT_TRUE(imagefixtures::writeBytes(path("photo.bmp"), grey));
    ASSERT_TRUE(imagefixtures::writeBytes(path("broken.tif"), hostileimages::tiffFileWithoutDirectory()));
    const Handle bmp = open("photo.bmp", true);
    ASSERT_EQ(files.getImageWidth(bmp), 4);
    // Keeps what the failing read prints out of the test log. The capture has to be ended by
    // GetCapturedStdout before another can start; the text itself is dropped.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(read(bmp, 1, 4, 3).valid);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::string(files.imageFiles().getResource(bmp)->getError()), "invalid image");
    // libtiff errors of the TIFF readers afterwards reach their own handlers.
    const Handle broken = open("broken.tif", true);
    EXPECT_EQ(std::string(files.imageFiles().getResource(broken)->getError()), "Invalid image");
    const ImageFileData tiff = read(open("photo.tif", true), 1, 4, 3);
    ASSERT_TRUE(tiff.ok);
    // Grey 7 becomes 7 in each of the three channels, for 4 * 3 pixels.
    EXPECT_EQ(bytesOf(tiff, 4 * 3 * 3), Bytes(4 * 3 * 3, 7));
}

// The size comes from the header read at opening, while the pixels are read from the file on
// request. Replacing the file under an open handle therefore fails the next copy, and that failure
// must not stick: once the good file is back, the same handle delivers again.
TEST_F(RasterReaders, AJpegDamagedAfterOpeningFailsTheCopyOnly)
{
    Picture picture;
    ASSERT_TRUE(picture.allocate(3, 16, 16));
    std::fill(picture.pixels, picture.pixels + picture.byteCount(), 90);
    ASSERT_TRUE(imagefixtures::writeBytes(path("later.jpg"), encodeJpegToNewBuffer(picture, 90)));
    const Handle h = open("later.jpg");
    ASSERT_EQ(files.getImageWidth(h), 16);
    ASSERT_TRUE(imagefixtures::writeBytes(path("later.jpg"), Bytes { 0xFF, 0xD8, 0xFF, 0xDB, 0x00 }));
    EXPECT_FALSE(read(h, 1, 16, 16).valid);
    ASSERT_TRUE(imagefixtures::writeBytes(path("later.jpg"), encodeJpegToNewBuffer(picture, 90)));
    EXPECT_TRUE(read(h, 1, 16, 16).ok);
}

TEST(ConvertImage, ConvertsChannelsAtOneSizeAndAveragesAtAnother)
{
    const Bytes rgb = { 200, 0, 0, 0, 0, 100, 40, 40, 40, 0, 0, 0 };
    Bytes grey(4);
    ASSERT_TRUE(convertImage(3, 2, 2, rgb.data(), 1, 2, 2, grey.data()));
    // Per pixel (R + 2G + B) / 4: 200 / 4 = 50, 100 / 4 = 25, (40 + 80 + 40) / 4 = 40 and 0.
    EXPECT_EQ(grey, (Bytes { 50, 25, 40, 0 }));
    Bytes one(1);
    ASSERT_TRUE(convertImage(3, 2, 2, rgb.data(), 1, 1, 1, one.data()));
    // The luminance of the mean colour (60, 10, 35).
    EXPECT_EQ(one[0], (60 + 2 * 10 + 35) / 4);
    // Six channels at 2 x 2 would take 24 bytes and grey has 4, so the refusal has to come before
    // anything is written. An empty source is refused as well, as it has no pixel to average.
    EXPECT_FALSE(convertImage(3, 2, 2, rgb.data(), 6, 2, 2, grey.data()));
    EXPECT_FALSE(convertImage(3, 0, 2, rgb.data(), 1, 2, 2, grey.data()));
}

} // namespace

} // namespace raster_readers_test
