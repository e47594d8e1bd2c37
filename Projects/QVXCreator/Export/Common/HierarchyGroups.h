#pragma once

#include "ZtString/ZtString.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class OnBFormatConfigSet;
class VariableKeyLengthIndexItem;
class VariableKeyLengthTreeNode;

// What both hierarchy tree builders share: where a lone key ends, the groups of items that share
// their character at a level, and the nodes' levels and data nodes.
namespace HierarchyGroups {

struct Range {
    size_t from;
    size_t to;
};

// Whether a lone item's key ends at the level: the level reaches the key's length, or a NUL stands
// at the level (or, above level 0, just before it).
bool EndsAt(const ZtString& key, int32_t level);

// The groups of items[from, to) at the level, in item order: an item starts a new group when its
// key ends at the level, or when its character at the level differs from the one before.
std::vector<Range> Split(const std::vector<VariableKeyLengthIndexItem*>& items, int32_t level, size_t from, size_t to);

// The level of a node built at a character level: one less, and 0 at the root.
inline int32_t NodeLevel(int32_t level)
{
    return level == 0 ? 0 : level - 1;
}

// The data node of an item built at a character level: its record and entry count.
std::unique_ptr<VariableKeyLengthTreeNode> MakeDataNode(
    OnBFormatConfigSet& set, const VariableKeyLengthIndexItem& item, int32_t level);

} // namespace HierarchyGroups
