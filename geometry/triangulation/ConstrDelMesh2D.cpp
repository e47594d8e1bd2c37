#include "geometry/triangulation/ConstrDelMesh2D.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/base/LineSegment2D.h"
#include "geometry/base/Tr2D.h"
#include "geometry/containers/HashTable.h"
#include "geometry/containers/VertexQuadtreeGrid.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl3.h"
#include "geometry/meshes/MeshElN.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <new>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

const char* const replaceWhere = "ConstrDelMesh2D::replaceEdge()";

// An edge by its two vertices, the smaller first.
uint64_t edgeKey(int u, int v)
{
    const int a = u < v ? u : v;
    const int b = u < v ? v : u;
    return static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32 | static_cast<uint32_t>(b);
}

// What replaceEdge cuts away behind a border edge: the triangles up to the new path, and for each
// edge of the path, by its start vertex, the side of the kept triangle that the new border edge
// takes. Not valid when the search met the border before the path.
struct CutAway {
    std::vector<MeshEl*> triangles;
    std::map<int, NeighbourInfo> outerSide;
    bool valid = true;
};

// Explores from the triangle behind the old border edge B up to the path, whose edges onPath(u, v)
// tells: 1 a new edge, 2 an edge along a new segment between other vertices, 0 none.
template<class OnPath> CutAway cutUpToPath(MeshEl* inner, const MeshEl* B, const OnPath& onPath)
{
    CutAway cut;
    std::vector<MeshEl*> stack { inner };
    inner->mark = 1;
    while (!stack.empty() && cut.valid) {
        MeshEl* e = stack.back();
        stack.pop_back();
        cut.triangles.push_back(e);
        for (int k = 0; k < 3; ++k) {
            NeighbourInfo info;
            e->getNeighbourInfo(info, k);
            if (info.element == B)
                continue;
            const int u = e->getVertex(k);
            const int v = e->getVertex((k + 1) % 3);
            const int path = onPath(u, v);
            if (path) {
                if (path == 2)
                    reportError(4, replaceWhere, "Inner vertex becomes a border vertex!");
                // The new border edge takes this triangle's place: it runs from u to v.
                cut.outerSide[u] = info;
                continue;
            }
            if (!info.element || info.element->border) {
                cut.valid = false;
                break;
            }
            if (info.element->mark == 1) {
                continue;
            }
            if (std::find(stack.begin(), stack.end(), info.element) != stack.end())
                continue;
            info.element->mark = 1;
            stack.push_back(info.element);
        }
    }
    for (MeshEl* e : cut.triangles)
        e->mark = 0;
    for (MeshEl* e : stack)
        e->mark = 0;
    return cut;
}

// The new border runs from 'from' along the path to 'to', then round the old polygon: the path's
// vertices and outer sides in that order. False when the sides do not lead from one to the other
// or the path has fewer than two edges.
bool followPath(const std::map<int, NeighbourInfo>& outerSide, int from, int to, std::vector<int>& pathVertices,
    std::vector<NeighbourInfo>& pathInfos)
{
    for (int x = from, steps = 0; x != to; ++steps) {
        const auto found = outerSide.find(x);
        if (found == outerSide.end() || steps > static_cast<int>(outerSide.size()))
            return false;
        pathVertices.push_back(x);
        pathInfos.push_back(found->second);
        const NeighbourInfo& side = found->second;
        x = side.element->getVertex(side.edge);
    }
    return pathVertices.size() >= 2;
}

// Without a vertex inside, the cut triangles are joined like a tree.
bool joinedLikeATree(const std::vector<MeshEl*>& cut)
{
    std::set<const MeshEl*> cutSet(cut.begin(), cut.end());
    int joints = 0;
    for (MeshEl* e : cut) {
        for (int k = 0; k < 3; ++k)
            joints += cutSet.count(e->getNeighbour(k)) ? 1 : 0;
    }
    return !(joints / 2 > static_cast<int>(cut.size()) - 1);
}

} // namespace

