/*
 * Runs checkJpeg2000Limits over headers held in memory and compares its verdict, its message and
 * the layout it fills in. A CodestreamLayout describes a geometry, codestreamOf turns it into
 * bytes and jp2Of can wrap them as JP2, so huge images are tested without encoding them. Small
 * files from the real encoder show that ordinary images pass, and damaged headers show that
 * unreadable ones get a message of their own.
 */
#include "resources/files/Jpeg2000Limits.h"

#include "Jpeg2000Fixtures.h"
#include "testsupport/ImageFixtures.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace jpeg2000_limits_test {

using jpeg2000fixtures::Bytes;
using jpeg2000fixtures::CodestreamLayout;
using jpeg2000fixtures::codestreamOf;
using jpeg2000fixtures::jp2Of;

// Serves the buffer through a read callback, as if it were a file. A range that leaves the buffer
// fails as a whole instead of being copied in part, which is how a truncated header shows up.
bool check(const Bytes& bytes, bool jp2, Jpeg2000Layout& layout, std::string& error)
{
    const auto read = [&bytes](std::uint64_t at, void* buffer, std::size_t count) {
        // The offset is compared first, so the subtraction cannot wrap below zero. With 30 bytes,
        // a read of 4 at 28 is refused because 4 > 2.
        if (at > bytes.size() || count > bytes.size() - at)
            return false;
        std::memcpy(buffer, bytes.data() + at, count);
        return true;
    };
    return checkJpeg2000Limits(read, bytes.size(), jp2, layout, error);
}

CodestreamLayout layoutOf(std::uint32_t width, std::uint32_t height, std::uint32_t tile, int components)
{
    CodestreamLayout l;
    l.width = width;
    l.height = height;
    l.tileWidth = l.tileHeight = tile;
    l.components = components;
    return l;
}

// Square image. With three arguments the second is the tile size, with four it is the height:
// layoutOf(16384, 8192, 1) is 2 x 2 tiles, layoutOf(102400, 140800, 4096, 3) is 25 x 35.
CodestreamLayout layoutOf(std::uint32_t width, std::uint32_t tile, int components)
{
    return layoutOf(width, width, tile, components);
}

// Sizes are powers of two: blockExp 6 means 64 x 64 code blocks, precinctExp 1 means 2 x 2
// precincts. tileBlockExp is for tile 0 alone.
CodestreamLayout withBlocks(CodestreamLayout l, int blockExp, int precinctExp = -1, int tileBlockExp = 0)
{
    l.blockExp = blockExp;
    l.precinctExp = precinctExp;
    l.tileBlockExp = tileBlockExp;
    return l;
}

const char* const kTooManyTiles = "image beyond the decoder's limits: ";

TEST(Jpeg2000LimitsTest, TilesAndTheWorkOfATileAreHeldToTheLimits)
{
    // Tile counts round up: 140800 / 4096 is 34.4, so 35 rows. Components multiply them: 1024
    // tiles of 4 make 4096 tile components, of 5 they make 5120. The untiled cases put the limit
    // of one tile between 16384 x 16384 x 3, about 805 million samples, and 20000 x 20000 x 3, 1.2
    // billion.
    const struct {
        const char* what;
        CodestreamLayout layout;
        bool within;
        std::uint64_t tiles;
    } cases[] = {
        // 3.7 GB in the decoder's header reading before: 255 x 255 tiles of 47 components.
        { "10,240,000 square in 40,158-pixel tiles of 47 components", layoutOf(10240000, 40158, 47), false, 65025 },
        { "the same with one component", layoutOf(10240000, 40158, 1), false, 65025 },
        { "32 x 32 tiles of 1024 pixels", layoutOf(32768, 1024, 1), true, 1024 },
        { "one more column and row of tiles", layoutOf(32769, 1024, 1), false, 33 * 33 },
        { "1024 tiles of 4 components", layoutOf(32768, 1024, 4), true, 1024 },
        { "1024 tiles of 5 components", layoutOf(32768, 1024, 5), false, 1024 },
        { "a country at 6.25 m in 4096-pixel tiles", layoutOf(102400, 140800, 4096, 3), true, 25 * 35 },
        { "the same in 1024-pixel tiles", layoutOf(102400, 140800, 1024, 3), false, 100 * 138 },
        { "untiled 16384 square of 3 bands", layoutOf(16384, 16384, 3), true, 1 },
        { "untiled 20000 square of 3 bands", layoutOf(20000, 20000, 3), false, 1 },
        { "untiled 2048 square, the demo's map", layoutOf(2048, 2048, 3), true, 1 },
        // 1.6 GB for one tile before.
        { "an 8192 tile of 4 x 4 code blocks", withBlocks(layoutOf(8192, 8192, 1), 2), false, 1 },
        { "an 8192 tile of 64 x 64 code blocks", withBlocks(layoutOf(8192, 8192, 1), 6), true, 1 },
        // 9 GB for one tile before.
        { "a 4096 tile of 2 x 2 precincts", withBlocks(layoutOf(4096, 4096, 1), 6, 1), false, 1 },
        { "a 4096 tile of 256 x 256 precincts", withBlocks(layoutOf(4096, 4096, 1), 6, 8), true, 1 },
        { "tile 0 with 4 x 4 code blocks of its own", withBlocks(layoutOf(16384, 8192, 1), 6, -1, 2), false, 4 },
        { "tile 0 with 32 x 32 code blocks of its own", withBlocks(layoutOf(16384, 8192, 1), 6, -1, 5), true, 4 },
    };
    for (const auto& c : cases) {
        const Bytes codestream = codestreamOf(c.layout);
        for (const int form : { 0, 1, 2 }) { // raw, JP2, JP2 with a 64-bit box length
            const Bytes bytes = form == 0
                ? codestream
                : jp2Of(codestream, c.layout.width, c.layout.height, c.layout.components, form == 2);
            Jpeg2000Layout layout;
            std::string error;
            EXPECT_EQ(check(bytes, form != 0, layout, error), c.within) << c.what << " " << form << ": " << error;
            // Checked for refused layouts too, so the count has to be filled in before the
            // refusal.
            EXPECT_EQ(layout.tiles, c.tiles) << c.what;
            if (c.within)
                EXPECT_EQ(error, "") << c.what;
            else
                EXPECT_EQ(error.rfind(kTooManyTiles, 0), 0u) << c.what << ": " << error;
        }
    }
}

