/*
 * Checks the pixel routines on small buffers whose results can be worked out by hand: channel
 * conversion, three ways of scaling, placing an image in a larger one, deriving the next smaller
 * level and writing level borders. The routines write into buffers that the caller has sized, so
 * many tests prefill the output with a value that exposes bytes left alone or wrongly touched.
 * Expected values are exact because fractions are cut off, not rounded.
 */
#include "resources/imaging/ChannelConversion.h"
#include "resources/imaging/ImageScaling.h"
#include "resources/imaging/LevelDerivation.h"

#include <gtest/gtest.h>

#include <vector>

namespace imaging_test {

namespace {

using Bytes = std::vector<unsigned char>;

TEST(ChannelConversion, ByteConvertersCoverEveryPair)
{
    struct Case {
        int from;
        int to;
        Bytes in;
        Bytes expected;
    };
    // Grey is repeated into the colour channels, a missing alpha becomes 255 and an existing one
    // is kept or dropped. For 10, 20, 31 the luminance is 81 / 4 = 20, and for 255, 255, 254 it is
    // 1019 / 4 = 254.
    const Case cases[] = {
        { 1, 1, { 7 }, { 7 } },
        { 1, 2, { 200 }, { 200, 255 } },
        { 1, 3, { 200 }, { 200, 200, 200 } },
        { 1, 4, { 200 }, { 200, 200, 200, 255 } },
        { 2, 1, { 90, 17 }, { 90 } },
        { 2, 3, { 90, 17 }, { 90, 90, 90 } },
        { 2, 4, { 90, 17 }, { 90, 90, 90, 17 } },
        // Luminance of a colour: (R + 2G + B) / 4, truncated.
        { 3, 1, { 10, 20, 31 }, { 20 } },
        { 3, 2, { 10, 20, 31 }, { 20, 255 } },
        { 3, 4, { 10, 20, 31 }, { 10, 20, 31, 255 } },
        { 4, 1, { 255, 255, 254, 9 }, { 254 } },
        { 4, 2, { 255, 255, 254, 9 }, { 254, 9 } },
        { 4, 3, { 1, 2, 3, 4 }, { 1, 2, 3 } },
    };
    for (const Case& c : cases) {
        const ByteRowConverter convert = channelConverterFromBytes(c.from, c.to);
        ASSERT_NE(convert, nullptr) << c.from << "->" << c.to;
        // Two pixels, so that a converter that steps wrongly shows.
        Bytes in = c.in;
        in.insert(in.end(), c.in.begin(), c.in.end());
        // The filler differs from the expected values, so a byte the converter skips shows up in
        // the comparison.
        Bytes out(c.expected.size() * 2, 0xAB);
        convert(c.from, c.to, 2, in.data(), out.data());
        Bytes expected = c.expected;
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(out, expected) << c.from << "->" << c.to;
    }
}

// The answer for an unsupported pair is a null pointer, so a caller with unchecked channel counts
// has to test it before the call.
TEST(ChannelConversion, PairsOutsideOneToFourHaveNoConverter)
{
    const int pairs[][2] = { { 0, 3 }, { 3, 0 }, { 5, 1 }, { 1, 5 }, { -1, 4 } };
    for (const auto& p : pairs) {
        EXPECT_EQ(channelConverterFromBytes(p[0], p[1]), nullptr);
        EXPECT_EQ(channelConverterFromDoubles(p[0], p[1]), nullptr);
    }
}

TEST(ChannelConversion, DoubleValuesAreTruncatedAndHeldToAByte)
{
    // Covers both treatments: 1.9 and 254.99 lose their fraction, while 300 and -4 are held at 255
    // and 0 instead of wrapping around.
    const double in[] = { 1.9, 254.99, 300.0, -4.0 };
    unsigned char out[4];
    channelConverterFromDoubles(1, 1)(1, 1, 4, in, out);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 254);
    EXPECT_EQ(out[2], 255);
    EXPECT_EQ(out[3], 0);
}

TEST(ChannelConversion, PixelFormatsAndChannelCounts)
{
    // Format f has 4 - f channels, and the mapping must hold in both directions.
    const int formats[][2] = { { 0, 4 }, { 1, 3 }, { 2, 2 }, { 3, 1 } };
    for (const auto& f : formats) {
        EXPECT_EQ(channelsOfPixelFormat(f[0]), f[1]);
        EXPECT_EQ(pixelFormatOfChannels(f[1]), f[0]);
    }
    // Format 4 and channel count 0 are each other's answer for values outside the table.
    EXPECT_EQ(channelsOfPixelFormat(4), 0);
    EXPECT_EQ(pixelFormatOfChannels(0), 4);
}

TEST(ImageScaling, AreaAveragingOfRows)
{
    struct Case {
        Bytes in;
        int outWidth;
        Bytes expected;
    };
    // In 3 -> 2 the first result is (10 + 0.5 * 20) / 1.5 = 13.3, cut to 13, and the second (0.5 *
    // 20 + 30) / 1.5 = 26.7, cut to 26. The constant rows guard against weights that add up to
    // slightly less than one, which truncation would turn into 76 or 8.
    const Case cases[] = {
        { { 10, 20, 30, 40 }, 2, { 15, 35 } },
        { { 10, 50 }, 4, { 10, 10, 50, 50 } },
        // 3 -> 2: each destination pixel covers one and a half source pixels.
        { { 10, 20, 30 }, 2, { 13, 26 } },
        // 2 -> 3: the middle pixel straddles both.
        { { 30, 90 }, 3, { 30, 60, 90 } },
        { { 77, 77, 77 }, 7, { 77, 77, 77, 77, 77, 77, 77 } },
        { { 9, 9, 9, 9, 9, 9, 9 }, 3, { 9, 9, 9 } },
    };
    for (const Case& c : cases) {
        const int inWidth = static_cast<int>(c.in.size());
        Bytes out(static_cast<size_t>(c.outWidth), 0);
        ASSERT_TRUE(scaleArea(1, inWidth, 1, c.in.data(), 1, c.outWidth, 1, out.data()));
        EXPECT_EQ(out, c.expected) << inWidth << " -> " << c.outWidth;
        // The same along the other axis.
        Bytes column(static_cast<size_t>(c.outWidth), 0);
        ASSERT_TRUE(scaleArea(1, 1, inWidth, c.in.data(), 1, 1, c.outWidth, column.data()));
        EXPECT_EQ(column, c.expected) << "column " << inWidth << " -> " << c.outWidth;
    }
}

TEST(ImageScaling, AreaAveragingOfBlocksConvertsChannels)
{
    // 4 x 2 RGB: the left 2 x 2 block red, the right one blue; halved and turned to luminance.
    Bytes in;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool left = x < 2;
            in.insert(in.end(),
                { static_cast<unsigned char>(left ? 200 : 0), 0, static_cast<unsigned char>(left ? 0 : 100) });
        }
    Bytes out(2, 0);
    ASSERT_TRUE(scaleArea(3, 4, 2, in.data(), 1, 2, 1, out.data()));
    // Red gives (200 + 0 + 0) / 4 = 50 and blue (0 + 0 + 100) / 4 = 25; a block reaching over the
    // colour edge would mix the two.
    EXPECT_EQ(out, (Bytes { 50, 25 }));
    // Five output channels have no converter and a source width of 0 has no pixels; both are
    // refused by the return value.
    EXPECT_FALSE(scaleArea(3, 4, 2, in.data(), 5, 2, 1, out.data()));
    EXPECT_FALSE(scaleArea(3, 0, 2, in.data(), 1, 2, 1, out.data()));
}

