#include "engine3d/gl/OGCTexData.h"
#include "engine3d/gl/RenderTexture.h"
#include "engine3d/gl/TriangleMesh3D.h"
#include "geometry/containers/PtrArray.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/Mesh3D.h"
#include "geometry/meshes/MeshEl3.h"
#include "geometry/meshes/VertexLayout.h"

#include "testsupport/ImageFixtures.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TraceCapture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace texture_data_test {

namespace {

using Bytes = std::vector<unsigned char>;

// A level of the pixels given (row 0 first), in a texture of that many components.
void setLevel(OGTexData& texture, int level, int width, int height, int components, const Bytes& pixels)
{
    // The component count belongs to the whole texture, so levels set one after another must agree
    // on it. Nothing compares the pixel count with width * height * components; the caller has to
    // match them.
    texture.components = components;
    texture.levels[static_cast<std::size_t>(level)].reset(new unsigned char[pixels.size()]);
    std::memcpy(texture.levels[static_cast<std::size_t>(level)].get(), pixels.data(), pixels.size());
    texture.levelWidths[static_cast<std::size_t>(level)] = width;
    texture.levelHeights[static_cast<std::size_t>(level)] = height;
    // The count only grows, so levels may be set in either order: level 1 after level 0 gives 2,
    // and setting level 0 again leaves it at 2.
    texture.levelCount = std::max(texture.levelCount, level + 1);
}

TEST(TextureData, TexelsInsideAndOutside)
{
    OGTexData rgb;
    setLevel(rgb, 0, 2, 2, 3, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 });
    // Pixels are packed row by row: (1, 1) in a level 2 wide is pixel 1 * 2 + 1 = 3, whose three
    // bytes start at index 9 and hold 10, 11, 12.
    const RGBAColor inside = rgb.texel(0, 1, 1);
    EXPECT_EQ(inside.r, 10.0f);
    EXPECT_EQ(inside.b, 12.0f);
    EXPECT_EQ(inside.a, 0.0f); // the channel an RGB texture has not
    struct Case {
        int level;
        int x;
        int y;
    };
    // Each case breaks one bound: x at the width, y at the height, a negative x, a level past the
    // last one, a negative level. Texels inside come back as plain byte values up to 255, but the
    // answer outside has 1 in red and alpha.
    for (const Case c :
        { Case { 0, 2, 0 }, Case { 0, 0, 2 }, Case { 0, -1, 0 }, Case { 1, 0, 0 }, Case { -1, 0, 0 } }) {
        const RGBAColor outside = rgb.texel(c.level, c.x, c.y);
        EXPECT_EQ(outside.r, 1.0f);
        EXPECT_EQ(outside.a, 1.0f);
    }
    rgb.setTexel(0, 0, 1, 70, 80, 90, 100);
    EXPECT_EQ(rgb.texel(0, 0, 1).g, 80.0f);
    rgb.setTexel(0, 5, 5, 1, 1, 1, 1); // outside: nothing

    OGTexData luminance;
    setLevel(luminance, 0, 2, 1, 1, { 10, 20 });
    // With one component only the first value has a place. The other three must not spill over,
    // and the neighbour keeps its 10.
    luminance.setTexel(0, 1, 0, 99, 98, 97, 96);
    EXPECT_EQ(luminance.levels[0][0], 10);
    EXPECT_EQ(luminance.levels[0][1], 99);
}

TEST(TextureData, EdgesOfALevel)
{
    // 4 x 3 RGB: pixel (x, y) holds (10 y + x, 0, 0).
    Bytes pixels;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            pixels.insert(pixels.end(), { static_cast<unsigned char>(10 * y + x), 0, 0 });
    OGTexData texture;
    setLevel(texture, 0, 4, 3, 3, pixels);
    // Columns run upwards from row 0 and rows from left to right, without padding. Row 0 counts as
    // the bottom, so the top row is y = 2 with reds 20 to 23.
    EXPECT_EQ(texture.leftColumn(0), (Bytes { 0, 0, 0, 10, 0, 0, 20, 0, 0 }));
    EXPECT_EQ(texture.rightColumn(0), (Bytes { 3, 0, 0, 13, 0, 0, 23, 0, 0 }));
    EXPECT_EQ(texture.bottomRow(0), (Bytes { 0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0 }));
    EXPECT_EQ(texture.topRow(0), (Bytes { 20, 0, 0, 21, 0, 0, 22, 0, 0, 23, 0, 0 }));
    // A level that is not held gives an empty result, so callers can test for that before they use
    // the data.
    EXPECT_TRUE(texture.leftColumn(1).empty());

    const Bytes column { 90, 0, 0, 91, 0, 0, 92, 0, 0 };
    // The setter gets a bare pointer without a length: it needs height * components bytes, here 3
    // * 3 = 9.
    texture.setRightColumn(0, column.data());
    EXPECT_EQ(texture.rightColumn(0), column);
    texture.setTopRow(2, column.data()); // a level not held: nothing
    // A null pointer leaves the row as it was, so the first texel still has the red 0 it started
    // with.
    texture.setBottomRow(0, nullptr);
    EXPECT_EQ(texture.texel(0, 0, 0).r, 0.0f);
}

