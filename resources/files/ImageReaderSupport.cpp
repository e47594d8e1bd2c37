/*
 * Copies a tightly packed image into the middle of a larger buffer, converting its channels row by
 * row and filling the frame around it with bytes of 255.
 */
#include "resources/files/ImageReaderSupport.h"

#include "resources/imaging/ChannelConversion.h"

#include <cstring>

bool writeBorderedImage(const unsigned char* image, int srcChannels, int innerWidth, int innerHeight, int channels,
    int borderX, int borderY, unsigned char* buffer)
{
    const ByteRowConverter convert = channelConverterFromBytes(srcChannels, channels);
    if (!convert || !image || !buffer || innerWidth <= 0 || innerHeight <= 0 || borderX < 0 || borderY < 0)
        return false;
    // The buffer must hold the framed size: a 4 x 2 image with borders of 1 and 3 output channels
    // takes 4 rows of 18 bytes, where each image row is 3 border, 12 pixel and 3 border bytes.
    const int width = innerWidth + 2 * borderX;
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    const size_t borderBytes = static_cast<size_t>(borderX) * channels;
    unsigned char* out = buffer;
    for (int r = 0; r < borderY; ++r, out += rowBytes)
        std::memset(out, 255, rowBytes);
    const size_t srcStride = static_cast<size_t>(innerWidth) * srcChannels;
    for (int r = 0; r < innerHeight; ++r, out += rowBytes) {
        std::memset(out, 255, borderBytes);
        convert(srcChannels, channels, innerWidth, image + r * srcStride, out + borderBytes);
        std::memset(out + rowBytes - borderBytes, 255, borderBytes);
    }
    for (int r = 0; r < borderY; ++r, out += rowBytes)
        std::memset(out, 255, rowBytes);
    return true;
}
