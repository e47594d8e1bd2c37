#pragma once

#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

// Array of bits: bit i is bit (i mod 8) of byte i / 8, least significant bit first. A bit index
// outside 0..size-1 is reported and leaves the bits alone (GetBit then answers false).
class WkBitArray {
public:
    WkBitArray() = default;

    // Resizes the byte storage to ceil(bitCount / 8) bytes; new bytes are 0.
    void SetSize(int32_t bitCount);
    int32_t GetSize() const { return m_nBitCount; }

    bool GetBit(int32_t index) const;
    void SetBit(int32_t index);
    void ClearBit(int32_t index);

private:
    // The byte of the bit, or null (reported) when the index is outside the array.
    const uint8_t* ByteOf(int32_t index) const;

    int32_t m_nBitCount = 0;
    WkArrayExtL<uint8_t, uint8_t> m_bytes;
};
