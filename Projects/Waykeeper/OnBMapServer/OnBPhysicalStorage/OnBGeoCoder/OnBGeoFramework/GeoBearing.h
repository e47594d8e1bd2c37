#pragma once

#include <cstdint>

// The bearing of the vector (dx, dy) in whole degrees, 0..359, clockwise from the direction of
// positive dy, found in a table of tangents (so the result is 3..87 degrees off an axis unless the
// vector lies on one).
int32_t GetBearing(int32_t dx, int32_t dy);
