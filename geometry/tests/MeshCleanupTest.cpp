/*
 * Checks the clean-up steps of polygonal meshes: finding equal vertices, merging them, dropping
 * unused ones and removing edges whose two ends are the same vertex. The search fills a
 * VertexIndexMap from old to new vertex indices; the removals renumber the elements and compact
 * the vertex array to match. Removing degenerate edges only marks the old elements as deleted, and
 * deleteElements() takes them out of the list later.
 */
#include "MeshTestSupport.h"

#include "geometry/meshes/Mesh2D.h"
#include "geometry/meshes/Mesh3D.h"
#include "geometry/meshes/MeshEl3.h"
#include "geometry/meshes/MeshEl4.h"
#include "geometry/meshes/VertexIndexMap.h"

#include <gtest/gtest.h>

#include <memory>

namespace mesh_cleanup_test {

using meshtest::fillMesh;
using meshtest::vertices;

TEST(MeshCleanupTest, DuplicateVerticesMapToTheFirstEqualOne)
{
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> points;
        std::vector<int> expected;
        int newCount;
    };
    const std::vector<Case> cases = {
        { "square plus a copy of its first corner", { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 }, { 0, 0 } },
            { 0, 1, 2, 3, 0 }, 4 },
        { "no vertices", {}, {}, 0 },
        { "one vertex", { { 3, 3 } }, { 0 }, 1 },
        { "all equal", { { 2, 2 }, { 2, 2 }, { 2, 2 } }, { 0, 0, 0 }, 1 },
        { "along one axis", { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 1, 0 }, { 3, 0 } }, { 0, 1, 2, 1, 3 }, 4 },
    };
    for (const Case& c : cases) {
        Mesh2D mesh;
        mesh.setVertexArray(meshtest::planeArray(c.points));
        VertexIndexMap map;
        // The map holds indices into the compacted array, not the old one. In the last case vertex
        // 3 repeats vertex 1 and maps to 1, so vertex 4 moves up and maps to 3.
        mesh.findDuplicateVertices(map, 0);
        ASSERT_EQ(map.count, static_cast<int>(c.expected.size())) << c.what;
        for (int i = 0; i < map.count; ++i)
            EXPECT_EQ(map[i], c.expected[static_cast<size_t>(i)]) << c.what << " " << i;
        EXPECT_EQ(map.newCount, c.newCount) << c.what;
    }

    // Many vertices on a line: equal ones in one grid cell are merged, and every vertex is looked at.
    Mesh2D line;
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 200; ++i)
        pts.push_back({ static_cast<double>(i % 100), 0.0 });
    line.setVertexArray(meshtest::planeArray(pts));
    VertexIndexMap map;
    line.findDuplicateVertices(map, 0);
    EXPECT_EQ(map.newCount, 100);
    for (int i = 100; i < 200; ++i)
        EXPECT_EQ(map[i], map[i - 100]);

    VertexIndexMap outside(2);
    // A write beyond the two entries is dropped, and a read there gives -1, the same value as an
    // entry that was never set.
    outside[5] = 9;
    EXPECT_EQ(outside[5], -1);
    EXPECT_EQ(outside[0], -1);
}

