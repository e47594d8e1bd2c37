#include "geometry/triangulation/DelaunayMesh2D.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/base/Line2D.h"
#include "geometry/base/Tr2D.h"
#include "geometry/containers/LargeBlock.h"
#include "geometry/containers/VertexQuadtreeGrid.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl3.h"
#include "geometry/triangulation/InsertionOrder.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {

// The cavity search marks the triangles it takes with this value of their traversal mark.
const short inCavity = 7;

// Starts fetching the element across a record (both lines of a triangle), which the cavity search
// will test: the searches of several neighbours then wait for memory together, not in turn.
inline void fetchNeighbour(const NeighbourInfo* info)
{
    if (info && info->element) {
        const char* e = reinterpret_cast<const char*>(info->element);
        __builtin_prefetch(e);
        __builtin_prefetch(e + 64);
    }
}

// The frame of insertInFrame(): framedPoints becomes the points with four corners around their box
// appended, and the corners go first in the order, so that the starting triangle is three of them
// and the fourth closes the box; the points follow in their own order. False when the memory
// cannot be had. A point outside the hull replaces the edges of the border polygon it sees
// by a copy of the rest: on a ring of points most of them land there, and the copies made
// the insertion quadratic (bench/polygon_triangulation, 30,000 vertices: 68 % of the time).
// The frame's corners stay out of the vertex quadtree: its box is the caller's.
bool addFrame(const GrVertexArray& given, LargeBlockVector<int>& order, GrVertexArray& framedPoints)
{
    const int count = given.getCount();
    BBox2D box;
    for (int i = 0; i < count; ++i)
        box.extend(given.getPoint2(i));
    // Half the box's size beyond it, and never less than float positions resolve there.
    const double size = box.getWidth() > box.getHeight() ? box.getWidth() : box.getHeight();
    const double reach = std::fmax(
        std::fmax(std::fabs(box.min.x), std::fabs(box.max.x)), std::fmax(std::fabs(box.min.y), std::fabs(box.max.y)));
    const double margin = 0.5 * size + 1e-4 * std::fmax(reach, size);
    framedPoints = given;
    for (const P2D& corner : { P2D(box.min.x - margin, box.min.y - margin), P2D(box.max.x + margin, box.min.y - margin),
             P2D(box.max.x + margin, box.max.y + margin), P2D(box.min.x - margin, box.max.y + margin) }) {
        if (!framedPoints.AddVert(corner))
            return false;
    }
    if (framedPoints.getCount() != count + 4)
        return false;
    LargeBlockVector<int> withFrame(static_cast<size_t>(count) + 4);
    for (int k = 0; k < 4; ++k)
        withFrame[static_cast<size_t>(k)] = count + k;
    for (int i = 0; i < count; ++i)
        withFrame[static_cast<size_t>(i) + 4] = order[static_cast<size_t>(i)];
    order.swap(withFrame);
    return true;
}

} // namespace

DelaunayMesh2D::DelaunayMesh2D()
{
    orientation = 2;
    walkFlag = 1;
}

DelaunayMesh2D::DelaunayMesh2D(const TriangleMesh2D& other)
    : TriangleMesh2D(other)
{
    orientation = 2;
}

DelaunayMesh2D::DelaunayMesh2D(const P2D& a, const P2D& b, int rows, int columns, int orientation_)
    : TriangleMesh2D(a, b, rows, columns, orientation_)
{
}

MeshTypeId DelaunayMesh2D::getTypeId() const
{
    static const MeshTypeId id("DelaunayMesh2D");
    return id;
}

int DelaunayMesh2D::inCircleOf(const MeshEl* t, const P2D& p) const
{
    P2D corner[3];
    cornerPoints(t, corner);
    return Tr2D::inCircle(corner[0], corner[1], corner[2], orientation, p);
}

