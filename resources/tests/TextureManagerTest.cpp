/*
 * Checks how textures are named, budgeted, loaded, evicted and released, first with plain value
 * tables and then with real uploads in a GL context. The Textures fixture writes small TIFF files
 * of known colours, requests them through CTextureManager and reads the result back from GL, so
 * file, resource and texture object are compared end to end. TextureSets builds on it with tiled
 * sets, whose grid handles lead to ordinary tile textures. The manager is a shared instance that
 * outlives a test, so handles, locks and remembered names carry over unless they are released.
 */
#include "resources/base/C2DList.h"
#include "resources/gl/CTextureManager.h"
#include "resources/gl/GLVersion.h"

#include "resources/files/CFileManager.h"
#include "resources/tests/GLTestContext.h"
#include "testsupport/ImageFixtures.h"
#include "testsupport/TempFolder.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace texture_manager_test {

namespace {

using Handle = CTextureManager::Handle;
using imagefixtures::Bytes;

// Spells out the naming rule, which matters because requests with equal names share a texture. An
// explicit name replaces the file name as the stem, a region other than zero is appended for type
// 1 but not for type 2, and source 2 yields an empty name.
TEST(TextureNames, FromRequests)
{
    struct Case {
        std::int32_t source;
        std::int32_t type;
        const char* name;
        std::vector<std::int32_t> words; // words 1.. in order
        // Cases that give {} here get two null pointers, the same as a request without texts.
        const char* texts[2];
        const char* expected;
    };
    const Case cases[] = {
        { 0, 1, nullptr, { 0, 0, 0, 0 }, {}, "a.tif" },
        { 0, 1, nullptr, { 0, 0, 1023, 511, 1024, 1024, 0, 0, 0, 0 }, {}, "a.tif_0_0_1023_511" },
        { 0, 1, nullptr, { 5, 6, 5, 9 }, {}, "a.tif_5_6_5_9" },
        // Further region values whose second pair differs from the first: all eight appended.
        { 0, 1, nullptr, { 0, 0, 9, 9, 0, 0, 1, 2, 3, 4 }, {}, "a.tif_0_0_9_9_1_2_3_4" },
        { 0, 1, "named", { 0, 0, 9, 9 }, {}, "named_0_0_9_9" },
        { 0, 2, nullptr, { 0, 0, 9, 9 }, {}, "a.tif" },
        { 0, 3, "set", {}, {}, "set" },
        // Word 5 holds two signed 16-bit halves: 256 and 128.
        { 1, 0, nullptr, { 0, 0, 0, 0, (128 << 16) | 256 }, { "layer", "box" }, "a.tif_layer_box_256_128" },
        { 1, 0, nullptr, { 0, 0, 0, 0, static_cast<std::int32_t>(0xffff0100u) }, { "layer", "box" },
            "a.tif_layer_box" },
        { 2, 1, "ignored", {}, {}, "" },
    };
    for (const Case& c : cases) {
        TextureDesc request;
        request.source = c.source;
        request.textureType = c.type;
        request.name = c.name;
        request.fileName = "a.tif";
        // words[0] is word 1, so the fifth value of a case lands in word 5. Words past the end of
        // the list keep what TextureDesc starts with.
        for (std::size_t i = 0; i < c.words.size(); ++i)
            request.words[i] = c.words[i];
        request.texts[0] = c.texts[0];
        request.texts[1] = c.texts[1];
        EXPECT_EQ(CTextureManager::buildTextureName(request), c.expected) << c.expected;
    }
}

// Budgets are 70 % of the argument, rounded down: 1288490188 * 0.7 is 901943131.6 and becomes
// 901943131. Each of the three texture managers gets the full figure rather than a third of it.
// The file share does not depend on the argument: 16777216 * 0.7 gives 11744051.
TEST(TextureBudget, SeventyPercentForEachTextureKindAndSixteenMegabytesForFiles)
{
    struct Case {
        std::uint32_t argument;
        std::uint32_t textureBudget;
    };
    // 60 % of 2 GiB and of 1 GiB, as the start-up passes them.
    for (const Case c : { Case { 1288490188u, 901943131u }, Case { 644245094u, 450971565u } }) {
        EXPECT_TRUE(setResourceBudgets(c.argument));
        CTextureManager& textures = *CTextureManager::instance();
        EXPECT_EQ(textures.standardTextures().getMemoryBudget(), c.textureBudget);
        EXPECT_EQ(textures.mpfTextures().getMemoryBudget(), c.textureBudget);
        EXPECT_EQ(textures.ecwTextures().getMemoryBudget(), c.textureBudget);
    }
    // The file manager's share of 16 MiB for its image files.
    EXPECT_EQ(CFileManager::instance()->imageFiles().getMemoryBudget(), 11744051u);
}

TEST(GLVersionText, LeadingDigitsWithOneDot)
{
    struct Case {
        const char* text;
        double version;
    };
    // Reading stops at the second dot, so 2.1.8784 is 2.1. Text that does not begin with a digit
    // gives 0, even when a number follows later, and so do empty and null text.
    const Case cases[] = {
        { "2.1.8784 Vendor text", 2.1 },
        { "4.5 (Compatibility Profile) Mesa 22.3.6", 4.5 },
        { "1.1", 1.1 },
        { "3", 3.0 },
        { "", 0.0 },
        { "OpenGL 2.0", 0.0 },
        { nullptr, 0.0 },
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(parseGLVersion(c.text), c.version) << (c.text ? c.text : "null");
}

TEST(TextureGrid, CellsByPowersOfTwo)
{
    C2DList<int> grid;
    // Sizes are rounded up to powers of two: 3 columns need 2 bits and so a stride of 4, 2 rows
    // need 1 bit, which makes 4 * 2 = 8 cells.
    grid.dimension(3, 2);
    EXPECT_TRUE(grid.built);
    EXPECT_EQ(grid.columnBits, 2u);
    EXPECT_EQ(grid.rowBits, 1u);
    EXPECT_EQ(grid.cells.size(), 8u);
    grid.set(2, 1, 7);
    // The index is column + row * stride, here 2 + 1 * 4 = 6.
    EXPECT_EQ(grid.cells[2 + 1 * 4], 7);
    EXPECT_EQ(grid.get(2, 1), 7);
    // Clamped reads hold the column to stride - 1; unclamped ones outside the table read empty.
    grid.set(3, 1, 9);
    // Column 10 is clamped to 3, the spare column that rounding added, and finds the 9 stored
    // there. Row 2 in the next check would start at cell 8, one past the end.
    EXPECT_EQ(grid.get(10, 1, true), 9);
    EXPECT_EQ(grid.get(0, 2), 0);
    EXPECT_EQ(grid.get(-1, 0), 0);
    grid.clear();
    EXPECT_FALSE(grid.built);
    EXPECT_EQ(grid.get(0, 0), 0);
}

// Texture tests with a GL context: textures upload when they are set up and asked for levels.
class Textures : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // manager without checking it again.
        ASSERT_TRUE(useTestGLContext()) << "no GL context: run the GL tests under xvfb-run";
        textures = CTextureManager::instance();
        ASSERT_NE(textures, nullptr);
    }

