#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>
#include <memory>
#include <vector>

class VariableKeyLengthTreeVisitor;

// A node of a name index tree. Its key is the key of the item it was made from; its level is the
// position in that key of the character that tells the node apart from its siblings. A shortcut
// node (a data node that repeats one heavy entry near the root) has the key character 1.
class VariableKeyLengthTreeNode {
public:
    VariableKeyLengthTreeNode(const ZtString& key, int32_t level, bool shortcut)
        : m_key(key)
        , m_level(level)
        , m_shortcut(shortcut)
    {
    }
    virtual ~VariableKeyLengthTreeNode() { }
    VariableKeyLengthTreeNode(const VariableKeyLengthTreeNode&) = delete;
    VariableKeyLengthTreeNode& operator=(const VariableKeyLengthTreeNode&) = delete;

    virtual void Accept(VariableKeyLengthTreeVisitor& visitor) = 0;
    virtual uint32_t GetOwnSize() const = 0;
    virtual uint32_t GetOwnSizeWithReferences() const = 0;

    // 1 for a shortcut, 0 when the key has exactly level characters, else the key's character at
    // level (a level beyond the key is reported and gives 0).
    uint32_t GetKeyChar() const;
    const ZtString& GetKey() const { return m_key; }
    int32_t GetLevel() const { return m_level; }
    bool IsShortcut() const { return m_shortcut; }

private:
    ZtString m_key;
    int32_t m_level;
    bool m_shortcut;
};

// A leaf: the finished record of an item.
class VariableKeyLengthDataTreeNode : public VariableKeyLengthTreeNode {
public:
    VariableKeyLengthDataTreeNode(
        const ZtString& key, int32_t level, bool shortcut, std::vector<uint8_t> data, int32_t entryCount)
        : VariableKeyLengthTreeNode(key, level, shortcut)
        , m_data(std::move(data))
        , m_entryCount(entryCount)
    {
    }

    void Accept(VariableKeyLengthTreeVisitor& visitor) override;
    uint32_t GetOwnSize() const override { return static_cast<uint32_t>(m_data.size()); }
    uint32_t GetOwnSizeWithReferences() const override { return GetOwnSize(); }

    const std::vector<uint8_t>& GetData() const { return m_data; }
    int32_t GetEntryCount() const { return m_entryCount; }

private:
    std::vector<uint8_t> m_data;
    int32_t m_entryCount;
};

// An inner node. It owns its children, in the order the builder added them; the cluster planner
// marks the children that become clusters of their own, and the writer records each child's offset
// within the node's data part.
class VariableKeyLengthIndexTreeNode : public VariableKeyLengthTreeNode {
public:
    using VariableKeyLengthTreeNode::VariableKeyLengthTreeNode;

    void Accept(VariableKeyLengthTreeVisitor& visitor) override;
    // The exact size of the key part from the recorded child offsets (reported when they are not
    // recorded for every child).
    uint32_t GetOwnSize() const override;
    uint32_t GetOwnSizeWithReferences() const override { return GetOwnSize() + 5 * GetChildCount(); }
    // The key part's size at most: 5 per child, less one (entry 0's offset is always 0).
    uint32_t MaxKeyPartSize() const { return GetChildCount() == 0 ? 0 : 5 * GetChildCount() - 1; }

    void AddChild(std::unique_ptr<VariableKeyLengthTreeNode> child);
    uint32_t GetChildCount() const { return static_cast<uint32_t>(m_children.size()); }
    VariableKeyLengthTreeNode* GetChild(uint32_t i) const { return m_children[i].get(); }

    bool IsOutsourced(uint32_t i) const { return i < m_outsourced.size() && m_outsourced[i] != 0; }
    void SetOutsourced(uint32_t i, bool outsourced);
    void ClearOutsourced() { m_outsourced.assign(m_children.size(), 0); }

    // The offset of child i within the data part; SetChildOffset sizes the offsets to the children
    // first, GetChildOffset reports an index outside them and gives 0.
    void SetChildOffset(uint32_t i, uint32_t offset);
    uint32_t GetChildOffset(uint32_t i) const;

private:
    std::vector<std::unique_ptr<VariableKeyLengthTreeNode>> m_children;
    std::vector<uint8_t> m_outsourced;
    std::vector<uint32_t> m_childOffsets;
};
