/*
 * Reads a TIFF file into a picture by one of two routes. The tags decide first whether raw
 * scanlines already have the picture's layout; if not, TiffInput delivers packed RGBA pixels that
 * are unpacked here. Both routes place their rows through the same helper, so the row order is
 * settled in one place.
 */
#include "engine3d/imagefiles/TiffFiles.h"

#include "engine3d/imagefiles/TiffInput.h"

#include <tiffio.h>

#include <cstdint>
#include <vector>

namespace {

void ignoreWarning(const char*, const char*, va_list)
{
}

} // namespace

PicturePtr loadTiff(const char* fileName, bool topDown)
{
    if (!fileName)
        return nullptr;
    TiffInput input(fileName);
    TIFF* tif = input.handle();
    if (!tif)
        return nullptr;

    const std::uint32_t width = input.width();
    const std::uint32_t height = input.height();
    // The Defaulted getters fill in the TIFF default for an absent tag, so a file without extra
    // samples leaves extraCount at 0.
    std::uint16_t extraCount = 0;
    std::uint16_t* extraTypes = nullptr;
    std::uint16_t samplesPerPixel = 1;
    std::uint16_t bitsPerSample = 1;
    std::uint16_t planar = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extraTypes);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);

    // Plain 8-bit four-sample scanlines are taken as they are; everything else (and any layout whose
    // scanline would not fit a row of four bytes per pixel) goes through the RGBA reader.
    const bool byScanlines = extraCount == 0 && samplesPerPixel == 4 && bitsPerSample == 8
        && planar == PLANARCONFIG_CONTIG && TIFFScanlineSize(tif) == static_cast<tmsize_t>(width) * 4;
    // Any extra sample asks for a fourth channel, so grey with alpha becomes 4 channels while
    // plain RGB or grey becomes 3.
    const int channels = extraCount > 0 || byScanlines ? 4 : 3;
    // Asked with the channels to be delivered, and before allocate, so that a refused file costs
    // no pixel memory.
    if (!input.holdsImage(channels))
        return nullptr;
    auto picture = std::make_unique<Picture>();
    if (!picture->allocate(channels, static_cast<int>(width), static_cast<int>(height)))
        return nullptr;
    // Two or more extra samples still give four channels, but leave this flag at 0.
    picture->hasAlpha = extraCount == 1 || byScanlines ? 1 : 0;
    const std::size_t rowBytes = picture->rowBytes();
    // Image row y (counted from the top) lands in picture row y, or in the mirrored row bottom-up.
    auto rowOf = [&](std::uint32_t y) {
        // With height 4 and bottom-up order, image row 0 goes to picture row 3 and image row 3 to
        // row 0.
        return picture->pixels + static_cast<std::size_t>(topDown ? y : height - 1 - y) * rowBytes;
    };

    bool ok = true;
    if (byScanlines) {
        // libtiff reports a failed scanline as -1, which ends the loop; rows are asked for in
        // ascending order, as compressed data needs.
        for (std::uint32_t y = 0; y < height && ok; ++y)
            ok = TIFFReadScanline(tif, rowOf(y), y, 0) >= 0;
    } else {
        ok = input.readRgbaRows([&](std::uint32_t firstRow, std::uint32_t rows, const std::uint32_t* pixels) {
            for (std::uint32_t r = 0; r < rows; ++r) {
                const std::uint32_t* in = pixels + static_cast<std::size_t>(r) * width;
                unsigned char* out = rowOf(firstRow + r);
                for (std::uint32_t x = 0; x < width; ++x) {
                    // Each pixel is one 32-bit word; the TIFFGet macros pick the channels by
                    // shifting, so the host's byte order does not matter.
                    const std::uint32_t v = in[x];
                    *out++ = static_cast<unsigned char>(TIFFGetR(v));
                    *out++ = static_cast<unsigned char>(TIFFGetG(v));
                    *out++ = static_cast<unsigned char>(TIFFGetB(v));
                    if (channels == 4)
                        *out++ = static_cast<unsigned char>(TIFFGetA(v));
                }
            }
        });
    }
    // On failure the partly filled picture is freed with its pointer.
    return ok ? std::move(picture) : nullptr;
}

void silenceTiffWarnings()
{
    // libtiff keeps one warning handler for the whole process, so this affects every user of the
    // library; loadTiff does not call it itself.
    TIFFSetWarningHandler(&ignoreWarning);
}
