// Removal of vertices from a Delaunay mesh, and the constrained-edge steps that removal needs.
#include "geometry/base/ErrorReporting.h"
#include "geometry/base/Tr2D.h"
#include "geometry/containers/VertexQuadtreeGrid.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl3.h"
#include "geometry/meshes/MeshElN.h"
#include "geometry/triangulation/DelaunayMesh2D.h"

#include <deque>
#include <vector>

namespace {

const char* const removeWhere = "DelaunayMesh2D::removePoint()";

void emptyList(PtrArray& list)
{
    while (list.getCount() > 0)
        list.remove(list.getCount() - 1);
}

// The start vertex of a link edge: the outer element's vertex at its edge index.
int linkStart(const PtrArray& borderEdges, int i)
{
    // A link edge's info names the element outside the star and the edge's index there. Edge k
    // runs from corner k to corner k + 1, and the outer element runs it the opposite way to the
    // star triangle.
    const NeighbourInfo* info = static_cast<const NeighbourInfo*>(borderEdges.at(i));
    return info->element->getVertex(info->edge);
}

// Wraps by the outer element's own vertex count, since around an interior vertex that element may
// be the border polygon: edge 5 of a polygon with 6 vertices ends at vertex 0.
int linkEnd(const PtrArray& borderEdges, int i)
{
    const NeighbourInfo* info = static_cast<const NeighbourInfo*>(borderEdges.at(i));
    return info->element->getVertex((info->edge + 1) % info->element->getNumVertices());
}

} // namespace

