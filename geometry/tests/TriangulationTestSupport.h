/*
 * Helpers for triangulation tests: they make point arrays to triangulate, then check a finished
 * mesh or reduce it to a form that can be compared. liveTriangles picks the elements that count,
 * and both expectDelaunay and triangleSet go through it, so deleted elements are neither checked
 * nor compared. The checks record failures through the test framework and return nothing.
 */
#pragma once

#include "MeshTestSupport.h"

#include "geometry/base/Tr2D.h"
#include "geometry/containers/GeometryRandom.h"
#include "geometry/triangulation/DelaunayMesh2D.h"

#include <algorithm>
#include <array>
#include <set>

namespace meshtest {

inline P2D pointOf(const TriangleMesh2D& mesh, int v)
{
    return mesh.getVertexArray()->getPoint2(v);
}

// The pointers are the mesh's own elements and the list is a snapshot, so take it again after
// changing the mesh.
inline std::vector<MeshEl*> liveTriangles(TriangleMesh2D& mesh)
{
    std::vector<MeshEl*> out;
    for (int i = 0; i < mesh.getNumElements(); ++i) {
        MeshEl* e = mesh.getElement(i);
        if (e && !e->deleted)
            out.push_back(e);
    }
    return out;
}

// Every live triangle is oriented as the mesh, linked both ways, and empty: no neighbour across an
// unconstrained edge has its far vertex strictly inside the triangle's circumcircle (which makes
// the whole triangulation Delaunay). With bruteForce every vertex is tested against every circle.
inline void expectDelaunay(TriangleMesh2D& mesh, bool bruteForce = false)
{
    expectLinkedBothWays(mesh);
    const int orientation = mesh.getOrientation();
    // Collects the corners of live triangles, so the brute-force pass leaves out points that no
    // live triangle uses.
    std::set<int> used;
    for (MeshEl* t : liveTriangles(mesh)) {
        const P2D a = pointOf(mesh, t->getVertex(0)), b = pointOf(mesh, t->getVertex(1)),
                  c = pointOf(mesh, t->getVertex(2));
        const Tr2D tr(a, b, c, orientation);
        // tr was handed the mesh's orientation, so this second Tr2D gets the corners alone.
        EXPECT_EQ(Tr2D(a, b, c).getOrientation(), orientation) << "flipped triangle";
        for (int k = 0; k < 3; ++k) {
            used.insert(t->getVertex(k));
            NeighbourInfo info;
            t->getNeighbourInfo(info, k);
            if (!info.element || info.element->border || info.constrained)
                continue;
            // Edge e joins corners e and e + 1, so the corner facing it is e + 2, modulo 3: for
            // edge 1 that is corner 0.
            const int far = info.element->getVertex((info.edge + 2) % 3);
            // Only 1 fails, so a vertex on the circle passes and either diagonal of a square is
            // accepted.
            EXPECT_NE(tr.inCircle(pointOf(mesh, far)), 1) << "not Delaunay across an edge";
        }
    }
    if (bruteForce) {
        for (MeshEl* t : liveTriangles(mesh)) {
            const Tr2D tr(pointOf(mesh, t->getVertex(0)), pointOf(mesh, t->getVertex(1)),
                pointOf(mesh, t->getVertex(2)), orientation);
            // A vertex behind a constrained edge may rightly lie in the circle, so triangles with
            // such an edge are passed over.
            bool constrainedAround = false;
            for (int k = 0; k < 3; ++k) {
                NeighbourInfo info;
                t->getNeighbourInfo(info, k);
                constrainedAround = constrainedAround || info.constrained;
            }
            if (constrainedAround)
                continue;
            for (int v : used)
                EXPECT_NE(tr.inCircle(pointOf(mesh, v)), 1) << "vertex " << v << " inside a circumcircle";
        }
    }
}

// The triangles as sorted vertex triples, for comparing triangulations.
inline std::set<std::array<int, 3>> triangleSet(TriangleMesh2D& mesh)
{
    std::set<std::array<int, 3>> out;
    for (MeshEl* t : liveTriangles(mesh)) {
        std::array<int, 3> a = { t->getVertex(0), t->getVertex(1), t->getVertex(2) };
        // Sorting makes the starting corner irrelevant: (5, 2, 9) and (9, 5, 2) both become (2, 5,
        // 9).
        std::sort(a.begin(), a.end());
        out.insert(a);
    }
    return out;
}

inline GrVertexArray randomPoints(int n, unsigned seed)
{
    // Reseeding the shared generator keeps earlier draws from affecting these points.
    seedGeometryRandom(seed);
    GrVertexArray a(0, 0, 2);
    for (int i = 0; i < n; ++i) {
        // Two draws make one coordinate, the second filling in the steps below the first: 16384
        // and 0 give 0.5.
        const double x = (geometryRandom() * 32768.0 + geometryRandom()) / (32768.0 * 32768.0);
        const double y = (geometryRandom() * 32768.0 + geometryRandom()) / (32768.0 * 32768.0);
        a.AddVert(P2D(x, y));
    }
    return a;
}

inline GrVertexArray pointArray(const std::vector<P2D>& points)
{
    GrVertexArray a(0, 0, 2);
    for (const P2D& p : points)
        a.AddVert(p);
    return a;
}

} // namespace meshtest
