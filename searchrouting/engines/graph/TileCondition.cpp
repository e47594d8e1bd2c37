#include "searchrouting/engines/graph/TileCondition.h"

#include "geometry/base/BBox2D.h"
#include "mapdata/tiles/TreeId.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// The samples of one axis as tilesCovering steps along it: the tile column (or row) of each sample
// inside the box, counted from the west (or the north), and whether one lies outside. A tile's
// digit takes its east bit from x alone and its south bit from y alone, so the tiles are every
// column with every row.
struct TileConditionAxis {
    std::vector<std::uint32_t> keys; // sorted, each once
    bool outside = false;
};

TileConditionAxis tileConditionAxis(
    double from, double step, double extent, double low, double high, int level, bool south)
{
    TileConditionAxis axis;
    for (int i = 0; i < extent / step + 1; ++i) {
        const double v = from + i * step;
        // BBox2D::contains, one axis of it.
        if (!(low - 1e-6 <= v && v <= high + 1e-6)) {
            axis.outside = true;
            continue;
        }
        // TreeId::at's halving, one axis of it.
        double lo = low, hi = high;
        std::uint32_t key = 0;
        for (int k = 0; k < level; ++k) {
            const double centre = (lo + hi) / 2;
            const bool upper = south ? v < centre : v > centre;
            if (upper == south)
                hi = centre;
            else
                lo = centre;
            key = key << 1 | (upper ? 1u : 0u);
        }
        axis.keys.push_back(key);
    }
    std::sort(axis.keys.begin(), axis.keys.end());
    axis.keys.erase(std::unique(axis.keys.begin(), axis.keys.end()), axis.keys.end());
    return axis;
}

bool tileConditionContiguous(const std::vector<std::uint32_t>& keys)
{
    return !keys.empty() && keys.back() - keys.front() + 1 == keys.size();
}

// The id of the tile in column c and row r: the digits (east bit | south bit << 1, coarsest first)
// from bit 29 down, then the marker.
std::uint32_t tileConditionId(std::uint32_t c, std::uint32_t r, int level)
{
    std::uint32_t digits = 0;
    for (int k = level - 1; k >= 0; --k)
        digits = digits << 2 | ((c >> k) & 1u) | ((r >> k) & 1u) << 1;
    return digits << (30 - 2 * level) | 1u << (28 - 2 * level);
}

// The quadtree blocks that meet columns c0..c1 and rows r0..r1, in id order, as ranges of the
// level's ids: those inside whole, those across the border whole once they are no larger than
// deepest allows; blocks whose ranges meet are joined. The ranges thus hold the tiles and a border
// of others (a few dozen ranges, where the blocks inside alone took hundreds, whose planning took the
// database longer than the query).
struct TileConditionBlocks {
    std::uint32_t c0, c1, r0, r1;
    int level;
    int deepest;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;

    void add(int depth, std::uint32_t c, std::uint32_t r)
    {
        const int span = level - depth;
        const std::uint32_t cLow = c << span, cHigh = cLow + ((1u << span) - 1);
        const std::uint32_t rLow = r << span, rHigh = rLow + ((1u << span) - 1);
        if (cHigh < c0 || cLow > c1 || rHigh < r0 || rLow > r1)
            return;
        if ((cLow >= c0 && cHigh <= c1 && rLow >= r0 && rHigh <= r1) || depth >= deepest) {
            const std::uint32_t first = tileConditionId(cLow, rLow, level);
            const std::uint32_t last = tileConditionId(cHigh, rHigh, level);
            const std::uint32_t step = 1u << (30 - 2 * level);
            if (!ranges.empty() && ranges.back().second + step == first)
                ranges.back().second = last;
            else
                ranges.emplace_back(first, last);
            return;
        }
        for (std::uint32_t digit = 0; digit < 4; ++digit)
            add(depth + 1, c << 1 | (digit & 1u), r << 1 | digit >> 1);
    }
};

