#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The block offset array of a location table: u16 n, then (when n > 0) the u32 file offset of
// block 0 and n u24 running ends of the block sizes relative to it; 2 bytes for n = 0, else
// 6 + 3n.
class OnBTMCBlockOffsetArray {
public:
    // The array over the block sizes, read back through GetBlock. A size above 65535, an end above
    // 0xFFFFFF, more than 65535 blocks and a read-back that differs are reported to the assertion
    // handler and give false.
    static bool Build(const std::vector<uint32_t>& sizes, uint32_t base, std::vector<uint8_t>& output);
    static uint32_t GetCount(const uint8_t* array, size_t size);
    // False (and a report) for a block past the count or an array cut short.
    static bool GetBlock(const uint8_t* array, size_t size, uint32_t block, uint32_t& offset, uint32_t& blockSize);
};
