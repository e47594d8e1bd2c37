// Triangulation of polygonal domains: constrained Delaunay insertion, or an advancing front over the
// search structures of the triangulation folder.
#include "geometry/base/BBox2D.h"
#include "geometry/base/ErrorReporting.h"
#include "geometry/base/Tr2D.h"
#include "geometry/containers/PtrQueue.h"
#include "geometry/domains/LoopTriangulation.h"
#include "geometry/domains/PolygonalDomain2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl3.h"
#include "geometry/meshes/MeshElN.h"
#include "geometry/triangulation/ConstrDelMesh2D.h"
#include "geometry/triangulation/TriangulateGrid2D.h"
#include "geometry/triangulation/TriangulateMatrix2D.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace {

const char* const where = "PolygonalDomain2D::triangulate()";

TriangulateNode* take(PtrQueue& queue)
{
    return static_cast<TriangulateNode*>(queue.takeFirst());
}

// The result's border polygons: a copy of each of the domain's, running against its triangles (a
// clockwise front gets them the other way round), and each front node's record of the polygon
// edge it starts. False when the memory cannot be had.
bool copyBorderPolygons(const PolygonalDomain2D& domain, int o, TriangulateStructure2D& s, ConstrDelMesh2D& result)
{
    for (int i = 0; i < domain.getNumBorderElements(); ++i) {
        const MeshEl* B = domain.getBorderElement(i);
        const int n = B->getNumVertices();
        MeshElN* copy = result.createMeshElN(n);
        if (!copy)
            return false;
        copy->border = 1;
        copy->orientation = o == 1 ? 2 : 1;
        for (int k = 0; k < n; ++k)
            copy->setVertex(k, o == 1 ? B->getVertex(n - 1 - k) : B->getVertex(k));
        result.getBorderElements()->append(copy);
        for (int k = 0; k < n; ++k) {
            TriangulateNode* node = s.getNode(B->getVertex(k));
            if (node)
                node->neighbour.set(o == 1 ? ((n - 2 - k) % n + n) % n : k, copy, 0);
        }
    }
    return true;
}

// An advancing front over the loops of a search structure: the triangles it has made (freed with
// the front unless handed to the result), and the steps that take a front edge and close the
// triangle over it. o: the orientation of the triangles; eA is a triangle's edge from c to a, eB
// its edge from b to c.
class AdvancingFront {
public:
    AdvancingFront(TriangulateStructure2D& structure, ConstrDelMesh2D& into, int orientation)
        : s(structure)
        , result(into)
        , o(orientation)
        , eA(orientation == 1 ? 2 : 1)
        , eB(orientation == 1 ? 1 : 2)
        , nodeLimit(structure.getNumNodes() + 1)
        , triangleLimit(
              static_cast<long long>(PolygonalDomain2D::maxFrontTrianglesPerVertex) * (structure.getNumNodes() + 2))
    {
    }
    ~AdvancingFront()
    {
        for (MeshEl3* t : triangles)
            delete t;
    }
    AdvancingFront(const AdvancingFront&) = delete;
    AdvancingFront& operator=(const AdvancingFront&) = delete;

    // Phase 1: joins the holes to the outer loop; a loop that splits off goes to main when it is
    // counter-clockwise. False, reported, when the front is lost.
    bool joinHoles(PtrQueue& holes, PtrQueue& main)
    {
        while (holes.getCount() > 0) {
            if (static_cast<long long>(triangles.size()) > triangleLimit) {
                reportError(4, where, "Possibly intersection found");
                return false;
            }
            TriangulateNode *a = nullptr, *b = nullptr, *c = nullptr;
            if (!findEdge(take(holes), a, b, c))
                return false;
            MeshEl3* t = makeTriangle(a, b, c);
            if (!t)
                return false;
            if (c->next == a) {
                closeCornerAtA(a, b, c, t, holes);
            } else if (b->next == c) {
                closeCornerAtB(a, b, c, t, holes);
            } else {
                const bool sameLoop = s.inSameLoop(c, b);
                TriangulateNode* c2 = splitAt(a, b, c, t);
                if (sameLoop) {
                    for (TriangulateNode* node : { b, a }) {
                        if (s.getLoopOrientation(node) == 2) {
                            s.flipAngles(node);
                            main.append(node);
                        } else {
                            holes.append(node);
                        }
                    }
                }
                s.computeAngle(c);
                s.computeAngle(c2);
                s.computeAngle(a);
                s.computeAngle(b);
            }
        }
        return true;
    }

