#pragma once

#include <cstdint>

// One rectangle of the work grid: a whole number of coarsest clusters that the compilation computes
// in one go. Point indices count finest-layer points from the tie point.
struct DTMWorkPatch {
    // WGS rectangle, degrees.
    double m_left = 0.0;
    double m_top = 0.0;
    double m_right = 0.0;
    double m_bottom = 0.0;
    // Finest-layer point indices.
    int32_t m_pointLeft = 0;
    int32_t m_pointTop = 0;
    int32_t m_pointRight = 0;
    int32_t m_pointBottom = 0;
    // The source tiles the patch touches.
    int32_t m_tileLeft = 0;
    int32_t m_tileTop = 0;
    int32_t m_tileRight = 0;
    int32_t m_tileBottom = 0;
    // Set once the patch was compiled: a patch is compiled only once.
    uint8_t m_compiled = 0;
    // The lower-left corner relative to the origin of the lower-left source tile, in source pixels.
    double m_sourceOffsetX = 0.0;
    double m_sourceOffsetY = 0.0;
};
