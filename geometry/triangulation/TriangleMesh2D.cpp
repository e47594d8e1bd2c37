/*
 * Locates points in a triangle mesh and inserts vertices there. A search tries a hint, then walks
 * from triangle to triangle towards the point, and scans the element list where the walk can't
 * decide. The location yields a cavity, whose border edges are joined one by one to the new vertex
 * as a fan of triangles. insert() runs these steps, and insertVertex() and insertPoint() append
 * the vertex first and take it back if it isn't used. The quadtree, the vertex-to-triangle table
 * and the list block boxes serve the search and must follow changes of the mesh.
 */
#include "geometry/triangulation/TriangleMesh2D.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/base/Line2D.h"
#include "geometry/base/LineSegment2D.h"
#include "geometry/base/Tr2D.h"
#include "geometry/containers/GeometryRandom.h"
#include "geometry/containers/IntArray.h"
#include "geometry/containers/VertexQuadtree.h"
#include "geometry/containers/VertexQuadtreeGrid.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl3.h"
#include "geometry/meshes/MeshElN.h"
#include "geometry/meshes/MeshVertexData.h"
#include "geometry/meshes/VertexIndexMap.h"

#include <cmath>
#include <limits>
#include <new>

namespace {

// Weights x with s and y with 1 - s, so s = 1 gives x and s = 0 gives y.
P2D affinComb(const P2D& x, double s, const P2D& y)
{
    return P2D(s * x.x + (1 - s) * y.x, s * x.y + (1 - s) * y.y);
}

} // namespace

TriangleMesh2D::TriangleMesh2D()
{
    orientation = 2;
}

// Here only walkFlag is taken over; a quadtree pointer copied as it stands would be deleted by
// both meshes.
TriangleMesh2D::TriangleMesh2D(const TriangleMesh2D& other)
    : Mesh2D(other)
{
    walkFlag = other.walkFlag;
}

// Builds a regular grid over the rectangle with the opposite corners a and b, two triangles to a
// cell, and one border polygon around it. At least two rows and two columns are needed, since the
// steps divide by r - 1 and c - 1.
TriangleMesh2D::TriangleMesh2D(const P2D& a, const P2D& b, int rows, int columns, int orientation_)
{
    orientation = orientation_;
    walkFlag = 1;
    // With an interval of 1, insert() compacts the mesh at each insertion that gets past the
    // search.
    compactionInterval = 1;
    const int r = rows;
    const int c = columns;
    if (r < 2 || c < 2) {
        reportError(4, "TriangleMesh2D::TriangleMesh2D", "Construction of TriangleMesh2D not possible");
        return;
    }
    P2D p(a.x, b.y);
    P2D q(b.x, a.y);
    // p and q are the other two corners. They change places when p lies on the wrong side of the
    // diagonal, so that the vertex order used for the triangles below agrees with the orientation
    // asked for.
    if (side(a, b, p) == (orientation == 2 ? 1 : -1)) {
        const P2D t = p;
        p = q;
        q = t;
    }
    vertexArray = new (std::nothrow) GrVertexArray(r * c, 0, 2);
    if (!vertexArray)
        return;
    // Row i runs from u, on the side from a to q, to v, on the side from p to b. With a = (0, 0),
    // b = (2, 2), p = (0, 2), q = (2, 0) and three rows and columns, i = 1 gives u = (1, 0) and v
    // = (1, 2), so vertex 5 (j = 2) is (1, 2).
    for (int i = 0; i < r; ++i) {
        const double t = static_cast<double>(i) / (r - 1);
        const P2D u = affinComb(q, t, a);
        const P2D v = affinComb(b, t, p);
        for (int j = 0; j < c; ++j)
            vertexArray->setPoint(i * c + j, affinComb(v, static_cast<double>(j) / (c - 1), u));
    }
    const int cells = (r - 1) * (c - 1);
    elements.setGrowthStep(2 * cells);
    std::vector<MeshEl3*> tri(static_cast<size_t>(2 * cells));
    for (int i = 0; i < r - 1; ++i) {
        for (int j = 0; j < c - 1; ++j) {
            // k is the cell's first corner and k + c the corner opposite it in the next row. With
            // c = 3, cell (0, 1) has k = 1 and gives the triangles (1, 4, 5) and (1, 5, 2), stored
            // at places 2 and 3.
            const int k = i * c + j;
            const size_t pos = static_cast<size_t>(2 * (i * (c - 1) + j));
            tri[pos] = createMeshEl3(k, k + c, k + c + 1);
            tri[pos + 1] = createMeshEl3(k, k + c + 1, k + 1);
            if (!tri[pos] || !tri[pos + 1]) {
                // The vector starts out filled with nulls, so the places not reached yet can be
                // deleted along with the rest. Nothing has been appended to the element list so
                // far.
                for (MeshEl3* t : tri)
                    delete t;
                return;
            }
            tri[pos]->orientation = tri[pos + 1]->orientation = orientation;
        }
    }
    // T1 is the triangle of a cell that has an edge on the next row, T2 the one that has an edge
    // on the next column; they share the diagonal.
    auto T1 = [&](int i, int j) { return tri[static_cast<size_t>(2 * (i * (c - 1) + j))]; };
    auto T2 = [&](int i, int j) { return tri[static_cast<size_t>(2 * (i * (c - 1) + j) + 1)]; };
    for (int i = 0; i < r - 1; ++i) {
        for (int j = 0; j < c - 1; ++j) {
            // Each inner edge is set once, from one of its two triangles: the diagonal and the
            // edge to the next row from T1, the edge to the next column from T2. The conditions
            // leave out the edges on the rim, which the border polygon takes below.
            T1(i, j)->setNeighbour(2, NeighbourInfo { T2(i, j), 0, 0 });
            if (i + 1 < r - 1)
                T1(i, j)->setNeighbour(1, NeighbourInfo { T2(i + 1, j), 2, 0 });
            if (j + 1 < c - 1)
                T2(i, j)->setNeighbour(1, NeighbourInfo { T1(i, j + 1), 0, 0 });
        }
    }
    for (MeshEl3* t : tri)
        elements.append(t);

    // The rim has 2(r + c) - 4 vertices, which is 8 for a grid of 3 by 3.
    MeshElN* border = createMeshElN(2 * (r + c) - 4);
    if (!border)
        return;
    border->border = 1;
    // The border polygon runs round the rim against the sense of the triangles, so an edge shared
    // with a triangle is passed in opposite directions from its two sides.
    border->orientation = orientation == 1 ? 2 : 1;
    int n = 0;
    auto add = [&](int vertex, MeshEl* t, int edge) {
        border->setVertex(n, vertex);
        border->setNeighbour(n, NeighbourInfo { t, edge, 0 });
        ++n;
    };
    // The four loops go once round the rim, each leaving its last corner to the next, so no corner
    // is entered twice. For 3 by 3 vertices the polygon is 0, 1, 2, 5, 8, 7, 6, 3, and its edge n
    // leads from vertex n to the one after it.
    for (int j = 0; j < c - 1; ++j)
        add(j, T2(0, j), 2);
    for (int i = 0; i < r - 1; ++i)
        add(i * c + c - 1, T2(i, c - 2), 1);
    for (int j = c - 1; j >= 1; --j)
        add((r - 1) * c + j, T1(r - 2, j - 1), 1);
    for (int i = r - 1; i >= 1; --i)
        add(i * c, T1(i - 1, 0), 0);
    borderElements.append(border);
}

