#include "Projects/QVXCreator/Driver/ClusterDbFiles.h"

#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "platform/files/FileReplacement.h"

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

// The record class that only a cluster database holds.
const char kClusterDbFilesConfigTable[] = "DbClusterConfig";

} // namespace

const ClusterDbFiles::Companion ClusterDbFiles::kCompanions[6] = {
    { "", "the cluster database" },
    { "-journal", "the rollback journal of the cluster database" },
    { "-wal", "the write-ahead log of the cluster database" },
    { "-shm", "the shared-memory file of the cluster database" },
    { ".lock", "the lock file of the cluster database" },
    { ".bak", "the backup of the cluster database" },
};

ClusterDbFiles::Content ClusterDbFiles::ContentOf(const std::string& path)
{
    switch (dbDatabase::inspectFile(path, kClusterDbFilesConfigTable)) {
    case dbDatabase::FileContent::Missing:
        return Absent;
    case dbDatabase::FileContent::Empty:
        return Empty;
    case dbDatabase::FileContent::Other:
        return OtherFile;
    case dbDatabase::FileContent::Foreign:
        return ForeignDatabase;
    case dbDatabase::FileContent::Unfinished:
        return Unfinished;
    case dbDatabase::FileContent::Finished:
        return ClusterDatabase;
    }
    return OtherFile;
}

bool ClusterDbFiles::IsHeldElsewhere(const std::string& path)
{
    const int handle = OpenRegularFile(PathFromNative(path), O_RDONLY);
    if (handle < 0)
        return false;
    // SQLite's locks are POSIX locks on the file: any of them conflicts with a write lock of the
    // whole file, and F_GETLK answers one that another process holds.
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0;
    const bool held = fcntl(handle, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    close(handle);
    return held;
}

int32_t ClusterDbFiles::CheckKinds(const ZtString& databasePath, bool databaseExists, ZtString& message)
{
    for (const Companion& companion : kCompanions) {
        const bool database = &companion == &Database();
        const bool backup = &companion == &Backup();
        // Without a database there is nothing to move onto the backup.
        if (backup && !databaseExists)
            continue;
        const ZtString path = PathOf(databasePath, companion);
        const ZtString intro = ZtString("# Error: T") + (companion.what + 1) + " (" + PathForWideMessage(path) + ")";
        const platform::ReplaceTarget target = platform::resolveReplaceTarget(NativePath(path));
        std::error_code ignored;
        const bool folder = std::filesystem::is_directory(target.path, ignored);
        switch (target.kind) {
        case platform::ReplaceTarget::Kind::NotRegular:
            // The database's own kind is told by the command line's checks, the lock's by the lock.
            if (database || &companion == &kCompanions[4])
                break;
            message = intro + (folder ? " is a folder" : " is not a regular file")
                + (backup ? ": the existing database cannot be moved there!"
                          : ": the cluster database cannot be built beside it; it is left alone!");
            return -14;
        case platform::ReplaceTarget::Kind::Regular:
            // The run moves, replaces or removes it: as with the target file, a file the user may
            // not write is left alone, although its folder would let the rename take it.
            if (const int error = platform::replaceTargetWriteError(target)) {
                message = intro + " cannot be written: " + ZtString::FromUtf8(std::strerror(error)) + "!";
                return -8;
            }
            break;
        default:
            break;
        }
    }
    return 0;
}
