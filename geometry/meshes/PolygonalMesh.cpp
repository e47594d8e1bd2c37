/*
 * Builds, links, copies and takes apart the connectivity of a mesh whose elements refer to their
 * vertices by index. Elements enter the element list first; establishNeighbourInfos then pairs
 * opposite edges and turns the unpaired ones into border elements. The walks around a vertex and
 * the removal of a region follow those links, so the links must be set before they run. Deletion
 * has two stages: a flag hides an element from the traversals, and deleteElements later compacts
 * the list. The vertex index borrows its pointers and serves as a shortcut, with list scans as the
 * fallback.
 */
#include "geometry/meshes/PolygonalMesh.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/containers/HashTable.h"
#include "geometry/meshes/MeshEl3.h"
#include "geometry/meshes/MeshEl4.h"
#include "geometry/meshes/MeshElN.h"
#include "geometry/meshes/VertexIndexMap.h"

#include <new>
#include <vector>

namespace {

// Drops the pointers without deleting what they point to; the callers have deleted the elements
// before. Removing from the tail keeps the index valid while the count shrinks.
void emptyList(PtrArray& list)
{
    while (list.getCount() > 0)
        list.remove(list.getCount() - 1);
}

// One directed edge of establishNeighbourInfos.
struct HalfEdge {
    int from = 0;
    int to = 0;
    // What the opposite edge gets linked to: the element itself and its edge number or, for a
    // border element, the neighbour behind that edge.
    NeighbourInfo info;
    // The unmapped vertex this edge contributes if it ends up on the border.
    int borderVertex = 0;
    // Ring links. Following prev from an unpaired edge visits the vertices in border order, which
    // is against the direction of an ordinary element.
    HalfEdge* next = nullptr;
    HalfEdge* prev = nullptr;
};

// The hash takes the end vertex and the second key the start vertex, so a probe with both ends
// swapped looks up the edge running the other way.
int32_t halfEdgeHash(const void* item)
{
    return static_cast<const HalfEdge*>(item)->to;
}

int32_t halfEdgeKey2(const void* item)
{
    return static_cast<const HalfEdge*>(item)->from;
}

} // namespace

PolygonalMesh::PolygonalMesh()
{
    elements.setGrowthStep(20);
    borderElements.setGrowthStep(20);
}

PolygonalMesh::PolygonalMesh(const PolygonalMesh& other)
    : Mesh(other)
{
    elements.setGrowthStep(20);
    borderElements.setGrowthStep(20);
    copyTopology(other);
}

PolygonalMesh& PolygonalMesh::operator=(const PolygonalMesh& other)
{
    // Without this test, clear() would destroy the very topology that is about to be copied.
    if (this == &other)
        return *this;
    dimension = other.dimension;
    fileName = other.fileName;
    // Has to come before copyTopology, which appends to the lists instead of replacing them.
    clear();
    copyTopology(other);
    return *this;
}

PolygonalMesh::~PolygonalMesh()
{
    // Not virtual dispatch: the derived parts are gone by now.
    PolygonalMesh::clear();
}

MeshTypeId PolygonalMesh::getTypeId() const
{
    static const MeshTypeId id("PolygonalMesh");
    return id;
}

// Null slots count as not live, so the loops skip them and compaction drops them like deleted
// elements.
bool PolygonalMesh::isLive(const MeshEl* e)
{
    return e && !e->deleted;
}

// Deletes the elements while the lists still hold their addresses, then empties the lists. Flagged
// elements are freed too, since they stay owned until compaction. The vertex index goes without
// touching its entries, which point to elements already freed here.
void PolygonalMesh::clear()
{
    for (int i = elements.getCount() - 1; i >= 0; --i)
        deleteElement(static_cast<MeshEl*>(elements.at(i)));
    for (int i = borderElements.getCount() - 1; i >= 0; --i)
        deleteElement(static_cast<MeshEl*>(borderElements.at(i)));
    emptyList(elements);
    emptyList(borderElements);
    delete vertexElements;
    vertexElements = nullptr;
}

void PolygonalMesh::deleteElement(MeshEl* element)
{
    delete element;
}

MeshEl3* PolygonalMesh::createMeshEl3(int v0, int v1, int v2)
{
    return new (std::nothrow) MeshEl3(v0, v1, v2);
}

