#include "Projects/QVXCreator/Export/Common/VariableKeyLengthVisitors.h"

#include "Projects/QVXCreator/Export/Common/VariableKeyLengthTreeNode.h"

void VariableKeyLengthSizeEstimator::VisitDataNode(VariableKeyLengthDataTreeNode& node)
{
    m_size += node.GetData().size();
}

void VariableKeyLengthSizeEstimator::VisitIndexNode(VariableKeyLengthIndexTreeNode& node)
{
    uint64_t total = node.MaxKeyPartSize();
    for (uint32_t i = 0; i < node.GetChildCount(); i++) {
        VariableKeyLengthSizeEstimator child;
        node.GetChild(i)->Accept(child);
        total += child.GetSize();
    }
    m_size += total < kInlineLimit ? total : node.MaxKeyPartSize() + 5ull * node.GetChildCount();
}

void VariableKeyLengthEntryCounter::VisitDataNode(VariableKeyLengthDataTreeNode& node)
{
    if (node.GetEntryCount() > 0)
        m_count += static_cast<uint64_t>(node.GetEntryCount());
}

void VariableKeyLengthEntryCounter::VisitIndexNode(VariableKeyLengthIndexTreeNode& node)
{
    for (uint32_t i = 0; i < node.GetChildCount(); i++) {
        if (node.GetChild(i)->GetKeyChar() != 1)
            node.GetChild(i)->Accept(*this);
    }
}

void VariableKeyLengthClusterPlanner::VisitDataNode(VariableKeyLengthDataTreeNode& node)
{
    m_size = node.GetData().size();
}

void VariableKeyLengthClusterPlanner::VisitIndexNode(VariableKeyLengthIndexTreeNode& node)
{
    const uint64_t children = node.GetChildCount();
    node.ClearOutsourced();
    uint64_t size = children == 0 ? 0 : 5 * children - 1;
    uint64_t reserve = 5 * children;
    for (uint32_t i = 0; i < children; i++) {
        VariableKeyLengthClusterPlanner child(m_outsourced);
        node.GetChild(i)->Accept(child);
        if (size + child.GetSize() + reserve < kClusterLimit) {
            size += child.GetSize();
            reserve -= 5;
        } else {
            node.SetOutsourced(i, true);
            m_outsourced.push_back(node.GetChild(i));
        }
    }
    m_size = size;
}