TriangleMesh2D::~TriangleMesh2D()
{
    delete vertexQuadtree;
}

MeshTypeId TriangleMesh2D::getTypeId() const
{
    static const MeshTypeId id("TriangleMesh2D");
    return id;
}

int TriangleMesh2D::side(const P2D& a, const P2D& b, const P2D& p)
{
    return Line2D::side(a, b, p);
}

// The index wraps round in both directions: on a triangle, 3 means corner 0 and -1 means corner 2.
// The second addition of n is needed because the remainder of a negative number is not positive in
// C++.
P2D TriangleMesh2D::vertexPoint(const MeshEl* e, int k) const
{
    const int n = e->getNumVertices();
    return pointOf(e->getVertex(((k % n) + n) % n));
}

// Returns a new array that the caller must free with delete[]. Each live triangle takes four
// numbers, its three vertices and a closing -1, so two triangles give a size of 8 and a count of
// 2. Without live triangles the array has room for one number and the size is 0.
int* TriangleMesh2D::getElementIndices(unsigned* size, int* count)
{
    int live = 0;
    for (int i = 0; i < elements.getCount(); ++i) {
        const MeshEl* e = getElement(i);
        if (e && !e->deleted)
            ++live;
    }
    int* result = new (std::nothrow) int[live > 0 ? 4 * live : 1];
    if (!result) {
        if (size)
            *size = 0;
        return nullptr;
    }
    int k = 0;
    for (int i = 0; i < elements.getCount(); ++i) {
        const MeshEl* e = getElement(i);
        if (!e || e->deleted)
            continue;
        for (int j = 0; j < 3; ++j)
            result[k++] = e->getVertex(j);
        result[k++] = -1;
    }
    if (size)
        *size = static_cast<unsigned>(k);
    if (count)
        *count = k / 4;
    return result;
}

int TriangleMesh2D::remapVertices(VertexIndexMap& map)
{
    PolygonalMesh::remapVertices(map);
    if (vertexQuadtree && vertexArray) {
        IntArray table(map.count);
        // A vertex mapped to a negative index is dropped. It has to leave the quadtree under its
        // old number, so the removals come before the renumbering. The test with quadtreeHolds()
        // passes over vertices that were never entered, such as those no triangle used when the
        // tree was built.
        for (int i = 0; i < map.count; ++i) {
            // The vertex array still holds the old positions, which the quadtree was built from.
            if (map[i] < 0 && quadtreeHolds(i))
                vertexQuadtree->removeVertex(*vertexArray, i);
            table.set(i, map[i]);
        }
        vertexQuadtree->renumber(table);
    }
    return 1;
}

// Looks for the vertex in the list of the leaf at its position, so the vertex array must still
// hold the position it was entered with.
bool TriangleMesh2D::quadtreeHolds(int vertex) const
{
    if (!vertexQuadtree || !vertexArray)
        return false;
    const VertexQuadtree* leaf = vertexQuadtree->findLeaf(vertexArray->getPoint2(vertex));
    if (!leaf)
        return false;
    int steps = 0;
    // The step count ends the loop even if the links of the list should form a ring.
    for (int v = leaf->head; v >= 0 && steps <= leaf->count; v = vertexQuadtree->getNext(v), ++steps) {
        if (v == vertex)
            return true;
    }
    return false;
}

