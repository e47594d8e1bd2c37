#pragma once

// Image files whose headers declare what their bytes do not hold, made byte by byte for the tests of
// the image readers and for the fuzz targets' fault inputs. Each is a valid header of its format.

#include <cstdint>
#include <vector>

namespace hostileimages {

using Bytes = std::vector<unsigned char>;

namespace detail {

inline void put16le(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

inline void put32le(Bytes& b, std::uint32_t v)
{
    put16le(b, v & 0xffff);
    put16le(b, v >> 16);
}

inline void put32be(Bytes& b, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(static_cast<unsigned char>(v >> shift));
}

inline std::uint32_t crc32(const unsigned char* p, std::size_t n)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

} // namespace detail

// A little-endian grey TIFF of one strip: the 122 bytes of header and directory, then the strip's
// data. The strip is said to hold declaredBytes bytes (the data's own size when negative).
inline Bytes tiffFile(std::uint32_t width, std::uint32_t height, const Bytes& data = Bytes(), int compression = 1,
    std::int64_t declaredBytes = -1)
{
    using detail::put16le;
    using detail::put32le;
    Bytes b = { 'I', 'I', 42, 0 };
    put32le(b, 8);
    const std::uint32_t dataOffset = 8 + 2 + 9 * 12 + 4;
    const struct {
        std::uint16_t tag;
        std::uint16_t type; // 3 short, 4 long
        std::uint32_t value;
    } entries[] = {
        { 256, 4, width },
        { 257, 4, height },
        { 258, 3, 8 },
        { 259, 3, static_cast<std::uint32_t>(compression) },
        { 262, 3, 1 },
        { 273, 4, dataOffset },
        { 277, 3, 1 },
        { 278, 4, height },
        { 279, 4, static_cast<std::uint32_t>(declaredBytes < 0 ? data.size() : std::uint64_t(declaredBytes)) },
    };
    put16le(b, 9);
    for (const auto& e : entries) {
        put16le(b, e.tag);
        put16le(b, e.type);
        put32le(b, 1);
        put32le(b, e.value);
    }
    put32le(b, 0);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// A TIFF whose first directory lies behind the end of the file: libtiff reports an error on opening.
inline Bytes tiffFileWithoutDirectory()
{
    Bytes b = { 'I', 'I', 42, 0 };
    detail::put32le(b, 4096);
    return b;
}

// The signature, the header chunk of an 8-bit RGB image and the end chunk: no pixels.
inline Bytes pngFile(std::uint32_t width, std::uint32_t height)
{
    Bytes b = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    auto chunk = [&](const char* type, const Bytes& body) {
        detail::put32be(b, static_cast<std::uint32_t>(body.size()));
        const std::size_t start = b.size();
        b.insert(b.end(), type, type + 4);
        b.insert(b.end(), body.begin(), body.end());
        detail::put32be(b, detail::crc32(&b[start], b.size() - start));
    };
    Bytes header;
    detail::put32be(header, width);
    detail::put32be(header, height);
    header.insert(header.end(), { 8, 2, 0, 0, 0 });
    chunk("IHDR", header);
    chunk("IEND", Bytes());
    return b;
}

// pngFile's image with an ancillary chunk before the end chunk that declares length bytes and holds
// eight (a file of 160 bytes found while fuzzing declared 1.16 GB).
inline Bytes pngFileWithChunk(std::uint32_t width, std::uint32_t height, std::uint32_t length)
{
    Bytes b = pngFile(width, height);
    Bytes chunk;
    detail::put32be(chunk, length);
    chunk.insert(chunk.end(), { 'e', 'r', 's', 'i', 1, 2, 3, 4, 5, 6, 7, 8 });
    b.insert(b.end() - 12, chunk.begin(), chunk.end());
    return b;
}

// A baseline JPEG's start, frame header (three components) and scan header: no tables, no data.
inline Bytes jpegFile(std::uint16_t width, std::uint16_t height)
{
    return Bytes { 0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, static_cast<unsigned char>(height >> 8),
        static_cast<unsigned char>(height), static_cast<unsigned char>(width >> 8), static_cast<unsigned char>(width),
        0x03, 0x01, 0x11, 0x00, 0x02, 0x11, 0x00, 0x03, 0x11, 0x00, 0xFF, 0xDA, 0x00, 0x0C, 0x03, 0x01, 0x00, 0x02,
        0x00, 0x03, 0x00, 0x00, 0x3F, 0x00 };
}

// The 14-byte file header and 40-byte information header of a 24-bit BMP: no pixels.
inline Bytes bmpFile(std::int32_t width, std::int32_t height)
{
    using detail::put16le;
    using detail::put32le;
    Bytes b = { 'B', 'M' };
    put32le(b, 54);
    put32le(b, 0);
    put32le(b, 54);
    put32le(b, 40);
    put32le(b, static_cast<std::uint32_t>(width));
    put32le(b, static_cast<std::uint32_t>(height));
    put16le(b, 1);
    put16le(b, 24);
    for (int i = 0; i < 6; ++i)
        put32le(b, 0);
    return b;
}

} // namespace hostileimages
