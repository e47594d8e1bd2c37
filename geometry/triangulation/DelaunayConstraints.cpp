// The constrained-edge steps of vertex removal: dissolving a constrained edge and forcing one.
#include "geometry/base/ErrorReporting.h"
#include "geometry/base/Tr2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl3.h"
#include "geometry/triangulation/DelaunayMesh2D.h"

#include <vector>

// Removes a vertex lying on a straight run of two constrained edges, and frees a constrained edge
// between two given points. The removal finds the far ends of both edges, checks that they are
// collinear with the vertex, frees the two halves through unconstrainEdge, takes the vertex out
// and forces a single edge between the ends. unconstrainEdge clears the mark and then flips edges
// outwards from there, driven by a work stack. Flipped triangles are at first only flagged as
// deleted, because stack entries may still point to them.
int DelaunayMesh2D::removePointOnConstrEdge(int v)
{
    const char* where = "Delaunay2D::removePointOnConstrEdge";
    PtrArray around;
    getElementsAroundVertex(around, v, nullptr);
    std::vector<P2D> records;
    for (int i = 0; i < around.getCount(); ++i) {
        MeshEl* e = static_cast<MeshEl*>(around.at(i));
        const int k = e->findVertex(v);
        NeighbourInfo leaving, entering;
        e->getNeighbourInfo(leaving, k);
        e->getNeighbourInfo(entering, (k + 2) % 3);
        if (leaving.constrained)
            records.push_back(vertexPoint(e, k + 1));
        else if (entering.constrained)
            records.push_back(vertexPoint(e, k + 2));
        if (records.size() > 4)
            break;
    }
    // Each constrained edge inside the mesh is met twice, leaving v in one triangle and entering
    // it in the neighbouring one. Two such edges therefore give four records, and another count
    // means that v is not a plain point between two halves.
    if (records.size() != 4) {
        reportError(4, where, "cannot remove point (1) !");
        return 0;
    }
    const P2D q = records[0];
    // Each end occurs twice, so one of the next two records must differ from the first: q, r, r, q
    // gives records[1], and q, q, r, r gives records[2].
    const P2D r = records[1] != q ? records[1] : records[2];
    const P2D p = pointOf(v);
    if (side(q, r, p) != 0) {
        reportError(4, where, "cannot remove point (2) !");
        return 0;
    }
    if (!unconstrainEdge(q, p) || !unconstrainEdge(p, r))
        return 0;
    if (removePoint(v) != 1)
        return 0;
    // The ends are looked up again by position, since the triangles seen before the removal may be
    // gone.
    const MeshLocation lq = getSurroundingEl(q, nullptr);
    const MeshLocation lr = getSurroundingEl(r, nullptr);
    if (lq.kind != MeshLocation::ON_VERTEX || lr.kind != MeshLocation::ON_VERTEX)
        return 0;
    return insertEdge(lq.element->getVertex(lq.localIndex), lr.element->getVertex(lr.localIndex));
}

int DelaunayMesh2D::unconstrainEdge(const P2D& a, const P2D& b, const MeshLocation* locationOfA)
{
    MeshLocation location = locationOfA ? *locationOfA : getSurroundingEl(a, nullptr);
    if (location.kind != MeshLocation::ON_VERTEX || !location.element)
        return 0;
    const int u = location.element->getVertex(location.localIndex);
    PtrArray around;
    getElementsAroundVertex(around, u, location.element->border ? nullptr : location.element);
    MeshEl* h = nullptr;
    int edge = -1;
    for (int i = 0; i < around.getCount() && !h; ++i) {
        MeshEl* e = static_cast<MeshEl*>(around.at(i));
        const int k = e->findVertex(u);
        if (vertexPoint(e, k + 1) == b) {
            h = e;
            edge = k;
        } else if (vertexPoint(e, k + 2) == b) {
            h = e;
            edge = (k + 2) % 3;
        }
    }
    // No triangle at this vertex has an edge to b, so there is nothing to free; this counts as
    // success.
    if (!h)
        return 1;
    h->setConstrained(edge, 0);

    // The edge was forced; now that it is free, flip edges until every one is locally Delaunay.
    std::vector<std::pair<MeshEl*, int>> work { { h, edge } };
    std::vector<MeshEl*> made;
    int flips = 0;
    const int limit = 4 * elements.getCount() + 16;
    while (!work.empty() && flips < limit) {
        MeshEl* x = work.back().first;
        const int g = work.back().second;
        work.pop_back();
        if (x->deleted)
            continue;
        NeighbourInfo across;
        x->getNeighbourInfo(across, g);
        MeshEl* y = across.element;
        if (!y || y->border || y->deleted || across.constrained)
            continue;
        const int f = across.edge;
        const P2D opposite = vertexPoint(y, f + 2);
        // A point strictly inside the circle across the shared edge also means that the two
        // triangles form a convex quadrilateral, so the other diagonal lies within it. Any other
        // result, such as a cocircular point, leaves the edge alone, which keeps ties from
        // flipping back and forth.
        if (inCircleOf(x, opposite) != 1)
            continue;
        // Replace x and y by the two triangles of the other diagonal.
        const int xa = x->getVertex(g), xb = x->getVertex((g + 1) % 3), xk = x->getVertex((g + 2) % 3);
        const int yk = y->getVertex((f + 2) % 3);
        // The four outer links are copied before any relinking, because the new triangles take
        // them over.
        NeighbourInfo xOut1, xOut2, yOut1, yOut2;
        x->getNeighbourInfo(xOut1, (g + 1) % 3); // xb -> xk
        x->getNeighbourInfo(xOut2, (g + 2) % 3); // xk -> xa
        y->getNeighbourInfo(yOut1, (f + 1) % 3); // xa -> yk
        y->getNeighbourInfo(yOut2, (f + 2) % 3); // yk -> xb
        MeshEl3* s = createMeshEl3(xk, xa, yk);
        MeshEl3* t = createMeshEl3(yk, xb, xk);
        if (!s || !t) {
            delete s;
            delete t;
            break;
        }
        s->orientation = t->orientation = orientation;
        s->setNeighbour(0, xOut2);
        s->setNeighbour(1, yOut1);
        s->setNeighbour(2, NeighbourInfo { t, 2, 0 });
        t->setNeighbour(0, yOut2);
        t->setNeighbour(1, xOut1);
        x->deleted = y->deleted = 1;
        elements.append(s);
        elements.append(t);
        made.push_back(s);
        made.push_back(t);
        enterVertexElements(s);
        enterVertexElements(t);
        // Only the four outer edges can have lost the Delaunay property; edge 2, the new diagonal,
        // has just been chosen by the circle test.
        for (auto [e, k] : { std::pair<MeshEl*, int> { s, 0 }, { s, 1 }, { t, 0 }, { t, 1 } })
            work.push_back({ e, k });
        ++flips;
    }
    // Triangles made and flipped away again within this call go at once.
    for (MeshEl* e : made) {
        if (e->deleted) {
            elements.removePtr(e);
            deleteElement(e);
        }
    }
    if (flips > 0)
        ++insertionCounter;
    return 1;
}
