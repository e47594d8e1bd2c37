#pragma once

#include <cstdint>

// A stretch of a mountain polygon line between two runs along its patch border: from the point
// where it leaves the border (m_first) to the point where it reaches it again (m_last), cyclic when
// m_last < m_first. Flag 1: taken by an assembled line; 2: the whole line; 4: part of a virtual
// line.
class MountainPolygonLinePart {
public:
    static constexpr uint8_t kUsed = 1;
    static constexpr uint8_t kWhole = 2;
    static constexpr uint8_t kVirtual = 4;

    MountainPolygonLinePart() = default;
    MountainPolygonLinePart(int32_t first, int32_t last, uint8_t flags)
        : m_first(first)
        , m_last(last)
        , m_flags(flags)
    {
    }
    virtual ~MountainPolygonLinePart() { }

    int32_t m_first = -1;
    int32_t m_last = -1;
    uint8_t m_flags = 0;
};