bool DelaunayMesh2D::isInCircumcircle(int& i, int& j, int& k, int& l)
{
    return Tr2D(pointOf(i), pointOf(j), pointOf(l), orientation).inCircle(pointOf(k)) == 1;
}

MeshCavity DelaunayMesh2D::computeCavity(const P2D& p, const MeshLocation& location)
{
    MeshCavity cavity;
    // Local work stack, so that the result does not depend on the shared one.
    std::vector<NeighbourInfo*> saved;
    saved.swap(stack);
    collectCavity(p, location, cavity, nullptr, 0, false);
    saved.swap(stack);
    return cavity;
}

void DelaunayMesh2D::computeCavityInto(const P2D& p, const MeshLocation& location, MeshCavity& cavity)
{
    collectCavity(p, location, cavity, nullptr, 0, false);
}

MeshCavity DelaunayMesh2D::computeEdgeCavity(const P2D* points, int count, const MeshLocation& location)
{
    MeshCavity cavity;
    if (location.kind != MeshLocation::ON_EDGE)
        return cavity;
    collectCavity(P2D(), location, cavity, points, count, true);
    return cavity;
}

void DelaunayMesh2D::collectCavity(
    const P2D& p, const MeshLocation& location, MeshCavity& cavity, const P2D* points, int pointCount, bool edgeCavity)
{
    cavity.clear(edgeCavity ? MeshCavity::EDGE : MeshCavity::STAR);
    MeshEl* t = location.element;
    const int c = location.localIndex;
    if (!t || location.kind == MeshLocation::ON_VERTEX) {
        cavity.clear(MeshCavity::NONE);
        return;
    }
    stack.clear();
    auto join = [&cavity](MeshEl* e) {
        e->mark = inCavity;
        cavity.elements.append(e);
    };
    auto isTriangle = [](const MeshEl* e) { return e && !e->border; };

    switch (location.kind) {
    case MeshLocation::INSIDE:
        for (int k = 0; k < 3; ++k) {
            stack.push_back(t->getNeighbourInfoPtr(k));
            fetchNeighbour(stack.back());
        }
        join(t);
        break;
    case MeshLocation::OUTSIDE: {
        std::vector<int>& edges = borderEdgeScratch;
        int first = 0, last = 0;
        walkBorderEdges(p, t, c, edges, first, last);
        // edges run from the last forward edge down to the farthest backward one; the last forward
        // edge is to be taken first.
        for (auto it = edges.rbegin(); it != edges.rend(); ++it)
            stack.push_back(t->getNeighbourInfoPtr(*it));
        cavity.firstBorderEdge = first;
        cavity.lastBorderEdge = last;
        cavity.borderEdgeCount = static_cast<int>(edges.size());
        cavity.borderElement = t;
        break;
    }
    case MeshLocation::ON_EDGE:
    case MeshLocation::SPLIT_EDGE: {
        NeighbourInfo* info = t->getNeighbourInfoPtr(c);
        MeshEl* n = info ? info->element : nullptr;
        const int f = info ? info->edge : 0;
        const int tn = t->getNumVertices();
        if (n && n->border) {
            cavity.borderElement = n;
            cavity.firstBorderEdge = cavity.lastBorderEdge = f;
            cavity.borderEdgeCount = 1;
        }
        if (t->border) {
            cavity.borderElement = t;
            cavity.firstBorderEdge = cavity.lastBorderEdge = c;
            cavity.borderEdgeCount = 1;
        }
        if (location.kind == MeshLocation::ON_EDGE || edgeCavity) {
            if (info && info->constrained) {
                cavity.constrainedFrom = t->getVertex(c);
                cavity.constrainedTo = t->getVertex((c + 1) % tn);
            }
            if (isTriangle(t)) {
                stack.push_back(t->getNeighbourInfoPtr((c + 1) % 3));
                stack.push_back(t->getNeighbourInfoPtr((c + 2) % 3));
                join(t);
            }
            if (isTriangle(n)) {
                stack.push_back(n->getNeighbourInfoPtr((f + 1) % 3));
                stack.push_back(n->getNeighbourInfoPtr((f + 2) % 3));
                join(n);
            }
        } else {
            cavity.constrainedFrom = t->getVertex(c);
            cavity.constrainedTo = t->getVertex((c + 1) % tn);
            t->setConstrained(c, 0);
            if (isTriangle(n))
                stack.push_back(t->getNeighbourInfoPtr(c));
            if (isTriangle(t) && n)
                stack.push_back(n->getNeighbourInfoPtr(f));
        }
        break;
    }
    default:
        cavity.clear(MeshCavity::NONE);
        return;
    }

    bool invalid = false;
    const PositionReader position = positions();
    while (!stack.empty()) {
        NeighbourInfo* e = stack.back();
        stack.pop_back();
        if (!e)
            continue;
        MeshEl* d = e->element;
        if (!d) {
            // An open edge cannot be closed by the fan.
            invalid = true;
            break;
        }
        if (d->mark == inCavity) {
            invalid = true;
            break;
        }
        if (d->border || e->constrained) {
            cavity.borderEdges.append(e);
            continue;
        }
        bool joins = false;
        MeshEl3* d3 = asTriangle(d);
        if (edgeCavity) {
            for (int i = 0; i < pointCount && !joins; ++i) {
                const int in = inCircleOf(d, points[i]);
                joins = in == 1 || in == 2;
            }
        } else if (d3) {
            // The quick test inline; what it leaves open goes to the whole test.
            const P2D a = position(d3->vertices[0]), b = position(d3->vertices[1]), c = position(d3->vertices[2]);
            int in = Tr2D::inCircleQuick(a, b, c, orientation, p);
            if (in < 0)
                in = Tr2D::inCircle(a, b, c, orientation, p);
            joins = in == 1;
        } else {
            joins = inCircleOf(d, p) == 1;
        }
        if (!joins) {
            cavity.borderEdges.append(e);
            continue;
        }
        join(d);
        if (d3 && static_cast<unsigned>(e->edge) < 3) {
            stack.push_back(&d3->infos[(e->edge + 1) % 3]);
            stack.push_back(&d3->infos[(e->edge + 2) % 3]);
            fetchNeighbour(&d3->infos[(e->edge + 1) % 3]);
            fetchNeighbour(&d3->infos[(e->edge + 2) % 3]);
        } else {
            stack.push_back(d->getNeighbourInfoPtr((e->edge + 1) % 3));
            stack.push_back(d->getNeighbourInfoPtr((e->edge + 2) % 3));
        }
    }
    for (int i = 0; i < cavity.elements.getCount(); ++i)
        static_cast<MeshEl*>(cavity.elements.at(i))->mark = 0;
    stack.clear();
    if (invalid)
        cavity.clear(MeshCavity::NONE);
}

