#pragma once

#include <cstdint>

// An axis-parallel rectangle of the compiler's map geometry, in Mercator metres. y grows
// northwards: top is the larger y, bottom the smaller.
struct WkRect {
    WkRect() = default;
    WkRect(int32_t l, int32_t t, int32_t r, int32_t b)
        : left(l)
        , top(t)
        , right(r)
        , bottom(b)
    {
    }

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};
