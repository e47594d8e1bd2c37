#pragma once

#include <QByteArray>
#include <QDateTime>

#include <cstdint>
#include <mutex>
#include <string>

class QImage;
class QString;

// The photo layer's thumbnail cache folder: one JPEG per portal photo, named by its identifier and
// the extension of its source (".ktlocr", ".ktflickr", ".ktnt"). Only files with these extensions
// are the cache's: the folder is the user's choice, so other files in it are never counted or
// deleted. Files count as read when the cache reads them (their access time is set then), so the
// least recently read go first whatever the file system's access-time policy. Worker thread,
// except deleteFiles, which the GUI thread calls while no worker runs; the byte count has a lock.
class ThumbnailCache {
public:
    // The folder, with a separator appended when it has none.
    void setFolder(const std::string& folder);
    std::string folder() const;

    // ".ktlocr" for source 1, ".ktflickr" for 2, ".ktnt" for any other.
    static const char* extensionFor(int source);

    // The file's bytes when it exists, is not empty and was made no earlier than oldest (an invalid
    // time sets no limit); empty otherwise. Marks the file as read.
    QByteArray read(const std::string& name, const QDateTime& oldest);
    // Saves the image as "JPG" at quality 90 and counts its size; false when it cannot be saved.
    bool store(const std::string& name, const QImage& image);
    // With a limit of limitMiB (below 1: none): once the cache holds more whole MiB than the limit,
    // deletes the least recently read cache files, never the most recently read one, until it holds
    // at most two thirds of the limit. The first call counts the folder's cache files.
    void trim(int limitMiB);
    // Deletes every cache file of the folder and counts 0 bytes; a missing folder is no error.
    void deleteFiles();
    std::int64_t bytes() const;

    // Deletes the cache files (not folders, not other files) directly in the folder.
    static void deleteCacheFiles(const QString& folder);

private:
    // Guards cacheBytes and recount.
    mutable std::mutex lock;
    std::string dir;
    std::int64_t cacheBytes = 0;
    bool recount = true;
};