TEST(ImageScaling, NearestSampleTakesThePixelUnderTheCentre)
{
    const Bytes in = { 10, 20, 30, 40 };
    Bytes out(2);
    ASSERT_TRUE(scaleNearest(1, 4, 1, in.data(), 1, 2, 1, out.data()));
    // Centres are scaled: (0 + 0.5) * 2 = 1 takes the 20 and (1 + 0.5) * 2 = 3 takes the 40.
    // Sampling from the left edges would give 10 and 30.
    EXPECT_EQ(out, (Bytes { 20, 40 }));

    // 2 x 2 grey to 4 x 4 RGBA: each source pixel covers a 2 x 2 block.
    const Bytes grey = { 1, 2, 3, 4 };
    Bytes rgba(4 * 4 * 4);
    ASSERT_TRUE(scaleNearest(1, 2, 2, grey.data(), 4, 4, 4, rgba.data()));
    const unsigned char expected[4][4] = { { 1, 1, 2, 2 }, { 1, 1, 2, 2 }, { 3, 3, 4, 4 }, { 3, 3, 4, 4 } };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const unsigned char* p = &rgba[static_cast<size_t>(y * 4 + x) * 4];
            EXPECT_EQ(p[0], expected[y][x]);
            EXPECT_EQ(p[2], expected[y][x]);
            EXPECT_EQ(p[3], 255);
        }
}

