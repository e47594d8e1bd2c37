/*
 * Files segments by index into a flat table of cell lists, where a null entry is a cell that no
 * segment has reached yet. Filing locates both end points, enlarges the table if either lies
 * outside, stores the segment once and then adds its index to the cells on its path. Growth adds
 * whole cells of unchanged size, so existing lists stay valid and merely move to new table
 * positions. Table and box must change together, because a point's cell is computed from the box
 * and the cell counts.
 */
#include "geometry/triangulation/VisibilityGrid2D.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/base/LineSegment2D.h"
#include "geometry/containers/IntArray.h"
#include "geometry/triangulation/SegmentCellWalk.h"

#include <new>

namespace {

// The largest cell table a grid may grow to; a point far outside would otherwise ask for a table
// that can't be addressed.
constexpr long long maxCells = 1LL << 26;

} // namespace

VisibilityGrid2D::VisibilityGrid2D(const BBox2D& box_, int columns_, int rows_)
    : box(box_)
    , columns(columns_)
    , rows(rows_)
{
    segments.setGrowthStep(20);
    if (columns > 0)
        cellWidth = box.getWidth() / columns;
    if (rows > 0)
        cellHeight = box.getHeight() / rows;
    // The product is formed in 64 bits because two int counts can overflow int before the limit is
    // tested.
    const long long n = static_cast<long long>(columns) * rows;
    if (columns > 0 && rows > 0 && n <= maxCells)
        cells = new (std::nothrow) IntArray*[n]();
    // Without a table both counts become zero, so lookups fail and loops over cells do nothing.
    if (!cells) {
        columns = 0;
        rows = 0;
    }
}

VisibilityGrid2D::~VisibilityGrid2D()
{
    for (int i = 0; i < segments.getCount(); ++i)
        delete static_cast<LineSegment2D*>(segments.at(i));
    const long long n = static_cast<long long>(columns) * rows;
    for (long long c = 0; cells && c < n; ++c)
        delete cells[c];
    delete[] cells;
}

const IntArray* VisibilityGrid2D::getCell(int i, int j) const
{
    if (!cells || i < 0 || i >= columns || j < 0 || j >= rows)
        return nullptr;
    return cells[static_cast<long long>(i) * rows + j];
}

int VisibilityGrid2D::cellOf(const P2D& point, int& i, int& j) const
{
    if (columns <= 0 || rows <= 0 || !box.contains(point))
        return 0;
    const double width = box.getWidth();
    const double height = box.getHeight();
    // With x from 0 to 10 and 5 columns, x = 4 gives column 2, while x = 10 gives 5 and is clamped
    // to 4. A box of zero width puts every point in column 0 instead of dividing by zero.
    int ci = width > 0.0 ? static_cast<int>((point.x - box.min.x) / width * columns) : 0;
    int cj = height > 0.0 ? static_cast<int>((point.y - box.min.y) / height * rows) : 0;
    // Points in the band around the box belong to the outer cells.
    ci = ci < 0 ? 0 : (ci > columns - 1 ? columns - 1 : ci);
    cj = cj < 0 ? 0 : (cj > rows - 1 ? rows - 1 : cj);
    i = ci;
    j = cj;
    return 1;
}

BBox2D VisibilityGrid2D::cellBox(int i, int j) const
{
    if (i < 0 || i >= columns || j < 0 || j >= rows)
        return BBox2D();
    const P2D min(box.min.x + i * cellWidth, box.min.y + j * cellHeight);
    return BBox2D(min, P2D(min.x + cellWidth, min.y + cellHeight));
}

