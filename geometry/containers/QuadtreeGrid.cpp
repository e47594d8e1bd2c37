/*
 * Lays a grid of root nodes over a box and enlarges it when a point falls outside.
 * createQuadtreeGrid derives the numbers of columns and rows from the proportions of the box;
 * expand works side by side and completes a new pointer array before it touches the members.
 * cells, nx, ny and box have to change together, because cell sizes and indices are computed from
 * them. Cells are made through the virtual newInstance, so a derived grid can supply its own node
 * type.
 */
#include "geometry/containers/QuadtreeGrid.h"

#include "geometry/base/ErrorReporting.h"

#include <cmath>
#include <new>

namespace {

const double eps = 1e-6;

// floor(value) + 1 rows or columns to add; 1 when that is not a positive count.
long long rowsToAdd(double distance, double cellSize)
{
    // Floor plus one puts the point inside the new rows and not on their edge: with cell size 1, a
    // distance of 2.5 gives 3 and a distance of 2 gives 3 as well. A cell size of 0 makes the
    // quotient infinite or NaN and ends in the fallback of 1.
    const double q = distance / cellSize;
    if (!std::isfinite(q) || q < 0.0)
        return 1;
    const double k = std::floor(q) + 1.0;
    // Compared as a double, since a huge quotient would not fit the cast. maxCells + 1 is enough
    // to make the caller's limit test fail.
    return k > static_cast<double>(QuadtreeGrid::maxCells) ? QuadtreeGrid::maxCells + 1 : static_cast<long long>(k);
}

} // namespace

Quadtree* QuadtreeGrid::newInstance(const BBox2D& cellBox, int level, Quadtree* parent)
{
    return new (std::nothrow) Quadtree(cellBox, level, parent);
}

QuadtreeGrid::~QuadtreeGrid()
{
    deleteCells();
}

void QuadtreeGrid::deleteCells()
{
    if (cells) {
        // Slots not yet filled are null, so this also clears a grid whose construction stopped
        // halfway.
        for (long long i = 0; i < static_cast<long long>(nx) * ny; ++i)
            delete cells[i];
        delete[] cells;
    }
    cells = nullptr;
    nx = ny = 0;
}

Quadtree* QuadtreeGrid::getCell(int column, int row) const
{
    if (!cells || column < 0 || column >= nx || row < 0 || row >= ny)
        return nullptr;
    return cells[row * nx + column];
}

int QuadtreeGrid::createQuadtreeGrid(const BBox2D& newBox, int n)
{
    deleteCells();
    box = newBox;
    if (n <= 0)
        n = 1;
    resolution = n;

    const double w = box.getWidth();
    const double h = box.getHeight();
    double columns = n;
    double rows = n;
    // The longer side gets proportionally more cells: width 10, height 25 and n = 4 give 4 columns
    // and floor(2.5 * 4) = 10 rows, each cell 2.5 by 2.5. A box with a side of eps or less keeps n
    // by n.
    if (w > eps && h > eps) {
        if (w < h)
            rows = std::floor(h / w * n);
        else
            columns = std::floor(w / h * n);
        if (rows < 1.0)
            rows = 1.0;
        if (columns < 1.0)
            columns = 1.0;
    }
    // Tested while the counts are still doubles; below the limit both surely fit an int.
    if (columns * rows > static_cast<double>(maxCells)) {
        reportError(4, "QuadtreeGrid::createQuadtreeGrid", "Out of memory");
        return 0;
    }
    const int cx = static_cast<int>(columns);
    const int cy = static_cast<int>(rows);
    Quadtree** array = new (std::nothrow) Quadtree*[static_cast<long long>(cx) * cy]();
    if (!array) {
        reportError(4, "QuadtreeGrid::createQuadtreeGrid", "Out of memory");
        return 0;
    }
    cells = array;
    nx = cx;
    ny = cy;
    const double cw = w / nx;
    const double ch = h / ny;
    for (int r = 0; r < ny; ++r) {
        for (int c = 0; c < nx; ++c) {
            const P2D low(box.min.x + c * cw, box.min.y + r * ch);
            cells[r * nx + c] = newInstance(BBox2D(low, P2D(low.x + cw, low.y + ch)), 0, nullptr);
            if (!cells[r * nx + c]) {
                reportError(4, "QuadtreeGrid::createQuadtreeGrid", "Out of memory");
                deleteCells();
                return 0;
            }
        }
    }
    return 1;
}

