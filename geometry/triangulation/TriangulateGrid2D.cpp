/*
 * Sorts the nodes of a mesh into equal cells and files the constraint edges in the cells they
 * pass, so that searches and sight tests read a few cells instead of the whole mesh. The
 * constructor from the mesh builds one table; the parts made by split point to the same table and
 * differ in index range and box. A search takes a region of cells, collects its nodes into a queue
 * and widens the region strip by strip. Nodes must be filed before constraint edges, because the
 * edge walk starts from the column and row stored in its end nodes.
 */
#include "geometry/triangulation/TriangulateGrid2D.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/base/LineSegment2D.h"
#include "geometry/triangulation/SegmentCellWalk.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double eps = 1e-6;

} // namespace

TriangulateGrid2D::TriangulateGrid2D(const PolygonalMesh& mesh, int mode)
    : TriangulateStructure2D(mesh, mode)
{
    const int n = nodes.getCount();
    // Rounds the square root of n / 5, so 500 nodes give 10 by 10 cells. With no node or a single
    // one the result is 0 (for one node 0.447 + 0.5 is cut to 0), and m has to be raised to 1
    // because the box is divided by it below.
    int m = static_cast<int>(std::sqrt(n / 5.0) + 0.5);
    if (m < 1) {
        reportError(1, "TriangulateGrid2D::TriangulateGrid2D", "Too few vertices for a grid, one cell used");
        m = 1;
    }
    // A box whose minimum exceeds its maximum holds no point. It becomes a point at the origin, so
    // that width and height are 0 instead of negative and the branch for flat boxes chooses the
    // cell size.
    if (bbox.min.x > bbox.max.x)
        bbox = BBox2D(P2D(0.0, 0.0), P2D(0.0, 0.0));
    const double width = bbox.getWidth();
    const double height = bbox.getHeight();
    cellWidth = width / m;
    cellHeight = height / m;
    // A box without width or height would put every node at an infinite cell index.
    if (width < eps || height < eps) {
        reportError(1, "TriangulateGrid2D::TriangulateGrid2D", "All vertices on one line, square cells used");
        // The flat direction takes the cell size of the other one, but at least 1. Nodes on a
        // vertical line of height 40 with m = 4 get cells of 10 by 10 and all land in column 0;
        // without extent in both directions the cells are 1 by 1.
        const double side = std::fmax(std::fmax(width, height) / m, 1.0);
        if (width < eps)
            cellWidth = side;
        if (height < eps)
            cellHeight = side;
    }

    table = new Table;
    table->columns = m;
    table->rows = m;
    // The trailing parentheses set the pointers to null, which the lookups read as an empty cell.
    // Heads, constraint lists and filed edges share one index, column * rows + row.
    table->heads = new LayerEntry*[static_cast<size_t>(m) * m]();
    table->constraintLists = new PtrArray*[static_cast<size_t>(m) * m]();
    table->filedEdges.resize(static_cast<size_t>(m) * m);
    firstCol = 0;
    firstRowIndex = 0;
    colEnd = m;
    rowEndIndex = m;
    layerKey = 0;

    for (int i = 0; i < n; ++i) {
        TriangulateNode* node = getNode(i);
        if (!node)
            continue;
        const int column = static_cast<int>((node->position.x - bbox.min.x) / cellWidth);
        const int row = static_cast<int>((node->position.y - bbox.min.y) / cellHeight);
        // A node on the far border computes to index m: in a box from 0 to 10 with two columns of
        // width 5, x = 10 gives 2 and is put back into column 1. fileNode indexes the table
        // without a range check of its own, so it depends on this clamping.
        node->column = std::max(0, std::min(column, m - 1));
        node->row = std::max(0, std::min(row, m - 1));
        fileNode(node);
    }
    for (int i = 0; i < constraints.getCount(); ++i)
        fileConstraint(getConstraint(i));
}

