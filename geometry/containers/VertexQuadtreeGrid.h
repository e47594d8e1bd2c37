#pragma once

#include "geometry/containers/QuadtreeGrid.h"
#include "geometry/containers/VertexQuadtree.h"

class GrVertexArray;
class IntArray;

// A spatial index of the vertices of a plane vertex array: a QuadtreeGrid whose cells are
// VertexQuadtree nodes. A leaf splits when it holds more than 20 vertices (down to level 5) and
// merges back when its parent's subtree drops below 20. The leaf lists are chained through one
// next table indexed by vertex (-1 ends a list and marks vertices not in the index), so entering a
// vertex allocates nothing per vertex.
class VertexQuadtreeGrid : public QuadtreeGrid {
public:
    static constexpr int leafCapacity = 20;
    static constexpr int deepestLevel = 5;

    VertexQuadtreeGrid(const BBox2D& box, int resolution);
    ~VertexQuadtreeGrid() override;

    Quadtree* newInstance(const BBox2D& box, int level, Quadtree* parent) override;

    // Enters vertex i of the array (expanding the grid when it lies outside). 1; 0 for an index
    // outside the array (reported) or a grid without cells.
    int addVertex(const GrVertexArray& vertices, int i);
    // Takes vertex i out; 1, or 0 (reported) when it is not in the index.
    int removeVertex(const GrVertexArray& vertices, int i);
    // The leaf holding p; null when p lies outside the grid by more than 1e-6.
    VertexQuadtree* findLeaf(const P2D& p) const;
    // Makes room in the next table for n vertices.
    void reserve(int n);
    // Applies a map of old to new vertex indices (entry k is the new index of vertex k); the next
    // table gets the map's length. Returns 1.
    int renumber(const IntArray& map);
    // The same for a map of count entries.
    int renumber(const int* map, int count);

    // While kept, findLeaf and addVertex remember the leaf they reached, and a point strictly inside
    // that leaf's box (and in the same cell) is given it without the descent: every split test on
    // the way down leads such a point to that leaf. Consecutive points of a bulk insertion mostly
    // share a leaf. For a run that deletes no node: removeVertex forgets the leaf, and the grid must
    // not be made anew meanwhile.
    void keepLastLeaf(bool keep);

    int getGrowthStep() const { return growthStep; }
    void setGrowthStep(int step) { growthStep = step < 1 ? 1 : step; }
    int getNextLength() const { return nextLength; }
    // The vertex after i in its leaf list; -1 at the end, for vertices not in the index and for
    // indices outside the table.
    int getNext(int i) const { return i >= 0 && i < nextLength ? next[i] : -1; }
    VertexQuadtree* getVertexCell(int column, int row) const
    {
        return static_cast<VertexQuadtree*>(getCell(column, row));
    }

private:
    // Grows the next table to newLength entries, the new ones -1.
    bool growNext(long long newLength);
    // renumber over a map of m entries that newIndex(k) reads.
    template<class Map> int renumberBy(int m, const Map& newIndex);

    // The remembered leaf when p lies strictly inside its box and cell is the index of its cell,
    // else null.
    VertexQuadtree* rememberedLeafOf(const P2D& p, int cell) const;
    void rememberLeaf(VertexQuadtree* leaf, int cell) const;

    int* next = nullptr;
    int nextLength = 0;
    int growthStep = 20;
    bool leafKept = false;
    mutable VertexQuadtree* lastLeaf = nullptr;
    mutable const Quadtree* lastCell = nullptr;
};
