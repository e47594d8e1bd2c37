/*
 * Runs the thumbnail cache against real files in a temporary folder: naming by source, trimming by
 * last read time, and reading with an age limit. A helper writes files of a chosen size and access
 * time, which lets the tests fix the order of deletion without waiting. Each test makes its own
 * folder and calls setFolder before using the cache on it. Results are checked both through
 * bytes() and by looking at the disk.
 */
#include "photos/ThumbnailCache.h"
#include "testsupport/TempFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace {

// The unit of trim's limit; bytes() counts single bytes, hence the products and divisions below.
constexpr qint64 thumbnailCacheTestMiB = qint64(1) << 20;

QString cacheTestPath(const TempFolder& folder, const std::string& name)
{
    return QString::fromStdString(folder.file(name));
}

// A file of the size (sparse) last read at the time.
void writeCacheTestFile(const QString& path, qint64 size, const QDateTime& read)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
    // Closed before the time is set, so that creating and resizing the file are finished by then.
    file.close();
    // setFileTime needs an open file. ReadWrite keeps the size just given, where WriteOnly alone
    // would truncate it to nothing.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(read, QFileDevice::FileAccessTime));
}

TEST(ThumbnailCacheTest, ExtensionsBySource)
{
    EXPECT_STREQ(ThumbnailCache::extensionFor(1), ".ktlocr");
    EXPECT_STREQ(ThumbnailCache::extensionFor(2), ".ktflickr");
    // 0 and 3, on either side of the known sources, share one fallback extension.
    EXPECT_STREQ(ThumbnailCache::extensionFor(0), ".ktnt");
    EXPECT_STREQ(ThumbnailCache::extensionFor(3), ".ktnt");
}

// 31 MiB of cache files against a limit of 30: the least recently read go until at most 20 MiB
// remain, the most recently read stays, and the folder's other files are neither counted nor
// deleted.
TEST(ThumbnailCacheTest, TrimDeletesLeastRecentlyReadCacheFilesDownToTwoThirds)
{
    TempFolder folder("thumbcache");
    const QDateTime base = QDateTime::currentDateTime().addDays(-1);
    const char* extensions[3] = { ".ktlocr", ".ktflickr", ".ktnt" };
    // Each file is read a minute after the one before, so p0 is the oldest and p30 the newest. The
    // extensions rotate, so the age order has to hold across all three kinds.
    for (int i = 0; i < 31; ++i)
        writeCacheTestFile(cacheTestPath(folder, "p" + std::to_string(i) + extensions[i % 3]), thumbnailCacheTestMiB,
            base.addSecs(60 * i));
    // Older than every cache file, and big: they must stay and must not count.
    writeCacheTestFile(cacheTestPath(folder, "holiday.jpg"), 40 * thumbnailCacheTestMiB, base.addDays(-10));
    // Contains a cache extension but does not end in it.
    writeCacheTestFile(cacheTestPath(folder, "notes.ktlocr.bak"), thumbnailCacheTestMiB, base.addDays(-10));
    // A directory with a cache file's name, to be left alone as well.
    ASSERT_TRUE(QDir().mkpath(cacheTestPath(folder, "sub.ktlocr")));

    ThumbnailCache cache;
    cache.setFolder(folder.path().string());
    cache.trim(0); // no limit
    // The 31 cache files and the two others; QDir::Files leaves the directory out.
    EXPECT_EQ(QDir(cacheTestPath(folder, "")).entryList(QDir::Files).size(), 33);
    cache.trim(31); // 31 whole MiB is not above 31
    EXPECT_EQ(QDir(cacheTestPath(folder, "")).entryList(QDir::Files).size(), 33);
    EXPECT_EQ(cache.bytes(), 31 * thumbnailCacheTestMiB);

    cache.trim(30);
    EXPECT_LE(cache.bytes() / thumbnailCacheTestMiB, 20);
    // Two thirds of 30 is 20, so 11 files of 1 MiB go, p0 to p10, and p11 onwards stay.
    EXPECT_EQ(cache.bytes(), 20 * thumbnailCacheTestMiB);
    for (int i = 0; i < 31; ++i)
        EXPECT_EQ(QFile::exists(cacheTestPath(folder, "p" + std::to_string(i) + extensions[i % 3])), i >= 11) << i;
    EXPECT_TRUE(QFile::exists(cacheTestPath(folder, "holiday.jpg")));
    EXPECT_TRUE(QFile::exists(cacheTestPath(folder, "notes.ktlocr.bak")));
    EXPECT_TRUE(QDir(cacheTestPath(folder, "sub.ktlocr")).exists());
}