// Works in stages: find a triangle at v, walk once around v to classify it, collect its star and
// link edges, then let fillBorderHole or fillInteriorHole retriangulate. The refusals come before
// the filling, so they leave the elements as they were; the two lists, however, are emptied even
// then.
int DelaunayMesh2D::removePoint(int v, PtrArray* created, PtrArray* removed, MeshEl* hint)
{
    PtrArray ownCreated, ownRemoved;
    PtrArray& made = created ? *created : ownCreated;
    PtrArray& gone = removed ? *removed : ownRemoved;
    emptyList(made);
    emptyList(gone);
    made.setGrowthStep(20);
    gone.setGrowthStep(20);

    MeshEl* t = nullptr;
    int i = -1;
    // With a vertex map, a missing, deleted or border entry leads straight to the error below; the
    // search by location serves meshes without a map.
    if (vertexElements) {
        t = static_cast<MeshEl*>(vertexElements->at(v));
        if (t && (t->deleted || t->border))
            t = nullptr;
        i = t ? t->findVertex(v) : -1;
    } else if (vertexArray && v >= 0 && v < vertexArray->getCount()) {
        const MeshLocation location = getSurroundingEl(vertexArray->getPoint2(v), hint);
        // The index is compared as well as the place, so a v whose point coincides with a mesh
        // vertex of another index is not taken for that vertex.
        if (location.kind == MeshLocation::ON_VERTEX && location.element && !location.element->border
            && location.element->getVertex(location.localIndex) == v) {
            t = location.element;
            i = location.localIndex;
        }
    }
    if (!t || i < 0) {
        reportError(4, removeWhere, "Vertex does not belong to triangulation");
        return 0;
    }

    // Walk once around v.
    MeshCavity cavity(MeshCavity::REMOVAL);
    MeshEl* e = t;
    int leaving = i;
    // Bounds the walk, so that inconsistent neighbour links end in an error instead of an endless
    // loop.
    const long long limit = 2LL * elements.getCount() + 10;
    long long steps = 0;
    do {
        NeighbourInfo info;
        e->getNeighbourInfo(info, leaving);
        MeshEl* n = info.element;
        if (!n || ++steps > limit) {
            reportError(4, removeWhere, "Vertex does not belong to triangulation");
            return 0;
        }
        // The hull edge just reached ends at v, so the polygon's following edge starts at v.
        // Crossing that one enters the star again from its other end. The continue still tests e
        // != t, so the walk can finish here too.
        if (n->border) {
            const int nc = n->getNumVertices();
            cavity.borderElement = n;
            cavity.firstBorderEdge = info.edge;
            cavity.lastBorderEdge = (info.edge + 1) % nc;
            cavity.borderEdgeCount = 2;
            if (info.constrained)
                cavity.constrainedFrom = 1;
            // Continue with the border polygon's next edge, into the triangle behind it.
            NeighbourInfo out;
            n->getNeighbourInfo(out, cavity.lastBorderEdge);
            if (!out.element) {
                reportError(4, removeWhere, "Vertex does not belong to triangulation");
                return 0;
            }
            if (out.constrained)
                cavity.constrainedTo = 1;
            e = out.element;
            leaving = (out.edge + 1) % e->getNumVertices();
            continue;
        }
        // An inner constrained edge at v hands the whole job over. Nothing but the two lists has
        // been touched by then, and they are not passed on, so they stay empty. Constrained hull
        // edges do not come here; they are noted in the cavity above.
        if (info.constrained && !e->border)
            return removePointOnConstrEdge(v);
        e = n;
        // The shared edge runs towards v in the neighbour, so v is the corner after it. Entered
        // through edge 2 of a triangle, v is at corner 0 and edge 0 is the next to cross.
        leaving = (info.edge + 1) % n->getNumVertices();
    } while (e != t);

    MeshEl* b = cavity.borderElement;
    if (b && b->getNumVertices() <= 3)
        return -1;

    // Collect the star and its link edges.
    if (b) {
        NeighbourInfo out;
        b->getNeighbourInfo(out, cavity.lastBorderEdge);
        e = out.element;
        int entered = out.edge;
        for (steps = 0; steps <= limit; ++steps) {
            cavity.elements.append(e);
            // v is at corner entered + 1, so the edge opposite to it is entered + 2. With entered
            // 0, v is corner 1 and the link edge is 2.
            cavity.borderEdges.append(e->getNeighbourInfoPtr((entered + 2) % 3));
            NeighbourInfo next;
            e->getNeighbourInfo(next, (entered + 1) % 3);
            if (next.element == b)
                break;
            e = next.element;
            entered = next.edge;
        }
    } else {
        // Starts with the neighbour of t, so t itself comes last and closes the ring.
        NeighbourInfo next;
        t->getNeighbourInfo(next, i);
        for (steps = 0; steps <= limit; ++steps) {
            e = next.element;
            const int entered = next.edge;
            cavity.elements.append(e);
            cavity.borderEdges.append(e->getNeighbourInfoPtr((entered + 2) % 3));
            if (e == t)
                break;
            e->getNeighbourInfo(next, (entered + 1) % 3);
        }
    }
    const int m = cavity.borderEdges.getCount();
    for (int k = 0; k < m; ++k) {
        const NeighbourInfo* info = static_cast<const NeighbourInfo*>(cavity.borderEdges.at(k));
        if (!info->element || (b && info->element->border)) {
            // A star triangle with a second hull edge: the border cannot be rebuilt by clipping.
            reportError(4, removeWhere, "Cannot remove point!");
            return 0;
        }
    }
    // A link vertex that is already on the border must not lie in the triangle of v and its two
    // hull neighbours, or the new border could pass through it twice. k starts at 1 because link
    // vertex 0 is the hull neighbour itself.
    if (b) {
        const P2D prev = pointOf(b->getVertex(cavity.firstBorderEdge));
        const P2D next = pointOf(b->getVertex((cavity.lastBorderEdge + 1) % b->getNumVertices()));
        const Tr2D q(prev, pointOf(v), next);
        for (int k = 1; k < m; ++k) {
            const int w = linkStart(cavity.borderEdges, k);
            if (findBorderElementAt(w, static_cast<MeshEl*>(cavity.elements.at(k))) && q.locate(pointOf(w)) != 0) {
                reportError(4, removeWhere, "Cannot remove point!");
                return 0;
            }
        }
    }

    if (b)
        fillBorderHole(cavity, made, gone);
    else
        fillInteriorHole(cavity, made, gone);
    // The fill methods only create and link the triangles; here they join the element list and the
    // vertex map, replacing map entries that may still name the old star.
    for (int k = 0; k < made.getCount(); ++k) {
        MeshEl* n = static_cast<MeshEl*>(made.at(k));
        elements.append(n);
        enterVertexElements(n);
    }
    // Removals count towards the compaction interval as insertions do.
    ++insertionCounter;
    if (vertexElements && v < vertexElements->getCount())
        vertexElements->set(v, nullptr);
    if (vertexQuadtree && quadtreeHolds(v))
        vertexQuadtree->removeVertex(*vertexArray, v);
    if (compactionInterval > 0 && insertionCounter > compactionInterval)
        compact();
    // Marked after filling and compaction, so both run before this method sets the flag on the old
    // star.
    for (int k = 0; k < gone.getCount(); ++k)
        static_cast<MeshEl*>(gone.at(k))->deleted = 1;
    return 1;
}

