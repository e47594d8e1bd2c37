/*
 * Writes small images with known pixels into a temporary folder, reads them back through the TIFF,
 * JPEG, PNG and BMP readers, and compares channels, sizes and bytes. Row order is a recurring
 * check: the readers return rows top-down or bottom-up depending on format and flag, and flipped()
 * builds the expected bytes for the second order. Other tests feed damaged or oversized files and
 * require a failed call rather than a crash, a huge allocation or memory lost per read. Two of
 * these measure memory in a child process, so that what other tests used does not count. The last
 * test checks halving and scaling on pictures small enough to work out by hand.
 */
#include "engine3d/imagefiles/ImageFileNames.h"
#include "engine3d/imagefiles/JpegFiles.h"
#include "engine3d/imagefiles/PictureLoader.h"
#include "engine3d/imagefiles/PictureOps.h"
#include "engine3d/imagefiles/PngFiles.h"
#include "engine3d/imagefiles/TiffFiles.h"

#include "testsupport/AllocationCeiling.h"
#include "testsupport/HostileImages.h"
#include "testsupport/ImageFixtures.h"
#include "testsupport/PeakResident.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace image_files_test {

namespace {

using imagefixtures::Bytes;

// Copies the pixels into a vector, so that one EXPECT_EQ compares both the length and every byte.
Bytes pixelsOf(const Picture& p)
{
    return Bytes(p.pixels, p.pixels + p.byteCount());
}

// The rows of a top-down buffer in the other order.
Bytes flipped(const Bytes& pixels, int width, int height, int channels)
{
    Bytes out(pixels.size());
    // Rows are taken as tightly packed, with no padding. For 5 x 3 RGB a row is 15 bytes, so row 0
    // moves to offset 30, row 1 stays at 15 and row 2 moves to 0.
    const size_t row = static_cast<size_t>(width) * channels;
    for (int y = 0; y < height; ++y)
        std::memcpy(&out[static_cast<size_t>(height - 1 - y) * row], &pixels[static_cast<size_t>(y) * row], row);
    return out;
}

// The copy length comes from the buffer and not from the dimensions, so pixels must hold exactly
// width * height * channels bytes; a longer buffer would be written past the end of the picture.
PicturePtr pictureOf(const Bytes& pixels, int width, int height, int channels)
{
    auto p = std::make_unique<Picture>();
    p->allocate(channels, width, height);
    std::memcpy(p->pixels, pixels.data(), pixels.size());
    return p;
}

// googletest constructs a new fixture object for each test, so the folder member is made and
// destroyed with it and no test may count on files written by another.
class ImageFiles : public testing::Test {
protected:
    std::string path(const std::string& name) const { return folder.file(name); }
    TempFolder folder { "imagefiles" };
};

TEST_F(ImageFiles, TiffChannelsAlphaAndRowOrder)
{
    // Five RGB pixels make a row of 15 bytes, which is not a multiple of four, so a reader that
    // left alignment padding in its rows would fail the comparison.
    const Bytes rgb = imagefixtures::gradient(5, 3, 3);
    const Bytes rgba = imagefixtures::gradient(5, 3, 4);
    ASSERT_TRUE(imagefixtures::writeTiff(path("rgb.tif"), 5, 3, 3, rgb));
    ASSERT_TRUE(imagefixtures::writeTiff(path("rgba.tif"), 5, 3, 4, rgba));

    PicturePtr top = loadTiff(path("rgb.tif").c_str(), true);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->channels, 3);
    EXPECT_EQ(top->hasAlpha, 0);
    EXPECT_EQ(pixelsOf(*top), rgb);
    // The file was written as rgb.tif. On a file system that tells case apart, this passes only if
    // the loader also finds a name that differs in case. Without the second argument the rows come
    // bottom-up.
    PicturePtr bottom = loadTiff(path("RGB.TIF").c_str());
    ASSERT_TRUE(bottom);
    EXPECT_EQ(pixelsOf(*bottom), flipped(rgb, 5, 3, 3));

    PicturePtr alpha = loadTiff(path("rgba.tif").c_str(), true);
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->channels, 4);
    EXPECT_EQ(alpha->hasAlpha, 1);
    EXPECT_EQ(pixelsOf(*alpha), rgba);
    // A file that does not exist gives a null picture, not an empty one.
    EXPECT_FALSE(loadTiff(path("none.tif").c_str()));
}

