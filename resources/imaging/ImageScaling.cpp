/*
 * Resizes pixel buffers by nearest pixel, bilinear blend or area mean, and places one buffer
 * inside another. The nearest and area scalers gather each destination row as doubles in the
 * source channels and let a row converter change channels and write the bytes; the bilinear one
 * writes bytes directly. AxisWeights serves the area scaler, once per axis. Working memory is
 * obtained before the first destination write, so a refused call leaves the destination untouched.
 * No state outlives a call.
 */
#include "resources/imaging/ImageScaling.h"

#include "resources/imaging/ChannelConversion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Zero must be refused as well as negative sizes, since the scalers divide by the destination
// sizes.
bool validSizes(int sw, int sh, int dw, int dh)
{
    return sw > 0 && sh > 0 && dw > 0 && dh > 0;
}

// The source pixels each destination pixel of one axis covers, with their weights.
struct AxisWeights {
    // One source pixel and its share of the destination pixel's value.
    struct Tap {
        int index;
        double weight;
    };
    std::vector<int> first; // taps of destination pixel k: first[k] .. first[k + 1] - 1
    std::vector<Tap> taps;

    // In units of 1 / D, destination pixel k spans [k S, (k + 1) S) and source pixel i spans
    // [i D, (i + 1) D): the overlaps are whole numbers and each weight is overlap / S.
    void build(int sourceSize, int destSize)
    {
        // 64-bit because the products below can pass the int range: 50000 * 50000 is already
        // 2500000000.
        const std::int64_t S = sourceSize;
        const std::int64_t D = destSize;
        // One entry more than there are pixels, so that first[k + 1] can be read for the last
        // pixel too.
        first.assign(static_cast<size_t>(destSize) + 1, 0);
        taps.clear();
        // A footprint S / D wide touches at most floor(S / D) + 2 source pixels, so the pushes
        // below stay within this reservation and the only allocations are these two.
        taps.reserve(static_cast<size_t>(destSize) * static_cast<size_t>(sourceSize / destSize + 2));
        for (std::int64_t k = 0; k < D; ++k) {
            first[static_cast<size_t>(k)] = static_cast<int>(taps.size());
            const std::int64_t lo = k * S;
            const std::int64_t hi = (k + 1) * S;
            // lo / D is the source pixel in which the footprint begins. For S = 3, D = 2, pixel 0
            // spans [0, 3) and takes source 0 with 2/3 and source 1 with 1/3; pixel 1 spans [3, 6)
            // and takes source 1 with 1/3 and source 2 with 2/3.
            for (std::int64_t i = lo / D; i * D < hi && i < S; ++i) {
                const std::int64_t a = lo > i * D ? lo : i * D;
                const std::int64_t b = hi < (i + 1) * D ? hi : (i + 1) * D;
                const double weight = static_cast<double>(b - a) / static_cast<double>(S);
                if (weight > 1e-10)
                    taps.push_back({ static_cast<int>(i), weight });
            }
        }
        // Closes the range of the last destination pixel.
        first[static_cast<size_t>(destSize)] = static_cast<int>(taps.size());
    }
};

} // namespace