TEST(Jpeg2000LimitsTest, ImagesTheTreesWriterMakesAreWithin)
{
    TempFolder folder("jpeg2000limits");
    for (const bool jp2 : { false, true })
        for (const int resolutions : { 1, 6 }) {
            const std::string path = folder.file(jp2 ? "image.jp2" : "image.jpc");
            ASSERT_TRUE(jpeg2000fixtures::writeJpeg2000(
                path, 300, 200, 3, imagefixtures::gradient(300, 200, 3), jp2, resolutions));
            std::ifstream in(path, std::ios::binary);
            // The extra parentheses keep this from being parsed as a function declaration.
            const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            Jpeg2000Layout layout;
            std::string error;
            EXPECT_TRUE(check(bytes, jp2, layout, error)) << error;
            EXPECT_EQ(layout.tiles, 1u);
            EXPECT_EQ(layout.components, 3u);
            // The number of blocks depends on the encoder's settings, so it is bracketed rather
            // than fixed.
            EXPECT_GT(layout.largestTileBlocks, 0.0);
            EXPECT_LT(layout.largestTileBlocks, 1000.0);
        }
}

TEST(Jpeg2000LimitsTest, HeadersThatDoNotReadAreRefused)
{
    const Bytes good = codestreamOf(layoutOf(64, 64, 1));
    Bytes noStyle = good;
    // With one component the size segment ends at byte 44, so bytes 45 and 46 are the next marker.
    // Changing its second byte leaves the rest of the header readable.
    noStyle[46] = 0x64; // the coding style marker becomes a comment
    Bytes noTileHeight = good;
    // Bytes 28 to 31 are the tile height, a divisor when tiles are counted; the tile width before
    // it stays intact.
    std::fill(noTileHeight.begin() + 28, noTileHeight.begin() + 32, 0);
    const struct {
        const char* what;
        Bytes bytes;
        bool jp2;
    } cases[] = {
        { "empty", Bytes(), false },
        { "cut in the size marker", Bytes(good.begin(), good.begin() + 30), false },
        { "no coding style", noStyle, false },
        { "a tile height of 0", noTileHeight, false },
        { "a JP2 file without a codestream box", Bytes(good.begin(), good.begin() + 12), true },
    };
    for (const auto& c : cases) {
        Jpeg2000Layout layout;
        std::string error;
        EXPECT_FALSE(check(c.bytes, c.jp2, layout, error)) << c.what;
        EXPECT_EQ(error, "invalid JPEG 2000 header") << c.what;
    }
    // The unchanged header passes, so the refusals above come from the damage done to it.
    Jpeg2000Layout layout;
    std::string error;
    EXPECT_TRUE(check(good, false, layout, error)) << error;
}

} // namespace jpeg2000_limits_test