ConstrDelMesh2D::ConstrDelMesh2D()
{
    orientation = 2;
    walkFlag = 0;
}

ConstrDelMesh2D::ConstrDelMesh2D(const TriangleMesh2D& other)
    : DelaunayMesh2D(other)
{
}

ConstrDelMesh2D::ConstrDelMesh2D(const P2D& a, const P2D& b, int rows, int columns, int orientation_)
    : DelaunayMesh2D(a, b, rows, columns, orientation_)
{
    walkFlag = 1;
    if (MeshEl* border = getBorderElement(0)) {
        for (int k = 0; k < border->getNumVertices(); ++k)
            border->setConstrained(k, 1);
    }
}

MeshTypeId ConstrDelMesh2D::getTypeId() const
{
    static const MeshTypeId id("ConstrDelMesh2D");
    return id;
}

void ConstrDelMesh2D::sift(const GrVertexArray& points, const PtrArray& polygons, int parityStart)
{
    struct EdgeRecord {
        P2D lower;
        P2D upper;
    };
    struct TriangleRecord {
        P2D centroid;
        MeshEl* element;
    };
    // Work arrays of the general allocator: blocks it hands out again after the first
    // triangulation. LargeBlock's fresh pages took a tenth of the time (bench/polygon_triangulation,
    // 30,000 vertices, repeated).
    std::vector<EdgeRecord> pending;
    std::vector<TriangleRecord> triangles;
    try {
        const int n = points.getCount();
        size_t polygonEdges = 0;
        for (int i = 0; i < polygons.getCount(); ++i) {
            const MeshEl* polygon = static_cast<const MeshEl*>(polygons.at(i));
            polygonEdges += polygon && !polygon->deleted ? static_cast<size_t>(polygon->getNumVertices()) : 0;
        }
        // Room for all at once: a block that grows copies itself.
        pending.reserve(polygonEdges);
        triangles.reserve(static_cast<size_t>(elements.getCount()));
        for (int i = 0; i < polygons.getCount(); ++i) {
            const MeshEl* polygon = static_cast<const MeshEl*>(polygons.at(i));
            if (!polygon || polygon->deleted)
                continue;
            const int m = polygon->getNumVertices();
            for (int k = 0; k < m; ++k) {
                const int u = polygon->getVertex(k);
                const int v = polygon->getVertex((k + 1) % m);
                if (u < 0 || v < 0 || u >= n || v >= n)
                    continue;
                const P2D p = points.getPoint2(u);
                const P2D q = points.getPoint2(v);
                if (std::fabs(p.y - q.y) <= 1e-6)
                    continue;
                pending.push_back(p.y < q.y ? EdgeRecord { p, q } : EdgeRecord { q, p });
            }
        }
        for (int i = 0; i < elements.getCount(); ++i) {
            MeshEl* e = getElement(i);
            if (!e || e->deleted || e->border)
                continue;
            const P2D a = vertexPoint(e, 0), b = vertexPoint(e, 1), c = vertexPoint(e, 2);
            triangles.push_back({ P2D((a.x + b.x + c.x) / 3.0, (a.y + b.y + c.y) / 3.0), e });
        }
    } catch (const std::bad_alloc&) {
        reportError(4, "Mesh2D::sift", "Out of memory");
        return;
    }
    // The edges that span a centroid's height cy: those with lower y < cy + 1e-6 <= upper y (the
    // active edges of an upward sweep that admits an edge once cy + 1e-6 passes its lower end and
    // drops it once cy + 1e-6 passes its upper end). They are found in bands of equal height, each
    // edge filed in the bands from its lower y - 2e-6 to its upper y, which hold every height
    // where it is active; a triangle tests the edges of its centroid's band. The sweep sorted the
    // triangles by their centroid's height first (bench/polygon_triangulation, 30,000 vertices: a
    // tenth of the time with its edge sort).
    // About one edge a band, and bands no lower than the edges' mean height, so that an edge is
    // filed in two bands on the mean.
    double bottom = HUGE_VAL, top = -HUGE_VAL, spans = 0.0;
    for (const EdgeRecord& e : pending) {
        bottom = std::fmin(bottom, e.lower.y - 2e-6);
        top = std::fmax(top, e.upper.y);
        spans += e.upper.y - e.lower.y + 2e-6;
    }
    int bands = 1;
    double bandHeight = 1.0;
    if (!pending.empty() && top > bottom) {
        const double n = static_cast<double>(pending.size());
        bandHeight = std::fmax((top - bottom) / std::fmin(n, 1 << 20), spans / n);
        bands = std::max(1, std::min(1 << 20, static_cast<int>(std::ceil((top - bottom) / bandHeight))));
    }
    auto bandOf = [&](double y) {
        const double b = (y - bottom) / bandHeight;
        return !(b > 0.0) ? 0 : b >= bands - 1 ? bands - 1 : static_cast<int>(b);
    };
    std::vector<int> bandStart(static_cast<size_t>(bands) + 1, 0);
    for (const EdgeRecord& e : pending)
        for (int band = bandOf(e.lower.y - 2e-6); band <= bandOf(e.upper.y); ++band)
            ++bandStart[static_cast<size_t>(band) + 1];
    for (size_t band = 1; band < bandStart.size(); ++band)
        bandStart[band] += bandStart[band - 1];
    std::vector<int> bandEdges(static_cast<size_t>(bandStart.back()));
    {
        std::vector<int> fill(bandStart.begin(), bandStart.end() - 1);
        for (size_t i = 0; i < pending.size(); ++i)
            for (int band = bandOf(pending[i].lower.y - 2e-6); band <= bandOf(pending[i].upper.y); ++band)
                bandEdges[static_cast<size_t>(fill[static_cast<size_t>(band)]++)] = static_cast<int>(i);
    }

    std::vector<MeshEl*> outside;
    outside.reserve(triangles.size());
    for (const TriangleRecord& t : triangles) {
        const double cy = t.centroid.y;
        const int band = bandOf(cy);
        // An edge counts when it passes strictly to the right of the centroid. A margin of 1e-6
        // here counted the edges of a thin triangle as not to its right: on a ring of 20,000
        // vertices of radius 10 the triangles of three neighbours outside the ring have their
        // centroid 1e-7 from two loop edges, and 364 of them stayed in the triangulation. A
        // centroid on an edge still does not count it.
        int count = parityStart;
        for (int i = bandStart[static_cast<size_t>(band)]; i < bandStart[static_cast<size_t>(band) + 1]; ++i) {
            const EdgeRecord& e = pending[static_cast<size_t>(bandEdges[static_cast<size_t>(i)])];
            if (!(e.lower.y < cy + 1e-6) || e.upper.y < cy + 1e-6)
                continue;
            const double x = e.lower.x + (cy - e.lower.y) * (e.upper.x - e.lower.x) / (e.upper.y - e.lower.y);
            if (x > t.centroid.x)
                ++count;
        }
        if (count % 2 == 0)
            outside.push_back(t.element);
    }

    walkFlag = 0;
    if (outside.empty())
        return;
    // Relinking gives every edge a fresh record; the constrained edges keep their flag. Their
    // keys are a sorted list (a set of pairs took a tenth of a polygon triangulation's time).
    std::vector<uint64_t> constrained;
    constrained.reserve(3 * triangles.size());
    for (int i = 0; i < elements.getCount(); ++i) {
        const MeshEl* e = getElement(i);
        if (!e || e->deleted)
            continue;
        for (int k = 0; k < 3; ++k) {
            NeighbourInfo info;
            e->getNeighbourInfo(info, k);
            if (info.constrained)
                constrained.push_back(edgeKey(e->getVertex(k), e->getVertex((k + 1) % 3)));
        }
    }
    std::sort(constrained.begin(), constrained.end());
    constrained.erase(std::unique(constrained.begin(), constrained.end()), constrained.end());
    for (MeshEl* e : outside)
        e->deleted = 1;
    const bool relinked = relinkAroundRemoved(constrained);
    if (!relinked) {
        compact();
        establishNeighbourInfos(0);
    }
    std::vector<char> used(static_cast<size_t>(vertexArray ? vertexArray->getCount() : 0), 0);
    for (int i = 0; i < elements.getCount(); ++i) {
        MeshEl* e = getElement(i);
        for (int k = 0; e && k < 3; ++k) {
            const int v = e->getVertex(k);
            if (v >= 0 && v < static_cast<int>(used.size()))
                used[static_cast<size_t>(v)] = 1;
            if (!relinked
                && std::binary_search(constrained.begin(), constrained.end(), edgeKey(v, e->getVertex((k + 1) % 3))))
                e->setConstrained(k, 1);
        }
    }
    // Vertices left without a triangle leave the quadtree, so that point location never starts
    // from them.
    if (vertexQuadtree) {
        for (int v = 0; v < static_cast<int>(used.size()); ++v) {
            if (!used[static_cast<size_t>(v)] && quadtreeHolds(v))
                vertexQuadtree->removeVertex(*vertexArray, v);
        }
    }
    buildVertexElements();
}