TEST(MeshCleanupTest, RemoveDuplicateAndUnusedVerticesCompactTheArray)
{
    Mesh2D mesh;
    fillMesh(mesh, { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 0 }, { 1, 1 }, { 0, 1 } }, { { 0, 1, 2 }, { 5, 3, 4 } });
    // The vertices map to 0, 1, 2, 1, 3, 2, so (5, 3, 4) becomes (2, 1, 3). The result 1 is not
    // the number of vertices removed, which is two.
    EXPECT_EQ(mesh.removeDuplicateVertices(0), 1);
    EXPECT_EQ(mesh.getNumVertices(), 4);
    EXPECT_EQ(vertices(mesh.getElement(1)), (std::vector<int> { 2, 1, 3 }));
    EXPECT_EQ(mesh.getVertexArray()->getPoint2(3), P2D(1, 1));

    Mesh2D sparse;
    fillMesh(sparse, { { 0, 0 }, { 5, 5 }, { 1, 0 }, { 0, 1 } }, { { 0, 2, 3 } });
    EXPECT_EQ(sparse.removeUnusedVertices(), 1);
    EXPECT_EQ(vertices(sparse.getElement(0)), (std::vector<int> { 0, 1, 2 }));
    EXPECT_EQ(sparse.getNumVertices(), 3);
    EXPECT_EQ(sparse.getVertexArray()->getPoint2(1), P2D(1, 0));
    // With no unused vertex left, a second run has nothing to do and returns 0.
    EXPECT_EQ(sparse.removeUnusedVertices(), 0);

    PolygonalMesh bare;
    EXPECT_EQ(bare.removeDuplicateVertices(0), 0);
}

TEST(MeshCleanupTest, DegenerateEdgesAreRemoved)
{
    // Triangle (a, b, b) between neighbours N1 (across a-b) and N2 (across b-a).
    PolygonalMesh mesh;
    MeshEl3* t = mesh.createMeshEl3(0, 1, 1);
    MeshEl3* n1 = mesh.createMeshEl3(1, 0, 7);
    MeshEl3* n2 = mesh.createMeshEl3(0, 1, 8);
    // Edge k runs from vertex k to the next one, wrapping round: the edges of t are 0-1, 1-1 and
    // 1-0, and the middle one gets no neighbour.
    t->setNeighbour(0, NeighbourInfo { n1, 0, 0 });
    t->setNeighbour(2, NeighbourInfo { n2, 0, 0 });
    // Quadrilateral (a, b, b, c) with neighbours on its three real edges.
    MeshEl4* q = mesh.createMeshEl4(10, 11, 11, 12);
    MeshEl3* qa = mesh.createMeshEl3(11, 10, 20);
    MeshEl3* qb = mesh.createMeshEl3(12, 11, 21);
    MeshEl3* qc = mesh.createMeshEl3(10, 12, 22);
    q->setNeighbour(0, NeighbourInfo { qa, 0, 0 });
    q->setNeighbour(2, NeighbourInfo { qb, 0, 1 });
    q->setNeighbour(3, NeighbourInfo { qc, 0, 0 });
    PtrArray list;
    for (MeshEl* e : std::vector<MeshEl*> { t, n1, n2, q, qa, qb, qc })
        list.append(e);
    mesh.addElements(list);

    // The triangle vanishes and its two neighbours are joined directly. The quadrilateral still
    // has three real edges, so a new triangle is appended as element 7 and takes over its
    // neighbours and the constrained flag of edge 11-12.
    mesh.removeDegenerateEdges();
    EXPECT_TRUE(t->deleted);
    EXPECT_EQ(n1->getNeighbour(0), n2);
    EXPECT_EQ(n2->getNeighbour(0), n1);
    EXPECT_TRUE(q->deleted);
    ASSERT_EQ(mesh.getNumElements(), 8);
    MeshEl* replaced = mesh.getElement(7);
    EXPECT_EQ(vertices(replaced), (std::vector<int> { 10, 11, 12 }));
    EXPECT_EQ(replaced->getNeighbour(0), qa);
    EXPECT_EQ(replaced->getNeighbour(1), qb);
    EXPECT_EQ(replaced->getNeighbour(2), qc);
    EXPECT_EQ(qb->getNeighbour(0), replaced);
    NeighbourInfo info;
    replaced->getNeighbourInfo(info, 1);
    EXPECT_EQ(info.constrained, 1);
    // Until here t and q stayed in the list, only marked: 8 - 2 = 6. Neither pointer is used
    // afterwards.
    mesh.deleteElements(nullptr, 2);
    EXPECT_EQ(mesh.getNumElements(), 6);
}

} // namespace mesh_cleanup_test