MeshEl4* PolygonalMesh::createMeshEl4(int v0, int v1, int v2, int v3)
{
    return new (std::nothrow) MeshEl4(v0, v1, v2, v3);
}

// An element reporting a vertex count other than n is treated as a failed construction and becomes
// null, so callers have a single failure test.
MeshElN* PolygonalMesh::createMeshElN(int n)
{
    MeshElN* e = new (std::nothrow) MeshElN(n);
    if (e && n > 0 && e->getNumVertices() != n) {
        delete e;
        return nullptr;
    }
    return e;
}

// Counts first and fills second, so the array is allocated once at its exact size. A live triangle
// and a live quad give 4 + 5 = 9 ints, count 2, each element closed by -1. The array comes from
// new[] and passes to the caller.
int* PolygonalMesh::getElementIndices(unsigned* size, int* count)
{
    int total = 0;
    int live = 0;
    for (int i = 0; i < elements.getCount(); ++i) {
        const MeshEl* e = getElement(i);
        if (isLive(e)) {
            total += e->getNumVertices() + 1;
            ++live;
        }
    }
    // At least one int is allocated, so an empty mesh gives a non-null result with size 0, and
    // null is left to mean that memory ran out.
    int* result = new (std::nothrow) int[total > 0 ? total : 1];
    if (!result) {
        if (size)
            *size = 0;
        if (count)
            *count = 0;
        return nullptr;
    }
    int k = 0;
    for (int i = 0; i < elements.getCount(); ++i) {
        const MeshEl* e = getElement(i);
        if (!isLive(e))
            continue;
        for (int j = 0; j < e->getNumVertices(); ++j)
            result[k++] = e->getVertexIndex(j);
        result[k++] = -1;
    }
    if (size)
        *size = static_cast<unsigned>(total);
    if (count)
        *count = live;
    return result;
}

// Works like getElementIndices but needs two extra ints per border: the repeated first vertex and
// the -1. A border 3, 2, 1, 0 becomes 3, 2, 1, 0, 3, -1, which is 6 ints.
int* PolygonalMesh::getBorderIndices(unsigned* size)
{
    int total = 0;
    for (int i = 0; i < borderElements.getCount(); ++i) {
        const MeshEl* e = getBorderElement(i);
        if (isLive(e))
            total += e->getNumVertices() + 2;
    }
    int* result = new (std::nothrow) int[total > 0 ? total : 1];
    if (!result) {
        if (size)
            *size = 0;
        return nullptr;
    }
    int k = 0;
    for (int i = 0; i < borderElements.getCount(); ++i) {
        const MeshEl* e = getBorderElement(i);
        if (!isLive(e))
            continue;
        for (int j = 0; j < e->getNumVertices(); ++j)
            result[k++] = e->getVertexIndex(j);
        result[k++] = e->getVertexIndex(0);
        result[k++] = -1;
    }
    if (size)
        *size = static_cast<unsigned>(total);
    return result;
}

// Appends the pointers as they are, and this mesh deletes them from then on. Neither neighbour
// links nor index numbers are set here.
void PolygonalMesh::addElements(const PtrArray& list)
{
    for (int i = 0; i < list.getCount(); ++i)
        elements.append(list.at(i));
}

// Clones deleted elements as well and keeps null slots, so position i in the result matches
// position i in this mesh. Null means that the array could not be allocated.
PtrArray* PolygonalMesh::cloneElements() const
{
    PtrArray* result = new (std::nothrow) PtrArray(elements.getCount());
    if (!result)
        return nullptr;
    result->setGrowthStep(elements.getGrowthStep());
    for (int i = 0; i < elements.getCount(); ++i) {
        const MeshEl* e = getElement(i);
        result->set(i, e ? e->clone() : nullptr);
    }
    return result;
}

// Numbers by list position, deleted elements included, so that getElement(e->index) leads back to
// e.
void PolygonalMesh::renumberElements()
{
    for (int i = 0; i < elements.getCount(); ++i) {
        if (MeshEl* e = getElement(i))
            e->index = i;
    }
}