int QuadtreeGrid::expand(const P2D& p)
{
    if (!cells)
        return 0;
    // Taken once, so that all four sides work with the same cell size while box and counts change.
    const double cw = getCellWidth();
    const double ch = getCellHeight();
    // Sides in the order above, below, right, left.
    for (int side = 0; side < 4; ++side) {
        const bool rowsSide = side < 2;
        double distance;
        if (side == 0)
            distance = p.y - box.max.y;
        else if (side == 1)
            distance = box.min.y - p.y;
        else if (side == 2)
            distance = p.x - box.max.x;
        else
            distance = box.min.x - p.x;
        // Written as a negation so that a NaN distance skips the side too.
        if (!(distance > eps))
            continue;

        // With the top at 10, cells 2 high and p.y = 13, the distance 3 gives floor(1.5) + 1 = 2
        // rows and a new top of 14.
        const long long k = rowsToAdd(distance, rowsSide ? ch : cw);
        const long long newNx = rowsSide ? nx : nx + k;
        const long long newNy = rowsSide ? ny + k : ny;
        Quadtree** array = newNx * newNy <= maxCells ? new (std::nothrow) Quadtree*[newNx * newNy]() : nullptr;
        if (!array) {
            reportError(4, "QuadtreeGrid::expand", "Out of memory");
            return 0;
        }
        // Old cells keep their places relative to each other.
        const long long shiftX = side == 3 ? k : 0;
        const long long shiftY = side == 1 ? k : 0;
        // Only growth below or to the left moves old cells. One column added left of a 2 by 2 grid
        // takes the cell at index 2 (row 1, column 0) to 1 * 3 + 0 + 1 = 4.
        for (int r = 0; r < ny; ++r)
            for (int c = 0; c < nx; ++c)
                array[(r + shiftY) * newNx + c + shiftX] = cells[r * nx + c];

        P2D newMin = box.min;
        P2D newMax = box.max;
        if (side == 0)
            newMax.y += k * ch;
        else if (side == 1)
            newMin.y -= k * ch;
        else if (side == 2)
            newMax.x += k * cw;
        else
            newMin.x -= k * cw;

        bool ok = true;
        for (long long r = 0; r < newNy && ok; ++r) {
            for (long long c = 0; c < newNx; ++c) {
                Quadtree*& slot = array[r * newNx + c];
                // An old cell moved over above; its node and subtree stay as they are.
                if (slot)
                    continue;
                const P2D low(newMin.x + c * cw, newMin.y + r * ch);
                slot = newInstance(BBox2D(low, P2D(low.x + cw, low.y + ch)), 0, nullptr);
                if (!slot) {
                    ok = false;
                    break;
                }
            }
        }
        if (!ok) {
            // Drop the new cells; the old ones stay where they were.
            for (long long r = 0; r < newNy; ++r)
                for (long long c = 0; c < newNx; ++c) {
                    // Shifts the slot back to its old row and column. Slots that were never filled
                    // are null, and deleting null does nothing.
                    const bool old = r - shiftY >= 0 && r - shiftY < ny && c - shiftX >= 0 && c - shiftX < nx;
                    if (!old)
                        delete array[r * newNx + c];
                }
            delete[] array;
            reportError(4, "QuadtreeGrid::expand", "Out of memory");
            return 0;
        }
        // Frees the pointer array only; the nodes live on in the new one.
        delete[] cells;
        cells = array;
        nx = static_cast<int>(newNx);
        ny = static_cast<int>(newNy);
        // The following sides measure from this enlarged box, so for a point beyond a corner the
        // new columns also cover the rows just added. If a later side fails, this growth stays.
        box = BBox2D(newMin, newMax);
    }
    return 1;
}
