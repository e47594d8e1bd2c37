/*
 * Converts rows of pixels between one and four channels, from byte or double samples to bytes. A
 * caller picks a converter by channel pair, getting null for a count outside 1 to 4, and then runs
 * it row by row. Each pixel is first brought to bytes, then expanded to grey, colour and alpha,
 * from which the target layout is filled. The two functions at the end translate between pixel
 * formats and channel counts.
 */
#include "resources/imaging/ChannelConversion.h"

namespace {

template<typename T> unsigned char toByte(T value);

template<> unsigned char toByte<unsigned char>(unsigned char value)
{
    return value;
}

template<> unsigned char toByte<double>(double value)
{
    // The cast drops the fraction before clamping: 254.9 gives 254, -3.0 gives 0 and 300.0 gives
    // 255.
    const int v = static_cast<int>(value);
    return static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v);
}

inline unsigned char luminance(unsigned char r, unsigned char g, unsigned char b)
{
    // Green counts twice. The sum is formed in int, so it cannot overflow a byte: 100, 200, 50
    // gives 550 / 4 = 137, and white gives 1020 / 4 = 255.
    return static_cast<unsigned char>((r + 2 * g + b) / 4);
}

// One routine for all thirteen pairs: the pair is fixed per call, so the branch is predictable.
template<typename T> void convertRow(int srcChannels, int dstChannels, int pixelCount, const T* src, unsigned char* dst)
{
    for (int i = 0; i < pixelCount; ++i, src += srcChannels, dst += dstChannels) {
        unsigned char in[4] = { 0, 0, 0, 0 };
        for (int c = 0; c < srcChannels; ++c)
            in[c] = toByte<T>(src[c]);
        // Equal counts copy the channels as they are, so alpha survives and no grey is computed.
        if (srcChannels == dstChannels) {
            for (int c = 0; c < dstChannels; ++c)
                dst[c] = in[c];
            continue;
        }
        unsigned char grey;
        // Sources without alpha (one or three channels) come out opaque.
        unsigned char alpha = 255;
        unsigned char rgb[3];
        if (srcChannels <= 2) {
            grey = in[0];
            rgb[0] = rgb[1] = rgb[2] = grey;
            if (srcChannels == 2)
                alpha = in[1];
        } else {
            rgb[0] = in[0];
            rgb[1] = in[1];
            rgb[2] = in[2];
            grey = luminance(in[0], in[1], in[2]);
            if (srcChannels == 4)
                alpha = in[3];
        }
        switch (dstChannels) {
        case 1:
            dst[0] = grey;
            break;
        case 2:
            dst[0] = grey;
            dst[1] = alpha;
            break;
        case 3:
            dst[0] = rgb[0];
            dst[1] = rgb[1];
            dst[2] = rgb[2];
            break;
        default:
            dst[0] = rgb[0];
            dst[1] = rgb[1];
            dst[2] = rgb[2];
            dst[3] = alpha;
            break;
        }
    }
}

bool validPair(int srcChannels, int dstChannels)
{
    return srcChannels >= 1 && srcChannels <= 4 && dstChannels >= 1 && dstChannels <= 4;
}

} // namespace

ByteRowConverter channelConverterFromBytes(int srcChannels, int dstChannels)
{
    // The pointer does not remember the pair, so the caller must pass the same two counts again
    // with every row.
    return validPair(srcChannels, dstChannels) ? &convertRow<unsigned char> : nullptr;
}

DoubleRowConverter channelConverterFromDoubles(int srcChannels, int dstChannels)
{
    return validPair(srcChannels, dstChannels) ? &convertRow<double> : nullptr;
}

int channelsOfPixelFormat(int format)
{
    switch (format) {
    case 0:
        return 4;
    case 1:
        return 3;
    case 2:
        return 2;
    case 3:
        return 1;
    default:
        return 0;
    }
}

// Inverse of channelsOfPixelFormat for 1 to 4 channels; other counts give 4, which that function
// maps to 0 channels.
int pixelFormatOfChannels(int channels)
{
    switch (channels) {
    case 4:
        return 0;
    case 3:
        return 1;
    case 2:
        return 2;
    case 1:
        return 3;
    default:
        return 4;
    }
}