bool ConstrDelMesh2D::relinkAroundRemoved(const std::vector<uint64_t>& constrainedKeys)
{
    // The kept triangles by list position after compaction, and their edges that lose their
    // neighbour (border half-edges). A kept neighbour must link back to the same edge the other
    // way round with the same flag; anything else is left to establishNeighbourInfos.
    struct BorderEdge {
        MeshEl3* triangle;
        int edge;
        int from;
        int to;
        long long order; // the half-edge's place in establishNeighbourInfos: 3 · position + edge
        bool collected;
    };
    std::vector<BorderEdge> border;
    long long position = 0;
    int orientationOfLast = 0;
    for (int i = 0; i < elements.getCount(); ++i) {
        MeshEl* e = getElement(i);
        if (!e || e->deleted)
            continue;
        MeshEl3* t = asTriangle(e);
        if (!t)
            return false;
        orientationOfLast = t->orientation;
        for (int k = 0; k < 3; ++k) {
            const NeighbourInfo& info = t->infos[k];
            MeshEl* n = info.element;
            if (n && !n->deleted && !n->border) {
                MeshEl3* n3 = asTriangle(n);
                if (!n3 || info.edge < 0 || info.edge > 2)
                    return false;
                const NeighbourInfo& back = n3->infos[info.edge];
                if (back.element != t || back.edge != k || back.constrained != info.constrained
                    || n3->vertices[info.edge] != t->vertices[(k + 1) % 3]
                    || n3->vertices[(info.edge + 1) % 3] != t->vertices[k])
                    return false;
                continue;
            }
            border.push_back({ t, k, t->vertices[k], t->vertices[(k + 1) % 3], 3 * position + k, false });
        }
        ++position;
    }
    // The border half-edge before r ends at r's start vertex. Where one border half-edge ends at a
    // vertex it is that one; where several do (the border touches itself there), the one reached
    // around the vertex through the kept triangles.
    const int vertexCount = vertexArray ? vertexArray->getCount() : 0;
    std::vector<int> endingAt(static_cast<size_t>(vertexCount), -1);
    bool touching = false;
    for (size_t b = 0; b < border.size(); ++b) {
        const int v = border[b].to;
        if (v < 0 || v >= vertexCount)
            return false;
        int& slot = endingAt[static_cast<size_t>(v)];
        touching = touching || slot != -1;
        slot = slot == -1 ? static_cast<int>(b) : -2;
    }
    std::unordered_map<const MeshEl*, int> firstBorderEdge; // a triangle's entries, edge by edge
    if (touching) {
        for (size_t b = 0; b < border.size(); ++b) {
            if (b == 0 || border[b - 1].triangle != border[b].triangle)
                firstBorderEdge[border[b].triangle] = static_cast<int>(b);
        }
    }
    auto borderEdgeAt = [&](const MeshEl3* t, int k) -> BorderEdge* {
        const auto found = firstBorderEdge.find(t);
        if (found == firstBorderEdge.end())
            return nullptr;
        for (size_t b = static_cast<size_t>(found->second); b < border.size() && border[b].triangle == t; ++b) {
            if (border[b].edge == k)
                return &border[b];
        }
        return nullptr;
    };
    // The border half-edge before r, around r's start vertex through the kept triangles.
    const long long keptCount = position;
    auto previous = [&](const BorderEdge& r) -> BorderEdge* {
        const int single = r.from >= 0 && r.from < vertexCount ? endingAt[static_cast<size_t>(r.from)] : -1;
        if (single >= 0)
            return &border[static_cast<size_t>(single)];
        if (single == -1)
            return nullptr;
        MeshEl3* t = r.triangle;
        int k = (r.edge + 2) % 3;
        for (long long steps = 0; steps <= keptCount; ++steps) {
            if (BorderEdge* b = borderEdgeAt(t, k))
                return b;
            const NeighbourInfo& info = t->infos[k];
            t = static_cast<MeshEl3*>(info.element);
            k = (info.edge + 2) % 3;
        }
        return nullptr;
    };
    // The polygons start where establishNeighbourInfos' hash table of h buckets hands out its
    // first remaining half-edge: lowest bucket of the end vertex, the latest made within one.
    const uint32_t buckets
        = static_cast<uint32_t>(HashTable::bucketCountFor(keptCount > 0 ? static_cast<int>(3 * keptCount) : 1));
    auto bucketOf = [buckets](int vertex) {
        const uint32_t magnitude = vertex < 0 ? 0u - static_cast<uint32_t>(vertex) : static_cast<uint32_t>(vertex);
        return magnitude % buckets;
    };
    struct Start {
        uint32_t bucket;
        long long order;
        int entry;
    };
    std::vector<Start> starts(border.size());
    for (size_t b = 0; b < border.size(); ++b)
        starts[b] = { bucketOf(border[b].to), border[b].order, static_cast<int>(b) };
    std::sort(starts.begin(), starts.end(),
        [](const Start& x, const Start& y) { return x.bucket != y.bucket ? x.bucket < y.bucket : x.order > y.order; });
    std::vector<std::vector<BorderEdge*>> polygons;
    for (const Start& start : starts) {
        BorderEdge* f = &border[static_cast<size_t>(start.entry)];
        if (f->collected)
            continue;
        polygons.emplace_back();
        BorderEdge* r = f;
        do {
            if (r->collected || polygons.back().size() > border.size())
                return false;
            r->collected = true;
            polygons.back().push_back(r);
            r = previous(*r);
        } while (r && r != f);
        if (!r)
            return false;
    }

    // The plan holds: the removed triangles and the old border polygons go, the new polygons come.
    for (int i = 0; i < borderElements.getCount(); ++i)
        deleteElement(getBorderElement(i));
    while (borderElements.getCount() > 0)
        borderElements.remove(borderElements.getCount() - 1);
    for (BorderEdge& b : border)
        b.triangle->infos[b.edge].clear();
    compact();
    const short borderOrientation = orientationOfLast == 2 ? 1 : (orientationOfLast == 0 ? 0 : 2);
    for (const std::vector<BorderEdge*>& polygon : polygons) {
        MeshElN* b = createMeshElN(static_cast<int>(polygon.size()));
        if (!b)
            break;
        b->orientation = borderOrientation;
        b->border = 1;
        borderElements.append(b);
        for (size_t j = 0; j < polygon.size(); ++j) {
            const BorderEdge& e = *polygon[j];
            b->setNeighbour(static_cast<int>(j), NeighbourInfo { e.triangle, e.edge, 0 });
            b->setVertex(static_cast<int>(j), e.to);
        }
    }
    for (const BorderEdge& b : border) {
        if (std::binary_search(constrainedKeys.begin(), constrainedKeys.end(), edgeKey(b.from, b.to)))
            b.triangle->setConstrained(b.edge, 1);
    }
    return true;
}

