// Vertex clean-up of a polygonal mesh: coincident, unused and repeated vertices.
#include "geometry/base/P3D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshElN.h"
#include "geometry/meshes/PolygonalMesh.h"
#include "geometry/meshes/VertexIndexMap.h"

#include <cmath>
#include <vector>

// Rewrites indices only and leaves the vertices themselves to applyVertexMap. Deleted elements
// keep their old numbers, so they must not be brought back after this.
int PolygonalMesh::remapVertices(VertexIndexMap& map)
{
    auto remap = [&map](PtrArray& list) {
        for (int i = 0; i < list.getCount(); ++i) {
            MeshEl* e = static_cast<MeshEl*>(list.at(i));
            if (!e || e->deleted)
                continue;
            for (int j = 0; j < e->getNumVertices(); ++j)
                e->setVertex(j, map[e->getVertex(j)]);
        }
    };
    remap(elements);
    remap(borderElements);
    return 1;
}

// Sorts the vertices into a grid and compares only those sharing a cell, which avoids testing
// every pair. The result maps each vertex to a new number without gaps, shared by the vertices
// found equal. Without a vertex array the map comes back empty.
VertexIndexMap& PolygonalMesh::findDuplicateVertices(VertexIndexMap& out, int flags)
{
    const GrVertexArray* array = getVertexArray();
    const int n = array ? array->getCount() : 0;
    out = VertexIndexMap(n);
    if (n <= 0)
        return out;

    double lo[3], hi[3];
    for (int v = 0; v < n; ++v) {
        const P3D p = array->getPoint(v);
        const double c[3] = { p.x, p.y, p.z };
        for (int a = 0; a < 3; ++a) {
            if (v == 0 || c[a] < lo[a])
                lo[a] = c[a];
            if (v == 0 || c[a] > hi[a])
                hi[a] = c[a];
        }
    }
    double extent[3];
    int counting = 0;
    for (int a = 0; a < 3; ++a) {
        // The small margin keeps the largest coordinate inside the last cell. An axis with almost
        // no extent gets a single cell, which also avoids dividing by a tiny size.
        extent[a] = (hi[a] - lo[a]) * 1.01;
        if (extent[a] >= 1e-6)
            ++counting;
    }
    // Aims at about ten vertices per cell, spread over the axes that have an extent. 8000 vertices
    // on three axes give 800, whose cube root 9.28 rounds to 9 cells per axis.
    double e = static_cast<double>(n) / static_cast<double>(n < 10 ? n : 10);
    if (counting == 2)
        e = std::sqrt(e);
    else if (counting == 3)
        e = std::pow(e, 1.0 / 3.0);
    int cells[3];
    double cellSize[3];
    for (int a = 0; a < 3; ++a) {
        if (extent[a] >= 1e-6) {
            cells[a] = static_cast<int>(e + 0.5);
            if (cells[a] < 1)
                cells[a] = 1;
            cellSize[a] = extent[a] / cells[a];
        } else {
            cells[a] = 1;
            cellSize[a] = 1.0;
        }
    }

    auto cellIndex = [&](int a, double c) {
        int i = static_cast<int>((c - lo[a]) / cellSize[a]);
        return i < 0 ? 0 : (i >= cells[a] ? cells[a] - 1 : i);
    };
    const long long cellCount = static_cast<long long>(cells[0]) * cells[1] * cells[2];
    std::vector<int> cellOf(static_cast<size_t>(n));
    for (int v = 0; v < n; ++v) {
        const P3D p = array->getPoint(v);
        cellOf[static_cast<size_t>(v)]
            = static_cast<int>(cellIndex(0, p.x) * (static_cast<long long>(cells[1]) * cells[2])
                + cellIndex(1, p.y) * cells[2] + cellIndex(2, p.z));
    }
    // Counting sort by cell; vertices keep ascending order inside a cell.
    std::vector<int> start(static_cast<size_t>(cellCount) + 1, 0);
    // Counts are stored one place further on, so the running sum gives where each cell begins.
    // Counts 2, 0, 3 become 0, 2, 2, 5, and cell c covers start[c] up to start[c + 1].
    for (int v = 0; v < n; ++v)
        ++start[static_cast<size_t>(cellOf[static_cast<size_t>(v)]) + 1];
    for (size_t c = 1; c < start.size(); ++c)
        start[c] += start[c - 1];
    std::vector<int> sorted(static_cast<size_t>(n));
    // The filling moves these positions forward, so it works on a copy; start is still needed for
    // the cell ranges.
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (int v = 0; v < n; ++v)
        sorted[static_cast<size_t>(fill[static_cast<size_t>(cellOf[static_cast<size_t>(v)])]++)] = v;

    for (long long c = 0; c < cellCount; ++c) {
        const int begin = start[static_cast<size_t>(c)];
        const int end = start[static_cast<size_t>(c) + 1];
        for (int s = begin; s < end; ++s) {
            const int v = sorted[static_cast<size_t>(s)];
            out[v] = v;
            for (int t = begin; t < s; ++t) {
                const int w = sorted[static_cast<size_t>(t)];
                if (array->isEqual(v, w, flags)) {
                    // Vertex w comes earlier and is already resolved, so v goes straight to the
                    // lowest vertex of the group and no chains arise.
                    out[v] = out[w];
                    break;
                }
            }
        }
    }
    // A representative has a lower index than its duplicates and is renumbered before them, so one
    // pass in ascending order is enough. The map 0, 1, 0, 3, 1 becomes 0, 1, 0, 2, 1 with newCount
    // 3.
    int next = 0;
    for (int i = 0; i < n; ++i) {
        if (out[i] == i)
            out[i] = next++;
        else
            out[i] = out[out[i]];
    }
    out.newCount = next;
    return out;
}

