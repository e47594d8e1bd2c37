/*
 * Makes a uniquely named directory under the temporary root, holds a lock on a file inside it as
 * its sign of life, and deletes it again. Create first drops a folder this object still has and
 * sweeps leftovers with RemoveStale, then makes, locks and registers the new one. m_path is set
 * only after the lock file has its final name, so a non-empty m_path means a complete folder. The
 * destructor ends in Remove, which may be called repeatedly.
 */
#include "Projects/QVXCreator/Driver/PrivateWorkFolder.h"

#include "Projects/WkCommon/UtilProcs/InterruptCleanup.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const uint32_t kPrivateWorkFolderUserCode = 0x10001000;

} // namespace

PrivateWorkFolder::~PrivateWorkFolder()
{
    Remove();
}

std::string PrivateWorkFolder::TemporaryRoot()
{
    const char* temp = std::getenv("TMPDIR");
    std::string root = (temp != nullptr && *temp != 0) ? temp : "/tmp";
    // Closing slashes go so that callers can append "/" and a name: "/var/tmp//" becomes
    // "/var/tmp", while "/" alone stays.
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    return root;
}

int32_t PrivateWorkFolder::RemoveStale(const std::string& root)
{
    int32_t removed = 0;
    DIR* listing = opendir(root.c_str());
    if (listing == nullptr)
        return 0;
    const size_t prefixLength = std::strlen(kPrefix);
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        // mkdtemp fills in exactly six characters, so a candidate has 11 + 6 = 17 characters.
        if (name.size() != prefixLength + 6 || name.compare(0, prefixLength, kPrefix) != 0)
            continue;
        const std::string folder = root + "/" + name;
        struct stat status = {};
        // lstat does not follow links, so a symbolic link with a matching name fails the directory
        // test.
        if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid())
            continue;
        // Only a folder whose lock file is there and free: the run that held it is gone.
        const int lock = open((folder + "/" + kLockName).c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (lock < 0)
            continue;
        // LOCK_NB makes a folder in use fail at once instead of blocking until its run ends.
        if (flock(lock, LOCK_EX | LOCK_NB) == 0) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
            GetLogger()->Print(kPrivateWorkFolderUserCode,
                "Removed the work folder %s of an earlier run that ended abnormally.", folder.c_str());
            removed++;
        }
        close(lock);
    }
    closedir(listing);
    return removed;
}

bool PrivateWorkFolder::Create()
{
    Remove();
    const std::string root = TemporaryRoot();
    RemoveStale(root);
    m_error = 0;
    std::string pattern = root + "/" + kPrefix + "XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        m_error = errno;
        return false;
    }
    // The lock file gets its name only once it is locked, so that no other run takes the folder for
    // a stale one in between.
    const std::string fresh = pattern + "/" + kLockName + ".new";
    m_lock = open(fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_lock < 0 || flock(m_lock, LOCK_EX) != 0 || rename(fresh.c_str(), (pattern + "/" + kLockName).c_str()) != 0) {
        // errno is saved first, because close and remove_all below may overwrite it.
        m_error = errno;
        if (m_lock >= 0)
            close(m_lock);
        m_lock = -1;
        std::error_code ignored;
        std::filesystem::remove_all(pattern, ignored);
        return false;
    }
    m_path = pattern;
    m_interruptSlot = InterruptCleanup::Add(m_path, true);
    return true;
}

void PrivateWorkFolder::Remove()
{
    if (m_path.empty())
        return;
    std::error_code ignored;
    // The lock is still held during the deletion, so RemoveStale in another run finds it taken, or
    // no lock file, and skips the folder.
    std::filesystem::remove_all(m_path, ignored);
    InterruptCleanup::Remove(m_interruptSlot);
    m_interruptSlot = -1;
    if (m_lock >= 0)
        close(m_lock);
    m_lock = -1;
    m_path.clear();
}
