/*
 * Looks up paths and lists folders through POSIX calls, turning each ZtString path into system
 * bytes with NativePath first. A search splits off the last part, tries a direct lookup for a
 * plain name, and otherwise reads the folder, sorts it and keeps the names that match. MakeEntry
 * then builds a heap object for each hit, which belongs to the caller. The functions that explain
 * a failure translate errno into words. Nothing is kept between calls, so an answer holds only for
 * the moment it was given.
 */
#include "Projects/WkCommon/BinUtils/FileSystem.h"

#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "platform/files/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool CanOpenForReading(const std::string& native)
{
    if (native.empty())
        return false;
    // O_NONBLOCK keeps the probe from waiting on a FIFO that has no writer. A folder also opens
    // with O_RDONLY, so it counts as readable here.
    int handle = open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (handle < 0)
        return false;
    close(handle);
    return true;
}

char16_t Fold(char16_t unit)
{
    return ZtChar(static_cast<uint16_t>(unit)).ToLower().Unicode();
}

// Matches in one loop that remembers only the latest star: on a mismatch that star takes one more
// character and matching resumes just after it. With name "abcbd" and pattern "a*bd", the star
// first takes nothing, "b" fits but "d" fails against "c"; the star then grows to "b" and to "bc",
// after which "bd" fits.
bool MatchFrom(const char16_t* name, int32_t nameLength, const char16_t* pattern, int32_t patternLength)
{
    int32_t n = 0, p = 0;
    int32_t starP = -1, starN = 0;
    while (n < nameLength) {
        if (p < patternLength && (pattern[p] == u'?' || Fold(pattern[p]) == Fold(name[n]))) {
            n++;
            p++;
        } else if (p < patternLength && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up, so what remains of the pattern may only be stars, which match nothing.
    while (p < patternLength && pattern[p] == u'*')
        p++;
    return p == patternLength;
}

// Splits a path into its folder (with separator, or empty) and its last part.
void SplitLastPart(const ZtString& path, ZtString& folder, ZtString& last)
{
    // "a\b.txt" splits into "a\" and "b.txt". Without a separator i ends at -1, so the folder is
    // empty and the last part is the whole path.
    int32_t i = path.GetLength() - 1;
    while (i >= 0 && !IsPathSeparator(path.GetAt(i).Unicode()))
        i--;
    folder = path.Left(i + 1);
    last = path.Mid(i + 1);
}

FileSystemEntry* MakeEntry(const ZtString& name, const std::string& nativePath)
{
    struct stat info;
    // stat follows links, so a link to a folder becomes a directory entry. lstat catches a link
    // whose target is missing: it becomes a File with the size of the link itself. If both fail,
    // for example because the file vanished after the listing, the result is a File of size 0.
    bool found = stat(nativePath.c_str(), &info) == 0 || lstat(nativePath.c_str(), &info) == 0;
    if (found && S_ISDIR(info.st_mode))
        return new FileSystemEntry(name, true, 0);
    File* file = new File();
    file->SetName(name);
    file->SetEntryInfo(false, found ? static_cast<uint64_t>(info.st_size) : 0);
    return file;
}

} // namespace

bool MatchesWildcard(const ZtString& name, const ZtString& pattern)
{
    // Handled apart because the matcher would demand a dot and reject a name such as "Makefile".
    if (pattern == "*.*")
        return true;
    return MatchFrom(name.ToUtf16(), name.GetLength(), pattern.ToUtf16(), pattern.GetLength());
}

bool FileExists(const ZtString& path)
{
    return CanOpenForReading(NativePath(path));
}

bool DirectoryExists(const ZtString& path)
{
    ZtString trimmed = path;
    // The length test leaves a lone "/" alone; trimmed to nothing it would be reported as absent.
    if (trimmed.GetLength() > 1 && IsPathSeparator(trimmed.GetAt(trimmed.GetLength() - 1).Unicode()))
        trimmed.Chop(1);
    return CanOpenForReading(NativePath(trimmed));
}

std::vector<FileSystemEntry*> FindFileSystemEntries(const ZtString& path, bool firstOnly)
{
    std::vector<FileSystemEntry*> entries;
    ZtString folder;
    ZtString pattern;
    SplitLastPart(path, folder, pattern);
    // A path that ends in a separator has no last part, so it finds nothing, not even the folder
    // itself.
    if (pattern.IsEmpty())
        return entries;
    std::string nativeFolder = NativePath(folder);
    // A bare name means the current folder. The slash is needed because names are appended to this
    // string directly.
    if (nativeFolder.empty())
        nativeFolder = "./";

    // A plain name is looked up directly; the listing serves wildcards and names in another case.
    if (firstOnly && !pattern.Contains(ZtChar('*')) && !pattern.Contains(ZtChar('?'))) {
        std::string native = nativeFolder + NativePath(pattern);
        struct stat info;
        // lstat also succeeds for a link without a target, so such a link is found just as the
        // listing would find it.
        if (lstat(native.c_str(), &info) == 0) {
            entries.push_back(MakeEntry(pattern, native));
            return entries;
        }
    }

    DIR* dir = opendir(nativeFolder.c_str());
    if (dir == nullptr)
        return entries;
    std::vector<std::string> names;
    while (struct dirent* entry = readdir(dir))
        names.emplace_back(entry->d_name);
    closedir(dir);
    // readdir promises no order, so sorting makes the result, and the single hit of firstOnly,
    // repeatable. The ranks are needed because a plain byte comparison would put a name such as
    // "-x" before ".".
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        int rankA = a == "." ? 0 : a == ".." ? 1 : 2;
        int rankB = b == "." ? 0 : b == ".." ? 1 : 2;
        return rankA != rankB ? rankA < rankB : a < b;
    });
    for (const std::string& native : names) {
        ZtString name = PathFromNative(native);
        if (!MatchesWildcard(name, pattern))
            continue;
        entries.push_back(MakeEntry(name, nativeFolder + native));
        if (firstOnly)
            break;
    }
    return entries;
}

