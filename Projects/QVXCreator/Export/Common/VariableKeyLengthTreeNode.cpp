#include "Projects/QVXCreator/Export/Common/VariableKeyLengthTreeNode.h"

#include "Projects/QVXCreator/Export/Common/VariableKeyLengthTreeVisitor.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBNameIndex.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

uint32_t VariableKeyLengthTreeNode::GetKeyChar() const
{
    if (m_shortcut)
        return 1;
    if (m_level == m_key.GetLength())
        return 0;
    if (m_level < 0 || m_level > m_key.GetLength()) {
        AssertionFailed("VariableKeyLengthTreeNode", 60);
        return 0;
    }
    return m_key.GetAt(m_level).Unicode();
}

void VariableKeyLengthDataTreeNode::Accept(VariableKeyLengthTreeVisitor& visitor)
{
    visitor.VisitDataNode(*this);
}

void VariableKeyLengthIndexTreeNode::Accept(VariableKeyLengthTreeVisitor& visitor)
{
    visitor.VisitIndexNode(*this);
}

void VariableKeyLengthIndexTreeNode::AddChild(std::unique_ptr<VariableKeyLengthTreeNode> child)
{
    m_children.push_back(std::move(child));
    m_outsourced.resize(m_children.size(), 0);
}

void VariableKeyLengthIndexTreeNode::SetOutsourced(uint32_t i, bool outsourced)
{
    m_outsourced.resize(m_children.size(), 0);
    if (i < m_outsourced.size())
        m_outsourced[i] = outsourced ? 1 : 0;
}

void VariableKeyLengthIndexTreeNode::SetChildOffset(uint32_t i, uint32_t offset)
{
    m_childOffsets.resize(m_children.size(), 0);
    if (i >= m_childOffsets.size()) {
        AssertionFailed("VariableKeyLengthIndexTreeNode", 100);
        return;
    }
    m_childOffsets[i] = offset;
}

uint32_t VariableKeyLengthIndexTreeNode::GetChildOffset(uint32_t i) const
{
    if (i >= m_childOffsets.size()) {
        AssertionFailed("VariableKeyLengthIndexTreeNode", 110);
        return 0;
    }
    return m_childOffsets[i];
}

uint32_t VariableKeyLengthIndexTreeNode::GetOwnSize() const
{
    if (m_childOffsets.size() != m_children.size()) {
        AssertionFailed("VariableKeyLengthIndexTreeNode", 120);
        return MaxKeyPartSize();
    }
    uint32_t size = 0;
    for (uint32_t i = 0; i < m_children.size(); i++) {
        const uint32_t character = m_children[i]->GetKeyChar();
        size += i == 0 ? OnBNameIndex::GetFirstEntrySize(m_childOffsets[i], character)
                       : OnBNameIndex::GetNextEntrySize(m_childOffsets[i], character);
    }
    return size;
}
