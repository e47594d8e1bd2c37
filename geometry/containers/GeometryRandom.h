#pragma once

// The geometry library's process-wide pseudo-random generator: a 15-bit linear congruential
// generator of its own (not the C library's rand()), so that seeded runs give the same sequence on
// every platform. Used by one thread at a time.

constexpr int geometryRandomMax = 32767;

// The next value, 0..32767.
int geometryRandom();
// Restarts the sequence; the initial seed is 1.
void seedGeometryRandom(unsigned int seed);
