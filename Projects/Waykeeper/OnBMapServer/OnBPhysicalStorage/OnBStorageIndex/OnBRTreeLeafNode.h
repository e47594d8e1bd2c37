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

class OnBRTreeRoutingLeafNode {
public:
    // The routing R-tree: head routing key 150, entry routing key 151.
    static uint32_t GetCount(const uint8_t* node);
    static uint32_t GetSize(const uint8_t* node, OnBFormatConfigSet& set);
    static const uint8_t* GetEntry(const uint8_t* node, OnBFormatConfigSet& set, uint32_t index);
};