int DelaunayMesh2D::countCavityTriangles(const P2D& p, MeshEl* hint)
{
    const MeshLocation location = getSurroundingEl(p, hint);
    if (location.kind == MeshLocation::ON_VERTEX || location.kind == MeshLocation::OUTSIDE || !location.element)
        return 0;
    return computeCavity(p, location).elements.getCount();
}

bool DelaunayMesh2D::chooseStartingVertices(const GrVertexArray& points, LargeBlockVector<int>& order)
{
    const int n = static_cast<int>(order.size());
    const P2D s = points.getPoint2(order[0]);
    int far = -1;
    double farDistance = 0.0;
    // The order visits the points at random: positions a few dozen steps ahead are fetched
    // meanwhile, else each one waits for memory in turn (at 10^7 points the two passes took
    // 0.45 s, 3.5 % of a bulk insertion).
    const float* values = points.getValues();
    const long long stride = points.getStride();
    const int fetchedAhead = values ? 48 : n;
    for (int i = 1; i < n; ++i) {
        if (i + fetchedAhead < n)
            __builtin_prefetch(values + order[static_cast<size_t>(i + fetchedAhead)] * stride);
        const double d = distance(s, points.getPoint2(order[static_cast<size_t>(i)]));
        if (far < 0 || d > farDistance) {
            far = i;
            farDistance = d;
        }
    }
    if (n < 2 || farDistance < 1e-6) {
        reportError(4, "DelaunayMesh2D::insert", "Vertices are coincident");
        return false;
    }
    std::swap(order[1], order[static_cast<size_t>(far)]);
    const P2D d = points.getPoint2(order[1]);
    const Line2D line(s, d);
    int wide = -1;
    double wideDistance = 0.0;
    for (int i = 2; i < n; ++i) {
        if (i + fetchedAhead < n)
            __builtin_prefetch(values + order[static_cast<size_t>(i + fetchedAhead)] * stride);
        const double e = std::fabs(line.eval(points.getPoint2(order[static_cast<size_t>(i)])));
        if (wide < 0 || e > wideDistance) {
            wide = i;
            wideDistance = e;
        }
    }
    if (n < 3 || wideDistance < 1e-6) {
        reportError(4, "DelaunayMesh2D::insert", "Vertices are collinear");
        return false;
    }
    std::swap(order[2], order[static_cast<size_t>(wide)]);
    return true;
}