    // Phase 2: one loop at a time, until every loop is closed. False, reported, when the front is
    // lost.
    bool closeLoops(PtrQueue& main)
    {
        while (main.getCount() > 0) {
            if (static_cast<long long>(triangles.size()) > triangleLimit) {
                reportError(4, where, "Possibly intersection found");
                return false;
            }
            TriangulateNode *a = nullptr, *b = nullptr, *c = nullptr;
            if (!findEdge(take(main), a, b, c))
                return false;
            MeshEl3* t = makeTriangle(a, b, c);
            if (!t)
                return false;
            if (c->next == a && b->next == c) {
                glue(t, eB, b->neighbour);
                glue(t, eA, c->neighbour);
                s.removeNode(a);
                s.removeNode(b);
                s.removeNode(c);
            } else if (c->next == a) {
                closeCornerAtA(a, b, c, t, main);
            } else if (b->next == c) {
                closeCornerAtB(a, b, c, t, main);
            } else {
                TriangulateNode* c2 = splitAt(a, b, c, t);
                main.append(c);
                main.append(a);
                s.computeAngle(c);
                s.computeAngle(c2);
                s.computeAngle(a);
                s.computeAngle(b);
            }
        }
        return true;
    }

    // The triangles become the result's elements.
    void handOver()
    {
        PtrArray list;
        list.setGrowthStep(static_cast<int>(triangles.size()) + 1);
        for (MeshEl3* t : triangles)
            list.append(t);
        triangles.clear();
        result.setElements(list);
    }

private:
    // Picks the front edge a -> b of the loop through node and its third node c.
    bool findEdge(TriangulateNode* node, TriangulateNode*& a, TriangulateNode*& b, TriangulateNode*& c)
    {
        if (!node || !node->next) {
            reportError(4, where, "Possibly intersection found");
            return false;
        }
        a = s.getStartNode(node);
        b = a->next;
        if (!s.isVisible(a, b)) {
            reportError(4, where, "Possibly intersection found");
            return false;
        }
        if (s.loopMode == 1 && b->next && b->next->next == a) {
            c = b->next;
            return true;
        }
        c = s.getThird(a, b);
        TriangulateNode* start = a;
        for (int steps = 0; !c; ++steps) {
            a = a->next;
            b = a ? a->next : nullptr;
            if (!a || !b || a == start || steps > nodeLimit) {
                reportError(4, where, "Possibly intersection found");
                return false;
            }
            c = s.getThird(a, b);
        }
        // A vertex that stands in the front twice has a node for each of its corners; the triangle
        // that closes the corner at b (or at a) takes the node of that corner.
        if (b->next != c && b->next && b->next->vertex == c->vertex)
            c = b->next;
        else if (a->prev != c && a->prev && a->prev->vertex == c->vertex && a->prev->next == a)
            c = a->prev;
        return true;
    }
    MeshEl3* makeTriangle(TriangulateNode* a, TriangulateNode* b, TriangulateNode* c)
    {
        MeshEl3* t = o == 1 ? result.createMeshEl3(a->vertex, b->vertex, c->vertex)
                            : result.createMeshEl3(b->vertex, a->vertex, c->vertex);
        if (!t)
            return nullptr;
        t->orientation = o;
        if (a->neighbour.element)
            t->setNeighbour(0, a->neighbour);
        triangles.push_back(t);
        return t;
    }
    // Links a node's front edge to the triangle behind it.
    static void frontRecord(TriangulateNode* node, MeshEl3* t, int edge) { node->neighbour.set(edge, t, 0); }
    static void glue(MeshEl3* t, int edge, const NeighbourInfo& record)
    {
        if (record.element)
            t->setNeighbour(edge, record);
    }
    // A split (or join) at c: a new node c2 for the same vertex continues the old front at c.
    TriangulateNode* splitAt(TriangulateNode* a, TriangulateNode* b, TriangulateNode* c, MeshEl3* t)
    {
        TriangulateNode* c2 = s.duplicateNode(c);
        if (c2->next)
            c2->next->prev = c2;
        a->next = c2;
        c2->prev = a;
        c->next = b;
        b->prev = c;
        frontRecord(a, t, eA);
        frontRecord(c, t, eB);
        return c2;
    }
    // The triangle closes the front's corner at a (c->next == a): a leaves the front, c goes on to b.
    void closeCornerAtA(TriangulateNode* a, TriangulateNode* b, TriangulateNode* c, MeshEl3* t, PtrQueue& queue)
    {
        s.removeNode(a);
        c->next = b;
        b->prev = c;
        glue(t, eA, c->neighbour);
        frontRecord(c, t, eB);
        queue.append(c);
        s.computeAngle(c);
        s.computeAngle(b);
    }
    // The triangle closes the front's corner at b (b->next == c): b leaves the front, a goes on to c.
    void closeCornerAtB(TriangulateNode* a, TriangulateNode* b, TriangulateNode* c, MeshEl3* t, PtrQueue& queue)
    {
        s.removeNode(b);
        a->next = c;
        c->prev = a;
        frontRecord(a, t, eA);
        glue(t, eB, b->neighbour);
        queue.append(a);
        s.computeAngle(c);
        s.computeAngle(a);
    }

