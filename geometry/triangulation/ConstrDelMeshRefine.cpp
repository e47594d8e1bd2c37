// Refinement of a constrained Delaunay mesh by circumradius, with edge splits.
#include "geometry/base/AffinComb.h"
#include "geometry/base/ErrorReporting.h"
#include "geometry/base/Line2D.h"
#include "geometry/base/LineSegment2D.h"
#include "geometry/base/Tr2D.h"
#include "geometry/containers/VertexQuadtreeGrid.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl3.h"
#include "geometry/meshes/MeshElN.h"
#include "geometry/triangulation/ConstrDelMesh2D.h"
#include "geometry/triangulation/RefineQueue.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

// Refinement keeps a queue of triangles filed by circumradius and works on one at a time: it walks
// to the circumcentre and inserts it there, or splits the constrained or border edge that stopped
// the walk. An insertion empties a cavity, fills it with new triangles and reports both sets, so
// the queue can drop the removed triangles and take in the created ones. After an edge split, a
// further pass removes vertices lying too near the new points and updates the same queue. Replaced
// triangles are only flagged deleted, so their circumradius can still be computed until compact()
// is called at the end of a round.
double ConstrDelMesh2D::circumradius(const MeshEl* t) const
{
    return Tr2D(vertexPoint(t, 0), vertexPoint(t, 1), vertexPoint(t, 2)).getCircumradius();
}