// Borders are turned together with the elements, because a border must keep running against the
// edges it closes off.
void PolygonalMesh::invert()
{
    for (int i = 0; i < elements.getCount(); ++i) {
        if (MeshEl* e = getElement(i))
            e->invert();
    }
    for (int i = 0; i < borderElements.getCount(); ++i) {
        if (MeshEl* e = getBorderElement(i))
            e->invert();
    }
}

// A null list is allowed and just compacts. With mode 0 the elements stay in place, flagged. With
// mode 1 the dropped elements are not freed here, so the caller must hold on to them; with mode 2
// pointers to them are dead afterwards.
void PolygonalMesh::deleteElements(PtrArray* list, short mode)
{
    if (list) {
        for (int i = 0; i < list->getCount(); ++i) {
            if (MeshEl* e = static_cast<MeshEl*>(list->at(i)))
                e->deleted = 1;
        }
    }
    if (mode == 0)
        return;
    // Avoids rebuilding the list when there is nothing to drop.
    bool any = false;
    for (int i = 0; i < elements.getCount() && !any; ++i)
        any = !isLive(getElement(i));
    if (!any)
        return;
    PtrArray kept;
    kept.setGrowthStep(elements.getGrowthStep());
    for (int i = 0; i < elements.getCount(); ++i) {
        MeshEl* e = getElement(i);
        if (isLive(e))
            kept.append(e);
        else if (e && mode == 2)
            deleteElement(e);
    }
    elements = kept;
}

int PolygonalMesh::establishNeighbourInfos(int vertexFlags)
{
    return establishNeighbourInfos(elements, vertexFlags);
}

