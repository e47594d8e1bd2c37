#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The offset array of the smallest units of an order-8 record: count n in W bytes (1 to 4); when
// n > 0 a u32 base and n u24 running ends of the item sizes. Item i starts at base (i = 0) or base +
// end(i - 1) and ends at base + end(i). W bytes long when n = 0, else W + 4 + 3n.
class OnBCountedOffsetArray {
public:
    // Appends the array of the item sizes (count width 1 to 4, base) and reads every item back; false
    // (reported) for a width outside 1 to 4, a count beyond the width, a size beyond 16 bits or a
    // running end beyond 24 bits.
    static bool Write(const std::vector<uint32_t>& sizes, uint32_t base, uint32_t width, std::vector<uint8_t>& out);
    // The count, 0 (reported) for a width outside 1 to 4 or an array beyond available bytes.
    static uint32_t GetCount(const uint8_t* array, uint32_t width, uint32_t available);
    // The array's size in bytes for a count.
    static uint32_t GetSize(uint32_t count, uint32_t width) { return count == 0 ? width : width + 4 + 3 * count; }
    // Start and size of item i (i below the count, reported otherwise, giving false).
    static bool GetItem(
        const uint8_t* array, uint32_t width, uint32_t available, uint32_t i, uint32_t& start, uint32_t& size);
};
