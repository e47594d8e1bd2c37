/*
 * Files mesh vertices by plane position in the leaves of a grid of quadtrees. A leaf's vertices
 * form a chain through one shared table: head, next[head] and so on, ended by -1. Adding a vertex
 * descends to its leaf, links it in and splits an overfull leaf; removing one unlinks it and
 * merges sparse nodes on the way up. Both locate the leaf from the vertex's current position, so a
 * vertex must not move to another leaf while it is listed. The last leaf found can be remembered
 * to spare the next descent.
 */
#include "geometry/containers/VertexQuadtreeGrid.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/containers/IntArray.h"
#include "geometry/containers/LargeBlock.h"
#include "geometry/containers/PtrQueue.h"
#include "geometry/meshes/GrVertexArray.h"

#include <climits>
#include <new>

VertexQuadtreeGrid::VertexQuadtreeGrid(const BBox2D& box, int resolution)
{
    // Called here and not in the base constructor, where the virtual newInstance would still make
    // plain Quadtree cells; the casts in this class need VertexQuadtree.
    createQuadtreeGrid(box, resolution);
}

VertexQuadtreeGrid::~VertexQuadtreeGrid()
{
    largeBlock::release(next);
}

Quadtree* VertexQuadtreeGrid::newInstance(const BBox2D& cellBox, int level, Quadtree* parent)
{
    return new (std::nothrow) VertexQuadtree(cellBox, level, parent);
}

bool VertexQuadtreeGrid::growNext(long long newLength)
{
    if (newLength <= nextLength)
        return true;
    // The table is indexed by int vertex numbers.
    if (newLength > INT_MAX)
        return false;
    // From LargeBlock: the table of a large mesh grows without a copy, and the new entries, all
    // written here, come in at once.
    int* table = static_cast<int*>(largeBlock::resize(next, sizeof(int) * static_cast<size_t>(newLength)));
    if (!table)
        return false;
    largeBlock::prefault(table + nextLength, sizeof(int) * static_cast<size_t>(newLength - nextLength));
    for (long long k = nextLength; k < newLength; ++k)
        table[k] = -1;
    next = table;
    nextLength = static_cast<int>(newLength);
    return true;
}

void VertexQuadtreeGrid::reserve(int n)
{
    if (!next) {
        if (n > 0)
            growNext(n);
        return;
    }
    // Whole steps are added until n fits: with a step of 100, length 250 and n = 430, 180 / 100 +
    // 1 = 2 steps give 450. The first reservation above takes exactly n.
    if (nextLength < n)
        growNext(nextLength + static_cast<long long>(growthStep) * ((n - nextLength) / growthStep + 1));
}

void VertexQuadtreeGrid::keepLastLeaf(bool keep)
{
    leafKept = keep;
    lastLeaf = nullptr;
    lastCell = nullptr;
}

VertexQuadtree* VertexQuadtreeGrid::rememberedLeafOf(const P2D& p, int cell) const
{
    // The cell is compared by pointer because expand can give it another index. A leaf that has
    // been split since no longer qualifies.
    if (!lastLeaf || cells[cell] != lastCell || !lastLeaf->isLeaf())
        return nullptr;
    const BBox2D& b = lastLeaf->getBox();
    // Strict on all sides: a point on a shared edge belongs to the child that childIndexOf picks,
    // so it has to take the full descent.
    return b.min.x < p.x && p.x < b.max.x && b.min.y < p.y && p.y < b.max.y ? lastLeaf : nullptr;
}

void VertexQuadtreeGrid::rememberLeaf(VertexQuadtree* leaf, int cell) const
{
    if (leafKept) {
        lastLeaf = leaf;
        lastCell = leaf ? cells[cell] : nullptr;
    }
}

VertexQuadtree* VertexQuadtreeGrid::findLeaf(const P2D& p) const
{
    // Tested first because cellIndexOf cuts outside points into the border cells.
    if (!cells || !box.contains(p))
        return nullptr;
    const int cell = cellIndexOf(p);
    if (leafKept) {
        if (VertexQuadtree* leaf = rememberedLeafOf(p, cell))
            return leaf;
    }
    VertexQuadtree* leaf = static_cast<VertexQuadtree*>(cells[cell]->findLeaf(p));
    rememberLeaf(leaf, cell);
    return leaf;
}

