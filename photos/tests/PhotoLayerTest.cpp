#include "PhotoLayerTestSupport.h"

#include "app/config/ConfigManager.h"
#include "photos/Photo.h"
#include "photos/PhotoAtlas.h"
#include "photos/PhotoAtlasTexture.h"
#include "photos/PhotoLayer.h"
#include "testsupport/TempFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

namespace {

const BBox2D layerTestArea(P2D(8, 48), P2D(9, 49));

std::set<std::string> layerTestIds(PhotoLayer& layer)
{
    std::set<std::string> ids;
    std::lock_guard<std::mutex> guard(layer.photosMutex());
    for (const auto& photo : layer.photoList())
        if (photo && !photo->isHidden())
            ids.insert(photo->getId());
    return ids;
}

// Polls the condition for up to 5 s (the worker's passes are 10 ms apart).
template<class Condition> bool layerTestEventually(Condition condition)
{
    for (int i = 0; i < 500; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

class NoTexture : public PhotoAtlasTexture {
public:
    unsigned create(int, int) override { return 1; }
    void bind(unsigned) override { }
    void replace(unsigned, int, int, int, int, const unsigned char*) override { }
    void destroy(unsigned) override { }
    int maxSize() override { return 0; }
};

TEST(PhotoLayerTest, DirectModeAsksOnlyWhenTheScreenLeavesTheRequestedArea)
{
    FakePhotoPortal portal;
    portal.pageRecords = [](int start) { return start == 0 ? 100 : 30; };
    PhotoLayer layer(&portal);
    layer.request(layerTestArea);
    layer.workerPass();
    ASSERT_EQ(portal.queries().size(), 1u);
    EXPECT_EQ(portal.queries()[0].count, 100);
    EXPECT_EQ(portal.queries()[0].start, 0);
    EXPECT_DOUBLE_EQ(portal.queries()[0].lonMin, 8);
    layer.workerPass(); // the page waits for the GUI thread
    EXPECT_EQ(portal.queries().size(), 1u);
    layer.mergeNewPhotos();
    EXPECT_TRUE(layer.takeChanged());
    EXPECT_FALSE(layer.takeChanged());
    EXPECT_EQ(layerTestIds(layer).size(), 100u);

    // A full page: the next one follows, from 100 on.
    layer.workerPass();
    ASSERT_EQ(portal.queries().size(), 2u);
    EXPECT_EQ(portal.queries()[1].start, 100);
    layer.mergeNewPhotos();
    EXPECT_EQ(layerTestIds(layer).size(), 130u);

    // Inside the requested area only the view changes.
    const BBox2D inner(P2D(8.2, 48.2), P2D(8.5, 48.5));
    layer.request(inner);
    for (int i = 0; i < 3; ++i)
        layer.workerPass();
    EXPECT_EQ(portal.queries().size(), 2u);
    EXPECT_DOUBLE_EQ(layer.viewArea().min.x, 8.2);
    EXPECT_DOUBLE_EQ(layer.requestedArea().min.x, 8);

    // Leaving it asks again, from the first page.
    layer.request(BBox2D(P2D(7, 48), P2D(8.5, 49)));
    layer.workerPass();
    ASSERT_EQ(portal.queries().size(), 3u);
    EXPECT_EQ(portal.queries()[2].start, 0);
}

TEST(PhotoLayerTest, GridCellPagesUntilAPageIsShortAndDuplicatesAreDropped)
{
    FakePhotoPortal portal;
    portal.pageRecords = [](int start) { return start == 0 ? 100 : 40; };
    PhotoLayer layer(&portal);
    layer.setGrid(layerTestArea, 1, 1);
    layer.request(layerTestArea);
    layer.workerPass();
    layer.mergeNewPhotos();
    layer.workerPass();
    layer.mergeNewPhotos();
    layer.workerPass();
    layer.mergeNewPhotos();
    const auto queries = portal.queries();
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_EQ(queries[0].start, 0);
    EXPECT_EQ(queries[1].start, 100);
    // Each collection hands over the whole cell again: the photos listed already are not doubled.
    EXPECT_EQ(layerTestIds(layer).size(), 140u);
    {
        std::lock_guard<std::mutex> guard(layer.photosMutex());
        EXPECT_EQ(layer.photoList().size(), 140u);
    }
    layer.markForRefresh({ P2D(8.5, 48.5) });
    layer.workerPass();
    ASSERT_EQ(portal.queries().size(), 3u);
    EXPECT_EQ(portal.queries()[2].start, 0); // its records were dropped
}

// A layer switched off gives back what it holds once its worker has ended (not while it runs): its
// photos and the records of its grid, whose cells stay laid out; switched on again it asks the
// portal anew for the same area, in either mode.
TEST(PhotoLayerTest, ReleasedItHoldsNothingAndAsksAgain)
{
    struct Case {
        const char* what;
        bool grid;
        std::size_t photos; // before the release
    };
    const Case cases[] = { { "grid mode", true, 100 }, { "direct mode", false, 100 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakePhotoPortal portal;
        PhotoLayer layer(&portal);
        if (c.grid)
            layer.setGrid(layerTestArea, 2, 2);
        layer.request(layerTestArea);
        // Every cell of the grid (the window reaches one cell past its own), or the one page.
        for (int i = 0; i < 8; ++i) {
            layer.workerPass();
            layer.mergeNewPhotos();
        }
        const std::size_t asked = portal.queries().size();
        ASSERT_GE(layerTestIds(layer).size(), c.photos);

        layer.start();
        layer.release(); // while the worker runs: nothing
        EXPECT_FALSE(layerTestIds(layer).empty());
        layer.stop();
        ASSERT_TRUE(layerTestEventually([&] { return !layer.isRunning(); }));
        layer.release();
        {
            std::lock_guard<std::mutex> guard(layer.photosMutex());
            EXPECT_TRUE(layer.photoList().empty());
        }
        EXPECT_EQ(layer.isGridMode(), c.grid);

        const std::size_t before = portal.queries().size();
        layer.request(layerTestArea);
        layer.workerPass();
        EXPECT_EQ(portal.queries().size(), before + 1) << "switched on again, the area is asked for anew";
        EXPECT_EQ(portal.queries().back().start, 0);
        layer.mergeNewPhotos();
        EXPECT_FALSE(layerTestIds(layer).empty());
        EXPECT_GE(asked, 1u);
    }
}

TEST(PhotoLayerTest, HiddenPhotosGiveTheirPlaceAndSlotToNewOnes)
{
    FakePhotoPortal portal;
    portal.pageRecords = [](int start) { return start == 0 ? 3 : 0; };
    PhotoLayer layer(&portal);
    layer.request(layerTestArea);
    layer.workerPass();
    layer.mergeNewPhotos();
    ASSERT_EQ(layerTestIds(layer).size(), 3u);

    NoTexture texture;
    PhotoAtlas atlas(1024, 1024, 100, 100, &texture);
    const std::vector<unsigned char> cell(100 * 100 * 3, 1);
    const int slot = atlas.allocate(cell.data());
    std::shared_ptr<Photo> first;
    {
        std::lock_guard<std::mutex> guard(layer.photosMutex());
        first = layer.photoList()[0];
    }
    first->setAtlasSlot(slot);
    layer.hidePhoto(0, &atlas);
    EXPECT_TRUE(first->isHidden());
    EXPECT_EQ(first->getAtlasSlot(), -1);
    EXPECT_EQ(atlas.usedCount(), 0);
    layer.hidePhoto(0, &atlas); // hidden already
    layer.hidePhoto(7, &atlas); // no such entry
    EXPECT_EQ(layerTestIds(layer).size(), 2u);

    // Of the next page's four new photos the first takes the hidden one's place.
    portal.pageRecords = [](int start) { return start == 0 ? 4 : 0; };
    layer.request(BBox2D(P2D(7, 47), P2D(10, 50)));
    layer.workerPass();
    layer.mergeNewPhotos();
    std::lock_guard<std::mutex> guard(layer.photosMutex());
    EXPECT_EQ(layer.photoList().size(), 6u);
    EXPECT_NE(layer.photoList()[0], first);
    EXPECT_FALSE(layer.photoList()[0]->isHidden());
}

class PhotoLayerCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        limit = ConfigManager::instance()->photoLayerCacheSize;
        ConfigManager::instance()->photoLayerCacheSize = 0;
    }
    void TearDown() override { ConfigManager::instance()->photoLayerCacheSize = limit; }
    int limit = 0;
};

// The atlas holds what the drawable uploads; thumbnails loaded beyond its free slots only pile up
// and redraw the map, without end while the view holds more photos than the atlas. A thumbnail the
// portal does not give is asked for again later, not in every pass.
TEST_F(PhotoLayerCacheTest, ThumbnailsWaitForRoomInTheAtlasAndAFailedOneIsNotAskedForInEveryPass)
{
    TempFolder folder("photolayerroom");
    FakePhotoPortal portal;
    portal.pageRecords = [](int start) { return start == 0 ? 40 : 0; };
    PhotoLayer layer(&portal);
    layer.setCacheDir(folder.path().string());
    layer.request(layerTestArea);
    layer.workerPass();
    layer.mergeNewPhotos();
    auto withPixels = [&] {
        int n = 0;
        std::lock_guard<std::mutex> guard(layer.photosMutex());
        for (const auto& photo : layer.photoList())
            n += photo->hasThumbnailPixels();
        return n;
    };

    // Room for 6, and no drawing that would upload them.
    layer.setFreeAtlasSlots(6);
    for (int pass = 0; pass < 20; ++pass)
        layer.workerPass();
    EXPECT_EQ(withPixels(), 6);
    EXPECT_EQ(portal.downloaded().size(), 6u);
    EXPECT_TRUE(layer.takeChanged());
    for (int pass = 0; pass < 20; ++pass)
        layer.workerPass();
    EXPECT_FALSE(layer.takeChanged()) << "nothing more is loaded, nothing more to redraw";

    // Room for all; the image server fails: each of the other 34 is asked for once in 50 passes.
    portal.failDownloads = true;
    layer.setFreeAtlasSlots(40);
    const std::size_t before = portal.downloaded().size();
    for (int pass = 0; pass < 50; ++pass)
        layer.workerPass();
    EXPECT_EQ(portal.downloaded().size() - before, 34u);
    EXPECT_EQ(withPixels(), 6);
    EXPECT_FALSE(layer.takeChanged());
}

TEST_F(PhotoLayerCacheTest, ThumbnailsComeFromTheCacheUnlessOlderThanTheUpload)
{
    TempFolder folder("photolayer");
    FakePhotoPortal portal;
    portal.pageRecords = [](int start) { return start == 0 ? 6 : 0; };
    PhotoLayer layer(&portal);
    layer.setCacheDir(folder.path().string());
    layer.request(layerTestArea);
    layer.workerPass();
    layer.mergeNewPhotos();

    // Photo 0 has a cache file made after its upload, photo 1 one made before it.
    portal.uploadTime = "";
    QImage green(100, 100, QImage::Format_RGB888);
    green.fill(QColor(0, 200, 0));
    const std::string id0 = FakePhotoPortal::idOf(8, 48, 0), id1 = FakePhotoPortal::idOf(8, 48, 1);
    ASSERT_TRUE(green.save(QString::fromStdString(folder.file(id0 + ".ktlocr")), "JPG"));
    ASSERT_TRUE(green.save(QString::fromStdString(folder.file(id1 + ".ktlocr")), "JPG"));
    {
        std::lock_guard<std::mutex> guard(layer.photosMutex());
        // Uploaded in the far future: the cached file of photo 1 is too old.
        auto& list = layer.photoList();
        for (const auto& photo : list)
            if (photo->getId() == id1) {
                PortalPhotoRecord record = photo->toRecord();
                record.uploadTime = "2999-01-01 00:00:00";
                photo->assign(record);
            }
    }

    layer.setFreeAtlasSlots(0);
    layer.workerPass();
    EXPECT_TRUE(portal.downloaded().empty()); // no free slot: nothing loaded

    layer.setFreeAtlasSlots(100);
    layer.workerPass(); // at most 4 a pass
    layer.workerPass();
    int withPixels = 0;
    {
        std::lock_guard<std::mutex> guard(layer.photosMutex());
        for (const auto& photo : layer.photoList())
            withPixels += photo->hasThumbnailPixels();
    }
    EXPECT_EQ(withPixels, 6);
    const auto downloads = portal.downloaded();
    EXPECT_EQ(downloads.size(), 5u); // all but photo 0
    EXPECT_EQ(std::count(downloads.begin(), downloads.end(), "/img/" + id1 + "_SQ.jpg"), 1);
    EXPECT_EQ(std::count(downloads.begin(), downloads.end(), "/img/" + id0 + "_SQ.jpg"), 0);
    // Downloaded thumbnails are cached under their ids.
    EXPECT_EQ(QDir(QString::fromStdString(folder.path().string())).entryList({ "*.ktlocr" }, QDir::Files).size(), 6);
    EXPECT_GT(layer.cacheSize(), 0);
    EXPECT_TRUE(layer.takeChanged());

    // Out of view: no thumbnail is loaded.
    layer.request(BBox2D(P2D(0, 0), P2D(1, 1)));
    std::shared_ptr<Photo> photo;
    {
        std::lock_guard<std::mutex> guard(layer.photosMutex());
        photo = layer.photoList()[2];
    }
    photo->setHidden(false); // drops its pixels
    layer.workerPass();
    EXPECT_FALSE(photo->hasThumbnailPixels());
}

// The layer trims its folder to the user's PHOTOLAYERCACHESIZE.
TEST_F(PhotoLayerCacheTest, TrimFollowsTheUsersLimit)
{
    TempFolder folder("photolayer");
    for (int i = 0; i < 31; ++i) {
        QFile file(QString::fromStdString(folder.file("t" + std::to_string(i) + ".ktlocr")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(1) << 20));
    }
    FakePhotoPortal portal;
    PhotoLayer layer(&portal);
    layer.setCacheDir(folder.path().string());
    layer.trimCache(); // limit 0: none
    EXPECT_EQ(QDir(QString::fromStdString(folder.path().string())).entryList(QDir::Files).size(), 31);
    ConfigManager::instance()->photoLayerCacheSize = 30;
    layer.trimCache();
    EXPECT_EQ(QDir(QString::fromStdString(folder.path().string())).entryList(QDir::Files).size(), 20);
    EXPECT_EQ(layer.cacheSize(), qint64(20) << 20);
}

TEST_F(PhotoLayerCacheTest, ClearingWhileTheWorkerRunsWaitsForItsNextPass)
{
    TempFolder folder("photolayer");
    for (const char* name : { "a.ktlocr", "b.ktnt", "keep.txt" })
        QFile(QString::fromStdString(folder.file(name))).open(QIODevice::WriteOnly);
    FakePhotoPortal portal;
    {
        PhotoLayer layer(&portal);
        layer.setCacheDir(folder.path().string());
        layer.clearCache(); // no worker: at once
        EXPECT_FALSE(QFile::exists(QString::fromStdString(folder.file("a.ktlocr"))));
        EXPECT_TRUE(QFile::exists(QString::fromStdString(folder.file("keep.txt"))));
    }
    QFile(QString::fromStdString(folder.file("c.ktflickr"))).open(QIODevice::WriteOnly);
    PhotoLayer layer(&portal);
    layer.setCacheDir(folder.path().string());
    layer.start();
    EXPECT_TRUE(layer.isRunning());
    layer.clearCache();
    EXPECT_TRUE(layerTestEventually([&] { return !QFile::exists(QString::fromStdString(folder.file("c.ktflickr"))); }));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(folder.file("keep.txt"))));
    layer.stop();
    EXPECT_TRUE(layerTestEventually([&] { return !layer.isRunning(); }));
    layer.start(); // a stopped worker starts again
    EXPECT_TRUE(layer.isRunning());
}

