#pragma once

#include <cstdint>
#include <vector>

// An entry of the R-tree builder: a rectangle (left x0, bottom y0, right x1, top y1) and a
// reference: the caller's payload for input entries, a written node for entries of higher levels.
struct RTreeEntry {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
    uint32_t ref = 0;
};

// Writes the nodes the builder makes, where it wants, and returns a 32-bit reference to each.
class RTreeNodeReceiver {
public:
    virtual ~RTreeNodeReceiver() { }
    // A leaf: count input entries (1 .. leaf capacity) in their sorted order.
    virtual uint32_t WriteLeaf(const RTreeEntry* entries, uint32_t count) = 0;
    // An inner node: u32 child count n, then per child its rectangle (left, top, right, bottom as
    // i32) and its reference (u32), little-endian; RTreeLeafSize(node) bytes are meaningful.
    virtual uint32_t WriteInnerNode(const uint8_t* node) = 0;
};

// Builds a static R-tree bottom-up from a complete list of entries, one level at a time, by
// recursive halving of the entries sorted along the longer side of their box. The leaves take up
// to the leaf capacity; inner nodes up to 409 children (4 + 20 x 409 = 8184 bytes, one page).
class RTreeBuilder {
public:
    static const uint32_t kInnerCapacity = 409;
    static const uint32_t kInnerNodeBufferSize = 4 + 20 * kInnerCapacity;

    // receiver: not owned, must outlive Build.
    RTreeBuilder(RTreeNodeReceiver* receiver, uint32_t leafCapacity);

    // Builds the tree over entries (reordered in place) and returns its height; the root is the
    // last node the receiver wrote. 0 for no entries.
    uint32_t Build(RTreeEntry* entries, uint32_t count);

private:
    void Split(int64_t bx0, int64_t by0, int64_t bx1, int64_t by1, RTreeEntry* entries, uint32_t count);
    void MakeNode(RTreeEntry* entries, uint32_t count);

    RTreeNodeReceiver* m_receiver;
    uint32_t m_leafCapacity;
    uint32_t m_capacity = 0;
    uint32_t m_level = 0;
    std::vector<RTreeEntry> m_nextLevel;
};

// 4 + 20 x the node's first u32.
uint32_t RTreeLeafSize(const uint8_t* node);

// Rectangles between (left, top, right, bottom) and (left, bottom, right, top): both swap the
// second and fourth values.
void ConvertRect(const int32_t* from, int32_t* to);
