// The routing index nodes and the B*-tree bulk loader: tree shapes by item count, the entries'
// flag bits beside their ids, and the supra routing cluster index records.
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigRouting.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigTrafficPattern.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/BTreeBuilder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBBTreeRoutingLeafNode.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBBTreeSimpleInnerNode.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBBTreeTrafficPatternLeafNode.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBRTreeRoutingEntry.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBSupraRoutingClusterIndex.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace routing_index_test {

namespace {

// Records the nodes a build writes: each leaf's item count and first key, each inner node's keys
// and children; offsets count nodes from 1.
class NodeLog : public BTreeNodeReceiver {
public:
    // With K keys a node has K + 1 children: child 0 stands before key 1 and has no key of its
    // own, so children is one element longer than keys.
    struct Inner {
        std::vector<uint32_t> keys; // key 1..K
        std::vector<uint32_t> children;
    };
    // The returned number stands for the node's offset, and the builder puts it into the parent's
    // child list. Leaves and inner nodes draw from the same counter, so the numbers also show the
    // order in which the nodes were written.
    uint32_t WriteLeafNode(const BTreeItem* items, uint32_t count) override
    {
        leaves.push_back(count);
        // An empty leaf has no first key, so 0 is logged and firstKeys stays aligned with leaves.
        firstKeys.push_back(count > 0 ? items[0].m_key : 0);
        // Neighbours must rise strictly, so a duplicate key clears the flag too. The check stays
        // inside one leaf and does not compare the last key of a leaf with the first of the next.
        for (uint32_t i = 1; i < count; i++)
            sorted = sorted && items[i - 1].m_key < items[i].m_key;
        return ++nodes;
    }
    uint32_t WriteInnerNode(const uint8_t* node, uint32_t size) override
    {
        Inner inner;
        const uint32_t k = OnBBTreeSimpleInnerNode::GetKeyCount(node);
        // Eight bytes plus eight per key: a node with one key takes 16 bytes, and one with 1023
        // keys and 1024 children takes exactly 8192.
        EXPECT_EQ(size, 8 + 8 * k);
        inner.children.push_back(OnBBTreeSimpleInnerNode::GetChild(node, 0));
        for (uint32_t i = 1; i <= k; i++) {
            inner.keys.push_back(OnBBTreeSimpleInnerNode::GetKey(node, i));
            inner.children.push_back(OnBBTreeSimpleInnerNode::GetChild(node, i));
        }
        inners.push_back(inner);
        return ++nodes;
    }
    std::vector<uint32_t> leaves, firstKeys;
    std::vector<Inner> inners;
    uint32_t nodes = 0;
    bool sorted = true;
};

} // namespace

TEST(BTreeBuilder, TreeShapesByItemCount)
{
    struct Case {
        uint32_t count, leafCapacity;
        // The height counts the leaf level, so a lone leaf has height 1 and no inner node.
        uint32_t height, leaves, inners;
    };
    // The rows come in pairs around a limit. 1024 * 372 items fill 1024 leaves, which one inner
    // node can still hold. One item more makes 1025 leaves, which need two inner nodes and a root
    // above them: 3 inner nodes and height 3.
    const Case cases[] = {
        { 0, 372, 1, 1, 0 }, // one empty leaf: the root names a node a reader can walk
        { 1, 372, 1, 1, 0 },
        { 372, 372, 1, 1, 0 },
        { 373, 372, 2, 2, 1 },
        { 682, 682, 1, 1, 0 },
        { 683, 682, 2, 2, 1 },
        { 1024 * 372, 372, 2, 1024, 1 },
        { 1024 * 372 + 1, 372, 3, 1025, 3 },
    };
    for (const Case& c : cases) {
        NodeLog log;
        BTreeBuilder builder(&log, 1024, c.leafCapacity, 8192);
        std::vector<BTreeItem> items(c.count);
        // Keys in descending order: the build sorts them.
        for (uint32_t i = 0; i < c.count; i++) {
            // Doubling the distance from the end gives distinct, even keys, for example 6, 4, 2
            // for three items, so the strict order test in NodeLog can hold once they are sorted.
            items[i].m_key = 2 * (c.count - i);
            items[i].m_value = i;
        }
        EXPECT_EQ(builder.Build(items.data(), c.count), c.height) << c.count;
        EXPECT_EQ(log.leaves.size(), c.leaves) << c.count;
        EXPECT_EQ(log.inners.size(), c.inners) << c.count;
        EXPECT_TRUE(log.sorted) << c.count;
    }
    // 373: leaves of 372 and 1, one inner node with K = 1 whose key is the second leaf's first key.
    NodeLog log;
    BTreeBuilder builder(&log, 1024, 372, 8192);
    std::vector<BTreeItem> items(373);
    for (uint32_t i = 0; i < 373; i++)
        items[i].m_key = 0x800000u + i; // unsigned order
    builder.Build(items.data(), 373);
    // Leaves are filled to capacity from the front, and the rest goes into the last one; the items
    // are not spread evenly over both leaves.
    EXPECT_EQ(log.leaves, (std::vector<uint32_t> { 372, 1 }));
    ASSERT_EQ(log.inners.size(), 1u);
    EXPECT_EQ(log.inners[0].keys, (std::vector<uint32_t> { 0x800000u + 372 }));
    // The leaves got numbers 1 and 2 because they are written before their parent, which needs
    // their offsets.
    EXPECT_EQ(log.inners[0].children, (std::vector<uint32_t> { 1, 2 }));
}

// The cases show three separate bits in byte 19: 0x01 for routing, 0x02 for guidance and 0x08 for
// additional clusters, so all three together give 0x0B.
TEST(OnBRTreeRoutingEntry, FlagsKeepTheIdAndTheIdKeepsTheFlags)
{
    struct Case {
        bool routing, guidance, additional;
        uint8_t top;
    };
    const Case cases[] = {
        { true, true, false, 0x03 },
        { true, true, true, 0x0B },
        { false, true, false, 0x02 },
        { false, false, true, 0x08 },
    };
    for (const Case& c : cases) {
        uint8_t entry[32] = {};
        OnBRTreeRoutingEntry::SetRoutingCompressed(entry, c.routing);
        OnBRTreeRoutingEntry::SetGuidanceCompressed(entry, c.guidance);
        OnBRTreeRoutingEntry::SetHasAdditionalClusters(entry, c.additional);
        // This id is 0xFFFFFF, all 24 bits set. Writing it after the flags shows that the id does
        // not overwrite them, and reading it back shows that no flag leaks into the id.
        OnBRTreeRoutingEntry::SetClusterId(entry, (7u << 21) | 0x1FFFFF);
        EXPECT_EQ(entry[19], c.top);
        EXPECT_EQ(OnBRTreeRoutingEntry::GetClusterId(entry), (7u << 21) | 0x1FFFFF);
    }
    uint8_t entry[32] = {};
    // BoundingRect takes left, top, right, bottom. The negative left and bottom values check that
    // the sign survives storing.
    OnBRTreeRoutingEntry::SetRect(entry, BoundingRect(-5, 40, 30, -20));
    EXPECT_TRUE(OnBRTreeRoutingEntry::GetRect(entry) == BoundingRect(-5, 40, 30, -20));
    // 0xFFFF is the largest size 16 bits can hold, and the guidance offset below has its top bit
    // set, so it must come back as an unsigned 32-bit value.
    OnBRTreeRoutingEntry::SetRoutingCluster(entry, 0x12345678, 0xFFFF);
    OnBRTreeRoutingEntry::SetGuidanceCluster(entry, 0x9ABCDEF0, 17);
    EXPECT_EQ(OnBRTreeRoutingEntry::GetRoutingOffset(entry), 0x12345678u);
    EXPECT_EQ(OnBRTreeRoutingEntry::GetRoutingSize(entry), 0xFFFFu);
    EXPECT_EQ(OnBRTreeRoutingEntry::GetGuidanceOffset(entry), 0x9ABCDEF0u);
    EXPECT_EQ(OnBRTreeRoutingEntry::GetGuidanceSize(entry), 17u);
    // A stored size beyond its 16 bits is reported, never silently wrapped.
    AssertionRecorder assertions;
    OnBRTreeRoutingEntry::SetRoutingCluster(entry, 0, 0x10000);
    EXPECT_GE(assertions.Count(), 1u);
}

TEST(OnBBTreeRoutingEntry, KeyFlagsAndSections)
{
    OnBFormatConfigRouting routing;
    routing.m_routingBTreeNodeHeaderSize = 4;
    routing.m_routingBTreeEntrySize = 22;
    std::vector<uint8_t> node(8192, 0);
    OnBBTreeRoutingLeafNode::SetCount(node.data(), 372);
    // 4 + 372 * 22 = 8188 bytes. One more entry would need 8210 and no longer fit into 8192, which
    // is where the leaf capacity of 372 comes from.
    EXPECT_EQ(OnBBTreeRoutingLeafNode::GetSize(node.data(), routing), 8188u);
    uint8_t* entry = OnBBTreeRoutingLeafNode::GetEntry(node.data(), routing, 371);
    // The key is written first and the three clusters after it, because each true argument sets a
    // bit in byte 3, right behind the 24-bit key. Reading the key afterwards proves that it was
    // left alone.
    OnBBTreeRoutingEntry::SetKey(entry, 0xABCDEF);
    OnBBTreeRoutingEntry::SetRoutingCluster(entry, 1000, 200, true);
    OnBBTreeRoutingEntry::SetGuidanceCluster(entry, 2000, 300, true);
    OnBBTreeRoutingEntry::SetRoadNameCluster(entry, 3000, 400, true);
    EXPECT_EQ(OnBBTreeRoutingEntry::GetKey(entry), 0xABCDEFu);
    EXPECT_EQ(entry[3], 0x07);
    EXPECT_EQ(OnBBTreeRoutingEntry::GetRoadNameOffset(entry), 3000u);
    EXPECT_EQ(OnBBTreeRoutingEntry::GetRoadNameSize(entry), 400u);
    EXPECT_EQ(OnBBTreeRoutingEntry::GetGuidanceOffset(entry), 2000u);
    AssertionRecorder assertions;
    // Valid indexes run from 0 to 371, so 372 is the first one outside. 0x1000000 is likewise the
    // first value that needs a 25th bit.
    OnBBTreeRoutingLeafNode::GetEntry(node.data(), routing, 372);
    OnBBTreeRoutingEntry::SetKey(entry, 0x1000000);
    EXPECT_EQ(assertions.Count(), 2u) << "an index beyond the count and a key beyond 24 bits";
}

TEST(OnBSupraRoutingClusterIndex, RecordsInTheDatabaseOrder)
{
    OnBFormatConfigRouting routing;
    routing.m_supraClusterIndexHeaderSize = 4;
    routing.m_supraClusterIndexEntrySize = 28;
    std::vector<uint8_t> index(4 + 2 * 28, 0);
    OnBSupraRoutingClusterIndex::SetCount(index.data(), 2);
    EXPECT_EQ(OnBSupraRoutingClusterIndex::GetSize(index.data(), routing), 60u);
    // Record 1 is used instead of 0 so that the entry size counts: it starts at byte 4 + 28 = 32.
    // The two high bits in the id have to come back unchanged.
    OnBSupraRoutingClusterIndex::SetRecord(index.data(), routing, 1, BoundingRect(1, 40, 30, 2), 5 | 0xC00000, 77, 88);
    // Left, bottom, right, top as the database holds them.
    EXPECT_EQ(index[4 + 28], 1);
    EXPECT_EQ(index[4 + 28 + 4], 2);
    EXPECT_EQ(index[4 + 28 + 8], 30);
    EXPECT_EQ(index[4 + 28 + 12], 40);
    BoundingRect rect;
    uint32_t id = 0, offset = 0, size = 0;
    OnBSupraRoutingClusterIndex::GetRecord(index.data(), routing, 1, rect, id, offset, size);
    EXPECT_TRUE(rect == BoundingRect(1, 40, 30, 2));
    EXPECT_EQ(id, 0xC00005u);
    EXPECT_EQ(offset, 77u);
    EXPECT_EQ(size, 88u);
}

TEST(OnBBTreeTrafficPatternLeafNode, SixHundredEightyTwoEntriesFillOneNode)
{
    OnBFormatConfigTrafficPattern patterns;
    std::vector<uint8_t> node(8192, 0);
    OnBBTreeTrafficPatternLeafNode::SetCount(node.data(), 682);
    // 4 + 682 * 12 = 8188 bytes, so entry 683 would pass the end of an 8192-byte node. The format
    // values are used as the config object is constructed.
    EXPECT_EQ(OnBBTreeTrafficPatternLeafNode::GetSize(node.data(), patterns), 8188u);
    uint8_t* entry = OnBBTreeTrafficPatternLeafNode::GetEntry(node.data(), patterns, 681);
    OnBBTreeTrafficPatternEntry::SetKey(entry, 0xC7FFFF);
    // Both numbers are above 65535, so offset and size each need more than 16 bits here, unlike
    // the sizes in OnBRTreeRoutingEntry.
    OnBBTreeTrafficPatternEntry::SetCluster(entry, 123456, 654321);
    EXPECT_EQ(OnBBTreeTrafficPatternEntry::GetKey(entry), 0xC7FFFFu);
    EXPECT_EQ(OnBBTreeTrafficPatternEntry::GetOffset(entry), 123456u);
    EXPECT_EQ(OnBBTreeTrafficPatternEntry::GetSize(entry), 654321u);
}

} // namespace routing_index_test