// An existing quadtree is kept as it is, and the box and grid given are then ignored. The
// vertex-to-triangle table is built in either case, because the search turns a quadtree vertex
// into a starting triangle through it.
int TriangleMesh2D::buildVertexQuadtree(const BBox2D& box, int grid)
{
    if (!vertexQuadtree) {
        vertexQuadtree = new (std::nothrow) VertexQuadtreeGrid(box, grid);
        if (!vertexQuadtree)
            return 0;
        if (vertexArray) {
            // Only vertices of live triangles are entered: a vertex without a triangle can't give
            // the search a place to start. The others are added by insert() once they are part of
            // the mesh.
            std::vector<char> used(static_cast<size_t>(vertexArray->getCount()), 0);
            for (int i = 0; i < elements.getCount(); ++i) {
                const MeshEl* e = getElement(i);
                if (!e || e->deleted)
                    continue;
                for (int k = 0; k < 3; ++k) {
                    const int v = e->getVertex(k);
                    if (v >= 0 && v < vertexArray->getCount())
                        used[static_cast<size_t>(v)] = 1;
                }
            }
            for (int v = 0; v < vertexArray->getCount(); ++v) {
                if (used[static_cast<size_t>(v)])
                    vertexQuadtree->addVertex(*vertexArray, v);
            }
        }
    }
    return buildVertexElements();
}

int TriangleMesh2D::buildVertexQuadtree(int grid)
{
    return buildVertexQuadtree(getBBox(), grid);
}

// Tests the live triangles at positions from to to - 1 and stops at the first that contains p, be
// it inside, on an edge or at a corner. When several triangles share the edge or corner, the one
// earliest in the list is reported.
bool TriangleMesh2D::scanRange(const P2D& p, int from, int to, MeshLocation& found)
{
    for (int i = from; i < to; ++i) {
        MeshEl* e = getElement(i);
        if (!e || e->deleted)
            continue;
        const P2D a = vertexPoint(e, 0), b = vertexPoint(e, 1), c = vertexPoint(e, 2);
        const int cls = Tr2D(a, b, c, orientation).locate(p);
        if (cls == 1) {
            found = MeshLocation(e, 0, MeshLocation::INSIDE);
            return true;
        }
        if (cls == 2) {
            // The class says that p is on some edge, so after two failed side tests it must be the
            // third. The corner is chosen below by the same elimination.
            const int edge = side(a, b, p) == 0 ? 0 : (side(b, c, p) == 0 ? 1 : 2);
            found = MeshLocation(e, edge, MeshLocation::ON_EDGE);
            return true;
        }
        if (cls == 3) {
            const int k = a == p ? 0 : (b == p ? 1 : 2);
            found = MeshLocation(e, k, MeshLocation::ON_VERTEX);
            return true;
        }
    }
    return false;
}

MeshLocation TriangleMesh2D::locateByScan(const P2D& p)
{
    MeshLocation found;
    const int n = elements.getCount();
    // The boxes are made at the first scan that wants them. If the list holds something other than
    // triangles, the rebuild switches them off, and the plain scan below takes over.
    if (listBlockBoxesKept && !listBlockBoxesBuilt)
        rebuildListBlockBoxes();
    if (!listBlockBoxesBuilt) {
        scanRange(p, 0, n, found);
        return found;
    }
    for (int from = 0; from < n; from += listBlockLength) {
        // Tr2D::locate answers 0 at once for a triangle whose corners all lie more than 1e-6
        // beyond p on one side; the box says when all triangles of the run do.
        const float* box = &listBlockBoxes[4 * static_cast<size_t>(from / listBlockLength)];
        // The four numbers are the smallest x and y and the largest x and y. With a largest x of
        // 1, a point at x = 2 gives -1 and the run is skipped, while a point at x = 1 gives 0 and
        // the run is scanned. An unfilled box is infinite the wrong way round and is skipped for
        // any finite point.
        if (box[0] - p.x > 1e-6 || box[1] - p.y > 1e-6 || box[2] - p.x < -1e-6 || box[3] - p.y < -1e-6)
            continue;
        if (scanRange(p, from, from + listBlockLength < n ? from + listBlockLength : n, found))
            break;
    }
    return found;
}

// Only notes that boxes are wanted; the first scan computes them.
void TriangleMesh2D::startListBlockBoxes()
{
    listBlockBoxes.clear();
    listBlockBoxesKept = true;
    listBlockBoxesBuilt = false;
}

void TriangleMesh2D::stopListBlockBoxes()
{
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<float>().swap(listBlockBoxes);
    listBlockBoxesKept = false;
    listBlockBoxesBuilt = false;
}

// Gives the triangle its list position and extends the boxes until its run has one. A run takes
// four floats, so position listBlockLength, the first of the second run, needs 8.
void TriangleMesh2D::placeInListBlock(MeshEl3* t, int position)
{
    t->index = position;
    const size_t needed = 4 * (static_cast<size_t>(position / listBlockLength) + 1);
    // New boxes start inverted, so that the first corner taken in sets all four bounds.
    while (listBlockBoxes.size() < needed) {
        const float inf = std::numeric_limits<float>::infinity();
        listBlockBoxes.insert(listBlockBoxes.end(), { inf, inf, -inf, -inf });
    }
}

void TriangleMesh2D::rebuildListBlockBoxes()
{
    listBlockBoxes.clear();
    const PositionReader position = positions();
    for (int i = 0; i < elements.getCount(); ++i) {
        MeshEl* e = getElement(i);
        MeshEl3* t = e ? asTriangle(e) : nullptr;
        if (!t) {
            // A list with other elements is scanned whole.
            stopListBlockBoxes();
            return;
        }
        // The position goes in first, because it is what tells the run, and the run's box must
        // exist before it can be widened.
        placeInListBlock(t, i);
        noteListBlockBox(t, position);
    }
    listBlockBoxesBuilt = true;
}

