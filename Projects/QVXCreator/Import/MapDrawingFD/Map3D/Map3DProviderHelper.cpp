#include "Projects/QVXCreator/Import/MapDrawingFD/Map3D/Map3DProviderHelper.h"

#include "Projects/WkCommon/BinUtils/Directory.h"

#include <memory>

bool Map3DProviderHelper::FindFiles(
    const ZtString& root, const ZtString& pattern, int32_t depth, std::vector<FileEntry>& list)
{
    return Search(root, ZtString(), pattern, depth, list);
}

bool Map3DProviderHelper::Search(const ZtString& root, const ZtString& relative, const ZtString& pattern,
    int32_t depth, std::vector<FileEntry>& list)
{
    if (depth < 0)
        return true;
    const ZtString folder = relative.IsEmpty() ? root : root + "\\" + relative;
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
            for (std::unique_ptr<FileSystemEntry> entry(directory.FindFirst(ZtString("*"))); entry;
                 entry.reset(directory.FindNext())) {
                if (entry->IsDirectory() && entry->GetName() != ZtString(".") && entry->GetName() != ZtString(".."))
                    subfolders.push_back(entry->GetName());
            }
        }
    }
    bool result = true;
    for (const ZtString& name : subfolders)
        result = Search(root, relative + "\\" + name, pattern, depth - 1, list) && result;
    return result;
}
