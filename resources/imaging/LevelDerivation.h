#pragma once

// The 2 x 2 halving from one resolution level of a texture to the next, and the border writer of
// level 0. Levels are pixel buffers (ChannelConversion.h) of 1 to 4 channels.

// Fills the destination level (dstWidth x dstHeight) from the source level, per channel, with the
// mean (a + b + c + d) >> 2 of a 2 x 2 block:
// - without border, destination (x, y) averages source (2x, 2y), (2x + 1, 2y), (2x, 2y + 1),
//   (2x + 1, 2y + 1);
// - with border, only the inner pixels (rows and columns 1 to size - 2) are computed, from source
//   (2x - 1, 2y - 1), (2x, 2y - 1), (2x - 1, 2y), (2x, 2y); the ring of the destination is left as it is.
// A source one pixel wide or high lends its edge row or column again. Integer sums only.
// Answers false (nothing written) for a channel count outside 1..4 or sizes that are not positive.
bool deriveLevel(int channels, int srcWidth, int srcHeight, const unsigned char* src, int dstWidth, int dstHeight,
    unsigned char* dst, bool border);

// Writes RGBA pixels (consecutive 4-byte values) into the border ring of an RGBA level 0:
// edge 0 width - 1 pixels into row 0 from column 1; edge 1 the same into the last row; edge 2
// height - 1 pixels down the last column from row 1; edge 3 the same down column 0; edges 4 to 7
// one pixel into the corner top-left, bottom-left, top-right, bottom-right. Other edges write nothing.
void writeBorder(unsigned char* level, int width, int height, int edge, const unsigned char* pixels);
