#include "platform/files/FileReplacement.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The system's own bound on links in one lookup.
constexpr int kFileReplacementMaxLinks = 40;

std::string folderOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool isFolder(const std::string& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string nameOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The part of the target's name that its temporaries take: the whole name, or, for a name so long
// that "<name><suffix>.XXXXXX" would not fit in one file name (NAME_MAX bytes), its start, never cut
// inside a character that UTF-8 spells in several bytes.
std::string temporaryStem(const std::string& targetName, const std::string& suffix)
{
    const std::size_t fixed = suffix.size() + 7;
    const std::size_t room = fixed < NAME_MAX ? NAME_MAX - fixed : 0;
    if (targetName.size() <= room)
        return targetName;
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(targetName[cut]) & 0xC0) == 0x80)
        --cut;
    return targetName.substr(0, cut);
}

// mkostemp's six characters.
bool isTemporaryLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Removes the leftover when it is a regular file that no live replacement holds: the lock proves
// its writer gone, and the name is compared with what was opened before it is unlinked.
bool removeIfAbandoned(const std::string& path)
{
    struct stat named { };
    if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened { };
    bool removed = false;
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        struct stat again { };
        removed = ::lstat(path.c_str(), &again) == 0 && again.st_dev == opened.st_dev && again.st_ino == opened.st_ino
            && ::unlink(path.c_str()) == 0;
    }
    ::close(fd);
    return removed;
}

// Flushes the folder that holds `path`, so that a rename in it survives a power loss: 0, or the
// errno of the flush. A folder that cannot be opened for reading (a folder with write and search
// but no read permission) or a file system that cannot flush folders (EINVAL) promises nothing
// more and is no failure.
int flushReplacementFolder(const std::string& path)
{
    const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return 0;
    int error = 0;
    while (::fsync(folder) != 0) {
        if (errno == EINTR)
            continue;
        error = errno == EINVAL || errno == ENOTSUP ? 0 : errno;
        break;
    }
    ::close(folder);
    return error;
}

} // namespace

const char* const kReplacementSuffix = "_temp";

bool isReplacementTemporaryName(const std::string& name, const std::string& targetName, const std::string& suffix)
{
    const std::string stem = temporaryStem(targetName, suffix) + suffix + ".";
    if (suffix.empty() || targetName.empty() || name.size() != stem.size() + 6
        || name.compare(0, stem.size(), stem) != 0)
        return false;
    for (std::string::size_type i = stem.size(); i < name.size(); ++i)
        if (!isTemporaryLetter(name[i]))
            return false;
    return true;
}

int removeReplacementLeftovers(const std::string& path, const std::string& suffix)
{
    if (suffix.empty())
        return 0;
    const ReplaceTarget target = resolveReplaceTarget(path);
    if (target.kind != ReplaceTarget::Kind::Absent && target.kind != ReplaceTarget::Kind::Regular)
        return 0;
    const std::string folder = folderOf(target.path);
    const std::string targetName = nameOf(target.path);
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return 0;
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(listing))
        if (isReplacementTemporaryName(entry->d_name, targetName, suffix))
            found.emplace_back(entry->d_name);
    ::closedir(listing);
    int removed = 0;
    for (const std::string& name : found)
        removed += removeIfAbandoned(folder + "/" + name) ? 1 : 0;
    return removed;
}

int removeReplacementLeftoversIn(const std::string& folder, const std::string& suffix)
{
    if (suffix.empty())
        return 0;
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return 0;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing))
        names.emplace_back(entry->d_name);
    ::closedir(listing);
    // A leftover's name is the name of the file it was to replace, the suffix and six letters.
    const std::string::size_type tail = suffix.size() + 7;
    int removed = 0;
    for (const std::string& name : names) {
        if (name.size() <= tail || name[name.size() - 7] != '.')
            continue;
        const std::string targetName = name.substr(0, name.size() - tail);
        struct stat target { };
        if (!isReplacementTemporaryName(name, targetName, suffix)
            || ::lstat((folder + "/" + targetName).c_str(), &target) != 0 || !S_ISREG(target.st_mode))
            continue;
        removed += removeIfAbandoned(folder + "/" + name) ? 1 : 0;
    }
    return removed;
}

