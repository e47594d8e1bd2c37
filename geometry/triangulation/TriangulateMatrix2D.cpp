/*
 * Numbers the distinct x and y values of the nodes and uses these columns and rows as an uneven
 * grid, where a node stands in one column list and one row list. Searches walk these lists and
 * compare the numbers stored in the nodes, so those numbers must belong to the structure in use; a
 * part made by split builds its own lists and renumbers the shared nodes. A list that loses its
 * last node becomes null while its number stays, so walks check for null. Sight tests compare
 * index rectangles first and, within a search, reuse edges collected in sightEdges.
 */
#include "geometry/triangulation/TriangulateMatrix2D.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/base/LineSegment2D.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

constexpr double eps = 1e-6;

PtrArray* newList()
{
    PtrArray* list = new PtrArray();
    list->setGrowthStep(20);
    return list;
}

TriangulateNode* nodeAt(const PtrArray* list, int i)
{
    return static_cast<TriangulateNode*>(list->at(i));
}

// Groups the sorted nodes into lines of one coordinate: a node joins the current line while it lies
// within 1e-6 of the line's first node. Returns the lines and each line's coordinate.
template<typename Coordinate, typename SetIndex>
void groupSorted(const std::vector<TriangulateNode*>& sorted, PtrArray& lines, std::vector<double>& coordinates,
    Coordinate coordinate, SetIndex setIndex)
{
    PtrArray* current = nullptr;
    double reference = 0.0;
    for (TriangulateNode* node : sorted) {
        const double value = coordinate(node);
        // The comparison is with the first node of the line, not with the previous node, so a
        // chain of close values cannot drift. Of the values 0, 6e-7 and 1.2e-6 the second joins
        // the first, but the third opens a new line although it is only 6e-7 from its neighbour.
        if (!current || std::fabs(value - reference) >= eps) {
            current = newList();
            lines.append(current);
            reference = value;
            coordinates.push_back(value);
        }
        // The current line is the last one appended, so its index is the count minus one. The
        // stored number and the place of the list must agree, because removeNode finds the list
        // through the number.
        setIndex(node, lines.getCount() - 1);
        current->append(node);
    }
}

} // namespace

TriangulateMatrix2D::TriangulateMatrix2D(const PolygonalMesh& mesh, int mode)
    : TriangulateStructure2D(mesh, mode)
{
    build();
}

// Sorts the same nodes once by y and once by x and groups each order into lines. Nodes thus get
// their row from the first pass and their column from the second. The sorting also makes rowY and
// columnX ascend, which the binary searches of indexRange need.
void TriangulateMatrix2D::build()
{
    std::vector<TriangulateNode*> byY;
    for (int i = 0; i < nodes.getCount(); ++i) {
        if (TriangulateNode* node = getNode(i))
            byY.push_back(node);
    }
    std::vector<TriangulateNode*> byX = byY;
    std::sort(byY.begin(), byY.end(),
        [](const TriangulateNode* p, const TriangulateNode* q) { return p->position.y < q->position.y; });
    std::sort(byX.begin(), byX.end(),
        [](const TriangulateNode* p, const TriangulateNode* q) { return p->position.x < q->position.x; });
    groupSorted(
        byY, rows, rowY, [](const TriangulateNode* n) { return n->position.y; },
        [](TriangulateNode* n, int j) { n->row = j; });
    groupSorted(
        byX, columns, columnX, [](const TriangulateNode* n) { return n->position.x; },
        [](TriangulateNode* n, int i) { n->column = i; });
}

