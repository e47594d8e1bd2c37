#include "photos/ThumbnailCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

const QStringList& thumbnailCachePatterns()
{
    static const QStringList patterns { QStringLiteral("*.ktlocr"), QStringLiteral("*.ktflickr"),
        QStringLiteral("*.ktnt") };
    return patterns;
}

QString thumbnailCachePath(const std::string& text)
{
    return QFile::decodeName(text.c_str());
}

constexpr std::int64_t thumbnailCacheMiB = std::int64_t(1) << 20;

} // namespace

void ThumbnailCache::setFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> guard(lock);
    dir = folder;
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    recount = true;
}

std::string ThumbnailCache::folder() const
{
    std::lock_guard<std::mutex> guard(lock);
    return dir;
}

const char* ThumbnailCache::extensionFor(int source)
{
    if (source == 1)
        return ".ktlocr";
    if (source == 2)
        return ".ktflickr";
    return ".ktnt";
}

QByteArray ThumbnailCache::read(const std::string& name, const QDateTime& oldest)
{
    const QString path = thumbnailCachePath(folder() + name);
    const QFileInfo info(path);
    if (!info.isFile())
        return QByteArray();
    // Not every file system keeps a birth time; the last change stands in for it.
    QDateTime made = info.birthTime();
    if (!made.isValid())
        made = info.lastModified();
    if (oldest.isValid() && made < oldest)
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes = file.readAll();
    file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileAccessTime);
    return bytes;
}

bool ThumbnailCache::store(const std::string& name, const QImage& image)
{
    const QString path = thumbnailCachePath(folder() + name);
    if (image.isNull() || !image.save(path, "JPG", 90))
        return false;
    const std::int64_t size = QFileInfo(path).size();
    std::lock_guard<std::mutex> guard(lock);
    cacheBytes += size;
    return true;
}

void ThumbnailCache::trim(int limitMiB)
{
    if (limitMiB < 1)
        return;
    std::lock_guard<std::mutex> guard(lock);
    const QDir folder(thumbnailCachePath(dir));
    if (dir.empty() || !folder.exists())
        return;
    const QFileInfoList files = folder.entryInfoList(thumbnailCachePatterns(), QDir::Files | QDir::Hidden);
    if (recount) {
        cacheBytes = 0;
        for (const QFileInfo& file : files)
            cacheBytes += file.size();
        recount = false;
    }
    if (cacheBytes / thumbnailCacheMiB <= limitMiB)
        return;
    std::vector<QFileInfo> byRead(files.begin(), files.end());
    std::stable_sort(byRead.begin(), byRead.end(),
        [](const QFileInfo& a, const QFileInfo& b) { return a.lastRead() > b.lastRead(); });
    const std::int64_t target = 2 * std::int64_t(limitMiB) / 3;
    for (std::size_t i = byRead.size(); i-- > 1;) {
        if (cacheBytes / thumbnailCacheMiB <= target)
            break;
        const std::int64_t size = byRead[i].size();
        if (QFile::remove(byRead[i].absoluteFilePath()))
            cacheBytes -= size;
    }
}

void ThumbnailCache::deleteFiles()
{
    deleteCacheFiles(thumbnailCachePath(folder()));
    std::lock_guard<std::mutex> guard(lock);
    cacheBytes = 0;
}

std::int64_t ThumbnailCache::bytes() const
{
    std::lock_guard<std::mutex> guard(lock);
    return cacheBytes;
}

void ThumbnailCache::deleteCacheFiles(const QString& path)
{
    if (path.isEmpty())
        return;
    QDir folder(path);
    if (!folder.exists())
        return;
    for (const QString& name : folder.entryList(thumbnailCachePatterns(), QDir::Files | QDir::Hidden))
        folder.remove(name);
}