FileSystemEntry* GetFileSystemEntry(const ZtString& path)
{
    std::vector<FileSystemEntry*> entries = FindFileSystemEntries(path, true);
    // With firstOnly set the vector holds one entry at most, so no other entry is left without an
    // owner.
    return entries.empty() ? nullptr : entries.front();
}

namespace {

// The words of a failed lookup's errno, empty for an absent file (or one whose folder is absent).
ZtString LookupFailure(int error)
{
    switch (error) {
    case ENAMETOOLONG:
        return ZtString("has a name that is too long");
    case ELOOP:
        return ZtString("cannot be reached: its symbolic links form a loop");
    case EACCES:
        return ZtString("cannot be reached: a folder on its way is closed");
    default:
        return ZtString("");
    }
}

} // namespace

ZtString WhyNotReachable(const ZtString& path)
{
    struct stat status = {};
    if (stat(NativePath(path).c_str(), &status) == 0)
        return ZtString("");
    return LookupFailure(errno);
}

int OpenRegularFile(const ZtString& path, int flags, unsigned mode)
{
    // The one check of every file that the compiler and the tools open by a user's name.
    return platform::openRegularFile(NativePath(path), flags, static_cast<mode_t>(mode));
}

ZtString WhyNotReadable(const ZtString& path)
{
    const std::string native = NativePath(path);
    struct stat status = {};
    if (stat(native.c_str(), &status) != 0) {
        const ZtString why = LookupFailure(errno);
        return why.IsEmpty() ? ZtString("does not exist") : why;
    }
    // The type is tested before the access right, since a readable folder would pass access as
    // well.
    if (S_ISDIR(status.st_mode))
        return ZtString("is a folder");
    // A FIFO, device or socket may never deliver an end: it is not read at all.
    if (!S_ISREG(status.st_mode))
        return ZtString("is not a regular file");
    if (access(native.c_str(), R_OK) != 0)
        return ZtString("is not readable");
    return ZtString("");
}
