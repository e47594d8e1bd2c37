#pragma once

#include <cstdint>

// Milliseconds of a steady clock, in 32 bits (wrapping after about 49.7 days), with the resolution
// of the system's coarse clock (a few milliseconds).
uint32_t GetTickCount();

// Replaces the clock behind GetTickCount (null restores the system clock); lets tests control time.
typedef uint32_t (*TickCountSource)();
void SetTickCountSource(TickCountSource source);