// The border is one texel wide on each side, so 2 x 2 becomes 4 x 4 and 1 x 1 becomes 3 x 3. The
// level argument must be -1 to have an effect on the whole chain; naming level 0 changes nothing.
TEST(TextureData, BorderCopiesTheEdges)
{
    OGTexData texture;
    setLevel(texture, 0, 2, 2, 1, { 1, 2, 3, 4 });
    setLevel(texture, 1, 1, 1, 1, { 9 });
    texture.addBorder(0); // a valid level: nothing
    EXPECT_EQ(texture.levelWidths[0], 2);
    texture.addBorder(-1);
    EXPECT_EQ(texture.fadeWidth, 1);
    ASSERT_EQ(texture.levelWidths[0], 4);
    EXPECT_EQ(texture.levelHeights[1], 3);
    // Each texel repeats the nearest one of the old level. Row 0 of the old level, 1 2, becomes 1
    // 1 2 2 and appears twice, as border and as itself; row 1 does the same with 3 3 4 4.
    const Bytes expected { 1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4 };
    EXPECT_EQ(Bytes(texture.levels[0].get(), texture.levels[0].get() + 16), expected);
    // Index 4 is the middle of the 3 x 3 level, where the original texel ends up.
    EXPECT_EQ(texture.levels[1][4], 9);
}

TEST(TextureData, SplitNamesAllOrNone)
{
    OGTexData texture;
    texture.setSplitFilenames("a", "b", "c", "d");
    EXPECT_TRUE(texture.hasSplitFilenames());
    testing::internal::CaptureStderr();
    // A partly null set is refused as a whole: the warning is printed and the four earlier names
    // stay in force. Only four nulls together clear them.
    texture.setSplitFilenames("a", nullptr, "c", "d");
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("some to Null; but that's not allowed!!"), std::string::npos);
    EXPECT_TRUE(texture.hasSplitFilenames());
    texture.setSplitFilenames(nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(texture.hasSplitFilenames());
    EXPECT_EQ(OGTexData::pyramidLetter(2), "c");
}

// The pyramid tests upload textures: a small off-screen context is current while they run.
class Pyramid : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to make GL
        // calls without a context. The display is checked first to give a message that says what
        // to do.
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the GL tests under xvfb-run";
        ASSERT_TRUE(target.Initialize(false, true, true, 8, 8, 8, 8));
        ASSERT_TRUE(target.BeginCapture());
    }
    // Objects local to a test body are destroyed before this runs, so pyramids and textures go
    // away while the context is still current.
    void TearDown() override { target.EndCapture(); }

    std::string descriptor(const std::string& text, const std::string& name = "set.mpf")
    {
        const std::string path = folder.file(name);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a reader gets the path. A second call with the same name overwrites
        // the first file.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    void tiff(const std::string& name, int size, std::initializer_list<unsigned char> colour, int channels = 3)
    {
        // A failed assertion here leaves only this helper. The test is marked as failed but its
        // body continues.
        ASSERT_TRUE(
            imagefixtures::writeTiff(folder.file(name), size, size, channels, imagefixtures::flat(size, size, colour)));
    }

    RenderTexture target { 4, 4 };
    TempFolder folder { "pyramid" };
};

