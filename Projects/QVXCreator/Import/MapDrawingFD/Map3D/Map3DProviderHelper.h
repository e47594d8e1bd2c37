#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>
#include <vector>

// The file search of the 3D landmark provider: the files of a folder that match a wildcard pattern
// (letter case ignored, in name order), and those of its subfolders down to a depth.
class Map3DProviderHelper {
public:
    // One file found: the folder relative to the root (empty directly in it; "\" and the folder name
    // one level down) and the file name.
    class FileEntry {
    public:
        virtual ~FileEntry() = default;
        ZtString m_relativeFolder;
        ZtString m_fileName;
    };

    // Appends the matching files of the root (depth 0) and of its subfolders down to depth levels.
    static bool FindFiles(const ZtString& root, const ZtString& pattern, int32_t depth, std::vector<FileEntry>& list);

    // Cuts each text after the last occurrence of the character (kept; a text without it stays
    // whole); out = the cut text when all agree (empty for no texts). Texts that differ are logged
    // and give false with out empty.
    static bool ChopAfterLastOccurence(const std::vector<ZtString>& texts, char16_t character, ZtString& out);

private:
    static bool Search(const ZtString& root, const ZtString& relative, const ZtString& pattern, int32_t depth,
        std::vector<FileEntry>& list);
};
