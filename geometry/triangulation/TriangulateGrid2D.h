#pragma once

#include "geometry/triangulation/TriangulateStructure2D.h"

#include <vector>

// The search structure over a square grid of equal cells laid over the box of the nodes, sized for
// about five nodes per cell. Every constraint edge is filed in each cell it passes, so that the
// visibility test looks only at the constraint edges of the cells a segment passes.
class TriangulateGrid2D : public TriangulateStructure2D {
public:
    // An entry of a cell's list: the nodes filed under one key, linked through cellNext/cellPrev.
    struct LayerEntry {
        int key = 0;
        TriangulateNode* first = nullptr;
        LayerEntry* next = nullptr;
    };

    TriangulateGrid2D(const PolygonalMesh& mesh, int mode);
    // The cells colStart..colEnd-1 and rowStart..rowEnd-1 of the parent, sharing its lookup.
    TriangulateGrid2D(const TriangulateGrid2D& parent, int colStart, int colEnd, int rowStart, int rowEnd);
    ~TriangulateGrid2D() override;

    int firstColumn() const override { return firstCol; }
    int firstRow() const override { return firstRowIndex; }
    int columnEnd() const override { return colEnd; }
    int rowEnd() const override { return rowEndIndex; }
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
    int isVisible(const TriangulateNode* a, const TriangulateNode* b) const override;
    TriangulateNode* duplicateNode(const TriangulateNode* node) override;
    TriangulateStructure2D* split(
        TriangulateStructure2D*& first, TriangulateStructure2D*& second, int direction) override;
    int getMinSplitSize() const override { return 2; }

    double getCellWidth() const { return cellWidth; }
    double getCellHeight() const { return cellHeight; }
    // The first node filed in the cell under this structure's key; null for an empty cell.
    TriangulateNode* getCellNodes(int column, int row) const;
    // The constraint edges filed in the cell, or null.
    const PtrArray* getCellConstraints(int column, int row) const;

private:
    // The cell tables, owned by the structure built from the mesh and shared by its parts.
    // A constraint edge as the visibility test reads it: its end positions, line and length, made
    // once when the edge is filed. Making the two lines for every edge tried took half of method 2
    // on the benchmark domain.
    struct FiledEdge {
        P2D u;
        P2D v;
        Line2D line;
        double length;
        // The box of the two ends.
        double minX, minY, maxX, maxY;
    };
    struct Table {
        int columns = 0;
        int rows = 0;
        LayerEntry** heads = nullptr;
        PtrArray** constraintLists = nullptr;
        // Beside each cell's constraint list, the same edges of it whose end nodes exist, in order.
        std::vector<std::vector<FiledEdge>> filedEdges;
    };

    void fileNode(TriangulateNode* node);
    void fileConstraint(const ConstraintEdge* edge);
    LayerEntry*& headOf(int column, int row) const { return table->heads[column * table->rows + row]; }
    LayerEntry* entryOf(int column, int row) const;
    double cellLeft(int column) const { return bbox.min.x + (column - firstCol) * cellWidth; }
    double cellBottom(int row) const { return bbox.min.y + (row - firstRowIndex) * cellHeight; }
    // Appends the nodes of a cell: all of them, by node test, or none, by the side of the line at
    // the cell's corners. line null: every node.
    void takeCell(PtrQueue& queue, int column, int row, const Line2D* line, TriangulateNode* a, TriangulateNode* b);
    void grow(PtrQueue& queue, SearchRegion& region, const Line2D* line, TriangulateNode* a, TriangulateNode* b,
        int left, int right, int down, int up);

    Table* table = nullptr;
    int firstCol = 0;
    int firstRowIndex = 0;
    int colEnd = 0;
    int rowEndIndex = 0;
    double cellWidth = 0.0;
    double cellHeight = 0.0;
    int layerKey = 0;
};