TriangulateMatrix2D::TriangulateMatrix2D(
    const TriangulateMatrix2D& parent, int colStart, int colEnd, int rowStart, int rowEnd)
{
    shareFrom(parent);
    colEnd = std::min(colEnd, parent.columnEnd());
    rowEnd = std::min(rowEnd, parent.rowEnd());
    colStart = std::max(colStart, 0);
    rowStart = std::max(rowStart, 0);

    // The parent's numbering, taken from its lists: the nodes' own fields may already carry the
    // numbering of another sub-structure.
    std::unordered_map<const TriangulateNode*, int> parentColumn;
    std::unordered_map<const TriangulateNode*, int> parentRow;
    for (int i = 0; i < parent.columnEnd(); ++i) {
        const PtrArray* column = parent.getColumn(i);
        for (int k = 0; column && k < column->getCount(); ++k)
            parentColumn[nodeAt(column, k)] = i;
    }
    for (int j = 0; j < parent.rowEnd(); ++j) {
        const PtrArray* row = parent.getRow(j);
        for (int k = 0; row && k < row->getCount(); ++k)
            parentRow[nodeAt(row, k)] = j;
    }
    // Copies from one line of the parent the nodes whose number in the other direction lies in
    // from..to-1. It returns null instead of an empty list, so the caller can drop the line.
    auto keep = [](const PtrArray* list, const std::unordered_map<const TriangulateNode*, int>& index, int from,
                    int to) -> PtrArray* {
        PtrArray* kept = nullptr;
        for (int k = 0; list && k < list->getCount(); ++k) {
            TriangulateNode* node = nodeAt(list, k);
            const auto found = index.find(node);
            if (found == index.end() || found->second < from || found->second >= to)
                continue;
            if (!kept)
                kept = newList();
            kept->append(node);
        }
        return kept;
    };
    // Lines without a node in the range are left out, which closes the numbering: if columns 2 to
    // 4 are asked for and column 3 has no node in the rows, columns 2 and 4 become 0 and 1. It
    // also means that no list is null when the loops below read them unchecked.
    for (int i = colStart; i < colEnd; ++i) {
        if (PtrArray* kept = keep(parent.getColumn(i), parentRow, rowStart, rowEnd))
            columns.append(kept);
    }
    for (int j = rowStart; j < rowEnd; ++j) {
        if (PtrArray* kept = keep(parent.getRow(j), parentColumn, colStart, colEnd))
            rows.append(kept);
    }
    // The shared nodes take this structure's numbering from now on.
    for (int i = 0; i < columns.getCount(); ++i) {
        const PtrArray* column = getColumn(i);
        for (int k = 0; k < column->getCount(); ++k)
            nodeAt(column, k)->column = i;
        // One node is enough for the coordinate, as the nodes of a line lie within the grouping
        // tolerance. The lines keep the parent's order, so the values still ascend.
        columnX.push_back(nodeAt(column, column->getCount() - 1)->position.x);
    }
    for (int j = 0; j < rows.getCount(); ++j) {
        const PtrArray* row = getRow(j);
        for (int k = 0; k < row->getCount(); ++k)
            nodeAt(row, k)->row = j;
        rowY.push_back(nodeAt(row, row->getCount() - 1)->position.y);
    }
}

// Each structure owns its row and column lists, parts included, so there is no test for ownership
// as in the grid. Slots emptied by removeNode are null, and deleting null has no effect. The nodes
// are not deleted here.
TriangulateMatrix2D::~TriangulateMatrix2D()
{
    for (int i = 0; i < columns.getCount(); ++i)
        delete static_cast<PtrArray*>(columns.at(i));
    for (int j = 0; j < rows.getCount(); ++j)
        delete static_cast<PtrArray*>(rows.at(j));
}

// Direction 2 gives the number of columns, other values its square root plus one, cut to an
// integer: 100 columns give 100 or 11.
int TriangulateMatrix2D::getSplitSize(int direction) const
{
    const int c = columnEnd();
    if (direction == 2)
        return c;
    return static_cast<int>(std::sqrt(static_cast<double>(c)) + 1);
}

