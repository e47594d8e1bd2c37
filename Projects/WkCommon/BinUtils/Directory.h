#pragma once

#include "Projects/WkCommon/BinUtils/FileSystemEntry.h"

#include "ZtString/ZtString.h"

#include <cstddef>
#include <vector>

// A folder: enumeration of its entries, creation of paths, copying and moving of files. The path
// ends with a separator once set; relative paths given to the operations are taken relative to it.
class Directory {
public:
    Directory() = default;
    ~Directory() { FindClose(); }
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;

    ZtString GetPath() const { return m_path; }
    // Takes an absolute path as it is and appends a relative one to the current path. When that
    // directory exists it becomes the path (with a trailing separator) and the result is true;
    // otherwise nothing changes.
    bool SetPath(const ZtString& path);

    // Starts an enumeration of path + pattern and returns the first entry (the directory itself
    // "." and its parent ".." come first when they match), or null. Null as well while another
    // enumeration runs: FindClose ends it. The caller owns the entries.
    FileSystemEntry* FindFirst(const ZtString& pattern = ZtString("*"));
    FileSystemEntry* FindNext();
    void FindClose();

    // Moves a file or folder (paths relative to this directory); with deleteTarget an existing
    // target is deleted first, otherwise an existing target makes the move fail.
    bool MoveFile(const ZtString& source, const ZtString& target, bool deleteTarget);
    // Creates every folder along the path; the result of the last creation (false when that folder
    // existed already).
    bool CreatePath(const ZtString& path);
    // Copies a file (paths as given), replacing an existing target.
    static bool CopyFile(const ZtString& existing, const ZtString& newFile);

private:
    ZtString MakeAbsolute(const ZtString& path) const;

    ZtString m_path;
    bool m_searching = false;
    std::vector<FileSystemEntry*> m_found;
    size_t m_next = 0;
};
