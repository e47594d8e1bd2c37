/*
 * Drives CFileManager through real files in a temporary folder: opening by name, routing to the
 * manager of each kind, closing, stale handles, header queries and budgets. GoogleTest builds a
 * new fixture for each test, so every test on it starts with its own manager and the files SetUp
 * writes. The last test stands apart and looks at the process-wide instance.
 */
#include "resources/files/CFileManager.h"
#include "resources/textures/CActTexArea.h"

#include "testsupport/ImageFixtures.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace file_manager_test {

namespace {

using Handle = CFileManager::Handle;

// Files made here are map.tif, icon.png, set.mpf and scene.cfg; a test that opens another name
// does so knowing it was not written.
class FileManager : public testing::Test {
protected:
    void SetUp() override
    {
        const auto rgb = imagefixtures::gradient(4, 4, 3);
        ASSERT_TRUE(imagefixtures::writeTiff(folder.file("map.tif"), 4, 4, 3, rgb));
        ASSERT_TRUE(imagefixtures::writePng(folder.file("icon.png"), 4, 4, 3, rgb));
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a test opens it. KindsGetTheirManagersAndThreads reads these values back.
        std::ofstream(folder.file("set.mpf")) << "[BASENAME]\nparts/set\n[RESOLUTION]\n512 256\n[PARTS]\n2 1\n"
                                                 "[OFFSET]\n1 2\n[FILEFORMAT]\n3\n[MAXLEVEL]\n4\n";
        std::ofstream(folder.file("scene.cfg")) << "NORTH 1 1 1\n";
    }
    std::string path(const std::string& name) const { return folder.file(name); }

