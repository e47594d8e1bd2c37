#pragma once

// Files and nodes as tests make and look at them: whole files read and written, the names a folder
// holds, what a node is (to tell that a run left it untouched) and a socket node made in place.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace testfiles {

// The file's bytes; empty when it cannot be read.
inline std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the file anew with the bytes and gives it the mode.
inline void writeAll(const std::string& path, const std::string& text, mode_t mode = 0644)
{
    std::ofstream(path, std::ios::binary) << text;
    ::chmod(path.c_str(), mode);
}

// The permission bits of the file (links followed).
inline mode_t modeOf(const std::string& path)
{
    struct stat st { };
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// The names in the folder, sorted.
inline std::vector<std::string> namesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What a node is: kind and mode, inode and device numbers, and a regular file's bytes; a node that
// compares equal after a run was left untouched.
struct FileNode {
    bool exists = false;
    mode_t mode = 0;
    ino_t inode = 0;
    dev_t device = 0;
    std::string bytes;
    bool operator==(const FileNode& o) const
    {
        return exists == o.exists && mode == o.mode && inode == o.inode && device == o.device && bytes == o.bytes;
    }
};

// The node at the path itself (a link is not followed).
inline FileNode fileNode(const std::string& path)
{
    struct stat st { };
    if (::lstat(path.c_str(), &st) != 0)
        return {};
    return { true, st.st_mode, st.st_ino, st.st_rdev, S_ISREG(st.st_mode) ? readAll(path) : std::string() };
}

// Every name below the folder, relative to it, with what it is: the whole state a run may change.
inline std::map<std::string, FileNode> nodesBelow(const std::filesystem::path& folder)
{
    std::map<std::string, FileNode> nodes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        nodes[entry.path().lexically_relative(folder).string()] = fileNode(entry.path().string());
    return nodes;
}

// Every name below the folder, relative to it, sorted.
inline std::vector<std::string> namesBelow(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.push_back(entry.path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// A socket bound at the path and closed again (the node stays); false when the path is too long
// for a socket's address or the bind fails.
inline bool makeSocketNode(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (fd < 0 || path.size() >= sizeof(address.sun_path))
        return false;
    path.copy(address.sun_path, path.size());
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

} // namespace testfiles