TEST_F(Pyramid, MissingPartIsAWhiteTileWithLevelsDownToOnePixel)
{
    OGCTexData pyramid;
    ASSERT_TRUE(pyramid.read(descriptor("[BASENAME]\nparts\n[RESOLUTION]\n1024 1024\n[PARTS]\n1 1\n[MAXLEVEL]\n0\n"
                                        "[NO BBOXES]\n")));
    ASSERT_EQ(pyramid.parts.size(), 1u);
    const OGTexData& part = *pyramid.parts[0];
    // Halving 1024 down to 1 takes ten steps, which gives eleven levels, although the descriptor
    // names level 0 as the highest stored one.
    EXPECT_EQ(part.levelCount, 11);
    EXPECT_EQ(part.levelWidths[0], 1024);
    EXPECT_EQ(part.levelWidths[10], 1);
    ASSERT_NE(part.levels[10], nullptr);
    EXPECT_EQ(part.texel(0, 500, 500).g, 255.0f);
    EXPECT_EQ(part.texel(10, 0, 0).b, 255.0f);
    // The base name is resolved against the folder of the descriptor, not the working directory.
    EXPECT_EQ(pyramid.baseName, folder.file("parts"));
    EXPECT_TRUE(pyramid.hasData());
    EXPECT_FALSE(pyramid.hasOverview());
}

TEST_F(Pyramid, MissingPartsShareOneWhiteStandInPerLevel)
{
    // 64 parts without files: one white buffer per level size for all of them (676 x 676 parts took
    // gigabytes with a buffer each), and a part that is written to gets its own copy.
    for (int maxLevel : { 0, 2 }) {
        // With a highest stored level of 0 most levels are derived, with 2 three of them are
        // looked up as files. Both ways have to end in the same shared buffers.
        OGCTexData pyramid;
        ASSERT_TRUE(pyramid.read(descriptor("[BASENAME]\nparts\n[RESOLUTION]\n8192 8192\n[PARTS]\n8 8\n[MAXLEVEL]\n"
            + std::to_string(maxLevel) + "\n[NO BBOXES]\n")));
        ASSERT_EQ(pyramid.parts.size(), 64u);
        const OGTexData& first = *pyramid.parts[0];
        for (const auto& part : pyramid.parts)
            for (std::size_t level = 0; level <= 10; ++level) {
                ASSERT_NE(part->levels[level], nullptr) << maxLevel << " " << level;
                // Comparing addresses, not contents, is what proves the sharing: separate white
                // copies would have equal texels.
                EXPECT_EQ(part->levels[level].get(), first.levels[level].get()) << maxLevel << " " << level;
                EXPECT_EQ(part->levelWidths[level], 1024 >> level);
            }
        EXPECT_EQ(first.texel(0, 1023, 1023).r, 255.0f);
        EXPECT_EQ(first.texel(10, 0, 0).g, 255.0f);

        pyramid.parts[1]->setTexel(0, 5, 5, 1, 2, 3, 4);
        // The temporary bytes live until the end of the statement, long enough for the call. One
        // row of level 1 is 512 texels of 3 components, and the top row is y = 511.
        pyramid.parts[2]->setTopRow(1, Bytes(512 * 3, 9).data());
        EXPECT_EQ(pyramid.parts[1]->texel(0, 5, 5).r, 1.0f);
        EXPECT_EQ(pyramid.parts[2]->texel(1, 0, 511).r, 9.0f);
        // The untouched parts must still be white: a write straight into the shared buffer would
        // show up in all 64 parts.
        EXPECT_EQ(first.texel(0, 5, 5).r, 255.0f);
        EXPECT_EQ(first.texel(1, 0, 511).r, 255.0f);
        EXPECT_EQ(pyramid.parts[3]->levels[0].get(), first.levels[0].get());
    }
}

TEST_F(Pyramid, WholeLevelSizesNeverDropBelowOne)
{
    OGCTexData pyramid;
    ASSERT_TRUE(pyramid.read(descriptor("[BASENAME]\np\n[RESOLUTION]\n2048 512\n[PARTS]\n0 0\n[MAXLEVEL]\n2\n")));
    // Level 10 is 2048 / 1024 = 2 across, while 512 / 1024 would be 0 and is raised to 1. Level 11
    // is the first of 1 x 1.
    EXPECT_EQ(pyramid.levelWidths[10], 2);
    EXPECT_EQ(pyramid.levelHeights[10], 1);
    EXPECT_EQ(pyramid.levelWidths[11], 1);
    EXPECT_EQ(pyramid.levelHeights[11], 1);
    // [SIZE] 0 takes the level-0 size.
    EXPECT_EQ(pyramid.wholeSize[0], 2048);
}