TEST(ThumbnailCacheTest, TrimNeverDeletesTheMostRecentlyReadFile)
{
    TempFolder folder("thumbcache");
    const QDateTime now = QDateTime::currentDateTime();
    // Over the limit all by itself, so even deleting everything else cannot bring the folder down
    // to 1 MiB.
    writeCacheTestFile(cacheTestPath(folder, "big.ktlocr"), 5 * thumbnailCacheTestMiB, now);
    writeCacheTestFile(cacheTestPath(folder, "old.ktlocr"), thumbnailCacheTestMiB, now.addSecs(-3600));
    ThumbnailCache cache;
    // Given with a slash here and without one in the other tests; a slash already there is not
    // doubled.
    cache.setFolder(folder.path().string() + "/");
    EXPECT_EQ(cache.folder(), folder.path().string() + "/");
    cache.trim(1);
    EXPECT_TRUE(QFile::exists(cacheTestPath(folder, "big.ktlocr")));
    EXPECT_FALSE(QFile::exists(cacheTestPath(folder, "old.ktlocr")));
    EXPECT_EQ(cache.bytes(), 5 * thumbnailCacheTestMiB);

    ThumbnailCache missing;
    // This folder is never created: trimming and deleting must cope with that and the size is
    // zero.
    missing.setFolder(folder.file("missing"));
    missing.trim(1);
    missing.deleteFiles();
    EXPECT_EQ(missing.bytes(), 0);
}

TEST(ThumbnailCacheTest, ReadHonoursTheAgeLimitAndMarksTheFileRead)
{
    TempFolder folder("thumbcache");
    ThumbnailCache cache;
    cache.setFolder(folder.path().string());
    QImage image(8, 8, QImage::Format_RGB888);
    image.fill(Qt::red);
    ASSERT_TRUE(cache.store("4711.ktlocr", image));
    EXPECT_GT(cache.bytes(), 0);
    const QString path = cacheTestPath(folder, "4711.ktlocr");
    const QDateTime longAgo = QDateTime::currentDateTime().addDays(-3);
    {
        // The block closes the file before the cache reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(longAgo, QFileDevice::FileAccessTime));
    }

    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_TRUE(cache.read("4711.ktlocr", now.addSecs(3600)).isEmpty()); // made before the upload
    // The file was stored just now, after a limit of one day ago, so it is accepted although its
    // access time was set three days back.
    const QByteArray bytes = cache.read("4711.ktlocr", now.addDays(-1));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_FALSE(QImage::fromData(bytes).isNull());
    // A successful read moves the access time to about now, which keeps the file from being
    // trimmed early. The margin of a day leaves room for coarse file times.
    EXPECT_GT(QFileInfo(path).lastRead(), longAgo.addDays(1));
    EXPECT_FALSE(cache.read("4711.ktlocr", QDateTime()).isEmpty()); // no limit
    EXPECT_TRUE(cache.read("missing.ktlocr", QDateTime()).isEmpty());
    // The temporary QFile creates the file and closes it at once, leaving zero bytes. Reading it
    // gives the same empty result as a missing file.
    QFile(cacheTestPath(folder, "empty.ktlocr")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(cache.read("empty.ktlocr", QDateTime()).isEmpty());

    cache.deleteFiles();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(cache.bytes(), 0);
}

} // namespace
