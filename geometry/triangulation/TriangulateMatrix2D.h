#pragma once

#include "geometry/triangulation/TriangulateStructure2D.h"

#include <utility>
#include <vector>

// The search structure over a sparse matrix of the nodes: the distinct x coordinates, sorted, are
// its columns and the distinct y coordinates its rows. Growing a region moves a side to the next
// non-empty column or row, so the search never visits empty space.
class TriangulateMatrix2D : public TriangulateStructure2D {
public:
    TriangulateMatrix2D(const PolygonalMesh& mesh, int mode);
    // The part of the parent in columns colStart..colEnd-1 and rows rowStart..rowEnd-1; shares the
    // parent's nodes and renumbers them.
    TriangulateMatrix2D(const TriangulateMatrix2D& parent, int colStart, int colEnd, int rowStart, int rowEnd);
    ~TriangulateMatrix2D() override;

    int firstColumn() const override { return 0; }
    int firstRow() const override { return 0; }
    int columnEnd() const override { return static_cast<int>(columnX.size()); }
    int rowEnd() const override { return static_cast<int>(rowY.size()); }
    int getSplitSize(int direction) const override;
    int chooseSplit(int& direction, int& other, double& coordinate) const override;
    SearchRegion getRegion(const TriangulateNode* a, const TriangulateNode* b) const override;
    SearchRegion getRegion(int colFrom, int colTo, int rowFrom, int rowTo) const override;
    int getSeedRegions(SearchRegion& first, SearchRegion& second, int direction) const override;
    void collectRegion(PtrQueue& queue, const SearchRegion& region, TriangulateNode* node) override;
    void collectCandidates(PtrQueue& queue, const Line2D& line, const SearchRegion& region, TriangulateNode* a,
        TriangulateNode* b) override;
    void growRegion(PtrQueue& queue, SearchRegion& region, int left, int right, int down, int up) override;
    void growCandidates(PtrQueue& queue, SearchRegion& region, const Line2D& line, TriangulateNode* a,
        TriangulateNode* b, int left, int right, int down, int up) override;
    void removeNode(TriangulateNode* node) override;
    int checkConstrained(const TriangulateNode* a, const TriangulateNode* b, int& onConstraint) const override;
    int isVisible(const TriangulateNode* a, const TriangulateNode* b) const override;
    TriangulateNode* duplicateNode(const TriangulateNode* node) override;
    TriangulateStructure2D* split(
        TriangulateStructure2D*& first, TriangulateStructure2D*& second, int direction) override;
    int getMinSplitSize() const override { return 10; }

    double getColumnX(int i) const { return columnX[i]; }
    double getRowY(int j) const { return rowY[j]; }
    // The node list of a column or row; null once emptied.
    const PtrArray* getColumn(int i) const { return static_cast<const PtrArray*>(columns.at(i)); }
    const PtrArray* getRow(int j) const { return static_cast<const PtrArray*>(rows.at(j)); }

private:
    void build();
    // Gathers the strips added by growing the flagged sides; the nodes of the strips in order.
    void grow(PtrQueue& gathered, SearchRegion& region, int left, int right, int down, int up);
    // The columns and rows that a segment's ends span.
    struct IndexRectangle {
        int colFrom, colTo, rowFrom, rowTo;
        IndexRectangle(int colFrom_, int colTo_, int rowFrom_, int rowTo_)
            : colFrom(colFrom_)
            , colTo(colTo_)
            , rowFrom(rowFrom_)
            , rowTo(rowTo_)
        {
        }
        IndexRectangle(const TriangulateNode* a, const TriangulateNode* b);
        bool contains(const IndexRectangle& o) const
        {
            return colFrom <= o.colFrom && o.colTo <= colTo && rowFrom <= o.rowFrom && o.rowTo <= rowTo;
        }
        bool overlaps(const IndexRectangle& o) const
        {
            return (colFrom > o.colFrom ? colFrom : o.colFrom) <= (colTo < o.colTo ? colTo : o.colTo)
                && (rowFrom > o.rowFrom ? rowFrom : o.rowFrom) <= (rowTo < o.rowTo ? rowTo : o.rowTo);
        }
        void intersect(const IndexRectangle& o)
        {
            colFrom = colFrom > o.colFrom ? colFrom : o.colFrom;
            colTo = colTo < o.colTo ? colTo : o.colTo;
            rowFrom = rowFrom > o.rowFrom ? rowFrom : o.rowFrom;
            rowTo = rowTo < o.rowTo ? rowTo : o.rowTo;
        }
        void extend(const IndexRectangle& o)
        {
            colFrom = colFrom < o.colFrom ? colFrom : o.colFrom;
            colTo = colTo > o.colTo ? colTo : o.colTo;
            rowFrom = rowFrom < o.rowFrom ? rowFrom : o.rowFrom;
            rowTo = rowTo > o.rowTo ? rowTo : o.rowTo;
        }
        // Whether the index rectangle of the segment (q, r) overlaps this one.
        bool overlaps(const TriangulateNode* q, const TriangulateNode* r) const;
    };

    // The loop edges that may block sight within an index rectangle, collected for the getThird
    // call under way from the walk of one node (the call's a or b), with their index rectangles.
    struct SightEdge {
        const TriangulateNode* q;
        const TriangulateNode* r;
        IndexRectangle area;
    };
    struct SightEdges {
        unsigned searchId = 0;
        IndexRectangle area { 0, -1, 0, -1 };
        // The walk the edges come from: from one node (loop mode 1), or from every node (loop mode
        // 2, from null). A walk from a node that came round to it collected its whole loop, which
        // then serves the walk from any node of the loop: the walk from a node passes all edges
        // of its loop but the node's own, which the test skips as it skips every edge at that node.
        const TriangulateNode* from = nullptr;
        bool wholeLoop = false;
        bool holdsA = false;
        bool holdsB = false;
        // The circle the area was last fitted to (Search::circleChanges).
        unsigned circleChanges = 0;
        std::vector<SightEdge> edges;

        bool serves(const Search& search, const TriangulateNode* b, const IndexRectangle& test) const;
    };
    // The collected edges that hold every edge isVisible(a, b) looks at, or null when isVisible
    // must walk the loop itself.
    const SightEdges* sightEdgesFor(const TriangulateNode* a, const TriangulateNode* b) const;
    // The rectangle of the search's front edge, the segment (a, b) and the current circle.
    IndexRectangle searchArea(const TriangulateNode* a, const TriangulateNode* b) const;
    // The columns and rows whose coordinates lie in the box, widened by 1e-5.
    IndexRectangle indexRange(const BBox2D& box) const;

    mutable SightEdges sightEdges[2];
    // Work list of growCandidates, kept so that its nodes are reused.
    PtrQueue gatheredQueue;
    PtrArray columns;
    PtrArray rows;
    std::vector<double> columnX;
    std::vector<double> rowY;
};
