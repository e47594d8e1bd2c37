#pragma once

#include <vector>

// The triangles of a terrain tile of W x H samples, as sample indices (column c, row r; row 0 in the
// south): an interior of triangle strips over columns and rows 1 to W - 2 and H - 2, and four edge
// pieces for the outer ring, each fitted to the level of the neighbouring tile on its side.
namespace tilemesh {

enum class Kind { strip, triangles };
enum Side { west, east, north, south };

struct Sample {
    int c;
    int r;
    bool operator==(const Sample& o) const { return c == o.c && r == o.r; }
};

struct Primitive {
    Kind kind;
    std::vector<Sample> samples;
};

// One strip per row i = 1 to H - 3, over columns 1 to W - 2: (c, i + 1), (c, i).
std::vector<Primitive> interior(int columns, int rows);

// The edge of a side for a neighbour d levels coarser. d of 0 or -1 (same level, or no neighbour):
// a strip along the edge between the outer row and the first inner one, and the two corner
// triangles. Otherwise one batch of triangles in which the outer row uses only every e-th sample
// (e = 2^d), so that it meets the coarser neighbour's edge without a crack; outer indices beyond
// the grid (a neighbour coarser than the edge has samples) are held to its last sample.
std::vector<Primitive> edge(Side side, int difference, int columns, int rows);

} // namespace tilemesh
