/*
 * Each call advances one shared 32-bit state and returns its bits 16 to 30.
 */
#include "geometry/containers/GeometryRandom.h"

#include <cstdint>

namespace {

uint32_t randomState = 1;

} // namespace

int geometryRandom()
{
    // Unsigned arithmetic wraps by definition. From seed 1 the state becomes 2745024 and the
    // result is 41.
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7fff);
}

void seedGeometryRandom(unsigned int seed)
{
    randomState = seed;
}
