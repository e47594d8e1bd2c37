/*
 * Builds R-trees into memory and checks their shape, the order of their entries and the results of
 * queries on them. The builder hands each finished node to MemoryReceiver, which stores a copy and
 * returns a reference that parent nodes then carry. Children are written before their parents, so
 * the last reference returned is the root, and queries start there. Entries keep their rectangles
 * as left, bottom, right, top, whereas inner nodes store left, top, right, bottom, and the code
 * that reads nodes has to respect the difference.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/RTreeBuilder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace r_tree_builder_test {

namespace {

// Keeps the nodes in memory: references are 1 + leaf index for leaves and 0x80000000 | node index
// for inner nodes, so a query can walk the tree from its root.
class MemoryReceiver : public RTreeNodeReceiver {
public:
    std::vector<std::vector<RTreeEntry>> leaves;
    std::vector<std::vector<uint8_t>> inner;
    // Reference of the node written last, which is the root once Build returns; it stays 0 while
    // nothing has been written, as leaf references start at 1.
    uint32_t lastRef = 0;

    uint32_t WriteLeaf(const RTreeEntry* entries, uint32_t count) override
    {
        leaves.emplace_back(entries, entries + count);
        return lastRef = static_cast<uint32_t>(leaves.size());
    }
    uint32_t WriteInnerNode(const uint8_t* node) override
    {
        // The node's byte size follows from the child count in its first four bytes.
        inner.emplace_back(node, node + RTreeLeafSize(node));
        return lastRef = 0x80000000u | static_cast<uint32_t>(inner.size() - 1);
    }

    // The payloads of the input entries whose rectangles overlap the query (x0, y0, x1, y1).
    void Query(uint32_t ref, const RTreeEntry& q, std::set<uint32_t>& found) const
    {
        // The top bit tells the two kinds of reference apart. The rest is a leaf number counted
        // from 1 or an inner node index counted from 0, hence the -1 for leaves only.
        if ((ref & 0x80000000u) == 0) {
            for (const RTreeEntry& e : leaves[ref - 1])
                if (e.x0 <= q.x1 && q.x0 <= e.x1 && e.y0 <= q.y1 && q.y0 <= e.y1)
                    found.insert(e.ref);
            return;
        }
        const std::vector<uint8_t>& node = inner[ref & 0x7FFFFFFFu];
        const uint32_t n = OnBByteOrder::ReadU32(node.data());
        for (uint32_t i = 0; i < n; i++) {
            // After the 4-byte count, each child takes 20 bytes: four coordinates and a reference.
            // Child 1 therefore starts at byte 24.
            const uint8_t* child = node.data() + 4 + 20 * i;
            const int32_t left = OnBByteOrder::ReadI32(child), top = OnBByteOrder::ReadI32(child + 4);
            const int32_t right = OnBByteOrder::ReadI32(child + 8), bottom = OnBByteOrder::ReadI32(child + 12);
            // Bounds are inclusive, as in the leaf test, so rectangles that merely touch overlap.
            // A stricter test here would skip subtrees holding entries the leaf test accepts.
            if (left <= q.x1 && q.x0 <= right && bottom <= q.y1 && q.y0 <= top)
                Query(OnBByteOrder::ReadU32(child + 16), q, found);
        }
    }
};

// Scatters entries without randomness, so two calls with the same arguments give equal input.
// Entry 1 lands at column 919, row 729. Both factors share no divisor with 1000, so the first 1000
// entries have distinct places; after that places repeat with new refs, and entry 1000 has the
// same rectangle as entry 0.
std::vector<RTreeEntry> Grid(uint32_t count, int32_t dx, int32_t dy)
{
    std::vector<RTreeEntry> entries;
    for (uint32_t i = 0; i < count; i++) {
        RTreeEntry e;
        e.x0 = static_cast<int32_t>((i * 7919) % 1000) * dx;
        e.y0 = static_cast<int32_t>((i * 104729) % 1000) * dy;
        e.x1 = e.x0 + dx;
        e.y1 = e.y0 + dy;
        e.ref = i;
        entries.push_back(e);
    }
    return entries;
}

} // namespace

TEST(RTreeBuilder, LevelsAndLeafSizes)
{
    struct Case {
        // Height counts the leaf level: a single leaf is its own root at height 1, and an empty
        // input gives height 0 with no nodes at all.
        uint32_t count, capacity, height;
        std::vector<size_t> leafSizes;
        size_t innerNodes;
    };
    const Case cases[] = {
        { 409, 409, 1, { 409 }, 0 },
        { 1000, 100, 2, std::vector<size_t>(10, 100), 1 },
        { 250, 100, 2, { 100, 100, 50 }, 1 },
        { 1, 10, 1, { 1 }, 0 },
        { 0, 10, 0, {}, 0 },
        // 500 leaves of one entry: two levels of inner nodes above them (409 + 91, then the root).
        { 500, 1, 3, std::vector<size_t>(500, 1), 3 },
    };
    for (const Case& c : cases) {
        MemoryReceiver receiver;
        RTreeBuilder builder(&receiver, c.capacity);
        std::vector<RTreeEntry> entries = Grid(c.count, 3, 5);
        EXPECT_EQ(builder.Build(entries.data(), c.count), c.height) << c.count << "/" << c.capacity;
        std::vector<size_t> sizes;
        for (const auto& leaf : receiver.leaves)
            sizes.push_back(leaf.size());
        EXPECT_EQ(sizes, c.leafSizes) << c.count << "/" << c.capacity;
        EXPECT_EQ(receiver.inner.size(), c.innerNodes) << c.count << "/" << c.capacity;
        if (c.height >= 2) {
            EXPECT_TRUE(receiver.lastRef & 0x80000000u) << "the root is the last node written";
        }
        // Reusable: a second build gives the same tree.
        MemoryReceiver again;
        RTreeBuilder second(&again, c.capacity);
        std::vector<RTreeEntry> copy = Grid(c.count, 3, 5);
        EXPECT_EQ(second.Build(copy.data(), c.count), c.height);
        // The first receiver now holds the nodes of both builds, so its leaf sizes and node count
        // had to be compared before this call.
        EXPECT_EQ(builder.Build(copy.data(), c.count), c.height);
    }
}

TEST(RTreeBuilder, WideEntriesAreCutAlongX)
{
    // 1000 units wide, 10 high: every leaf holds a run of x.
    std::vector<RTreeEntry> entries;
    for (int32_t i = 0; i < 400; i++)
        entries.push_back(
            RTreeEntry { i * 1000 / 400, i % 10, i * 1000 / 400 + 1, i % 10 + 1, static_cast<uint32_t>(i) });
    // Reversed so that the x order found in the leaves must come from the builder and not from the
    // input.
    std::reverse(entries.begin(), entries.end());
    MemoryReceiver receiver;
    RTreeBuilder builder(&receiver, 100);
    EXPECT_EQ(builder.Build(entries.data(), 400), 2u);
    ASSERT_EQ(receiver.leaves.size(), 4u);
    for (size_t leaf = 0; leaf < 4; leaf++) {
        // Refs were numbered by ascending x, and the left edges are all different (2.5 units apart
        // before rounding down). With 100 entries to a leaf, leaf 0 must hold refs 0 to 99, leaf 1
        // refs 100 to 199, and so on.
        for (const RTreeEntry& e : receiver.leaves[leaf])
            EXPECT_EQ(e.ref / 100, leaf) << "entry " << e.ref << " lies in x order";
    }
    // The root's children carry their bounding rectangles as left, top, right, bottom.
    const std::vector<uint8_t>& root = receiver.inner.back();
    EXPECT_EQ(OnBByteOrder::ReadU32(root.data()), 4u);
    EXPECT_EQ(OnBByteOrder::ReadI32(root.data() + 4), 0);
    // Top comes second in a node: the first child's entries have y1 up to 9 + 1 = 10, and their
    // lowest y0 is 0.
    EXPECT_EQ(OnBByteOrder::ReadI32(root.data() + 8), 10) << "top";
    EXPECT_EQ(OnBByteOrder::ReadI32(root.data() + 16), 0) << "bottom";
}

TEST(RTreeBuilder, QueriesFindExactlyTheOverlappingEntries)
{
    for (uint32_t capacity : { 7u, 100u, 409u }) {
        std::vector<RTreeEntry> entries = Grid(20000, 11, 7);
        // Taken before Build, which gets the array itself, so the expected results do not depend
        // on what happens to that array.
        const std::vector<RTreeEntry> original = entries;
        MemoryReceiver receiver;
        RTreeBuilder builder(&receiver, capacity);
        const uint32_t height = builder.Build(entries.data(), static_cast<uint32_t>(entries.size()));
        EXPECT_GE(height, 2u);
        // The grid spans 0 to 11000 in x and 0 to 7000 in y. The queries cover a corner, a small
        // inner area, a region wholly outside that must find nothing, and the whole grid.
        const RTreeEntry queries[] = { { 0, 0, 500, 500, 0 }, { 3000, 2000, 3300, 2100, 0 }, { -100, -100, -1, -1, 0 },
            { 0, 0, 20000, 20000, 0 } };
        for (const RTreeEntry& q : queries) {
            std::set<uint32_t> found;
            receiver.Query(receiver.lastRef, q, found);
            std::set<uint32_t> expected;
            // A plain scan with the same overlap test gives the reference result, so both missing
            // and surplus entries fail the comparison.
            for (const RTreeEntry& e : original)
                if (e.x0 <= q.x1 && q.x0 <= e.x1 && e.y0 <= q.y1 && q.y0 <= e.y1)
                    expected.insert(e.ref);
            EXPECT_EQ(found, expected) << capacity << " query " << q.x0 << "," << q.y0;
        }
    }
}

TEST(RTreeBuilder, RectangleConversionSwapsSecondAndFourth)
{
    const int32_t ltrb[4] = { 1, 9, 5, 2 };
    int32_t lbrt[4];
    ConvertRect(ltrb, lbrt);
    EXPECT_EQ(std::vector<int32_t>(lbrt, lbrt + 4), (std::vector<int32_t> { 1, 2, 5, 9 }));
    const uint8_t node[4] = { 3, 0, 0, 0 };
    // The count is little-endian, so this is 3 children: 4 + 3 * 20 = 64 bytes.
    EXPECT_EQ(RTreeLeafSize(node), 64u);
}

} // namespace r_tree_builder_test