    std::string tiff(const std::string& name, int width, int height, const Bytes& pixels, int channels = 3)
    {
        const std::string path = folder.file(name);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a string.
        EXPECT_TRUE(imagefixtures::writeTiff(path, width, height, channels, pixels));
        return path;
    }

    // A region texture of the whole file at its own size (at most 1024), synchronous.
    Handle regionTexture(const std::string& path, bool mipmapped, std::int32_t startLevel = 0, bool border = false,
        std::int32_t pixelFormat = 1)
    {
        TextureDesc request;
        TextureDesc::init(request, path.c_str(), pixelFormat, 255, startLevel, false, mipmapped, border, 1);
        // Written after init so that these zeros are what counts, whatever init stored in the two
        // words.
        request.words[4] = 0;
        request.words[5] = 0;
        return textures->createTexture(request);
    }

    // Looks the handle up in the manager for plain textures only. The result is null once the
    // texture has been released, so callers hold handles and fetch the resource when they need it.
    COGLTextureResource* standard(Handle handle) { return textures->standardTextures().getResource(handle); }

    // The texture object's level 0 as RGB rows, first row first.
    Bytes uploadedRGB(COGLTextureResource* texture)
    {
        GLint width = 0;
        GLint height = 0;
        glBindTexture(GL_TEXTURE_2D, texture->textureName);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        Bytes pixels(static_cast<std::size_t>(width) * height * 3);
        // By default GL pads each row to a multiple of four bytes. The buffer is sized as width *
        // height * 3 without padding, so a width such as 2, with rows of 6 bytes, would be written
        // past its end.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    GLint uploadedWidth(COGLTextureResource* texture)
    {
        GLint width = 0;
        glBindTexture(GL_TEXTURE_2D, texture->textureName);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        return width;
    }

    TempFolder folder { "textures" };
    CTextureManager* textures = nullptr;
};

TEST_F(Textures, LevelZeroComesFromTheImageRoundedUpAndBordered)
{
    // Neither side is a power of two: 700 goes up to 1024 and 300 to 512. Halving 1024 down to 1
    // gives eleven levels, and a border adds one pixel on either side, so 1 becomes 3.
    const std::string path = tiff("wide.tif", 700, 300, imagefixtures::flat(700, 300, { 10, 20, 30 }));
    struct Case {
        bool border;
        std::vector<std::int32_t> widths;
        std::int32_t height;
    };
    const Case cases[] = {
        { false, { 1024, 512, 256, 128, 64, 32, 16, 8, 4, 2, 1 }, 512 },
        { true, { 1026, 514, 258, 130, 66, 34, 18, 10, 6, 4, 3 }, 514 },
    };
    for (const Case& c : cases) {
        // Start level -1 sizes the pyramid and reads nothing.
        const Handle handle = regionTexture(path, false, -1, c.border);
        ASSERT_FALSE(handle.isNull()) << textures->getError();
        COGLTextureResource* texture = standard(handle);
        ASSERT_EQ(texture->levelCount(), static_cast<std::int32_t>(c.widths.size()));
        for (std::size_t i = 0; i < c.widths.size(); ++i)
            EXPECT_EQ(texture->levelWidth(static_cast<std::int32_t>(i)), c.widths[i]) << i;
        EXPECT_EQ(texture->levelHeight(0), c.height);
        // The manager reports the size without the border, so both cases expect 1024 x 512.
        EXPECT_EQ(textures->getTextureWidth(handle), 1024);
        EXPECT_EQ(textures->getTextureHeight(handle), 512);
        // Both cases ask for the same file and so the same name. Without this release the bordered
        // request could be answered with the plain texture.
        textures->releaseTexture(handle);
    }
}

TEST_F(Textures, UploadCarriesTheFilePixelsAndCountsGraphicsMemory)
{
    const Bytes pixels = imagefixtures::gradient(16, 8, 3);
    const std::string path = tiff("grad.tif", 16, 8, pixels);
    const Handle handle = regionTexture(path, false);
    ASSERT_FALSE(handle.isNull()) << textures->getError();
    COGLTextureResource* texture = standard(handle);
    ASSERT_NE(texture->textureName, 0u);
    EXPECT_EQ(texture->uploadedLevel, 0);
    // The texture object holds the file's rows, first row first; the memory copy is gone.
    EXPECT_EQ(uploadedRGB(texture), pixels);
    EXPECT_FALSE(texture->isEmpty());
    // Being loaded and holding pixels are separate states: after the upload the pixels live in GL
    // alone, and the texture still does not count as empty.
    EXPECT_EQ(texture->levelPixels(0), nullptr);
    EXPECT_GE(textures->standardTextures().getMemoryInUse(), 16u * 8u * 3u);

    struct Case {
        bool mipmapped;
        std::int32_t bytes;
    };
    const std::string big = tiff("big.tif", 1024, 1024, imagefixtures::flat(1024, 1024, { 1, 2, 3 }));
    // The plain texture costs 1024 * 1024 * 3 = 3145728 bytes; with mipmaps a third is added,
    // which gives 4194304.
    for (const Case c : { Case { true, 4194304 }, Case { false, 3145728 } }) {
        TextureDesc request;
        TextureDesc::init(request, big.c_str(), 1, 255, 0, false, c.mipmapped, false, 1);
        // The two requests differ in mipmapping but not in file, so separate names keep them from
        // being taken for one texture.
        request.name = c.mipmapped ? "big mipmapped" : "big plain";
        const Handle made = textures->createTexture(request);
        ASSERT_FALSE(made.isNull()) << textures->getError();
        EXPECT_EQ(standard(made)->graphicsMemory, c.bytes);
        EXPECT_EQ(standard(made)->memorySize(), static_cast<std::uint32_t>(c.bytes));
        textures->releaseTexture(made);
    }
}

TEST_F(Textures, SynchronousLevelRequestsBindCoarserAndReadFiner)
{
    const std::string path = tiff("levels.tif", 64, 64, imagefixtures::flat(64, 64, { 50, 100, 150 }));
    // Start level 2 of a 64 pixel image is 64 >> 2 = 16 pixels wide.
    const Handle handle = regionTexture(path, true, 2);
    ASSERT_FALSE(handle.isNull()) << textures->getError();
    COGLTextureResource* texture = standard(handle);
    EXPECT_EQ(texture->uploadedLevel, 2);
    EXPECT_EQ(uploadedWidth(texture), 16);

    // A coarser level is served by the uploaded one.
    EXPECT_TRUE(textures->loadTextureLevel(handle, 3));
    EXPECT_EQ(texture->uploadedLevel, 2);
    // A finer one is read and uploaded under the same name.
    const GLuint name = texture->textureName;
    EXPECT_TRUE(textures->loadTextureLevel(handle, 1));
    EXPECT_EQ(texture->uploadedLevel, 1);
    // The GL name must survive a change of level, since code that has bound or stored it would
    // otherwise point at a deleted texture.
    EXPECT_EQ(texture->textureName, name);
    EXPECT_EQ(uploadedWidth(texture), 32);
    EXPECT_NE(textures->getTextureRequestTime(handle), 0);
    // Level -1, the largest level number and grid handles are refused at once.
    EXPECT_FALSE(textures->loadTextureLevel(handle, -1));
    EXPECT_FALSE(textures->loadTextureLevel(handle, INT_MAX));
    // The top byte of a handle tells which manager it belongs to. Setting it turns a valid plain
    // handle into one of another kind, which this call does not accept.
    EXPECT_FALSE(textures->loadTextureLevel(Handle(handle.value | 0x01000000u), 1));
    textures->releaseTexture(handle);
}

TEST_F(Textures, AsynchronousTextureServesExactlyItsUploadedLevel)
{
    const std::string path = tiff("async.tif", 64, 64, imagefixtures::flat(64, 64, { 9, 8, 7 }));
    TextureDesc request;
    TextureDesc::init(request, path.c_str(), 1, 255, 2, false, true, false, 1);
    request.words[4] = 0;
    request.words[5] = 0;
    request.async = true;
    const Handle handle = textures->createTexture(request);
    ASSERT_FALSE(handle.isNull()) << textures->getError();
    COGLTextureResource* texture = standard(handle);

    // Asks again until the loader thread has delivered and the level is uploaded.
    auto serve = [&](std::int32_t level) {
        // Gives up after 500 rounds of at least 2 ms, so a loader that never delivers makes the
        // comparison fail instead of hanging the test. The request is repeated in each round
        // because the first one may only start the read.
        for (int i = 0; i < 500 && texture->uploadedLevel != level; ++i) {
            textures->loadTextureLevel(handle, level);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return texture->uploadedLevel;
    };
    EXPECT_EQ(serve(2), 2);
    // A coarser level is not served by level 2: it is read and uploaded again.
    EXPECT_EQ(serve(3), 3);
    // Level 3 of 64 pixels is 8 wide, which shows that the texture object itself was replaced and
    // not just the level number.
    EXPECT_EQ(uploadedWidth(texture), 8);
    textures->releaseTexture(handle);
}

TEST_F(Textures, UnusedTexturesLeaveMemoryByAgeAndComeBackWhenLocked)
{
    const std::string path = tiff("evict.tif", 32, 32, imagefixtures::flat(32, 32, { 1, 1, 1 }));
    const std::string keptPath = tiff("kept.tif", 32, 32, imagefixtures::flat(32, 32, { 2, 2, 2 }));
    const Handle handle = regionTexture(path, false);
    const Handle kept = regionTexture(keptPath, false);
    ASSERT_FALSE(handle.isNull());
    ASSERT_FALSE(kept.isNull());
    // This lock is held across the evict calls below, which makes the second texture the control
    // for the first.
    textures->lockTexture(kept);

    // Frame n: locked and unlocked; not asked in frame n + 1.
    textures->lockTexture(handle);
    textures->unlockTexture(handle);
    // Each evict call stands for the end of a frame. With a limit of 1 the texture survives the
    // first call after its use and is unloaded by the second.
    textures->evict(1);
    EXPECT_FALSE(textures->isTextureEmpty(handle));
    textures->evict(1);
    EXPECT_TRUE(textures->isTextureEmpty(handle));
    // Eviction gives back the graphics memory but not the resource: the handle still resolves, and
    // the lock further down brings the pixels back.
    EXPECT_EQ(standard(handle)->graphicsMemory, 0);
    // The locked texture ages but stays.
    EXPECT_FALSE(textures->isTextureEmpty(kept));
    EXPECT_GE(standard(kept)->age, 2u);

    // A level request keeps a texture young: asked every frame, it stays.
    textures->lockTexture(handle);
    EXPECT_FALSE(textures->isTextureEmpty(handle));
    textures->unlockTexture(handle);
    for (int frame = 0; frame < 3; ++frame) {
        // The request comes before evict in each frame. Without it the texture would be gone by
        // the second round, as shown above.
        EXPECT_TRUE(textures->loadTextureLevel(handle, 0));
        textures->evict(1);
    }
    EXPECT_FALSE(textures->isTextureEmpty(handle));

    textures->unlockTexture(kept);
    textures->releaseTexture(handle);
    textures->releaseTexture(kept);
}

TEST_F(Textures, NamesIgnoreCaseAndFailuresAreRemembered)
{
    const std::string path = tiff("case.tif", 8, 8, imagefixtures::flat(8, 8, { 3, 3, 3 }));
    std::string upper = path;
    // The last eight characters are case.tif. On a file system that tells case apart no such
    // upper-case file exists, so only the name lookup can return the first handle.
    upper.replace(upper.size() - 8, 8, "CASE.TIF");
    const Handle first = regionTexture(path, false);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(regionTexture(upper, false), first);

    const std::string missing = folder.file("missing.tif");
    EXPECT_TRUE(regionTexture(missing, false).isNull());
    EXPECT_STRNE(textures->getError(), "no error");
    EXPECT_TRUE(regionTexture(missing, false).isNull());
    // The second request fails as well but reports no new error, because the failure was
    // remembered under the name. A caller therefore has to test the handle and not the error text.
    EXPECT_STREQ(textures->getError(), "no error");

    TextureDesc unknown;
    unknown.fileName = "scene.cfg";
    EXPECT_TRUE(textures->createTexture(unknown).isNull());
    EXPECT_STREQ(textures->getError(), "unknown texture type");

    TextureDesc server;
    server.source = 1;
    server.textureType = 1;
    server.fileName = "server";
    EXPECT_TRUE(textures->createTexture(server).isNull());
    EXPECT_STREQ(textures->getError(), "ArcIMS not supported");
    textures->releaseTexture(first);
}

TEST_F(Textures, ReleasingALockedTextureForgetsItsNameOnly)
{
    const std::string path = tiff("locked.tif", 8, 8, imagefixtures::flat(8, 8, { 4, 4, 4 }));
    const Handle old = regionTexture(path, false);
    ASSERT_FALSE(old.isNull());
    textures->lockTexture(old);
    textures->releaseTexture(old);
    // The lock outranks the release: the texture stays reachable through its old handle, while its
    // name is free for a new one.
    EXPECT_TRUE(textures->isTextureLocked(old));
    const Handle fresh = regionTexture(path, false);
    ASSERT_FALSE(fresh.isNull());
    // A different handle proves that the name no longer leads to the old texture, although the
    // path is the same.
    EXPECT_NE(fresh, old);
    // The old texture lives until it is unlocked and released through its handle.
    EXPECT_EQ(textures->unlockTexture(old), 0u);
    textures->releaseTexture(old);
    EXPECT_EQ(standard(old), nullptr);
    textures->releaseTexture(fresh);
}

TEST_F(Textures, StaleAndForeignHandlesReachNothing)
{
    const std::string firstPath = tiff("stale1.tif", 8, 8, imagefixtures::flat(8, 8, { 5, 5, 5 }));
    const std::string secondPath = tiff("stale2.tif", 8, 8, imagefixtures::flat(8, 8, { 6, 6, 6 }));
    const Handle stale = regionTexture(firstPath, false);
    textures->releaseTexture(stale);
    // The next texture reuses the slot under a new generation.
    const Handle live = regionTexture(secondPath, false);
    ASSERT_FALSE(live.isNull());
    // The checks below mean something only if both handles share a slot. Then the generation is
    // all that tells them apart.
    ASSERT_EQ(live.index(), stale.index());
    textures->lockTexture(stale);
    EXPECT_FALSE(textures->isTextureLocked(live));
    textures->lockTexture(live);
    // A stale handle answers 0, the same as a last unlock, and must not take away the lock held
    // through the live handle.
    EXPECT_EQ(textures->unlockTexture(stale), 0u);
    EXPECT_TRUE(textures->isTextureLocked(live));
    textures->releaseTexture(stale);
    textures->unloadTexture(stale);
    EXPECT_FALSE(textures->isTextureEmpty(live));
    EXPECT_FALSE(textures->loadTextureLevel(stale, 0));
    textures->unlockTexture(live);

    // A file handle's top byte (3) reaches no texture manager; the null handle answers its defaults.
    EXPECT_EQ(textures->unlockTexture(Handle(0x03010000u)), 0u);
    EXPECT_EQ(textures->getTexturePixelFormat(Handle()), 4);
    EXPECT_TRUE(textures->isTextureValid(Handle()));
    EXPECT_FALSE(textures->isTextureEmpty(Handle()));
    EXPECT_EQ(textures->getTextureWidth(Handle()), 0);
    textures->releaseTexture(live);
}

TEST_F(Textures, LevelFilesBeyondTheListReadTheLastFile)
{
    // Five level files of one colour each: base.a.tif ... base.e.tif.
    const unsigned char colours[5][3] = { { 10, 0, 0 }, { 0, 20, 0 }, { 0, 0, 30 }, { 40, 40, 0 }, { 0, 50, 50 } };
    const std::string base = folder.file("pyr.");
    for (int i = 0; i < 5; ++i) {
        // Sizes run 256, 128, 64, 32 and 16, so each file matches the level it stands for.
        const int size = 256 >> i;
        tiff(std::string("pyr.") + static_cast<char>('a' + i) + ".tif", size, size,
            imagefixtures::flat(size, size, { colours[i][0], colours[i][1], colours[i][2] }));
    }
    TextureDesc request;
    TextureDesc::init(request, base.c_str(), 1, 255, 1, false, false, false, 2);
    // With 4 here the list of level files has five entries, ending in e.tif.
    request.words[0] = 4;
    request.texts[1] = "tif";
    const Handle handle = textures->createTexture(request);
    ASSERT_FALSE(handle.isNull()) << textures->getError();
    COGLTextureResource* texture = standard(handle);
    ASSERT_EQ(texture->levelFileNames().size(), 5u);
    EXPECT_EQ(texture->levelFileNames()[4], base + "e.tif");
    EXPECT_EQ(texture->levelWidth(0), 256);
    EXPECT_EQ(uploadedRGB(texture)[1], 20); // level 1 from the second file

    // Level 7 (2 x 2) from the fifth file, at the level's own size.
    TextureDesc again = request;
    again.startLevel = 7;
    // Level-file textures are named after the file alone, so without its own name this request
    // would find the texture already made with start level 1.
    again.name = "level seven";
    const Handle seven = textures->createTexture(again);
    ASSERT_FALSE(seven.isNull()) << textures->getError();
    // 256 >> 7 is 2, while the fifth file is 16 pixels wide, so its image has to be scaled down.
    // Two by two RGB pixels make the 12 bytes checked below.
    EXPECT_EQ(uploadedWidth(standard(seven)), 2);
    const Bytes pixels = uploadedRGB(standard(seven));
    ASSERT_EQ(pixels.size(), 12u);
    EXPECT_EQ(pixels[1], 50);
    EXPECT_EQ(pixels[2], 50);
    textures->releaseTexture(seven);
    textures->releaseTexture(handle);
}

TEST_F(Textures, MipmapSwitchUnloadsTexturesWithoutAllLevels)
{
    const std::string path = tiff("switch.tif", 16, 16, imagefixtures::flat(16, 16, { 7, 7, 7 }));
    const Handle handle = regionTexture(path, false);
    ASSERT_FALSE(handle.isNull());
    EXPECT_EQ(standard(handle)->graphicsMemory, 16 * 16 * 3);
    // The texture was loaded with level 0 only and the new filter needs the smaller levels, so the
    // switch unloads it instead of leaving it incomplete.
    textures->setTextureMipmapped(handle, true);
    EXPECT_TRUE(textures->isTextureEmpty(handle));
    EXPECT_EQ(standard(handle)->minFilter, static_cast<GLenum>(GL_LINEAR_MIPMAP_NEAREST));
    // The next lock loads it again, now with all levels.
    textures->lockTexture(handle);
    EXPECT_FALSE(textures->isTextureEmpty(handle));
    // 768 bytes for level 0 become 1024 with mipmaps. The factor 4 / 3 is an estimate: the five
    // levels hold 341 pixels, or 1023 bytes.
    EXPECT_EQ(standard(handle)->graphicsMemory, 16 * 16 * 3 * 4 / 3);
    textures->unlockTexture(handle);
    textures->releaseTexture(handle);
}

TEST_F(Textures, UploadWithoutLevelsSucceedsAndDoesNothing)
{
    // Made directly and not through the manager, so it has no file and no levels. No GL name may
    // be created for it.
    COGLTextureResource texture;
    EXPECT_EQ(texture.upload(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(texture.textureName, 0u);
    EXPECT_EQ(texture.graphicsMemory, 0);
    EXPECT_TRUE(texture.isEmpty());
}

class TextureSets : public Textures {
protected:
    // A descriptor of columns x rows parts with levels 0 and 1 as files parts/set.<code>.tiff, each part
    // 32 x 32 pixels of its own colour.
    std::string writeSet(int columns, int rows, int columnOffset = 0)
    {
        // Has to come first, since the part files are written into this folder.
        std::filesystem::create_directories(folder.path() / "parts");
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                for (int level = 0; level < 2; ++level) {
                    const int size = 32 >> level;
                    // The offset shifts the letters of the file name but not the colour. Column
                    // and row are each written as two base-26 digits: 0 is aa, 1 is ab and 26 is
                    // ba, followed by one letter for the level.
                    const int c = column + columnOffset;
                    std::string code;
                    code += static_cast<char>('a' + c / 26);
                    code += static_cast<char>('a' + c % 26);
                    code += static_cast<char>('a' + row / 26);
                    code += static_cast<char>('a' + row % 26);
                    code += static_cast<char>('a' + level);
                    // Red tells the column and green the row: column 1 gives 50 and row 0 gives
                    // 10. The values fit a byte up to column or row 6, which gives 250; beyond
                    // that they wrap and no longer name a part uniquely.
                    tiff("parts/set." + code + ".tiff", size, size,
                        imagefixtures::flat(size, size,
                            { static_cast<unsigned char>(40 * column + 10), static_cast<unsigned char>(40 * row + 10),
                                99 }));
                }
        const std::string path = folder.file("set.mpf");
        // The paths in the descriptor are relative to the base folder that setTexture passes
        // along. The highest level is 1 because two levels are written per part.
        std::ofstream(path) << "[BASENAME]\nparts/set\n[RESOLUTION]\n"
                            << 32 * columns << " " << 32 * rows << "\n[PARTS]\n"
                            << columns << " " << rows << "\n[OFFSET]\n"
                            << columnOffset << " 0\n[FILEFORMAT]\n0\n[MAXLEVEL]\n1\n";
        return path;
    }

    Handle setTexture(const std::string& path)
    {
        TextureDesc request;
        TextureDesc::init(request, path.c_str(), 4, 255, 0, true, true, false, 0);
        const std::string folderText = folder.path().string() + "/";
        // The request keeps a bare pointer to this text, so it is held in the fixture rather than
        // in a local string. The slash at its end is needed because the part name is appended
        // directly.
        baseFolder = folderText;
        request.texts[0] = baseFolder.c_str();
        return textures->createTexture(request);
    }

    std::string baseFolder;
};

TEST_F(TextureSets, MpfSetMakesOneLevelFileTexturePerPart)
{
    const Handle set = setTexture(writeSet(2, 1));
    ASSERT_FALSE(set.isNull()) << textures->getError();
    EXPECT_TRUE(textures->isMpfTexture(set));
    EXPECT_FALSE(textures->isEcwTexture(set));
    EXPECT_EQ(textures->getTextureGridColumns(set), 2);
    EXPECT_EQ(textures->getTextureGridRows(set), 1);
    EXPECT_FALSE(textures->getMpfDescriptorHandle(set).isNull());
    // The tiles' pixel format (RGB files) became the set's.
    EXPECT_EQ(textures->getTexturePixelFormat(set), 1);
    // The width is that of one part, not the 64 pixels of the whole set.
    EXPECT_EQ(textures->getTextureWidth(set), 32);

    COGLCTextureResource* grid = textures->mpfTextures().getResource(set);
    ASSERT_NE(grid, nullptr);
    const Handle tile = grid->tileHandle(1, 0);
    ASSERT_FALSE(tile.isNull());
    // Column 1, row 0 and level 0 are coded ab, aa and a.
    EXPECT_EQ(standard(tile)->levelFileNames()[0], baseFolder + "parts/set.abaaa.tiff");

    // A level of one tile; the tile's texture object holds its colour.
    EXPECT_TRUE(textures->loadTextureTileLevel(set, 1, 0, 0));
    // A red of 40 * 1 + 10 = 50 and a green of 10 show that the second part was loaded and not the
    // first.
    const Bytes pixels = uploadedRGB(standard(tile));
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixels[0], 50);
    EXPECT_EQ(pixels[1], 10);

    // Tile locks go to the tile.
    textures->lockTextureTile(set, 1, 0);
    EXPECT_TRUE(textures->isTextureLocked(tile));
    // The set itself stays unlocked, so a lock on one tile says nothing about the grid or its
    // other tiles.
    EXPECT_FALSE(textures->isTextureLocked(set));
    EXPECT_EQ(textures->unlockTextureTile(set, 1, 0), 0u);
    // Outside the grid there is no tile.
    EXPECT_FALSE(textures->loadTextureTileLevel(set, 5, 0, 0));
    EXPECT_EQ(textures->unlockTextureTile(set, 7, 7), 0u);
}

TEST_F(TextureSets, ColumnOffsetMovesTheFileNames)
{
    const Handle set = setTexture(writeSet(1, 1, 26));
    ASSERT_FALSE(set.isNull()) << textures->getError();
    const Handle tile = textures->mpfTextures().getResource(set)->tileHandle(0, 0);
    ASSERT_FALSE(tile.isNull());
    // Column 0 plus the offset of 26 is coded ba, so the carry into the first letter is tested as
    // well.
    EXPECT_EQ(standard(tile)->levelFileNames()[0], baseFolder + "parts/set.baaaa.tiff");
}

TEST_F(TextureSets, EcwImageIsCutIntoWholeTilesThatStayLocked)
{
    struct Case {
        int width;
        int height;
        std::int32_t columns;
        std::int32_t rows;
    };
    // Only whole tiles of 1024 pixels count: 2100 / 1024 gives 2 and 1030 / 1024 gives 1, with the
    // rest cut off. A width of 1000 gives no column at all, yet the image still gets a valid
    // handle; the loop over its tiles then does nothing.
    for (const Case c : { Case { 2100, 1030, 2, 1 }, Case { 1000, 2100, 0, 2 } }) {
        const std::string name = "image" + std::to_string(c.width) + ".tif";
        const std::string path = tiff(name, c.width, c.height, imagefixtures::flat(c.width, c.height, { 1, 2, 3 }));
        TextureDesc request;
        TextureDesc::init(request, path.c_str(), 1, 255, 3, false, false, false, 4);
        const Handle image = textures->createTexture(request);
        ASSERT_FALSE(image.isNull()) << textures->getError();
        EXPECT_TRUE(textures->isEcwTexture(image));
        EXPECT_EQ(textures->getTextureGridColumns(image), c.columns);
        EXPECT_EQ(textures->getTextureGridRows(image), c.rows);
        EXPECT_EQ(textures->getTextureWidth(image), 1024);
        COGLEcwTextureResource* grid = textures->ecwTextures().getResource(image);
        for (std::int32_t row = 0; row < c.rows; ++row)
            for (std::int32_t column = 0; column < c.columns; ++column) {
                const Handle tile = grid->tileHandle(column, row);
                ASSERT_FALSE(tile.isNull());
                // No lock is taken in this test, so the grid must have locked its tiles when it
                // was made.
                EXPECT_TRUE(textures->isTextureLocked(tile));
            }
        if (c.columns > 1) {
            // The second tile of the first row covers pixels 1024 to 2047 of the image.
            const std::string expected = path + "_1024_0_2047_1023";
            // The region in the name is inclusive at both ends, so a tile 1024 pixels wide that
            // starts at 1024 ends at 2047.
            EXPECT_EQ(standard(grid->tileHandle(1, 0))->getName(), expected);
        }
    }
}

} // namespace

} // namespace texture_manager_test
