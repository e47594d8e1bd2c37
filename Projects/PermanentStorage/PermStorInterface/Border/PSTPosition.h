#pragma once

#include <cstdint>

// One stored position of a border point: Mercator x and y and the level z.
struct PSTPosition {
    int32_t m_x = 0;
    int32_t m_y = 0;
    int8_t m_z = 0;

    bool operator==(const PSTPosition& other) const { return m_x == other.m_x && m_y == other.m_y && m_z == other.m_z; }
    bool operator!=(const PSTPosition& other) const { return !(*this == other); }
};
