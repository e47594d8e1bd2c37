// Forcing segments into a Delaunay mesh as constrained edges: the triangles a segment crosses (its
// channel) are replaced by Delaunay triangulations of the two polygons on either side of it.
#include "geometry/base/ErrorReporting.h"
#include "geometry/base/Line2D.h"
#include "geometry/base/LineSegment2D.h"
#include "geometry/base/Tr2D.h"
#include "geometry/containers/VertexQuadtreeGrid.h"
#include "geometry/meshes/GrVertex.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl3.h"
#include "geometry/triangulation/DelaunayMesh2D.h"
#include "geometry/triangulation/GeometryDebugFiles.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

// Forces a segment between two points or two vertices to appear as constrained edges. The point
// version makes both ends vertices and hands over to the index version, which advances along the
// segment pass by pass, marking edges that already exist and sending the rest to
// forceThroughChannel. That function collects the crossed triangles, and triangulateChannel
// replaces them. Crossed constrained edges and enclosed vertices lead back into insertEdge, with
// edgeNesting bounding the depth. Replaced triangles stay flagged in the element list, and
// insertionCounter tells the point version when to compact.
const char* const pointWhere = "DelaunayMesh2D::insertEdge()";
const char* const indexWhere = "DelaunayMesh2D::insertEdge";

// Edge insertions that split their edge nest at most this deep.
constexpr int maxEdgeNesting = 64;

// The start vertex of a channel border entry: the outer element's corner at the entry's edge.
int entryStart(const NeighbourInfo* info)
{
    return info->element->getVertex(info->edge);
}

void appendAll(PtrArray* to, const PtrArray& from)
{
    for (int i = 0; to && i < from.getCount(); ++i)
        to->append(from.at(i));
}

} // namespace

int DelaunayMesh2D::insertEdge(const P2D& a, const P2D& b)
{
    if (!vertexArray) {
        reportError(4, pointWhere, "Can't insert line segment, vertex list empty!");
        return 0;
    }
    // The end point goes in before the start point: inserting it afterwards could replace
    // triangles of the fan that is collected around the start and passed on below.
    const int end = insertPoint(b);
    if (end < 0) {
        reportError(4, pointWhere, "Cannot insert edge, error while inserting end point");
        return 0;
    }

    PtrArray fan;
    int start = -1;
    const MeshLocation location = getSurroundingEl(a, nullptr);
    if (location.kind == MeshLocation::ON_VERTEX && location.element) {
        start = location.element->getVertex(location.localIndex);
        getElementsAroundVertex(fan, start, location.element->border ? nullptr : location.element);
    } else {
        bool done = false;
        if (location.element) {
            MeshCavity cavity = computeCavity(a, location);
            // AddVert appends, so the new vertex has the last index. If its cavity cannot be
            // triangulated, it is taken out of the array again.
            if (cavity.kind != MeshCavity::NONE && vertexArray->AddVert(a)) {
                start = vertexArray->getCount() - 1;
                done = triangulateCavity(start, cavity, &fan, nullptr) == 1;
                if (!done)
                    vertexArray->remVertex(start);
            }
        }
        if (!done) {
            reportError(4, pointWhere, "Cannot insert edge, error while inserting start point");
            const std::string dump = geometryDebugFilePath("startpoint.mesh");
            if (!dump.empty())
                write(dump.c_str(), 0);
            return 0;
        }
        // The quadtree learns of the vertex only once it is part of the mesh.
        if (vertexQuadtree)
            vertexQuadtree->addVertex(*vertexArray, start);
    }

    const int result = insertEdge(start, end, nullptr, nullptr, &fan);
    // Compaction waits until the edge is finished, when the fan and the channel's triangle
    // pointers are no longer in use.
    if (compactionInterval > 0 && insertionCounter > compactionInterval)
        compact();
    return result;
}

