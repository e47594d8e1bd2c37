#pragma once

#include <cstdint>
#include <vector>

// Writes a list of u32 offsets in the form the geocoding readers take. Until the geocoding export
// brings its compact form, the list is written as an offset table: a u16 count, then the offsets
// as u32, little-endian.
class CondensedOffsetArrayWriter {
public:
    // False when the list is too long to count in 16 bits (output left empty).
    static bool Write(const std::vector<uint32_t>& offsets, std::vector<uint8_t>& output);
};