// Follows the wanted direction if there are at least 2 * m lines across it, and switches to the
// other one if only that is long enough. On the answer 0 the arguments are left unchanged.
int TriangulateMatrix2D::chooseSplit(int& direction, int& other, double& coordinate) const
{
    const int m = getMinSplitSize();
    const int c = columnEnd();
    const int r = rowEnd();
    if (c >= 2 * m && (direction == 0 || r < 2 * m)) {
        // The coordinate is that of the first column of the second part, not a value between the
        // parts. With 7 columns it is columnX[3], and split gives columns 0 to 2 to the first part
        // and 3 to 6 to the second.
        coordinate = columnX[c / 2];
        direction = 0;
        other = 1;
        return 1;
    }
    if (r >= 2 * m && (direction == 1 || c < 2 * m)) {
        coordinate = rowY[r / 2];
        direction = 1;
        other = 0;
        return 1;
    }
    return 0;
}

SearchRegion TriangulateMatrix2D::getRegion(const TriangulateNode* a, const TriangulateNode* b) const
{
    return getRegion(std::min(a->column, b->column), std::max(a->column, b->column), std::min(a->row, b->row),
        std::max(a->row, b->row));
}

// The borders are the coordinates of the outermost lines themselves, so a region of one column has
// no width, unlike a grid cell. The indices must lie within the matrix, since the vectors are read
// without a check.
SearchRegion TriangulateMatrix2D::getRegion(int colFrom, int colTo, int rowFrom, int rowTo) const
{
    SearchRegion region;
    region.colFrom = colFrom;
    region.colTo = colTo;
    region.rowFrom = rowFrom;
    region.rowTo = rowTo;
    region.xFrom = columnX[colFrom];
    region.xTo = columnX[colTo];
    region.yFrom = rowY[rowFrom];
    region.yTo = rowY[rowTo];
    return region;
}

// Takes the crossings of the two columns or rows beside the split with the middle line of the
// other direction. A crossing need not hold a node: with nodes at (0, 0) and (1, 1), the first
// seed for direction 0 is column 0 with row 1, which is empty. Fewer than two lines across the
// split give 0.
int TriangulateMatrix2D::getSeedRegions(SearchRegion& first, SearchRegion& second, int direction) const
{
    const int c = columnEnd();
    const int r = rowEnd();
    if (direction == 0) {
        if (c / 2 < 1)
            return 0;
        first = getRegion(c / 2 - 1, c / 2 - 1, r / 2, r / 2);
        second = getRegion(c / 2, c / 2, r / 2, r / 2);
    } else if (direction == 1) {
        if (r / 2 < 1)
            return 0;
        first = getRegion(c / 2, c / 2, r / 2 - 1, r / 2 - 1);
        second = getRegion(c / 2, c / 2, r / 2, r / 2);
    }
    return 1;
}

void TriangulateMatrix2D::collectRegion(PtrQueue& queue, const SearchRegion& region, TriangulateNode* node)
{
    const P2D at = node ? node->position : P2D(HUGE_VAL, HUGE_VAL);
    // The nodes are gathered before one is removed, because removeNode changes the column list and
    // deletes it with its last node, which would break the walk over it.
    std::vector<TriangulateNode*> gathered;
    for (int i = region.colFrom; i <= region.colTo; ++i) {
        const PtrArray* column = getColumn(i);
        for (int k = 0; column && k < column->getCount(); ++k) {
            TriangulateNode* p = nodeAt(column, k);
            if (p != node && p->row >= region.rowFrom && p->row <= region.rowTo)
                gathered.push_back(p);
        }
    }
    for (TriangulateNode* p : gathered) {
        if (loopMode == 0 && p->position == at) {
            removeNode(p);
            continue;
        }
        p->tested = 0;
        queue.append(p);
    }
}