void ConstrDelMesh2D::refine(double h)
{
    if (!vertexArray)
        return;
    // The vertex-to-element table gives clearCrowdingVertices() its start hints for removePoint(),
    // and triangulateEdgeCavity() enters its new triangles in it.
    buildVertexElements();
    compactionInterval = 200;
    RefineQueue queue(h);
    for (int i = 0; i < elements.getCount(); ++i) {
        MeshEl* e = getElement(i);
        // Border polygons are left out because circumradius() reads exactly three corners.
        if (e && !e->deleted && !e->border)
            queue.add(e, circumradius(e));
    }

    int insertions = 0;
    while (!queue.isEmpty()) {
        // A two-point split counts as one insertion, and a failed attempt does not count. Reaching
        // the limit still leads to the final compact(), so the mesh stays usable but may hold
        // triangles above h.
        if (insertions >= maxRefineInsertions) {
            reportError(4, "ConstrDelMesh2D::refine()", "Refinement stopped after %d insertions", insertions);
            break;
        }
        MeshEl* T = queue.takeFirst();
        if (!T || T->deleted)
            continue;
        P2D centre;
        double radius = 0.0;
        Tr2D(vertexPoint(T, 0), vertexPoint(T, 1), vertexPoint(T, 2)).getCircumcircle(centre, radius);

        MeshLocation location = locateByWalk(centre, T, 1);
        P2D points[2];
        int count = 0;
        bool split = false;
        double subEdge = 0.0;
        P2D s, t;
        // A centre that falls on an existing vertex, or is not located at all, gives nothing to
        // insert. The triangle is given up and not queued again, which keeps the loop from
        // retrying it forever.
        if (location.kind == MeshLocation::ON_VERTEX || !location.element) {
            continue;
        } else if (location.kind == MeshLocation::INSIDE || location.kind == MeshLocation::ON_EDGE) {
            points[0] = centre;
            count = 1;
        } else {
            // The walk stopped at a constrained or border edge: split that edge instead.
            MeshEl* E = location.element;
            const int k = location.localIndex;
            s = vertexPoint(E, k);
            t = vertexPoint(E, k + 1);
            const double L = distance(s, t);
            NeighbourInfo near;
            E->getNeighbourInfo(near, k);
            // The split is carried out from the other side of the edge, so a live triangle is
            // needed there. If that side is empty, a border polygon or deleted, the edge stays
            // whole and T is given up.
            if (!near.element || near.element->border || near.element->deleted)
                continue;
            location = MeshLocation(near.element, near.edge, MeshLocation::ON_EDGE);
            split = true;
            // With h = 1 the range is about 3.46 to 4. An edge of length 3.6 is cut into three
            // parts of 1.2, while lengths 3 and 5 fall outside it and are halved into parts of 1.5
            // and 2.5. subEdge keeps the new part length as the crowding distance.
            if (2.0 * std::sqrt(3.0) * h <= L && L < 4.0 * h) {
                points[0] = AffinComb(s, 1.0 / 3.0, t);
                points[1] = AffinComb(s, 2.0 / 3.0, t);
                count = 2;
                subEdge = L / 3.0;
            } else {
                points[0] = AffinComb(s, 0.5, t);
                count = 1;
                subEdge = L / 2.0;
            }
        }

        PtrArray created;
        PtrArray removed;
        // The new points are expected at base and base + 1, the indices handed to the
        // triangulation. Every failure path therefore takes its points back out, the later one
        // first, so that the one-point attempt can use base again.
        const int base = vertexArray->getCount();
        bool done = false;
        if (count == 2) {
            MeshCavity cavity = computeEdgeCavity(points, 2, location);
            if (cavity.kind == MeshCavity::EDGE && vertexArray->AddVert(points[0])) {
                if (vertexArray->AddVert(points[1])) {
                    const int indices[2] = { base, base + 1 };
                    done = triangulateEdgeCavity(points, indices, 2, cavity, &created, &removed) == 1;
                    if (!done)
                        vertexArray->remVertex(base + 1);
                }
                if (!done)
                    vertexArray->remVertex(base);
            }
            // When the two-point split fails, the midpoint is tried instead, and subEdge must grow
            // with it: for a length of 3.6 it goes from 1.2 to 1.8.
            if (!done) {
                points[0] = AffinComb(s, 0.5, t);
                count = 1;
                subEdge = distance(s, t) / 2.0;
            }
        }
        // This serves circumcentres, midpoint splits and the fallback alike; for a split, location
        // already names the edge.
        if (!done) {
            MeshCavity cavity = computeCavity(points[0], location);
            if (cavity.kind != MeshCavity::NONE && vertexArray->AddVert(points[0])) {
                done = triangulateCavity(base, cavity, &created, &removed) == 1;
                if (!done)
                    vertexArray->remVertex(base);
            }
        }
        if (!done)
            continue;
        ++insertions;
        // The quadtree learns of the points only once the triangulation has succeeded, so a failed
        // attempt leaves nothing to undo there.
        if (vertexQuadtree) {
            for (int i = 0; i < count; ++i)
                vertexQuadtree->addVertex(*vertexArray, base + i);
        }
        // The queue is given the circumradius along with the element, so it is computed again from
        // the unchanged corners. This has to come before compact(), while the flagged triangles
        // still exist.
        for (int i = 0; i < removed.getCount(); ++i) {
            MeshEl* e = static_cast<MeshEl*>(removed.at(i));
            queue.remove(e, circumradius(e));
        }
        for (int i = 0; i < created.getCount(); ++i) {
            MeshEl* e = static_cast<MeshEl*>(created.at(i));
            if (!e->deleted)
                queue.add(e, circumradius(e));
        }
        // The new triangles must already be queued here, because removing a crowding vertex may
        // take some of them out again.
        if (split)
            clearCrowdingVertices(created, points, count, subEdge, queue);
        // Compaction waits until the created and removed lists of this round are no longer needed,
        // since both hold bare element pointers.
        if (compactionInterval > 0 && insertionCounter >= compactionInterval)
            compact();
    }
    compact();
}