// Returns 1 when the whole edge from s to e is in place, also when s equals e, and 0 otherwise.
// The created and removed lists are optional; startFan, if given, must hold the triangles around
// s.
int DelaunayMesh2D::insertEdge(int s, int e, PtrArray* created, PtrArray* removed, PtrArray* startFan)
{
    if (!vertexArray || s < 0 || e < 0 || s >= vertexArray->getCount() || e >= vertexArray->getCount())
        return 0;
    PtrArray fan;
    bool givenFan = startFan != nullptr;
    // Each pass forces a piece of the edge and moves s on along it; a pass that makes no progress
    // (rounding at a split point) ends the insertion.
    const int passLimit = vertexArray->getCount() + elements.getCount() + 2;
    for (int pass = 0; pass < passLimit; ++pass) {
        if (s == e)
            return 1;
        // A given fan belongs to the first s only. Later passes start from another vertex in a
        // changed mesh and gather their own.
        if (givenFan) {
            fan = *startFan;
            givenFan = false;
        } else {
            getElementsAroundVertex(fan, s, nullptr);
        }
        const LineSegment2D S(pointOf(s), pointOf(e));
        MeshEl* start = nullptr;
        int corner = -1;
        int along = -1;
        for (int i = 0; i < fan.getCount() && !start && along < 0; ++i) {
            MeshEl* J = static_cast<MeshEl*>(fan.at(i));
            if (!J || J->deleted || J->border)
                continue;
            const int k = J->findVertex(s);
            if (k < 0)
                continue;
            // In a triangle with corners s, M, R, edge k runs from s to M, edge k + 1 from M to R
            // and edge k + 2 from R back to s. If e is M or R, the wanted edge exists and only
            // needs its mark.
            const int M = J->getVertex((k + 1) % 3);
            const int R = J->getVertex((k + 2) % 3);
            if (e == M) {
                J->setConstrained(k, 1);
                return 1;
            }
            if (e == R) {
                J->setConstrained((k + 2) % 3, 1);
                return 1;
            }
            const int kind = S.intersects(LineSegment2D(pointOf(M), pointOf(R)));
            if (kind == 0)
                continue;
            if (kind == 2) {
                // The segment runs through a vertex of the mesh: force the piece up to it.
                if (S.contains(pointOf(M))) {
                    J->setConstrained(k, 1);
                    along = M;
                } else if (S.contains(pointOf(R))) {
                    J->setConstrained((k + 2) % 3, 1);
                    along = R;
                }
                // If neither M nor R lies on the segment, this triangle gives no direction and the
                // search goes on with the next one.
                continue;
            }
            start = J;
            corner = k;
        }
        int next = along;
        if (next < 0) {
            if (!start) {
                reportError(1, indexWhere, "No intersection found");
                return 0;
            }
            // On success, next is -1 when e has been reached, or else the vertex from which the
            // following pass must continue.
            const int result = forceThroughChannel(s, e, start, corner, created, removed, next);
            if (result != 1 || next < 0)
                return result;
        }
        if (next == s) {
            reportError(4, indexWhere, "Cannot insert edge, no progress at vertex %d", s);
            return 0;
        }
        s = next;
    }
    reportError(4, indexWhere, "Cannot insert edge, no progress at vertex %d", s);
    return 0;
}