int VertexQuadtreeGrid::addVertex(const GrVertexArray& vertices, int i)
{
    if (i < 0 || i >= vertices.getCount()) {
        reportError(4, "VertexQuadtreeGrid::addVertex()", "Index out of range");
        return 0;
    }
    if (!cells)
        return 0;
    const P2D p = vertices.getPoint2(i);
    if (!box.contains(p))
        expand(p);

    // Computed after expand, which can renumber the cells.
    const int cell = cellIndexOf(p);
    VertexQuadtree* node = leafKept ? rememberedLeafOf(p, cell) : nullptr;
    if (node) {
        // The counts the descent would have taken.
        for (VertexQuadtree* up = node->vertexParent(); up; up = up->vertexParent())
            ++up->count;
    } else {
        node = static_cast<VertexQuadtree*>(cells[cell]);
        while (!node->isLeaf()) {
            // Ancestors are counted on the way down; the leaf itself is counted only once the
            // vertex is linked in, so the undo below starts at its parent.
            ++node->count;
            node = node->vertexChild(node->childIndexOf(p));
        }
    }
    rememberLeaf(node, cell);
    if (i >= nextLength
        && !growNext(nextLength + static_cast<long long>(growthStep) * ((i - nextLength) / growthStep + 1))) {
        reportError(4, "VertexQuadtreeGrid::addVertex()", "Out of memory");
        // Undo the counts taken on the way down.
        for (Quadtree* up = node->getParent(); up; up = up->getParent())
            --static_cast<VertexQuadtree*>(up)->count;
        return 0;
    }
    // The vertex goes to the front: with a list 7, 3 and i = 9, next[9] becomes 7 and the head 9.
    next[i] = node->head;
    node->head = i;
    ++node->count;

    // The level limit keeps coinciding points from splitting without end. If the split fails, the
    // leaf stays overfull and the insertion still counts as done. After a split the node keeps its
    // head and count, now describing its subtree.
    if (node->count > leafCapacity && node->getLevel() < deepestLevel && node->subdivide()) {
        // One level only: a child that gets them all splits on a later insertion.
        for (int v = node->head; v >= 0;) {
            // Read before next[v] is redirected into the child's list.
            const int following = next[v];
            VertexQuadtree* child = node->vertexChild(node->childIndexOf(vertices.getPoint2(v)));
            next[v] = child->head;
            child->head = v;
            ++child->count;
            v = following;
        }
    }
    return 1;
}

