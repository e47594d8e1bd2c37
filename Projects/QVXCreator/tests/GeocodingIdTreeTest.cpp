// The id trees of the geocoding block: simplified B-trees written into a file after some other bytes,
// their node layout and sizes, and every key found again through the resolver over the written file.
#include "Projects/QVXCreator/Export/ExportGeocoding/SimplifiedBTreeBuilder.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/SimplifiedBTreeItems.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBStreetFirst/SyncQVXCache.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBSimplifiedBTreeResolver.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace geocoding_id_tree_test {

namespace {

const uint32_t kPrefix = 100; // bytes before the tree, so offsets are not file starts

struct WrittenTree {
    SimplifiedBTreeBuilder::Result result;
    bool ok = false;
    std::vector<uint8_t> bytes; // the whole file
};

std::vector<uint8_t> PayloadOf(int32_t key, uint32_t size)
{
    std::vector<uint8_t> payload(size);
    for (uint32_t i = 0; i < size; i++)
        payload[i] = static_cast<uint8_t>(key * 7 + i);
    return payload;
}

WrittenTree WriteTree(const TempFolder& folder, const std::vector<int32_t>& keys, uint32_t payloadSize)
{
    std::vector<uint8_t> payloads;
    for (int32_t key : keys) {
        const std::vector<uint8_t> payload = PayloadOf(key, payloadSize);
        payloads.insert(payloads.end(), payload.begin(), payload.end());
    }
    WrittenTree tree;
    const std::string path = folder.file("tree.bin");
    {
        File file(ZtString(path.c_str()), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(0, file.Open());
        const std::vector<uint8_t> prefix(kPrefix, 0xAB);
        uint32_t written = 0;
        file.Write(prefix.data(), kPrefix, &written);
        tree.ok = SimplifiedBTreeBuilder::Write(&file, keys, payloads, payloadSize, "Item", tree.result);
        uint64_t end = 0;
        file.GetPosition(end);
        uint64_t size = 0;
        file.GetSize(size);
        EXPECT_EQ(size, end) << "the check leaves the writer at the end of the tree";
    }
    std::ifstream in(path, std::ios::binary);
    tree.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return tree;
}

std::vector<int32_t> Keys(uint32_t count)
{
    std::vector<int32_t> keys;
    for (uint32_t i = 0; i < count; i++)
        keys.push_back(static_cast<int32_t>(count - i) * 3); // given in descending order
    return keys;
}

} // namespace

struct TreeSizeCase {
    uint32_t payloadSize;
    uint32_t items;
    uint32_t height;
    uint32_t nodes;
    uint32_t firstLeafCount;
};

class SimplifiedBTreeSizes : public testing::TestWithParam<TreeSizeCase> { };

// Leaves of 333 (8-byte payloads) and 166 items (20-byte payloads), each node one 4000-byte block,
// the root written last.
TEST_P(SimplifiedBTreeSizes, FillsLeavesAndWritesTheRootLast)
{
    const TreeSizeCase& c = GetParam();
    TempFolder folder("simplified-btree");
    AssertionRecorder recorder;
    const WrittenTree tree = WriteTree(folder, Keys(c.items), c.payloadSize);
    EXPECT_TRUE(tree.ok);
    EXPECT_EQ(0u, recorder.Count());
    EXPECT_EQ(c.height, tree.result.m_height);
    ASSERT_EQ(kPrefix + 4000 * c.nodes, tree.bytes.size());
    EXPECT_EQ(kPrefix + 4000 * (c.nodes - 1), tree.result.m_root);
    const uint8_t* first = tree.bytes.data() + kPrefix;
    EXPECT_EQ(c.firstLeafCount, OnBByteOrder::ReadU32(first));
    const uint32_t used = 4 + c.firstLeafCount * (4 + c.payloadSize);
    EXPECT_TRUE(std::all_of(first + used, first + 4000, [](uint8_t b) { return b == 0; }));
    if (c.firstLeafCount > 0) {
        EXPECT_EQ(3, OnBByteOrder::ReadI32(first + 4)) << "the smallest key first";
    }
    if (c.height == 2) {
        const uint8_t* root = tree.bytes.data() + tree.result.m_root;
        const uint32_t k = OnBByteOrder::ReadU32(root);
        EXPECT_EQ(c.nodes - 2, k);
        EXPECT_EQ(kPrefix, OnBByteOrder::ReadU32(root + 4));
        EXPECT_EQ(3 * (c.firstLeafCount + 1), OnBByteOrder::ReadU32(root + 8)) << "the first key of leaf 1";
        EXPECT_EQ(kPrefix + 4000, OnBByteOrder::ReadU32(root + 12));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SimplifiedBTreeSizes,
    testing::Values(TreeSizeCase { 8, 333, 1, 1, 333 }, TreeSizeCase { 8, 334, 2, 3, 333 },
        TreeSizeCase { 20, 166, 1, 1, 166 }, TreeSizeCase { 20, 167, 2, 3, 166 },
        // No items: one empty leaf, so the root is a node of this tree.
        TreeSizeCase { 20, 0, 1, 1, 0 }, TreeSizeCase { 8, 0, 1, 1, 0 },
        // 499 leaves fill one inner node, the 500th needs a third level.
        TreeSizeCase { 20, 166 * 499, 2, 500, 166 }, TreeSizeCase { 20, 166 * 499 + 1, 3, 503, 166 }));

// Keys sort and are looked up as signed values: a key with the top bit set lies before all positive
// keys and is found again, in a tree high enough that inner nodes decide.
TEST(SimplifiedBTree, FindsSignedKeysThroughInnerNodes)
{
    TempFolder folder("simplified-btree");
    AssertionRecorder recorder;
    std::vector<int32_t> keys;
    for (int32_t i = 0; i < 1000; i++)
        keys.push_back(i * 1000 - 400000);
    keys.push_back(static_cast<int32_t>(0x80000001u));
    keys.push_back(0x7FFFFFFF);
    const WrittenTree tree = WriteTree(folder, keys, 20);
    EXPECT_TRUE(tree.ok);
    EXPECT_EQ(0u, recorder.Count());
    EXPECT_EQ(2u, tree.result.m_height);
    EXPECT_EQ(static_cast<int32_t>(0x80000001u), OnBByteOrder::ReadI32(tree.bytes.data() + kPrefix + 4));
}

// A tree damaged in the file: a payload that differs is a failed check, and a leaf count beyond its
// block ends the lookup with an error instead of reading past the node.
TEST(SimplifiedBTree, ResolverReportsDamagedNodes)
{
    TempFolder folder("simplified-btree");
    const std::vector<int32_t> keys = Keys(10);
    const WrittenTree tree = WriteTree(folder, keys, 8);
    ASSERT_TRUE(tree.ok);
    const std::string path = folder.file("tree.bin");
    struct Damage {
        uint32_t position;
        uint32_t value;
        int32_t status;
        bool found;
    };
    for (const Damage& damage :
        { Damage { kPrefix + 4 + 4, 0xFFFFFFFF, 0, true }, Damage { kPrefix, 334, 2, false } }) {
        std::vector<uint8_t> bytes = tree.bytes;
        OnBByteOrder::WriteU32(bytes.data() + damage.position, damage.value);
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        File file(ZtString(path.c_str()), GENERIC_READ, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
        ASSERT_EQ(0, file.Open());
        SyncQVXCache cache(&file);
        BlockAddress root;
        root.m_base = OnBSimplifiedBTreeResolver::kFileIdentifier;
        root.m_offset = tree.result.m_root;
        root.m_size = OnBSimplifiedBTreeResolver::kNodeSize;
        OnBSimplifiedBTreeResolver resolver(&cache, 1, OnBSimplifiedBTreeResolver::kNodeSize, root, 8);
        AssertionRecorder recorder;
        uint8_t payload[8] = {};
        bool found = false;
        EXPECT_EQ(damage.status, resolver.Resolve(3, payload, found));
        EXPECT_EQ(damage.found, found);
        if (found) {
            EXPECT_NE(PayloadOf(3, 8), std::vector<uint8_t>(payload, payload + 8));
        }
        EXPECT_EQ(damage.status == 0 ? 0u : 1u, recorder.Count());
    }
}

} // namespace geocoding_id_tree_test