// Puts every directed edge of the list into a table and joins each to the edge running the other
// way. Each join also merges the two rings of edges, so the edges left in the table form closed
// rings, and each ring becomes one border element. Returns 0 if a ring is broken or a border
// element can't be created; links and borders made up to then stay.
int PolygonalMesh::establishNeighbourInfos(PtrArray list, int vertexFlags)
{
    const char* where = "PolygonalMesh::establishNeighbourInfos";
    int h = 0;
    for (int i = 0; i < list.getCount(); ++i) {
        if (const MeshEl* e = static_cast<MeshEl*>(list.at(i)))
            h += e->getNumVertices();
    }
    int borderOrientation = 0;
    if (list.getCount() > 0) {
        const MeshEl* last = static_cast<MeshEl*>(list.at(list.getCount() - 1));
        const int o = last ? last->orientation : 0;
        // Borders run the other way round, so orientations 1 and 2 swap and 0 stays 0. The last
        // element of the list decides for all borders.
        borderOrientation = o == 2 ? 1 : (o == 0 ? 0 : 2);
    }

    VertexIndexMap* map = nullptr;
    if (vertexFlags != 0 && getNumVertices() > 0) {
        map = new (std::nothrow) VertexIndexMap(getNumVertices());
        if (map)
            findDuplicateVertices(*map, vertexFlags);
    }
    // Mapped numbers serve only for matching edges. The elements and the new border keep their own
    // vertex indices, so coincident vertices are linked across but not merged. A negative entry
    // leaves the vertex as it is.
    auto mapped = [map](int v) { return map ? (*map)[v] < 0 ? v : (*map)[v] : v; };

    // Sized once and never grown: the table and the ring links hold addresses inside this vector,
    // and a reallocation would leave them dangling.
    std::vector<HalfEdge> halfEdges(static_cast<size_t>(h) + 1);
    int k = 0;
    for (int i = 0; i < list.getCount(); ++i) {
        MeshEl* e = static_cast<MeshEl*>(list.at(i));
        if (!e)
            continue;
        const int n = e->getNumVertices();
        const int first = k;
        for (int j = 0; j < n; ++j) {
            HalfEdge& p = halfEdges[static_cast<size_t>(k + j)];
            const int a = e->getVertexIndex(j);
            const int b = e->getVertexIndex((j + 1) % n);
            p.from = mapped(a);
            p.to = mapped(b);
            HalfEdge* nextEdge = &halfEdges[static_cast<size_t>(first + (j + 1) % n)];
            HalfEdge* prevEdge = &halfEdges[static_cast<size_t>(first + (j + n - 1) % n)];
            // A border element in the list passes on the neighbour behind its edge instead of
            // itself. With the start vertex and swapped ring links, a ring left unpaired comes out
            // with the same vertex order it had, so an old border can be carried over although the
            // old border elements are deleted below.
            if (e->border) {
                e->getNeighbourInfo(p.info, j);
                p.borderVertex = a;
                p.next = prevEdge;
                p.prev = nextEdge;
            } else {
                p.info.set(j, e, 0);
                p.borderVertex = b;
                p.next = nextEdge;
                p.prev = prevEdge;
            }
        }
        k += n;
    }

    HashTable table(halfEdgeHash, halfEdgeKey2, h > 0 ? h : 1);
    // Example with triangles 0, 1, 2 and 0, 2, 3: the edge 0-2 of the second finds 2-0 of the
    // first. Both leave the rings, and 0-1, 1-2, 2-3, 3-0 remain. Walking back from 0-1 collects
    // the vertices 1, 0, 3, 2, the outline in reverse.
    for (int i = 0; i < k; ++i) {
        HalfEdge* p = &halfEdges[static_cast<size_t>(i)];
        HalfEdge probe;
        probe.from = p->to;
        probe.to = p->from;
        HalfEdge* s = static_cast<HalfEdge*>(table.find(&probe));
        if (!s) {
            table.insert(p);
            continue;
        }
        // One call is made for the pair, so this relies on setNeighbour also writing the link back
        // from the other element.
        if (p->info.element)
            p->info.element->setNeighbour(p->info.edge, s->info);
        // Splice the two cycles into one around the joined edge.
        if (s->next && p->prev && p->next && s->prev) {
            s->next->prev = p->prev;
            p->prev->next = s->next;
            p->next->prev = s->prev;
            s->prev->next = p->next;
        }
        // Clearing the links lets the border walk recognise a joined edge if it ever runs into
        // one.
        s->next = s->prev = p->next = p->prev = nullptr;
        table.remove(s);
    }

    // The old border may be part of the list, so it can go only now that its neighbour data has
    // been copied into the half edges.
    for (int i = 0; i < borderElements.getCount(); ++i)
        deleteElement(getBorderElement(i));
    emptyList(borderElements);

    // No ring can have more edges than were left in the table, so this count stops a walk that
    // never returns to its start.
    const int u = table.getCount();
    int result = 1;
    std::vector<HalfEdge*> collected;
    while (table.getCount() > 0 && result) {
        HalfEdge* f = static_cast<HalfEdge*>(table.removeFirst());
        collected.clear();
        HalfEdge* r = f;
        // The first edge was taken out by removeFirst, so the others are removed as the walk
        // reaches them. Each ring is thus used up before the next one starts.
        do {
            if (r != f)
                table.remove(r);
            collected.push_back(r);
            if (!r->prev || !r->next || r->next->prev != r) {
                reportError(4, where, "Can't determine border correctly");
                result = 0;
                break;
            }
            if (static_cast<int>(collected.size()) > u) {
                reportError(4, "PolygonalMesh::establishNeighbourInfos()", "Can't determine border correctly");
                result = 0;
                break;
            }
            r = r->prev;
        } while (r != f);
        if (!result)
            break;
        MeshElN* b = createMeshElN(static_cast<int>(collected.size()));
        if (!b) {
            result = 0;
            break;
        }
        b->orientation = borderOrientation;
        b->border = 1;
        borderElements.append(b);
        for (size_t j = 0; j < collected.size(); ++j) {
            b->setNeighbour(static_cast<int>(j), collected[j]->info);
            b->setVertex(static_cast<int>(j), collected[j]->borderVertex);
        }
    }
    delete map;
    return result;
}

