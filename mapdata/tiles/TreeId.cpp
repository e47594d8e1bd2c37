/*
 * Packs the path from the data box down to a tile into a 32-bit number and converts between such
 * numbers, digits, boxes and points. scanDigits reads the layout and fromDigits writes it, and the
 * subtree bounds rely on the same bit positions, so these have to change together. Points and
 * boxes are tied to digits by halving the data box again and again. Levels run from 0 to 14; a
 * request for 15 or more is reported on stderr and yields no tile.
 */
#include "mapdata/tiles/TreeId.h"

#include "geometry/base/BBox2D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>

namespace {

void reportLevel(int level)
{
    std::fprintf(stderr, "Falsche Handle-Info: Level = %d\n", level);
}

// The value shifted left by 2 holds the digits in its top bits; the marker alone (0x40000000) ends
// them. Answers the digit count, or -1 when no marker turns up within 16 steps.
int scanDigits(std::uint32_t value, int* out)
{
    std::uint32_t rest = value << 2;
    for (int step = 0; step < 16; ++step) {
        // The whole word is compared because a digit 1 has the same bits as the marker; just the
        // zeros behind it tell them apart. 0x25000000 shifted is 0x94000000, which gives the
        // digits 2 and 1 and then 0x40000000 at step 2.
        if (rest == 0x40000000u)
            return step;
        // After 15 digits no bits are left, and stopping here keeps the writes within the 15
        // elements of the callers' arrays.
        if (step == 15)
            break;
        if (out)
            out[step] = static_cast<int>(rest >> 30);
        rest <<= 2;
    }
    return -1;
}

} // namespace

bool TreeId::set(std::uint32_t raw)
{
    // The number is kept even if it is no tile; the return value tells the caller.
    value = raw;
    return isValid();
}

int TreeId::level() const
{
    const int n = scanDigits(value, nullptr);
    // 15, one more than the deepest level, stands for no tile.
    return n < 0 ? 15 : n;
}

bool TreeId::isValid() const
{
    return value != 0 && scanDigits(value, nullptr) >= 0;
}

// For a number that is no tile all 15 elements are written, and the answer 15 says that they form
// no path.
int TreeId::digits(int out[15]) const
{
    const int n = scanDigits(value, out);
    return n < 0 ? 15 : n;
}

TreeId TreeId::fromDigits(const int* digits, int count)
{
    if (count >= 15) {
        reportLevel(count);
        return TreeId();
    }
    // Starts with the marker and pushes the digits in from the last to the first, so the first
    // ends on top. Digits 2, 1 give 0x50000000, then 0x94000000, and the final shift makes
    // 0x25000000. A count of 0 or less gives the root.
    std::uint32_t v = 0x40000000u;
    for (int i = count - 1; i >= 0; --i) {
        v >>= 2;
        v |= static_cast<std::uint32_t>(digits[i] & 3) << 30;
    }
    return TreeId(v >> 2);
}

TreeId TreeId::parent() const
{
    if (value == 0 || value == rootValue)
        return *this;
    int d[15];
    const int n = digits(d);
    if (n == 0 || n >= 15)
        return *this;
    return fromDigits(d, n - 1);
}

TreeId TreeId::child(int digit) const
{
    // One element more than digits can fill, as the new digit may go to index 15.
    int d[16];
    int n = digits(d);
    if (n >= 15)
        n = 15;
    d[n] = digit & 3;
    // Below level 14 the count reaches 15, which fromDigits reports and answers with no tile.
    return fromDigits(d, n + 1);
}

std::uint32_t TreeId::subtreeMin() const
{
    const int n = scanDigits(value, nullptr);
    if (n < 0)
        return value & ~(1u << 30);
    // The marker's set bit is bit 28 - 2n. At level 1 this clears bit 26, and 0x24000000 becomes
    // 0x20000000.
    return value & ~(1u << (28 - 2 * n));
}