    // Declared before the manager and therefore destroyed after it.
    TempFolder folder { "files" };
    CFileManager files;
};

TEST_F(FileManager, NamesOpenWithoutRegardToCase)
{
    // The file on disk is map.tif; every spelling opens it, and all spellings are one file.
    const Handle upper = files.openFile(path("Map.TIF").c_str(), false);
    ASSERT_FALSE(upper.isNull()) << files.getError();
    EXPECT_EQ(files.getImageWidth(upper), 4);
    EXPECT_EQ(files.openFile(path("map.tif").c_str(), false), upper);
    EXPECT_EQ(files.openFile(path("MAP.tif").c_str(), false), upper);
    // The name kept is the spelling of the first open, not that on disk or of later opens.
    EXPECT_STREQ(files.getFileName(upper), path("Map.TIF").c_str());
    // One slot after three opens shows that no second resource was made.
    EXPECT_EQ(files.imageFiles().slotCount(), 1u);
}

TEST_F(FileManager, RefusedAndUnknownKinds)
{
    struct Case {
        const char* name;
        // Null stands for the MPF message, which contains the full path and is put together in the
        // loop.
        const char* error;
    };
    const Case cases[] = {
        { "secret.epf", "unsupported type" },
        { "secret.EPC", "unsupported type" },
        { "photo.jpeg", "Out Of Memory" },
        { "none.raw", "Out Of Memory" },
        { "none.mpf", nullptr },
    };
    for (const Case& c : cases) {
        const std::string name = path(c.name);
        EXPECT_TRUE(files.openFile(name.c_str(), false).isNull()) << c.name;
        const std::string expected = c.error ? c.error : "couldn't open MPF file " + name + ".";
        EXPECT_EQ(std::string(files.getError()), expected) << c.name;
        // A name that failed once answers at once, without a new attempt.
        EXPECT_TRUE(files.openFile(name.c_str(), false).isNull()) << c.name;
        // The first message was already read out above, so this shows that the repeated call
        // reports none of its own.
        EXPECT_STREQ(files.getError(), "no error") << c.name;
    }
}

TEST_F(FileManager, KindsGetTheirManagersAndThreads)
{
    // The last argument is the thread count, read back through thr_count below.
    const Handle image = files.openFile(path("icon.png").c_str(), false, 4);
    const Handle mpf = files.openFile(path("set.mpf").c_str(), false, 4);
    const Handle cfg = files.openFile(path("scene.cfg").c_str(), false);
    ASSERT_FALSE(image.isNull());
    ASSERT_FALSE(mpf.isNull()) << files.getError();
    ASSERT_FALSE(cfg.isNull());
    // The kind in the handle tells which of the managers holds the file: 0 images, 1 MPF, 2 CFG,
    // and 3 for the tile set further down.
    EXPECT_EQ(image.kind(), 0u);
    EXPECT_EQ(mpf.kind(), 1u);
    EXPECT_EQ(cfg.kind(), 2u);
    EXPECT_EQ(files.imageFiles().getResource(image)->thr_count(), 4u);
    EXPECT_FALSE(files.isEcwFile(image));
    EXPECT_FALSE(files.isHeightfieldTileFile(mpf));

    EXPECT_STREQ(files.getMpfBaseName(mpf), "parts/set");
    EXPECT_EQ(files.getMpfResolution(mpf, 0), 512);
    EXPECT_EQ(files.getMpfSize(mpf, 1), 256);
    EXPECT_EQ(files.getMpfParts(mpf, 0), 2);
    EXPECT_EQ(files.getMpfOffset(mpf, 1), 2);
    EXPECT_EQ(files.getMpfFileFormat(mpf), 3);
    EXPECT_EQ(files.getMpfMaxLevel(mpf), 4);
    EXPECT_FALSE(files.getMpfFlag(mpf));
    // The folder is put directly before the base name, so it has to bring its own trailing slash.
    files.setMpfBaseFolder(mpf, "/base/");
    EXPECT_STREQ(files.getMpfBaseName(mpf), "/base/parts/set");

    // Questions of another kind answer nothing.
    EXPECT_EQ(files.getMpfBaseName(image), nullptr);
    EXPECT_EQ(files.getMpfResolution(image, 0), 0);
    EXPECT_EQ(files.getImageWidth(mpf), 0);
    // Comparing addresses shows that both wrong kinds get the same fallback area, an identity one.
    EXPECT_EQ(&files.getMpfArea(image), &files.getMpfArea(cfg));
    EXPECT_TRUE(files.getMpfArea(image).identity);
    EXPECT_EQ(files.getQtfTileWidth(image), 0);
    EXPECT_EQ(files.getHeightfieldMaxDepth(mpf), 0.0);
    // These handles are built from raw numbers, not returned by openFile; they must give 0 and
    // null like any other wrong handle.
    EXPECT_EQ(files.unlockFile(Handle(0x04000001u)), 0u);
    EXPECT_EQ(files.getFileName(Handle(0x04010000u)), nullptr);

    // A heightfield tile set opens into its own manager.
    const Handle tiles = files.openFile(path("terrain.qthf").c_str(), false);
    ASSERT_FALSE(tiles.isNull());
    EXPECT_EQ(tiles.kind(), 3u);
    EXPECT_TRUE(files.isHeightfieldTileFile(tiles));
    EXPECT_EQ(files.getHeightfieldNoHeightValue(tiles), 0.0);
    files.setFileFlag(tiles);
    EXPECT_EQ(files.tileFiles().getResource(tiles)->fileFlag, 1);
}

TEST_F(FileManager, ClosingForgetsTheNameAndStaleHandlesReachNothing)
{
    const Handle first = files.openFile(path("map.tif").c_str(), false);
    // The lock makes the first close incomplete, so the forgotten name and the living resource can
    // be seen apart.
    files.lockFile(first);
    files.closeFile(first);
    // Locked: the slot stays, the name goes; a new open makes a second resource.
    const Handle second = files.openFile(path("map.tif").c_str(), false);
    ASSERT_FALSE(second.isNull());
    EXPECT_NE(second, first);
    // The locked resource still answers through its handle after its name was forgotten.
    EXPECT_EQ(files.getImageWidth(first), 4);
    EXPECT_EQ(files.unlockFile(first), 0u);
    // With the lock count back at 0, this second close releases the slot.
    files.closeFile(first);
    EXPECT_EQ(files.getImageWidth(first), 0);

    // The released slot is reused; the old handle must not reach the new file.
    const Handle third = files.openFile(path("icon.png").c_str(), false);
    // An assertion, since the checks below prove nothing unless the new file sits in the old slot.
    ASSERT_EQ(third.index(), first.index());
    files.lockFile(first);
    EXPECT_FALSE(files.imageFiles().isResourceLocked(third));
    files.closeFile(first);
    EXPECT_STREQ(files.getFileName(third), path("icon.png").c_str());
    ImageRequest r;
    r.width = 4;
    r.height = 4;
    ImageFileData result;
    // A request through the stale handle must still give a future that completes: get returns 0
    // and the result is marked not valid, where the same request through the current handle
    // succeeds.
    CImageFileResource::Future future = files.requestImageRGB(first, r, imagePriorityRequired);
    ASSERT_EQ(future.get(result), 0);
    EXPECT_FALSE(result.valid);
    future = files.requestImageRGB(third, r, imagePriorityRequired);
    ASSERT_EQ(future.get(result), 0);
    EXPECT_TRUE(result.ok);
}

TEST_F(FileManager, MissingImagesDoNotKeepHeaderWaitersWaiting)
{
    // Opening with true gives a handle although the file does not exist; the queries below must
    // then return with 0 or false instead of blocking.
    const Handle h = files.openFile(path("absent.tif").c_str(), true);
    ASSERT_FALSE(h.isNull());
    EXPECT_EQ(files.getImageWidth(h), 0);
    EXPECT_EQ(files.getImageHeight(h), 0);
    EXPECT_FALSE(files.isImageRGB(h));
}

TEST_F(FileManager, BudgetsAreSharedOutInSinglePrecision)
{
    // The figures match shares of 0.7 and three times 0.1, truncated: 16777216 * 0.7 is 11744051.2
    // and 16777216 * 0.1 is 1677721.6. Together they come to 16777214, two bytes below the budget.
    files.setMemoryBudget(16777216u);
    EXPECT_EQ(files.imageFiles().getMemoryBudget(), 11744051u);
    EXPECT_EQ(files.mpfFiles().getMemoryBudget(), 1677721u);
    EXPECT_EQ(files.cfgFiles().getMemoryBudget(), 1677721u);
    EXPECT_EQ(files.tileFiles().getMemoryBudget(), 1677721u);
}

TEST(FileManagerInstance, OneForTheProcess)
{
    CFileManager* manager = CFileManager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(CFileManager::instance(), manager);
}

} // namespace

} // namespace file_manager_test