// Clones the live elements first and links them in a second pass, when each neighbour has its
// clone. The source's index fields carry the mapping from source to clone, so they are overwritten
// even though the mesh is passed as const.
void PolygonalMesh::copyTopology(const PolygonalMesh& other)
{
    const char* where = "PolygonalMesh(const PolygonalMesh&)";
    // If the other mesh's vertices were already appended to this one, the clones must refer to the
    // appended copies. With 10 vertices here and 4 there, the offset is 6 and vertex 0 becomes 6.
    int offset = getNumVertices() - other.getNumVertices();
    if (offset < 0)
        offset = 0;

    const PtrArray& otherElements = other.elements;
    const PtrArray& otherBorder = other.borderElements;
    const int elementBase = elements.getCount();
    const int borderBase = borderElements.getCount();
    elements.setGrowthStep(otherElements.getGrowthStep());
    auto cloneList = [offset](const PtrArray& from, PtrArray& to) {
        for (int i = 0; i < from.getCount(); ++i) {
            MeshEl* e = static_cast<MeshEl*>(from.at(i));
            if (!isLive(e))
                continue;
            MeshEl* c = e->clone();
            if (!c)
                continue;
            if (offset > 0) {
                for (int j = 0; j < c->getNumVertices(); ++j)
                    c->setVertex(j, c->getVertex(j) + offset);
            }
            to.append(c);
            c->index = to.getCount() - 1;
            e->index = c->index;
        }
        to.shrink();
    };
    cloneList(otherElements, elements);
    cloneList(otherBorder, borderElements);

    for (int i = 0; i < otherElements.getCount(); ++i) {
        MeshEl* e = static_cast<MeshEl*>(otherElements.at(i));
        if (!isLive(e))
            continue;
        // An index below the base belongs to an element that was here before this call, not to a
        // clone, and must not be relinked.
        MeshEl* c = getElement(e->index);
        if (!c || c->index != e->index || e->index < elementBase)
            continue;
        for (int j = 0; j < c->getNumVertices(); ++j) {
            NeighbourInfo info;
            e->getNeighbourInfo(info, j);
            if (!info.element) {
                reportError(1, where, "Neighbourhood not set");
                continue;
            }
            // Elements and border elements are numbered separately from 0, so the border flag
            // decides in which list the index is looked up.
            MeshEl* target
                = info.element->border ? getBorderElement(info.element->index) : getElement(info.element->index);
            if (!target
                || (info.element->border ? info.element->index < borderBase : info.element->index < elementBase)) {
                reportError(1, where, "Neighbourhood not set");
                continue;
            }
            c->setNeighbourInfo(j, NeighbourInfo { target, info.edge, info.constrained });
        }
    }
    for (int i = 0; i < otherBorder.getCount(); ++i) {
        MeshEl* e = static_cast<MeshEl*>(otherBorder.at(i));
        if (!isLive(e))
            continue;
        MeshEl* c = getBorderElement(e->index);
        if (!c || e->index < borderBase)
            continue;
        for (int j = 0; j < c->getNumVertices(); ++j) {
            NeighbourInfo info;
            e->getNeighbourInfo(info, j);
            if (!info.element || info.element->index < 0 || info.element->index >= elements.getCount()) {
                reportError(1, where, "Neighbourhood not set");
                continue;
            }
            if (info.element->border) {
                reportError(1, where, "Border points to border");
                NeighbourInfo cleared;
                c->setNeighbourInfo(j, cleared);
                continue;
            }
            c->setNeighbourInfo(j, NeighbourInfo { getElement(info.element->index), info.edge, info.constrained });
        }
    }
}

// Reuses an existing index and overwrites its entries, so later elements win. Returns 0 only if
// the array can't be allocated.
int PolygonalMesh::buildVertexElements()
{
    const int n = getNumVertices();
    if (!vertexElements) {
        vertexElements = new (std::nothrow) PtrArray(n);
        if (!vertexElements)
            return 0;
    }
    vertexElements->setGrowthStep(elements.getCount() > 100 ? elements.getCount() : 100);
    for (int i = 0; i < elements.getCount(); ++i) {
        MeshEl* e = getElement(i);
        if (!isLive(e))
            continue;
        for (int j = 0; j < e->getNumVertices(); ++j) {
            const int v = e->getVertexIndex(j);
            if (v >= 0)
                vertexElements->set(v, e);
        }
    }
    return 1;
}

// Edge i runs from vertex i to vertex i + 1, so the entering edge is i - 1. Adding n keeps it from
// going negative: in a triangle, i = 0 gives edge 2.
MeshEl* PolygonalMesh::getPrevElementAround(int vertex, MeshEl* element) const
{
    if (!element)
        return nullptr;
    const int i = element->findVertex(vertex);
    if (i < 0)
        return nullptr;
    const int n = element->getNumVertices();
    MeshEl* result = element->getNeighbour((i + n - 1) % n);
    return result && result->border ? nullptr : result;
}

