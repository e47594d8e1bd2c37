#pragma once

#include <cstdint>

// A texture request, the plain record from which the texture manager names and creates a texture.
// The caller fills it and keeps the texts it points to; the texture copies what it needs.
struct TextureDesc {
    enum Flag : std::uint32_t { mipmapped = 0x1, border = 0x2, levelsSupplied = 0x4 };

    std::int32_t source = 0; // 0 a file, 1 a map server
    std::int32_t textureType = 0; // 0 not known yet, 1 a region of one image file, 2 one file per level,
                                  // 3 an MPF texture set, 4 an ECW or JPEG 2000 image
    std::int32_t startLevel = 0; // the resolution level read first
    std::uint32_t flags = 0; // Flag bits
    std::int32_t pixelFormat = 0; // 0 RGBA, 1 RGB, 2 luminance with alpha, 3 luminance, 4 as in the file
    std::uint8_t alpha = 255; // alpha for images without an alpha channel
    const char* name = nullptr; // the texture's name; null means the file name
    bool async = false; // levels are read without waiting
    std::int32_t group = 0; // eviction group
    const char* fileName = nullptr;
    // Eleven words whose meaning depends on source and type; word n (from 1) is words[n - 1]. For a
    // region texture of a file: words 1-4 the region (first column, first row, last column, last
    // row), 5 and 6 the wanted width and height, 7-10 four further region values.
    std::int32_t words[11] = {};
    // The words that hold texts keep them here, by the same numbering (a 32-bit word cannot hold a
    // pointer on this platform): a region texture's sub-image name is word 11, a level-file
    // texture's file extension word 2, an MPF texture set's base folder word 1, a map-server
    // request's two parts words 1 and 2. The caller keeps the texts.
    const char* texts[11] = {};

    // Fills a file request: source 0, alpha, the three flags (each set or cleared), file name, pixel
    // format, start level and type, not asynchronous. Type 1 also clears the region, wants
    // 1024 x 1024 pixels and clears word 11 (the
    // sub-image name). Name and group keep their values.
    static void init(TextureDesc& request, const char* fileName, std::int32_t pixelFormat, std::uint8_t alpha,
        std::int32_t startLevel, bool withLevelsSupplied, bool withMipmaps, bool withBorder, std::int32_t textureType);
};
