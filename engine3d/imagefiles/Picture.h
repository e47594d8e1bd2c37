#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// The largest image the readers of the tree decode: 16384 x 16384 pixels of 4 bytes, the largest
// texture or tile that they read. A reader refuses an image whose declared size needs more (with its
// own bytes per pixel: the channels it delivers, or the 4 bytes of a work raster) before it allocates
// anything for it.
constexpr std::uint64_t maxImageBytes = std::uint64_t(16384) * 16384 * 4;

// Whether width x height pixels of bytesPerPixel bytes are positive sizes within maxImageBytes.
bool imageFitsLimit(std::int64_t width, std::int64_t height, std::int64_t bytesPerPixel);

// The in-memory picture of the image-file helpers: 1 to 4 interleaved 8-bit channels per pixel
// (3 red, green, blue; 4 with alpha), rows without padding. Each loader states its row order:
// bottom-up means the first stored row is the bottom row of the image (the order OpenGL expects).
// The picture owns its pixels, which are allocated with the C library so that they can be handed on
// (releasePixels) to code that frees them with std::free.
struct Picture {
    int channels = 0;
    int reserved = 0; // 0 from every loader, copied by halving and scaling
    int hasAlpha = 0; // 1 when the TIFF loader found an alpha channel
    int width = 0;
    int height = 0;
    unsigned char* pixels = nullptr;

    Picture() = default;
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Allocates width x height x channels bytes (uninitialised) and sets the three sizes; false,
    // with the picture unchanged, for sizes that are not positive, a channel count outside 1..4, more
    // than maxImageBytes or no memory.
    bool allocate(int channels, int width, int height);
    std::size_t byteCount() const;
    std::size_t rowBytes() const;
    // Hands the pixels over (to be freed with std::free); the picture keeps its sizes.
    unsigned char* releasePixels();
};

using PicturePtr = std::unique_ptr<Picture>;
