/*
 * Keeps a tile's samples and its description in step while the tile is loaded, copied, cropped,
 * clamped and exported as a picture. Load picks the source: a virtual tile is filled with zeros,
 * any other goes through LoadFromGeoTIFF and SetFromGeoTIFF, which turns the rows over so that row
 * 0 is the south. Crop and ClampValues then change samples and description together. ExportToTIFF
 * turns the rows back and colours each sample through a ramp function.
 */
#include "Projects/QVXCreator/Import/DTMFI/SourceRepresentation/DTMRasterPatch.h"

#include "Projects/QVXCreator/Import/DTMFI/Configuration/DTMConfiguration.h"
#include "Projects/QVXCreator/QVXHelper/GeoTIFF/GeoTIFF.h"
#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <memory>
#include <new>
#include <unistd.h>

namespace {

uint32_t Component(float value)
{
    // Clamping comes before the cast because converting a negative float to an unsigned integer is
    // undefined.
    const float rounded = std::round(value);
    return static_cast<uint32_t>(std::min(255.0f, std::max(0.0f, rounded)));
}

} // namespace

// Three overlapping ramps run over m = 0..1000. With lo 0 and hi 100, value 0 gives m 0 and pure
// red, 25 gives m 250 and (250, 250, 0), 50 gives m 500 and pure green, 100 gives m 1000 and pure
// blue.
uint32_t DTMRasterPatch::HeightColour(double value, double lo, double hi)
{
    WK_ASSERT(value >= lo && value <= hi);
    // A flat range would divide by zero below, so it gets plain blue, also when called through the
    // inverted ramp.
    if (hi == lo)
        return 255u << 16;
    const float m = 1000.0f * static_cast<float>(value - lo) / static_cast<float>(hi - lo);
    const uint32_t red = Component(500.0f - m);
    const uint32_t green = Component(m < 500.0f ? m : 1000.0f - m);
    const uint32_t blue = Component(m - 500.0f);
    return red + 256u * green + 65536u * blue;
}

// Mirrors the value within the range: with lo 0 and hi 100, 30 is coloured as 70.
uint32_t DTMRasterPatch::InvertedHeightColour(double value, double lo, double hi)
{
    return HeightColour(lo + hi - value, lo, hi);
}

DTMRasterPatch& DTMRasterPatch::operator=(const DTMRasterPatch& other)
{
    if (this == &other)
        return *this;
    m_info = other.m_info;
    // The description is taken over in either case; if the other patch has no samples or Resize
    // fails, this one ends up with a description only.
    if (other.IsValid() && Resize(other.GetWidth(), other.GetHeight()))
        std::copy(other.GetBuffer(), other.GetBuffer() + static_cast<size_t>(GetWidth()) * GetHeight(), GetBuffer());
    else
        RectPlane<int16_t>::Clear();
    return *this;
}

void DTMRasterPatch::Unload(bool clearInfo)
{
    RectPlane<int16_t>::Clear();
    if (clearInfo)
        m_info.Clear();
}

// The description is set before the samples, so it is already the new one if Resize fails.
bool DTMRasterPatch::SetFromGeoTIFF(const GeoTIFF& tiff, bool withData)
{
    if (!tiff.IsValid()) {
        GetLogger()->Print(0x10000080, "ERROR: DTMRasterPatch::SetFromGeoTIFF: Invalid GeoTIFF object.");
        return false;
    }
    if (!m_info.SetFromGeoTIFF(tiff))
        return false;
    // Old samples must go, since they would no longer belong to the new description.
    if (!withData) {
        RectPlane<int16_t>::Clear();
        return true;
    }
    const uint32_t width = tiff.GetWidth();
    const uint32_t height = tiff.GetHeight();
    if (!Resize(width, height))
        return false;
    for (uint32_t i = 0; i < height; i++)
        std::copy(tiff.GetLine(i), tiff.GetLine(i) + width, GetLine(height - 1 - i));
    return true;
}

