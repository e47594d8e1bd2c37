#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class OnBFormatConfigSet;
class VariableKeyLengthIndexItem;
class VariableKeyLengthTreeNode;

// Builds the character tree of a name index from its items sorted by key, stopping as soon as a key
// is the only one left in its group: that item becomes a data node whatever its remaining
// characters. No shortcuts.
class IncompleteHierarchyTreeBuilder {
public:
    // As CompleteHierarchyTreeBuilder::Build.
    std::unique_ptr<VariableKeyLengthTreeNode> Build(OnBFormatConfigSet& set,
        const std::vector<VariableKeyLengthIndexItem*>& items, int32_t level, size_t from, size_t to) const;

    // Nodes built by all incomplete builders of the process.
    static int32_t s_nodeCount;
};