int VertexQuadtreeGrid::removeVertex(const GrVertexArray& vertices, int i)
{
    const char* where = "VertexQuadtreeGrid::removeVertex()";
    const char* notHere = "Vertex does not belong to quadtree, can't remove it\n";
    // A merge below may delete the remembered leaf.
    lastLeaf = nullptr;
    lastCell = nullptr;
    VertexQuadtree* leaf = i >= 0 && i < vertices.getCount() ? findLeaf(vertices.getPoint2(i)) : nullptr;
    if (!leaf || i >= nextLength) {
        reportError(4, where, "%s", notHere);
        return 0;
    }
    // Unlink i from the leaf's list.
    int previous = -1;
    int v = leaf->head;
    while (v >= 0 && v != i) {
        previous = v;
        v = next[v];
    }
    // The walk ended at -1 without meeting i; no count or link has been changed yet.
    if (v != i) {
        reportError(4, where, "%s", notHere);
        return 0;
    }
    if (previous < 0)
        leaf->head = next[i];
    else
        next[previous] = next[i];
    --leaf->count;
    next[i] = -1;
    // Saved because a merge below can delete the leaf before the value is used.
    const int leafHead = leaf->head;

    bool mergeRefused = false;
    for (VertexQuadtree* node = leaf->vertexParent(); node; node = node->vertexParent()) {
        --node->count;
        // Splitting needs more than leafCapacity vertices and merging fewer, so adding and
        // removing one vertex at the limit does not split and merge in turn.
        if (!mergeRefused && node->count < leafCapacity) {
            bool childrenAreLeaves = true;
            for (int k = 0; k < 4; ++k)
                childrenAreLeaves = childrenAreLeaves && node->child(k)->isLeaf();
            if (childrenAreLeaves) {
                // Chain the four lists in child order.
                int first = -1;
                int last = -1;
                for (int k = 0; k < 4; ++k) {
                    const VertexQuadtree* c = node->vertexChild(k);
                    if (c->head < 0)
                        continue;
                    if (last < 0)
                        first = c->head;
                    else
                        next[last] = c->head;
                    last = c->head;
                    // Moves to the end of this child's list, where the next non-empty one is hung:
                    // lists 4, 2 and 9 become 4, 2, 9.
                    while (next[last] >= 0)
                        last = next[last];
                }
                node->head = first;
                // The links live in the shared table, so they outlast the child nodes. The node is
                // now a leaf, and its parent may merge in turn.
                node->removeChildren();
            } else {
                // This node stays internal, so no ancestor can have four leaves as children; the
                // flag saves testing them.
                mergeRefused = true;
            }
        }
        if (node->head == i) {
            node->head = leafHead;
            // The leaf ran empty, so a head is borrowed from a child. The walk goes upward, so a
            // child on the path has been corrected already. The last child with a head wins; if
            // none has one, -1 stays.
            if (node->head < 0 && !node->isLeaf()) {
                for (int k = 0; k < 4; ++k) {
                    if (node->vertexChild(k)->head >= 0)
                        node->head = node->vertexChild(k)->head;
                }
            }
        }
    }
    return 1;
}

int VertexQuadtreeGrid::renumber(const IntArray& map)
{
    return renumberBy(map.getCount(), [&map](int k) { return map.at(k); });
}

int VertexQuadtreeGrid::renumber(const int* map, int count)
{
    // A null map counts as one of length 0: heads turn -1 and the table is dropped.
    return renumberBy(map ? count : 0, [map](int k) { return map[k]; });
}

template<class Map> int VertexQuadtreeGrid::renumberBy(int m, const Map& newIndex)
{
    // A second table is needed because the old links are still being read while the new ones are
    // written.
    int* table = m > 0 ? static_cast<int*>(largeBlock::allocateZeroed(sizeof(int) * static_cast<size_t>(m))) : nullptr;
    if (m > 0 && !table) {
        reportError(4, "VertexQuadtreeGrid::renumber()", "Out of memory");
        return 0;
    }
    largeBlock::prefault(table, sizeof(int) * static_cast<size_t>(m));
    for (int k = 0; k < m; ++k)
        table[k] = -1;
    // Maps an old index; -1 for an index the map does not cover or a new index outside it.
    auto mapped = [&](int old) {
        if (old < 0 || old >= m)
            return -1;
        const int n = newIndex(old);
        return n >= 0 && n < m ? n : -1;
    };

    PtrQueue queue;
    const long long cellCount = cells ? static_cast<long long>(nx) * ny : 0;
    for (long long c = 0; c < cellCount; ++c) {
        queue.append(cells[c]);
        while (queue.getCount() > 0) {
            VertexQuadtree* node = static_cast<VertexQuadtree*>(queue.takeFirst());
            // Kept because the chain below is walked by old indices, after the head has been
            // replaced.
            const int oldHead = node->head;
            if (oldHead >= 0)
                node->head = mapped(oldHead);
            if (!node->isLeaf()) {
                for (int k = 0; k < 4; ++k)
                    queue.append(node->child(k));
                // An internal node has only a head to renumber; the chains belong to the leaves.
                continue;
            }
            for (int b = oldHead; b >= 0 && b < nextLength; b = next[b]) {
                const int successor = next[b];
                if (successor < 0)
                    break;
                const int from = mapped(b);
                // With the map 2, 0, 1 and a chain 0, 1 the head becomes 2 and table[2] = 0;
                // table[0] stays -1 and ends the chain.
                if (from >= 0)
                    table[from] = mapped(successor);
            }
        }
    }
    largeBlock::release(next);
    next = table;
    nextLength = m;
    return 1;
}