TEST_F(ImageFiles, JpegRowOrderAndErrorsThatFailTheCall)
{
    const Bytes flat = imagefixtures::flat(16, 8, { 30, 160, 90 });
    Bytes rows = flat;
    // A bright top row marks the orientation.
    for (int x = 0; x < 16; ++x)
        for (int c = 0; c < 3; ++c)
            rows[static_cast<size_t>(x * 3 + c)] = 250;
    const PicturePtr source = pictureOf(rows, 16, 8, 3);
    const std::vector<unsigned char> encoded = encodeJpegToNewBuffer(*source, 95);
    ASSERT_GT(encoded.size(), 100u);
    ASSERT_TRUE(imagefixtures::writeBytes(path("p.jpg"), encoded));

    // For loadJpeg, false means top-down rows and true means bottom-up rows.
    PicturePtr top = loadJpeg(path("p.jpg").c_str(), false);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->channels, 3);
    EXPECT_EQ(top->width, 16);
    // JPEG is lossy, so exact bytes cannot be expected. The marked row was 250 and the red of the
    // other rows is 30, which leaves wide room for the limits of 200 and 100.
    EXPECT_GT(top->pixels[0], 200);
    PicturePtr bottom = loadJpeg(path("P.JPG").c_str(), true);
    ASSERT_TRUE(bottom);
    EXPECT_LT(bottom->pixels[0], 100);
    // In the bottom-up picture the marked row is the last of eight, so it starts seven rows in.
    EXPECT_GT(bottom->pixels[bottom->rowBytes() * 7], 200);

    // The flag has the opposite sense to loadJpeg's: true here gives the same top-down rows as
    // false there. Decoding the same bytes must give identical pixels, so this comparison can be
    // exact.
    PicturePtr memory = loadJpegFromMemory(encoded.size(), encoded.data(), true);
    ASSERT_TRUE(memory);
    EXPECT_EQ(pixelsOf(*memory), pixelsOf(*top));
    // loadStoredJpeg takes no row order and gives the bottom-up rows.
    PicturePtr stored = loadStoredJpeg(path("p.jpg").c_str());
    ASSERT_TRUE(stored);
    EXPECT_EQ(pixelsOf(*stored), pixelsOf(*bottom));

    // Damaged data: every decoder error fails only the call.
    Bytes damaged(encoded.begin(), encoded.begin() + 20);
    // The first 20 bytes are kept, so the data still start as a JPEG and the decoder gets to work
    // before it meets the filler.
    damaged.resize(300, 0x33);
    ASSERT_TRUE(imagefixtures::writeBytes(path("bad.jpg"), damaged));
    EXPECT_FALSE(loadJpeg(path("bad.jpg").c_str()));
    EXPECT_FALSE(loadJpegFromMemory(damaged.size(), damaged.data(), true));
    // The size decides, not the pointer: zero bytes are refused even though the buffer holds a
    // valid image.
    EXPECT_FALSE(loadJpegFromMemory(0, encoded.data(), true));
    // Unlike the other loaders, loadStoredJpeg answers a failure with an empty picture. Its
    // callers must look at pixels or width, since the pointer itself is not null.
    PicturePtr emptyStored = loadStoredJpeg(path("bad.jpg").c_str());
    ASSERT_TRUE(emptyStored);
    EXPECT_EQ(emptyStored->pixels, nullptr);
    EXPECT_EQ(emptyStored->width, 0);
    // A missing file gives the same empty picture as a damaged one, but also a line on stderr,
    // whose exact text is checked.
    testing::internal::CaptureStderr();
    PicturePtr missing = loadStoredJpeg(path("missing.jpg").c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "can't open " + path("missing.jpg") + "\n");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->pixels, nullptr);
    EXPECT_FALSE(loadJpeg(path("missing.jpg").c_str()));
}

