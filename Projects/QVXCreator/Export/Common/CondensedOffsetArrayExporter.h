#pragma once

#include <cstdint>
#include <vector>

// Writes the condensed offset array (OnBCondensedOffsetArrayWriter) of ascending offsets, its entry
// width chosen from the largest value. With relative set the entries count from the array's own
// start, for data placed right after it: entry i = offset i + base + the array's size.
class CondensedOffsetArrayExporter {
public:
    // Fills output with the array and reads it back; an empty list, more offsets than 16 bits
    // count, and a value that does not read back are reported to the assertion handler. False
    // when the array cannot hold the offsets (output then holds what was written).
    static bool Export(
        const std::vector<uint32_t>& offsets, uint32_t base, bool relative, std::vector<uint8_t>& output);
};
