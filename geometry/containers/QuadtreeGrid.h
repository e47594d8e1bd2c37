#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/containers/Quadtree.h"

#include <cmath>

// A grid of quadtree cells over a plane box, with cells of square-like proportions: the shorter
// side of the box gets resolution cells. Cell (column c, row r) is at index r * nx + c, rows from
// the lowest upward. The grid grows by whole rows and columns (expand); the cell size never
// changes.
class QuadtreeGrid {
public:
    QuadtreeGrid() = default;
    // The cell nodes.
    virtual Quadtree* newInstance(const BBox2D& box, int level, Quadtree* parent);
    virtual ~QuadtreeGrid();

    QuadtreeGrid(const QuadtreeGrid&) = delete;
    QuadtreeGrid& operator=(const QuadtreeGrid&) = delete;

    // Makes the cells over box (a resolution below 1 counts as 1). 1, or 0 (reported) when the
    // memory cannot be had; the grid then has no cells.
    int createQuadtreeGrid(const BBox2D& box, int resolution);
    // Adds rows above and below and columns right and left (in this order) until p lies in the
    // box. 1, or 0 (reported, grid unchanged on that side) when the memory cannot be had.
    int expand(const P2D& p);

    const BBox2D& getBox() const { return box; }
    int getNx() const { return nx; }
    int getNy() const { return ny; }
    int getResolution() const { return resolution; }
    double getCellWidth() const { return nx > 0 ? box.getWidth() / nx : 0.0; }
    double getCellHeight() const { return ny > 0 ? box.getHeight() / ny : 0.0; }
    Quadtree* getCell(int column, int row) const;
    // The index of the cell of p: column and row cut into the grid. -1 for a grid without cells.
    // Inline: the vertex quadtree asks it for every vertex it enters and every point it locates.
    int cellIndexOf(const P2D& p) const
    {
        if (!cells)
            return -1;
        const double w = box.getWidth();
        const double h = box.getHeight();
        const double fx = w > 0.0 ? std::floor((p.x - box.min.x) / w * nx) : 0.0;
        const double fy = h > 0.0 ? std::floor((p.y - box.min.y) / h * ny) : 0.0;
        const int c = fx < 0.0 || !(fx == fx) ? 0 : (fx >= nx ? nx - 1 : static_cast<int>(fx));
        const int r = fy < 0.0 || !(fy == fy) ? 0 : (fy >= ny ? ny - 1 : static_cast<int>(fy));
        return r * nx + c;
    }

    // Grids are limited to this many cells; more is reported as out of memory.
    static constexpr long long maxCells = 1LL << 22;

protected:
    void deleteCells();

    BBox2D box;
    Quadtree** cells = nullptr;
    int nx = 0;
    int ny = 0;
    int resolution = 1;
};
