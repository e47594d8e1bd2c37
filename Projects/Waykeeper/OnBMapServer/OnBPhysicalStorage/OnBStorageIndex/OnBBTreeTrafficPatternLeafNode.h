#pragma once

#include <cstdint>

class OnBFormatConfigTrafficPattern;

// A leaf of a traffic-pattern B*-tree: u32 entry count n, then from trafficPatternBTreeNodeHeaderSize
// n entries of trafficPatternBTreeEntrySize bytes: u32 key, u32 offset and u32 stored size of the
// traffic-pattern cluster. At most (8192 - 4) / 12 = 682 entries. An entry index at or beyond n is
// reported to the assertion handler.
class OnBBTreeTrafficPatternLeafNode {
public:
    static uint32_t GetCount(const uint8_t* node);
    static void SetCount(uint8_t* node, uint32_t count);
    static uint32_t GetSize(const uint8_t* node, const OnBFormatConfigTrafficPattern& patterns);
    static uint8_t* GetEntry(uint8_t* node, const OnBFormatConfigTrafficPattern& patterns, uint32_t i);
    static const uint8_t* GetEntry(const uint8_t* node, const OnBFormatConfigTrafficPattern& patterns, uint32_t i);
};

class OnBBTreeTrafficPatternEntry {
public:
    static void SetKey(uint8_t* entry, uint32_t key);
    static void SetCluster(uint8_t* entry, uint32_t offset, uint32_t size);
    static uint32_t GetKey(const uint8_t* entry);
    static uint32_t GetOffset(const uint8_t* entry);
    static uint32_t GetSize(const uint8_t* entry);
};