// The offsets count the cells inserted before the old ones. Adding 2 columns on the left of a 4 x
// 3 grid moves cell (2, 1) from entry 7 to entry 13.
bool VisibilityGrid2D::regrid(int newColumns, int newRows, int columnOffset, int rowOffset)
{
    const long long n = static_cast<long long>(newColumns) * newRows;
    if (newColumns <= 0 || newRows <= 0 || n > maxCells)
        return false;
    IntArray** table = new (std::nothrow) IntArray*[n]();
    if (!table)
        return false;
    // Only the list pointers move, so the old table is freed without its lists. It is kept until
    // the new one exists, which leaves the grid intact on failure.
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j)
            table[static_cast<long long>(i + columnOffset) * newRows + (j + rowOffset)]
                = cells[static_cast<long long>(i) * rows + j];
    }
    delete[] cells;
    cells = table;
    columns = newColumns;
    rows = newRows;
    return true;
}

int VisibilityGrid2D::expand(const P2D& point)
{
    if (!cells || cellWidth <= 0.0 || cellHeight <= 0.0) {
        reportError(4, "VisibilityGrid2D::expand()", "Grid without cells can't grow");
        return 0;
    }
    const int outcode = box.getOutcode(point);
    auto steps = [](double distance, double size) -> long long {
        // The extra cell keeps the point off the new border: a distance of 2.5 cells adds 3, and
        // exactly 2 also adds 3. Capping huge distances keeps the conversion in range, and regrid
        // then refuses the size.
        const double n = distance / size + 1.0;
        return n < static_cast<double>(maxCells) ? static_cast<long long>(n) : maxCells;
    };
    auto fail = [] {
        reportError(4, "VisibilityGrid2D::expand()", "Out of memory");
        return 0;
    };
    // Each side updates the box right after its table, so if a later side fails, the growth
    // already made remains consistent.
    if (outcode & 8) {
        const long long n = steps(point.y - box.max.y, cellHeight);
        if (!regrid(columns, static_cast<int>(rows + n), 0, 0))
            return fail();
        box = BBox2D(box.min, P2D(box.max.x, box.max.y + n * cellHeight));
    }
    if (outcode & 4) {
        const long long n = steps(box.min.y - point.y, cellHeight);
        if (!regrid(columns, static_cast<int>(rows + n), 0, static_cast<int>(n)))
            return fail();
        box = BBox2D(P2D(box.min.x, box.min.y - n * cellHeight), box.max);
    }
    if (outcode & 1) {
        const long long n = steps(point.x - box.max.x, cellWidth);
        if (!regrid(static_cast<int>(columns + n), rows, 0, 0))
            return fail();
        box = BBox2D(box.min, P2D(box.max.x + n * cellWidth, box.max.y));
    }
    if (outcode & 2) {
        const long long n = steps(box.min.x - point.x, cellWidth);
        if (!regrid(static_cast<int>(columns + n), rows, static_cast<int>(n), 0))
            return fail();
        box = BBox2D(P2D(box.min.x - n * cellWidth, box.min.y), box.max);
    }
    return 1;
}

int VisibilityGrid2D::addSegment(const P2D& p, const P2D& q)
{
    int ip = 0, jp = 0, iq = 0, jq = 0;
    if (!cellOf(q, iq, jq) && !expand(q))
        return 0;
    if (!cellOf(p, ip, jp) && !expand(p))
        return 0;
    // Both cells are looked up again because growth to the left or below shifts the indices found
    // before it.
    if (!cellOf(q, iq, jq) || !cellOf(p, ip, jp))
        return 0;

    LineSegment2D* segment = new (std::nothrow) LineSegment2D(p, q);
    if (!segment || !segments.append(segment)) {
        delete segment;
        reportError(4, "VisibilityGrid2D::addSegment()", "Out of memory");
        return 0;
    }
    const int index = segments.getCount() - 1;
    const BBox2D start = cellBox(ip, jp);
    walkSegmentCells(p, q, ip, jp, iq, jq, start.min.x, start.min.y, cellWidth, cellHeight, false, [&](int i, int j) {
        // The reference lets a list made for an empty cell be stored in the table itself.
        IntArray*& list = cells[static_cast<long long>(i) * rows + j];
        if (!list) {
            list = new IntArray();
            list->setGrowthStep(10);
        }
        list->append(index);
        return true;
    });
    return 1;
}