// Fills the closed link polygon by recursive splitting, done with a queue: each triangle stands on
// a base edge, gets its apex from the link vertices behind it, and leaves up to two smaller
// polygons. With n = 5, base (1, 0) and apex 3 leave bases (1, 3) and (3, 0), which take apexes 2
// and 4: three triangles, n - 2.
int DelaunayMesh2D::fillInteriorHole(MeshCavity& cavity, PtrArray& created, PtrArray& removed)
{
    if (cavity.kind != MeshCavity::REMOVAL)
        return 0;
    const int n = cavity.borderEdges.getCount();
    std::vector<int> c(static_cast<size_t>(n));
    std::vector<NeighbourInfo> link(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        c[static_cast<size_t>(k)] = linkStart(cavity.borderEdges, k);
        link[static_cast<size_t>(k)] = *static_cast<NeighbourInfo*>(cavity.borderEdges.at(k));
    }
    for (int k = 0; k < cavity.elements.getCount(); ++k)
        removed.append(cavity.elements.at(k));
    // The link runs against the mesh's orientation, so a base goes from the higher end to the
    // lower, here from c[1] to c[0], and the apex must lie on this side of it.
    const int wanted = orientation == 1 ? 1 : -1;
    auto P = [&](int k) { return pointOf(c[static_cast<size_t>(((k % n) + n) % n)]); };

    struct Pending {
        MeshEl3* triangle;
        int i;
        int j;
    };
    std::deque<Pending> queue;
    // The third corner is a placeholder until the triangle leaves the queue.
    MeshEl3* first = createMeshEl3(c[1 % n], c[0], c[0]);
    if (!first)
        return 0;
    first->orientation = orientation;
    first->setNeighbour(0, link[0]);
    queue.push_back({ first, 1 % n, 0 });
    created.append(first);
    int made = 1;
    while (!queue.empty()) {
        const Pending w = queue.front();
        queue.pop_front();
        const int i = w.i, j = w.j;
        // Candidates i+1 .. j-1 (mod n).
        int apex = -1;
        int fallback = -1;
        for (int k = (i + 1) % n; k != j; k = (k + 1) % n) {
            if (fallback < 0)
                fallback = k;
            const int s = side(P(i), P(j), P(k));
            if (apex < 0) {
                if (s == wanted)
                    apex = k;
                continue;
            }
            // A candidate strictly inside the current circle takes over as apex. One exactly on
            // the circle does not, so among cocircular points the earlier stays.
            if (s == wanted && Tr2D(P(i), P(j), P(apex), orientation).inCircle(P(k)) == 1)
                apex = k;
        }
        // No candidate lies on the wanted side, as can happen with collinear points; taking the
        // first one still closes the polygon.
        if (apex < 0)
            apex = fallback;
        MeshEl3* t = w.triangle;
        t->vertices[2] = c[static_cast<size_t>(apex)];
        // Edge 2 runs from the apex back to i. If the two are neighbours on the link it is an old
        // link edge, otherwise it becomes the base of a new triangle over the vertices between
        // them. Edge 1, from j to the apex, is treated likewise below.
        if (apex == (i + 1) % n) {
            t->setNeighbour(2, link[static_cast<size_t>(i)]);
        } else if (made < n - 2) {
            MeshEl3* a = createMeshEl3(c[static_cast<size_t>(i)], c[static_cast<size_t>(apex)], 0);
            a->orientation = orientation;
            a->setNeighbour(0, NeighbourInfo { t, 2, 0 });
            queue.push_back({ a, i, apex });
            created.append(a);
            ++made;
        }
        if (j == (apex + 1) % n) {
            t->setNeighbour(1, link[static_cast<size_t>(apex)]);
        } else if (made < n - 2) {
            MeshEl3* a = createMeshEl3(c[static_cast<size_t>(apex)], c[static_cast<size_t>(j)], 0);
            a->orientation = orientation;
            a->setNeighbour(0, NeighbourInfo { t, 1, 0 });
            queue.push_back({ a, apex, j });
            created.append(a);
            ++made;
        }
    }
    return 1;
}

