/*
 * Checks image sizes against the shared limit and manages the one malloc block behind a picture,
 * which is replaced by allocate, freed by the destructor or given up by releasePixels.
 */
#include "engine3d/imagefiles/Picture.h"

#include <cstdint>
#include <cstdlib>

bool imageFitsLimit(std::int64_t width, std::int64_t height, std::int64_t bytesPerPixel)
{
    // Zero has to go here because width and bytesPerPixel are divisors below; a negative value
    // would turn huge in the unsigned casts.
    if (width <= 0 || height <= 0 || bytesPerPixel <= 0)
        return false;
    const std::uint64_t limit = maxImageBytes;
    // Divisions, so that no product can overflow.
    return std::uint64_t(width) <= limit / std::uint64_t(bytesPerPixel)
        && std::uint64_t(height) <= limit / std::uint64_t(bytesPerPixel) / std::uint64_t(width);
}

Picture::~Picture()
{
    std::free(pixels);
}

bool Picture::allocate(int newChannels, int newWidth, int newHeight)
{
    if (newChannels < 1 || newChannels > 4 || !imageFitsLimit(newWidth, newHeight, newChannels))
        return false;
    const std::uint64_t bytes = static_cast<std::uint64_t>(newWidth) * static_cast<std::uint64_t>(newHeight)
        * static_cast<std::uint64_t>(newChannels);
    auto* memory = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(bytes)));
    if (!memory)
        return false;
    // The old block is freed only once the new one exists, so a failed call changes nothing.
    std::free(pixels);
    pixels = memory;
    channels = newChannels;
    width = newWidth;
    height = newHeight;
    return true;
}

std::size_t Picture::byteCount() const
{
    return rowBytes() * static_cast<std::size_t>(height > 0 ? height : 0);
}

std::size_t Picture::rowBytes() const
{
    return static_cast<std::size_t>(width > 0 ? width : 0) * static_cast<std::size_t>(channels > 0 ? channels : 0);
}

unsigned char* Picture::releasePixels()
{
    unsigned char* p = pixels;
    // Without this the destructor would free the caller's block.
    pixels = nullptr;
    return p;
}
