#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

class GeoTIFF;

// Where a tile of source heights lies and what it holds: the file (or a description of a virtual or
// derived tile), the pixel size and rectangle in degrees, the size in pixels and the value range.
class DTMRasterPatchInfo {
public:
    enum Flag { FLAG_VALID = 0x1, FLAG_VIRTUAL = 0x2 };

    DTMRasterPatchInfo();

    // Source empty, everything zero, range unset (32767, -32768).
    void Clear();
    // The description of a loaded raster; an empty one clears it (false).
    bool SetFromGeoTIFF(const GeoTIFF& tiff);
    void Print(uint32_t code) const;

    bool IsValid() const { return (m_flags & FLAG_VALID) != 0; }
    bool IsVirtual() const { return (m_flags & FLAG_VIRTUAL) != 0; }

    ZtString m_source;
    double m_resolutionX = 0.0;
    double m_resolutionY = 0.0;
    double m_left = 0.0;
    double m_top = 0.0;
    double m_right = 0.0;
    double m_bottom = 0.0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    uint32_t m_flags = 0;
    int16_t m_minimum = 32767;
    int16_t m_maximum = -32768;
};
