#pragma once

#include "platform/files/FileReplacement.h"

#include <QDateTime>

#include <minizip/zip.h>

#include <cstddef>
#include <string>

// The zip archive of a KMZ ground overlay, written as one step: the entries go through minizip into
// a fresh temporary beside the target (platform::FileReplacement, through its file descriptor), and
// only commit() puts the finished archive in the target's place, keeping the old file's mode and a
// link to it. Until then a device finds its old map as it was; an archive dropped without commit()
// leaves no file behind.
class OverlayArchive {
public:
    explicit OverlayArchive(const std::string& path);
    ~OverlayArchive();
    OverlayArchive(const OverlayArchive&) = delete;
    OverlayArchive& operator=(const OverlayArchive&) = delete;

    // Makes the temporary and starts the archive; every entry is dated `time`. False when the
    // target cannot be replaced (its folder is gone, it is no regular file) or nothing can be made.
    bool open(const QDateTime& time);
    // One entry, deflated at the default level, without extra fields or comment.
    bool add(const char* name, const void* bytes, std::size_t length);
    // Finishes the archive and puts it in the target's place; false leaves the old file untouched.
    bool commit();
    // Drops the archive; the old file stays.
    void discard();

private:
    friend struct OverlayArchiveIo;
    // False once a write of minizip's failed (or before open and after the end).
    bool writing() const { return file.status() == platform::FileReplacement::Status::Open; }

    platform::FileReplacement file;
    zipFile zip = nullptr;
    zip_fileinfo info {};
};