// Steps across an edge that has p on its outer side until a triangle has none left to cross. An
// edge that can't be crossed is only remembered, and the other edges are still tried, so the walk
// can go round an obstacle. The result outside names the element beyond the remembered edge, with
// that element's own number for the edge.
MeshLocation TriangleMesh2D::locateByWalk(const P2D& p, MeshEl* start, int stopAtConstrained)
{
    MeshEl* t = start;
    // The edge the walk came in by; there is none for the first triangle.
    int entry = -1;
    const int out = outsideSign();
    // A walk longer than the mesh has triangles is going round in circles.
    const long long limit = 2LL * elements.getCount() + 10;
    const PositionReader position = positions();
    for (long long steps = 0; t && steps < limit; ++steps) {
        MeshEl* stop = nullptr;
        int stopEdge = 0;
        int hit = -1;
        int nearMisses = 0;
        bool moved = false;
        // The corners once per triangle, and its records straight from a MeshEl3; the scale of
        // the side tests' rounding once for the triangle and p.
        P2D corner[3];
        MeshEl3* t3 = asTriangle(t);
        if (t3) {
            // The triangles across the other two edges are fetched while this one is tested: the
            // walk goes on into one of them, or the cavity search starts with them.
            for (int k = 0; k < 3; ++k) {
                if (k != entry && t3->infos[k].element) {
                    const char* n = reinterpret_cast<const char*>(t3->infos[k].element);
                    __builtin_prefetch(n);
                    __builtin_prefetch(n + 64);
                }
            }
            for (int k = 0; k < 3; ++k)
                corner[k] = position(t3->vertices[k]);
        } else {
            for (int k = 0; k < 3; ++k)
                corner[k] = vertexPoint(t, k);
        }
        double m = std::fabs(p.x) > std::fabs(p.y) ? std::fabs(p.x) : std::fabs(p.y);
        for (const P2D& c : corner) {
            m = std::fabs(c.x) > m ? std::fabs(c.x) : m;
            m = std::fabs(c.y) > m ? std::fabs(c.y) : m;
        }
        for (int k = 0; k < 3; ++k) {
            // p was found on this side of the entry edge a step ago. Testing it again costs time,
            // and rounding could send the walk straight back.
            if (k == entry)
                continue;
            const P2D& a = corner[k];
            const P2D& b = corner[k == 2 ? 0 : k + 1];
            const int s = Line2D::side(a, b, p, m);
            if (s == out) {
                NeighbourInfo info;
                if (t3)
                    info = t3->infos[k];
                else
                    t->getNeighbourInfo(info, k);
                MeshEl* n = info.element;
                // Border polygons always stop the walk here, constrained edges only on request.
                if (!n || n->border || (stopAtConstrained == 1 && info.constrained)) {
                    stop = n;
                    stopEdge = info.edge;
                    continue;
                }
                t = n;
                // The neighbour's own number for the shared edge becomes the entry edge of the
                // next step.
                entry = info.edge;
                moved = true;
                break;
            }
            if (s == 0) {
                // A zero side only says that p is on the line through the edge, which may be
                // beyond its ends. Such cases are counted apart from real hits.
                if (LineSegment2D(a, b).contains(p))
                    hit = k;
                else
                    ++nearMisses;
            }
        }
        if (moved)
            continue;
        // Being on the lines of two edges but on neither edge means that p is about where the
        // lines meet, at a corner, and rounding blurs the answer. The scan decides instead.
        if (nearMisses >= 2)
            return locateByScan(p);
        if (stop)
            return MeshLocation(stop, stopEdge, MeshLocation::OUTSIDE);
        if (hit < 0)
            return MeshLocation(t, 0, MeshLocation::INSIDE);
        // The hit edge may have been touched at one of its ends, so both are compared with p
        // before an edge is reported; a vertex must not be inserted twice.
        if (corner[hit] == p)
            return MeshLocation(t, hit, MeshLocation::ON_VERTEX);
        if (corner[hit == 2 ? 0 : hit + 1] == p)
            return MeshLocation(t, (hit + 1) % 3, MeshLocation::ON_VERTEX);
        return MeshLocation(t, hit, MeshLocation::ON_EDGE);
    }
    // Reached when the step limit runs out or there was no triangle to start from.
    return locateByScan(p);
}

