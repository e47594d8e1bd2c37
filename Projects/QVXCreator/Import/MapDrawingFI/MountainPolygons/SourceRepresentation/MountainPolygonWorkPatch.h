#pragma once

#include "Projects/WkCommon/Geometry/WkRect.h"

#include <cstdint>

// A block of source patches that the mountain polygon world works through at once: its area in
// integer WGS units, the same as grid columns and rows (inclusive, top >= bottom), and how many of
// its cells have a source file.
class MountainPolygonWorkPatch {
public:
    static constexpr uint8_t kProcessed = 1;
    static constexpr uint8_t kPrepared = 2;

    virtual ~MountainPolygonWorkPatch() = default;

    WkRect m_wgsRect { 0, 0, 0, 0 };
    WkRect m_gridRect { 0, 0, 0, 0 };
    uint8_t m_flags = 0;
    int32_t m_sourcePatchCount = 0;
};
