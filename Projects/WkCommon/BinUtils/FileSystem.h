#pragma once

#include "Projects/WkCommon/BinUtils/FileSystemEntry.h"

#include "ZtString/ZtString.h"

#include <vector>

// File-system queries. Paths take either separator.

// True when the path can be opened for reading: an existing, readable file or directory.
bool FileExists(const ZtString& path);

// The same after removing one trailing separator: true for a directory or a file.
bool DirectoryExists(const ZtString& path);

// Why a file to be read cannot be opened, in the user's words: "does not exist", "is a folder",
// "is not a regular file" (a FIFO, device or socket), "is not readable", or a reason of
// WhyNotReachable; empty when it can be read.
ZtString WhyNotReadable(const ZtString& path);

// Why the path cannot be looked up, for a reason other than its absence: "has a name that is too
// long", "cannot be reached: its symbolic links form a loop", "cannot be reached: a folder on its way
// is closed"; empty when the lookup finds the file or finds that it does not exist.
ZtString WhyNotReachable(const ZtString& path);

// Opens the file at the path as open(2) does with the flags (O_CLOEXEC added), for every file a user
// names that the compiler reads or writes in place (platform::openRegularFile, the check the tools
// use too): it never waits (a FIFO without a writer would
// block the open for ever) and takes nothing but a regular file. The descriptor, in blocking mode,
// or -1 with errno set: the system's errno, EISDIR for a folder, EINVAL for a FIFO, device or
// socket (none of which is read at all).
int OpenRegularFile(const ZtString& path, int flags, unsigned mode = 0644);

// A new entry for the first match of the path, whose last part may hold the wildcards * and ?
// (matched without regard to case), or null when nothing matches: a FileSystemEntry flagged as a
// directory for a directory, a File (not opened) for a file. The caller owns the entry.
FileSystemEntry* GetFileSystemEntry(const ZtString& path);

// True when the name matches the wildcard pattern (* any run of characters, ? one character,
// "*.*" everything), without regard to case.
bool MatchesWildcard(const ZtString& name, const ZtString& pattern);

// New entries for the matches of the path's last part (a wildcard pattern) in its folder, "." and
// ".." first, the others in the order of their names; at most one with firstOnly. The caller owns
// the entries.
std::vector<FileSystemEntry*> FindFileSystemEntries(const ZtString& path, bool firstOnly);
