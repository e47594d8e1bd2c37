#pragma once

// Scaling and placing of pixel buffers (layout in ChannelConversion.h). Every routine writes only
// into the destination and answers false, writing nothing, when the sizes are not positive, a pair
// of channel counts has no converter, or memory runs out.

// Destination pixel (x, y) takes source pixel (floor((x + 0.5) * sw / dw), floor((y + 0.5) * sh / dh)),
// converted to the destination channels.
bool scaleNearest(int srcChannels, int srcWidth, int srcHeight, const unsigned char* src, int dstChannels, int dstWidth,
    int dstHeight, unsigned char* dst);

// Bilinear blend of the sample at (x * sw / dw, y * sh / dh) and its right, lower and lower-right
// neighbours in memory, truncated. A sample whose byte position is not below
// ((sh - 1) * sw - 2) * channels (the last source row) copies the pixel itself: the neighbours read
// never leave the buffer. Same channels in and out.
bool scaleBilinear(int channels, int srcWidth, int srcHeight, const unsigned char* src, int dstWidth, int dstHeight,
    unsigned char* dst);

// Area averaging: a separable box filter over exact pixel footprints. Along an axis of source size S
// and destination size D, destination pixel k covers the source interval [k S / D, (k + 1) S / D);
// its value is the overlap-weighted mean of the source pixels there (weights add up to 1). Handles
// each axis shrinking or growing; rows are accumulated in doubles and truncated into the destination
// channels. The weights are exact fractions of the two sizes.
bool scaleArea(int srcChannels, int srcWidth, int srcHeight, const unsigned char* src, int dstChannels, int dstWidth,
    int dstHeight, unsigned char* dst);

// Clears the destination (dstWidth x dstHeight, same channels) to zero and copies the source into it
// with its top-left pixel at (column, row); what would fall outside the destination is cut off.
void placeImage(int channels, int width, int height, const unsigned char* src, int dstWidth, int dstHeight,
    unsigned char* dst, int column, int row);
