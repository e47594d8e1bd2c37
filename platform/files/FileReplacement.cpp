#include "platform/files/FileReplacement.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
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

} // namespace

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
    std::string pattern = m_target.path + m_suffix + ".XXXXXX";
    // mkostemp opens with O_CREAT|O_EXCL: an existing name, a link among them, is never opened.
    const int fd = ::mkostemp(&pattern[0], O_CLOEXEC);
    if (fd < 0) {
        fail(Status::CannotCreate, errno);
        return false;
    }
    m_fd = fd;
    m_temporary = pattern;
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
    if (::fchmod(m_fd, mode) != 0) {
        fail(Status::CannotCreate, errno);
        return false;
    }
    m_status = Status::Open;
    m_errno = 0;
    return true;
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
    if (::fsync(m_fd) != 0) {
        fail(Status::CannotWrite, errno);
        return false;
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        fail(Status::CannotWrite, errno);
        return false;
    }
    // The target may have changed kind since open(): never rename over what is not a regular file.
    const ReplaceTarget now = resolveReplaceTarget(m_path);
    if (now.kind == ReplaceTarget::Kind::NotRegular || now.path != m_target.path) {
        fail(Status::NotRegular, EEXIST);
        return false;
    }
    if (::rename(m_temporary.c_str(), m_target.path.c_str()) != 0) {
        fail(Status::CannotWrite, errno);
        return false;
    }
    m_temporary.clear();
    m_status = Status::Committed;
    return true;
}

void FileReplacement::discard()
{
    fail(Status::Closed, 0);
}

FileReplacement::Status replaceFileWith(const std::string& path, const void* data, std::size_t size,
                                        const std::string& suffix)
{
    FileReplacement replacement(path, suffix);
    if (!replacement.open() || !replacement.write(data, size) || !replacement.commit())
        return replacement.status();
    return FileReplacement::Status::Committed;
}

} // namespace platform
