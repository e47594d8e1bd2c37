/*
 * Builds small 8-bit pixel buffers in memory and stores them as TIFF, PNG or BMP files. A buffer
 * from gradient or flat goes to a writer together with the same width, height and channel count;
 * the writers do not check its size, so it must hold at least width * height * channels bytes.
 * TIFF and PNG output goes through libtiff and libpng, while the BMP is laid out byte by byte and
 * handed to writeBytes. The functions share no state, and the writers return false when the file
 * cannot be opened.
 */
#pragma once

// Small image files for the tests, written by code. Pixels are given top row first, channels
// interleaved. The including test executable links libtiff and libpng.

#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace imagefixtures {

using Bytes = std::vector<unsigned char>;

// width x height pixels of the channel count; pixel (x, y) gets the channel values
// (x * 16 + c * 3, y * 16 + c * 5, ...) so that every pixel and channel differs.
inline Bytes gradient(int width, int height, int channels)
{
    // The cast comes first so that the whole product is computed in size_t, not int.
    Bytes pixels(static_cast<size_t>(width) * height * channels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                pixels[(static_cast<size_t>(y) * width + x) * channels + c]
                    = static_cast<unsigned char>((c == 0          ? x * 16
                                                         : c == 1 ? y * 16
                                                         : c == 2 ? 200 - x * 8
                                                                  : 255 - y * 8)
                        & 0xff);
    // The mask wraps values into a byte: the first channel repeats every 16 columns, and the third
    // at x = 26 is 200 - 208 = -8, stored as 248.
    return pixels;
}

// One colour everywhere (lossy codecs keep flat areas exact or nearly so).
inline Bytes flat(int width, int height, std::initializer_list<unsigned char> colour)
{
    Bytes pixels;
    pixels.reserve(static_cast<size_t>(width) * height * colour.size());
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), colour.begin(), colour.end());
    return pixels;
}

inline bool writeBytes(const std::string& path, const Bytes& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    // An empty buffer skips fwrite, whose zero count is no sign of failure there, and leaves an
    // empty file.
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that it runs even after a short write; its result counts too, since
    // buffered data may fail only when flushed.
    return std::fclose(file) == 0 && ok;
}

// A file that cannot be opened gives an empty result, the same as an empty file.
inline Bytes readBytes(const std::string& path)
{
    Bytes bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        unsigned char chunk[4096];
        std::size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
            bytes.insert(bytes.end(), chunk, chunk + n);
        std::fclose(file);
    }
    return bytes;
}

inline bool writeTiff(const std::string& path, int width, int height, int channels, const Bytes& pixels)
{
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    if (!tif)
        return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(height));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, channels);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, channels >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
    // The whole image forms a single strip.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(height));
    if (channels == 4 || channels == 2) {
        // Associated alpha: the RGBA reader of libtiff then keeps the colours as they are.
        std::uint16_t extra[] = { EXTRASAMPLE_ASSOCALPHA };
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    bool ok = true;
    // Each row is copied because TIFFWriteScanline takes a non-const buffer and pixels is const.
    Bytes row(static_cast<size_t>(width) * channels);
    // The first failed row ends the loop, but the file is still closed below.
    for (int y = 0; y < height && ok; ++y) {
        std::copy(pixels.begin() + static_cast<long>(y) * width * channels,
            pixels.begin() + static_cast<long>(y + 1) * width * channels, row.begin());
        ok = TIFFWriteScanline(tif, row.data(), static_cast<std::uint32_t>(y), 0) >= 0;
    }
    TIFFClose(tif);
    return ok;
}

inline bool writePng(const std::string& path, int width, int height, int channels, const Bytes& pixels)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by longjmp to this point, so a failure in any later png call lands in
    // this branch, which frees both structs and closes the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    const int type = channels == 1 ? PNG_COLOR_TYPE_GRAY
        : channels == 2            ? PNG_COLOR_TYPE_GRAY_ALPHA
        : channels == 3            ? PNG_COLOR_TYPE_RGB
                                   : PNG_COLOR_TYPE_RGB_ALPHA;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, type,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(pixels.data() + static_cast<size_t>(y) * width * channels));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

// A 24-bit BMP with a 40-byte information header, rows stored bottom-up and padded to 4 bytes.
inline bool writeBmp(const std::string& path, int width, int height, const Bytes& rgb)
{
    // Rounds the row up to a multiple of 4: width 5 gives 15 bytes, and (15 + 3) & ~3 = 16.
    const int rowBytes = (width * 3 + 3) & ~3;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(rowBytes * height);
    // 54 is the 14-byte file header plus the 40-byte information header. The zero fill supplies
    // the row padding and the header fields not set below, such as compression 0 for plain pixels.
    Bytes file(54 + dataSize, 0);
    // BMP numbers are little-endian, so the low byte goes first whatever the host's byte order.
    auto put16 = [&](size_t at, std::uint32_t v) {
        file[at] = static_cast<unsigned char>(v);
        file[at + 1] = static_cast<unsigned char>(v >> 8);
    };
    auto put32 = [&](size_t at, std::uint32_t v) {
        put16(at, v & 0xffff);
        put16(at + 2, v >> 16);
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, 54 + dataSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    // A positive height marks the rows as bottom-up, which the row order below must match.
    put32(22, static_cast<std::uint32_t>(height));
    put16(26, 1);
    put16(28, 24);
    put32(34, dataSize);
    for (int y = 0; y < height; ++y) {
        // With height 3, source row 0 lands at 54 + 2 * rowBytes and row 2 at 54.
        unsigned char* out = &file[54 + static_cast<size_t>(height - 1 - y) * rowBytes];
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            // BMP stores blue, green, red, so the first and third channels swap places.
            out[x * 3] = p[2];
            out[x * 3 + 1] = p[1];
            out[x * 3 + 2] = p[0];
        }
    }
    return writeBytes(path, file);
}

} // namespace imagefixtures