bool DTMRasterPatch::LoadFromGeoTIFF(const ZtString& path, bool withData)
{
    GeoTIFF tiff;
    return tiff.Load(path) && SetFromGeoTIFF(tiff, withData);
}

bool DTMRasterPatch::Load()
{
    // A virtual tile never reaches the file branches; one without a positive size drops to the
    // failure exit unlogged.
    if (m_info.IsValid() && m_info.IsVirtual()) {
        if (m_info.m_width > 0 && m_info.m_height > 0
            && Resize(static_cast<uint32_t>(m_info.m_width), static_cast<uint32_t>(m_info.m_height))) {
            Fill(0);
            m_info.m_minimum = 0;
            m_info.m_maximum = 0;
            return true;
        }
    } else if (m_info.m_source.IsEmpty()) {
        GetLogger()->Print(0x10000080, "ERROR: DTMRasterPatch::Load: No source file set.");
    } else if (LoadFromGeoTIFF(m_info.m_source, true)) {
        return true;
    }
    // Drops the samples but keeps the description, so the same tile can be tried again.
    Unload(false);
    return false;
}

bool DTMRasterPatch::Crop(int32_t left, int32_t bottom, int32_t right, int32_t top)
{
    if (!RectPlane<int16_t>::Crop(left, bottom, right, top))
        return false;
    WK_ASSERT(
        static_cast<int64_t>(GetWidth()) * GetHeight() == static_cast<int64_t>(right - left + 1) * (top - bottom + 1));
    ZtString source("cropped from '");
    source += m_info.m_source;
    source += "'";
    // From here on the source is a label and no longer a path, so Load cannot bring back the
    // samples of a non-virtual tile.
    m_info.m_source = source;
    m_info.m_width = static_cast<int32_t>(GetWidth());
    m_info.m_height = static_cast<int32_t>(GetHeight());
    if (!IsValid() || !m_info.IsValid()) {
        m_info.m_flags &= ~static_cast<uint32_t>(DTMRasterPatchInfo::FLAG_VALID);
        return true;
    }
    // The left and bottom edges move first because right and top are derived from them. The edges
    // lie on the outer samples, hence width - 1: left 10.0, resolution 0.5, columns 1..3 give left
    // 10.5 and right 11.5.
    m_info.m_left += left * m_info.m_resolutionX;
    m_info.m_bottom += bottom * m_info.m_resolutionY;
    m_info.m_right = m_info.m_left + (m_info.m_width - 1) * m_info.m_resolutionX;
    m_info.m_top = m_info.m_bottom + (m_info.m_height - 1) * m_info.m_resolutionY;
    const int16_t* samples = GetBuffer();
    const size_t count = static_cast<size_t>(GetWidth()) * GetHeight();
    const auto range = std::minmax_element(samples, samples + count);
    m_info.m_minimum = *range.first;
    m_info.m_maximum = *range.second;
    return true;
}

// Trusts the described minimum and maximum to decide whether samples need a pass, so they must
// match the samples. Without samples only the description is narrowed. The missing height is
// treated like any other value.
void DTMRasterPatch::ClampValues(const DTMConfiguration& range)
{
    if (m_info.m_minimum >= range.m_minValidHeight && m_info.m_maximum <= range.m_maxValidHeight)
        return;
    if (IsValid()) {
        int16_t* samples = GetBuffer();
        const size_t count = static_cast<size_t>(GetWidth()) * GetHeight();
        for (size_t i = 0; i < count; i++) {
            if (samples[i] < range.m_minValidHeight)
                samples[i] = range.m_valueBelowMin;
            else if (samples[i] > range.m_maxValidHeight)
                samples[i] = range.m_valueAboveMax;
        }
    }
    m_info.m_minimum = std::max(m_info.m_minimum, range.m_minValidHeight);
    m_info.m_maximum = std::min(m_info.m_maximum, range.m_maxValidHeight);
}

