/*
 * Opens a TIFF through libtiff with handlers tied to this one handle, checks from its directory
 * that the pixels can be there, and decodes it in bands of rows. When the constructor fails the
 * handle stays null, and the other methods then answer 0 or false. The file size it records is
 * what holdsImage tests strips and tiles against. readRgbaRows does not call holdsImage, so a
 * caller that wants the check makes it first.
 */
#include "engine3d/imagefiles/TiffInput.h"

#include "engine3d/imagefiles/Picture.h"
#include "platform/paths/FilePath.h"

#include <tiffio.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <new>
#include <vector>

namespace {

int writeError(TIFF*, void*, const char* module, const char* format, va_list arguments)
{
    if (module)
        std::fprintf(stderr, "%s: ", module);
    std::vfprintf(stderr, format, arguments);
    std::fprintf(stderr, ".\n");
    return 1; // handled: the process-wide handlers are not called
}

// Drops the warning; the nonzero result keeps libtiff from passing it on to the process-wide
// handler.
int ignoreWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

// Rows read at a time, at least: a band of the widest image stays a few megabytes. A band takes
// whole strips or tiles, as the reader decodes a strip from its start for every band that needs it.
constexpr std::uint32_t minimumBandRows = 64;

} // namespace

TiffInput::TiffInput(const char* fileName)
{
    if (!fileName)
        return;
    const std::string path = platform::resolveFilePath(fileName);
    struct stat st { };
    if (::stat(path.c_str(), &st) != 0)
        return;
    fileBytes = static_cast<std::uint64_t>(st.st_size);
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        return;
    TIFFOpenOptionsSetErrorHandlerExtR(options, writeError, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, ignoreWarning, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(maxImageBytes));
    tif = TIFFOpenExt(path.c_str(), "r", options);
    TIFFOpenOptionsFree(options);
}

TiffInput::~TiffInput()
{
    if (tif)
        TIFFClose(tif);
}

std::uint32_t TiffInput::width() const
{
    std::uint32_t value = 0;
    if (tif)
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &value);
    return value;
}

std::uint32_t TiffInput::height() const
{
    std::uint32_t value = 0;
    if (tif)
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &value);
    return value;
}

bool TiffInput::holdsImage(int bytesPerPixel) const
{
    const std::uint32_t w = width();
    const std::uint32_t h = height();
    if (!tif || !imageFitsLimit(w, h, bytesPerPixel))
        return false;
    std::uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    // A compression libtiff cannot decode fails at the first strip, after the pixels were set up.
    if (!TIFFIsCODECConfigured(compression))
        return false;
    const bool raw = compression == COMPRESSION_NONE;
    const bool tiled = TIFFIsTiled(tif) != 0;
    const std::uint32_t chunks = tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
    if (chunks == 0)
        return false;
    std::uint32_t rowsPerStrip = h;
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    // The tag may be larger than the image (libtiff's default is the largest 32-bit value), so it
    // is held to the image height.
    rowsPerStrip = std::clamp<std::uint32_t>(rowsPerStrip, 1, h);
    const std::uint32_t stripsPerPlane = (h - 1) / rowsPerStrip + 1;
    const std::uint64_t tileBytes = tiled ? static_cast<std::uint64_t>(TIFFTileSize64(tif)) : 0;
    for (std::uint32_t i = 0; i < chunks; ++i) {
        const std::uint64_t offset = TIFFGetStrileOffset(tif, i);
        // The count is compared with what is left after the offset, as offset + count could
        // overflow: at offset 900 in a 1000-byte file, 100 bytes pass and 101 fail.
        const std::uint64_t count = TIFFGetStrileByteCount(tif, i);
        // A strip without bytes reads as empty; one with bytes must find them in the file.
        if (count > 0 && (offset > fileBytes || count > fileBytes - offset))
            return false;
        if (!raw)
            continue;
        std::uint64_t needed = tileBytes;
        if (!tiled) {
            // Planes stored separately number their strips one after another, so the modulo starts
            // each plane at row 0 again. With 100 rows, 32 per strip and thus 4 strips per plane,
            // strip 7 starts at row 96 and needs only the 4 rows left.
            const std::uint32_t first = (i % stripsPerPlane) * rowsPerStrip;
            needed = static_cast<std::uint64_t>(TIFFVStripSize64(tif, std::min(rowsPerStrip, h - first)));
        }
        if (count < needed)
            return false;
    }
    return true;
}

bool TiffInput::readRgbaRows(const RowSink& sink)
{
    if (!tif)
        return false;
    char message[1024] = {};
    if (!TIFFRGBAImageOK(tif, message))
        return false;
    TIFFRGBAImage image;
    if (!TIFFRGBAImageBegin(&image, tif, 0, message))
        return false;
    image.req_orientation = ORIENTATION_TOPLEFT;
    const std::uint32_t w = image.width;
    const std::uint32_t h = image.height;
    std::uint32_t chunkRows = h;
    if (TIFFIsTiled(tif))
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &chunkRows);
    else
        TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &chunkRows);
    chunkRows = std::clamp<std::uint32_t>(chunkRows, 1, std::max<std::uint32_t>(h, 1));
    // The smallest whole number of chunks with at least 64 rows, cut to the image height: chunks
    // of 50 rows give (64 + 49) / 50 * 50 = 100. The sum is 64-bit so that a huge chunk cannot
    // wrap it.
    const auto bandRows = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(h, (std::uint64_t(minimumBandRows) + chunkRows - 1) / chunkRows * chunkRows));
    std::vector<std::uint32_t> band;
    bool ok = imageFitsLimit(w, bandRows, 4);
    try {
        if (ok)
            band.resize(static_cast<std::size_t>(w) * bandRows);
    } catch (const std::bad_alloc&) {
        // Caught here so that TIFFRGBAImageEnd still runs.
        ok = false;
    }
    for (std::uint32_t row = 0; ok && row < h; row += bandRows) {
        const std::uint32_t rows = std::min(bandRows, h - row);
        image.row_offset = static_cast<int>(row);
        image.col_offset = 0;
        // Pixels of a damaged strip may stay unwritten; without the fill they would show rows of
        // the band before.
        std::fill(band.begin(), band.end(), 0u);
        // The first failing band ends the loop, but the sink already has the bands before it, so
        // false can follow a partly delivered image.
        ok = TIFFRGBAImageGet(&image, band.data(), w, rows) != 0;
        if (ok)
            sink(row, rows, band.data());
    }
    TIFFRGBAImageEnd(&image);
    return ok;
}
