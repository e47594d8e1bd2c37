#pragma once

#include <cstdint>

// A condensed offset array (little-endian): u16 count n, then a byte whose bits 0-1 hold the width
// code w (bits 2-7 are 0), then n unsigned entries of w + 1 bytes each; 3 + n(w + 1) bytes in all.
// The writer works on a buffer the caller sizes. Positions beyond 16 bits and values that do not
// read back are reported to the assertion handler (source: this class); the reads take a buffer
// that holds the whole array.
class OnBCondensedOffsetArrayWriter {
public:
    explicit OnBCondensedOffsetArrayWriter(uint8_t* array)
        : m_array(array)
    {
    }

    void SetCount(uint32_t count);
    void SetWidthCode(uint32_t widthCode);
    void SetEntry(uint32_t index, uint32_t value);

    static uint32_t GetCount(const uint8_t* array);
    static uint32_t GetWidthCode(const uint8_t* array);
    static uint32_t GetEntry(const uint8_t* array, uint32_t index);
    // 3 + n(w + 1).
    static uint32_t GetSize(const uint8_t* array);
    // The width code for a largest value: 0 up to 254, 1 up to 65534, 2 up to 16777214, else 3.
    static uint32_t WidthCodeFor(uint64_t largestValue);

private:
    uint8_t* m_array;
};