bool ConstrDelMesh2D::findBorderEdge(int i, int b, MeshEl*& T, int& tEdge, MeshEl*& B, int& bEdge)
{
    // A triangle at i.
    MeshEl* at = vertexElements ? static_cast<MeshEl*>(vertexElements->at(i)) : nullptr;
    if (at && (at->deleted || at->border || at->findVertex(i) < 0))
        at = nullptr;
    if (!at) {
        const MeshLocation location = getSurroundingEl(pointOf(i), nullptr);
        if (location.kind == MeshLocation::ON_VERTEX && location.element && !location.element->border
            && location.element->getVertex(location.localIndex) == i)
            at = location.element;
    }
    if (!at) {
        reportError(4, replaceWhere, "Vertex %d does not belong to triangulation", i);
        return false;
    }

    // The edge between i and b, with T the triangle and B the border polygon on its two sides.
    PtrArray around;
    getElementsAroundVertex(around, i, at);
    T = nullptr;
    tEdge = -1;
    for (int k = 0; k < around.getCount() && !T; ++k) {
        MeshEl* e = static_cast<MeshEl*>(around.at(k));
        const int c = e->findVertex(i);
        if (e->getVertex((c + 1) % 3) == b) {
            T = e;
            tEdge = c;
        } else if (e->getVertex((c + 2) % 3) == b) {
            T = e;
            tEdge = (c + 2) % 3;
        }
    }
    if (!T) {
        reportError(4, replaceWhere, "Edge (%d, %d) not found", i, b);
        return false;
    }
    NeighbourInfo across;
    T->getNeighbourInfo(across, tEdge);
    B = across.element;
    if (!B || !B->border) {
        reportError(4, replaceWhere, "Edge (%d, %d) is not on border", i, b);
        return false;
    }
    bEdge = across.edge;
    return true;
}

