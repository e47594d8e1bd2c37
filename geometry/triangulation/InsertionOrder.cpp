#include "geometry/triangulation/InsertionOrder.h"

#include "geometry/base/BBox2D.h"
#include "geometry/meshes/GrVertexArray.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Rounds of this many positions or fewer are not split further.
constexpr int smallestRound = 64;
// A grid of 4096 x 4096 cells: finer than the points of a million-point run need, and the keys sort
// in two passes of 12 bits.
constexpr int curveBits = 12;
constexpr int digitBits = 12;

// The position of cell (x, y) along the Hilbert curve through the grid; without branches, which
// the random quadrants of random points would mispredict at nearly every level (with a branching
// version the ordering took 8 % of a million-point insertion).
uint32_t hilbertIndex(uint32_t x, uint32_t y)
{
    const uint32_t last = (1u << curveBits) - 1;
    uint32_t d = 0;
    for (uint32_t s = 1u << (curveBits - 1); s > 0; s >>= 1) {
        const uint32_t rx = (x & s) ? 1u : 0u;
        const uint32_t ry = (y & s) ? 1u : 0u;
        d += s * s * ((3 * rx) ^ ry);
        // In the lower half the quadrant is turned: mirrored when on the right, then transposed.
        const uint32_t lower = ry - 1;  // all bits set when ry is 0
        const uint32_t mirror = lower & (0u - rx) & last;
        x ^= mirror;
        y ^= mirror;
        const uint32_t swap = (x ^ y) & lower;
        x ^= swap;
        y ^= swap;
    }
    return d;
}

// The grid cell of a scaled coordinate; a coordinate that is not a number (or infinite) counts as
// cell 0.
uint32_t cellOf(double scaled)
{
    const double last = static_cast<double>((1u << curveBits) - 1);
    if (!(scaled >= 0.0))
        return 0;
    return static_cast<uint32_t>(scaled < last ? scaled : last);
}

struct Keyed {
    uint32_t key;
    int vertex;
};

// Stable sort by key: two passes over digits of digitBits bits.
void radixSort(Keyed* entries, Keyed* scratch, int count)
{
    const uint32_t buckets = 1u << digitBits;
    std::vector<int> start(buckets + 1);
    for (int shift = 0; shift < 2 * digitBits; shift += digitBits) {
        std::fill(start.begin(), start.end(), 0);
        for (int i = 0; i < count; ++i)
            ++start[((entries[i].key >> shift) & (buckets - 1)) + 1];
        for (uint32_t d = 0; d < buckets; ++d)
            start[d + 1] += start[d];
        for (int i = 0; i < count; ++i)
            scratch[start[(entries[i].key >> shift) & (buckets - 1)]++] = entries[i];
        std::swap(entries, scratch);
    }
    // An even number of passes leaves the result where it started.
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
        key[static_cast<size_t>(i)] = hilbertIndex(cellOf((p.x - box.min.x) * sx), cellOf((p.y - box.min.y) * sy));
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