    TriangulateStructure2D& s;
    ConstrDelMesh2D& result;
    std::vector<MeshEl3*> triangles;
    const int o;
    const int eA;
    const int eB;
    const int nodeLimit;
    const long long triangleLimit;
};

// triangulateReduced's view of the loops: for each vertex its loop (-1 outside every loop), the
// vertices before and after it (-1 beside an unset position) and whether it is still kept; for
// each loop its count of remaining vertices and its signed area.
struct LoopLinks {
    std::vector<int> loopOf;
    std::vector<int> next;
    std::vector<int> prev;
    std::vector<char> kept;
    std::vector<int> remaining;
    std::vector<double> area;
};

LoopLinks linkLoops(const PolygonalDomain2D& domain, const GrVertexArray& vertices)
{
    const int n = vertices.getCount();
    const int loops = domain.getNumElements();
    LoopLinks links;
    std::vector<int>& loopOf = links.loopOf;
    std::vector<int>& next = links.next;
    std::vector<int>& prev = links.prev;
    std::vector<char>& kept = links.kept;
    std::vector<int>& remaining = links.remaining;
    std::vector<double>& area = links.area;
    loopOf.assign(static_cast<size_t>(n), -1);
    next.assign(static_cast<size_t>(n), -1);
    prev.assign(static_cast<size_t>(n), -1);
    kept.assign(static_cast<size_t>(n), 0);
    remaining.assign(static_cast<size_t>(loops), 0);
    area.assign(static_cast<size_t>(loops), 0.0);
    for (int i = 0; i < loops; ++i) {
        const MeshEl* loop = domain.getElement(i);
        const int m = loop->getNumVertices();
        remaining[static_cast<size_t>(i)] = m;
        double sum = 0.0;
        for (int k = 0; k < m; ++k) {
            const int v = loop->getVertex(k);
            const int w = loop->getVertex((k + 1) % m);
            if (v < 0 || v >= n || w < 0 || w >= n)
                continue;
            loopOf[static_cast<size_t>(v)] = i;
            next[static_cast<size_t>(v)] = w;
            prev[static_cast<size_t>(w)] = v;
            kept[static_cast<size_t>(v)] = 1;
            const P2D p = vertices.getPoint2(v);
            const P2D q = vertices.getPoint2(w);
            sum += p.x * q.y - p.y * q.x;
        }
        area[static_cast<size_t>(i)] = sum / 2.0;
    }
    return links;
}

