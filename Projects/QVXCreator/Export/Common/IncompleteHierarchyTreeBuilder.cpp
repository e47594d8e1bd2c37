/*
 * Builds the tree by recursion: each call handles one range of the sorted items, splits it by the
 * character at its level and hands each part to itself one level deeper.
 */
#include "Projects/QVXCreator/Export/Common/IncompleteHierarchyTreeBuilder.h"

#include "Projects/QVXCreator/Export/Common/HierarchyGroups.h"
#include "Projects/QVXCreator/Export/Common/VariableKeyLengthIndexItem.h"
#include "Projects/QVXCreator/Export/Common/VariableKeyLengthTreeNode.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

int32_t IncompleteHierarchyTreeBuilder::s_nodeCount = 0;

std::unique_ptr<VariableKeyLengthTreeNode> IncompleteHierarchyTreeBuilder::Build(OnBFormatConfigSet& set,
    const std::vector<VariableKeyLengthIndexItem*>& items, int32_t level, size_t from, size_t to) const
{
    if (from >= to || to > items.size()) {
        AssertionFailed("IncompleteHierarchyTreeBuilder", 40);
        return nullptr;
    }
    const VariableKeyLengthIndexItem& first = *items[from];
    // Counted after the range check, so a rejected range adds nothing; data nodes and index nodes
    // both count.
    s_nodeCount++;
    if (to - from == 1)
        return HierarchyGroups::MakeDataNode(set, first, level);
    std::unique_ptr<VariableKeyLengthIndexTreeNode> node(
        new VariableKeyLengthIndexTreeNode(first.GetKey(), HierarchyGroups::NodeLevel(level), false));
    // Split's groups are not empty and stay within the range. Equal keys separate once the level
    // reaches their length, which ends the recursion.
    for (const HierarchyGroups::Range& group : HierarchyGroups::Split(items, level, from, to))
        node->AddChild(Build(set, items, level + 1, group.from, group.to));
    return std::unique_ptr<VariableKeyLengthTreeNode>(std::move(node));
}