TEST_F(Pyramid, PartFilesAreNamedByColumnRowAndLevelWithTheOffset)
{
    // Offset (27, 3): the single part is column 27, row 3; level 2 is "bbadc", levels 0 and 1 the
    // fallback tile of each level.
    tiff("set.bbadc.tiff", 4, { 30, 60, 90 });
    // Names use two letters for the column, two for the row and one for the level, counting in
    // base 26 from a = 0. Column 27 is 1 * 26 + 1, so "bb"; row 3 is "ad"; level 2 is "c". The
    // fallback tile carries the level in the same place, with column and row left at "aaaa".
    tiff("set.dummy.aaaaa.tiff", 16, { 1, 2, 3 });
    OGCTexData pyramid;
    ASSERT_TRUE(pyramid.read(descriptor("[BASENAME]\nset\n[RESOLUTION]\n16 16\n[PARTS]\n1 1\n[OFFSET]\n27 3\n"
                                        "[MAXLEVEL]\n2\n")));
    const OGTexData& part = *pyramid.parts[0];
    // The level 2 file is 4 x 4, which fits 16 halved twice.
    EXPECT_EQ(part.texel(2, 1, 1).r, 30.0f);
    EXPECT_EQ(part.texel(0, 1, 1).r, 1.0f); // from the fallback tile
    EXPECT_EQ(part.texel(1, 0, 0).r, 255.0f); // no file, no fallback: white
    // Level 3 has no file of its own and is halved from level 2: 4 / 2 = 2.
    EXPECT_EQ(part.levelWidths[3], 2); // derived below the highest stored level
}

