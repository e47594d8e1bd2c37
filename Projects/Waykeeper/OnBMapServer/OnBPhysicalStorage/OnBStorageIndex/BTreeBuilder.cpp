/*
 * Sorts the items, cuts them into leaves, then groups the nodes of each level under parents until
 * a single node is left. Children are written before their parent, because the parent stores the
 * offsets the receiver returned for them. Each written node passes up one entry, its smallest key
 * and its offset, and these entries are the input of the next level.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/BTreeBuilder.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBBTreeSimpleInnerNode.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <cstring>

BTreeBuilder::BTreeBuilder(
    BTreeNodeReceiver* receiver, uint32_t fanOut, uint32_t leafCapacity, uint32_t nodeSize, bool signedKeys)
    : m_receiver(receiver)
    , m_fanOut(fanOut)
    , m_leafCapacity(leafCapacity)
    , m_nodeSize(nodeSize)
    , m_signedKeys(signedKeys)
{
    // A node of n children takes 8 + 8 x (n - 1) = 8n bytes, so 8192 bytes hold at most 1024
    // children.
    const uint32_t largestFanOut = nodeSize >= 8 ? nodeSize / 8 : 1;
    if (fanOut < 2 || fanOut > largestFanOut) {
        WK_ASSERTION_FAILED();
        m_fanOut = std::max<uint32_t>(2, largestFanOut);
    }
    if (leafCapacity == 0) {
        WK_ASSERTION_FAILED();
        m_leafCapacity = 1;
    }
    // Sized for the fan-out as well, since the minimum of 2 children needs 16 bytes even when
    // nodeSize is smaller.
    m_node.assign(std::max<uint32_t>(nodeSize, 8 * m_fanOut), 0);
}

uint32_t BTreeBuilder::Build(BTreeItem* items, uint32_t count)
{
    if (count == 0 || items == nullptr) {
        // The items may be null here, so a receiver must not read them when the count is 0.
        m_receiver->WriteLeafNode(items, 0);
        return 1;
    }
    // The leaves and separator keys follow this order, so a lookup must compare keys the same way:
    // 0xFFFFFFFF sorts first as signed, last as unsigned.
    if (m_signedKeys)
        std::sort(items, items + count, [](const BTreeItem& a, const BTreeItem& b) {
            return static_cast<int32_t>(a.m_key) < static_cast<int32_t>(b.m_key);
        });
    else
        std::sort(items, items + count, [](const BTreeItem& a, const BTreeItem& b) { return a.m_key < b.m_key; });
    std::vector<BTreeItem> level;
    for (uint32_t start = 0; start < count; start += m_leafCapacity) {
        const uint32_t n = std::min(m_leafCapacity, count - start);
        BTreeItem entry;
        entry.m_key = items[start].m_key;
        entry.m_value = m_receiver->WriteLeafNode(items + start, n);
        level.push_back(entry);
    }
    uint32_t height = 1;
    // For example, 1000 items at 372 per leaf give 3 leaves, then one inner node with 2 keys, and
    // a height of 2.
    while (level.size() > 1) {
        std::vector<BTreeItem> upper;
        for (size_t start = 0; start < level.size(); start += m_fanOut) {
            const uint32_t n = static_cast<uint32_t>(std::min<size_t>(m_fanOut, level.size() - start));
            // One buffer serves every inner node, so it is cleared of the node before, and the
            // receiver has to use the bytes during the call.
            std::fill(m_node.begin(), m_node.end(), 0);
            uint8_t* node = m_node.data();
            // Child 0 has no key in the node; its key goes up in the entry for the level above. A
            // last group of one child gives a node without keys.
            OnBBTreeSimpleInnerNode::SetKeyCount(node, n - 1);
            OnBBTreeSimpleInnerNode::SetChild(node, 0, level[start].m_value);
            for (uint32_t i = 1; i < n; i++) {
                OnBBTreeSimpleInnerNode::SetKey(node, i, level[start + i].m_key);
                OnBBTreeSimpleInnerNode::SetChild(node, i, level[start + i].m_value);
            }
            BTreeItem entry;
            entry.m_key = level[start].m_key;
            entry.m_value = m_receiver->WriteInnerNode(node, OnBBTreeSimpleInnerNode::GetSize(node));
            upper.push_back(entry);
        }
        level.swap(upper);
        height++;
    }
    return height;
}