MeshEl* PolygonalMesh::getNextElementAround(int vertex, MeshEl* element) const
{
    if (!element)
        return nullptr;
    const int i = element->findVertex(vertex);
    if (i < 0)
        return nullptr;
    MeshEl* result = element->getNeighbour(i);
    return result && result->border ? nullptr : result;
}

// Tries the index entry, then the hint, then a scan of the elements, checking each candidate for
// the vertex. With a fan A, B, C and start B, the backward walk gives B, C; the forward walk then
// inserts A in front, giving A, B, C.
void PolygonalMesh::getElementsAroundVertex(PtrArray& out, int vertex, MeshEl* hint) const
{
    out = PtrArray();
    out.setGrowthStep(20);
    MeshEl* start = nullptr;
    if (vertexElements && vertex >= 0 && vertex < vertexElements->getCount())
        start = static_cast<MeshEl*>(vertexElements->at(vertex));
    if (start && (start->deleted || start->findVertex(vertex) < 0))
        start = nullptr;
    if (!start && hint && hint->findVertex(vertex) >= 0)
        start = hint;
    for (int i = 0; !start && i < elements.getCount(); ++i) {
        MeshEl* e = getElement(i);
        if (isLive(e) && e->findVertex(vertex) >= 0)
            start = e;
    }
    if (!start)
        return;
    out.append(start);
    // Bounded by the element count, so that a broken link cannot loop.
    const int limit = elements.getCount() + 1;
    MeshEl* e = getPrevElementAround(vertex, start);
    int steps = 0;
    while (e && e != start && steps++ < limit) {
        out.append(e);
        e = getPrevElementAround(vertex, e);
    }
    // Back at the start means an inner vertex whose ring is complete; walking the other way would
    // list the elements twice.
    if (e == start)
        return;
    e = getNextElementAround(vertex, start);
    steps = 0;
    while (e && e != start && steps++ < limit) {
        out.insert(0, e);
        e = getNextElementAround(vertex, e);
    }
}

// Turns around the vertex from a known element until an edge leads to a border element. Without a
// usable start it scans the border list instead. Coming back to the start means an inner vertex,
// hence null.
MeshEl* PolygonalMesh::findBorderElementAt(int vertex, MeshEl* hint)
{
    MeshEl* start = nullptr;
    if (hint && hint->findVertex(vertex) >= 0) {
        if (hint->border)
            return hint;
        start = hint;
    } else if (vertexElements && vertexElements->at(vertex)) {
        start = static_cast<MeshEl*>(vertexElements->at(vertex));
        if (start->findVertex(vertex) < 0)
            start = nullptr;
    }
    if (!start) {
        for (int i = 0; i < borderElements.getCount(); ++i) {
            MeshEl* b = getBorderElement(i);
            if (isLive(b) && b->findVertex(vertex) >= 0)
                return b;
        }
        return nullptr;
    }
    MeshEl* e = start;
    int i = e->findVertex(vertex);
    const int limit = elements.getCount() + 1;
    for (int steps = 0; steps <= limit; ++steps) {
        NeighbourInfo info;
        e->getNeighbourInfo(info, i);
        MeshEl* n = info.element;
        if (!n)
            return nullptr;
        if (n->border)
            return n;
        if (n == start)
            return nullptr;
        e = n;
        // The shared edge runs the other way in the neighbour and so ends at the vertex; the next
        // edge is the one leaving it. For vertex 2 in 0, 1, 2, edge 2 leads to edge 0 of 0, 2, 3,
        // and the walk goes on with edge 1, from 2 to 3.
        i = (info.edge + 1) % n->getNumVertices();
    }
    return nullptr;
}