// A loop vertex and its key, the vertex's alpha value.
struct Record {
    int vertex;
    int loop;
    double key;
};

// The loop vertices in the order thinning tries them: smallest key first, equal keys by vertex.
std::vector<Record> thinningOrder(const LoopLinks& links, const GrVertexArray& vertices)
{
    const int n = vertices.getCount();
    const std::vector<int>& loopOf = links.loopOf;
    std::vector<Record> records;
    for (int v = 0; v < n; ++v) {
        // A vertex outside every loop has nothing to be dropped from.
        if (loopOf[static_cast<size_t>(v)] >= 0)
            records.push_back({ v, loopOf[static_cast<size_t>(v)], vertices.getAlpha(v) });
    }
    std::stable_sort(records.begin(), records.end(), [](const Record& x, const Record& y) { return x.key < y.key; });
    return records;
}

// Whether every vertex stands at one position of one loop and every position is set.
bool eachVertexOnce(const PolygonalDomain2D& domain, int n)
{
    const int loops = domain.getNumElements();
    bool simpleLoops = true;
    std::vector<char> seen(static_cast<size_t>(n), 0);
    for (int i = 0; i < loops && simpleLoops; ++i) {
        const MeshEl* loop = domain.getElement(i);
        for (int k = 0; k < loop->getNumVertices() && simpleLoops; ++k) {
            const int v = loop->getVertex(k);
            simpleLoops = v >= 0 && v < n && !seen[static_cast<size_t>(v)];
            if (simpleLoops)
                seen[static_cast<size_t>(v)] = 1;
        }
    }
    return simpleLoops;
}

// Where every vertex stands at one position of one loop and every position is set, the loop
// vertices are filed in a grid of cells, and a candidate's test looks only at the cells of its
// box: the vertices outside the box are outside the triangle. The test of all vertices made
// the thinning quadratic (bench/polygon_triangulation, 30,000 vertices: 1.6 s). Otherwise
// every vertex is tried as before (no cells).
class VertexCells {
public:
    VertexCells(const std::vector<P2D>& positions, const std::vector<int>& loopOf, bool simpleLoops)
    {
        const int n = static_cast<int>(positions.size());
        for (int w = 0; w < n; ++w) {
            if (loopOf[static_cast<size_t>(w)] >= 0)
                gridBox.extend(positions[static_cast<size_t>(w)]);
        }
        gridSide = simpleLoops ? std::max(1, static_cast<int>(std::sqrt(n / 4.0))) : 0;
        cellWidth = gridSide > 0 ? std::fmax(gridBox.getWidth(), 1e-9) / gridSide : 1.0;
        cellHeight = gridSide > 0 ? std::fmax(gridBox.getHeight(), 1e-9) / gridSide : 1.0;
        perWidth = 1.0 / cellWidth;
        perHeight = 1.0 / cellHeight;
        // The vertices of each cell, cell by cell (counting sort); a dropped vertex leaves its cell
        // (the cell's last one takes its place).
        cellStart.assign(static_cast<size_t>(gridSide) * gridSide + 1, 0);
        placeOf.assign(gridSide > 0 ? static_cast<size_t>(n) : 0, -1);
        cellOf.assign(gridSide > 0 ? static_cast<size_t>(n) : 0, -1);
        if (gridSide > 0) {
            for (int w = 0; w < n; ++w) {
                if (loopOf[static_cast<size_t>(w)] >= 0) {
                    const P2D& x = positions[static_cast<size_t>(w)];
                    ++cellStart[static_cast<size_t>(cellY(x.y)) * gridSide + cellX(x.x) + 1];
                }
            }
            for (size_t c = 1; c < cellStart.size(); ++c)
                cellStart[c] += cellStart[c - 1];
            cellVertices.resize(static_cast<size_t>(cellStart.back()));
            cellEnd.assign(cellStart.begin(), cellStart.end() - 1);
            for (int w = 0; w < n; ++w) {
                if (loopOf[static_cast<size_t>(w)] >= 0) {
                    const P2D& x = positions[static_cast<size_t>(w)];
                    const int c = cellY(x.y) * gridSide + cellX(x.x);
                    cellOf[static_cast<size_t>(w)] = c;
                    placeOf[static_cast<size_t>(w)] = cellEnd[static_cast<size_t>(c)];
                    cellVertices[static_cast<size_t>(cellEnd[static_cast<size_t>(c)]++)] = w;
                }
            }
        }
    }