TEST(ImageScaling, BilinearBlendsAndCopiesOnTheLastRow)
{
    // 4 x 2, one channel. The limit is ((2 - 1) * 4 - 2) = 2 bytes: samples from byte 2 on copy.
    const Bytes in = { 0, 100, 200, 250, 50, 150, 210, 255 };
    Bytes out(2);
    // Both axes shrink by 2, so the samples lie at source x 0 and 2 of the first row. The second
    // one is already at the limit and is copied unblended.
    ASSERT_TRUE(scaleBilinear(1, 4, 2, in.data(), 2, 1, out.data()));
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 200);

    // 4 x 4 to 8 x 8: (1, 1) samples source (0.5, 0.5), the mean of the first 2 x 2 block.
    Bytes square(16);
    for (int i = 0; i < 16; ++i)
        square[static_cast<size_t>(i)] = static_cast<unsigned char>(i * 10);
    Bytes big(64);
    ASSERT_TRUE(scaleBilinear(1, 4, 4, square.data(), 8, 8, big.data()));
    // Positions are scaled from the pixel's corner without the half pixel that scaleNearest adds,
    // so (1, 1) lands midway between the values 0, 10, 40 and 50.
    EXPECT_EQ(big[1 * 8 + 1], (0 + 10 + 40 + 50) / 4);
    EXPECT_EQ(big[0], 0);
    // The next pixel of a row's last pixel is the first of the following row.
    EXPECT_EQ(big[7], static_cast<unsigned char>(0.5 * 30 + 0.5 * 40));
    // A target width of 0 is refused, which also avoids a scale factor divided by zero.
    EXPECT_FALSE(scaleBilinear(1, 4, 4, square.data(), 0, 8, big.data()));
}

TEST(ImageScaling, PlaceImageClearsAndCuts)
{
    const Bytes src = { 1, 2, 3, 4 };
    // Filled with 9 so that the zeros around the placed image prove the clearing.
    Bytes dst(4 * 3, 9);
    placeImage(1, 2, 2, src.data(), 4, 3, dst.data(), 1, 1);
    EXPECT_EQ(dst, (Bytes { 0, 0, 0, 0, 0, 1, 2, 0, 0, 3, 4, 0 }));
    // Partly outside: only what fits is copied.
    placeImage(1, 2, 2, src.data(), 4, 3, dst.data(), 3, 2);
    // At (3, 2) only the first source pixel fits, at index 2 * 4 + 3 = 11. The earlier placement
    // must be gone, since each call clears the whole target first.
    EXPECT_EQ(dst, (Bytes { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1 }));
}