TEST_F(Pyramid, ChecksOfTheDescriptor)
{
    struct Case {
        std::string text;
        const char* message;
    };
    // The first three each lack one required section. The last has a part count that is too large
    // and is reported just like a missing one. None of them has a base name, and that draws no
    // message.
    const Case cases[] = {
        { "[RESOLUTION]\n8 8\n[PARTS]\n1 1\n", "Error: Couldn't read Max.Mip.Level.\n" },
        { "[RESOLUTION]\n8 8\n[MAXLEVEL]\n0\n", "Error: Couldn't read # of Parts.\n" },
        { "[PARTS]\n1 1\n[MAXLEVEL]\n0\n", "Error: Couldn't read Resolution.\n" },
        { "[RESOLUTION]\n8 8\n[PARTS]\n2 1\n[MAXLEVEL]\n0\n[SPLITFILENAMES]\na b c d\n",
            "Error: Can't read split-files in MPF-texture > 1x1.\n" },
        { "[RESOLUTION]\n8 8\n[PARTS]\n100000 1\n[MAXLEVEL]\n0\n", "Error: Couldn't read # of Parts.\n" },
    };
    for (const Case& c : cases) {
        OGCTexData pyramid;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(pyramid.read(descriptor(c.text)));
        // The whole text is compared, so reading has to stop at the first error without adding
        // further messages.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.text;
    }
    OGCTexData missing;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(missing.read(folder.file("none.mpf")));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't open mpf file: " + folder.file("none.mpf") + "\n");
    // An unknown line is reported on the standard output and skipped.
    OGCTexData noisy;
    testing::internal::CaptureStdout();
    // The warning concerns the plain line only; the bracketed [UNKNOWN] adds nothing to the
    // standard output. Neither makes the read fail.
    EXPECT_TRUE(noisy.read(descriptor("[RESOLUTION]\n8 8\n[PARTS]\n0 0\n[MAXLEVEL]\n0\nnonsense\n[UNKNOWN]\n")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "WARNING: Cannot parse >>nonsense<< !!\n");
}

TEST_F(Pyramid, AreasFromTheDescriptor)
{
    OGCTexData pyramid;
    ASSERT_TRUE(pyramid.read(descriptor("[SIZE]\n1000 1000\n[RESOLUTION]\n8 8\n[PARTS]\n0 0\n[MAXLEVEL]\n0\n"
                                        "[C AREA]\n(0,0)\n(1000,1000)\n"
                                        "[PIXEL AREA]\n(0,0)\n(1000,0)\n(0,1000)\n(1000,1000)\n")));
    // The pixel point (0, 0) counts from the top: (0, 1000), the top-left corner of the area.
    EXPECT_DOUBLE_EQ(pyramid.area.origin.x, 0.0);
    // Coordinates become fractions of the whole, so 1000 of 1000 is 1. The second axis leads from
    // the first pixel point to the third: flipped, y goes from 1 to 0, which gives -1.
    EXPECT_DOUBLE_EQ(pyramid.area.origin.y, 1.0);
    EXPECT_DOUBLE_EQ(pyramid.area.secondAxis.y, -1.0);
    // The fourth corner equals the first plus both axes: (0, 1) + (1, 0) + (0, -1) = (1, 0). The
    // flipped y direction is enough to make the mapping differ from the identity.
    EXPECT_TRUE(pyramid.area.parallelogram);
    EXPECT_FALSE(pyramid.area.identity);
}

TEST_F(Pyramid, WrittenDescriptorReadsBack)
{
    OGCTexData pyramid;
    ASSERT_TRUE(pyramid.read(descriptor("[BASENAME]\nparts/set\n[LOWRESPIC]\nset.lr.tif\n[RESOLUTION]\n64 32\n"
                                        "[SIZE]\n60 30\n[PARTS]\n2 1\n[MAXLEVEL]\n1\n[MODE]\nGL_RGB5\n[BBOXES]\n"
                                        "(0,0,0)\n(1,2,3)\n(1,0,0)\n(2.5,2,3)\n")));
    ASSERT_NE(pyramid.partBox(1, 0), nullptr);
    // Boxes are listed as a minimum line and a maximum line per part, so part (1, 0) takes the
    // third and fourth lines. The 2.5 shows that fractions survive reading and writing.
    EXPECT_DOUBLE_EQ(pyramid.partBox(1, 0)->max.x, 2.5);
    const std::string copy = folder.file("copy.mpf");
    ASSERT_TRUE(pyramid.write(copy));
    OGCTexData again;
    ASSERT_TRUE(again.read(copy));
    // The name is written as it stood in the descriptor, not as the resolved path, so the copy
    // works from its own folder.
    EXPECT_EQ(again.storedBaseName, "parts/set");
    EXPECT_EQ(again.lowResName, "set.lr.tif");
    EXPECT_EQ(again.levelZeroSize[0], 64);
    EXPECT_EQ(again.levelZeroSize[1], 32);
    EXPECT_EQ(again.wholeSize[0], 60);
    EXPECT_EQ(again.partsAcross, 2);
    EXPECT_EQ(again.maxStoredLevel, 1);
    EXPECT_EQ(again.forcedInternalFormat, static_cast<GLenum>(GL_RGB5));
    EXPECT_DOUBLE_EQ(again.partBox(1, 0)->max.x, 2.5);
    EXPECT_DOUBLE_EQ(again.partBox(0, 0)->max.z, 3.0);

    EXPECT_FALSE(pyramid.write(folder.file("no/such/folder/x.mpf")));
    testing::internal::CaptureStderr();
    // Column 2 of 2 and row 1 of 1 are both just past the end. The calls report it and return, and
    // only the extending one prints the indices.
    pyramid.setPartBox(2, 0, BBox3D());
    pyramid.extendPartBox(0, 1, P3D());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "BBox adress not in array!\nBBox adress not in array!  (0/1)\n");
}

TEST_F(Pyramid, BindPartUploadsOnlyForAFinerLevel)
{
    tiff("p.aaaaa.tiff", 8, { 200, 0, 0 });
    tiff("p.aaaab.tiff", 4, { 0, 200, 0 });
    OGCTexData pyramid;
    ASSERT_TRUE(pyramid.read(descriptor("[BASENAME]\np\n[RESOLUTION]\n8 8\n[PARTS]\n1 1\n[MAXLEVEL]\n1\n")));
    OGTexData& part = *pyramid.parts[0];
    // The red of the first texel of the bound texture object's level 0.
    auto uploadedRed = [&] {
        GLint width = 0;
        GLint height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        // Four bytes per texel, plus four spare ones so that the first byte can be read even when
        // the bound texture has no image and width and height are 0.
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4 + 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // This reads whatever texture is bound at the moment, so it has to follow bindPart
        // directly.
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels[0];
    };
    // The wanted level is set per part before binding. The upload starts there, so the 4 x 4 green
    // level becomes level 0 of the GL texture.
    pyramid.partLevels[0] = 1;
    pyramid.bindPart(0, 0);
    EXPECT_EQ(part.bestLoadedLevel, 1);
    EXPECT_EQ(uploadedRed(), 0); // level 1 is the green file
    // Unchanged or coarser: bound as it is.
    part.setTexel(1, 0, 0, 99, 0, 0, 0);
    // The red of 99 was written to memory only. A second upload would bring it to the texture, so
    // reading 0 proves that none took place.
    pyramid.bindPart(0, 0);
    EXPECT_EQ(uploadedRed(), 0);
    // Finer: uploaded from level 0 on.
    pyramid.partLevels[0] = 0;
    pyramid.bindPart(0, 0);
    EXPECT_EQ(part.bestLoadedLevel, 0);
    EXPECT_EQ(uploadedRed(), 200);

    testing::internal::CaptureStderr();
    pyramid.bindPart(1, 0);
    pyramid.partLevels[0] = 30;
    pyramid.bindPart(0, 0);
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(), "Segment-index out of bounds!!\nError in Part (0/0)  bestLevel=30\n");
}