    bool inUse() const { return gridSide > 0; }

    // Whether inTriangle(w) holds for a kept vertex w but p, v and q in the cells of the box of
    // the triangle (pp, pv, pq): those of other loops, and those of this loop but p, v and q (the
    // walk along the loop from q's successor up to p passes them all).
    template<class InTriangle>
    bool anyKeptInside(const P2D& pp, const P2D& pv, const P2D& pq, int p, int v, int q, double minX, double maxX,
        double minY, double maxY, const std::vector<char>& kept, const InTriangle& inTriangle) const
    {
        bool blocked = false;
        const int x0 = cellX(minX - 1e-6), x1 = cellX(maxX + 1e-6);
        const int y0 = cellY(minY - 1e-6), y1 = cellY(maxY + 1e-6);
        // Row by row, only the cells that come within 1e-5 of the triangle: the thinning along
        // a loop makes long thin triangles whose box covers much of the domain. A triangle with
        // an edge shorter than that takes its whole box (its side tests have a wider band).
        const P2D* corners[3] = { &pp, &pv, &pq };
        const double reach = 1e-5;
        const bool byRow = ::distance(pp, pv) > reach && ::distance(pv, pq) > reach && ::distance(pq, pp) > reach;
        for (int cy = y0; cy <= y1 && !blocked; ++cy) {
            int fromX = x0, toX = x1;
            if (byRow) {
                const double low = gridBox.min.y + cy * cellHeight - reach;
                const double high = gridBox.min.y + (cy + 1) * cellHeight + reach;
                double left = HUGE_VAL, right = -HUGE_VAL;
                for (int k = 0; k < 3; ++k) {
                    const P2D& a = *corners[k];
                    const P2D& b = *corners[(k + 1) % 3];
                    if (a.y >= low && a.y <= high) {
                        left = std::fmin(left, a.x);
                        right = std::fmax(right, a.x);
                    }
                    for (const double y : { low, high }) {
                        if ((a.y - y) * (b.y - y) < 0.0) {
                            const double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
                            left = std::fmin(left, x);
                            right = std::fmax(right, x);
                        }
                    }
                }
                if (left > right)
                    continue;
                fromX = std::max(x0, cellX(left - reach));
                toX = std::min(x1, cellX(right + reach));
            }
            for (int cx = fromX; cx <= toX && !blocked; ++cx) {
                const size_t c = static_cast<size_t>(cy) * gridSide + cx;
                for (int i = cellStart[c]; i < cellEnd[c] && !blocked; ++i) {
                    const int w = cellVertices[static_cast<size_t>(i)];
                    if (kept[static_cast<size_t>(w)] && w != p && w != v && w != q)
                        blocked = inTriangle(w);
                }
            }
        }
        return blocked;
    }

    // A dropped vertex leaves its cell.
    void leave(int w)
    {
        if (gridSide <= 0 || cellOf[static_cast<size_t>(w)] < 0)
            return;
        const size_t c = static_cast<size_t>(cellOf[static_cast<size_t>(w)]);
        const int place = placeOf[static_cast<size_t>(w)];
        const int last = cellVertices[static_cast<size_t>(--cellEnd[c])];
        cellVertices[static_cast<size_t>(place)] = last;
        placeOf[static_cast<size_t>(last)] = place;
        cellOf[static_cast<size_t>(w)] = -1;
    }

private:
    // The same rule files the vertices and finds the cells of a box: any monotone one serves.
    int cellX(double x) const
    {
        const double c = (x - gridBox.min.x) * perWidth;
        return !(c > 0.0) ? 0 : c >= gridSide - 1 ? gridSide - 1 : static_cast<int>(c);
    }
    int cellY(double y) const
    {
        const double c = (y - gridBox.min.y) * perHeight;
        return !(c > 0.0) ? 0 : c >= gridSide - 1 ? gridSide - 1 : static_cast<int>(c);
    }