bool DelaunayMesh2D::buildStartingTriangle(GrVertexArray* vertices, int vs, int vd, int vf, int n, bool intoQuadtree)
{
    const P2D s = vertices->getPoint2(vs), d = vertices->getPoint2(vd), f = vertices->getPoint2(vf);
    const bool direct = side(s, d, f) == (orientation == 1 ? 1 : -1);
    MeshEl3* t = direct ? createMeshEl3(vs, vd, vf) : createMeshEl3(vs, vf, vd);
    MeshEl3* b = t ? createMeshEl3(t->getVertex(2), t->getVertex(1), t->getVertex(0)) : nullptr;
    if (!t || !b) {
        delete t;
        delete b;
        return false;
    }
    delete vertexArray;
    vertexArray = vertices;
    t->orientation = orientation;
    b->border = 1;
    b->orientation = orientation == 1 ? 2 : 1;
    t->setNeighbour(0, NeighbourInfo { b, 1, 0 });
    t->setNeighbour(1, NeighbourInfo { b, 0, 0 });
    t->setNeighbour(2, NeighbourInfo { b, 2, 0 });
    borderElements.append(b);
    elements.append(t);
    if (vertexQuadtree) {
        vertexQuadtree->reserve(n);
        for (int v : { vs, vd, vf }) {
            if (intoQuadtree)
                vertexQuadtree->addVertex(*vertexArray, v);
        }
    }
    if (vertexElements)
        enterVertexElements(t);
    walkFlag = 1;
    return true;
}

bool DelaunayMesh2D::emptyForRankedInsertion() const
{
    return (!vertexArray || vertexArray->getCount() == 0) && elements.getCount() == 0 && borderElements.getCount() == 0
        && (!vertexElements || vertexElements->getCount() == 0)
        && (!vertexQuadtree || vertexQuadtree->getNextLength() == 0);
}

