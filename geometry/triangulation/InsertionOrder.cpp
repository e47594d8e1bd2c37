#include "geometry/triangulation/InsertionOrder.h"

#include "geometry/base/BBox2D.h"
#include "geometry/meshes/GrVertexArray.h"

#include <cstdint>
#include <utility>

namespace {

// Rounds of this many positions or fewer are not split further.
constexpr int smallestRound = 64;
constexpr int curveBits = 16;

// The position of cell (x, y) along the Hilbert curve through a grid of 2^curveBits cells a side.
uint32_t hilbertIndex(uint32_t x, uint32_t y)
{
    const uint32_t n = 1u << curveBits;
    uint32_t d = 0;
    for (uint32_t s = n / 2; s > 0; s /= 2) {
        const uint32_t rx = (x & s) ? 1 : 0;
        const uint32_t ry = (y & s) ? 1 : 0;
        d += s * s * ((3 * rx) ^ ry);
        if (ry == 0) {
            if (rx == 1) {
                x = n - 1 - x;
                y = n - 1 - y;
            }
            std::swap(x, y);
        }
    }
    return d;
}

struct Keyed {
    uint32_t key;
    int vertex;
};

// Stable sort by key: two passes over 16-bit digits.
void radixSort(Keyed* entries, Keyed* scratch, int count)
{
    for (int shift = 0; shift < 32; shift += 16) {
        std::vector<int> start(65537, 0);
        for (int i = 0; i < count; ++i)
            ++start[((entries[i].key >> shift) & 0xffff) + 1];
        for (int d = 0; d < 65536; ++d)
            start[d + 1] += start[d];
        for (int i = 0; i < count; ++i)
            scratch[start[(entries[i].key >> shift) & 0xffff]++] = entries[i];
        std::swap(entries, scratch);
    }
    // Two passes leave the result where it started.
}

}  // namespace

void sortInsertionRounds(const GrVertexArray& points, std::vector<int>& order, int from)
{
    const int end = static_cast<int>(order.size());
    const int count = points.getCount();
    if (end - from < 2 || count <= 0)
        return;
    // Curve positions by vertex, over the box of all points, read in array order (a pass in the
    // shuffled order misses the cache at nearly every point).
    BBox2D box;
    for (int i = 0; i < count; ++i)
        box.extend(points.getPoint2(i));
    const double cells = static_cast<double>((1u << curveBits) - 1);
    const double sx = box.getWidth() > 0 ? cells / box.getWidth() : 0.0;
    const double sy = box.getHeight() > 0 ? cells / box.getHeight() : 0.0;
    std::vector<uint32_t> key(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const P2D p = points.getPoint2(i);
        key[static_cast<size_t>(i)] = hilbertIndex(static_cast<uint32_t>((p.x - box.min.x) * sx),
                                                   static_cast<uint32_t>((p.y - box.min.y) * sy));
    }

    std::vector<Keyed> entries(static_cast<size_t>(end - from));
    std::vector<Keyed> scratch(entries.size());
    for (int t = from; t < end; ++t) {
        const int v = order[static_cast<size_t>(t)];
        entries[static_cast<size_t>(t - from)] = {v >= 0 && v < count ? key[static_cast<size_t>(v)] : 0u, v};
    }
    for (int roundEnd = end; roundEnd > from;) {
        const int roundStart = roundEnd - from > smallestRound ? roundEnd - (roundEnd - from) / 2 : from;
        radixSort(entries.data() + (roundStart - from), scratch.data(), roundEnd - roundStart);
        for (int t = roundStart; t < roundEnd; ++t)
            order[static_cast<size_t>(t)] = entries[static_cast<size_t>(t - from)].vertex;
        roundEnd = roundStart;
    }
}