bool DTMRasterPatch::ExportToTIFF(const ZtString& path, ColourRamp ramp, bool verbose) const
{
    if (!IsValid())
        return false;
    const uint32_t width = GetWidth();
    const uint32_t height = GetHeight();
    const int16_t* samples = GetBuffer();
    const size_t count = static_cast<size_t>(width) * height;
    // The bounds start crossed, so lo > hi afterwards means that every sample is missing.
    int16_t lo = 32767;
    int16_t hi = -32768;
    for (size_t i = 0; i < count; i++) {
        if (samples[i] == kMissingHeight)
            continue;
        lo = std::min(lo, samples[i]);
        hi = std::max(hi, samples[i]);
    }
    WK_ASSERT(lo <= hi);
    if (lo > hi)
        lo = hi = kMissingHeight;
    // Three bytes per sample; a picture beyond 32 bits, such as 40000 x 40000 with 4.8 billion
    // bytes, takes the same exit as a failed allocation.
    const uint64_t bytes = static_cast<uint64_t>(count) * 3;
    std::unique_ptr<uint8_t[]> picture(bytes <= 0xFFFFFFFFu ? new (std::nothrow) uint8_t[bytes] : nullptr);
    if (!picture) {
        LogCenteredText(0x10000200, ZtString("ERROR"), u'-', 0, 50);
        GetLogger()->Print(0x10000080, "%s:", "DTMRasterPatch::ExportToTIFF");
        GetLogger()->Print(0x10000080, "  could not allocate %u bytes to encode image of size %u x %u",
            static_cast<uint32_t>(bytes), width, height);
        return false;
    }
    for (uint32_t row = 0; row < height; row++) {
        const int16_t* line = GetLine(height - 1 - row);
        uint8_t* out = picture.get() + static_cast<size_t>(row) * width * 3;
        for (uint32_t x = 0; x < width; x++) {
            // Missing samples take the colour of the highest height, which keeps -9999 out of the
            // ramp's range check.
            const int16_t value = line[x] == kMissingHeight ? hi : line[x];
            const uint32_t colour = ramp(value, lo, hi);
            out[3 * x] = static_cast<uint8_t>(colour & 0xff);
            out[3 * x + 1] = static_cast<uint8_t>((colour >> 8) & 0xff);
            out[3 * x + 2] = static_cast<uint8_t>((colour >> 16) & 0xff);
        }
    }
    // Never written into a FIFO or a device that stands at the name.
    const int handle = OpenRegularFile(path, O_RDWR | O_CREAT | O_TRUNC);
    TIFF* tiff = handle >= 0 ? TIFFFdOpen(handle, NativePath(path).c_str(), "w") : nullptr;
    // The descriptor passes to the TIFF object only when opening succeeds; otherwise it has to be
    // closed here.
    if (tiff == nullptr) {
        if (handle >= 0)
            close(handle);
        return false;
    }
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_DEFLATE); // 32946
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    // One strip holds the whole picture, so the single write of strip 0 below covers it.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    const bool written = TIFFWriteEncodedStrip(tiff, 0, picture.get(), static_cast<tmsize_t>(bytes)) >= 0;
    if (written && verbose) {
        LogIndentedLine(0x10000200, u'-', 0, 50);
        GetLogger()->Print(0x10000200, "Exported DTMRasterPatch to TIFF:");
        GetLogger()->Print(0x10000200, "  o '%s'", path.ToLatin1().GetConstData());
        GetLogger()->Print(0x10000200, "  o value range [%d, %d]", lo, hi);
        m_info.Print(0x10000200);
        LogIndentedLine(0x10000200, u'-', 0, 50);
    } else if (!written) {
        GetLogger()->Print(0x10000080, "Error writting TIFF");
    }
    // Also needed after a failed write, as it frees the TIFF object and closes the descriptor.
    TIFFClose(tiff);
    return written;
}
