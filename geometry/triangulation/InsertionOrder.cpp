#include "geometry/triangulation/InsertionOrder.h"

#include "geometry/base/BBox2D.h"
#include "geometry/containers/GeometryRandom.h"
#include "geometry/meshes/GrVertexArray.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Rounds of this many positions or fewer are not split further.
constexpr int smallestRound = 64;
// A grid of 4096 x 4096 cells: finer than the points of a million-point run need, and the keys sort
// in two passes of 12 bits.
constexpr int curveBits = 12;
constexpr int digitBits = 12;

// The Hilbert curve through the grid, four levels at a time. At each level the curve reads one
// bit of each coordinate, turned by the quadrants above it: mirrored (both bits flipped) and
// transposed (the two exchanged), four states in all. A table gives, for a state and four bits of
// each coordinate, the curve's four base-4 digits and the state after them. It gives the same
// positions as the branchless loop over the single levels that it replaces (checked for every
// cell of the grid), in three lookups instead of twelve rounds: the ordering took a sixth of the
// instructions of a bulk insertion of 10^5 points.
struct CurveTable {
    // Digits in the low byte, the next state (bit 0 mirrored, bit 1 transposed) above.
    uint16_t entry[4][16][16];
};

constexpr CurveTable makeCurveTable()
{
    CurveTable table {};
    for (int state = 0; state < 4; ++state) {
        for (int x = 0; x < 16; ++x) {
            for (int y = 0; y < 16; ++y) {
                int mirrored = state & 1;
                int transposed = state >> 1;
                int digits = 0;
                for (int bit = 3; bit >= 0; --bit) {
                    const int bx = (x >> bit) & 1;
                    const int by = (y >> bit) & 1;
                    const int rx = (transposed ? by : bx) ^ mirrored;
                    const int ry = (transposed ? bx : by) ^ mirrored;
                    digits = digits << 2 | ((3 * rx) ^ ry);
                    // In the lower half the quadrant is turned: mirrored when on the right, then
                    // transposed.
                    if (ry == 0) {
                        mirrored ^= rx;
                        transposed ^= 1;
                    }
                }
                table.entry[state][x][y] = static_cast<uint16_t>(digits | (mirrored | transposed << 1) << 8);
            }
        }
    }
    return table;
}

constexpr CurveTable curveTable = makeCurveTable();
static_assert(curveBits % 4 == 0, "the table reads four levels at a time");

// The position of cell (x, y) along the Hilbert curve through the grid.
uint32_t hilbertIndex(uint32_t x, uint32_t y)
{
    uint32_t d = 0;
    uint32_t state = 0;
    for (int shift = curveBits - 4; shift >= 0; shift -= 4) {
        const uint16_t entry = curveTable.entry[state][(x >> shift) & 15u][(y >> shift) & 15u];
        d = d << 8 | (entry & 255u);
        state = entry >> 8;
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

} // namespace

LargeBlockVector<int> shuffledInsertionOrder(int count)
{
    seedGeometryRandom(1);
    LargeBlockVector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[static_cast<size_t>(i)] = i;
    // The positions swapped with are drawn some steps ahead (the same values in the same
    // sequence) and their entries fetched meanwhile: each swap with a random position waited for
    // memory in turn.
    constexpr int drawnAhead = 32;
    int drawn[drawnAhead];
    auto draw = [](int k) { return static_cast<int>(geometryRandom() * static_cast<double>(k) / 32767.0); };
    for (int j = 0; j < drawnAhead && j < count; ++j)
        drawn[j] = draw(count - 1 - j);
    for (int k = count - 1; k >= 0; --k) {
        const int slot = (count - 1 - k) % drawnAhead;
        const int m = drawn[slot];
        if (k - drawnAhead >= 0) {
            drawn[slot] = draw(k - drawnAhead);
            __builtin_prefetch(&order[static_cast<size_t>(drawn[slot])], 1);
        }
        std::swap(order[static_cast<size_t>(k)], order[static_cast<size_t>(m)]);
    }
    return order;
}

void sortInsertionRounds(const GrVertexArray& points, LargeBlockVector<int>& order, int from)
{
    const int end = static_cast<int>(order.size());
    const int count = points.getCount();
    if (end - from < 2 || count <= 0)
        return;
    // Curve positions by vertex, over the box of all points, read in array order (a pass in the
    // shuffled order misses the cache at nearly every point).
    BBox2D box;
    const bool plane = points.getDimension() > 1;
    auto pointAt = [&points, plane](int i) { return plane ? points.getPoint2Unchecked(i) : points.getPoint2(i); };
    for (int i = 0; i < count; ++i)
        box.extend(pointAt(i));
    const double cells = static_cast<double>((1u << curveBits) - 1);
    const double sx = box.getWidth() > 0 ? cells / box.getWidth() : 0.0;
    const double sy = box.getHeight() > 0 ? cells / box.getHeight() : 0.0;
    LargeBlockVector<uint32_t> key(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const P2D p = pointAt(i);
        key[static_cast<size_t>(i)] = hilbertIndex(cellOf((p.x - box.min.x) * sx), cellOf((p.y - box.min.y) * sy));
    }

    LargeBlockVector<Keyed> entries(static_cast<size_t>(end - from));
    LargeBlockVector<Keyed> scratch(entries.size());
    for (int t = from; t < end; ++t) {
        // The shuffled order reads the keys at random: those a few dozen steps ahead are fetched
        // meanwhile.
        if (t + 48 < end) {
            const int ahead = order[static_cast<size_t>(t + 48)];
            if (ahead >= 0 && ahead < count)
                __builtin_prefetch(&key[static_cast<size_t>(ahead)]);
        }
        const int v = order[static_cast<size_t>(t)];
        entries[static_cast<size_t>(t - from)] = { v >= 0 && v < count ? key[static_cast<size_t>(v)] : 0u, v };
    }
    for (int roundEnd = end; roundEnd > from;) {
        const int roundStart = roundEnd - from > smallestRound ? roundEnd - (roundEnd - from) / 2 : from;
        radixSort(entries.data() + (roundStart - from), scratch.data(), roundEnd - roundStart);
        for (int t = roundStart; t < roundEnd; ++t)
            order[static_cast<size_t>(t)] = entries[static_cast<size_t>(t - from)].vertex;
        roundEnd = roundStart;
    }
}
