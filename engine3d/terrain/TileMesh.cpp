/*
 * Builds index lists for drawing a terrain tile whose sides can each be fitted to a different
 * neighbour. The interior is independent of the neighbours; edge picks the piece for one side from
 * the level difference, so a changed neighbour affects that piece alone. The triangles run
 * counter-clockwise with columns to the east and rows to the north, which keeps them facing the
 * same way across all pieces.
 */
#include "engine3d/terrain/TileMesh.h"

#include <algorithm>

namespace tilemesh {

// For 5 x 5 samples this gives two strips of six samples, the eight triangles over the four inner
// cells. With fewer than four rows there is no strip.
std::vector<Primitive> interior(int W, int H)
{
    std::vector<Primitive> strips;
    for (int i = 1; i <= H - 3; ++i) {
        Primitive strip { Kind::strip, {} };
        for (int c = 1; c <= W - 2; ++c) {
            strip.samples.push_back({ c, i + 1 });
            strip.samples.push_back({ c, i });
        }
        strips.push_back(std::move(strip));
    }
    return strips;
}

namespace {

// Between two same-level sides, a corner cell is halved along the diagonal from the tile's corner
// to the nearest inner sample, and each side brings its own half.
std::vector<Primitive> sameLevelEdge(Side side, int W, int H)
{
    Primitive strip { Kind::strip, {} };
    Primitive corners { Kind::triangles, {} };
    switch (side) {
    case west:
        for (int i = 1; i <= H - 2; ++i)
            strip.samples.insert(strip.samples.end(), { { 0, i }, { 1, i } });
        corners.samples = { { 1, 1 }, { 0, 1 }, { 0, 0 }, { 1, H - 2 }, { 0, H - 1 }, { 0, H - 2 } };
        break;
    case east:
        for (int i = 1; i <= H - 2; ++i)
            strip.samples.insert(strip.samples.end(), { { W - 2, i }, { W - 1, i } });
        corners.samples
            = { { W - 2, 1 }, { W - 1, 0 }, { W - 1, 1 }, { W - 2, H - 2 }, { W - 1, H - 2 }, { W - 1, H - 1 } };
        break;
    case north:
        for (int c = 1; c <= W - 2; ++c)
            strip.samples.insert(strip.samples.end(), { { c, H - 1 }, { c, H - 2 } });
        corners.samples
            = { { 1, H - 2 }, { 1, H - 1 }, { 0, H - 1 }, { W - 2, H - 2 }, { W - 1, H - 1 }, { W - 2, H - 1 } };
        break;
    case south:
        for (int c = 1; c <= W - 2; ++c)
            strip.samples.insert(strip.samples.end(), { { c, 1 }, { c, 0 } });
        corners.samples = { { 1, 1 }, { 0, 0 }, { 1, 0 }, { W - 2, 1 }, { W - 2, 0 }, { W - 1, 0 } };
        break;
    }
    return { strip, corners };
}

std::vector<Primitive> coarserEdge(Side side, int d, int W, int H)
{
    // The cap at 30 keeps the shift within a 32-bit int.
    const int e = 1 << std::min(d, 30);
    const bool vertical = side == west || side == east;
    const int last = vertical ? H - 1 : W - 1; // the last index along the edge
    Primitive batch { Kind::triangles, {} };
    auto outer = [&](int o) { return std::min(o, last); };
    int o = 0;
    // Walks the inner samples while o holds the outer sample in use, moving on halfway between two
    // outer samples. With last = 4 and d = 1, e is 2: the steps fall at i = 1 and 3, and the outer
    // samples used are 0, 2 and 4. The step triangle needs both the old and the new o, so o
    // advances after it.
    for (int i = 0; i <= last - 1; ++i) {
        const bool step = (i - e / 2) % e == 0;
        switch (side) {
        case west:
            if (step) {
                batch.samples.insert(batch.samples.end(), { { 1, i }, { 0, outer(o + e) }, { 0, outer(o) } });
                o += e;
            }
            batch.samples.insert(batch.samples.end(), { { 1, i }, { 1, i + 1 }, { 0, outer(o) } });
            break;
        // East and south list their samples in the opposite turn to west and north, which
        // preserves the winding on the mirrored side.
        case east:
            if (step) {
                batch.samples.insert(
                    batch.samples.end(), { { W - 2, i }, { W - 1, outer(o) }, { W - 1, outer(o + e) } });
                o += e;
            }
            batch.samples.insert(batch.samples.end(), { { W - 2, i + 1 }, { W - 2, i }, { W - 1, outer(o) } });
            break;
        case north:
            if (step) {
                batch.samples.insert(
                    batch.samples.end(), { { i, H - 2 }, { outer(o + e), H - 1 }, { outer(o), H - 1 } });
                o += e;
            }
            batch.samples.insert(batch.samples.end(), { { i, H - 2 }, { i + 1, H - 2 }, { outer(o), H - 1 } });
            break;
        case south:
            if (step) {
                batch.samples.insert(batch.samples.end(), { { i, 1 }, { outer(o), 0 }, { outer(o + e), 0 } });
                o += e;
            }
            batch.samples.insert(batch.samples.end(), { { i + 1, 1 }, { i, 1 }, { outer(o), 0 } });
            break;
        }
    }
    return { batch };
}

} // namespace

std::vector<Primitive> edge(Side side, int difference, int columns, int rows)
{
    if (columns < 2 || rows < 2)
        return {};
    if (difference <= 0)
        return sameLevelEdge(side, columns, rows);
    return coarserEdge(side, difference, columns, rows);
}

} // namespace tilemesh
