#pragma once

#include <cstdint>
#include <vector>

// An item of a B*-tree build: its key and a value (the leaf's payload for the leaf writer; a child
// offset above the leaves).
struct BTreeItem {
    uint32_t m_key = 0;
    uint32_t m_value = 0;
};

// Writes the nodes a BTreeBuilder makes, where it wants, and returns each node's file offset. The
// receiver keeps the offset of the last node written, which is the root once Build returns.
class BTreeNodeReceiver {
public:
    virtual ~BTreeNodeReceiver() { }
    // A leaf of count consecutive items (count is 0 for the one leaf of an empty tree).
    virtual uint32_t WriteLeafNode(const BTreeItem* items, uint32_t count) = 0;
    // An inner node (OnBBTreeSimpleInnerNode) of size bytes, 8 + 8 x its key count.
    virtual uint32_t WriteInnerNode(const uint8_t* node, uint32_t size) = 0;
};

// Bulk-loads a B*-tree bottom-up from all its items: the items sorted by key (unsigned), leaves of
// leafCapacity items in key order, then each level of inner nodes of up to fanOut children, the
// root last. Routing B*-tree 1024 / 372 / 8192, traffic-pattern trees 1024 / 682 / 8192.
class BTreeBuilder {
public:
    // receiver: not owned, must outlive Build. A fan-out whose node does not fit nodeSize, and a
    // capacity of 0, are reported to the assertion handler and taken as the largest that fits (1).
    // signedKeys: the keys are sorted as signed 32-bit values (the simplified B-trees' rule, which
    // their lookup shares), else as unsigned ones.
    BTreeBuilder(BTreeNodeReceiver* receiver, uint32_t fanOut, uint32_t leafCapacity, uint32_t nodeSize,
        bool signedKeys = false);

    // Sorts the items in place and writes the tree; returns its height (levels). A tree without
    // items is one empty leaf, height 1, so the root always names a node the reader can walk.
    uint32_t Build(BTreeItem* items, uint32_t count);

private:
    BTreeNodeReceiver* m_receiver;
    uint32_t m_fanOut;
    uint32_t m_leafCapacity;
    uint32_t m_nodeSize;
    bool m_signedKeys;
    std::vector<uint8_t> m_node;
};