TEST_F(ImageFiles, JpegEncodingFailsCleanly)
{
    const PicturePtr grey = pictureOf(imagefixtures::gradient(32, 32, 1), 32, 32, 1);
    unsigned char small[64];
    // An output buffer that is too small gives 0, the same answer as any other encoding failure,
    // and the encoder must not write beyond the 64 bytes.
    EXPECT_EQ(encodeJpeg(*grey, 90, sizeof small, small, true), 0u);
    std::vector<unsigned char> big(20000);
    const size_t written = encodeJpeg(*grey, 90, big.size(), big.data(), true);
    ASSERT_GT(written, 0u);
    // Only the returned number of bytes is passed on, as the rest of the 20000-byte buffer is not
    // part of the image.
    PicturePtr back = loadJpegFromMemory(written, big.data(), true);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->channels, 1);
    EXPECT_EQ(back->width, 32);

    // Four channels can be encoded although JPEG output here has no use for the alpha, while two
    // channels are refused with an empty buffer.
    const PicturePtr rgba = pictureOf(imagefixtures::flat(8, 8, { 10, 20, 30, 40 }), 8, 8, 4);
    EXPECT_FALSE(encodeJpegToNewBuffer(*rgba, 90).empty());
    const PicturePtr twoChannels = pictureOf(imagefixtures::gradient(8, 8, 2), 8, 8, 2);
    EXPECT_TRUE(encodeJpegToNewBuffer(*twoChannels, 90).empty());
    // writeJpegFile tells every failure: no picture, no encoding, no file.
    EXPECT_TRUE(writeJpegFile(rgba.get(), path("w.jpg").c_str(), 80));
    EXPECT_TRUE(loadJpeg(path("w.jpg").c_str()));
    EXPECT_FALSE(writeJpegFile(nullptr, path("n.jpg").c_str(), 80));
    EXPECT_FALSE(writeJpegFile(twoChannels.get(), path("t.jpg").c_str(), 80));
    // The folder "missing" was never created, so the picture can be encoded but the file cannot be
    // opened.
    EXPECT_FALSE(writeJpegFile(rgba.get(), path("missing/w.jpg").c_str(), 80));
    // A default-constructed picture has nothing to encode and must give 0 instead of reading its
    // pixels.
    EXPECT_EQ(encodeJpeg(Picture(), 90, big.size(), big.data(), true), 0u);
}

TEST_F(ImageFiles, PngChannelsExpansionsAndMemoryReads)
{
    const Bytes rgba = imagefixtures::gradient(6, 4, 4);
    const Bytes grey = imagefixtures::gradient(6, 4, 1);
    ASSERT_TRUE(imagefixtures::writePng(path("rgba.png"), 6, 4, 4, rgba));
    ASSERT_TRUE(imagefixtures::writePng(path("grey.png"), 6, 4, 1, grey));

    PicturePtr top = loadPng(path("rgba.png").c_str(), false, true);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->channels, 4);
    EXPECT_EQ(pixelsOf(*top), rgba);
    // Again a name in the other case, and the default row order, which is bottom-up. A grey file
    // keeps its single channel when read from disk.
    PicturePtr bottom = loadPng(path("GREY.png").c_str());
    ASSERT_TRUE(bottom);
    EXPECT_EQ(bottom->channels, 1);
    EXPECT_EQ(pixelsOf(*bottom), flipped(grey, 6, 4, 1));

    // From memory every image becomes RGB.
    FILE* f = std::fopen(path("rgba.png").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    Bytes data(4096);
    // The buffer is cut to the number of bytes read, so data.size() is the length of the file and
    // the half-length read below really ends inside it.
    data.resize(std::fread(data.data(), 1, data.size(), f));
    std::fclose(f);
    PicturePtr fromMemory = loadPngFromMemory(data.size(), data.data());
    ASSERT_TRUE(fromMemory);
    EXPECT_EQ(fromMemory->channels, 3);
    // The green byte of pixel 4 in the first row: offset 4 * 3 + 1 = 13 in the RGB result and 4 *
    // 4 + 1 = 17 in the RGBA source. It shows that the alpha bytes were taken out between the
    // pixels.
    EXPECT_EQ(fromMemory->pixels[4 * 3 + 1], rgba[4 * 4 + 1]);
    // Data that end early are refused, not read past.
    EXPECT_FALSE(loadPngFromMemory(data.size() / 2, data.data()));
    // Eight bytes are just the PNG signature, with no chunk behind it.
    EXPECT_FALSE(loadPngFromMemory(8, data.data()));
    EXPECT_FALSE(loadPng(path("missing.png").c_str()));

    int w = 0, h = 0;
    // The dimensions come back through the two references, without a picture being made.
    EXPECT_TRUE(readPngHeader(path("grey.png").c_str(), w, h));
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 4);
}

