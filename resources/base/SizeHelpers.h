#pragma once

#include <cstdint>

// Integer helpers for power-of-two texture sizes, on 32-bit unsigned values.

// The number of times v can be halved before it reaches 1; 0 for 0 and 1.
std::uint32_t floorLog2(std::uint32_t v);
// At most one bit set; 0 counts as a power of two.
bool isPowerOfTwo(std::uint32_t v);
// v itself when isPowerOfTwo; else 1 << (floorLog2(v) + 1), the shift taken modulo 32, so a value
// above 2^31 that is no power of two gives 1.
std::uint32_t nextPowerOfTwo(std::uint32_t v);
// floorLog2(nextPowerOfTwo(v)).
std::uint32_t log2OfNextPowerOfTwo(std::uint32_t v);