// Works in two phases: a search over the triangles around the split collects candidate vertices
// without changing the mesh, then each candidate is tested and, if nothing protects it, removed.
// The element numbers are used only in the first phase, so later deletions cannot upset them.
void ConstrDelMesh2D::clearCrowdingVertices(
    const PtrArray& created, const P2D* points, int count, double subEdge, RefineQueue& queue)
{
    // Number the new triangles, then explore outwards from their outer edges as far as edges come
    // closer to a new point than the new sub-edge length.
    std::unordered_map<const MeshEl*, int> number;
    int last = 0;
    for (int i = 0; i < created.getCount(); ++i) {
        const MeshEl* e = static_cast<const MeshEl*>(created.at(i));
        if (!e->deleted)
            number[e] = ++last;
    }
    auto numberOf = [&number](const MeshEl* e) {
        const auto found = number.find(e);
        return found == number.end() ? 0 : found->second;
    };
    auto nearNewPoint = [&](const P2D& p) {
        for (int i = 0; i < count; ++i) {
            if (distance(p, points[i]) < subEdge)
                return true;
        }
        return false;
    };
    std::vector<std::pair<MeshEl*, int>> stack;
    for (int i = 0; i < created.getCount(); ++i) {
        MeshEl* e = static_cast<MeshEl*>(created.at(i));
        if (e->deleted)
            continue;
        // Only edges leading out of the new triangles start the search; edges between two new
        // triangles are skipped. These start edges are taken whatever their distance from the new
        // points.
        for (int k = 0; k < 3; ++k) {
            const MeshEl* n = e->getNeighbour(k);
            if (!n || n->border || numberOf(n) == 0)
                stack.push_back({ e, k });
        }
    }
    std::vector<std::pair<P2D, P2D>> recorded;
    std::vector<int> collected;
    while (!stack.empty()) {
        MeshEl* x = stack.back().first;
        const int k = stack.back().second;
        stack.pop_back();
        NeighbourInfo info;
        x->getNeighbourInfo(info, k);
        MeshEl* n = info.element;
        if (!n)
            continue;
        // Constrained and border edges are noted as obstacles for the visibility test below. The
        // search still goes on across a constrained edge, but ends at a border polygon.
        // Coordinates are stored rather than elements, so the records outlast the removals.
        if (info.constrained || n->border)
            recorded.push_back({ vertexPoint(x, k), vertexPoint(x, k + 1) });
        if (n->border)
            continue;
        const int seen = numberOf(n);
        if (seen == 0) {
            number[n] = ++last;
            // The search entered n through info.edge, so only the other two edges can lead on:
            // entering through edge 2 leaves edges 0 and 1. An edge is followed when at least one
            // of its ends is strictly nearer than subEdge to a new point.
            for (int j = 1; j <= 2; ++j) {
                const int edge = (info.edge + j) % 3;
                if (nearNewPoint(vertexPoint(n, edge)) || nearNewPoint(vertexPoint(n, edge + 1)))
                    stack.push_back({ n, edge });
            }
        } else if (seen > numberOf(x)) {
            // Meeting a triangle that already has a number closes a ring of visited triangles, and
            // the start vertex of the closing edge becomes a candidate. Comparing the numbers
            // accepts the edge from one side only: going from 5 to 9 collects, going from 9 to 5
            // does not.
            collected.push_back(x->getVertex(k));
        }
    }
    // Several rings can yield the same vertex; without this it would be offered for removal again
    // after it had gone.
    std::sort(collected.begin(), collected.end());
    collected.erase(std::unique(collected.begin(), collected.end()), collected.end());

    for (int v : collected) {
        // Vertices on a constrained edge or on the border always stay: removing them would take
        // a piece of a constrained edge or of the border with them.
        PtrArray around;
        getElementsAroundVertex(around, v, nullptr);
        // A vertex with no triangles around it has nothing to retriangulate and is left alone.
        bool keep = around.getCount() == 0;
        for (int i = 0; i < around.getCount() && !keep; ++i) {
            const MeshEl* e = static_cast<const MeshEl*>(around.at(i));
            for (int k = 0; k < 3 && !keep; ++k) {
                NeighbourInfo info;
                e->getNeighbourInfo(info, k);
                if ((e->getVertex(k) == v || e->getVertex((k + 1) % 3) == v)
                    && (info.constrained || !info.element || info.element->border))
                    keep = true;
            }
        }
        // A vertex hidden from the new points behind a recorded edge stays too.
        const P2D p = pointOf(v);
        for (size_t r = 0; r < recorded.size() && !keep; ++r) {
            const LineSegment2D edge(recorded[r].first, recorded[r].second);
            bool crossesAll = true;
            // One and the same edge must block the lines to all new points. If a two-point split
            // has one point in plain view past that edge, the edge does not protect the vertex.
            for (int i = 0; i < count && crossesAll; ++i)
                crossesAll = LineSegment2D(p, points[i]).intersects(edge) != 0;
            keep = crossesAll;
        }
        if (keep)
            continue;
        MeshEl* hint = vertexElements ? static_cast<MeshEl*>(vertexElements->at(v)) : nullptr;
        PtrArray made;
        PtrArray gone;
        // A refused removal leaves the vertex in place and the queue as it was.
        if (removePoint(v, &made, &gone, hint) != 1)
            continue;
        for (int i = 0; i < gone.getCount(); ++i) {
            MeshEl* e = static_cast<MeshEl*>(gone.at(i));
            queue.remove(e, circumradius(e));
        }
        for (int i = 0; i < made.getCount(); ++i) {
            MeshEl* e = static_cast<MeshEl*>(made.at(i));
            if (!e->deleted)
                queue.add(e, circumradius(e));
        }
    }
}