void DelaunayMesh2D::leaveRankedInsertion(
    const GrVertexArray& points, const LargeBlockVector<int>& order, PtrArray* indexMap)
{
    const int n = static_cast<int>(order.size());
    auto indexOf = [&order, n](int rank) { return rank >= 0 && rank < n ? order[static_cast<size_t>(rank)] : rank; };
    // The list positions that the scan's boxes kept in the triangles' index go, as the triangles
    // made here had none.
    stopListBlockBoxes();
    for (PtrArray* list : { &elements, &borderElements }) {
        for (int i = 0; i < list->getCount(); ++i) {
            MeshEl* e = static_cast<MeshEl*>(list->at(i));
            e->index = 0;
            if (MeshEl3* t = asTriangle(e)) {
                for (int& v : t->vertices)
                    v = indexOf(v);
            } else {
                for (int k = 0; k < e->getNumVertices(); ++k)
                    e->setVertex(k, indexOf(e->getVertex(k)));
            }
        }
    }
    if (vertexElements) {
        // The entry of rank r moves to index order[r] in the same block: a map that grew by its
        // growth step to hold rank n - 1 holds index n - 1 as well. Then the map ends at its last
        // entry, and the caller's map object takes it over.
        PtrArray* byRank = vertexElements;
        const int entries = byRank->getCount() < n ? byRank->getCount() : n;
        // Scattered into a second block and copied back: the reads go in order and the writes do
        // not wait for each other. Following the permutation's cycles in place waited for a cache
        // miss at every entry (50 ms of a bulk insertion of 10^6 points). The second block is
        // the vertex array's, whose positions by rank nobody reads any more (the caller's are
        // copied into it below), when it has room for a pointer a vertex, as plane vertices of
        // two floats have; else a block of its own.
        const size_t mapBytes = sizeof(void*) * static_cast<size_t>(n);
        const bool inVertexBlock
            = sizeof(float) * static_cast<size_t>(GrVertexArray::floatCountOf(n, vertexArray->getStride())) >= mapBytes;
        void** byIndex = inVertexBlock ? reinterpret_cast<void**>(vertexArray->getValues())
                                       : static_cast<void**>(largeBlock::allocateZeroed(mapBytes));
        if (byIndex) {
            for (int r = 0; r < n; ++r) {
                if (r + 48 < n)
                    __builtin_prefetch(&byIndex[order[static_cast<size_t>(r + 48)]], 1);
                byIndex[order[static_cast<size_t>(r)]] = byRank->at(r);
            }
            for (int i = 0; i < n; ++i)
                byRank->set(i, byIndex[i]);
            if (!inVertexBlock)
                largeBlock::release(byIndex);
        } else {
            std::vector<bool> placed(static_cast<size_t>(n), false);
            for (int r = 0; r < entries; ++r) {
                if (placed[static_cast<size_t>(r)])
                    continue;
                void* carried = byRank->at(r);
                int to = order[static_cast<size_t>(r)];
                while (!placed[static_cast<size_t>(to)]) {
                    void* displaced = byRank->at(to);
                    byRank->set(to, carried);
                    placed[static_cast<size_t>(to)] = true;
                    carried = displaced;
                    to = order[static_cast<size_t>(to)];
                }
            }
        }
        while (byRank->getCount() > 0 && !byRank->at(byRank->getCount() - 1))
            byRank->remove(byRank->getCount() - 1);
        indexMap->swap(*byRank);
        delete byRank;
        vertexElements = indexMap;
    }
    if (vertexQuadtree)
        vertexQuadtree->renumber(order.data(), n);
    // The vertex array, a copy of the caller's holding the positions by rank, gets the caller's
    // order back.
    std::memcpy(vertexArray->getValues(), points.getValues(),
        sizeof(float) * static_cast<size_t>(GrVertexArray::floatCountOf(n, points.getStride())));
}

int DelaunayMesh2D::insert(const GrVertexArray& points)
{
    return insertPoints(points, false);
}

int DelaunayMesh2D::insertInFrame(const GrVertexArray& points)
{
    if (getNumVertices() > 0 || elements.getCount() > 0 || borderElements.getCount() > 0)
        return 0;
    return insertPoints(points, true);
}