TEST(LevelDerivation, HalvingWithAndWithoutBorder)
{
    const Bytes block = { 1, 2, 3, 4 };
    Bytes one(1);
    ASSERT_TRUE(deriveLevel(1, 2, 2, block.data(), 1, 1, one.data(), false));
    // The block sum is 10, and 10 / 4 is cut to 2.
    EXPECT_EQ(one[0], 2);

    // A bordered 10 x 10 level gives 6 x 6: the inner 4 x 4 are block means, the ring is untouched.
    Bytes level(100);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            level[static_cast<size_t>(y * 10 + x)] = static_cast<unsigned char>(x * 10 + y);
    // The 7 marks the ring, which deriveLevel leaves for a separate border step.
    Bytes next(36, 7);
    ASSERT_TRUE(deriveLevel(1, 10, 10, level.data(), 6, 6, next.data(), true));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const unsigned char v = next[static_cast<size_t>(y * 6 + x)];
            if (x == 0 || y == 0 || x == 5 || y == 5) {
                EXPECT_EQ(v, 7) << x << "," << y;
            } else {
                // The source border shifts the blocks by one: x = 1 reads columns 1 and 2, x = 4
                // reads 7 and 8. For (1, 1) the sum is 11 + 21 + 12 + 22 = 66, giving 16.
                const int sx = 2 * x - 1;
                const int sy = 2 * y - 1;
                const int sum = (sx * 10 + sy) + ((sx + 1) * 10 + sy) + (sx * 10 + sy + 1) + ((sx + 1) * 10 + sy + 1);
                EXPECT_EQ(v, sum >> 2) << x << "," << y;
            }
        }

    // A level one pixel high lends its row again.
    const Bytes row = { 10, 30, 50, 70 };
    Bytes half(2);
    ASSERT_TRUE(deriveLevel(1, 4, 1, row.data(), 2, 1, half.data(), false));
    // With the single row counted twice, the first value is (10 + 30 + 10 + 30) / 4 = 20.
    EXPECT_EQ(half, (Bytes { 20, 60 }));
    EXPECT_FALSE(deriveLevel(5, 4, 1, row.data(), 2, 1, half.data(), false));
}

// Uses different width and height so that swapped axes would show.
TEST(LevelDerivation, BorderWriterFillsEachEdge)
{
    const int w = 4;
    const int h = 3;
    // Looks at the first of the four channels only, which is the one the test pixels set.
    auto pixelAt = [&](const Bytes& level, int x, int y) { return level[static_cast<size_t>(y * w + x) * 4]; };
    Bytes pixels(16 * 4);
    // Each pixel has its own nonzero value, so a hit can be told from the zeroed level and its
    // order can be checked.
    for (size_t i = 0; i < 16; ++i)
        pixels[i * 4] = static_cast<unsigned char>(100 + i);

    struct Case {
        int edge;
        std::vector<std::pair<int, int>> written; // (x, y) in order of the pixels
    };
    // Edges 0 and 1 are the top and bottom rows from x = 1, edges 2 and 3 the right and left
    // columns from y = 1, and 4 to 7 single corners. Pixels are taken from the start of the buffer
    // for each edge, and edge 8 writes nothing.
    const Case cases[] = {
        { 0, { { 1, 0 }, { 2, 0 }, { 3, 0 } } },
        { 1, { { 1, 2 }, { 2, 2 }, { 3, 2 } } },
        { 2, { { 3, 1 }, { 3, 2 } } },
        { 3, { { 0, 1 }, { 0, 2 } } },
        { 4, { { 0, 0 } } },
        { 5, { { 0, 2 } } },
        { 6, { { 3, 0 } } },
        { 7, { { 3, 2 } } },
        { 8, {} },
    };
    for (const Case& c : cases) {
        Bytes level(static_cast<size_t>(w * h * 4), 0);
        writeBorder(level.data(), w, h, c.edge, pixels.data());
        int count = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                count += pixelAt(level, x, y) != 0;
        // Counting over the whole level catches stray writes that the comparison of the listed
        // positions would miss.
        EXPECT_EQ(count, static_cast<int>(c.written.size())) << "edge " << c.edge;
        for (size_t i = 0; i < c.written.size(); ++i)
            EXPECT_EQ(pixelAt(level, c.written[i].first, c.written[i].second), 100 + i) << "edge " << c.edge;
    }
}

} // namespace

} // namespace imaging_test
