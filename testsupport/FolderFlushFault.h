#pragma once

// A disk that fails to flush folders, as a broken disk or a network file system does: while the
// scope lives, every fsync of a folder in the test program fails with EIO (files are flushed as
// usual). For the test executables that link ventora_folder_flush_fault, whose fsync takes the
// place of the C library's.
namespace folderflushfault {

void setFailing(bool failing);

class FailingFolderFlushes {
public:
    FailingFolderFlushes() { setFailing(true); }
    ~FailingFolderFlushes() { setFailing(false); }
    FailingFolderFlushes(const FailingFolderFlushes&) = delete;
    FailingFolderFlushes& operator=(const FailingFolderFlushes&) = delete;
};

} // namespace folderflushfault