// Nothing is filed again for a part. It uses the parent's table and layerKey, so it finds the
// nodes the parent filed, and a node removed through one of them is gone for the other too. Bounds
// that reach past the parent's range are cut to it.
TriangulateGrid2D::TriangulateGrid2D(
    const TriangulateGrid2D& parent, int colStart, int colEnd_, int rowStart, int rowEnd_)
{
    shareFrom(parent);
    table = parent.table;
    layerKey = parent.layerKey;
    cellWidth = parent.cellWidth;
    cellHeight = parent.cellHeight;
    firstCol = std::max(parent.firstCol, colStart);
    colEnd = std::min(colEnd_, parent.colEnd);
    firstRowIndex = std::max(parent.firstRowIndex, rowStart);
    rowEndIndex = std::min(rowEnd_, parent.rowEndIndex);
    // The box has to move along with the first column and row, since cellLeft and cellBottom count
    // from them. With cells 2 wide and a parent starting at column 0 and x = 0, a part from column
    // 3 starts at x = 6; its cellLeft(5) is 6 + 2 * 2 = 10, the same as the parent's 5 * 2.
    bbox = BBox2D(P2D(parent.bbox.min.x + (firstCol - parent.firstCol) * cellWidth,
                      parent.bbox.min.y + (firstRowIndex - parent.firstRowIndex) * cellHeight),
        P2D(parent.bbox.max.x - (parent.colEnd - colEnd) * cellWidth,
            parent.bbox.max.y - (parent.rowEndIndex - rowEndIndex) * cellHeight));
}

TriangulateGrid2D::~TriangulateGrid2D()
{
    // Only the structure whose ownsNodes is 1 frees the table. A part must leave it alone, and
    // must not be searched once the owner is gone. The nodes linked in the entries are not deleted
    // here.
    if (ownsNodes != 1 || !table)
        return;
    const int cells = table->columns * table->rows;
    for (int c = 0; c < cells; ++c) {
        LayerEntry* entry = table->heads[c];
        while (entry) {
            LayerEntry* next = entry->next;
            delete entry;
            entry = next;
        }
        delete table->constraintLists[c];
    }
    delete[] table->heads;
    delete[] table->constraintLists;
    delete table;
}

// Checks against the whole table, not against this part's own range, so a region that has grown
// past the part still finds nodes. Null means a cell outside the table as well as a cell without
// nodes under layerKey, which spares the collecting methods a range check.
TriangulateGrid2D::LayerEntry* TriangulateGrid2D::entryOf(int column, int row) const
{
    if (column < 0 || column >= table->columns || row < 0 || row >= table->rows)
        return nullptr;
    for (LayerEntry* entry = headOf(column, row); entry; entry = entry->next) {
        if (entry->key == layerKey)
            return entry;
    }
    return nullptr;
}

TriangulateNode* TriangulateGrid2D::getCellNodes(int column, int row) const
{
    const LayerEntry* entry = entryOf(column, row);
    return entry ? entry->first : nullptr;
}

const PtrArray* TriangulateGrid2D::getCellConstraints(int column, int row) const
{
    if (column < 0 || column >= table->columns || row < 0 || row >= table->rows)
        return nullptr;
    return table->constraintLists[column * table->rows + row];
}

// Puts the node at the front of its cell's list and adds an entry for layerKey if the cell has
// none. The node's column and row must already lie within the table, because headOf does not check
// them.
void TriangulateGrid2D::fileNode(TriangulateNode* node)
{
    LayerEntry* entry = entryOf(node->column, node->row);
    if (!entry) {
        entry = new LayerEntry;
        entry->key = layerKey;
        LayerEntry*& head = headOf(node->column, node->row);
        entry->next = head;
        head = entry;
    }
    node->cellPrev = nullptr;
    node->cellNext = entry->first;
    if (entry->first)
        entry->first->cellPrev = node;
    entry->first = node;
}