ReplaceTarget resolveReplaceTarget(const std::string& path)
{
    ReplaceTarget result;
    if (path.empty())
        return result;
    std::string current = path;
    for (int links = 0;; ++links) {
        struct stat st { };
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno != ENOENT && errno != ENOTDIR)
                return result;
            result.path = current;
            result.kind = isFolder(folderOf(current)) ? ReplaceTarget::Kind::Absent : ReplaceTarget::Kind::NoFolder;
            return result;
        }
        if (S_ISLNK(st.st_mode)) {
            if (links >= kFileReplacementMaxLinks)
                return result;
            std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
            const ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size());
            if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size())
                return result;
            std::string next(buffer.data(), static_cast<std::size_t>(n));
            current = next[0] == '/' ? next : folderOf(current) + "/" + next;
            continue;
        }
        result.path = current;
        if (!S_ISREG(st.st_mode)) {
            result.kind = ReplaceTarget::Kind::NotRegular;
            return result;
        }
        result.kind = ReplaceTarget::Kind::Regular;
        result.mode = st.st_mode & 07777;
        result.owner = st.st_uid;
        result.group = st.st_gid;
        return result;
    }
}

int replaceTargetWriteError(const ReplaceTarget& target)
{
    if (target.kind != ReplaceTarget::Kind::Regular)
        return 0;
    // The kernel's own answer (ACLs, read-only mounts, root's rights), for the effective ids that
    // open(2) would use.
    return ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

bool isSameFile(const std::string& a, const std::string& b)
{
    struct stat sa { };
    struct stat sb { };
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev
        && sa.st_ino == sb.st_ino;
}

FileReplacement::FileReplacement(std::string path, std::string suffix)
    : m_path(std::move(path))
    , m_suffix(std::move(suffix))
{
}

FileReplacement::~FileReplacement()
{
    if (m_status == Status::Open)
        discard();
}

void FileReplacement::fail(Status status, int error)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
    m_status = status;
    m_errno = error;
}

bool FileReplacement::open()
{
    if (m_status == Status::Open)
        return true;
    m_target = resolveReplaceTarget(m_path);
    switch (m_target.kind) {
    case ReplaceTarget::Kind::NotRegular:
        fail(Status::NotRegular, EEXIST);
        return false;
    case ReplaceTarget::Kind::NoFolder:
        fail(Status::NoFolder, ENOENT);
        return false;
    case ReplaceTarget::Kind::Unresolvable:
        fail(Status::CannotResolve, errno ? errno : ELOOP);
        return false;
    case ReplaceTarget::Kind::Absent:
    case ReplaceTarget::Kind::Regular:
        break;
    }
    if (const int writeError = replaceTargetWriteError(m_target)) {
        fail(Status::NotWritable, writeError);
        return false;
    }
    removeReplacementLeftovers(m_target.path, m_suffix);
    std::string pattern;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        const std::string name = nameOf(m_target.path);
        pattern = m_target.path.substr(0, m_target.path.size() - name.size()) + temporaryStem(name, m_suffix) + m_suffix
            + ".XXXXXX";
        // mkostemp opens with O_CREAT|O_EXCL: an existing name, a link among them, is never opened.
        fd = ::mkostemp(&pattern[0], O_CLOEXEC);
        if (fd < 0) {
            fail(Status::CannotCreate, errno);
            return false;
        }
        // Locked at once, and still under its name once locked: a clean-up of another process that
        // came between made it no leftover of ours, and a new one is made. A file system without
        // locks leaves it unlocked (its clean-ups then take nothing).
        const int lockError = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
        struct stat opened { };
        struct stat named { };
        if (lockError != EWOULDBLOCK && ::fstat(fd, &opened) == 0 && ::lstat(pattern.c_str(), &named) == 0
            && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
            break;
        ::close(fd);
        fd = -1;
        if (attempt >= 8) {
            fail(Status::CannotCreate, EEXIST);
            return false;
        }
    }
    m_fd = fd;
    m_temporary = pattern;
    m_status = Status::Open;
    m_errno = 0;
    return true;
}

