/*
 * Keeps a current folder and lists, creates, moves and copies files and folders, mostly relative
 * to it. SetPath makes sure the stored path ends with a separator, because MakeAbsolute and
 * FindFirst simply append to it. An enumeration is collected whole by FindFirst, handed out by
 * FindNext and must be ended by FindClose before another can start.
 */
#include "Projects/WkCommon/BinUtils/Directory.h"

#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace {

bool Exists(const std::string& native)
{
    struct stat info;
    return lstat(native.c_str(), &info) == 0;
}

// The separator the path already uses (its last one), else the slash.
ZtChar SeparatorOf(const ZtString& path)
{
    for (int32_t i = path.GetLength() - 1; i >= 0; i--) {
        if (IsPathSeparator(path.GetAt(i).Unicode()))
            return path.GetAt(i);
    }
    return ZtChar('/');
}

} // namespace

ZtString Directory::MakeAbsolute(const ZtString& path) const
{
    return IsAbsolutePath(path) ? path : m_path + path;
}

bool Directory::SetPath(const ZtString& path)
{
    ZtString candidate = MakeAbsolute(path);
    if (candidate.IsEmpty() || !DirectoryExists(candidate))
        return false;
    if (!IsPathSeparator(candidate.GetAt(candidate.GetLength() - 1).Unicode()))
        candidate += SeparatorOf(candidate);
    m_path = candidate;
    return true;
}

// The search counts as running even when nothing matched, so FindClose is needed after a null
// result too. It deletes just the entries not yet handed out, since FindNext nulls their slots.
FileSystemEntry* Directory::FindFirst(const ZtString& pattern)
{
    if (m_searching)
        return nullptr;
    m_found = FindFileSystemEntries(m_path + pattern, false);
    m_next = 0;
    m_searching = true;
    return FindNext();
}

FileSystemEntry* Directory::FindNext()
{
    if (!m_searching || m_next >= m_found.size())
        return nullptr;
    FileSystemEntry* entry = m_found[m_next];
    m_found[m_next++] = nullptr; // handed to the caller
    return entry;
}

void Directory::FindClose()
{
    for (FileSystemEntry* entry : m_found)
        delete entry;
    m_found.clear();
    m_next = 0;
    m_searching = false;
}

bool Directory::MoveFile(const ZtString& source, const ZtString& target, bool deleteTarget)
{
    std::string from = NativePath(MakeAbsolute(source));
    std::string to = NativePath(MakeAbsolute(target));
    if (deleteTarget)
        std::remove(to.c_str());
    // rename would silently replace an existing file, so the target is checked first. This also
    // catches a target that the removal above could not delete.
    if (Exists(to))
        return false;
    if (std::rename(from.c_str(), to.c_str()) == 0)
        return true;
    if (errno != EXDEV)
        return false;
    // Another file system: copy the file, then remove the source.
    std::error_code error;
    if (std::filesystem::is_directory(from, error))
        return false;
    if (!std::filesystem::copy_file(from, to, error))
        return false;
    std::filesystem::remove(from, error);
    return true;
}

// Folders that already exist make their mkdir fail without stopping the loop. With a present and b
// missing, a/b fails for a, succeeds for b and returns true.
bool Directory::CreatePath(const ZtString& path)
{
    bool result = false;
    for (const ZtString& step : PathCreationSteps(MakeAbsolute(path)))
        result = mkdir(NativePath(step).c_str(), 0755) == 0;
    return result;
}

bool Directory::CopyFile(const ZtString& existing, const ZtString& newFile)
{
    std::error_code error;
    return std::filesystem::copy_file(
        NativePath(existing), NativePath(newFile), std::filesystem::copy_options::overwrite_existing, error);
}