// Finds where p lies, trying the cheap ways first: the hint itself, then a walk from the hint,
// from a triangle near p given by the quadtree, or from a random one. The outcome is corrected at
// the end for corners and, in a mesh with walkFlag 1, for points beyond the border.
MeshLocation TriangleMesh2D::getSurroundingEl(const P2D& p, MeshEl* hint)
{
    MeshEl* start = nullptr;
    // A deleted hint, a border polygon or an element that isn't a triangle can't start a walk and
    // is treated as no hint.
    if (hint && (hint->deleted || hint->border || hint->getNumVertices() != 3))
        hint = nullptr;
    P2D hintCorner[3];
    if (hint) {
        cornerPoints(hint, hintCorner);
        const P2D& a = hintCorner[0];
        const P2D& b = hintCorner[1];
        const P2D& c = hintCorner[2];
        const int cls = Tr2D::locate(a, b, c, p);
        if (cls == 1)
            return MeshLocation(hint, 0, MeshLocation::INSIDE);
        if (cls == 2) {
            const int edge = side(a, b, p) == 0 ? 0 : (side(b, c, p) == 0 ? 1 : 2);
            // The edge class can also cover a corner, so the three corners are compared before the
            // edge is reported.
            for (int k = 0; k < 3; ++k) {
                if (hintCorner[k] == p)
                    return MeshLocation(hint, k, MeshLocation::ON_VERTEX);
            }
            return MeshLocation(hint, edge, MeshLocation::ON_EDGE);
        }
        start = hint;
    }
    if (vertexQuadtree) {
        if (VertexQuadtree* leaf = vertexQuadtree->findLeaf(p)) {
            // An empty leaf has no vertex to start from, so its parent's vertex list serves
            // instead.
            const VertexQuadtree* source = leaf->count > 0 ? leaf : leaf->vertexParent();
            if (source && source->head >= 0) {
                const BBox2D& box = source->getBox();
                bool hintInBox = false;
                for (int k = 0; hint && k < 3 && !hintInBox; ++k)
                    hintInBox = box.contains(hintCorner[k]);
                // A hint with a corner in that box is already as near as the quadtree can tell,
                // and is kept. Otherwise the triangle of the first vertex in the box is the better
                // start.
                if (!hintInBox) {
                    MeshEl* e = vertexElements ? static_cast<MeshEl*>(vertexElements->at(source->head)) : nullptr;
                    if (e && !e->deleted && !e->border) {
                        start = e;
                    } else if (leaf->count > 0) {
                        reportError(4, "TriangleMesh2D::getSurroundingEl", "Quadtree not empty - no MeshEl found");
                    }
                }
            }
        }
    }
    int r = -1;
    const int n = elements.getCount();
    if (!start && n > 0) {
        r = geometryRandom();
        // The scaling takes 0 to the first place and 32767 to the last: with n = 101, a draw of
        // 16384 gives place 50. From there the loop goes round the list once, passing over deleted
        // elements.
        int i = static_cast<int>(r * (n - 1) / 32767.0);
        for (int tries = 0; tries < n; ++tries, i = (i + 1) % n) {
            MeshEl* e = getElement(i);
            if (e && !e->deleted) {
                start = e;
                break;
            }
        }
    }
    MeshLocation result;
    if (start) {
        result = locateByWalk(p, start, 0);
        // With another walkFlag, ending at a border does not prove that p is outside: the walk may
        // have met a hole or a notch, with p in a triangle behind it. The scan settles it.
        if (walkFlag != 1 && result.kind == MeshLocation::OUTSIDE)
            result = locateByScan(p);
    }
    // An edge found by the scan may have p at one of its ends, so the two ends are compared once
    // more.
    if (result.kind == MeshLocation::ON_EDGE && result.element) {
        for (int k : { static_cast<int>(result.localIndex), (result.localIndex + 1) % 3 }) {
            if (vertexPoint(result.element, k) == p)
                return MeshLocation(result.element, k, MeshLocation::ON_VERTEX);
        }
    }
    // Nothing has been found so far, so the border polygon is searched for the edge that p lies
    // beyond and whose line is nearest. insert() can then extend the mesh from that edge.
    if (walkFlag == 1 && !result.element && borderElements.getCount() == 1) {
        MeshEl* b = getBorderElement(0);
        const int m = b ? b->getNumVertices() : 0;
        if (m <= 0)
            return result;
        if (r < 0)
            r = geometryRandom();
        // The remainder is needed for the largest draw: 32767 gives m itself, which becomes edge
        // 0.
        int k = static_cast<int>(r * m / 32767.0) % m;
        const int beyond = borderOutsideSign();
        double best = -1;
        int bestEdge = -1;
        for (int i = 0; i < m; ++i, k = (k + 1) % m) {
            const P2D a = vertexPoint(b, k), c = vertexPoint(b, k + 1);
            const Line2D line(a, c);
            if (line.side(p) != beyond && line.side(p) != 0)
                continue;
            const double d = std::fabs(line.eval(p));
            // A point on the border edge belongs to the triangle inside, so that triangle and its
            // own number for the edge are returned.
            if (d < 1e-6 && LineSegment2D(a, c).contains(p)) {
                NeighbourInfo info;
                b->getNeighbourInfo(info, k);
                if (info.element)
                    return MeshLocation(info.element, info.edge, MeshLocation::ON_EDGE);
            }
            if (line.side(p) == beyond && (bestEdge < 0 || d < best)) {
                best = d;
                bestEdge = k;
            }
        }
        if (bestEdge >= 0)
            return MeshLocation(b, bestEdge, MeshLocation::OUTSIDE);
    }
    return result;
}

// Extends the one edge c, which p is known to lie beyond, to the whole unbroken run of border
// edges that p sees. With 8 edges, c = 0 and edges 7, 1 and 2 seen as well, first is 7, last is 2,
// and the list is 2, 1, 0, 7.
void TriangleMesh2D::walkBorderEdges(
    const P2D& p, MeshEl* border, int c, std::vector<int>& edges, int& first, int& last)
{
    const int n = border->getNumVertices();
    const int beyond = borderOutsideSign();
    auto sees = [&](int k) { return side(vertexPoint(border, k), vertexPoint(border, k + 1), p) == beyond; };
    last = c;
    int forward = 0;
    for (int k = (c + 1) % n; forward < n - 1 && k != c && sees(k); k = (k + 1) % n, ++forward)
        last = k;
    first = c;
    int backward = 0;
    // The edges found going forward count towards the limit too, so no edge is taken from both
    // sides even if p should see them all.
    for (int k = (c - 1 + n) % n; backward + forward < n - 1 && k != last && sees(k); k = (k - 1 + n) % n, ++backward)
        first = k;
    edges.clear();
    // The list runs backwards, from last to first, because the fan needs it so: the second vertex
    // of each new triangle has to be the first vertex of the one before.
    for (int i = 0, k = last; i <= forward + backward; ++i, k = (k - 1 + n) % n)
        edges.push_back(k);
}