TEST_F(ImageFiles, SixteenBitPngsAreCutToEightBits)
{
    // A 2 x 1 grey image with 16-bit samples 0x1234 and 0xABCD.
    FILE* file = std::fopen(path("deep.png").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, 2, 1, 16, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // PNG stores 16-bit samples with the high byte first, so these four bytes are the two samples
    // in order.
    unsigned char row[] = { 0x12, 0x34, 0xAB, 0xCD };
    png_write_row(png, row);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);

    PicturePtr picture = loadPng(path("deep.png").c_str(), false, true);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->channels, 1);
    // One byte per sample is left, the high one: 0x1234 becomes 0x12 and 0xABCD becomes 0xAB.
    EXPECT_EQ(picture->byteCount(), 2u);
    EXPECT_EQ(picture->pixels[0], 0x12);
    EXPECT_EQ(picture->pixels[1], 0xAB);
}

TEST_F(ImageFiles, LoadersChosenByExtension)
{
    const Bytes rgb = imagefixtures::gradient(4, 3, 3);
    ASSERT_TRUE(imagefixtures::writeTiff(path("a.tif"), 4, 3, 3, rgb));
    ASSERT_TRUE(imagefixtures::writePng(path("a.png"), 4, 3, 3, rgb));
    ASSERT_TRUE(imagefixtures::writeBmp(path("a.bmp"), 4, 3, rgb));
    // The next three files hold ten bytes of value 1, which is no image at all, so the outcome
    // depends on how each extension is handled.
    ASSERT_TRUE(imagefixtures::writeBytes(path("a.jpc"), Bytes(10, 1)));
    ASSERT_TRUE(imagefixtures::writeBytes(path("a.blob"), Bytes(10, 1)));
    ASSERT_TRUE(imagefixtures::writeBytes(path("junk.gif"), Bytes(10, 1)));

    struct Case {
        const char* name;
        bool topDownLoader;
        bool found;
        bool topDownRows;
    };
    // TIFF and PNG follow the row order of the loader that was called, whereas BMP comes top-down
    // from both. An extension without a reader and a missing file both give null.
    const Case cases[] = {
        { "a.tif", false, true, false },
        { "a.tif", true, true, true },
        { "a.png", false, true, false },
        { "a.png", true, true, true },
        { "a.bmp", false, true, true },
        { "a.bmp", true, true, true },
        { "A.BMP", true, true, true },
        { "a.jpc", false, false, false },
        { "a.jpc", true, false, false },
        { "a.blob", false, false, false },
        { "none.bmp", false, false, false },
        { "none.tif", true, false, false },
    };
    for (const Case& c : cases) {
        PicturePtr p = c.topDownLoader ? loadPictureTopDown(path(c.name).c_str()) : loadPicture(path(c.name).c_str());
        // This must be an ASSERT: an expected picture that is missing would otherwise slip through
        // the null check below without its pixels being compared.
        ASSERT_EQ(static_cast<bool>(p), c.found) << c.name << " " << c.topDownLoader;
        if (!p)
            continue;
        EXPECT_EQ(p->channels, 3) << c.name;
        EXPECT_EQ(pixelsOf(*p), c.topDownRows ? rgb : flipped(rgb, 4, 3, 3)) << c.name << " " << c.topDownLoader;
    }

    // An unreadable GIF is reported on stdout, not on stderr as loadStoredJpeg does.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(loadPicture(path("junk.gif").c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "File cannot be read as GIF: " + path("junk.gif") + "\n");
}