// Walks from J, whose corner k is s, across one triangle after another towards e. The outer links
// on the two sides go into left and right, and nothing is changed until the walk has ended or met
// a constrained edge. Returns 1 with next set to the vertex where the forced piece stops short of
// e, or to -1 if nothing is left to do.
int DelaunayMesh2D::forceThroughChannel(int s, int e, MeshEl* J, int k, PtrArray* created, PtrArray* removed, int& next)
{
    next = -1;
    const LineSegment2D S(pointOf(s), pointOf(e));
    std::vector<MeshEl*> triangles { J };
    std::vector<NeighbourInfo*> left { J->getNeighbourInfoPtr((k + 2) % 3) };
    std::vector<NeighbourInfo*> right { J->getNeighbourInfoPtr(k) };
    NeighbourInfo* crossed = J->getNeighbourInfoPtr((k + 1) % 3);
    MeshEl* crossedOwner = J;
    int crossedEdge = (k + 1) % 3;
    int apexStop = -1;
    const long long limit = elements.getCount() + 2LL;
    bool ended = false;
    for (long long steps = 0; !ended && steps < limit; ++steps) {
        // Leaving the mesh fails before anything is changed, constrained border or not.
        if (!crossed->element || crossed->element->border || crossed->element->deleted) {
            reportError(4, pointWhere, "Cannot insert edge, edge crosses border");
            return 0;
        }
        if (crossed->constrained) {
            // An earlier constrained edge: split both at the crossing and force the two halves.
            const P2D u = vertexPoint(crossedOwner, crossedEdge);
            const P2D v = vertexPoint(crossedOwner, crossedEdge + 1);
            int kind = 0;
            const P2D X = S.intersection(LineSegment2D(u, v), kind);
            if (kind == 0 || edgeNesting >= maxEdgeNesting) {
                reportError(4, indexWhere, "Cannot insert edge, no crossing point found");
                return 0;
            }
            // The new vertex starts as a copy of vertex 0, and only its position is replaced.
            GrVertex vertex = vertexArray->getVertex(0);
            vertex.setPoint(X);
            PtrArray made;
            const int w = insertVertex(vertex, &made, removed, crossedOwner);
            if (w < 0)
                return 0;
            appendAll(created, made);
            ++edgeNesting;
            // Only the half back to s is forced here; the caller does the other half from w. The
            // lists collected so far are dropped, since inserting w has changed the triangles they
            // refer to. An empty made is passed as null so that the nested call gathers the fan
            // itself.
            const int first = insertEdge(w, s, created, removed, made.getCount() > 0 ? &made : nullptr);
            --edgeNesting;
            if (!first)
                return 0;
            next = w;
            return 1;
        }
        MeshEl* L = crossed->element;
        const int f = crossed->edge;
        triangles.push_back(L);
        // The crossed edge runs from A to B as seen from L, with A on the left side of the channel
        // and B on the right.
        const int B = L->getVertex((f + 1) % 3);
        const int apex = L->getVertex((f + 2) % 3);
        const int A = L->getVertex(f);
        NeighbourInfo* apexToA = L->getNeighbourInfoPtr((f + 2) % 3);
        NeighbourInfo* bToApex = L->getNeighbourInfoPtr((f + 1) % 3);
        if (apex == e) {
            left.push_back(apexToA);
            right.push_back(bToApex);
            ended = true;
        } else if (S.intersects(LineSegment2D(pointOf(B), pointOf(apex))) == 1) {
            // The segment leaves through the edge from B to the apex, so the apex is on the left
            // and the edge between it and A becomes border there.
            left.push_back(apexToA);
            crossed = bToApex;
            crossedOwner = L;
            crossedEdge = (f + 1) % 3;
        } else if (S.intersects(LineSegment2D(pointOf(apex), pointOf(A))) != 1) {
            // The segment runs through the apex: force it up to there, the rest afterwards.
            left.push_back(apexToA);
            right.push_back(bToApex);
            apexStop = apex;
            ended = true;
        } else {
            right.push_back(bToApex);
            crossed = apexToA;
            crossedOwner = L;
            crossedEdge = (f + 2) % 3;
        }
    }
    if (!ended) {
        reportError(4, pointWhere, "Cannot insert edge, edge crosses border");
        return 0;
    }

    MeshCavity channel(MeshCavity::CHANNEL);
    for (MeshEl* t : triangles)
        channel.elements.append(t);
    for (NeighbourInfo* info : left)
        channel.borderEdges.append(info);
    // The right side was collected from s to e and is appended backwards, which closes the loop:
    // s, the left corners, e, then the right corners back to s. With one crossed edge the corners
    // are s, R, e, M, so s is at position 0 and e at position 2, the size of left.
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        channel.borderEdges.append(*it);
    channel.constrainedFrom = 0;
    channel.constrainedTo = static_cast<int>(left.size());

    const int interior = findInteriorVertex(channel);
    if (interior < 0) {
        if (!triangulateChannel(channel, created, removed))
            return 0;
        next = apexStop;
        return 1;
    }
    // The channel would enclose a vertex: take it out, force the edge, and put it back.
    reportError(4, indexWhere, "iai degenerated! Removing and reinserting point.");
    if (edgeNesting >= maxEdgeNesting || removePoint(interior) != 1)
        return 0;
    ++edgeNesting;
    // The nested call forces the edge all the way to e, so next stays -1 even if the walk above
    // had stopped at an apex.
    const int forced = insertEdge(s, e, created, removed);
    --edgeNesting;
    if (!forced)
        return 0;
    return TriangleMesh2D::insert(interior) >= 0 ? 1 : 0;
}