TEST_F(Pyramid, LowResolutionPictureOfTheWholeAsRGB)
{
    // Two parts side by side, the right one stored with one channel: it is expanded to grey.
    ASSERT_TRUE(
        imagefixtures::writePng(folder.file("two.aaaaa.png"), 4, 4, 3, imagefixtures::flat(4, 4, { 250, 10, 10 })));
    ASSERT_TRUE(imagefixtures::writePng(folder.file("two.abaaa.png"), 4, 4, 1, imagefixtures::flat(4, 4, { 77 })));
    OGCTexData mixed;
    ASSERT_TRUE(
        mixed.read(descriptor("[BASENAME]\ntwo\n[RESOLUTION]\n8 4\n[PARTS]\n2 1\n[MAXLEVEL]\n0\n[FILEFORMAT]\n2\n")));
    ASSERT_EQ(mixed.parts.size(), 2u);
    // The part keeps its single channel in memory; the widening to RGB happens only while the
    // overview is put together.
    EXPECT_EQ(mixed.parts[1]->components, 1);
    mixed.createLowRes(0);
    ASSERT_TRUE(mixed.hasOverview());
    const OGTexData& picture = *mixed.lowResPicture();
    EXPECT_EQ(picture.components, 3);
    EXPECT_EQ(picture.levelWidths[0], 8);
    EXPECT_EQ(picture.texel(0, 1, 1).r, 250.0f);
    // Parts are 4 texels wide, so x = 6 lies in the right part at its column 2. Its one value, 77,
    // fills all three channels.
    const RGBAColor grey = picture.texel(0, 6, 1);
    EXPECT_EQ(grey.r, 77.0f);
    EXPECT_EQ(grey.b, 77.0f);

    mixed.setLowResRequested(1);
    testing::internal::CaptureStderr();
    mixed.bind(-1);
    OGCTexData none;
    none.bind(-1);
    // The captured text covers both binds, so together they may give this message only once.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Nicht existierendes LowResolution-Pic verlangt!\n");
}

TEST_F(Pyramid, BordersOfNeighbouringPartsAreJoined)
{
    tiff("j.aaaaa.tiff", 2, { 10, 0, 0 });
    tiff("j.abaaa.tiff", 2, { 20, 0, 0 });
    OGCTexData pyramid;
    ASSERT_TRUE(pyramid.read(descriptor("[BASENAME]\nj\n[RESOLUTION]\n4 2\n[PARTS]\n2 1\n[MAXLEVEL]\n0\n")));
    pyramid.addBorder(-1);
    EXPECT_EQ(pyramid.fadeWidth, 1);
    const OGTexData& left = *pyramid.parts[0];
    const OGTexData& right = *pyramid.parts[1];
    // Each 2 x 2 part grows to 4 x 4: columns 0 and 3 are border, columns 1 and 2 the part's own
    // texels.
    ASSERT_EQ(left.levelWidths[0], 4);
    // The left part's right border takes the right part's first column, and the other way round;
    // the outer borders keep the part's own edge.
    EXPECT_EQ(left.texel(0, 3, 1).r, 20.0f);
    EXPECT_EQ(right.texel(0, 0, 1).r, 10.0f);
    EXPECT_EQ(left.texel(0, 0, 1).r, 10.0f);
    EXPECT_EQ(right.texel(0, 3, 1).r, 20.0f);
}