bool ConstrDelMesh2D::spliceBorderPath(MeshEl* B, int bEdge, const std::vector<int>& pathVertices,
    const std::vector<NeighbourInfo>& pathInfos, const std::vector<MeshEl*>& cut)
{
    const int bn = B->getNumVertices();
    const int from = B->getVertex(bEdge);
    const int pathCount = static_cast<int>(pathVertices.size());
    MeshElN* nb = createMeshElN(bn + pathCount - 1);
    if (!nb)
        return false;
    nb->border = 1;
    nb->orientation = B->orientation;
    int j = 0;
    for (int k = 1; k < pathCount; ++k, ++j) {
        nb->setVertex(j, pathVertices[static_cast<size_t>(k)]);
        nb->setNeighbour(j, pathInfos[static_cast<size_t>(k)]);
    }
    for (int k = (bEdge + 1) % bn; k != bEdge; k = (k + 1) % bn, ++j) {
        NeighbourInfo info;
        B->getNeighbourInfo(info, k);
        nb->setVertex(j, B->getVertex(k));
        nb->setNeighbour(j, info);
    }
    nb->setVertex(j, from);
    nb->setNeighbour(j, pathInfos[0]);
    for (MeshEl* e : cut)
        e->deleted = 1;
    borderElements.removePtr(B);
    deleteElement(B);
    borderElements.append(nb);
    return true;
}

