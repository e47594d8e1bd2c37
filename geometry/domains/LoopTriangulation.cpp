#include "geometry/domains/LoopTriangulation.h"

#include "geometry/base/BBox2D.h"
#include "geometry/containers/PtrArray.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/triangulation/ConstrDelMesh2D.h"

#include <new>
#include <vector>

ConstrDelMesh2D* triangulateLoops(const GrVertexArray& points, const PtrArray& loops, const BBox2D* quadtreeBox)
{
    ConstrDelMesh2D* mesh = new (std::nothrow) ConstrDelMesh2D();
    if (!mesh)
        return nullptr;
    // The vertex map from the start: forcing an edge begins with the triangles around its first
    // vertex, and without the map each search for them scanned the whole list
    // (bench/polygon_triangulation, 30,000 vertices: 65 % of the time).
    if (quadtreeBox)
        mesh->buildVertexQuadtree(*quadtreeBox, 1);
    else
        mesh->buildVertexElements();
    // Inside a frame, so that the points never grow the hull (see insertInFrame); the frame's
    // triangles lie outside every loop and go with the sifting, its vertices after it.
    if (!mesh->insertInFrame(points)) {
        delete mesh;
        return nullptr;
    }
    // A point given twice was inserted once; its loop edges go to the vertex that was.
    const int n = points.getCount();
    std::vector<int> alias(static_cast<size_t>(n));
    std::vector<char> used(static_cast<size_t>(n), 0);
    for (int i = 0; i < mesh->getNumElements(); ++i) {
        const MeshEl* e = mesh->getElement(i);
        for (int k = 0; e && !e->deleted && k < 3; ++k) {
            const int v = e->getVertex(k);
            if (v >= 0 && v < n)
                used[static_cast<size_t>(v)] = 1;
        }
    }
    for (int v = 0; v < n; ++v) {
        alias[static_cast<size_t>(v)] = v;
        if (used[static_cast<size_t>(v)])
            continue;
        const MeshLocation location = mesh->getSurroundingEl(points.getPoint2(v), nullptr);
        if (location.kind == MeshLocation::ON_VERTEX && location.element)
            alias[static_cast<size_t>(v)] = location.element->getVertex(location.localIndex);
    }
    auto aliasOf = [&](int v) { return v >= 0 && v < n ? alias[static_cast<size_t>(v)] : v; };
    for (int i = 0; i < loops.getCount(); ++i) {
        const MeshEl* loop = static_cast<const MeshEl*>(loops.at(i));
        const int m = loop ? loop->getNumVertices() : 0;
        for (int k = 0; k < m; ++k)
            mesh->insertEdge(aliasOf(loop->getVertex(k)), aliasOf(loop->getVertex((k + 1) % m)));
    }
    mesh->sift(points, loops, 0);
    GrVertexArray* vertices = mesh->getVertexArray();
    while (vertices && vertices->getCount() > n)
        vertices->remVertex(vertices->getCount() - 1);
    if (PtrArray* map = mesh->getVertexElements()) {
        while (map->getCount() > n)
            map->remove(map->getCount() - 1);
    }
    return mesh;
}