std::string tileConditionList(
    const std::string& column, const BBox2D& box, const BBox2D& area, int level, bool withOutside)
{
    std::string ids;
    for (const TreeId& tile : TreeId::tilesCovering(box, area, level)) {
        if (tile.getValue() == 0 && !withOutside)
            continue;
        ids += (ids.empty() ? "" : ",") + std::to_string(static_cast<std::int32_t>(tile.getValue()));
    }
    return ids.empty() ? std::string() : column + " IN (" + ids + ")";
}

} // namespace

std::string tileCondition(const std::string& column, const BBox2D& box, const BBox2D& area, int level, bool withOutside,
    std::size_t listedAtMost)
{
    // tilesCovering's own limits and steps.
    if (level >= 15 || level <= 0)
        return tileConditionList(column, box, area, level, withOutside);
    const double scale = std::ldexp(1.0, -level);
    const double w = box.getWidth() * scale;
    const double h = box.getHeight() * scale;
    const double height = area.getHeight();
    const double width = area.getWidth();
    if (!(w > 0) || !(h > 0) || !(height >= 0) || !(width >= 0) || !std::isfinite(height / h)
        || !std::isfinite(width / w))
        return std::string();
    if (width / w + 1 > 1e7 || height / h + 1 > 1e7)
        return tileConditionList(column, box, area, level, withOutside);
    const TileConditionAxis columns = tileConditionAxis(area.min.x, w, width, box.min.x, box.max.x, level, false);
    const TileConditionAxis rows = tileConditionAxis(area.min.y, h, height, box.min.y, box.max.y, level, true);
    if (columns.keys.size() * rows.keys.size() <= listedAtMost || !tileConditionContiguous(columns.keys)
        || !tileConditionContiguous(rows.keys))
        return tileConditionList(column, box, area, level, withOutside);

    // Border blocks of about a quarter of the area's larger side.
    const std::uint32_t c0 = columns.keys.front(), c1 = columns.keys.back();
    const std::uint32_t r0 = rows.keys.front(), r1 = rows.keys.back();
    int blockLevels = 0;
    while (blockLevels + 1 < level && (std::uint64_t(4) << (blockLevels + 1)) <= std::max(c1 - c0, r1 - r0) + 1)
        ++blockLevels;
    TileConditionBlocks blocks { c0, c1, r0, r1, level, level - blockLevels, {} };
    blocks.add(0, 0, 0);
    // The ranges, the level's ids among them (its marker, nothing below), and the column and row of
    // each: the east and the south bits of its digits.
    const int lowest = 30 - 2 * level;
    std::string columnOf, rowOf;
    for (int k = 0; k < level; ++k) {
        columnOf += (k ? " | " : "") + std::string("(((") + column + " >> " + std::to_string(lowest + 2 * k)
            + ") & 1) << " + std::to_string(k) + ")";
        rowOf += (k ? " | " : "") + std::string("(((") + column + " >> " + std::to_string(lowest + 2 * k + 1)
            + ") & 1) << " + std::to_string(k) + ")";
    }
    std::string text = "(((";
    for (std::size_t i = 0; i < blocks.ranges.size(); ++i)
        text += (i ? " OR " : "") + column + " BETWEEN " + std::to_string(blocks.ranges[i].first) + " AND "
            + std::to_string(blocks.ranges[i].second);
    const std::uint32_t step = 1u << lowest;
    text += ") AND (" + column + " & " + std::to_string(step - 1) + ") = " + std::to_string(step >> 2) + " AND ("
        + columnOf + ") BETWEEN " + std::to_string(c0) + " AND " + std::to_string(c1) + " AND (" + rowOf + ") BETWEEN "
        + std::to_string(r0) + " AND " + std::to_string(r1) + ")";
    if (withOutside && (columns.outside || rows.outside))
        text += " OR " + column + " = 0";
    return text + ")";
}
