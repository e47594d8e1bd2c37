#pragma once

#include <cstdint>

// The directory at the start of an administrative cluster's extension part: u8 count k, then per
// extension its u8 type (1 house numbers, 2 intersections) and u32 offset from the block's start;
// the extensions follow from 1 + 5k in directory order. Every read is bounded by the block's size.
class OnBSmallestUnitExtensionHeader {
public:
    static constexpr uint8_t kHouseNumbers = 1;
    static constexpr uint8_t kIntersections = 2;

    static uint32_t GetCount(const uint8_t* block, uint32_t size) { return size > 0 ? block[0] : 0; }
    // Entry i; false (reported) for i at or beyond the count or a directory beyond the block.
    static bool GetEntry(const uint8_t* block, uint32_t size, uint32_t i, uint8_t& type, uint32_t& offset);
    // The start of the extension of a type and its size (to the next extension or the block's end);
    // false when the type is not listed or its offset lies beyond the block.
    static bool Find(const uint8_t* block, uint32_t size, uint8_t type, uint32_t& offset, uint32_t& length);
};
