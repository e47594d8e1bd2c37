/*
 * Finds the point between two line points that lies farthest from their chord, with the same
 * result as a linear pass. The constructor prepares a tree whose nodes hold a bounding box and the
 * earliest repeat of their points; farthest only reads it, so one object serves many ranges. Short
 * ranges go to scan, longer ones open tree nodes in order of their upper bound until none can beat
 * the best point found. Both ways measure through ReductionChord, which is why their distances
 * agree exactly.
 */
#include "geoobjects/path/FarthestPointSearch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <queue>
#include <utility>

ReductionChord::ReductionChord(const P2D& first, const P2D& last)
    : a(first)
    , b(last)
{
    const V2D chord = b - a;
    length = chord.length();
    unit = length < 1e-6 ? V2D(0, 0) : chord / length;
}

double ReductionChord::squaredDistance(const P2D& p) const
{
    V2D offset = p - a;
    if (length >= 1e-6) {
        // t is how far along the chord the foot of p lies. Below 0 the offset from a stands as it
        // was; for a NaN point neither test passes and the result stays NaN.
        const double t = (p.x - a.x) * unit.x + (p.y - a.y) * unit.y;
        if (t > length)
            offset = p - b;
        else if (t >= 0)
            offset = p - (a + unit * t);
    }
    return offset.x * offset.x + offset.y * offset.y;
}

namespace {

// Of equal squared distances the earlier point: blocks are searched out of order.
void takeIfFarther(int k, double d2, int& best, double& bestD2)
{
    // The test of best keeps points on the chord out: with nothing found yet, d2 = 0 equals bestD2
    // but must not count as a find.
    if (d2 > bestD2 || (d2 == bestD2 && best >= 0 && k < best)) {
        best = k;
        bestD2 = d2;
    }
}

// Compares bits, not values: 0.0 and -0.0 count as different places, which at worst costs a
// measurement, while two NaNs of the same bits match.
std::pair<std::uint64_t, std::uint64_t> placeBits(const P2D& p)
{
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, &p.x, sizeof x);
    std::memcpy(&y, &p.y, sizeof y);
    return { x, y };
}

// For each point the index of the last earlier point with the same bits, -1 for none: an open
// addressing table of indexes (a node per point would cost more than the whole search).
std::vector<int> lastRepeats(const std::vector<P2D>& points)
{
    const int n = static_cast<int>(points.size());
    std::vector<int> repeats(points.size(), -1);
    std::size_t size = 16;
    // At least twice as many slots as points, and a power of two: the mask can then replace a
    // modulo, and a free slot always ends the probing.
    while (size < 2 * points.size())
        size *= 2;
    std::vector<int> table(size, -1);
    for (int k = 0; k < n; ++k) {
        const auto bits = placeBits(points[static_cast<std::size_t>(k)]);
        std::uint64_t h = (bits.first ^ (bits.second * 0x9e3779b97f4a7c15ull)) * 0xbf58476d1ce4e5b9ull;
        std::size_t slot = static_cast<std::size_t>(h >> 17) & (size - 1);
        while (table[slot] >= 0 && placeBits(points[static_cast<std::size_t>(table[slot])]) != bits)
            slot = (slot + 1) & (size - 1);
        if (table[slot] >= 0)
            repeats[static_cast<std::size_t>(k)] = table[slot];
        // Overwriting keeps the latest index: points A B A A give repeats -1, -1, 0, 2.
        table[slot] = k;
    }
    return repeats;
}

} // namespace

int FarthestPointSearch::scan(const std::vector<P2D>& points, int first, int last, double& squaredDistance)
{
    const ReductionChord chord(points[static_cast<std::size_t>(first)], points[static_cast<std::size_t>(last)]);
    int best = -1;
    squaredDistance = 0;
    for (int k = first + 1; k < last; ++k) {
        const double d2 = chord.squaredDistance(points[static_cast<std::size_t>(k)]);
        if (d2 > squaredDistance) {
            squaredDistance = d2;
            best = k;
        }
    }
    return best;
}

