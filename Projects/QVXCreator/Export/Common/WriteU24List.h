#pragma once

#include <cstdint>
#include <vector>

// A counted list of 24-bit values: the count n (u8), then the values as u24 little-endian; 3n + 1
// bytes. A count above 255 and a value above 0xFFFFFF are reported to the assertion handler and
// keep their low bits.
void WriteU24List(const std::vector<uint32_t>& values, std::vector<uint8_t>& output);