// Floods each connected part of the region and collects the links to elements outside it, in
// order, as the new border. Marks steer it: 0 stays, 1 is to be absorbed, 2 has been absorbed.
// Borders start at 1, so a hole reaching an existing border merges with it.
void PolygonalMesh::removeElements(PtrArray& list)
{
    for (int i = 0; i < borderElements.getCount(); ++i) {
        if (MeshEl* b = getBorderElement(i))
            b->mark = 1;
    }
    for (int i = 0; i < elements.getCount(); ++i) {
        if (MeshEl* e = getElement(i))
            e->mark = 0;
    }
    for (int i = 0; i < list.getCount(); ++i) {
        if (MeshEl* e = static_cast<MeshEl*>(list.at(i)))
            e->mark = 1;
    }
    int elementOrientation = 0;
    if (MeshEl* last = getElement(elements.getCount() - 1))
        elementOrientation = last->orientation;
    int newOrientation = elementOrientation == 2 ? 1 : (elementOrientation == 1 ? 2 : 0);

    PtrArray newBorder;
    newBorder.setGrowthStep(20);
    bool touchedItself = false;
    std::vector<NeighbourInfo*> stack;
    std::vector<NeighbourInfo> collection;
    for (int i = 0; i < list.getCount(); ++i) {
        MeshEl* s = static_cast<MeshEl*>(list.at(i));
        if (!isLive(s) || s->mark == 2)
            continue;
        s->mark = 2;
        // Pushed from last to first, so that edge 0 is popped first and the outline is followed in
        // edge order.
        for (int j = s->getNumVertices() - 1; j >= 0; --j)
            stack.push_back(s->getNeighbourInfoPtr(j));
        collection.clear();
        while (!stack.empty()) {
            NeighbourInfo* r = stack.back();
            stack.pop_back();
            if (!r || !r->element)
                continue;
            MeshEl* n = r->element;
            const int e = r->edge;
            if (n->border && n->orientation != elementOrientation)
                newOrientation = n->orientation;
            if (n->mark == 1) {
                n->mark = 2;
                const int c = n->getNumVertices();
                // Pushes the edges other than the one entered by, so that e + 1 is popped first.
                // For e = 0 and c = 3 this pushes 2, then 1. The double remainder is needed
                // because % gives negative results for negative operands.
                for (int d = 1; d < c; ++d)
                    stack.push_back(n->getNeighbourInfoPtr(((e - d) % c + c) % c));
            } else if (n->mark == 2) {
                touchedItself = true;
            } else {
                collection.push_back(*r);
            }
        }
        // Nothing outside the region was reached, so a whole connected part disappears and leaves
        // no border.
        if (collection.empty())
            continue;
        MeshElN* b = createMeshElN(static_cast<int>(collection.size()));
        if (!b)
            continue;
        b->border = 1;
        b->orientation = newOrientation;
        for (size_t j = 0; j < collection.size(); ++j) {
            const NeighbourInfo& r = collection[j];
            // The neighbour's edge ends where the removed edge began, so the new border runs the
            // way the removed elements did, against those that remain.
            b->setVertex(static_cast<int>(j), r.element->getVertexIndex((r.edge + 1) % r.element->getNumVertices()));
            b->setNeighbour(static_cast<int>(j), r);
        }
        newBorder.append(b);
    }
    for (int i = 0; i < borderElements.getCount(); ++i) {
        MeshEl* b = getBorderElement(i);
        if (!b)
            continue;
        if (b->mark == 2) {
            deleteElement(b);
        } else {
            b->mark = 0;
            newBorder.append(b);
        }
    }
    borderElements = newBorder;
    // The links gathered above point into the removed elements, so these can be freed only after
    // every border is built.
    deleteElements(&list, 2);
    // Absorbed elements met each other, so vertices may have been left inside the region. A
    // positive result means that removeUnusedVertices has already refreshed the vertex index.
    if (touchedItself) {
        if (removeUnusedVertices() > 0)
            return;
    }
    if (vertexElements)
        buildVertexElements();
}

// If either element can't be created, both are released and the mesh stays empty.
void PolygonalMesh::makeOnePolygonTopology(int n)
{
    clear();
    if (n <= 0)
        return;
    MeshElN* e = createMeshElN(n);
    MeshElN* b = createMeshElN(n);
    if (!e || !b) {
        delete e;
        delete b;
        return;
    }
    b->border = 1;
    for (int i = 0; i < n; ++i) {
        e->setVertex(i, i);
        b->setVertex(n - 1 - i, i);
    }
    // Edge i from i to i + 1 lies opposite border edge n - 2 - i; adding n before the remainder
    // keeps it from going negative. For n = 4, edge 0 meets border edge 6 % 4 = 2, which runs from
    // 1 to 0.
    for (int i = 0; i < n; ++i)
        e->setNeighbour(i, NeighbourInfo { b, (2 * n - 2 - i) % n, 0 });
    elements.append(e);
    borderElements.append(b);
}
