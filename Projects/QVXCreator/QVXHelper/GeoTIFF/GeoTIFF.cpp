/*
 * Turns a GeoTIFF file into the height plane that the class inherits. Load resets the object,
 * opens the file and checks its format, then ReadSamples fills the rows and the value range, and
 * ReadPosition derives the covered rectangle. The steps report to each other through m_valid, and
 * ReadPosition needs the plane dimensions set by ReadSamples, so their order is fixed. Any step
 * that fails after the samples were allocated clears the whole object again.
 */
#include "Projects/QVXCreator/QVXHelper/GeoTIFF/GeoTIFF.h"

#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <geotiff.h>
#include <geotiffio.h>
#include <tiffio.h>
#include <xtiffio.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const kLoad = "GeoTIFF::Load:";

void TiffError(const char* module, const char* format, va_list arguments)
{
    GetLogger()->Print(0x10000080, "ERROR message from TIFFLIB (module '%s'):", module != nullptr ? module : "UNKNOWN");
    // The buffer bounds the text: longer messages are cut to 1023 characters.
    char message[1024];
    std::vsnprintf(message, sizeof(message), format, arguments);
    GetLogger()->Print(0x10000200, "  %s", message);
}

void LogError(const char* detail)
{
    GetLogger()->Print(0x10000080, "ERROR: %s", kLoad);
    GetLogger()->Print(0x10000080, "%s", detail);
}

// Installs the logging error handler of the TIFF library for its lifetime.
class TiffErrorScope {
public:
    // The library's handler is shared by the whole process; setting one returns its predecessor,
    // which is kept for the destructor.
    TiffErrorScope()
        : m_previous(TIFFSetErrorHandler(TiffError))
    {
    }
    ~TiffErrorScope() { TIFFSetErrorHandler(m_previous); }
    // A copy would put the previous handler back a second time, possibly in the middle of another
    // scope.
    TiffErrorScope(const TiffErrorScope&) = delete;
    TiffErrorScope& operator=(const TiffErrorScope&) = delete;

private:
    TIFFErrorHandler m_previous;
};

// One sample of 16 bits per pixel, as the heights are stored.
bool IsInt16Raster(TIFF* tiff)
{
    // A tag absent from the file yields the TIFF default, which is 1 for both fields. Tiled images
    // are refused because ReadSamples reads by scan line.
    uint16_t samples = 1;
    uint16_t bits = 1;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    return samples == 1 && bits == 16 && !TIFFIsTiled(tiff);
}

} // namespace

GeoTIFF::~GeoTIFF()
{
    GeoTIFF::Clear();
}

void GeoTIFF::Clear()
{
    RectPlane<int16_t>::Clear();
    m_source = ZtString("");
    m_left = 0.0;
    m_top = 0.0;
    m_right = 0.0;
    m_bottom = 0.0;
    // The limits start crossed, so that whichever sample comes first replaces both.
    m_minimum = 32767;
    m_maximum = -32768;
}

bool GeoTIFF::Load(const ZtString& path)
{
    // Drops the previous file first, so a load that fails early cannot leave old samples behind.
    Clear();
    TiffErrorScope errors;
    // Only a regular file is read: a FIFO would be waited on for ever.
    const int handle = OpenRegularFile(path, O_RDONLY);
    // On success the TIFF handle takes over the descriptor and XTIFFClose closes it; after a
    // failed open it still has to be closed here.
    TIFF* tiff = handle >= 0 ? XTIFFFdOpen(handle, NativePath(path).c_str(), "r") : nullptr;
    if (handle >= 0 && tiff == nullptr)
        close(handle);
    // Only one-sample 16-bit images hold heights; anything else takes the path of a file that
    // cannot be opened rather than being read as garbage.
    if (tiff != nullptr && !IsInt16Raster(tiff)) {
        XTIFFClose(tiff);
        tiff = nullptr;
    }
    if (tiff == nullptr) {
        LogError("  could not open file");
    } else {
        GTIF* gtif = GTIFNew(tiff);
        if (gtif != nullptr) {
            ReadSamples(tiff);
            // A raster without a position is discarded completely, which also makes m_valid false
            // for the common ending below.
            if (m_valid && !ReadPosition(gtif)) {
                LogError("  positioning information not available");
                Clear();
            }
            // The key reader refers to the open TIFF, so it is freed before the file is closed.
            GTIFFree(gtif);
        }
        XTIFFClose(tiff);
    }
    if (m_valid)
        m_source = path;
    else
        GetLogger()->Print(0x10000080, "  TIFF: '%s'", path.ToLatin1().GetConstData());
    return m_valid;
}

