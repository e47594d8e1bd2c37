#pragma once

#include <cstdint>
#include <vector>

// The location index of one location table: a static B-tree of 4000-byte nodes mapping a 16-bit
// location or area code to its block and element. Leaves hold up to 666 entries {u16 code, u32
// value}, inner nodes up to 665 children (u32 K, child 0, K {u16 smallest code, u32 child}); all
// leaves come first in code order, then each inner level, the root last. A value holds the block
// number in bits 0..15 and the element number in bits 16..23. OnBSimplifiedBTreeResolver with
// key size 2 and payload size 4 reads it.
class OnBTMCLocationIndex {
public:
    static constexpr uint32_t kNodeSize = 4000;
    static constexpr uint32_t kLeafCapacity = 666;
    static constexpr uint32_t kFanOut = 665;

    struct Item {
        uint16_t m_code = 0;
        uint16_t m_block = 0;
        uint8_t m_element = 0;
    };

    struct Result {
        uint32_t m_levels = 0;
        uint32_t m_root = 0; // file offset of the root node
    };

    static uint32_t MakeValue(uint32_t block, uint32_t element) { return (block & 0xFFFF) | ((element & 0xFF) << 16); }
    static uint32_t GetBlock(uint32_t value) { return value & 0xFFFF; }
    static uint32_t GetElement(uint32_t value) { return (value >> 16) & 0xFF; }

    // The nodes of the tree over items (in any order), to be written at file offset base. No items
    // give no nodes and levels 0. A code given twice is reported to the assertion handler.
    static std::vector<uint8_t> Build(std::vector<Item> items, uint32_t base, Result& result);
};