bool FileReplacement::takeOverOwnerAndMode()
{
    // Only now, so that a writer by name can open a temporary whose target is read-only (a file
    // that root may write although it has no write permission).
    mode_t mode = m_target.mode;
    if (m_target.kind == ReplaceTarget::Kind::Absent) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    } else {
        // Owner and group where the process may set them, else at least the group; else it stays ours.
        const bool kept = ::fchown(m_fd, m_target.owner, m_target.group) == 0
            || ::fchown(m_fd, static_cast<uid_t>(-1), m_target.group) == 0;
        static_cast<void>(kept);
    }
    // The mode after chown: a change of owner clears the set-id bits.
    return ::fchmod(m_fd, mode) == 0;
}

bool FileReplacement::write(const void* data, std::size_t size)
{
    if (m_status != Status::Open)
        return false;
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(m_fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fail(Status::CannotWrite, n < 0 ? errno : ENOSPC);
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool FileReplacement::commit()
{
    if (m_status != Status::Open)
        return false;
    // A writer that wrote by name must have written into this file, not put another in its place.
    struct stat opened { };
    struct stat named { };
    if (::fstat(m_fd, &opened) != 0 || ::lstat(m_temporary.c_str(), &named) != 0 || !S_ISREG(named.st_mode)
        || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
        fail(Status::CannotWrite, EEXIST);
        return false;
    }
    if (!takeOverOwnerAndMode() || ::fsync(m_fd) != 0) {
        fail(Status::CannotWrite, errno);
        return false;
    }
    // The target may have changed kind since open(): never rename over what is not a regular file.
    const ReplaceTarget now = resolveReplaceTarget(m_path);
    if (now.kind == ReplaceTarget::Kind::NotRegular || now.path != m_target.path) {
        fail(Status::NotRegular, EEXIST);
        return false;
    }
    // Renamed while still open and locked, so that no clean-up takes it in between.
    if (::rename(m_temporary.c_str(), m_target.path.c_str()) != 0) {
        fail(Status::CannotWrite, errno);
        return false;
    }
    m_temporary.clear();
    const int fd = m_fd;
    m_fd = -1;
    // The bytes are on the disk (fsync) and in place: a failing close changes nothing of that.
    ::close(fd);
    // The rename lives in the folder: until the folder is flushed too, a power loss can bring back
    // the old file under the name. The new file is in place either way, so a failure here is said
    // as such (FolderNotFlushed), not as an untouched old file.
    const int folderError = flushReplacementFolder(m_target.path);
    if (folderError != 0) {
        m_status = Status::FolderNotFlushed;
        m_errno = folderError;
        return false;
    }
    m_status = Status::Committed;
    return true;
}

void FileReplacement::discard()
{
    fail(Status::Closed, 0);
}

namespace {

FolderNotFlushedNotice& installedFolderNotFlushedNotice()
{
    static FolderNotFlushedNotice notice = nullptr;
    return notice;
}

} // namespace

FolderNotFlushedNotice setFolderNotFlushedNotice(FolderNotFlushedNotice notice)
{
    FolderNotFlushedNotice& installed = installedFolderNotFlushedNotice();
    const FolderNotFlushedNotice before = installed;
    installed = notice;
    return before;
}

bool commitInPlace(FileReplacement& replacement)
{
    if (replacement.commit())
        return true;
    const FolderNotFlushedNotice notice = installedFolderNotFlushedNotice();
    if (replacement.status() != FileReplacement::Status::FolderNotFlushed || !notice)
        return false;
    notice(replacement.path(), replacement.error());
    return true;
}

FileReplacement::Status replaceFileWith(
    const std::string& path, const void* data, std::size_t size, const std::string& suffix)
{
    FileReplacement replacement(path, suffix);
    if (!replacement.open() || !replacement.write(data, size) || !commitInPlace(replacement))
        return replacement.status();
    return FileReplacement::Status::Committed;
}

} // namespace platform
