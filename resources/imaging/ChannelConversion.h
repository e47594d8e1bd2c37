#pragma once

// Pixel buffers of the image code: width x height pixels in rows without padding, each pixel 1 to 4
// interleaved 8-bit channels (1 luminance, 2 luminance and alpha, 3 red, green, blue, 4 red, green,
// blue, alpha). The pixel formats of the textures map to channel counts: 0 RGBA 4, 1 RGB 3,
// 2 luminance with alpha 2, 3 luminance 1; 4 (as in the file) has no count.

// Converts one row of pixelCount pixels from srcChannels to dstChannels.
using ByteRowConverter
    = void (*)(int srcChannels, int dstChannels, int pixelCount, const unsigned char* src, unsigned char* dst);
// The same from 64-bit floating-point channel values (the accumulators of the scalers); each value
// is truncated to an integer, and held to 0..255.
using DoubleRowConverter
    = void (*)(int srcChannels, int dstChannels, int pixelCount, const double* src, unsigned char* dst);

// The converter for a pair of channel counts, or null when either count is outside 1..4.
// Colour to luminance is (R + 2G + B) / 4, truncated; alpha is kept where the target has it and
// 255 where the source lacks it.
ByteRowConverter channelConverterFromBytes(int srcChannels, int dstChannels);
DoubleRowConverter channelConverterFromDoubles(int srcChannels, int dstChannels);

// The channel count of a texture pixel format (0 RGBA 4, 1 RGB 3, 2 luminance-alpha 2,
// 3 luminance 1), 0 for any other format.
int channelsOfPixelFormat(int format);
// The pixel format of a channel count: 4 -> 0, 3 -> 1, 2 -> 2, 1 -> 3, any other count -> 4.
int pixelFormatOfChannels(int channels);