    BBox2D gridBox;
    int gridSide = 0;
    double cellWidth = 1.0;
    double cellHeight = 1.0;
    double perWidth = 1.0;
    double perHeight = 1.0;
    std::vector<int> cellStart;
    std::vector<int> cellEnd;
    std::vector<int> cellVertices;
    std::vector<int> placeOf;
    std::vector<int> cellOf;
};

// Drops loop vertices in the records' order. A vertex stays when its key is -100 or less, when
// its loop is down to three vertices, when another kept vertex lies in or on the triangle it
// makes with its neighbours, or when dropping it would flip or empty its loop's area. A point
// beyond the triangle's box by more than 1e-6 is outside without locate(), which decides it from
// the same quadrant codes.
void thinLoops(
    const std::vector<Record>& records, LoopLinks& links, const std::vector<P2D>& positions, VertexCells& cells)
{
    const int n = static_cast<int>(positions.size());
    const std::vector<int>& loopOf = links.loopOf;
    std::vector<int>& next = links.next;
    std::vector<int>& prev = links.prev;
    std::vector<char>& kept = links.kept;
    std::vector<int>& remaining = links.remaining;
    std::vector<double>& area = links.area;
    for (const Record& r : records) {
        const int loop = r.loop;
        if (r.key <= -100.0 || remaining[static_cast<size_t>(loop)] < 4)
            continue;
        const int v = r.vertex;
        const int p = prev[static_cast<size_t>(v)];
        const int q = next[static_cast<size_t>(v)];
        // Beside an unset position of its loop the vertex has no triangle to test; it stays.
        if (p < 0 || q < 0)
            continue;
        const P2D& pp = positions[static_cast<size_t>(p)];
        const P2D& pv = positions[static_cast<size_t>(v)];
        const P2D& pq = positions[static_cast<size_t>(q)];
        const Tr2D T(pp, pv, pq);
        const double minX = std::min(pp.x, std::min(pv.x, pq.x));
        const double maxX = std::max(pp.x, std::max(pv.x, pq.x));
        const double minY = std::min(pp.y, std::min(pv.y, pq.y));
        const double maxY = std::max(pp.y, std::max(pv.y, pq.y));
        auto inTriangle = [&](int w) {
            const P2D x = w >= 0 && w < n ? positions[static_cast<size_t>(w)] : P2D();
            if (minX - x.x > 1e-6 || maxX - x.x < -1e-6 || minY - x.y > 1e-6 || maxY - x.y < -1e-6)
                return false;
            return T.locate(x) != 0;
        };
        bool blocked = false;
        if (cells.inUse()) {
            blocked = cells.anyKeptInside(pp, pv, pq, p, v, q, minX, maxX, minY, maxY, kept, inTriangle);
        } else {
            // Vertices of other loops, and of this loop from q's successor up to p.
            for (int w = 0; w < n && !blocked; ++w) {
                const int wl = loopOf[static_cast<size_t>(w)];
                if (wl >= 0 && wl != loop && kept[static_cast<size_t>(w)])
                    blocked = inTriangle(w);
            }
            // A loop with an unset position ends the walk there.
            for (int w = next[static_cast<size_t>(q)], steps = 0; !blocked && w != p && w >= 0 && steps < n;
                 w = next[static_cast<size_t>(w)], ++steps)
                blocked = inTriangle(w);
        }
        if (blocked)
            continue;
        const double A = area[static_cast<size_t>(loop)];
        const double t = T.area();
        if ((A - t) * A < 1e-6)
            continue;
        area[static_cast<size_t>(loop)] = A - t;
        --remaining[static_cast<size_t>(loop)];
        next[static_cast<size_t>(p)] = q;
        prev[static_cast<size_t>(q)] = p;
        kept[static_cast<size_t>(v)] = 0;
        cells.leave(v);
    }
}

} // namespace