// Finds a vertex that the channel surrounds completely, or returns -1. A border entry with channel
// triangles on both sides shows that the loop runs out to a vertex and back, as in u, v, u. Such
// entries are skipped, so v starts none of the remaining ones and is recognised by that.
int DelaunayMesh2D::findInteriorVertex(const MeshCavity& channel) const
{
    std::set<const MeshEl*> inside;
    for (int i = 0; i < channel.elements.getCount(); ++i)
        inside.insert(static_cast<const MeshEl*>(channel.elements.at(i)));
    std::set<int> starts;
    bool dropped = false;
    for (int i = 0; i < channel.borderEdges.getCount(); ++i) {
        const NeighbourInfo* info = static_cast<const NeighbourInfo*>(channel.borderEdges.at(i));
        if (!info || !info->element)
            continue;
        if (inside.count(info->element)) {
            dropped = true;
            continue;
        }
        starts.insert(entryStart(info));
    }
    if (!dropped)
        return -1;
    for (int i = 0; i < channel.elements.getCount(); ++i) {
        const MeshEl* t = static_cast<const MeshEl*>(channel.elements.at(i));
        for (int k = 0; k < 3; ++k) {
            if (!starts.count(t->getVertex(k)))
                return t->getVertex(k);
        }
    }
    return -1;
}

