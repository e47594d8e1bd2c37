/*
 * Derives a texture level from the next larger one by averaging 2 x 2 blocks, and writes single
 * edges or corners of an RGBA border ring. With a border, the averaging leaves the ring alone, so
 * its pixels have to come from elsewhere, as writeBorder provides for level 0.
 */
#include "resources/imaging/LevelDerivation.h"

#include <cstring>

namespace {

// Repeats the edge pixel for an index outside the source, which lets a one-pixel axis supply both
// halves of a block.
inline int clampIndex(int i, int size)
{
    return i < 0 ? 0 : i >= size ? size - 1 : i;
}

} // namespace

bool deriveLevel(int channels, int srcWidth, int srcHeight, const unsigned char* src, int dstWidth, int dstHeight,
    unsigned char* dst, bool border)
{
    if (channels < 1 || channels > 4 || srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0 || !src
        || !dst)
        return false;
    const int first = border ? 1 : 0;
    const int lastX = border ? dstWidth - 1 : dstWidth;
    const int lastY = border ? dstHeight - 1 : dstHeight;
    // Skips the source ring as well. From width 10 to 6, inner column 1 reads source columns 1 and
    // 2, and inner column 4 reads 7 and 8, the last inner ones.
    const int shift = border ? -1 : 0;
    const size_t srcStride = static_cast<size_t>(srcWidth) * channels;
    for (int y = first; y < lastY; ++y) {
        const int y0 = clampIndex(2 * y + shift, srcHeight);
        const int y1 = clampIndex(2 * y + shift + 1, srcHeight);
        const unsigned char* row0 = src + static_cast<size_t>(y0) * srcStride;
        const unsigned char* row1 = src + static_cast<size_t>(y1) * srcStride;
        unsigned char* out = dst + (static_cast<size_t>(y) * dstWidth + first) * channels;
        for (int x = first; x < lastX; ++x) {
            const size_t x0 = static_cast<size_t>(clampIndex(2 * x + shift, srcWidth)) * channels;
            const size_t x1 = static_cast<size_t>(clampIndex(2 * x + shift + 1, srcWidth)) * channels;
            // The sum is formed in int, at most 4 * 255 = 1020, so it cannot overflow before the
            // shift.
            for (int c = 0; c < channels; ++c)
                *out++ = static_cast<unsigned char>((row0[x0 + c] + row0[x1 + c] + row1[x0 + c] + row1[x1 + c]) >> 2);
        }
    }
    return true;
}

// Edges 0 to 3 run to the far end of their side and so cover a corner too: top-right,
// bottom-right, bottom-right, bottom-left. Where a corner is written twice the later call wins;
// only edge 4 reaches the top-left.
void writeBorder(unsigned char* level, int width, int height, int edge, const unsigned char* pixels)
{
    if (!level || !pixels || width <= 0 || height <= 0)
        return;
    auto at = [&](int x, int y) { return level + (static_cast<size_t>(y) * width + x) * 4; };
    switch (edge) {
    case 0:
    case 1:
        std::memcpy(at(1, edge == 0 ? 0 : height - 1), pixels, static_cast<size_t>(width - 1) * 4);
        break;
    case 2:
    case 3:
        for (int i = 0; i < height - 1; ++i)
            std::memcpy(at(edge == 2 ? width - 1 : 0, 1 + i), pixels + static_cast<size_t>(i) * 4, 4);
        break;
    case 4:
        std::memcpy(at(0, 0), pixels, 4);
        break;
    case 5:
        std::memcpy(at(0, height - 1), pixels, 4);
        break;
    case 6:
        std::memcpy(at(width - 1, 0), pixels, 4);
        break;
    case 7:
        std::memcpy(at(width - 1, height - 1), pixels, 4);
        break;
    default:
        break;
    }
}
