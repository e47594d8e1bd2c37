/*
 * Makes smaller or resampled copies of pictures and writes two small text forms, a tile suffix and
 * a box's corners. Both picture functions leave the source untouched, check it first, let
 * Picture::allocate judge the new size, and then fill the result front to back through one running
 * output pointer. That works because rows have no padding, and it keeps the source's row order.
 */
#include "engine3d/imagefiles/PictureOps.h"

#include "geometry/base/BBox3D.h"

#include <cstdint>
#include <cstdio>
#include <ostream>

PicturePtr halvePicture(const Picture& picture)
{
    if (!picture.pixels || picture.width <= 0 || picture.height <= 0)
        return nullptr;
    // Halving rounds down, so a width of 5 gives 2 and the source's last column is not sampled;
    // the clamps below matter only for a side of 1.
    const int width = picture.width / 2 > 0 ? picture.width / 2 : 1;
    const int height = picture.height / 2 > 0 ? picture.height / 2 : 1;
    auto result = std::make_unique<Picture>();
    if (!result->allocate(picture.channels, width, height))
        return nullptr;
    result->reserved = picture.reserved;
    result->hasAlpha = picture.hasAlpha;
    const int c = picture.channels;
    const size_t stride = picture.rowBytes();
    unsigned char* out = result->pixels;
    for (int y = 0; y < height; ++y) {
        const int y0 = 2 * y < picture.height ? 2 * y : picture.height - 1;
        const int y1 = 2 * y + 1 < picture.height ? 2 * y + 1 : picture.height - 1;
        const unsigned char* r0 = picture.pixels + static_cast<size_t>(y0) * stride;
        const unsigned char* r1 = picture.pixels + static_cast<size_t>(y1) * stride;
        for (int x = 0; x < width; ++x) {
            const size_t x0 = static_cast<size_t>(2 * x < picture.width ? 2 * x : picture.width - 1) * c;
            const size_t x1 = static_cast<size_t>(2 * x + 1 < picture.width ? 2 * x + 1 : picture.width - 1) * c;
            // Four bytes add up to at most 1020, which an int holds, and the shift drops the
            // remainder: 1, 2, 2, 2 sum to 7 and give 1.
            for (int k = 0; k < c; ++k)
                *out++ = static_cast<unsigned char>((r0[x0 + k] + r0[x1 + k] + r1[x0 + k] + r1[x1 + k]) >> 2);
        }
    }
    return result;
}

PicturePtr scalePicture(int width, int height, const Picture& picture)
{
    if (!picture.pixels || picture.width <= 0 || picture.height <= 0 || width <= 0 || height <= 0)
        return nullptr;
    auto result = std::make_unique<Picture>();
    if (!result->allocate(picture.channels, width, height)) {
        // Reached for every refusal by allocate, so a size above maxImageBytes prints this too.
        std::fprintf(stderr, "Not enough mem for pic-scaling !!\n");
        return nullptr;
    }
    result->reserved = picture.reserved;
    result->hasAlpha = picture.hasAlpha;
    const int c = picture.channels;
    const std::int64_t sw = picture.width;
    const std::int64_t sh = picture.height;
    // From this byte offset on, the neighbours to the right and below are not read, which keeps
    // p11 inside the buffer. For a 4 x 4 picture of 3 channels it is 3 * (3 * 4 - 2) = 30: pixel 2
    // of row 2 (offset 30) is copied, pixel 1 (offset 27) is still blended. A source one row high
    // gives a negative limit, so all its pixels are copied.
    const std::int64_t limit = c * ((sh - 1) * sw - 2);
    unsigned char* out = result->pixels;
    for (int y = 0; y < height; ++y) {
        const std::int64_t iy = y * sh / height;
        const float fy = static_cast<float>(y * sh) / static_cast<float>(height) - static_cast<float>(iy);
        for (int x = 0; x < width; ++x) {
            // The product is 64-bit and x stays below width, so ix stays below sw. Going from 4 to
            // 8 columns, x = 3 gives ix = 1 and fx = 1.5 - 1 = 0.5.
            const std::int64_t ix = x * sw / width;
            const float fx = static_cast<float>(x * sw) / static_cast<float>(width) - static_cast<float>(ix);
            const std::int64_t pos = (iy * sw + ix) * c;
            const unsigned char* p00 = picture.pixels + pos;
            if (pos >= limit) {
                for (int k = 0; k < c; ++k)
                    *out++ = p00[k];
                continue;
            }
            const unsigned char* p10 = p00 + c;
            const unsigned char* p01 = p00 + sw * c;
            const unsigned char* p11 = p01 + c;
            for (int k = 0; k < c; ++k) {
                const float top = (1.0f - fx) * p00[k] + fx * p10[k];
                const float bottom = (1.0f - fx) * p01[k] + fx * p11[k];
                *out++ = static_cast<unsigned char>((1.0f - fy) * top + fy * bottom);
            }
        }
    }
    return result;
}

// The result stays within letters for columns and rows 0 to 675 (675 gives "zz") and levels 0 to
// 25.
std::string tileLevelSuffix(int column, int row, int level)
{
    std::string s(5, 'a');
    s[0] = static_cast<char>('a' + column / 26);
    s[1] = static_cast<char>('a' + column % 26);
    s[2] = static_cast<char>('a' + row / 26);
    s[3] = static_cast<char>('a' + row % 26);
    s[4] = static_cast<char>('a' + level);
    return s;
}

void writeBoxCorners(std::ostream& out, const BBox3D* box)
{
    if (!box)
        return;
    out << box->min << box->max << std::endl;
}
