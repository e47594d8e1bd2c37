#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

// One entry of a directory: its name, whether it is a directory, and its size.
class FileSystemEntry {
public:
    FileSystemEntry() = default;
    FileSystemEntry(const ZtString& name, bool isDirectory, uint64_t size)
        : m_name(name)
        , m_isDirectory(isDirectory ? 1 : 0)
        , m_size(size)
    {
    }
    virtual ~FileSystemEntry() { }

    const ZtString& GetName() const { return m_name; }
    bool IsDirectory() const { return m_isDirectory != 0; }
    // The size from the directory listing.
    uint64_t GetEntrySize() const { return m_size; }
    void SetEntryInfo(bool isDirectory, uint64_t size)
    {
        m_isDirectory = isDirectory ? 1 : 0;
        m_size = size;
    }

protected:
    ZtString m_name;
    int32_t m_isDirectory = 0;
    uint64_t m_size = 0;
};