bool scaleNearest(int srcChannels, int srcWidth, int srcHeight, const unsigned char* src, int dstChannels, int dstWidth,
    int dstHeight, unsigned char* dst)
{
    const DoubleRowConverter convert = channelConverterFromDoubles(srcChannels, dstChannels);
    // A null converter is how unsupported channel counts are refused.
    if (!convert || !validSizes(srcWidth, srcHeight, dstWidth, dstHeight) || !src || !dst)
        return false;
    std::vector<double> row;
    std::vector<int> columns;
    try {
        row.resize(static_cast<size_t>(dstWidth) * srcChannels);
        columns.resize(static_cast<size_t>(dstWidth));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The column choice is the same for every row, so it is worked out once. Sampling at pixel
    // centres, 4 columns to 2 picks 1 and 3, and 2 columns to 4 picks 0, 0, 1, 1.
    for (int x = 0; x < dstWidth; ++x) {
        int sx = static_cast<int>((x + 0.5) * srcWidth / dstWidth);
        // The exact quotient lies below srcWidth; the clamp keeps the index inside the row
        // whatever the rounding does.
        columns[static_cast<size_t>(x)] = sx < srcWidth ? sx : srcWidth - 1;
    }
    const size_t srcStride = static_cast<size_t>(srcWidth) * srcChannels;
    const size_t dstStride = static_cast<size_t>(dstWidth) * dstChannels;
    for (int y = 0; y < dstHeight; ++y) {
        int sy = static_cast<int>((y + 0.5) * srcHeight / dstHeight);
        if (sy >= srcHeight)
            sy = srcHeight - 1;
        const unsigned char* srcRow = src + static_cast<size_t>(sy) * srcStride;
        double* out = row.data();
        for (int x = 0; x < dstWidth; ++x) {
            const unsigned char* p = srcRow + static_cast<size_t>(columns[static_cast<size_t>(x)]) * srcChannels;
            for (int c = 0; c < srcChannels; ++c)
                *out++ = p[c];
        }
        // The doubles hold whole byte values, so the truncation in the converter changes nothing
        // here.
        convert(srcChannels, dstChannels, dstWidth, row.data(), dst + static_cast<size_t>(y) * dstStride);
    }
    return true;
}

bool scaleBilinear(int channels, int srcWidth, int srcHeight, const unsigned char* src, int dstWidth, int dstHeight,
    unsigned char* dst)
{
    if (!validSizes(srcWidth, srcHeight, dstWidth, dstHeight) || channels < 1 || !src || !dst)
        return false;
    // Below this position the lower-right neighbour, srcWidth + 1 pixels further on, is still
    // inside the buffer. With 4 x 3 pixels the limit is pixel 6: pixel 5 reads up to pixel 10 of
    // 0..11. A source of one row gives a negative limit, so every sample is copied.
    const std::int64_t limit = (static_cast<std::int64_t>(srcHeight - 1) * srcWidth - 2) * channels;
    const std::int64_t stride = static_cast<std::int64_t>(srcWidth) * channels;
    unsigned char* out = dst;
    for (int y = 0; y < dstHeight; ++y) {
        // The integer product gives an exact whole part, and the rest becomes the blend fraction.
        // For 2 rows to 4, y = 3 gives 6 / 4: row 1, fraction 0.5. Unlike scaleNearest, no half
        // pixel is added.
        const std::int64_t numY = static_cast<std::int64_t>(y) * srcHeight;
        const int iy = static_cast<int>(numY / dstHeight);
        const double fy = static_cast<double>(numY) / dstHeight - iy;
        for (int x = 0; x < dstWidth; ++x) {
            const std::int64_t numX = static_cast<std::int64_t>(x) * srcWidth;
            const int ix = static_cast<int>(numX / dstWidth);
            const double fx = static_cast<double>(numX) / dstWidth - ix;
            const std::int64_t pos = (static_cast<std::int64_t>(iy) * srcWidth + ix) * channels;
            const unsigned char* p00 = src + pos;
            if (pos >= limit) {
                for (int c = 0; c < channels; ++c)
                    *out++ = p00[c];
                continue;
            }
            const unsigned char* p10 = p00 + channels;
            const unsigned char* p01 = p00 + stride;
            const unsigned char* p11 = p01 + channels;
            // Blends along x in both rows, then along y. The four weights add up to 1, so the
            // result stays within a byte; halfway between 10 and 21 gives 15.5, stored as 15.
            for (int c = 0; c < channels; ++c) {
                const double top = (1.0 - fx) * p00[c] + fx * p10[c];
                const double bottom = (1.0 - fx) * p01[c] + fx * p11[c];
                *out++ = static_cast<unsigned char>((1.0 - fy) * top + fy * bottom);
            }
        }
    }
    return true;
}

// Works in two passes: scaledRow shrinks or stretches a source row across on demand, and the main
// loop sums such rows with the weights of the down axis.
bool scaleArea(int srcChannels, int srcWidth, int srcHeight, const unsigned char* src, int dstChannels, int dstWidth,
    int dstHeight, unsigned char* dst)
{
    const DoubleRowConverter convert = channelConverterFromDoubles(srcChannels, dstChannels);
    if (!convert || !validSizes(srcWidth, srcHeight, dstWidth, dstHeight) || !src || !dst)
        return false;

    AxisWeights across;
    AxisWeights down;
    const size_t rowValues = static_cast<size_t>(dstWidth) * srcChannels;
    std::vector<double> accumulator;
    // The last two source rows scaled across: consecutive destination rows share their boundary
    // rows, so each source row is scaled once.
    std::vector<double> cached[2];
    // -1 matches no source row, so both slots start empty.
    int cachedRow[2] = { -1, -1 };
    try {
        across.build(srcWidth, dstWidth);
        down.build(srcHeight, dstHeight);
        accumulator.resize(rowValues);
        cached[0].resize(rowValues);
        cached[1].resize(rowValues);
    } catch (const std::bad_alloc&) {
        return false;
    }

    const size_t srcStride = static_cast<size_t>(srcWidth) * srcChannels;
    const size_t dstStride = static_cast<size_t>(dstWidth) * dstChannels;
    int nextSlot = 0;
    // Returns a source row scaled across, from the cache if it is there. The pointer holds only
    // until its slot is refilled, two misses later at most; the caller finishes each row before
    // asking for the next. For 3 rows to 2, destination row 0 uses source rows 0 and 1, row 1 uses
    // 1 and 2, and source row 1 is found in the cache.
    auto scaledRow = [&](int sourceRow) -> const double* {
        for (int s = 0; s < 2; ++s)
            if (cachedRow[s] == sourceRow)
                return cached[s].data();
        const int slot = nextSlot;
        // The slots are refilled in turn, so the row scaled last always survives the next miss.
        nextSlot ^= 1;
        cachedRow[slot] = sourceRow;
        double* out = cached[slot].data();
        // The slot still holds an older row, and the taps are added onto what is there.
        std::memset(out, 0, rowValues * sizeof(double));
        const unsigned char* in = src + static_cast<size_t>(sourceRow) * srcStride;
        for (int x = 0; x < dstWidth; ++x, out += srcChannels) {
            for (int t = across.first[static_cast<size_t>(x)]; t < across.first[static_cast<size_t>(x) + 1]; ++t) {
                const AxisWeights::Tap& tap = across.taps[static_cast<size_t>(t)];
                const unsigned char* p = in + static_cast<size_t>(tap.index) * srcChannels;
                for (int c = 0; c < srcChannels; ++c)
                    out[c] += tap.weight * p[c];
            }
        }
        return cached[slot].data();
    };

    for (int y = 0; y < dstHeight; ++y) {
        std::fill(accumulator.begin(), accumulator.end(), 0.0);
        for (int t = down.first[static_cast<size_t>(y)]; t < down.first[static_cast<size_t>(y) + 1]; ++t) {
            const AxisWeights::Tap& tap = down.taps[static_cast<size_t>(t)];
            const double* row = scaledRow(tap.index);
            for (size_t i = 0; i < rowValues; ++i)
                accumulator[i] += tap.weight * row[i];
        }
        // Weights of exact fractions may sum to a hair below the true mean: round that hair away
        // before the truncation, so that a flat area keeps its value.
        for (double& v : accumulator)
            v += 1e-9;
        convert(srcChannels, dstChannels, dstWidth, accumulator.data(), dst + static_cast<size_t>(y) * dstStride);
    }
    return true;
}

void placeImage(int channels, int width, int height, const unsigned char* src, int dstWidth, int dstHeight,
    unsigned char* dst, int column, int row)
{
    if (!dst || channels < 1 || dstWidth <= 0 || dstHeight <= 0)
        return;
    // The clear comes before the source checks: a null or empty source still leaves a zeroed
    // destination.
    std::memset(dst, 0, static_cast<size_t>(dstWidth) * dstHeight * channels);
    if (!src || width <= 0 || height <= 0)
        return;
    // The copied source columns are firstColumn to lastColumn - 1. With column -2, width 5 and
    // dstWidth 4 they are 2 to 4, landing in destination columns 0 to 2.
    const int firstColumn = column < 0 ? -column : 0;
    const int lastColumn = column + width > dstWidth ? dstWidth - column : width;
    // Also keeps a negative difference from turning into a huge unsigned byte count below.
    if (lastColumn <= firstColumn)
        return;
    const size_t bytes = static_cast<size_t>(lastColumn - firstColumn) * channels;
    for (int r = 0; r < height; ++r) {
        const int target = row + r;
        if (target < 0 || target >= dstHeight)
            continue;
        // A negative column wraps in the unsigned sum, and adding firstColumn brings it back to
        // column 0.
        std::memcpy(dst + (static_cast<size_t>(target) * dstWidth + column + firstColumn) * channels,
            src + (static_cast<size_t>(r) * width + firstColumn) * channels, bytes);
    }
}
