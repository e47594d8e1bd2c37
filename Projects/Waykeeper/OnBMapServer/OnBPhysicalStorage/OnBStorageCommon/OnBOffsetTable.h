#pragma once

#include <cstdint>

// A stored offset table: a 2-byte header (the number of entries after the first), then 4-byte
// little-endian entries. Entry 0 is used unchanged, entry i > 0 is added to entry 0.
class OnBOffsetTable {
public:
    static uint16_t GetCount(const uint8_t* table);
    static uint32_t GetOffset(const uint8_t* table, uint32_t i);
};