void TriangulateGrid2D::removeNode(TriangulateNode* node)
{
    LayerEntry* entry = entryOf(node->column, node->row);
    // A node without a predecessor that is not the first of the list is not filed here. Together
    // with the clearing of both links below, this makes a second removal of the same node do
    // nothing.
    if (!entry || (!node->cellPrev && entry->first != node))
        return;
    if (node->cellPrev)
        node->cellPrev->cellNext = node->cellNext;
    else
        entry->first = node->cellNext;
    if (node->cellNext)
        node->cellNext->cellPrev = node->cellPrev;
    node->cellNext = nullptr;
    node->cellPrev = nullptr;
    if (entry->first)
        return;
    // An entry without nodes is not kept. link holds the address of the pointer that leads to the
    // entry, so the head of the chain and a later entry are unlinked in the same way.
    LayerEntry** link = &headOf(node->column, node->row);
    while (*link && *link != entry)
        link = &(*link)->next;
    if (*link)
        *link = entry->next;
    delete entry;
}

// The copy keeps the position, column and row, so it is filed in the same cell, at the front of
// the list. A walk already under way through that list therefore does not meet it.
TriangulateNode* TriangulateGrid2D::duplicateNode(const TriangulateNode* node)
{
    TriangulateNode* copy = new TriangulateNode(*node);
    copy->cellNext = nullptr;
    copy->cellPrev = nullptr;
    fileNode(copy);
    nodes.append(copy);
    return copy;
}

// Files the edge in each cell the walk reports, so a long edge is stored several times. An edge
// with a missing end node enters neither the constraint list nor the filed edges, and both grow
// together in the same order.
void TriangulateGrid2D::fileConstraint(const ConstraintEdge* edge)
{
    const TriangulateNode* s = getNode(edge->first);
    const TriangulateNode* e = getNode(edge->second);
    if (!s || !e)
        return;
    walkSegmentCells(s->position, e->position, s->column, s->row, e->column, e->row, cellLeft(s->column),
        cellBottom(s->row), cellWidth, cellHeight, false, [&](int i, int j) {
            PtrArray*& list = table->constraintLists[i * table->rows + j];
            if (!list) {
                list = new PtrArray();
                list->setGrowthStep(10);
            }
            list->append(const_cast<ConstraintEdge*>(edge));
            const P2D& a = s->position;
            const P2D& b = e->position;
            // The positions and what is derived from them are stored by value. An end node moved
            // later would not change the filed edge.
            table->filedEdges[static_cast<size_t>(i * table->rows + j)].push_back(FiledEdge { a, b, Line2D(a, b),
                ::distance(a, b), std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.x, b.x), std::fmax(a.y, b.y) });
            return true;
        });
}

// Answers 1 if no filed constraint edge blocks the segment, otherwise 0. The callback returns true
// to let the walk go on and false at the first blocking edge, which decides the answer.
int TriangulateGrid2D::isVisible(const TriangulateNode* a, const TriangulateNode* b) const
{
    const P2D& from = b->position;
    const P2D& to = a->position;
    const Line2D testLine(from, to);
    const double testLength = ::distance(from, to);
    // An edge whose box lies more than 1e-5 beyond the segment's box on one side neither touches
    // the segment (a touch comes within 1e-6) nor crosses it: the test below answers 0 for it, as
    // long as the coordinates are small enough for its rounding (the margin of its own first
    // rejection). Rejected here by four comparisons: a test segment that ends in a cell of a
    // densely drawn loop met some hundred filed edges there (bench/polygon_triangulation, 30,000
    // vertices, method 2).
    constexpr double far = 1e-5;
    const double reach
        = std::fmax(std::fmax(std::fabs(from.x), std::fabs(from.y)), std::fmax(std::fabs(to.x), std::fabs(to.y)));
    // With a coordinate of 1e6 or more in size the quick rejection is switched off, and the edges
    // go through the full test.
    const bool boxTest = reach < 1e6 && bbox.max.x < 1e6 && bbox.max.y < 1e6 && bbox.min.x > -1e6 && bbox.min.y > -1e6;
    const double minX = std::fmin(from.x, to.x) - far, maxX = std::fmax(from.x, to.x) + far;
    const double minY = std::fmin(from.y, to.y) - far, maxY = std::fmax(from.y, to.y) + far;
    return walkSegmentCells(from, to, b->column, b->row, a->column, a->row, cellLeft(b->column), cellBottom(b->row),
               cellWidth, cellHeight, true,
               [&](int i, int j) {
                   // A cell outside the table holds no edges and cannot block, so the walk goes
                   // on. Without this check the index would leave filedEdges.
                   if (i < 0 || i >= table->columns || j < 0 || j >= table->rows)
                       return true;
                   for (const FiledEdge& edge : table->filedEdges[static_cast<size_t>(i * table->rows + j)]) {
                       // For a segment from (0, 0) to (4, 2), an edge whose smallest x is 4.5 is
                       // skipped here, because 4.5 is greater than 4.00001.
                       if (boxTest && (edge.minX > maxX || edge.maxX < minX || edge.minY > maxY || edge.maxY < minY))
                           continue;
                       // Edges that share an end point with the segment don't block it.
                       if (to == edge.u || to == edge.v || from == edge.u || from == edge.v)
                           continue;
                       const int kind = LineSegment2D::intersects(
                           from, to, testLine, testLength, edge.u, edge.v, edge.line, edge.length);
                       // Results 1 and 2 both block here, whereas TriangulateMatrix2D::isVisible
                       // stops only at 1.
                       if (kind == 1 || kind == 2)
                           return false;
                   }
                   return true;
               })
        ? 1
        : 0;
}

