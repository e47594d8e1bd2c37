#pragma once

#include <cstdint>

// The offset array of the smallest units of an order-8 record: count n in W bytes (1 to 4); when
// n > 0 a u32 base and n u24 running ends of the item sizes. Item i starts at base (i = 0) or base +
// end(i - 1) and ends at base + end(i). W bytes long when n = 0, else W + 4 + 3n.
class OnBCountedOffsetArray {
public:
    // The count, 0 (reported) for a width outside 1 to 4 or an array beyond available bytes.
    static uint32_t GetCount(const uint8_t* array, uint32_t width, uint32_t available);
    // The array's size in bytes for a count.
    static uint32_t GetSize(uint32_t count, uint32_t width) { return count == 0 ? width : width + 4 + 3 * count; }
    // Start and size of item i (i below the count, reported otherwise, giving false).
    static bool GetItem(const uint8_t* array, uint32_t width, uint32_t available, uint32_t i, uint32_t& start, uint32_t& size);
};