// Gathers the region's nodes first, as removal may delete the lists, and then filters them. Free
// nodes at an end are removed before the side test, so they disappear from the structure and not
// just from this queue. What remains lies on the side for which side gives 1 and is not collinear
// with a and b.
void TriangulateMatrix2D::collectCandidates(
    PtrQueue& queue, const Line2D& line, const SearchRegion& region, TriangulateNode* a, TriangulateNode* b)
{
    std::vector<TriangulateNode*> gathered;
    for (int i = region.colFrom; i <= region.colTo; ++i) {
        const PtrArray* column = getColumn(i);
        for (int k = 0; column && k < column->getCount(); ++k) {
            TriangulateNode* p = nodeAt(column, k);
            if (p->row >= region.rowFrom && p->row <= region.rowTo) {
                p->tested = 0;
                gathered.push_back(p);
            }
        }
    }
    // Infinity equals no finite position, so a missing end causes no removal.
    const P2D atA = a ? a->position : P2D(HUGE_VAL, HUGE_VAL);
    const P2D atB = b ? b->position : P2D(HUGE_VAL, HUGE_VAL);
    for (TriangulateNode* p : gathered) {
        if (p == a || p == b)
            continue;
        // Free points at the position of an end would only give degenerate triangles.
        if (loopMode == 0 && (p->position == atA || p->position == atB)) {
            removeNode(p);
            continue;
        }
        if (line.side(p->position) != 1)
            continue;
        if (a && b && collinear(a->position, b->position, p->position))
            continue;
        queue.append(p);
    }
}

void TriangulateMatrix2D::grow(PtrQueue& gathered, SearchRegion& region, int left, int right, int down, int up)
{
    const int c = columnEnd();
    const int r = rowEnd();
    if (right) {
        int i = region.colTo + 1;
        // Emptied lines are skipped, since a step onto one would add no node. With colTo 4, column
        // 5 emptied and column 6 filled, colTo becomes 6 and only column 6 has to be read. If no
        // filled line follows, the index ends at the border of the matrix, which keeps the read of
        // columnX in range.
        while (i < c && !getColumn(i))
            ++i;
        region.colTo = i < c ? i : c - 1;
        region.xTo = columnX[region.colTo];
    }
    if (left) {
        int i = region.colFrom - 1;
        while (i >= 0 && !getColumn(i))
            --i;
        region.colFrom = i >= 0 ? i : 0;
        region.xFrom = columnX[region.colFrom];
    }
    if (up) {
        int j = region.rowTo + 1;
        while (j < r && !getRow(j))
            ++j;
        region.rowTo = j < r ? j : r - 1;
        region.yTo = rowY[region.rowTo];
    }
    if (down) {
        int j = region.rowFrom - 1;
        while (j >= 0 && !getRow(j))
            --j;
        region.rowFrom = j >= 0 ? j : 0;
        region.yFrom = rowY[region.rowFrom];
    }

    // The strips run after all four borders have moved, since each one spans the new range of the
    // other direction. The list gives one index of a node, and the number stored in the node is
    // checked for the other.
    auto columnStrip = [&](int i, int rowFrom, int rowTo) {
        const PtrArray* column = getColumn(i);
        for (int k = 0; column && k < column->getCount(); ++k) {
            TriangulateNode* p = nodeAt(column, k);
            if (p->row >= rowFrom && p->row <= rowTo) {
                p->tested = 0;
                gathered.append(p);
            }
        }
    };
    auto rowStrip = [&](int j, int colFrom, int colTo) {
        const PtrArray* row = getRow(j);
        for (int k = 0; row && k < row->getCount(); ++k) {
            TriangulateNode* p = nodeAt(row, k);
            if (p->column >= colFrom && p->column <= colTo) {
                p->tested = 0;
                gathered.append(p);
            }
        }
    };
    // Each corner of the grown region belongs to exactly one strip.
    if (right)
        columnStrip(region.colTo, region.rowFrom + (down ? 1 : 0), region.rowTo);
    if (left)
        columnStrip(region.colFrom, region.rowFrom, region.rowTo - (up ? 1 : 0));
    if (down)
        rowStrip(region.rowFrom, region.colFrom + (left ? 1 : 0), region.colTo);
    if (up)
        rowStrip(region.rowTo, region.colFrom, region.colTo - (right ? 1 : 0));
}

void TriangulateMatrix2D::growRegion(PtrQueue& queue, SearchRegion& region, int left, int right, int down, int up)
{
    grow(queue, region, left, right, down, up);
}

