#pragma once

#include "Projects/QVXCreator/QVXHelper/Container/RectPlane.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// One elevation raster of the terrain sources: a GeoTIFF of signed 16-bit heights in longitude and
// latitude. Row 0 of the plane is the file's first scan line, the northern edge. Besides the samples
// it knows the rectangle it covers (degrees), the smallest and largest sample (every value counts,
// fill values too) and the file it came from.
//
// Error channel: Load logs every failure (and the TIFF library's own messages) and answers false with
// an invalid plane; non-square pixels in GetResolutionX and reads of an unloaded raster are reported
// to the assertion handler. Images that are not one sample of 16 bits per pixel are refused.
class GeoTIFF : public RectPlane<int16_t> {
public:
    GeoTIFF() = default;
    ~GeoTIFF() override;

    // Empty again: no samples, no source, a zero rectangle, minimum 32767 and maximum -32768.
    void Clear() override;

    // Reads the file at path; true when the plane is valid afterwards.
    bool Load(const ZtString& path);

    // The pixel width in degrees; pixels must be square.
    double GetResolutionX() const;
    double GetResolutionY() const { return GetResolutionX(); }

    const ZtString& GetSource() const { return m_source; }
    double GetLeft() const { return m_left; }
    double GetTop() const { return m_top; }
    double GetRight() const { return m_right; }
    double GetBottom() const { return m_bottom; }
    int16_t GetMinimum() const { return m_minimum; }
    int16_t GetMaximum() const { return m_maximum; }

private:
    // The samples, once the file is open and its keys readable.
    void ReadSamples(void* tiff);
    // The rectangle from the image corners; false without georeferencing.
    bool ReadPosition(void* gtif);

    ZtString m_source;
    double m_left = 0.0;
    double m_top = 0.0;
    double m_right = 0.0;
    double m_bottom = 0.0;
    int16_t m_minimum = 32767;
    int16_t m_maximum = -32768;
};