// The size depends on the cells along the split line: for 4 columns and 6 rows, direction 0 gives
// 15 * 6 = 90 and direction 1 gives 15 * 4 = 60. Other values of direction give the size for the
// whole part, 360.
int TriangulateGrid2D::getSplitSize(int direction) const
{
    const int c = colEnd - firstCol;
    const int r = rowEndIndex - firstRowIndex;
    if (direction == 0)
        return 15 * r;
    if (direction == 1)
        return 15 * c;
    return 15 * r * c;
}

// Keeps the wanted direction if both halves get at least m cells across, and otherwise turns to
// the other direction if that one is long enough. With m = 2, 3 columns and 6 rows, a call with
// direction 0 comes back with direction 1. On the answer 0 the arguments are left unchanged.
int TriangulateGrid2D::chooseSplit(int& direction, int& other, double& coordinate) const
{
    const int m = getMinSplitSize();
    const int c = colEnd - firstCol;
    const int r = rowEndIndex - firstRowIndex;
    if (c >= 2 * m && (direction == 0 || r < 2 * m)) {
        // The middle must be computed as in split, so that the coordinate is the border between
        // the two parts. For columns 3 to 7 (colEnd 8) the middle is 11 / 2 = 5, two cell widths
        // from the left side of the box.
        coordinate = bbox.min.x + ((firstCol + colEnd) / 2 - firstCol) * cellWidth;
        direction = 0;
        other = 1;
        return 1;
    }
    if (r >= 2 * m && (direction == 1 || c < 2 * m)) {
        coordinate = bbox.min.y + ((firstRowIndex + rowEndIndex) / 2 - firstRowIndex) * cellHeight;
        direction = 1;
        other = 0;
        return 1;
    }
    return 0;
}

SearchRegion TriangulateGrid2D::getRegion(const TriangulateNode* a, const TriangulateNode* b) const
{
    return getRegion(std::min(a->column, b->column), std::max(a->column, b->column), std::min(a->row, b->row),
        std::max(a->row, b->row));
}

// The indices are inclusive, while the coordinates are the outer borders of the cells, hence the +
// 1. With cells 5 wide from x = 0, columns 1 to 2 reach from 5 to 15.
SearchRegion TriangulateGrid2D::getRegion(int colFrom, int colTo, int rowFrom, int rowTo) const
{
    SearchRegion region;
    region.colFrom = colFrom;
    region.colTo = colTo;
    region.rowFrom = rowFrom;
    region.rowTo = rowTo;
    region.xFrom = cellLeft(colFrom);
    region.xTo = cellLeft(colTo + 1);
    region.yFrom = cellBottom(rowFrom);
    region.yTo = cellBottom(rowTo + 1);
    return region;
}