// Into an empty mesh the points go in by rank, their place in the order: while inserting, the
// mesh's vertex array holds them in that order, and its triangles, vertex map and quadtree
// speak of ranks. Points near each other in the order lie near each other in space, so the
// positions a walk and a circle test read come from memory just used; in the caller's order
// nearly every one missed the cache. The end translates ranks back into the caller's indices:
// the mesh is then the one that inserting by index makes. bench/delaunay_insertion_reference:
// see the figures there.
//
// The vertex array is a copy of the caller's in both cases; in ranks its block holds the
// positions in the order until the end writes the caller's order back into it. A second array
// for the ranks took 8 bytes a point more (bench/delaunay_insertion_reference).
bool DelaunayMesh2D::buildStartingMesh(
    const GrVertexArray& points, const LargeBlockVector<int>& order, bool framed, bool& ranked, PtrArray*& indexMap)
{
    const int n = points.getCount();
    GrVertexArray* copy = new (std::nothrow) GrVertexArray(points);
    if (!copy || copy->getCount() != n || !copy->getValues()) {
        delete copy;
        return false;
    }
    const bool empty = emptyForRankedInsertion();
    PtrArray* rankMap = empty && vertexElements ? new (std::nothrow) PtrArray() : nullptr;
    if (empty && (!vertexElements || rankMap)) {
        const int stride = points.getStride();
        const float* from = points.getValues();
        float* to = copy->getValues();
        for (int r = 0; r < n; ++r) {
            if (r + 48 < n)
                __builtin_prefetch(from + static_cast<long long>(order[static_cast<size_t>(r + 48)]) * stride);
            std::memcpy(to + static_cast<long long>(r) * stride,
                from + static_cast<long long>(order[static_cast<size_t>(r)]) * stride,
                sizeof(float) * static_cast<size_t>(stride));
        }
        if (rankMap) {
            rankMap->setGrowthStep(n);
            indexMap = vertexElements;
            vertexElements = rankMap;
        }
        startListBlockBoxes();
        ranked = buildStartingTriangle(copy, 0, 1, 2, n, !framed);
        if (!ranked) {
            stopListBlockBoxes();
            if (rankMap) {
                vertexElements = indexMap;
                delete rankMap;
            }
            delete copy;
            return false;
        }
    } else if (!buildStartingTriangle(copy, order[0], order[1], order[2], n, !framed)) {
        delete copy;
        return false;
    }
    return true;
}

void DelaunayMesh2D::insertInOrder(LargeBlockVector<int>& order, int startAt, int offset, bool ranked, int givenCount)
{
    const int n = static_cast<int>(order.size());
    // The vertices in the order of insertion: the caller's indices, or ranks (position t holds rank t
    // until a vertex is deferred; only then is the list made).
    LargeBlockVector<int> ranks;
    auto vertexAt = [&](int t) {
        return !ranked ? order[static_cast<size_t>(t)] : ranks.empty() ? t : ranks[static_cast<size_t>(t)];
    };
    MeshCavity cavity;
    MeshEl* hint = nullptr;
    int lastUndeferred = n - 1;
    // In the caller's order, points a few steps ahead are fetched into the cache while this one
    // is inserted: the order visits the vertex array at random.
    const int lookAhead = ranked ? 0 : 8;
    const float* values = vertexArray->getValues();
    const int stride = vertexArray->getStride();
    // Consecutive points mostly fall into the same leaf of the quadtree, for the location and
    // then for the entry; the loop deletes no quadtree node.
    if (vertexQuadtree)
        vertexQuadtree->keepLastLeaf(true);
    for (int t = startAt; t < n;) {
        if (lookAhead > 0 && t + lookAhead < n)
            __builtin_prefetch(
                values + static_cast<long long>(offset + order[static_cast<size_t>(t + lookAhead)]) * stride);
        const int index = ranked ? order[static_cast<size_t>(vertexAt(t))] : order[static_cast<size_t>(t)];
        const int v = ranked ? vertexAt(t) : offset + index;
        const P2D p = vertexArray->getPoint2(v);
        if (hint && hint->deleted)
            hint = nullptr;
        const MeshLocation location = getSurroundingEl(p, hint);
        if (location.kind == MeshLocation::ON_VERTEX) {
            reportError(4, "DelaunayMesh2D::insert()", "Can't insert vertex %d, vertex is coincident", index);
            ++t;
            continue;
        }
        bool done = false;
        if (location.element) {
            computeCavityInto(p, location, cavity);
            done = triangulateCavityReusing(v, cavity) == 1;
            if (done)
                hint = lastFanTriangle;
            if (done && vertexQuadtree && index < givenCount)
                vertexQuadtree->addVertex(*vertexArray, v);
        }
        if (compactionInterval > 0 && insertionCounter > compactionInterval) {
            compact();
            hint = nullptr;
        }
        if (done) {
            ++t;
        } else if (t < lastUndeferred) {
            LargeBlockVector<int>& sequence = ranked ? ranks : order;
            if (ranked && ranks.empty()) {
                ranks.resize(static_cast<size_t>(n));
                for (int r = 0; r < n; ++r)
                    ranks[static_cast<size_t>(r)] = r;
            }
            std::swap(sequence[static_cast<size_t>(t)], sequence[static_cast<size_t>(lastUndeferred)]);
            --lastUndeferred;
        } else {
            reportError(4, "DelaunayMesh2D::insert()", "Can't insert vertex %d", index);
            ++t;
        }
    }
    if (vertexQuadtree)
        vertexQuadtree->keepLastLeaf(false);
}

