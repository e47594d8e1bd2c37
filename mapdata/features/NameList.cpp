/*
 * Keeps names in the order they were added, each an owned copy; access by index checks the range
 * first, and a failed edit leaves the list as it was.
 */
#include "mapdata/features/NameList.h"

#include <cstring>

const char* NameList::nameAt(int index) const
{
    if (index < 0 || index >= nameCount())
        return nullptr;
    return names[static_cast<size_t>(index)].get();
}

void NameList::addName(const char* text)
{
    if (text)
        names.emplace_back(text);
}

bool NameList::replaceName(int index, const char* text)
{
    if (index < 0 || index >= nameCount() || !text)
        return false;
    names[static_cast<size_t>(index)].set(text);
    return true;
}

bool NameList::removeName(int index)
{
    if (index < 0 || index >= nameCount())
        return false;
    names.erase(names.begin() + index);
    return true;
}

bool NameList::removeName(const char* text)
{
    if (!text)
        return false;
    // Stops at the first match, so a duplicate further back stays: removing "A" from A, B, A
    // leaves B, A.
    for (size_t i = 0; i < names.size(); ++i) {
        const char* name = names[i].get();
        if (name && std::strcmp(name, text) == 0) {
            names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}
