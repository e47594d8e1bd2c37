/*
 * Plain value of three 32-bit integers, zero by default. Position counts: (1, 2, 3) differs from
 * (3, 2, 1). Inequality is derived from equality, so a new field needs adding to operator== only.
 */
#pragma once

#include "Projects/WkCommon/UtilProcs/WkObject.h"

#include <cstdint>

// Three integers, equal when all three are equal.
class WkIntTriple : public WkObject {
public:
    WkIntTriple() = default;
    WkIntTriple(int32_t first, int32_t second, int32_t third)
        : m_first(first)
        , m_second(second)
        , m_third(third)
    {
    }

    bool operator==(const WkIntTriple& other) const
    {
        return m_first == other.m_first && m_second == other.m_second && m_third == other.m_third;
    }
    bool operator!=(const WkIntTriple& other) const { return !(*this == other); }

    int32_t m_first = 0;
    int32_t m_second = 0;
    int32_t m_third = 0;
};