// Merges two sequences, the cavity's outline b and the chain of new points, into a strip of
// triangles. The merge is planned and all elements are allocated before anything is linked, so a 0
// return leaves the mesh as it was. The caller must already have added the points to the vertex
// array under the given indices.
int ConstrDelMesh2D::triangulateEdgeCavity(
    const P2D* points, const int* indices, int count, MeshCavity& cavity, PtrArray* created, PtrArray* removed)
{
    if (cavity.kind != MeshCavity::EDGE || count < 1 || cavity.borderEdges.getCount() == 0)
        return 0;
    const int m = cavity.borderEdges.getCount();
    std::vector<int> b(static_cast<size_t>(m) + 1);
    std::vector<NeighbourInfo> link(static_cast<size_t>(m));
    for (int k = 0; k < m; ++k) {
        const NeighbourInfo* info = static_cast<const NeighbourInfo*>(cavity.borderEdges.at(k));
        // Cavity edges are described by the element outside them, so b follows that element's
        // direction and the new triangles must run along them the opposite way. The links are
        // copied because they are attached to the new triangles later.
        b[static_cast<size_t>(k)] = info->element->getVertex(info->edge);
        link[static_cast<size_t>(k)] = *info;
    }
    {
        const NeighbourInfo& lastInfo = link[static_cast<size_t>(m - 1)];
        // The outer element can be a border polygon with more than three corners, so the
        // wrap-around uses its own vertex count.
        b[static_cast<size_t>(m)]
            = lastInfo.element->getVertex((lastInfo.edge + 1) % lastInfo.element->getNumVertices());
    }
    MeshEl* border = cavity.borderElement;

    // The chain of new points, nearest to b[0] first; round both of its sides for an inner edge.
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[static_cast<size_t>(i)] = i;
    const P2D b0 = pointOf(b[0]);
    std::stable_sort(
        order.begin(), order.end(), [&](int x, int y) { return distance(points[x], b0) < distance(points[y], b0); });
    std::vector<int> chain(order);
    // An inner edge needs the chain closed: points 0, 1 become 0, 1, 0, and a single point stays
    // as it is. On the border only one side is filled, so the chain stays 0, 1.
    if (!border) {
        for (int i = count - 2; i >= 0; --i)
            chain.push_back(order[static_cast<size_t>(i)]);
    }
    const int L = static_cast<int>(chain.size());
    auto CV = [&](int w) { return indices[chain[static_cast<size_t>(w)]]; };
    auto CP = [&](int w) { return points[chain[static_cast<size_t>(w)]]; };
    auto BP = [&](int i) { return pointOf(b[static_cast<size_t>(i)]); };
    const int wanted = orientation == 1 ? -1 : 1;

    // Plan the merge of border and chain: true advances the chain.
    std::vector<bool> steps;
    // Each step makes one triangle, giving m + L - 1 in total. An inner edge with six outline
    // edges and two new points has L = 3 and gets 8 triangles; with one point it gets 6.
    for (int i = 0, w = 0; i < m || w < L - 1;) {
        bool advanceChain;
        if (i >= m) {
            advanceChain = true;
        } else if (w >= L - 1) {
            advanceChain = false;
        } else {
            const Line2D segment(CP(w), BP(i));
            const int sideBorder = segment.side(BP(i + 1));
            const int sideChain = segment.side(CP(w + 1));
            // A border step is possible only if the next outline point lies on the wanted side of
            // the current segment; otherwise its triangle would be flipped or flat, so the chain
            // advances.
            if (sideBorder != wanted) {
                advanceChain = true;
            } else if (sideChain == wanted) {
                // Both steps are possible here, so the circle test decides: the chain advances
                // when its next point conflicts with the circumcircle of the border-step triangle,
                // which keeps the strip close to Delaunay.
                const int in = Tr2D(BP(i + 1), BP(i), CP(w), orientation).inCircle(CP(w + 1));
                advanceChain = in == 1 || in == 2;
            } else {
                advanceChain = false;
            }
        }
        steps.push_back(advanceChain);
        if (advanceChain)
            ++w;
        else
            ++i;
    }

    std::vector<MeshEl3*> made;
    for (size_t k = 0; k < steps.size(); ++k) {
        MeshEl3* tri = createMeshEl3(0, 0, 0);
        if (!tri) {
            for (MeshEl3* e : made)
                delete e;
            return 0;
        }
        tri->orientation = orientation;
        made.push_back(tri);
    }
    MeshElN* newBorder = nullptr;
    if (border) {
        // The split edge goes and count + 1 edges come in. A four-sided border with one edge split
        // at two points gets 4 + 2 - 1 + 1 = 6 vertices.
        newBorder = createMeshElN(border->getNumVertices() + count - cavity.borderEdgeCount + 1);
        if (!newBorder) {
            for (MeshEl3* e : made)
                delete e;
            return 0;
        }
    }

    // Consecutive triangles share the segment from the current chain point to the current border
    // point: a border step enters through its edge 1 and leaves through 2, a chain step the reverse.
    std::vector<std::pair<MeshEl3*, int>> chainEdges;
    MeshEl3* previous = nullptr;
    int previousOut = -1;
    int firstIn = -1;
    for (int k = 0, i = 0, w = 0; k < static_cast<int>(steps.size()); ++k) {
        MeshEl3* tri = made[static_cast<size_t>(k)];
        int in, out;
        if (steps[static_cast<size_t>(k)]) {
            // Edge 0 lies on the chain and has no partner yet; chainEdges keeps it in chain order
            // so it can be linked to the border polygon or to the opposite side of the chain.
            tri->vertices[0] = CV(w);
            tri->vertices[1] = CV(w + 1);
            tri->vertices[2] = b[static_cast<size_t>(i)];
            chainEdges.push_back({ tri, 0 });
            in = 2;
            out = 1;
            ++w;
        } else {
            // Edge 0 is the outline edge, running against the outer element's direction, and takes
            // over the link saved from the cavity.
            tri->vertices[0] = b[static_cast<size_t>(i) + 1];
            tri->vertices[1] = b[static_cast<size_t>(i)];
            tri->vertices[2] = CV(w);
            tri->setNeighbour(0, link[static_cast<size_t>(i)]);
            in = 1;
            out = 2;
            ++i;
        }
        if (previous)
            tri->setNeighbour(in, NeighbourInfo { previous, previousOut, 0 });
        else
            firstIn = in;
        previous = tri;
        previousOut = out;
    }
    MeshEl3* first = made.front();
    MeshEl3* last = made.back();

    if (border) {
        // The chain replaces the split edge in the border polygon.
        const int bn = border->getNumVertices();
        const int f = cavity.firstBorderEdge;
        int j = 0;
        // The polygon runs against the chain, so the chain goes in backwards, followed by the old
        // vertices from f + 1 round to f. For corners A, B, C, D with f = 1 and chain p, q
        // starting near C, the result is q, p, C, D, A, B.
        for (int w = L - 1; w >= 0; --w, ++j) {
            newBorder->setVertex(j, CV(w));
            if (w > 0)
                newBorder->setNeighbour(j, NeighbourInfo { chainEdges[static_cast<size_t>(w - 1)].first, 0, 0 });
            else
                newBorder->setNeighbour(j, NeighbourInfo { first, firstIn, 0 });
        }
        for (int q = 0; q < bn; ++q, ++j) {
            const int bk = (f + 1 + q) % bn;
            newBorder->setVertex(j, border->getVertex(bk));
            if (q < bn - 1) {
                NeighbourInfo info;
                border->getNeighbourInfo(info, bk);
                newBorder->setNeighbour(j, info);
            } else {
                newBorder->setNeighbour(j, NeighbourInfo { last, previousOut, 0 });
            }
        }
        newBorder->border = 1;
        newBorder->orientation = border->orientation;
        // The old polygon may go only now that its vertices and links have been copied; the cavity
        // is then pointed at the replacement so that it does not keep a deleted element.
        borderElements.removePtr(border);
        deleteElement(border);
        borderElements.append(newBorder);
        cavity.borderElement = newBorder;
    } else {
        // For an inner edge the strip closes on itself, the last triangle meeting the first. The
        // two sides of the chain are then joined by pairing edges from both ends: with three
        // points the four chain edges pair as 0 with 3 and 1 with 2.
        first->setNeighbour(firstIn, NeighbourInfo { last, previousOut, 0 });
        const int edges = static_cast<int>(chainEdges.size());
        for (int k = 0; k < edges / 2; ++k) {
            const auto& x = chainEdges[static_cast<size_t>(k)];
            const auto& y = chainEdges[static_cast<size_t>(edges - 1 - k)];
            x.first->setNeighbour(x.second, NeighbourInfo { y.first, y.second, 0 });
        }
    }

    // A split constrained edge stays constrained in all its parts.
    if (cavity.constrainedFrom != -1) {
        for (const auto& edge : chainEdges)
            edge.first->setConstrained(edge.second, 1);
        // The chain edges cover only the middle parts; the outer parts join the first and last new
        // points to the old ends. Splitting 7-8 at 20 and 21 constrains 7-20, 20-21 and 21-8. All
        // end combinations are tried, so the direction of the edge does not matter, and a single
        // point serves as both ends.
        const int ends[2] = { indices[order.front()], indices[order.back()] };
        for (MeshEl3* tri : made) {
            for (int k = 0; k < 3; ++k) {
                const int u = tri->getVertex(k);
                const int v = tri->getVertex((k + 1) % 3);
                for (int end : ends) {
                    for (int fixed : { cavity.constrainedFrom, cavity.constrainedTo }) {
                        if ((u == end && v == fixed) || (u == fixed && v == end))
                            tri->setConstrained(k, 1);
                    }
                }
            }
        }
    }

    for (MeshEl3* tri : made)
        enterVertexElements(tri);
    ++insertionCounter;
    // The old triangles stay in the element list with the flag set, which lets refine() take them
    // out of its queue afterwards.
    for (int k = 0; k < cavity.elements.getCount(); ++k) {
        MeshEl* e = static_cast<MeshEl*>(cavity.elements.at(k));
        e->deleted = 1;
        if (removed)
            removed->append(e);
    }
    for (MeshEl3* tri : made) {
        elements.append(tri);
        if (created)
            created->append(tri);
    }
    return 1;
}
