#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "geometry/containers/PtrArray.h"

class IntArray;
class LineSegment2D;

// Plane segments filed in a grid of equal cells over a box: every cell lists the indices of the
// segments that pass through it, so a question about a line or a point looks only at the segments
// of a few cells. The grid grows when a segment reaches outside its box.
class VisibilityGrid2D {
public:
    VisibilityGrid2D(const BBox2D& box, int columns, int rows);
    VisibilityGrid2D(const VisibilityGrid2D&) = delete;
    VisibilityGrid2D& operator=(const VisibilityGrid2D&) = delete;
    virtual ~VisibilityGrid2D();

    // Files the segment from p to q, growing the grid first when an end lies outside the box.
    // 1, or 0 when the grid has no cells or could not grow (nothing filed).
    int addSegment(const P2D& p, const P2D& q);
    // 1 and the cell of a point inside the box (1e-6 band); 0 with i and j unchanged otherwise.
    int cellOf(const P2D& point, int& i, int& j) const;
    // The cell's box; an empty box for indices outside the grid.
    BBox2D cellBox(int i, int j) const;
    // Grows the grid to cover a point outside the box. 1, or 0 when the larger cell table could not
    // be made (reported; the grid keeps the cells it had).
    int expand(const P2D& point);

    const BBox2D& getBox() const { return box; }
    int getColumns() const { return columns; }
    int getRows() const { return rows; }
    int getNumSegments() const { return segments.getCount(); }
    const LineSegment2D* getSegment(int i) const { return static_cast<const LineSegment2D*>(segments.at(i)); }
    // The segment indices filed in a cell, or null.
    const IntArray* getCell(int i, int j) const;

protected:
    PtrArray segments;
    BBox2D box;
    int columns = 0;
    int rows = 0;
    double cellWidth = 0.0;
    double cellHeight = 0.0;
    // Cell (i, j) is entry i * rows + j.
    IntArray** cells = nullptr;

private:
    // Replaces the cell table by one of newColumns x newRows with the old cells moved by the
    // given offsets; false when the table cannot be had.
    bool regrid(int newColumns, int newRows, int columnOffset, int rowOffset);
};
