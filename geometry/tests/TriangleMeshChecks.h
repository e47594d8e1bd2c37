/*
 * Walks the live triangles of a mesh and turns broken links, wrong turns or non-Delaunay edges
 * into gtest failures, next to plain queries for edges and vertices. The edge checks start from
 * liveTriangles, so deleted entries still listed in the mesh don't count. Edge k of an element
 * runs from its vertex k to vertex k + 1, wrapping at the end. expectDelaunayOffConstraints
 * follows neighbour links without verifying them, so its result relies on links that
 * expectValidMesh accepts.
 */
#pragma once

#include "geometry/base/Tr2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/triangulation/TriangleMesh2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

// Checks of triangle meshes shared by the constrained-edge, refinement and domain tests.
namespace meshchecks {

inline std::vector<const MeshEl*> liveTriangles(const TriangleMesh2D& mesh)
{
    std::vector<const MeshEl*> result;
    for (int i = 0; i < mesh.getNumElements(); ++i) {
        const MeshEl* e = mesh.getElement(i);
        if (e && !e->deleted)
            result.push_back(e);
    }
    return result;
}

// Keeps the element's vertex order, so the sign of the triangle's area still shows which way it
// turns.
inline Tr2D triangleOf(const TriangleMesh2D& mesh, const MeshEl* e)
{
    const GrVertexArray* a = mesh.getVertexArray();
    return Tr2D(a->getPoint2(e->getVertex(0)), a->getPoint2(e->getVertex(1)), a->getPoint2(e->getVertex(2)));
}

// Every live triangle turns the mesh's way, and both sides of every edge (border polygons
// included) name each other, run the other way and agree on the constrained flag. Returns the
// total area.
inline double expectValidMesh(const TriangleMesh2D& mesh)
{
    double total = 0.0;
    // Orientation 1 gives negative areas; the sign makes a correct triangle positive in either
    // orientation.
    const double sign = mesh.getOrientation() == 1 ? -1.0 : 1.0;
    // ASSERT_NE needs a function returning void. In this lambda it leaves only the current
    // element, so one open edge doesn't stop the checks of the others.
    auto checkLinks = [](const MeshEl* e) {
        const int n = e->getNumVertices();
        for (int k = 0; k < n; ++k) {
            NeighbourInfo info;
            e->getNeighbourInfo(info, k);
            ASSERT_NE(info.element, nullptr) << "open edge";
            EXPECT_FALSE(info.element->deleted);
            NeighbourInfo back;
            info.element->getNeighbourInfo(back, info.edge);
            EXPECT_EQ(back.element, e);
            EXPECT_EQ(back.edge, k);
            EXPECT_EQ(back.constrained, info.constrained);
            const int m = info.element->getNumVertices();
            // The neighbour may be a border polygon, so its index wraps at its own count m. With
            // info.edge 7 and m 8, the shared edge there runs from vertex 7 to vertex 0.
            EXPECT_EQ(e->getVertex(k), info.element->getVertex((info.edge + 1) % m));
            EXPECT_EQ(e->getVertex((k + 1) % n), info.element->getVertex(info.edge));
        }
    };
    for (const MeshEl* e : liveTriangles(mesh)) {
        const double area = triangleOf(mesh, e).area() * sign;
        EXPECT_GT(area, 0.0);
        total += area;
        checkLinks(e);
    }
    for (int i = 0; i < mesh.getNumBorderElements(); ++i) {
        const MeshEl* b = mesh.getBorderElement(i);
        if (b && !b->deleted)
            checkLinks(b);
    }
    return total;
}

// The constrained edges of the live triangles as vertex pairs (smaller index first).
inline std::map<std::pair<int, int>, int> constrainedEdges(const TriangleMesh2D& mesh)
{
    std::map<std::pair<int, int>, int> edges;
    for (const MeshEl* e : liveTriangles(mesh)) {
        for (int k = 0; k < 3; ++k) {
            NeighbourInfo info;
            e->getNeighbourInfo(info, k);
            if (!info.constrained)
                continue;
            const int u = e->getVertex(k);
            const int v = e->getVertex((k + 1) % 3);
            // The value counts the triangles that flag the edge: 2 between two live triangles, 1
            // on the border, as border polygons are not visited.
            ++edges[u < v ? std::make_pair(u, v) : std::make_pair(v, u)];
        }
    }
    return edges;
}

inline bool hasEdge(const TriangleMesh2D& mesh, int u, int v, bool constrained)
{
    for (const MeshEl* e : liveTriangles(mesh)) {
        for (int k = 0; k < 3; ++k) {
            const int a = e->getVertex(k);
            const int b = e->getVertex((k + 1) % 3);
            if ((a == u && b == v) || (a == v && b == u)) {
                NeighbourInfo info;
                e->getNeighbourInfo(info, k);
                // With constrained false the edge matches whatever its flag; with true the flag is
                // required.
                if (!constrained || info.constrained)
                    return true;
            }
        }
    }
    return false;
}

// Every interior edge that is not constrained is locally Delaunay.
inline void expectDelaunayOffConstraints(const TriangleMesh2D& mesh)
{
    for (const MeshEl* e : liveTriangles(mesh)) {
        const Tr2D t = triangleOf(mesh, e);
        for (int k = 0; k < 3; ++k) {
            NeighbourInfo info;
            e->getNeighbourInfo(info, k);
            if (info.constrained || !info.element || info.element->border)
                continue;
            // Edge i uses vertices i and i + 1, so i + 2 is the one across. For edge 2 that is (2
            // + 2) % 3 = 1. This holds only for triangles, hence the border test above.
            const int opposite = info.element->getVertex((info.edge + 2) % 3);
            EXPECT_NE(t.inCircle(mesh.getVertexArray()->getPoint2(opposite)), 1)
                << "edge " << e->getVertex(k) << "-" << e->getVertex((k + 1) % 3);
        }
    }
}

// Returns the lowest matching index, or -1 for no match or no vertex array.
inline int findVertex(const TriangleMesh2D& mesh, const P2D& p)
{
    const GrVertexArray* a = mesh.getVertexArray();
    for (int i = 0; a && i < a->getCount(); ++i) {
        if (a->getPoint2(i) == p)
            return i;
    }
    return -1;
}

} // namespace meshchecks