// Fills the polygons on both sides of the segment with triangles. All of them are planned on
// corner positions first and then allocated, so that a failure in either step returns 0 with the
// mesh untouched.
int DelaunayMesh2D::triangulateChannel(MeshCavity& channel, PtrArray* created, PtrArray* removed)
{
    if (channel.kind != MeshCavity::CHANNEL)
        return 0;
    const int n = channel.borderEdges.getCount();
    const int t = channel.constrainedTo;
    // Both sides need at least one corner between s and e. The smallest channel has n = 4 and t =
    // 2, one triangle on each side.
    if (n < 4 || t < 2 || t > n - 2)
        return 0;
    std::vector<int> c(static_cast<size_t>(n));
    std::vector<NeighbourInfo> link(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        const NeighbourInfo* info = static_cast<const NeighbourInfo*>(channel.borderEdges.at(k));
        c[static_cast<size_t>(k)] = entryStart(info);
        link[static_cast<size_t>(k)] = *info;
    }
    auto P = [&](int k) { return pointOf(c[static_cast<size_t>(((k % n) + n) % n)]); };
    // Candidates must lie on this side of the line from c[i] to c[j].
    const int wanted = orientation == 1 ? 1 : -1;

    // First the plan: for each triangle (c[i], c[j], apex) its pair and its parent's edge.
    struct Planned {
        int i;
        int j;
        int apex;
        int parent;
        int parentEdge;
    };
    std::vector<Planned> plan;
    // The two starting entries are the triangles on either side of the segment. They take the same
    // edge in opposite directions, so each one's candidates lie on the same side of its own
    // directed line.
    plan.push_back({ 0, t, -1, -1, 0 });
    plan.push_back({ t, 0, -1, 0, 0 });
    for (size_t w = 0; w < plan.size(); ++w) {
        if (static_cast<int>(plan.size()) > n - 2 + 1)
            return 0;
        // Copied out because the push_back calls below may move the plan's storage.
        const int i = plan[w].i;
        const int j = plan[w].j;
        struct Candidate {
            int position;
            double distance;
        };
        std::vector<Candidate> candidates;
        const Line2D line(P(i), P(j));
        for (int k = (i + 1) % n; k != j; k = (k + 1) % n)
            candidates.push_back({ k, line.eval(P(k)) * wanted });
        if (candidates.empty())
            return 0;
        // Taken before sorting, this is the corner right after i. It stays the apex if it is the
        // only candidate or if none lies more than 1e-6 on the wanted side.
        int apex = candidates.front().position;
        if (candidates.size() > 1) {
            // Nearest to the line first; the nearest on the wanted side is the first apex, and a
            // later candidate strictly inside the current circle replaces it.
            std::stable_sort(candidates.begin(), candidates.end(),
                [](const Candidate& x, const Candidate& y) { return x.distance < y.distance; });
            auto firstWanted = std::find_if(
                candidates.begin(), candidates.end(), [](const Candidate& x) { return x.distance > 1e-6; });
            if (firstWanted != candidates.end()) {
                apex = firstWanted->position;
                Tr2D circle(P(i), P(j), P(apex), orientation);
                P2D centre;
                double radius = 0.0;
                circle.getCircumcircle(centre, radius);
                // How far the circle extends from the line on the wanted side: a centre at
                // distance 1 with radius 2 reaches 3, so a candidate at 3.5 ends the search.
                // Because the candidates are sorted, all later ones are out of reach too.
                double reach = line.eval(centre) * wanted + radius;
                for (auto it = firstWanted + 1; it != candidates.end(); ++it) {
                    // No farther candidate can lie inside the circle.
                    if (it->distance > reach - 1e-6)
                        break;
                    // On the wanted side, the circle through the new apex lies within the previous
                    // one, so candidates already rejected stay outside and one pass is enough.
                    if (circle.inCircle(P(it->position)) == 1) {
                        apex = it->position;
                        circle.set(P(i), P(j), P(apex), orientation);
                        circle.getCircumcircle(centre, radius);
                        reach = line.eval(centre) * wanted + radius;
                    }
                }
            }
        }
        plan[w].apex = apex;
        // A side that joins neighbouring corners is channel border; any other side needs a further
        // triangle. With n = 5 and t = 3, the pair (0, 3) with apex 1 adds (1, 3), whose apex is
        // 2, and the pair (3, 0) takes apex 4: three triangles in all.
        if (apex != (i + 1) % n)
            plan.push_back({ i, apex, -1, static_cast<int>(w), 2 });
        if (j != (apex + 1) % n)
            plan.push_back({ apex, j, -1, static_cast<int>(w), 1 });
    }
    // A polygon with n corners is filled by exactly n - 2 triangles.
    if (static_cast<int>(plan.size()) != n - 2)
        return 0;

    // Then the triangles, all or none.
    std::vector<MeshEl3*> made;
    for (const Planned& p : plan) {
        MeshEl3* tri
            = createMeshEl3(c[static_cast<size_t>(p.i)], c[static_cast<size_t>(p.j)], c[static_cast<size_t>(p.apex)]);
        // The triangles made so far are not linked to anything yet, so deleting them is all the
        // undoing there is.
        if (!tri) {
            for (MeshEl3* m : made)
                delete m;
            return 0;
        }
        tri->orientation = orientation;
        made.push_back(tri);
    }
    // This link carries the constrained mark. The loop below leaves out w = 1, whose parent is
    // entry 0, since linking it there would set the mark to 0.
    made[0]->setNeighbour(0, NeighbourInfo { made[1], 0, 1 });
    for (size_t w = 0; w < plan.size(); ++w) {
        const Planned& p = plan[w];
        MeshEl3* tri = made[w];
        if (p.parent >= 0 && w > 1)
            tri->setNeighbour(0, NeighbourInfo { made[static_cast<size_t>(p.parent)], p.parentEdge, 0 });
        // Edge 2 runs from the apex back to i and edge 1 from j to the apex. Where such an edge is
        // channel border, it takes over the outer link stored for the position at which that piece
        // of the border starts.
        if (p.apex == (p.i + 1) % n)
            tri->setNeighbour(2, link[static_cast<size_t>(p.i)]);
        if (p.j == (p.apex + 1) % n)
            tri->setNeighbour(1, link[static_cast<size_t>(p.apex)]);
    }

    ++insertionCounter;
    for (int k = 0; k < channel.elements.getCount(); ++k) {
        MeshEl* old = static_cast<MeshEl*>(channel.elements.at(k));
        // The old triangles are flagged but remain allocated and in the element list, so pointers
        // held by the caller or in removed can still be checked for the flag.
        old->deleted = 1;
        if (removed)
            removed->append(old);
    }
    for (MeshEl3* tri : made) {
        elements.append(tri);
        if (created)
            created->append(tri);
        enterVertexElements(tri);
    }
    return 1;
}