void GeoTIFF::ReadSamples(void* handle)
{
    TIFF* tiff = static_cast<TIFF*>(handle);
    // TIFFGetField leaves its target untouched when the tag is absent, hence the zeros.
    uint32_t width = 0;
    uint32_t length = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &length);
    if (!Resize(width, length)) {
        GetLogger()->Print(0x10000080, "ERROR: %s", kLoad);
        GetLogger()->Print(0x10000080, "  could not allocate memory for TIFF of size %d X %d", static_cast<int>(width),
            static_cast<int>(length));
        return;
    }
    WK_ASSERT(TIFFScanlineSize64(tiff) == 2 * static_cast<tmsize_t>(width));
    // TIFFReadScanline writes one whole scan line into the row, so its size must match exactly:
    // 1200 columns need 2400 bytes, and a longer line would run past the row.
    if (TIFFScanlineSize64(tiff) != 2 * static_cast<tmsize_t>(width)) {
        LogError("  could not open file");
        Clear();
        return;
    }
    // Rows are read in ascending order, since compressed data can only be decoded forwards within
    // a strip.
    for (uint32_t y = 0; y < length; y++) {
        int16_t* row = GetLine(y);
        if (TIFFReadScanline(tiff, row, y, 0) < 0) {
            GetLogger()->Print(0x10000080, "ERROR: %s", kLoad);
            GetLogger()->Print(0x10000080, "  error while reading scan line %d.", static_cast<int>(y));
            Clear();
            return;
        }
        for (uint32_t x = 0; x < width; x++) {
            // Two independent tests, not an else: a first sample of 120 must bring the minimum
            // down from 32767 and the maximum up from -32768.
            if (row[x] < m_minimum)
                m_minimum = row[x];
            if (row[x] > m_maximum)
                m_maximum = row[x];
        }
    }
}

bool GeoTIFF::ReadPosition(void* handle)
{
    GTIF* gtif = static_cast<GTIF*>(handle);
    double x = 0.0;
    // Image rows count downwards, so (0, height) is the lower left corner. GTIFImageToPCS converts
    // the pair in place: with the origin at (10, 50), 100 x 100 pixels and 0.01 degrees per pixel,
    // (0, 100) becomes (10, 49) and (100, 0) becomes (11, 50).
    double y = static_cast<double>(m_height);
    if (!GTIFImageToPCS(gtif, &x, &y))
        return false;
    m_left = x;
    m_bottom = y;
    x = static_cast<double>(m_width);
    y = 0.0;
    const bool upperRight = GTIFImageToPCS(gtif, &x, &y) != 0;
    WK_ASSERT(upperRight);
    m_right = x;
    m_top = y;
    return true;
}

double GeoTIFF::GetResolutionX() const
{
    WK_ASSERT(m_valid && m_width > 0 && m_height > 0);
    if (!m_valid || m_width == 0 || m_height == 0)
        return 0.0;
    // A raster from 10 to 11 degrees with 100 columns gives 0.01. The vertical value serves only
    // the check for square pixels.
    const double resolutionX = (m_right - m_left) / m_width;
    const double resolutionY = (m_top - m_bottom) / m_height;
    WK_ASSERT(std::fabs(resolutionX - resolutionY) <= 1e-10);
    return resolutionX;
}
