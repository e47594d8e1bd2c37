#include "mobileexport/WorkFolders.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The lock of each folder this program made, by its path (ending in "/").
std::map<std::string, int>& heldWorkFolders()
{
    static std::map<std::string, int> held;
    return held;
}

std::string workFolderStem()
{
    return QFile::encodeName(QDir::tempPath()).toStdString() + "/Kartello-";
}

} // namespace

std::string WorkFolders::make()
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string pattern = workFolderStem() + "XXXXXX";
        if (!::mkdtemp(pattern.data()))
            return std::string();
        const int fd = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat info { };
        // Locked, and still the folder made: a start's clean-up may have taken it in between.
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0) {
            const std::string folder = pattern + "/";
            heldWorkFolders()[folder] = fd;
            return folder;
        }
        if (fd >= 0)
            ::close(fd);
    }
    errno = EEXIST;
    return std::string();
}

void WorkFolders::release(const std::string& folder)
{
    if (folder.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(folder), ignored);
    const auto it = heldWorkFolders().find(folder);
    if (it != heldWorkFolders().end()) {
        ::close(it->second);
        heldWorkFolders().erase(it);
    }
}

int WorkFolders::removeDead()
{
    const std::string stem = workFolderStem();
    const std::string parent = stem.substr(0, stem.rfind('/'));
    const std::string prefix = stem.substr(stem.rfind('/') + 1);
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string path = entry.path().string();
        struct stat info { };
        // Only our own folders (the temporary folder is shared), never a link.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Held by a program that runs (this one too): left alone.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            std::error_code ignored;
            std::filesystem::remove_all(entry.path(), ignored);
            ++removed;
        }
        ::close(fd);
    }
    return removed;
}
