#include "engine3d/imagefiles/TiffFiles.h"

#include "platform/paths/FilePath.h"

#include <tiffio.h>

#include <cstdint>
#include <vector>

namespace {

void ignoreWarning(const char*, const char*, va_list) {}

}  // namespace

PicturePtr loadTiff(const char* fileName, bool topDown)
{
    if (!fileName)
        return nullptr;
    TIFF* tif = TIFFOpen(platform::resolveFilePath(fileName).c_str(), "r");
    if (!tif)
        return nullptr;

    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t extraCount = 0;
    std::uint16_t* extraTypes = nullptr;
    std::uint16_t photometric = 0;
    std::uint16_t samplesPerPixel = 1;
    std::uint16_t bitsPerSample = 1;
    std::uint16_t planar = PLANARCONFIG_CONTIG;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extraTypes);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);

    if (width == 0 || height == 0 || width > 0x7fffffffu / 4 || height > 0x7fffffffu / width) {
        TIFFClose(tif);
        return nullptr;
    }

    std::vector<std::uint32_t> work;
    try {
        work.resize(static_cast<size_t>(width) * height);
    } catch (const std::bad_alloc&) {
        TIFFClose(tif);
        return nullptr;
    }

    // Plain 8-bit four-sample scanlines are taken as they are; everything else (and any layout whose
    // scanline would not fit a row of four bytes per pixel) goes through the RGBA reader.
    const bool byScanlines = extraCount == 0 && samplesPerPixel == 4 && bitsPerSample == 8 &&
                             planar == PLANARCONFIG_CONTIG &&
                             TIFFScanlineSize(tif) == static_cast<tmsize_t>(width) * 4;
    bool ok = true;
    if (byScanlines) {
        std::vector<unsigned char> line(static_cast<size_t>(width) * 4);
        for (std::uint32_t i = 0; i < height && ok; ++i) {
            // Work row 0 is the bottom row.
            std::uint32_t* row = work.data() + static_cast<size_t>(height - 1 - i) * width;
            ok = TIFFReadScanline(tif, line.data(), i, 0) >= 0;
            for (std::uint32_t x = 0; ok && x < width; ++x) {
                const unsigned char* p = &line[static_cast<size_t>(x) * 4];
                row[x] = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
            }
        }
    } else {
        // Bottom row first.
        ok = TIFFReadRGBAImage(tif, width, height, work.data(), 0) != 0;
    }
    TIFFClose(tif);
    if (!ok)
        return nullptr;

    auto picture = std::make_unique<Picture>();
    const int channels = extraCount > 0 || byScanlines ? 4 : 3;
    if (!picture->allocate(channels, static_cast<int>(width), static_cast<int>(height)))
        return nullptr;
    picture->hasAlpha = extraCount == 1 || byScanlines ? 1 : 0;
    unsigned char* out = picture->pixels;
    for (std::uint32_t i = 0; i < height; ++i) {
        const std::uint32_t workRow = topDown ? height - 1 - i : i;
        const std::uint32_t* in = work.data() + static_cast<size_t>(workRow) * width;
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t v = in[x];
            *out++ = static_cast<unsigned char>(TIFFGetR(v));
            *out++ = static_cast<unsigned char>(TIFFGetG(v));
            *out++ = static_cast<unsigned char>(TIFFGetB(v));
            if (channels == 4)
                *out++ = static_cast<unsigned char>(TIFFGetA(v));
        }
    }
    return picture;
}

void silenceTiffWarnings()
{
    TIFFSetWarningHandler(&ignoreWarning);
}