TEST(ImageSizeLimit, OneLimitInBytesForEveryReader)
{
    struct Case {
        std::int64_t width, height, bytesPerPixel;
        bool fits;
    };
    // The limit is 2^30 bytes and is itself allowed: 16384 x 16384 x 4 hits it exactly. With 3
    // bytes a pixel, 21845 rows need 1,073,725,440 bytes and fit, while 21846 rows need
    // 1,073,774,592 and do not. Zero or negative dimensions never fit.
    const Case cases[] = {
        { 16384, 16384, 4, true }, // the largest texture
        { 16384, 16385, 4, false },
        { 16385, 16384, 4, false },
        { 16384, 21845, 3, true },
        { 16384, 21846, 3, false },
        { std::int64_t(1) << 30, 1, 1, true },
        { std::int64_t(1) << 30, 2, 1, false },
        { INT64_MAX, INT64_MAX, 4, false }, // no product overflows
        { 0, 5, 3, false },
        { 5, -1, 3, false },
        { 5, 5, 0, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(imageFitsLimit(c.width, c.height, c.bytesPerPixel), c.fits) << c.width << " x " << c.height;
    Picture picture;
    // allocate() keeps to the same limit, and a refused picture is left without a buffer.
    EXPECT_FALSE(picture.allocate(4, 16384, 16385));
    EXPECT_EQ(picture.pixels, nullptr);
}

TEST_F(ImageFiles, HeadersDeclaringMoreThanTheirBytesHoldAreRefusedBeforeAllocating)
{
    using namespace hostileimages;
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        { "huge.tif", tiffFile(40000, 40000) }, // 122 bytes
        { "short strip.tif", tiffFile(64, 64, Bytes(100, 7)) },
        { "compressed strip behind the end.tif", tiffFile(8, 8, Bytes(10, 7), 8, 1000) },
        { "huge.png", pngFile(40000, 40000) },
        // A chunk of 1.16 GB declared: libpng asked for it, also under ImageMagick (the top-down loader).
        { "huge chunk.png", pngFileWithChunk(8, 6, 0x45472076) },
        { "huge.jpg", jpegFile(40000, 40000) },
    };
    // The count of refused allocations must be the same after the loop. A reader that gave up only
    // because a huge request was turned down would raise it, although its result is null as well.
    const std::size_t refusedBefore = allocationceiling::refusedCount();
    for (const Case& c : cases) {
        ASSERT_TRUE(imagefixtures::writeBytes(path(c.name), c.bytes));
        EXPECT_FALSE(loadPicture(path(c.name).c_str())) << c.name;
        EXPECT_FALSE(loadPictureTopDown(path(c.name).c_str())) << c.name;
    }
    EXPECT_EQ(allocationceiling::refusedCount(), refusedBefore);

    // A compression libtiff does not know, in a layout just within the picture limit (a file of 123
    // bytes found while fuzzing): every strip fails, but a band of the whole image, 1 GiB, was
    // zero-filled first; a BMP header declaring one row more than the limit holds (16384 x 16385
    // pixels of its reader's 4 bytes), refused before the reader's raster of a gigabyte is made.
    // Measured in a process of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // At 4 bytes a pixel, 40000 x 6710 needs 1,073,600,000 bytes, just under 2^30, and one more
    // row would pass it. The size check therefore lets this file through, and the reader has to
    // fail without filling a buffer of that size.
    ASSERT_TRUE(imagefixtures::writeBytes(path("unknown compression.tif"), tiffFile(40000, 6710, Bytes(), 226)));
    ASSERT_TRUE(imagefixtures::writeBytes(path("huge.bmp"), bmpFile(16384, 16385)));
    // The threadsafe style starts the test program again for the child, which runs this test from
    // its beginning, so both files must be written before this point. The child exits with 0 only
    // if neither file loads and its peak stays below 256 MiB, a quarter of the buffer to be
    // avoided; peak > 0 rules out a measurement that gave nothing.
    EXPECT_EXIT(
        {
            bool loaded = false;
            for (const char* name : { "unknown compression.tif", "huge.bmp" })
                loaded = loaded || loadPicture(path(name).c_str()) != nullptr;
            const std::uint64_t peak = peakresident::bytes();
            std::fprintf(stderr, "loaded %d, peak resident %llu MiB\n", loaded ? 1 : 0,
                static_cast<unsigned long long>(peak >> 20));
            std::exit(!loaded && peak > 0 && peak < (std::uint64_t(256) << 20) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "peak resident");

    // The same layout holding its strip loads.
    ASSERT_TRUE(imagefixtures::writeBytes(path("grey.tif"), tiffFile(8, 8, Bytes(64, 7))));
    const PicturePtr grey = loadTiff(path("grey.tif").c_str());
    ASSERT_TRUE(grey);
    // Each grey sample becomes three equal bytes, so the 64 bytes of the strip give 192 in the
    // picture.
    EXPECT_EQ(pixelsOf(*grey), Bytes(8 * 8 * 3, 7));
}

TEST_F(ImageFiles, ABmpHoldingATiffFailsAndTheTiffReadersKeepWorking)
{
    // Read as what its name says, the file's TIFF bytes never reach ImageMagick's TIFF coder, whose
    // process-wide libtiff handlers the next libtiff error would otherwise call after their state is
    // gone (the process aborted there).
    const Bytes rgb = imagefixtures::gradient(4, 3, 3);
    ASSERT_TRUE(imagefixtures::writeTiff(path("photo.tif"), 4, 3, 3, rgb));
    ASSERT_TRUE(imagefixtures::writeBytes(path("photo.bmp"), imagefixtures::readBytes(path("photo.tif"))));
    // The order of the reads below matters: first the BMP that holds TIFF bytes, then a file that
    // makes libtiff report an error, then a good TIFF. Handlers left behind by the first read
    // would be called in the second.
    ASSERT_TRUE(imagefixtures::writeBytes(path("broken.tif"), hostileimages::tiffFileWithoutDirectory()));

    testing::internal::CaptureStdout();
    EXPECT_FALSE(loadPictureTopDown(path("photo.bmp").c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "File cannot be read as BMP: " + path("photo.bmp") + "\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(loadTiff(path("broken.tif").c_str()));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "") << "libtiff's error, written by the reader's own handler";
    const PicturePtr photo = loadTiff(path("photo.tif").c_str(), true);
    ASSERT_TRUE(photo);
    EXPECT_EQ(pixelsOf(*photo), rgb);
}

// The BMP layouts the program meets, each with the gradient's pixels: bottom-up as written, top-down
// (a negative height), an 8-bit palette, and one byte longer than the header says (ImageMagick read
// that one too, but lost two records of 16.8 KB on every read: 2,000 reads of it took 86 MB, where
// the others took 20).
TEST_F(ImageFiles, BmpLayoutsLoadTheirPixelsAndAFileLongerThanDeclaredCostsNothingPerRead)
{
    const int width = 4, height = 3;
    const Bytes rgb = imagefixtures::gradient(width, height, 3);
    ASSERT_TRUE(imagefixtures::writeBmp(path("bottom-up.bmp"), width, height, rgb));
    const Bytes written = imagefixtures::readBytes(path("bottom-up.bmp"));
    // BMP rows are padded to a multiple of four bytes. Here (12 + 3) & ~3 = 12, so a width of 4
    // needs no padding and the rows can be compared directly.
    const std::size_t row = (width * 3 + 3) & ~3;

    Bytes topDown = written;
    // The height field is four bytes at offset 22, low byte first. A height of -3 is 0xFFFFFFFD
    // and is stored as FD FF FF FF.
    const std::uint32_t negative = static_cast<std::uint32_t>(-height);
    for (int i = 0; i < 4; ++i)
        topDown[22 + i] = static_cast<unsigned char>(negative >> (8 * i));
    // The pixels start at offset 54. For y = 0 the source is the last stored row, at 54 + 2 * 12 =
    // 78, so the top row of the image now comes first, as the negative height says.
    for (int y = 0; y < height; ++y)
        std::copy_n(written.begin() + 54 + static_cast<long>((height - 1 - y) * row), row,
            topDown.begin() + 54 + static_cast<long>(y * row));

    // Each pixel its own palette entry (blue, green, red, 0), rows of 4 indices bottom-up.
    Bytes palette = written;
    palette.resize(54);
    // 54 + 48 = 102 fits in the low byte of the offset field, so its higher bytes can stay as they
    // were copied.
    palette[10] = 54 + 4 * 12; // pixels behind the twelve entries
    // Bits per pixel: one index byte in place of three colour bytes.
    palette[28] = 8;
    palette[46] = 12; // colours used
    for (int i = 0; i < width * height; ++i)
        palette.insert(palette.end(), { rgb[i * 3 + 2], rgb[i * 3 + 1], rgb[i * 3], 0 });
    // The bottom row goes first, so the indices are written as 8 to 11, 4 to 7 and 0 to 3. Four
    // one-byte indices already fill a multiple of four, so no padding is added.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
            palette.push_back(static_cast<unsigned char>(y * width + x));
    // The file size field at offset 2 still holds the size of the 24-bit file and has to be
    // replaced: 54 + 48 + 12 = 114 bytes.
    const std::uint32_t paletteSize = static_cast<std::uint32_t>(palette.size());
    for (int i = 0; i < 4; ++i)
        palette[2 + i] = static_cast<unsigned char>(paletteSize >> (8 * i));

    Bytes longer = written;
    // The header is left alone, so it declares one byte less than the file now holds.
    longer.push_back(0x5a);

    const struct {
        const char* name;
        const Bytes& bytes;
    } cases[] = { { "bottom-up.bmp", written }, { "top-down.bmp", topDown }, { "palette.bmp", palette },
        { "longer.bmp", longer } };
    for (const auto& c : cases) {
        ASSERT_TRUE(imagefixtures::writeBytes(path(c.name), c.bytes));
        // Both loaders must return the same top-down pixels, whichever way the rows are stored in
        // the file.
        for (const bool topDownLoader : { false, true }) {
            const PicturePtr picture
                = topDownLoader ? loadPictureTopDown(path(c.name).c_str()) : loadPicture(path(c.name).c_str());
            ASSERT_TRUE(picture) << c.name;
            EXPECT_EQ(picture->channels, 3) << c.name;
            EXPECT_EQ(pixelsOf(*picture), rgb) << c.name;
        }
    }

    // 600 reads of the longer file keep the process's memory where the first 100 left it. Measured
    // in a process of its own; not under the address sanitizer, whose quarantine keeps what is freed
    // resident for a while (its leak check reports a lost record there).
#if defined(__SANITIZE_ADDRESS__)
    return;
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The first 100 reads let one-time allocations and caches settle before the starting value is
    // taken. Losing two records of 16.8 KB on each of the next 500 reads would add about 16.8 MB,
    // well above the 4 MiB allowed.
    EXPECT_EXIT(
        {
            for (int i = 0; i < 100; ++i)
                loadPictureTopDown(path("longer.bmp").c_str());
            const std::uint64_t before = peakresident::currentBytes();
            for (int i = 0; i < 500; ++i)
                loadPictureTopDown(path("longer.bmp").c_str());
            const std::uint64_t growth = peakresident::currentBytes() - before;
            std::fprintf(stderr, "grew %llu KiB\n", static_cast<unsigned long long>(growth >> 10));
            std::exit(before > 0 && growth < (std::uint64_t(4) << 20) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "grew");
}

TEST_F(ImageFiles, HalvingAndScaling)
{
    // A side of one pixel cannot be halved to zero, so a 1 x 1 picture comes back with its size
    // and pixel unchanged.
    const PicturePtr one = pictureOf(Bytes { 9, 8, 7 }, 1, 1, 3);
    PicturePtr half = halvePicture(*one);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->width, 1);
    EXPECT_EQ(pixelsOf(*half), (Bytes { 9, 8, 7 }));

    // An odd width: 3 x 2 halves to 1 x 1, and the third column (3 and 60) is left out.
    PicturePtr block = pictureOf(Bytes { 1, 2, 3, 4, 50, 60 }, 3, 2, 1);
    block->hasAlpha = 1;
    block->reserved = 5;
    half = halvePicture(*block);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->width, 1);
    EXPECT_EQ(half->height, 1);
    // The mean of the 2 x 2 block is rounded down: 57 >> 2 = 14.
    EXPECT_EQ(half->pixels[0], (1 + 2 + 4 + 50) >> 2);
    // Fields besides the pixels must be carried over to the new picture; 1 and 5 are set above so
    // that defaults would not pass.
    EXPECT_EQ(half->hasAlpha, 1);
    EXPECT_EQ(half->reserved, 5);

    // 4 x 2 to 2 x 1: (0, 0) blends nothing; (1, 0) samples byte 2, which is not below
    // ((2 - 1) * 4 - 2) = 2, and copies its pixel.
    const PicturePtr row = pictureOf(Bytes { 0, 100, 200, 250, 50, 150, 210, 255 }, 4, 2, 1);
    PicturePtr scaled = scalePicture(2, 1, *row);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(pixelsOf(*scaled), (Bytes { 0, 200 }));
    scaled = scalePicture(8, 4, *row);
    ASSERT_TRUE(scaled);
    // Enlarged to twice the size, the second pixel lies between 0 and 100 in the source row and
    // gets their mean.
    EXPECT_EQ(scaled->pixels[1], 50);
    // Index 8 + 1 is the second pixel of the second row, which lies between four source pixels: (0
    // + 100 + 50 + 150) / 4 = 75.
    EXPECT_EQ(scaled->pixels[8 + 1], (0 + 100 + 50 + 150) / 4);
    // A target width of zero is refused with a null picture.
    EXPECT_FALSE(scalePicture(0, 4, *row));
}

} // namespace

} // namespace image_files_test