// Collects the triangles to be replaced and the edges to be joined to p, without changing the
// mesh. This version takes just the triangle or the two triangles that p lies in or on, or none
// when p is outside. A location at a vertex, or none at all, gives the kind NONE, which the
// triangulation refuses.
MeshCavity TriangleMesh2D::computeCavity(const P2D& p, const MeshLocation& location)
{
    MeshCavity cavity(MeshCavity::NONE);
    MeshEl* t = location.element;
    if (!t || location.kind == MeshLocation::ON_VERTEX || location.kind == MeshLocation::SPLIT_EDGE)
        return cavity;
    cavity.kind = MeshCavity::STAR;
    if (location.kind == MeshLocation::INSIDE) {
        cavity.elements.append(t);
        // The edges are taken in falling order here and below, so that consecutive fan triangles
        // share an edge.
        for (int k : { 2, 1, 0 })
            cavity.borderEdges.append(t->getNeighbourInfoPtr(k));
    } else if (location.kind == MeshLocation::ON_EDGE) {
        const int e = location.localIndex;
        NeighbourInfo* info = t->getNeighbourInfoPtr(e);
        MeshEl* n = info ? info->element : nullptr;
        const int f = info ? info->edge : 0;
        // The ends of a constrained edge are kept because p splits the edge: the two new edges
        // from p to these ends must be constrained in its place.
        if (info && info->constrained) {
            cavity.constrainedFrom = t->getVertex(e);
            cavity.constrainedTo = t->getVertex((e + 1) % 3);
        }
        // On a border edge there is a triangle on one side only. Its other two edges form the fan,
        // and the border edge is later replaced by two.
        if (!n || n->border) {
            cavity.borderElement = n;
            cavity.firstBorderEdge = cavity.lastBorderEdge = f;
            cavity.borderEdgeCount = 1;
            cavity.elements.append(t);
            cavity.borderEdges.append(t->getNeighbourInfoPtr((e + 2) % 3));
            cavity.borderEdges.append(t->getNeighbourInfoPtr((e + 1) % 3));
            // Without a border polygon behind the edge there is nothing to mend, and the insertion
            // is refused.
            if (!n)
                cavity.kind = MeshCavity::NONE;
        } else {
            cavity.elements.append(t);
            cavity.elements.append(n);
            // The two triangles form a quadrilateral. Its four sides are listed in one turn, two
            // from each triangle, so that the fan closes on itself.
            cavity.borderEdges.append(n->getNeighbourInfoPtr((f + 2) % 3));
            cavity.borderEdges.append(n->getNeighbourInfoPtr((f + 1) % 3));
            cavity.borderEdges.append(t->getNeighbourInfoPtr((e + 2) % 3));
            cavity.borderEdges.append(t->getNeighbourInfoPtr((e + 1) % 3));
        }
    } else {
        // Outside: the border polygon's edges that p lies beyond.
        std::vector<int>& edges = borderEdgeScratch;
        int first = 0, last = 0;
        walkBorderEdges(p, t, location.localIndex, edges, first, last);
        cavity.firstBorderEdge = first;
        cavity.lastBorderEdge = last;
        cavity.borderEdgeCount = static_cast<int>(edges.size());
        cavity.borderElement = t;
        // These records belong to the border polygon and lead to the triangles inside, which stay;
        // no triangle is replaced.
        for (int k : edges)
            cavity.borderEdges.append(t->getNeighbourInfoPtr(k));
    }
    return cavity;
}

// Later triangles overwrite earlier ones, so each vertex ends up with the last triangle entered
// for it.
void TriangleMesh2D::enterVertexElements(MeshEl* triangle)
{
    if (!vertexElements)
        return;
    const MeshEl3* t3 = asTriangle(triangle);
    for (int k = 0; k < 3; ++k) {
        const int v = t3 ? t3->vertices[k] : triangle->getVertex(k);
        if (v >= 0)
            vertexElements->set(v, triangle);
    }
}

// Puts the new vertex in place of the k border edges covered by the fan. They give way to two
// edges at the vertex, which leaves n - k + 2. With 8 edges, of which 7, 0, 1 and 2 are covered,
// the new polygon is the new vertex followed by the old vertices 3, 4, 5, 6 and 7.
void TriangleMesh2D::replaceBorderPolygon(int vertex, MeshCavity& cavity, MeshEl3* firstTriangle, MeshEl3* lastTriangle)
{
    MeshEl* b = cavity.borderElement;
    const int n = b->getNumVertices();
    const int k = cavity.borderEdgeCount;
    MeshElN* nb = createMeshElN(n - k + 2);
    if (!nb)
        return;
    nb->border = 1;
    nb->orientation = b->orientation;
    nb->setVertex(0, vertex);
    const int m = n - k + 2;
    for (int j = 1; j < m; ++j) {
        const int bk = (cavity.lastBorderEdge + j) % n;
        nb->setVertex(j, b->getVertex(bk));
        // The edges between old vertices keep their neighbours. The last edge leads back to the
        // new vertex and is set below, as is edge 0.
        if (j < m - 1) {
            NeighbourInfo info;
            b->getNeighbourInfo(info, bk);
            nb->setNeighbour(j, info);
        }
    }
    // A split constrained border edge stays constrained in both halves.
    auto constrainedAt = [&cavity](int v) -> short {
        return (v >= 0 && (v == cavity.constrainedFrom || v == cavity.constrainedTo)) ? 1 : 0;
    };
    // The open ends of the fan are edge 2 of its last triangle and edge 1 of its first, so these
    // two lie on the new border.
    nb->setNeighbour(m - 1, NeighbourInfo { lastTriangle, 2, constrainedAt(nb->getVertex(m - 1)) });
    nb->setNeighbour(0, NeighbourInfo { firstTriangle, 1, constrainedAt(nb->getVertex(1)) });
    borderElements.removePtr(b);
    // The old polygon may go only now, after its vertices and neighbours have been copied.
    deleteElement(b);
    borderElements.append(nb);
    cavity.borderElement = nb;
}