TEST_F(Pyramid, MissingPartsStandInNoLargerThanTheirLevel)
{
    const struct {
        const char* resolutionAndParts;
        int side; // of the level-0 stand-in
    } cases[] = {
        { "1024 1024\n[PARTS]\n1 1", 1024 }, { "102400 102400\n[PARTS]\n100 1", 1024 }, // parts of 1024 x 102400
        { "16 16\n[PARTS]\n1 1", 16 }, { "64 16\n[PARTS]\n2 1", 16 }, // parts of 32 x 16
        { "16 16\n[PARTS]\n32 1", 1 }, // parts of no pixel across
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resolutionAndParts);
        OGCTexData pyramid;
        ASSERT_TRUE(pyramid.read(descriptor(std::string("[BASENAME]\nparts\n[RESOLUTION]\n") + c.resolutionAndParts
            + "\n[MAXLEVEL]\n1\n[NO BBOXES]\n")));
        const OGTexData& part = *pyramid.parts[0];
        EXPECT_EQ(part.levelWidths[0], c.side);
        EXPECT_EQ(part.levelHeights[0], c.side);
        EXPECT_EQ(part.levelWidths[1], std::max(c.side / 2, 1));
        EXPECT_EQ(part.texel(0, c.side - 1, c.side - 1).g, 255.0f);
    }
}

TEST_F(Pyramid, MissingPartsGiveTheLowResolutionPictureOnePixelEach)
{
    // 25 parts of 1024 x 25600 without files: their stand-ins made a picture of 25600 x 1024.
    OGCTexData missing;
    ASSERT_TRUE(missing.read(descriptor("[BASENAME]\nparts\n[RESOLUTION]\n25600 25600\n[PARTS]\n25 1\n[MAXLEVEL]\n0\n"
                                        "[NO BBOXES]\n")));
    missing.createLowRes(0);
    ASSERT_TRUE(missing.hasOverview());
    const OGTexData& white = *missing.lowResPicture();
    // The picture may have been scaled to a power of two, so its stored width alone proves
    // nothing. Width times ratio restores the size before scaling: 25 parts of one pixel, one row
    // high.
    EXPECT_DOUBLE_EQ(white.levelWidths[0] * white.widthRatio, 25.0);
    EXPECT_DOUBLE_EQ(white.levelHeights[0] * white.heightRatio, 1.0);
    EXPECT_EQ(white.texel(0, 0, 0).r, 255.0f);

    // A part that is there gives the size, also when the first one is missing.
    tiff("m.abaaa.tiff", 4, { 200, 10, 10 });
    OGCTexData mixed;
    ASSERT_TRUE(mixed.read(descriptor("[BASENAME]\nm\n[RESOLUTION]\n2048 1024\n[PARTS]\n2 1\n[MAXLEVEL]\n0\n")));
    mixed.createLowRes(0);
    ASSERT_TRUE(mixed.hasOverview());
    const OGTexData& picture = *mixed.lowResPicture();
    // Two parts of 4 x 4 side by side give 8 x 4. The missing left part fills columns 0 to 3 with
    // white at the size of the one that was found.
    EXPECT_EQ(picture.levelWidths[0], 8);
    EXPECT_EQ(picture.levelHeights[0], 4);
    EXPECT_EQ(picture.texel(0, 1, 1).r, 255.0f);
    EXPECT_EQ(picture.texel(0, 6, 1).r, 200.0f);
}

TEST_F(Pyramid, BordersKeepTheStandInsOfMissingPartsShared)
{
    // One part there, three missing: the one beside it takes its edge, the others keep sharing one
    // buffer (each made a copy of its own: 10000 missing parts took tens of gigabytes).
    tiff("b.aaaaa.tiff", 4, { 10, 20, 30 });
    OGCTexData pyramid;
    ASSERT_TRUE(pyramid.read(descriptor("[BASENAME]\nb\n[RESOLUTION]\n16 4\n[PARTS]\n4 1\n[MAXLEVEL]\n0\n")));
    ASSERT_EQ(pyramid.parts.size(), 4u);
    pyramid.addBorder(-1);
    const OGTexData& beside = *pyramid.parts[1];
    const OGTexData& far = *pyramid.parts[2];
    const OGTexData& farthest = *pyramid.parts[3];
    ASSERT_EQ(beside.levelWidths[0], 6);
    EXPECT_EQ(beside.texel(0, 0, 1).r, 10.0f); // the left border from the part that is there
    EXPECT_EQ(beside.texel(0, 1, 1).r, 255.0f);
    // The exchange works both ways: the part with a file gets the white edge of its missing
    // neighbour at x = 5, its right border.
    EXPECT_EQ(pyramid.parts[0]->texel(0, 5, 1).r, 255.0f);
    for (std::size_t level = 0; level <= 2; ++level)
        EXPECT_EQ(far.levels[level].get(), farthest.levels[level].get()) << level;
    ASSERT_EQ(far.levelWidths[0], 6);
    EXPECT_EQ(far.texel(0, 0, 0).b, 255.0f);
    EXPECT_EQ(farthest.texel(0, 5, 5).b, 255.0f);
}