void TriangulateMatrix2D::growCandidates(PtrQueue& queue, SearchRegion& region, const Line2D& line, TriangulateNode* a,
    TriangulateNode* b, int left, int right, int down, int up)
{
    // grow fills gatheredQueue without testing sides, and the loop passes on the nodes on the
    // wanted side. It runs until the queue is empty, so nothing is carried over into the next
    // call.
    PtrQueue& gathered = gatheredQueue;
    grow(gathered, region, left, right, down, up);
    while (gathered.getCount() > 0) {
        TriangulateNode* p = static_cast<TriangulateNode*>(gathered.takeFirst());
        if (line.side(p->position) != 1)
            continue;
        if (a && b && collinear(a->position, b->position, p->position))
            continue;
        queue.append(p);
    }
}

// Takes the node out of its row and its column. A list left empty is deleted and its slot set to
// null rather than closed up, because the numbers in the other nodes and the places in rowY and
// columnX must stay valid. The lists of a parent or another part are not touched, and the node
// itself lives on.
void TriangulateMatrix2D::removeNode(TriangulateNode* node)
{
    if (PtrArray* row = static_cast<PtrArray*>(rows.at(node->row))) {
        row->removePtr(node);
        if (row->getCount() == 0) {
            delete row;
            rows.set(node->row, nullptr);
        }
    }
    if (PtrArray* column = static_cast<PtrArray*>(columns.at(node->column))) {
        column->removePtr(node);
        if (column->getCount() == 0) {
            delete column;
            columns.set(node->column, nullptr);
        }
    }
}

TriangulateMatrix2D::IndexRectangle::IndexRectangle(const TriangulateNode* a, const TriangulateNode* b)
    : colFrom(std::min(a->column, b->column))
    , colTo(std::max(a->column, b->column))
    , rowFrom(std::min(a->row, b->row))
    , rowTo(std::max(a->row, b->row))
{
}

// The ranges are inclusive, so a common border line counts: columns 2 to 5 and 5 to 8 overlap, as
// max(2, 5) = 5 is not above min(5, 8) = 5. Edges that meet the segment on a shared line would be
// missed otherwise.
bool TriangulateMatrix2D::IndexRectangle::overlaps(const TriangulateNode* q, const TriangulateNode* r) const
{
    const int edgeColFrom = std::min(q->column, r->column);
    const int edgeColTo = std::max(q->column, r->column);
    const int edgeRowFrom = std::min(q->row, r->row);
    const int edgeRowTo = std::max(q->row, r->row);
    return std::max(colFrom, edgeColFrom) <= std::min(colTo, edgeColTo)
        && std::max(rowFrom, edgeRowFrom) <= std::min(rowTo, edgeRowTo);
}

// Supplies checkConstraints with a test on the ends of an edge that compares integers only. The
// rectangle of a and b is computed once and shared by these tests.
int TriangulateMatrix2D::checkConstrained(const TriangulateNode* a, const TriangulateNode* b, int& onConstraint) const
{
    const IndexRectangle test(a, b);
    return checkConstraints(a, b, onConstraint,
        [&test](const TriangulateNode* u, const TriangulateNode* v) { return test.overlaps(u, v); });
}

TriangulateMatrix2D::IndexRectangle TriangulateMatrix2D::indexRange(const BBox2D& box) const
{
    // A node of column i lies within 1e-6 of columnX[i], so a node in the box (with its band of
    // 1e-6) has a column whose coordinate lies in the box widened by 1e-5.
    const double margin = 1e-5;
    // The first index at or above the lower border and the last at or below the upper one. For
    // columnX 0, 1, 2, 5 and a box from 0.5 to 2 this gives columns 1 to 2. A box from 3 to 4
    // falls between the lines and gives 3 to 2, a range that holds no column.
    const int colFrom
        = static_cast<int>(std::lower_bound(columnX.begin(), columnX.end(), box.min.x - margin) - columnX.begin());
    const int colTo
        = static_cast<int>(std::upper_bound(columnX.begin(), columnX.end(), box.max.x + margin) - columnX.begin()) - 1;
    const int rowFrom = static_cast<int>(std::lower_bound(rowY.begin(), rowY.end(), box.min.y - margin) - rowY.begin());
    const int rowTo
        = static_cast<int>(std::upper_bound(rowY.begin(), rowY.end(), box.max.y + margin) - rowY.begin()) - 1;
    return IndexRectangle(colFrom, colTo, rowFrom, rowTo);
}

