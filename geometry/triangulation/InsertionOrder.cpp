#include "geometry/triangulation/InsertionOrder.h"

#include "geometry/base/BBox2D.h"
#include "geometry/meshes/GrVertexArray.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Rounds smaller than this are not split further.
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

}  // namespace

void sortInsertionRounds(const GrVertexArray& points, std::vector<int>& order, int from)
{
    const int end = static_cast<int>(order.size());
    if (end - from < 2)
        return;
    BBox2D box;
    for (int t = from; t < end; ++t)
        box.extend(points.getPoint2(order[static_cast<size_t>(t)]));
    const double cells = static_cast<double>((1u << curveBits) - 1);
    const double sx = box.getWidth() > 0 ? cells / box.getWidth() : 0.0;
    const double sy = box.getHeight() > 0 ? cells / box.getHeight() : 0.0;

    // (curve position, vertex) per entry.
    std::vector<std::pair<uint32_t, int>> keyed(static_cast<size_t>(end - from));
    for (int t = from; t < end; ++t) {
        const P2D p = points.getPoint2(order[static_cast<size_t>(t)]);
        const uint32_t x = static_cast<uint32_t>((p.x - box.min.x) * sx);
        const uint32_t y = static_cast<uint32_t>((p.y - box.min.y) * sy);
        keyed[static_cast<size_t>(t - from)] = {hilbertIndex(x, y), order[static_cast<size_t>(t)]};
    }
    int roundEnd = end;
    while (roundEnd > from) {
        const int roundStart = roundEnd - from > smallestRound ? roundEnd - (roundEnd - from) / 2 : from;
        // Stable: entries at one curve position keep the order they stood in.
        auto first = keyed.begin() + (roundStart - from);
        auto last = keyed.begin() + (roundEnd - from);
        std::stable_sort(first, last, [](const std::pair<uint32_t, int>& a, const std::pair<uint32_t, int>& b) {
            return a.first < b.first;
        });
        for (int t = roundStart; t < roundEnd; ++t)
            order[static_cast<size_t>(t)] = keyed[static_cast<size_t>(t - from)].second;
        roundEnd = roundStart;
    }
}