// The worker fills the grid and the cache folder while the GUI thread merges, hides and reads the
// photos; run under ThreadSanitizer too.
TEST_F(PhotoLayerCacheTest, WorkerAndGuiThreadShareThePhotos)
{
    TempFolder folder("photolayer");
    ConfigManager::instance()->photoLayerCacheSize = 30;
    FakePhotoPortal portal;
    portal.pageRecords = [](int start) { return start == 0 ? 5 : 0; };
    PhotoLayer layer(&portal);
    layer.setCacheDir(folder.path().string());
    layer.setGrid(layerTestArea, 4, 4);
    layer.setFreeAtlasSlots(1000);
    layer.request(layerTestArea);
    layer.start();
    NoTexture texture;
    PhotoAtlas atlas(1024, 1024, 100, 100, &texture);
    const bool filled = layerTestEventually([&] {
        layer.mergeNewPhotos();
        layer.takeChanged();
        // The GUI thread uploads what the worker loaded and hides a photo now and then.
        std::vector<std::shared_ptr<Photo>> list;
        {
            std::lock_guard<std::mutex> guard(layer.photosMutex());
            list = layer.photoList();
        }
        for (const auto& photo : list)
            photo->uploadToAtlas(&atlas);
        if (list.size() > 10 && !list[3]->isHidden())
            layer.hidePhoto(3, &atlas);
        return portal.queries().size() >= 16
            && QDir(QString::fromStdString(folder.path().string())).entryList({ "*.ktlocr" }, QDir::Files).size() >= 60;
    });
    EXPECT_TRUE(filled);
    layer.mergeNewPhotos();
    EXPECT_GE(layerTestIds(layer).size(), 79u); // 16 cells of 5, one hidden
    layer.stop();
}

} // namespace