// Gives one cell on each side of the split line, at the middle of the other direction. For 6
// columns and 4 rows from 0, direction 0 gives the cells (2, 2) and (3, 2). A part only one cell
// wide across the split has no such pair and answers 0.
int TriangulateGrid2D::getSeedRegions(SearchRegion& first, SearchRegion& second, int direction) const
{
    const int mi = (firstCol + colEnd) / 2;
    const int mj = (firstRowIndex + rowEndIndex) / 2;
    if (direction == 0) {
        if (!(firstCol < mi && mi < colEnd))
            return 0;
        first = getRegion(mi - 1, mi - 1, mj, mj);
        second = getRegion(mi, mi, mj, mj);
    } else if (direction == 1) {
        if (!(firstRowIndex < mj && mj < rowEndIndex))
            return 0;
        first = getRegion(mi, mi, mj - 1, mj - 1);
        second = getRegion(mi, mi, mj, mj);
    }
    return 1;
}

void TriangulateGrid2D::takeCell(
    PtrQueue& queue, int column, int row, const Line2D* line, TriangulateNode* a, TriangulateNode* b)
{
    const LayerEntry* entry = entryOf(column, row);
    if (!entry)
        return;
    bool testEach = false;
    if (line) {
        const double x0 = cellLeft(column);
        const double x1 = x0 + cellWidth;
        const double y0 = cellBottom(row);
        const double y1 = y0 + cellHeight;
        // The four corners decide for the whole cell. If all are above eps, each node is taken
        // without a test; if none is above -eps, the cell is skipped; otherwise the nodes are
        // tested one by one. The ends a and b are only sorted out in that last case, which
        // suffices as long as the line runs through them.
        const double d[4]
            = { line->eval(P2D(x0, y0)), line->eval(P2D(x0, y1)), line->eval(P2D(x1, y1)), line->eval(P2D(x1, y0)) };
        const bool allRight = d[0] > eps && d[1] > eps && d[2] > eps && d[3] > eps;
        const bool anyNotLeft = d[0] > -eps || d[1] > -eps || d[2] > -eps || d[3] > -eps;
        if (!allRight && !anyNotLeft)
            return;
        testEach = !allRight;
    }
    // Infinity equals no finite position, so a missing end matches no node below.
    const P2D atA = a ? a->position : P2D(HUGE_VAL, HUGE_VAL);
    const P2D atB = b ? b->position : P2D(HUGE_VAL, HUGE_VAL);
    TriangulateNode* p = entry->first;
    while (p) {
        // removeNode unlinks p (and may free the entry), so the successor is taken first.
        TriangulateNode* next = p->cellNext;
        if (testEach) {
            if (p == a || p == b) {
                p = next;
                continue;
            }
            // Free points at the position of an end would only give degenerate triangles.
            if (loopMode == 0 && (p->position == atA || p->position == atB)) {
                removeNode(p);
                p = next;
                continue;
            }
            if (line->side(p->position) != 1 || (a && b && collinear(a->position, b->position, p->position))) {
                p = next;
                continue;
            }
        }
        p->tested = 0;
        queue.append(p);
        p = next;
    }
}

void TriangulateGrid2D::collectCandidates(
    PtrQueue& queue, const Line2D& line, const SearchRegion& region, TriangulateNode* a, TriangulateNode* b)
{
    for (int i = region.colFrom; i <= region.colTo; ++i) {
        for (int j = region.rowFrom; j <= region.rowTo; ++j)
            takeCell(queue, i, j, &line, a, b);
    }
}