// Builds the fan from new triangles and only marks the old ones deleted, so that both can be
// handed to the caller. The border edges must be in fan order, and the kind must be STAR.
int TriangleMesh2D::triangulateCavity(int vertex, MeshCavity& cavity, PtrArray* created, PtrArray* removed)
{
    if (cavity.kind != MeshCavity::STAR || cavity.borderEdges.getCount() == 0)
        return 0;
    auto constrainedAt = [&cavity](int v) -> short {
        return (v >= 0 && (v == cavity.constrainedFrom || v == cavity.constrainedTo)) ? 1 : 0;
    };
    MeshEl3* first = nullptr;
    MeshEl3* previous = nullptr;
    fan.clear();
    for (int i = 0; i < cavity.borderEdges.getCount(); ++i) {
        NeighbourInfo* bi = static_cast<NeighbourInfo*>(cavity.borderEdges.at(i));
        const NeighbourInfo outer = *bi;
        MeshEl* e = outer.element;
        const int en = e->getNumVertices();
        // The outer element passes the edge in the opposite direction, so its two ends are taken
        // in exchanged order. Edge 0 of the new triangle is then the border edge, and edges 1 and
        // 2 lead to the new vertex.
        MeshEl3* t = createMeshEl3(e->getVertex((outer.edge + 1) % en), e->getVertex(outer.edge), vertex);
        if (!t)
            return 0;
        t->orientation = orientation;
        t->setNeighbour(0, outer);
        // The cavity now refers to the record in the new triangle, as the old one lies in an
        // element about to be replaced.
        cavity.borderEdges.set(i, t->getNeighbourInfoPtr(0));
        if (previous)
            t->setNeighbour(1, NeighbourInfo { previous, 2, constrainedAt(t->getVertex(1)) });
        else
            first = t;
        previous = t;
        fan.push_back(t);
    }
    // An inner cavity closes the ring by joining the last triangle to the first. At the border the
    // ring stays open, and its two ends go to the border polygon.
    if (!cavity.borderElement)
        previous->setNeighbour(2, NeighbourInfo { first, 1, constrainedAt(first->getVertex(1)) });
    else
        replaceBorderPolygon(vertex, cavity, first, previous);
    for (MeshEl3* t : fan)
        enterVertexElements(t);
    for (int i = 0; i < cavity.elements.getCount(); ++i) {
        MeshEl* e = static_cast<MeshEl*>(cavity.elements.at(i));
        // The old triangles stay in the list, marked, until a compaction.
        e->deleted = 1;
        if (removed)
            removed->append(e);
    }
    for (MeshEl3* t : fan) {
        elements.append(t);
        if (created)
            created->append(t);
    }
    ++insertionCounter;
    return 1;
}