// Clips ears off the open chain of link vertices until a pass finds none, then builds a new border
// polygon along what remains. Each ear takes one vertex off the chain, so at most m - 1 are cut.
int DelaunayMesh2D::fillBorderHole(MeshCavity& cavity, PtrArray& created, PtrArray& removed)
{
    const int m = cavity.borderEdges.getCount();
    std::vector<int> c(static_cast<size_t>(m) + 1);
    std::vector<NeighbourInfo> chain(static_cast<size_t>(m));
    for (int k = 0; k < m; ++k) {
        c[static_cast<size_t>(k)] = linkStart(cavity.borderEdges, k);
        chain[static_cast<size_t>(k)] = *static_cast<NeighbourInfo*>(cavity.borderEdges.at(k));
    }
    c[static_cast<size_t>(m)] = linkEnd(cavity.borderEdges, m - 1);
    for (int k = 0; k < cavity.elements.getCount(); ++k)
        removed.append(cavity.elements.at(k));
    // prevOf/nextOf link the alive chain vertices; chain[k] is the edge from alive vertex k to its
    // next alive vertex.
    std::vector<int> prevOf(static_cast<size_t>(m) + 1), nextOf(static_cast<size_t>(m) + 1);
    for (int k = 0; k <= m; ++k) {
        prevOf[static_cast<size_t>(k)] = k - 1;
        nextOf[static_cast<size_t>(k)] = k + 1;
    }
    const int convex = orientation == 1 ? -1 : 1;
    auto P = [&](int k) { return pointOf(c[static_cast<size_t>(k)]); };
    int cut = 0;
    for (bool found = true; found;) {
        found = false;
        for (int j = nextOf[0]; j < m; j = nextOf[static_cast<size_t>(j)]) {
            const int prev = prevOf[static_cast<size_t>(j)];
            const int next = nextOf[static_cast<size_t>(j)];
            // The strict comparison also passes over collinear corners, so no flat triangle is
            // made.
            if (side(P(j), P(next), P(prev)) != convex)
                continue;
            const Tr2D circle(P(j), P(prev), P(next), orientation);
            bool empty = true;
            for (int k = 0; k <= m && empty; k = nextOf[static_cast<size_t>(k)]) {
                // Tested against the chain vertices still alive; a point on the circle does not
                // block the ear.
                if (k != j && k != prev && k != next && circle.inCircle(P(k)) == 1)
                    empty = false;
            }
            if (!empty)
                continue;
            MeshEl3* t
                = createMeshEl3(c[static_cast<size_t>(j)], c[static_cast<size_t>(prev)], c[static_cast<size_t>(next)]);
            if (!t)
                return 0;
            t->orientation = orientation;
            t->setNeighbour(0, chain[static_cast<size_t>(prev)]);
            t->setNeighbour(2, chain[static_cast<size_t>(j)]);
            // The ear's edge 1 replaces both clipped edges in the chain, so a later ear or the new
            // border links to it. The search then starts over, since the neighbours of j now have
            // other corners.
            chain[static_cast<size_t>(prev)] = NeighbourInfo { t, 1, 0 };
            nextOf[static_cast<size_t>(prev)] = next;
            prevOf[static_cast<size_t>(next)] = prev;
            created.append(t);
            ++cut;
            found = true;
            break;
        }
    }

    MeshEl* b = cavity.borderElement;
    const int bn = b->getNumVertices();
    // The old polygon keeps bn - 2 edges, those not touching v, and the chain adds m - cut. With
    // bn = 6, m = 3 and one ear, that gives 6 + 3 - 1 - 2 = 6.
    MeshElN* nb = createMeshElN(bn + m - cut - 2);
    if (!nb)
        return 0;
    nb->border = 1;
    nb->orientation = b->orientation;
    // The new hull edges are constrained only if both hull edges at v were; this overrides the
    // flag carried by the chain.
    const short flag = (cavity.constrainedFrom == 1 && cavity.constrainedTo == 1) ? 1 : 0;
    int j = 0;
    for (int k = (cavity.lastBorderEdge + 1) % bn; k != cavity.firstBorderEdge; k = (k + 1) % bn, ++j) {
        NeighbourInfo info;
        b->getNeighbourInfo(info, k);
        nb->setVertex(j, b->getVertex(k));
        nb->setNeighbour(j, info);
    }
    // Backwards, because the border polygon runs from the hull vertex before v, c[m], to the one
    // after it, c[0]. The edge from k to prevOf[k] is stored under its lower end.
    for (int k = m; k > 0; k = prevOf[static_cast<size_t>(k)], ++j) {
        NeighbourInfo info = chain[static_cast<size_t>(prevOf[static_cast<size_t>(k)])];
        info.constrained = flag;
        nb->setVertex(j, c[static_cast<size_t>(k)]);
        nb->setNeighbour(j, info);
        if (vertexElements)
            vertexElements->set(c[static_cast<size_t>(k)], info.element);
    }
    // The loop stops before c[0], whose map entry may also still name an old star triangle.
    if (vertexElements)
        vertexElements->set(c[0], chain[0].element);
    // The old polygon goes only after its vertices and neighbours have been copied; from here on,
    // pointers to it, such as the caller's, must not be used.
    borderElements.removePtr(b);
    deleteElement(b);
    borderElements.append(nb);
    cavity.borderElement = nb;
    return 1;
}
