/*
 * Builds a palette of at most 256 colours from four-byte pixels in blue, green, red order. It
 * counts each exact colour and keeps the most frequent; when that list is full, the leading
 * colours of coarse colour regions move in at the front, so that a small but distinct hue is not
 * crowded out. The pixels are changed only when the image has a single colour.
 */
#include "mobileexport/RasterPalette.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct PaletteEntry {
    std::uint32_t key = 0;
    std::uint32_t count = 0;
};

// The top three bits of each channel give 8 x 8 x 8 = 512 regions: 0xff8020 falls into 7 * 64 + 4
// * 8 + 1 = 481.
int paletteBucketOf(std::uint32_t key)
{
    return int(((key >> 16) & 0xff) >> 5) * 64 + int(((key >> 8) & 0xff) >> 5) * 8 + int((key & 0xff) >> 5);
}

} // namespace

void buildPalette(QVector<QRgb>& palette, unsigned char* pixels, int count)
{
    palette.clear();
    if (!pixels || count < 1)
        return;
    // One counter per 24-bit colour, 64 MiB in all, released as soon as the lists are built.
    std::vector<std::uint32_t> histogram(std::size_t(1) << 24, 0);
    for (int p = 0; p < count; ++p) {
        const unsigned char* bgra = pixels + std::size_t(p) * 4;
        ++histogram[std::uint32_t(bgra[2]) << 16 | std::uint32_t(bgra[1]) << 8 | bgra[0]];
    }

    PaletteEntry buckets[512];
    std::vector<PaletteEntry> top;
    top.reserve(257);
    for (std::uint32_t key = 0; key < (1u << 24); ++key) {
        const std::uint32_t c = histogram[key];
        if (c == 0)
            continue;
        PaletteEntry& bucket = buckets[paletteBucketOf(key)];
        if (c > bucket.count)
            bucket = { key, c };
        // Before the first entry with a smaller count: equal counts keep the earlier keys in front.
        const auto at = std::find_if(top.begin(), top.end(), [c](const PaletteEntry& e) { return e.count < c; });
        if (top.size() == 256 && at == top.end())
            continue;
        top.insert(at, { key, c });
        if (top.size() > 256)
            top.pop_back();
    }
    histogram = std::vector<std::uint32_t>();

    if (top.size() == 256) {
        int frequentBuckets = 0;
        for (const PaletteEntry& bucket : buckets)
            frequentBuckets += bucket.count > 5 ? 1 : 0;
        // With 100 frequent regions keep is 155: a region's colour among the 155 most frequent
        // ones stays where it is, any other is put in front and pushes out the last entry. Adding
        // inFront below keeps the window on the same original entries as they shift back.
        const int keep = std::max(0, 255 - frequentBuckets);
        int inFront = 0;
        for (const PaletteEntry& bucket : buckets) {
            if (bucket.count <= 5)
                continue;
            const auto from = top.begin() + inFront;
            const auto to = top.begin() + std::min<int>(inFront + keep, int(top.size()));
            if (std::any_of(from, to, [&](const PaletteEntry& e) { return e.key == bucket.key; }))
                continue;
            top.insert(top.begin(), bucket);
            top.pop_back();
            ++inFront;
        }
    }

    for (const PaletteEntry& entry : top)
        palette.append(qRgb(int(entry.key >> 16), int((entry.key >> 8) & 0xff), int(entry.key & 0xff)));

    if (top.size() == 1) {
        // One colour: two near ones as well, used by the last two pixels.
        const int r = qRed(palette[0]), g = qGreen(palette[0]), b = qBlue(palette[0]);
        // Steps down at 255 to avoid overflow: white gives (255, 254, 255) and (254, 254, 255).
        const int g2 = g == 255 ? 254 : g + 1;
        const int r2 = r == 255 ? 254 : r + 1;
        palette.append(qRgb(r, g2, b));
        palette.append(qRgb(r2, g2, b));
        const auto setPixel = [pixels](int at, int red, int green, int blue) {
            unsigned char* bgra = pixels + std::size_t(at) * 4;
            bgra[0] = (unsigned char)blue;
            bgra[1] = (unsigned char)green;
            bgra[2] = (unsigned char)red;
        };
        // An image of one pixel has no second-to-last one; its only pixel takes the third colour.
        if (count >= 2)
            setPixel(count - 2, r, g2, b);
        setPixel(count - 1, r2, g2, b);
    }
}