// Takes each node of the region except the given one. With loopMode 0, nodes at the same position
// as the given node are removed from the structure instead of queued, so they do not come up in
// later searches.
void TriangulateGrid2D::collectRegion(PtrQueue& queue, const SearchRegion& region, TriangulateNode* node)
{
    const P2D at = node ? node->position : P2D(HUGE_VAL, HUGE_VAL);
    for (int i = region.colFrom; i <= region.colTo; ++i) {
        for (int j = region.rowFrom; j <= region.rowTo; ++j) {
            const LayerEntry* entry = entryOf(i, j);
            TriangulateNode* p = entry ? entry->first : nullptr;
            while (p) {
                TriangulateNode* next = p->cellNext;
                if (p != node) {
                    if (loopMode == 0 && p->position == at) {
                        removeNode(p);
                    } else {
                        p->tested = 0;
                        queue.append(p);
                    }
                }
                p = next;
            }
        }
    }
}

// Widens the region by one cell on the flagged sides, then reads only the new cells. The indices
// may run past the table; takeCell finds nothing there, so no clamping is needed.
void TriangulateGrid2D::grow(PtrQueue& queue, SearchRegion& region, const Line2D* line, TriangulateNode* a,
    TriangulateNode* b, int left, int right, int down, int up)
{
    if (right) {
        ++region.colTo;
        region.xTo += cellWidth;
    }
    if (left) {
        --region.colFrom;
        region.xFrom -= cellWidth;
    }
    if (up) {
        ++region.rowTo;
        region.yTo += cellHeight;
    }
    if (down) {
        --region.rowFrom;
        region.yFrom -= cellHeight;
    }
    // Each cell of the new strips once; every corner belongs to one strip.
    if (up) {
        // The strips use the already widened indices. A single cell grown on all four sides
        // becomes 3 by 3, and each strip reads two of the eight new cells: up has the top left
        // corner, right the top right, down the bottom right and left the bottom left. A cell read
        // twice would queue its nodes twice.
        for (int i = region.colFrom; i <= region.colTo - (right ? 1 : 0); ++i)
            takeCell(queue, i, region.rowTo, line, a, b);
    }
    if (down) {
        for (int i = region.colTo; i >= region.colFrom + (left ? 1 : 0); --i)
            takeCell(queue, i, region.rowFrom, line, a, b);
    }
    if (right) {
        for (int j = region.rowTo; j >= region.rowFrom + (down ? 1 : 0); --j)
            takeCell(queue, region.colTo, j, line, a, b);
    }
    if (left) {
        for (int j = region.rowFrom; j <= region.rowTo - (up ? 1 : 0); ++j)
            takeCell(queue, region.colFrom, j, line, a, b);
    }
}

void TriangulateGrid2D::growRegion(PtrQueue& queue, SearchRegion& region, int left, int right, int down, int up)
{
    grow(queue, region, nullptr, nullptr, nullptr, left, right, down, up);
}

void TriangulateGrid2D::growCandidates(PtrQueue& queue, SearchRegion& region, const Line2D& line, TriangulateNode* a,
    TriangulateNode* b, int left, int right, int down, int up)
{
    // A line without direction (a and b at one position) takes every node of the new cells.
    const bool directed = line.a != 0.0 || line.b != 0.0;
    grow(queue, region, directed ? &line : nullptr, a, b, left, right, down, up);
}

// The parts are the columns or rows before the middle and those from the middle on, so they have
// no cell in common. Both are allocated here and returned through the references. For a direction
// other than 0 or 1 they stay unset and the result is null.
TriangulateStructure2D* TriangulateGrid2D::split(
    TriangulateStructure2D*& first, TriangulateStructure2D*& second, int direction)
{
    if (direction == 0) {
        const int mid = (firstCol + colEnd) / 2;
        first = new TriangulateGrid2D(*this, firstCol, mid, firstRowIndex, rowEndIndex);
        second = new TriangulateGrid2D(*this, mid, colEnd, firstRowIndex, rowEndIndex);
    } else if (direction == 1) {
        const int mid = (firstRowIndex + rowEndIndex) / 2;
        first = new TriangulateGrid2D(*this, firstCol, colEnd, firstRowIndex, mid);
        second = new TriangulateGrid2D(*this, firstCol, colEnd, mid, rowEndIndex);
    } else {
        return nullptr;
    }
    return second;
}
