/*
 * Rounds sizes up to powers of two and takes logarithms by shifting: for 5, floorLog2 gives 2,
 * nextPowerOfTwo 8 and log2OfNextPowerOfTwo 3.
 */
#include "resources/base/SizeHelpers.h"

std::uint32_t floorLog2(std::uint32_t v)
{
    std::uint32_t n = 0;
    while (v > 1) {
        v >>= 1;
        ++n;
    }
    return n;
}

bool isPowerOfTwo(std::uint32_t v)
{
    return (v & (v - 1)) == 0;
}

std::uint32_t nextPowerOfTwo(std::uint32_t v)
{
    if (isPowerOfTwo(v))
        return v;
    return std::uint32_t(1) << ((floorLog2(v) + 1) % 32);
}

std::uint32_t log2OfNextPowerOfTwo(std::uint32_t v)
{
    return floorLog2(nextPowerOfTwo(v));
}