std::uint32_t TreeId::subtreeMax() const
{
    const int n = scanDigits(value, nullptr);
    if (n < 0)
        return 0xFFFFFFFFu;
    // The marker's pair starts at this bit, and all bits from there down get set: bits 27 to 0 at
    // level 1, so 0x24000000 becomes 0x2FFFFFFF.
    const int top = 29 - 2 * n;
    const std::uint32_t below = top >= 31 ? 0xFFFFFFFFu : ((1u << (top + 1)) - 1u);
    return value | below;
}

namespace {

// The quadrant of the point in the box and the box narrowed to it.
int quadrant(BBox2D& b, double x, double y)
{
    const double cx = (b.min.x + b.max.x) / 2;
    const double cy = (b.min.y + b.max.y) / 2;
    // Both comparisons are strict, so a point on a centre line goes west or north and belongs to
    // one tile.
    const bool east = x > cx;
    const bool south = y < cy;
    b = BBox2D(P2D(east ? cx : b.min.x, south ? b.min.y : cy), P2D(east ? b.max.x : cx, south ? cy : b.max.y));
    return (east ? 1 : 0) | (south ? 2 : 0);
}

// Has to halve exactly as quadrant does, or box would answer another rectangle than the one in
// which at found the point.
void narrow(BBox2D& b, int digit)
{
    const double cx = (b.min.x + b.max.x) / 2;
    const double cy = (b.min.y + b.max.y) / 2;
    const bool east = digit & 1;
    const bool south = digit & 2;
    b = BBox2D(P2D(east ? cx : b.min.x, south ? b.min.y : cy), P2D(east ? b.max.x : cx, south ? cy : b.max.y));
}

} // namespace

TreeId TreeId::at(const BBox2D& box, double x, double y, int level)
{
    // Without this test quadrant would place an outside point in a tile at the edge.
    if (!box.contains(P2D(x, y)))
        return TreeId();
    if (level >= 15) {
        reportLevel(level);
        return TreeId();
    }
    int d[15];
    BBox2D b = box;
    for (int i = 0; i < level; ++i)
        d[i] = quadrant(b, x, y);
    return fromDigits(d, std::max(level, 0));
}

BBox2D TreeId::box(const BBox2D& box, TreeId tile)
{
    // The digits of a number that is no tile would lead to a meaningless small box.
    if (!tile.isValid())
        return BBox2D();
    int d[15];
    const int n = tile.digits(d);
    BBox2D b = box;
    for (int i = 0; i < n; ++i)
        narrow(b, d[i]);
    return b;
}

std::vector<TreeId> TreeId::tilesCovering(const BBox2D& box, const BBox2D& area, int level)
{
    std::vector<TreeId> tiles;
    if (level >= 15) {
        reportLevel(level);
        return tiles;
    }
    if (level < 0)
        level = 0;
    // Every tile of a level has the same size: the data box halved level times. (Taken from the box
    // rather than from the tile of the area's corner, which is no tile when the corner lies outside.)
    const double scale = std::ldexp(1.0, -level);
    const double w = box.getWidth() * scale;
    const double h = box.getHeight() * scale;
    const double height = area.getHeight();
    const double width = area.getWidth();
    // The negated comparisons also refuse NaN, and an infinite quotient would keep the loops below
    // from ending.
    if (!(w > 0) || !(h > 0) || !(height >= 0) || !(width >= 0) || !std::isfinite(height / h)
        || !std::isfinite(width / w))
        return tiles;
    std::unordered_set<std::uint32_t> seen;
    // Samples are one tile apart, and the added 1 catches a tile that is just touched: from 10 to
    // 30 with tiles of 25 the samples are 10 and 35, so the tile starting at 25 is found.
    for (int r = 0; r < height / h + 1; ++r) {
        for (int c = 0; c < width / w + 1; ++c) {
            const TreeId t = at(box, area.min.x + c * w, area.min.y + r * h, level);
            // Samples outside the data box all give the number 0, which enters the list once;
            // callers have to expect it.
            if (seen.insert(t.getValue()).second)
                tiles.push_back(t);
        }
    }
    return tiles;
}