// The edges are complete only for the search they were collected in and for segments inside area.
// Without a start node they serve both ends. Edges from a closed loop serve an end that lies on
// the loop, while those of an open walk serve only the node it started from.
bool TriangulateMatrix2D::SightEdges::serves(
    const Search& search, const TriangulateNode* b, const IndexRectangle& test) const
{
    if (searchId != search.id || !area.contains(test))
        return false;
    if (!from)
        return true;
    if (wholeLoop)
        return (b == search.a && holdsA) || (b == search.b && holdsB);
    return b == from;
}

// Joins the index rectangles of the tested segment and of the search's two ends, and that of the
// circle if there is one, so that later segments of the same search are likely to fall inside.
TriangulateMatrix2D::IndexRectangle TriangulateMatrix2D::searchArea(
    const TriangulateNode* a, const TriangulateNode* b) const
{
    IndexRectangle area(a, b);
    area.extend(IndexRectangle(search.a, search.b));
    if (search.circleBox)
        area.extend(indexRange(*search.circleBox));
    return area;
}

const TriangulateMatrix2D::SightEdges* TriangulateMatrix2D::sightEdgesFor(
    const TriangulateNode* a, const TriangulateNode* b) const
{
    // Collected edges are used only during a search, for a segment that starts at one of its two
    // ends, and with loopMode 1 or 2. In other cases null sends isVisible to its direct walk.
    if (!search.region || (b != search.a && b != search.b) || (loopMode != 1 && loopMode != 2))
        return nullptr;
    const IndexRectangle test(a, b);
    for (SightEdges& cache : sightEdges) {
        if (!cache.serves(search, b, test))
            continue;
        if (search.circleBox && cache.circleChanges != search.circleChanges) {
            // A new best node: the edges outside the area of its circle are dropped, so that the
            // next candidates try fewer.
            cache.circleChanges = search.circleChanges;
            IndexRectangle area = searchArea(a, b);
            area.intersect(cache.area);
            // Shrinks only if the tested segment stays inside and the area really becomes smaller.
            // Dropping edges loses no answer: area shrinks with them, so serves rejects a later
            // segment that reaches outside, and the edges are collected anew.
            if (area.contains(test) && !area.contains(cache.area)) {
                cache.area = area;
                cache.edges.erase(std::remove_if(cache.edges.begin(), cache.edges.end(),
                                      [&area](const SightEdge& e) { return !area.overlaps(e.area); }),
                    cache.edges.end());
            }
        }
        return &cache;
    }
    // Collected over the rectangle of the search's front edge, the tested segment and the
    // current circle (which every later candidate lies in): one walk per search, where there was
    // one per candidate.
    const IndexRectangle area = searchArea(a, b);
    // Each end of the search has its own slot, so collecting for one does not overwrite the edges
    // of the other.
    SightEdges& cache = sightEdges[b == search.a ? 0 : 1];
    cache.circleChanges = search.circleChanges;
    cache.searchId = search.id;
    cache.area = area;
    cache.from = loopMode == 1 ? b : nullptr;
    cache.wholeLoop = false;
    cache.holdsA = cache.holdsB = false;
    cache.edges.clear();
    auto collect = [&](const TriangulateNode* q, const TriangulateNode* r) {
        // The index rectangle is kept with the edge, which saves isVisible from computing it for
        // each candidate. It is valid as long as the nodes keep this structure's numbering.
        const IndexRectangle edge(q, r);
        if (area.overlaps(edge))
            cache.edges.push_back(SightEdge { q, r, edge });
    };
    if (loopMode == 2) {
        forEachSightEdge(b, collect);
        return &cache;
    }
    // The walk of forEachSightEdge (and of noEdgeBlocks) from b, noting whether it comes round.
    int steps = 0;
    // The limit ends a walk that runs into a ring which does not contain b; comparing with b alone
    // would never stop it.
    const int limit = walkLimit();
    const TriangulateNode* q = b->next;
    for (; q && q != b && q->next && steps < limit; q = q->next, ++steps) {
        cache.holdsA = cache.holdsA || q == search.a;
        cache.holdsB = cache.holdsB || q == search.b;
        collect(q, q->next);
    }
    // The edge from b to its successor is added only when the walk came round. It cannot block a
    // segment from b, since edges at an end are skipped, but it can block one from the other end,
    // which a closed loop also serves.
    if (q == b && b->next) {
        cache.wholeLoop = true;
        cache.holdsA = cache.holdsA || b == search.a;
        cache.holdsB = cache.holdsB || b == search.b;
        collect(b, b->next);
    }
    return &cache;
}