int DelaunayMesh2D::insertPoints(const GrVertexArray& given, bool framed)
{
    const int count = given.getCount();
    if (count <= 0)
        return 0;
    LargeBlockVector<int> order = shuffledInsertionOrder(count);

    int offset = 0;
    int startAt = 0;
    if (getNumVertices() > 0) {
        offset = vertexArray->getCount();
        for (int i = 0; i < count; ++i) {
            if (!vertexArray->addVertex(given, i))
                return 0;
        }
        if (vertexQuadtree)
            vertexQuadtree->reserve(offset + count);
    } else if (!chooseStartingVertices(given, order)) {
        return 0;
    } else {
        startAt = 3;
    }
    // The shuffled order, then rounds of it along a Hilbert curve, each point's location starting
    // at the triangle of the point before it. Points in general position get the same triangles
    // (a Delaunay triangulation is unique); cocircular ones may get another empty-circle
    // triangulation, the same on every run. bench/delaunay_insertion, 10^6 points with the
    // quadtree: 6.1 s in the shuffled order alone (the walks' triangles and points all out of the
    // cache), 3.2 s with the rounds and the previous point's triangle, 1.1 s with the inline
    // predicates and accessors; the shuffled order with all the rest still takes 4.0 s. One curve
    // order without rounds measured the same as the rounds on these points (1.13 s); the rounds
    // keep each round a random sample, as the shuffle intends.
    sortInsertionRounds(given, order, startAt);

    GrVertexArray framedPoints(0, 0, 2);
    if (framed && (startAt != 3 || !addFrame(given, order, framedPoints)))
        return 0;
    const GrVertexArray& points = framed ? framedPoints : given;
    const int n = points.getCount();
    elements.setGrowthStep(n);
    if (vertexElements)
        vertexElements->setGrowthStep(n);

    // Into an empty mesh the points go in by rank (see buildStartingMesh).
    bool ranked = false;
    PtrArray* indexMap = nullptr;
    if (startAt == 3 && !buildStartingMesh(points, order, framed, ranked, indexMap))
        return 0;
    compactionInterval = n;
    if (vertexQuadtree)
        vertexQuadtree->setGrowthStep(n);
    // Each point adds two triangles (fewer on the hull): room for them in one mapping.
    MeshEl3::reservePool(2 * static_cast<size_t>(n));

    insertInOrder(order, startAt, offset, ranked, count);
    if (ranked)
        leaveRankedInsertion(points, order, indexMap);
    return 1;
}
