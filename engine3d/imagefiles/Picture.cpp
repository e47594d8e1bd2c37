#include "engine3d/imagefiles/Picture.h"

#include <cstdint>
#include <cstdlib>

Picture::~Picture()
{
    std::free(pixels);
}

bool Picture::allocate(int newChannels, int newWidth, int newHeight)
{
    if (newChannels < 1 || newChannels > 4 || newWidth <= 0 || newHeight <= 0)
        return false;
    const std::uint64_t bytes =
        static_cast<std::uint64_t>(newWidth) * static_cast<std::uint64_t>(newHeight) * static_cast<std::uint64_t>(newChannels);
    if (bytes > SIZE_MAX)
        return false;
    auto* memory = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(bytes)));
    if (!memory)
        return false;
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
    pixels = nullptr;
    return p;
}