int TriangulateMatrix2D::isVisible(const TriangulateNode* a, const TriangulateNode* b) const
{
    const IndexRectangle test(a, b);
    // Within a third-node search the loop edges near the search are collected once: walking the
    // whole loop for each candidate took two thirds of method 3 on the benchmark domain.
    if (const SightEdges* cache = sightEdgesFor(a, b)) {
        // The line and length of the segment are the same for all edges, so they are computed once
        // before the loop.
        const Line2D testLine(b->position, a->position);
        const double testLength = ::distance(b->position, a->position);
        for (const SightEdge& edge : cache->edges) {
            const TriangulateNode* q = edge.q;
            const TriangulateNode* r = edge.r;
            // Edges are left out by node identity, not by position as in the grid. The index test
            // comes before the costlier intersection and rejects edges whose rows or columns lie
            // apart from those of the segment.
            if (q == a || q == b || r == a || r == b || !test.overlaps(edge.area))
                continue;
            if (LineSegment2D::intersects(b->position, a->position, testLine, testLength, q->position, r->position)
                == 1)
                return 0;
        }
        return 1;
    }
    // Without collected edges the same two tests run inside noEdgeBlocks; true from the callback
    // means that the edge blocks.
    return noEdgeBlocks(a, b, [&test, a, b](const TriangulateNode* q, const TriangulateNode* r) {
        return test.overlaps(q, r)
            && LineSegment2D::intersects(b->position, a->position, q->position, r->position) == 1;
    });
}

// The copy has the row and column of the original, so these must be numbers of this structure.
// Either slot may be null if removeNode emptied it, and then gets a new list under the old number,
// so the line is found again by the searches.
TriangulateNode* TriangulateMatrix2D::duplicateNode(const TriangulateNode* node)
{
    TriangulateNode* copy = new TriangulateNode(*node);
    copy->cellNext = nullptr;
    copy->cellPrev = nullptr;
    PtrArray* row = static_cast<PtrArray*>(rows.at(copy->row));
    if (!row) {
        row = newList();
        rows.set(copy->row, row);
    }
    row->append(copy);
    PtrArray* column = static_cast<PtrArray*>(columns.at(copy->column));
    if (!column) {
        column = newList();
        columns.set(copy->column, column);
    }
    column->append(copy);
    nodes.append(copy);
    return copy;
}

// The parts divide the lines at the same index chooseSplit uses, c / 2 or r / 2. This structure
// keeps its own lists, but its nodes carry the numbering of the parts afterwards, so its searches
// by index no longer fit them. For another direction nothing is created and the result is null.
TriangulateStructure2D* TriangulateMatrix2D::split(
    TriangulateStructure2D*& first, TriangulateStructure2D*& second, int direction)
{
    const int c = columnEnd();
    const int r = rowEnd();
    if (direction == 0) {
        first = new TriangulateMatrix2D(*this, 0, c / 2, 0, r);
        second = new TriangulateMatrix2D(*this, c / 2, c, 0, r);
    } else if (direction == 1) {
        first = new TriangulateMatrix2D(*this, 0, c, 0, r / 2);
        second = new TriangulateMatrix2D(*this, 0, c, r / 2, r);
    } else {
        return nullptr;
    }
    return second;
}