ConstrDelMesh2D* PolygonalDomain2D::triangulate(int orientation_, int16_t method)
{
    if (!checkLoops())
        return nullptr;
    switch (method) {
    case CONSTRAINED_DELAUNAY:
    case CONSTRAINED_DELAUNAY_QUADTREE:
        return triangulateDelaunay(method);
    case ADVANCING_FRONT_GRID:
    case ADVANCING_FRONT_MATRIX:
        return triangulateFront(orientation_, method);
    case PLANE_SWEEP:
        reportError(4, where, "No planesweep algorithm for polygon triangulation available");
        return nullptr;
    case DELAUNAY_WALL:
        reportError(4, where, "No Delaunay wall algorithm for polygon triangulation available");
        return nullptr;
    default:
        reportError(4, where, "Triangulation method undefined");
        return nullptr;
    }
}

ConstrDelMesh2D* PolygonalDomain2D::triangulateDelaunay(int method)
{
    if (!vertexArray)
        return nullptr;
    const BBox2D box = getBBox();
    return triangulateLoops(*vertexArray, elements, method == CONSTRAINED_DELAUNAY_QUADTREE ? &box : nullptr);
}

ConstrDelMesh2D* PolygonalDomain2D::triangulateFront(int o, int method)
{
    if (!vertexArray)
        return nullptr;
    std::unique_ptr<TriangulateStructure2D> s;
    if (method == ADVANCING_FRONT_GRID)
        s.reset(new TriangulateGrid2D(*this, TriangulateStructure2D::LOOPS));
    else
        s.reset(new TriangulateMatrix2D(*this, TriangulateStructure2D::LOOPS));

    std::unique_ptr<ConstrDelMesh2D> result(new ConstrDelMesh2D());
    result->setVertexArray(new GrVertexArray(*vertexArray));
    if (!copyBorderPolygons(*this, o, *s, *result))
        return nullptr;

    PtrQueue main;
    PtrQueue holes;
    if (getNumElements() > 0 && getElement(0)->getNumVertices() > 0)
        main.append(s->getNode(getElement(0)->getVertex(0)));
    for (int i = 1; i < getNumElements(); ++i) {
        if (getElement(i)->getNumVertices() > 0)
            holes.append(s->getNode(getElement(i)->getVertex(0)));
    }
    AdvancingFront front(*s, *result, o);
    if (!front.joinHoles(holes, main))
        return nullptr;
    s->loopMode = 1;
    if (!front.closeLoops(main))
        return nullptr;
    front.handOver();
    result->setOrientation(o);
    result->setWalkFlag(0);
    return result.release();
}

ConstrDelMesh2D* PolygonalDomain2D::triangulateReduced()
{
    if (!vertexArray)
        return nullptr;
    const int n = vertexArray->getCount();
    const int loops = getNumElements();
    LoopLinks links = linkLoops(*this, *vertexArray);
    const std::vector<Record> records = thinningOrder(links, *vertexArray);
    // Every vertex is tested against the triangle of every candidate: the positions are read once
    // (with the test of the box below, bench/polygon_triangulation: 45 ms -> 11 ms).
    std::vector<P2D> positions(static_cast<size_t>(n));
    for (int w = 0; w < n; ++w)
        positions[static_cast<size_t>(w)] = vertexArray->getPoint2(w);
    VertexCells cells(positions, links.loopOf, eachVertexOnce(*this, n));
    thinLoops(records, links, positions, cells);

    const std::vector<char>& kept = links.kept;
    const std::vector<int>& remaining = links.remaining;
    PolygonalDomain2D reduced;
    reduced.setVertexArray(new GrVertexArray(*vertexArray));
    for (int i = 0; i < loops; ++i) {
        const MeshEl* loop = getElement(i);
        const int index = reduced.addLoop(remaining[static_cast<size_t>(i)]);
        int position = 0;
        for (int k = 0; k < loop->getNumVertices(); ++k) {
            const int v = loop->getVertex(k);
            if (v >= 0 && v < n && kept[static_cast<size_t>(v)])
                reduced.setLoopVertex(index, position++, v);
        }
    }
    return reduced.triangulate(2, ADVANCING_FRONT_GRID);
}
