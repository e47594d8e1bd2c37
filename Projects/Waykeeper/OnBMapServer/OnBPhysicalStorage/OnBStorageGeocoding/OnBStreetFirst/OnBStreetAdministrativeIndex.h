#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The data node of the country's street administrative name index: a first node, then one next node
// per further entry, each holding only a street administrative number (the key of the street
// administrative id tree).
//
// First node: byte 0 bits 0-1 type 0, bit 2 a next node follows, bits 3-4 the length code L, bits 5
// and up of the (L+1)-byte word the number (below 8, 2048, 0x80000); with L = 3 bytes 1-4 hold the
// whole number and bits 5-7 of byte 0 are 0. Next node: bit 0 another follows, bits 1-2 L, bits 3 and
// up the number (below 32, 8192, 0x200000), L = 3 as in the first node.
class OnBStreetAdministrativeIndex {
public:
    // Appends the chain of the numbers.
    static void Write(const std::vector<uint32_t>& numbers, std::vector<uint8_t>& out);
    // Reads the chain at node, at most available bytes; false (reported) when it passes them or its
    // type bits are not 0. length receives the chain's bytes.
    static bool Read(const uint8_t* node, uint32_t available, std::vector<uint32_t>& numbers, uint32_t& length);
    // The chain's length, 0 when it passes available bytes.
    static uint32_t GetDataNodeLength(const uint8_t* node, uint32_t available);
};