FarthestPointSearch::FarthestPointSearch(const std::vector<P2D>& linePoints)
    : points(linePoints)
{
    const int n = static_cast<int>(points.size());
    repeats = lastRepeats(points);
    // 100 points make 4 blocks, the last with 4 points, and 8 nodes, of which node 0 is unused.
    const int blocks = (n + blockSize - 1) / blockSize;
    while (leaves < blocks)
        leaves *= 2;
    const double inf = std::numeric_limits<double>::infinity();
    // Leaves past the last block keep these values: a repeat of the largest int is never below lo,
    // so farthest passes over them.
    nodes.assign(static_cast<std::size_t>(2 * leaves), Node { inf, inf, -inf, -inf, std::numeric_limits<int>::max() });
    for (int b = 0; b < blocks; ++b) {
        Node& leaf = nodes[static_cast<std::size_t>(leaves + b)];
        for (int k = b * blockSize; k < std::min(n, (b + 1) * blockSize); ++k) {
            const P2D& p = points[static_cast<std::size_t>(k)];
            // Comparisons that a NaN never passes: such a point measures NaN, never the farthest.
            if (p.x < leaf.minX)
                leaf.minX = p.x;
            if (p.x > leaf.maxX)
                leaf.maxX = p.x;
            if (p.y < leaf.minY)
                leaf.minY = p.y;
            if (p.y > leaf.maxY)
                leaf.maxY = p.y;
            leaf.earliestRepeat = std::min(leaf.earliestRepeat, repeats[static_cast<std::size_t>(k)]);
        }
    }
    for (int i = leaves - 1; i >= 1; --i) {
        const Node& l = nodes[static_cast<std::size_t>(2 * i)];
        const Node& r = nodes[static_cast<std::size_t>(2 * i + 1)];
        nodes[static_cast<std::size_t>(i)] = Node { std::min(l.minX, r.minX), std::min(l.minY, r.minY),
            std::max(l.maxX, r.maxX), std::max(l.maxY, r.maxY), std::min(l.earliestRepeat, r.earliestRepeat) };
    }
}

double FarthestPointSearch::bound(const ReductionChord& chord, const Node& node, double margin) const
{
    double largest = 0;
    for (const P2D& corner :
        { P2D(node.minX, node.minY), P2D(node.minX, node.maxY), P2D(node.maxX, node.minY), P2D(node.maxX, node.maxY) })
        largest = std::max(largest, chord.squaredDistance(corner));
    // The corners' distances and those of the points come with rounding errors of the order of the
    // coordinates' last digits; the margin is a million times larger.
    const double scale = std::max({ std::fabs(node.minX), std::fabs(node.maxX), std::fabs(node.minY),
        std::fabs(node.maxY), std::fabs(chord.a.x), std::fabs(chord.a.y), std::fabs(chord.b.x), std::fabs(chord.b.y) });
    const double d = std::sqrt(largest) + margin * (1 + scale + chord.length);
    const double result = d * d;
    // A chord with a NaN coordinate gives a NaN bound; infinity makes the search open the node
    // instead of dropping it.
    return std::isnan(result) ? std::numeric_limits<double>::infinity() : result;
}

int FarthestPointSearch::farthest(int first, int last, double& squaredDistance) const
{
    const int lo = first + 1;
    const int hi = last - 1;
    // Beyond this length lo and hi lie in different blocks, so the two scans of the end blocks
    // below do not overlap.
    if (hi - lo + 1 <= 2 * blockSize)
        return scan(points, first, last, squaredDistance);
    const ReductionChord chord(points[static_cast<std::size_t>(first)], points[static_cast<std::size_t>(last)]);
    constexpr double margin = 1e-9;
    int best = -1;
    double bestD2 = 0;
    auto scanPoints = [&](int from, int to) {
        for (int k = from; k <= to; ++k)
            if (repeats[static_cast<std::size_t>(k)] < lo)
                takeIfFarther(k, chord.squaredDistance(points[static_cast<std::size_t>(k)]), best, bestD2);
    };
    // The partly covered blocks at the ends point by point, the blocks between through the tree.
    const int firstBlock = lo / blockSize;
    const int lastBlock = hi / blockSize;
    scanPoints(lo, std::min(hi, (firstBlock + 1) * blockSize - 1));
    scanPoints(std::max(lo, lastBlock * blockSize), hi);
    std::priority_queue<std::pair<double, int>> open;
    auto visit = [&](int node) {
        const Node& n = nodes[static_cast<std::size_t>(node)];
        if (n.earliestRepeat < lo)
            open.emplace(bound(chord, n, margin), node);
    };
    // Covers the whole blocks with few nodes. With 8 leaves and blocks 1 to 5, l = 9 and r = 14
    // visit nodes 9, 5 and 6, that is block 1, blocks 2 to 3 and blocks 4 to 5.
    for (int l = leaves + firstBlock + 1, r = leaves + lastBlock; l < r; l /= 2, r /= 2) {
        if (l & 1)
            visit(l++);
        if (r & 1)
            visit(--r);
    }
    while (!open.empty()) {
        const auto [upper, node] = open.top();
        // Stops only below bestD2: a node that merely equals it could hold an earlier point at the
        // same distance.
        if (upper < bestD2)
            break;
        open.pop();
        if (node >= leaves) {
            const int from = (node - leaves) * blockSize;
            scanPoints(from, from + blockSize - 1);
        } else {
            visit(2 * node);
            visit(2 * node + 1);
        }
    }
    squaredDistance = bestD2;
    return best;
}