int ConstrDelMesh2D::replaceEdge(int i, int a, int b, PtrArray* created, int region)
{
    const int count = vertexArray ? vertexArray->getCount() : 0;
    if (i < 0 || a < 0 || b < 0 || i >= count || a >= count || b >= count) {
        reportError(4, replaceWhere, "Vertex %d does not belong to triangulation", i);
        return -1;
    }
    const P2D pa = pointOf(a);
    if (pa == pointOf(i) || pa == pointOf(b)) {
        reportError(4, replaceWhere, "Cannot insert new vertex %d because it is coincident", a);
        return -1;
    }
    MeshEl* T = nullptr;
    int tEdge = -1;
    MeshEl* B = nullptr;
    int bEdge = 0;
    if (!findBorderEdge(i, b, T, tEdge, B, bEdge))
        return -1;

    PtrArray made;
    auto handOut = [&]() {
        for (int k = 0; k < made.getCount(); ++k) {
            MeshEl* e = static_cast<MeshEl*>(made.at(k));
            if (e->deleted)
                continue;
            e->region = static_cast<short>(region);
            if (created)
                created->append(e);
        }
    };

    const Tr2D circle(vertexPoint(T, 0), vertexPoint(T, 1), vertexPoint(T, 2), orientation);
    const int inCircle = circle.inCircle(pa);
    const MeshLocation location = getSurroundingEl(pa, T);
    const bool outsideMesh = !location.element || location.element->border || location.kind == MeshLocation::OUTSIDE;
    if (inCircle == 1 || inCircle == 2 || outsideMesh) {
        // Split the border edge at a.
        MeshCavity cavity = computeCavity(pa, MeshLocation(T, tEdge, MeshLocation::SPLIT_EDGE));
        const int result = triangulateCavity(a, cavity, &made, nullptr);
        if (result && vertexQuadtree)
            vertexQuadtree->addVertex(*vertexArray, a);
        if (result)
            buildVertexElements();
        handOut();
        return result;
    }

    // a lies inside: insert it, force the path i, a, b and cut away what lies between the old
    // border edge and the path.
    MeshCavity cavity = computeCavity(pa, location);
    if (cavity.kind == MeshCavity::NONE || !triangulateCavity(a, cavity, &made, nullptr)) {
        reportError(4, replaceWhere, "Cannot insert edge, error while inserting start point");
        return -1;
    }
    if (vertexQuadtree)
        vertexQuadtree->addVertex(*vertexArray, a);
    int forced = 1;
    if (!insertEdge(i, a, &made, nullptr)) {
        reportError(4, replaceWhere, "Cannot insert edge from %d to %d", i, a);
        forced = 0;
    }
    if (!insertEdge(a, b, &made, nullptr)) {
        reportError(4, replaceWhere, "Cannot insert edge from %d to %d", a, b);
        forced = 0;
    }

    // The old border edge, seen from the inside, after the insertions.
    const int bn = B->getNumVertices();
    const int from = B->getVertex(bEdge);
    const int to = B->getVertex((bEdge + 1) % bn);
    NeighbourInfo inner;
    B->getNeighbourInfo(inner, bEdge);
    if (!forced || !inner.element || inner.element->border) {
        buildVertexElements();
        handOut();
        return 0;
    }

    // Both new segments, to tell the path's edges.
    const LineSegment2D first(pointOf(i), pa);
    const LineSegment2D second(pa, pointOf(b));
    auto onPath = [&](int u, int v) {
        if (edgeKey(u, v) == edgeKey(i, a) || edgeKey(u, v) == edgeKey(a, b))
            return 1;
        const P2D p = pointOf(u), q = pointOf(v);
        if ((first.contains(p) && first.contains(q)) || (second.contains(p) && second.contains(q)))
            return 2;
        return 0;
    };

    const CutAway cut = cutUpToPath(inner.element, B, onPath);
    std::vector<int> pathVertices;
    std::vector<NeighbourInfo> pathInfos;
    if (!cut.valid || !followPath(cut.outerSide, from, to, pathVertices, pathInfos)) {
        reportError(4, replaceWhere, "Cannot replace border edge (%d, %d)", i, b);
        buildVertexElements();
        handOut();
        return 0;
    }
    if (!joinedLikeATree(cut.triangles))
        reportError(4, replaceWhere, "Vertex becomes outside vertex and will be removed from topology");
    if (!spliceBorderPath(B, bEdge, pathVertices, pathInfos, cut.triangles)) {
        reportError(7, replaceWhere, "Out of memory");
        buildVertexElements();
        handOut();
        return 0;
    }
    buildVertexElements();
    handOut();
    return 1;
}
