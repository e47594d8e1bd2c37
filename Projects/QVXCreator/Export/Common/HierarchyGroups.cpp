/*
 * Cuts key-sorted items into the runs that become a tree node's children, and turns a single item
 * into a data node.
 */
#include "Projects/QVXCreator/Export/Common/HierarchyGroups.h"

#include "Projects/QVXCreator/Export/Common/VariableKeyLengthIndexItem.h"
#include "Projects/QVXCreator/Export/Common/VariableKeyLengthTreeNode.h"

bool HierarchyGroups::EndsAt(const ZtString& key, int32_t level)
{
    // The length test comes first so that GetAt is not asked for a character past the key's end.
    const int32_t length = key.GetLength();
    if (level >= length)
        return true;
    if (level == 0)
        return key.GetAt(0).IsNull();
    return key.GetAt(level - 1).IsNull() || key.GetAt(level).IsNull();
}

std::vector<HierarchyGroups::Range> HierarchyGroups::Split(
    const std::vector<VariableKeyLengthIndexItem*>& items, int32_t level, size_t from, size_t to)
{
    std::vector<Range> groups;
    uint32_t previous = 0;
    size_t start = from;
    for (size_t j = from; j < to; j++) {
        const ZtString& key = items[j]->GetKey();
        // An ended key stands alone even beside an equal one. At level 1 the keys A, AB, ABC, AC
        // give the ranges [0,1), [1,3), [3,4).
        const bool ends = key.GetLength() <= level;
        const uint32_t character = ends ? 0 : key.GetAt(level).Unicode();
        const bool startsGroup = ends || character != previous;
        if (startsGroup && start < j) {
            groups.push_back(Range { start, j });
            start = j;
        }
        if (startsGroup)
            previous = character;
    }
    // The loop closes a group only when the next one starts, so the last is closed here. An empty
    // input range would give one empty group.
    groups.push_back(Range { start, to });
    return groups;
}

std::unique_ptr<VariableKeyLengthTreeNode> HierarchyGroups::MakeDataNode(
    OnBFormatConfigSet& set, const VariableKeyLengthIndexItem& item, int32_t level)
{
    std::vector<uint8_t> data;
    item.Serialize(data, set);
    return std::unique_ptr<VariableKeyLengthTreeNode>(new VariableKeyLengthDataTreeNode(
        item.GetKey(), NodeLevel(level), false, std::move(data), static_cast<int32_t>(item.GetEntryCount())));
}