TEST_F(Pyramid, SetupScalesToAPowerOfTwoAndKeepsTheRatios)
{
    OGTexData texture;
    OGTexData::Pixels pixels(new unsigned char[6 * 3 * 3]);
    std::memset(pixels.get(), 60, 6 * 3 * 3);
    texture.setup(std::move(pixels), GL_RGB, 6, 3, 1, 0, nullptr);
    EXPECT_NE(texture.glName, 0u);
    // Each side goes down to a power of two, 6 to 4 and 3 to 2, and the ratio keeps old / new =
    // 1.5. The chain is then 4 x 2, 2 x 1, 1 x 1, hence three levels.
    EXPECT_EQ(texture.levelWidths[0], 4);
    EXPECT_EQ(texture.levelHeights[0], 2);
    EXPECT_EQ(texture.levelCount, 3);
    EXPECT_DOUBLE_EQ(texture.widthRatio, 1.5);
    EXPECT_DOUBLE_EQ(texture.heightRatio, 1.5);
    EXPECT_EQ(texture.texel(0, 3, 1).g, 60.0f);
    EXPECT_EQ(texture.borderColor.a, 0.0f);
    // Bound for the first time with fade width 0, the texture gets its border colour.
    OGTexData fresh;
    fresh.borderColor = RGBAColor(0.25f, 0.5f, 0.75f, 1.0f);
    // This texture has no pixels at all; binding still has to create the object and hand over the
    // colour. The query below reads it from the texture just bound.
    fresh.bind(-1);
    GLfloat colour[4] = {};
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[1], 0.5f);
}

TEST(PyramidBoxes, FromTheFirstTwoVerticesOfEachMeshElement)
{
    // Texture coordinates choose the part: u 0.25 column 0, u 1 the last column; v 0.75 row 1.
    const TriangleMesh3D mesh({ P3D(1, 2, 3), P3D(9, 8, 7), P3D(100, 100, 100), P3D(5, 5, -4) }, { 0, 1, 2, 3, 0, 2 },
        { P2D(0.25, 0.1), P2D(1.0, 0.75), P2D(0.1, 0.1), P2D(0.6, 0.9) });
    OGCTexData pyramid;
    pyramid.partsAcross = 2;
    pyramid.partsDown = 2;
    for (int i = 0; i < 4; ++i)
        pyramid.partBoxes.push_back(std::make_unique<BBox3D>());
    {
        const TraceCapture traces;
        testing::internal::CaptureStdout();
        pyramid.computeBoxesFromMesh(mesh);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(traces.text(), "Aus einem gegebenen Mesh die BBoxen berechnen\n");
    }
    // Element (0, 1, 2) extends part (0, 0) by vertex 0 and part (1, 1) by vertex 1; element (3, 0, 2)
    // part (1, 1) by vertex 3 and part (0, 0) by vertex 0 again. Vertex 2, a third vertex, is never used.
    EXPECT_EQ(pyramid.partBox(0, 0)->min, P3D(1, 2, 3));
    // Vertex 2 would fall into this part as well and stretch the box to 100, so the unchanged
    // maximum shows that it was left out.
    EXPECT_EQ(pyramid.partBox(0, 0)->max, P3D(1, 2, 3));
    EXPECT_EQ(pyramid.partBox(1, 1)->min, P3D(5, 5, -4));
    EXPECT_EQ(pyramid.partBox(1, 1)->max, P3D(9, 8, 7));
    // An empty box has its minimum above its maximum, so the first point added becomes both, as in
    // part (0, 0).
    EXPECT_GT(pyramid.partBox(1, 0)->min.x, pyramid.partBox(1, 0)->max.x); // still empty
}

} // namespace

} // namespace texture_data_test
