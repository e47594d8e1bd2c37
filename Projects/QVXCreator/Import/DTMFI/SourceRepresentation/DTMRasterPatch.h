#pragma once

#include "Projects/QVXCreator/Import/DTMFI/SourceRepresentation/DTMRasterPatchInfo.h"
#include "Projects/QVXCreator/QVXHelper/Container/RectPlane.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class DTMConfiguration;
class GeoTIFF;

// One tile of source heights: a plane of signed 16-bit heights, row 0 the southern edge (upside
// down with respect to the GeoTIFF file), with its description. A raster of many tiles keeps the
// descriptions and loads the samples of a tile only while they are needed. The picture export
// treats -9999 as a missing height.
//
// Error channel: failures are logged (0x10000080, 0x10000200) and answered with false; the
// description survives a failed load. A value outside the colour ramp's range is reported to the
// assertion handler.
class DTMRasterPatch : public RectPlane<int16_t> {
public:
    // A colour packed as red + 256 * green + 65536 * blue.
    typedef uint32_t (*ColourRamp)(double value, double lo, double hi);

    static constexpr int16_t kMissingHeight = -9999;

    DTMRasterPatch() = default;
    ~DTMRasterPatch() override = default;
    // The description and a copy of the samples (the raster moves its cells while they hold none).
    DTMRasterPatch& operator=(const DTMRasterPatch& other);

    // Red at lo over green to blue at hi.
    static uint32_t HeightColour(double value, double lo, double hi);
    // Blue at lo over green to red at hi.
    static uint32_t InvertedHeightColour(double value, double lo, double hi);

    // Frees the samples; with clearInfo the description too.
    void Unload(bool clearInfo);
    void Fill(int16_t value) { RectPlane<int16_t>::Fill(value); }
    bool SetFromGeoTIFF(const GeoTIFF& tiff, bool withData);
    bool LoadFromGeoTIFF(const ZtString& path, bool withData);
    // Brings the samples the description names into the plane (zeros for a virtual tile).
    bool Load();
    // Keeps columns left..right and rows bottom..top, the description following.
    bool Crop(int32_t left, int32_t bottom, int32_t right, int32_t top) override;
    // The configuration's valid value range: values below and above it are replaced.
    void ClampValues(const DTMConfiguration& range);
    // An RGB picture (Deflate), north at the top; verbose logs what was written.
    bool ExportToTIFF(const ZtString& path, ColourRamp ramp, bool verbose) const;
    bool ExportToTIFF(const ZtString& path, bool verbose) const
    {
        return ExportToTIFF(path, InvertedHeightColour, verbose);
    }

    DTMRasterPatchInfo& GetInfo() { return m_info; }
    const DTMRasterPatchInfo& GetInfo() const { return m_info; }

private:
    DTMRasterPatchInfo m_info;
};