// Does the same as triangulateCavity() but writes the new triangles over the old ones, which saves
// allocations and keeps the list short. A point inside a triangle gives three new ones: the old is
// overwritten and two are added. The old triangles are lost, so this can't serve a caller who
// wants them listed.
int TriangleMesh2D::triangulateCavityReusing(int vertex, MeshCavity& cavity)
{
    if (cavity.kind != MeshCavity::STAR || cavity.borderEdges.getCount() == 0)
        return 0;
    const int m = cavity.borderEdges.getCount();
    // The border edges point into the cavity's triangles, which are about to be overwritten.
    scratch.resize(static_cast<size_t>(m));
    for (int i = 0; i < m; ++i)
        scratch[static_cast<size_t>(i)] = *static_cast<NeighbourInfo*>(cavity.borderEdges.at(i));
    auto constrainedAt = [&cavity](int v) -> short {
        return (v >= 0 && (v == cavity.constrainedFrom || v == cavity.constrainedTo)) ? 1 : 0;
    };
    const int reusable = cavity.elements.getCount();
    fan.clear();
    MeshEl3* first = nullptr;
    MeshEl3* previous = nullptr;
    const PositionReader position = positions();
    static const int nextCorner[3] = { 1, 2, 0 };
    for (int i = 0; i < m; ++i) {
        const NeighbourInfo outer = scratch[static_cast<size_t>(i)];
        MeshEl* e = outer.element;
        int v0, v1;
        MeshEl3* e3 = asTriangle(e);
        // The unsigned comparison catches negative edge numbers as well; such a record takes the
        // general path.
        if (e3 && static_cast<unsigned>(outer.edge) >= 3)
            e3 = nullptr;
        if (e3) {
            v0 = e3->vertices[nextCorner[outer.edge]];
            v1 = e3->vertices[outer.edge];
        } else {
            const int en = e->getNumVertices();
            v0 = e->getVertex((outer.edge + 1) % en);
            v1 = e->getVertex(outer.edge);
        }
        MeshEl3* t;
        if (i < reusable) {
            t = static_cast<MeshEl3*>(cavity.elements.at(i));
            t->vertices[0] = v0;
            t->vertices[1] = v1;
            t->vertices[2] = vertex;
            // The links of the overwritten triangle lead to its former neighbours and must not
            // survive in the new one.
            for (NeighbourInfo& r : t->infos)
                r.clear();
            t->region = 0;
            t->touched = 1;
        } else {
            t = createMeshEl3(v0, v1, vertex);
            if (!t)
                return 0;
            t->orientation = orientation;
            // The triangle is appended only after the loop, so its future position is counted
            // ahead: with 100 elements in the list, the first two created get 100 and 101. The
            // later appending must therefore keep the order of the fan.
            if (listBlockBoxesBuilt)
                placeInListBlock(t, elements.getCount() + static_cast<int>(fan.size()));
            fan.push_back(t);
        }
        if (listBlockBoxesBuilt)
            noteListBlockBox(t, position);
        // Glued as glue() does, the neighbours' classes known: the outer one across edge 0, the
        // previous fan triangle across edge 1.
        t->infos[0] = outer;
        // The outer element still refers to the old triangle and is turned to the new one, with
        // its constrained mark kept.
        if (e3)
            e3->infos[outer.edge].set(0, t, outer.constrained);
        else if (e)
            e->initNeighbourInfo(outer.edge, 0, t, outer.constrained);
        cavity.borderEdges.set(i, &t->infos[0]);
        if (previous) {
            const short constrained = constrainedAt(v1);
            t->infos[1].set(2, previous, constrained);
            previous->infos[2].set(1, t, constrained);
        } else {
            first = t;
        }
        previous = t;
        // Each vertex ends up mapped to the last fan triangle that has it, as entering every
        // triangle for its three vertices in turn leaves it; the new vertex is entered once, below.
        if (vertexElements) {
            if (v0 >= 0)
                vertexElements->set(v0, t);
            if (v1 >= 0)
                vertexElements->set(v1, t);
        }
    }
    if (vertexElements && vertex >= 0)
        vertexElements->set(vertex, previous);
    // A cavity with more triangles than border edges leaves the surplus behind, deleted.
    for (int i = m; i < reusable; ++i)
        static_cast<MeshEl*>(cavity.elements.at(i))->deleted = 1;
    if (!cavity.borderElement)
        previous->setNeighbour(2, NeighbourInfo { first, 1, constrainedAt(first->getVertex(1)) });
    else
        replaceBorderPolygon(vertex, cavity, first, previous);
    for (MeshEl3* t : fan)
        elements.append(t);
    lastFanTriangle = previous;
    return 1;
}

// The boxes go by list position, so they are computed afresh once the list has been cleared up.
void TriangleMesh2D::compact()
{
    deleteElements(nullptr, 2);
    insertionCounter = 0;
    if (listBlockBoxesBuilt)
        rebuildListBlockBoxes();
}

// Returns the vertex when it was inserted, the index of the vertex already at that place when
// there is one, and -1 on failure. A result that differs from the argument thus means that the
// mesh did not take the vertex.
int TriangleMesh2D::insert(int vertex, PtrArray* created, PtrArray* removed, MeshEl* hint)
{
    if (!vertexArray)
        return -1;
    if (elements.getCount() == 0) {
        reportError(4, "TriangleMesh2D::insert", "mesh is empty!");
        return -1;
    }
    if (vertex < 0 || vertex >= vertexArray->getCount())
        return -1;
    const P2D p = vertexArray->getPoint2(vertex);
    const MeshLocation location = getSurroundingEl(p, hint);
    if (location.kind == MeshLocation::ON_VERTEX)
        return location.element->getVertex(location.localIndex);
    ++insertionCounter;
    // An interval of 0 or less turns this compaction off.
    if (compactionInterval > 0 && insertionCounter >= compactionInterval)
        compact();
    if (!location.element)
        return -1;
    MeshCavity cavity = computeCavity(p, location);
    // A caller who wants the triangles listed gets the version that leaves the old ones intact.
    const int done = (created || removed) ? triangulateCavity(vertex, cavity, created, removed)
                                          : triangulateCavityReusing(vertex, cavity);
    if (!done)
        return -1;
    // The vertex enters the quadtree only when it is part of the mesh, so that a search starting
    // from it can find a triangle.
    if (vertexQuadtree)
        vertexQuadtree->addVertex(*vertexArray, vertex);
    return vertex;
}

int TriangleMesh2D::insertVertex(const GrVertex& v, PtrArray* created, PtrArray* removed, MeshEl* hint)
{
    if (!vertexArray)
        return -1;
    const int index = vertexArray->addGrVertex(v);
    // Goes on only if the vertex was really appended at the end. Another index would name a vertex
    // that was there before, and the removal below must not touch that one.
    if (index < 0 || vertexArray->getCount() == 0 || index != vertexArray->getCount() - 1)
        return -1;
    const int result = insert(index, created, removed, hint);
    // The vertex wasn't used, because the place was taken or the insertion failed, so it is
    // removed again. It is the last one, and no other index changes.
    if (result != index)
        vertexArray->remVertex(index);
    return result;
}

int TriangleMesh2D::insertPoint(const P2D& p, PtrArray* created, PtrArray* removed, MeshEl* hint)
{
    if (!vertexArray)
        return -1;
    if (!vertexArray->AddVert(p))
        return -1;
    // The point was just appended, so its index is the last, and it can be taken back as in
    // insertVertex().
    const int index = vertexArray->getCount() - 1;
    const int result = insert(index, created, removed, hint);
    if (result != index)
        vertexArray->remVertex(index);
    return result;
}