// The elements switch to the new numbers before the vertices are moved, and the index is rebuilt
// last because it is keyed by vertex number. The result is 0 as soon as one of the two steps
// returns 0.
int PolygonalMesh::removeDuplicateVertices(int flags)
{
    VertexIndexMap map;
    findDuplicateVertices(map, flags);
    const int remapped = remapVertices(map);
    const int applied = applyVertexMap(map);
    if (vertexElements)
        buildVertexElements();
    return remapped * applied;
}

// Only live elements count as users; border elements are renumbered with the same map but don't
// keep a vertex alive. With 0, 2 and 4 used out of five, these become 0, 1 and 2, and the result
// is 2. Nothing is changed when every vertex is used.
int PolygonalMesh::removeUnusedVertices()
{
    const int n = getNumVertices();
    VertexIndexMap map(n);
    for (int i = 0; i < elements.getCount(); ++i) {
        const MeshEl* e = getElement(i);
        if (!e || e->deleted)
            continue;
        for (int j = 0; j < e->getNumVertices(); ++j) {
            const int v = e->getVertex(j);
            map[v] = v;
        }
    }
    int next = 0;
    for (int i = 0; i < n; ++i) {
        if (map[i] == i)
            map[i] = next++;
    }
    const int unused = n - next;
    if (unused > 0) {
        map.newCount = next;
        remapVertices(map);
        applyVertexMap(map);
        if (vertexElements)
            buildVertexElements();
    }
    return unused;
}

// Handles edges whose ends have become the same vertex. A quad 4, 4, 6, 9 is rebuilt as 4, 6, 9,
// while a triangle 5, 5, 7 has no area left and its two remaining neighbours are joined directly.
// Replaced elements are only flagged and stay in the list until deleteElements compacts it.
void PolygonalMesh::removeDegenerateEdges()
{
    // The kept edges of an element: those whose two ends differ.
    auto keptEdges = [](const MeshEl* e, std::vector<int>& kept) {
        kept.clear();
        const int n = e->getNumVertices();
        for (int k = 0; k < n; ++k) {
            if (e->getVertex(k) != e->getVertex((k + 1) % n))
                kept.push_back(k);
        }
    };
    auto rebuild = [this](MeshEl* e, const std::vector<int>& kept) -> MeshElN* {
        MeshElN* c = createMeshElN(static_cast<int>(kept.size()));
        if (!c)
            return nullptr;
        c->orientation = e->orientation;
        c->border = e->border;
        for (size_t j = 0; j < kept.size(); ++j)
            c->setVertex(static_cast<int>(j), e->getVertex(kept[j]));
        for (size_t j = 0; j < kept.size(); ++j) {
            NeighbourInfo info;
            e->getNeighbourInfo(info, kept[j]);
            // A missing neighbour is recorded on this side alone, as there is no element to link
            // back to.
            if (info.element)
                c->setNeighbour(static_cast<int>(j), info);
            else
                c->setNeighbourInfo(static_cast<int>(j), info);
        }
        return c;
    };
    // Each neighbour gets the other one's element and edge, which closes the gap. If one side is
    // missing, the other is left with no neighbour.
    auto joinAcross = [](MeshEl* e, const std::vector<int>& kept) {
        NeighbourInfo a, b;
        e->getNeighbourInfo(a, kept[0]);
        e->getNeighbourInfo(b, kept[1]);
        if (a.element)
            a.element->initNeighbourInfo(a.edge, b.edge, b.element, 0);
        if (b.element)
            b.element->initNeighbourInfo(b.edge, a.edge, a.element, 0);
    };

    std::vector<int> kept;
    // Fixed before the loop, because the rebuilt elements are appended to the same list and need
    // no second look.
    const int count = elements.getCount();
    for (int i = 0; i < count; ++i) {
        MeshEl* e = getElement(i);
        if (!e || e->deleted)
            continue;
        keptEdges(e, kept);
        const int a = static_cast<int>(kept.size());
        // Elements whose corners are all one vertex are left alone. A count of 1 can't occur: a
        // closed ring that changes vertex once has to change back.
        if (a == e->getNumVertices() || a == 0)
            continue;
        if (a >= 3) {
            if (MeshElN* c = rebuild(e, kept)) {
                e->deleted = 1;
                elements.append(c);
            }
        } else if (a == 2) {
            joinAcross(e, kept);
            e->deleted = 1;
        }
    }

    // Comes after the elements, so that borders are rebuilt against the updated links. The
    // survivors go into a new list, which allows the old border elements to be freed at once
    // instead of being flagged.
    PtrArray newBorder;
    newBorder.setGrowthStep(borderElements.getGrowthStep());
    for (int i = 0; i < borderElements.getCount(); ++i) {
        MeshEl* b = getBorderElement(i);
        if (!b)
            continue;
        keptEdges(b, kept);
        const int a = static_cast<int>(kept.size());
        if (a == b->getNumVertices()) {
            newBorder.append(b);
            continue;
        }
        if (a >= 3) {
            if (MeshElN* c = rebuild(b, kept))
                newBorder.append(c);
        } else if (a == 2) {
            joinAcross(b, kept);
        }
        // Must follow the rebuild or the join, which still read the neighbours of b. A border
        // shrunk to a single vertex is simply freed here.
        deleteElement(b);
    }
    borderElements = newBorder;
}
