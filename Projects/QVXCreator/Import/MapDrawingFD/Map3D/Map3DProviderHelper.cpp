/*
 * Walks a folder tree depth first to gather matching files, and separately reduces a set of texts
 * to a beginning they share. FindFiles starts Search at the root with an empty relative folder.
 * Search appends a folder's own files before it calls itself for the subfolders with the depth
 * lowered by one, so the list keeps that order.
 */
#include "Projects/QVXCreator/Import/MapDrawingFD/Map3D/Map3DProviderHelper.h"

#include "Projects/WkCommon/BinUtils/Directory.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <memory>

bool Map3DProviderHelper::FindFiles(
    const ZtString& root, const ZtString& pattern, int32_t depth, std::vector<FileEntry>& list)
{
    return Search(root, ZtString(), pattern, depth, list);
}

bool Map3DProviderHelper::Search(const ZtString& root, const ZtString& relative, const ZtString& pattern, int32_t depth,
    std::vector<FileEntry>& list)
{
    if (depth < 0)
        return true;
    const ZtString folder = relative.IsEmpty() ? root : root + "\\" + relative;
    // Names are collected first, so that this folder's search is closed before the recursion opens
    // the next one.
    std::vector<ZtString> subfolders;
    {
        Directory directory;
        if (!directory.SetPath(folder))
            return true; // nothing to find in a folder that does not exist
        for (std::unique_ptr<FileSystemEntry> entry(directory.FindFirst(pattern)); entry;
             entry.reset(directory.FindNext())) {
            if (!entry->IsDirectory()) {
                FileEntry found;
                found.m_relativeFolder = relative;
                found.m_fileName = entry->GetName();
                list.push_back(found);
            }
        }
        directory.FindClose();
        if (depth > 0) {
            // A second pass with "*" is needed because a subfolder's name need not match the file
            // pattern. Without the test for "." and ".." the search would come back to the same
            // folders.
            for (std::unique_ptr<FileSystemEntry> entry(directory.FindFirst(ZtString("*"))); entry;
                 entry.reset(directory.FindNext())) {
                if (entry->IsDirectory() && entry->GetName() != ZtString(".") && entry->GetName() != ZtString(".."))
                    subfolders.push_back(entry->GetName());
            }
        }
    }
    bool result = true;
    // The call stands before &&, so a false result does not keep the remaining subfolders from
    // being searched.
    for (const ZtString& name : subfolders)
        result = Search(root, relative + "\\" + name, pattern, depth - 1, list) && result;
    return result;
}

bool Map3DProviderHelper::ChopAfterLastOccurence(const std::vector<ZtString>& texts, char16_t character, ZtString& out)
{
    std::vector<ZtString> cut;
    for (const ZtString& text : texts) {
        const std::u16string units(text.ToUtf16());
        const size_t last = units.rfind(character);
        // With '/' as the character, "a/b/x" and "a/b/y" both become "a/b/" and agree.
        cut.push_back(last == std::u16string::npos ? text : ZtString::FromUtf16(units.substr(0, last + 1).c_str()));
    }
    out = ZtString();
    if (cut.empty())
        return true;
    bool agree = true;
    for (const ZtString& text : cut)
        agree = agree && text == cut[0];
    if (agree) {
        out = cut[0];
        return true;
    }
    GetLogger()->Print(0x10000080, "ERROR: %s", "Map3DProviderHelper::ChopAfterLastOccurence:");
    GetLogger()->Print(0x10000080, "  chopped strings do not coincide");
    for (size_t j = 0; j < cut.size(); j++)
        GetLogger()->PrintW(
            0x10000080, u"  [%d] '%s' ('%s')", static_cast<int32_t>(j), cut[j].ToUtf16(), texts[j].ToUtf16());
    return false;
}
