#pragma once

#include <cstdint>

class OnBFormatConfigSet;

// R-tree leaf nodes as the exporters write them: the entry count is the u32 at bytes 8-11, the
// entries follow a fixed head and are all of one size. Both come from the format configuration.
// An entry index not below the count is reported to the assertion handler (source: the class).
class OnBRTreeSimpleLeafNode {
public:
    // Map drawing and the other simple R-trees: head shared key 152, entry shared key 153.
    static uint32_t GetCount(const uint8_t* node);
    static uint32_t GetSize(const uint8_t* node, OnBFormatConfigSet& set);
    static const uint8_t* GetEntry(const uint8_t* node, OnBFormatConfigSet& set, uint32_t index);
};

// The routing R-tree of a layer (head routing key 150, entry routing key 151, at most 255 entries of
// OnBRTreeRoutingEntry): u32 offset of the next leaf of the layer (0 for the last; filled when the
// index is completed), u32 offset of the previous leaf (0 for the first), u32 entry count.
class OnBRTreeRoutingLeafNode {
public:
    static uint32_t GetCount(const uint8_t* node);
    static uint32_t GetSize(const uint8_t* node, OnBFormatConfigSet& set);
    static const uint8_t* GetEntry(const uint8_t* node, OnBFormatConfigSet& set, uint32_t index);
    static uint8_t* GetEntry(uint8_t* node, OnBFormatConfigSet& set, uint32_t index);
    static uint32_t GetNextLeaf(const uint8_t* node);
    static uint32_t GetPreviousLeaf(const uint8_t* node);
    static void SetNextLeaf(uint8_t* node, uint32_t offset);
    static void SetPreviousLeaf(uint8_t* node, uint32_t offset);
    static void SetCount(uint8_t* node, uint32_t count);
};
