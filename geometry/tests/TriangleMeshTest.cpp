/*
 * Tests TriangleMesh2D on small regular grids, whose vertex, triangle and border counts can be
 * worked out by hand. The cases go from construction through point location to insertion,
 * compaction and the quadtree. Insertions build on each other within a test, so the expected
 * indices and counts depend on their order. Link checks follow the insertions because a split has
 * to rewire the neighbours as well as the new triangles.
 */
#include "TriangulationTestSupport.h"

#include "geometry/triangulation/TriangleMesh2D.h"

#include <gtest/gtest.h>

namespace triangle_mesh_test {

using namespace meshtest;

TEST(TriangleMeshTest, GridConstructorBuildsLinkedTrianglesAndOneBorderPolygon)
{
    struct Case {
        int rows, columns, orientation;
    };
    for (const Case& c : { Case { 2, 2, 2 }, Case { 3, 4, 2 }, Case { 4, 3, 1 }, Case { 5, 5, 2 } }) {
        TriangleMesh2D grid(P2D(0, 0), P2D(2, 3), c.rows, c.columns, c.orientation);
        EXPECT_EQ(grid.getNumVertices(), c.rows * c.columns);
        // Two triangles per grid cell: 3 rows and 4 columns give 2 * 2 * 3 = 12.
        EXPECT_EQ(grid.getNumElements(), 2 * (c.rows - 1) * (c.columns - 1));
        ASSERT_EQ(grid.getNumBorderElements(), 1);
        // Both row sides and both column sides count the four corners twice, hence the - 4: 3 by 4
        // gives 2 * 7 - 4 = 10.
        EXPECT_EQ(grid.getBorderElement(0)->getNumVertices(), 2 * (c.rows + c.columns) - 4);
        EXPECT_EQ(grid.getOrientation(), c.orientation);
        EXPECT_EQ(grid.getWalkFlag(), 1);
        expectDelaunay(grid);
    }
    // A single row has no cells, so construction must report the problem and leave a mesh without
    // triangles.
    const std::string reports = captureReports([] {
        TriangleMesh2D line(P2D(0, 0), P2D(1, 1), 1, 5, 2);
        EXPECT_EQ(line.getNumElements(), 0);
    });
    EXPECT_NE(reports.find("Construction of TriangleMesh2D not possible"), std::string::npos);
}

TEST(TriangleMeshTest, LocationByScanWalkAndHint)
{
    TriangleMesh2D grid(P2D(0, 0), P2D(3, 3), 4, 4, 2);
    struct Case {
        P2D p;
        int kind;
    };
    const std::vector<Case> cases = {
        { P2D(0.3, 0.6), MeshLocation::INSIDE },
        { P2D(1.5, 1.5), MeshLocation::ON_EDGE },
        { P2D(1, 2), MeshLocation::ON_VERTEX },
        { P2D(2.5, 1), MeshLocation::ON_EDGE },
        { P2D(4, 1), MeshLocation::OUTSIDE },
    };
    for (const Case& c : cases) {
        const MeshLocation scan = grid.locateByScan(c.p);
        const MeshLocation walk = grid.locateByWalk(c.p, grid.getElement(0), 0);
        // The grid has 2 * 3 * 3 = 18 triangles, so the hint is the last one while the walk above
        // starts at the first. The kind found must not depend on the start.
        const MeshLocation found = grid.getSurroundingEl(c.p, grid.getElement(17));
        EXPECT_EQ(walk.kind, c.kind) << c.p.x << "," << c.p.y;
        EXPECT_EQ(found.kind, c.kind) << c.p.x << "," << c.p.y;
        // Outside the grid the two searches differ: the scan returns no element, the walk ends in
        // a border element.
        if (c.kind == MeshLocation::OUTSIDE) {
            EXPECT_EQ(scan.element, nullptr);
            ASSERT_NE(walk.element, nullptr);
            EXPECT_TRUE(walk.element->border);
            continue;
        }
        EXPECT_EQ(scan.kind, c.kind);
        if (c.kind == MeshLocation::ON_VERTEX) {
            EXPECT_EQ(pointOf(grid, walk.element->getVertex(walk.localIndex)), c.p);
            EXPECT_EQ(pointOf(grid, scan.element->getVertex(scan.localIndex)), c.p);
        }
        // For ON_EDGE localIndex names the edge by its start vertex, for ON_VERTEX the vertex
        // itself. An edge has two valid triangles, so the test checks that the point lies on the
        // returned edge, not which triangle came back.
        if (c.kind == MeshLocation::ON_EDGE) {
            const P2D a = pointOf(grid, walk.element->getVertex(walk.localIndex));
            const P2D b = pointOf(grid, walk.element->getVertex((walk.localIndex + 1) % 3));
            EXPECT_EQ(TriangleMesh2D::side(a, b, c.p), 0);
        }
    }
    // On a shared edge the scan answers with the first triangle of the list.
    const MeshLocation shared = grid.locateByScan(P2D(0.5, 0.5));
    EXPECT_EQ(shared.element, grid.getElement(0));
}

TEST(TriangleMeshTest, InsertingSplitsTrianglesEdgesAndJoinsOutsidePoints)
{
    TriangleMesh2D grid(P2D(0, 0), P2D(2, 2), 3, 3, 2);
    grid.setWalkFlag(1);
    // Inside a triangle, on an edge, on a vertex, outside the hull.
    EXPECT_EQ(grid.insertPoint(P2D(0.3, 0.6)), 9);
    EXPECT_EQ(grid.getNumElements() - static_cast<int>(liveTriangles(grid).size()) >= 0, true);
    expectLinkedBothWays(grid);
    // The triangle hit is replaced by three: 8 - 1 + 3 = 10.
    EXPECT_EQ(liveTriangles(grid).size(), 10u);
    EXPECT_EQ(grid.insertPoint(P2D(1.5, 1.5)), 10);
    // An interior edge splits both triangles beside it: 10 - 2 + 4 = 12.
    EXPECT_EQ(liveTriangles(grid).size(), 12u);
    expectLinkedBothWays(grid);
    // The point is so close to the centre vertex 4 that this index is returned and no vertex is
    // added; the count stays at 11.
    EXPECT_EQ(grid.insertPoint(P2D(1, 1.0000001)), 4);
    EXPECT_EQ(grid.getNumVertices(), 11);
    PtrArray created, removed;
    EXPECT_EQ(grid.insertPoint(P2D(3, 1), &created, &removed), 11);
    EXPECT_EQ(removed.getCount(), 0);
    EXPECT_EQ(created.getCount(), 2); // the two border edges of the right side
    ASSERT_EQ(grid.getNumBorderElements(), 1);
    // Vertex 11 joins the border and (2, 1), now covered by the two new triangles, leaves it: 8 +
    // 1 - 1 = 8.
    EXPECT_EQ(grid.getBorderElement(0)->getNumVertices(), 8);
    EXPECT_NE(grid.getBorderElement(0)->findVertex(11), -1);
    expectLinkedBothWays(grid);

    // One vertex but no triangles: insert has nothing to split, so it reports and returns -1.
    TriangleMesh2D empty;
    empty.setVertexArray(planeArray({ { 0, 0 } }));
    EXPECT_NE(captureReports([&] { EXPECT_EQ(empty.insert(0), -1); }).find("mesh is empty!"), std::string::npos);
}

TEST(TriangleMeshTest, CompactionDropsTrianglesDeletedEarlier)
{
    TriangleMesh2D grid(P2D(0, 0), P2D(2, 2), 3, 3, 2);
    PtrArray created, removed;
    grid.insertPoint(P2D(0.3, 0.6), &created, &removed);
    EXPECT_EQ(grid.getNumElements(), 11); // 8 + 3 new, the old one still listed
    grid.insertPoint(P2D(1.7, 1.4), &created, &removed);
    // The second insertion first dropped the triangle deleted by the first one.
    int deleted = 0;
    for (int i = 0; i < grid.getNumElements(); ++i)
        deleted += grid.getElement(i)->deleted;
    // Both points lie inside a triangle, so each insertion deletes one. A count of 2 would mean
    // the first was still listed.
    EXPECT_EQ(deleted, 1);
    expectLinkedBothWays(grid);
}

TEST(TriangleMeshTest, QuadtreeStartsTheWalkNearThePoint)
{
    TriangleMesh2D grid(P2D(0, 0), P2D(10, 10), 11, 11, 2);
    EXPECT_EQ(grid.buildVertexQuadtree(2), 1);
    for (const P2D& p : { P2D(0.5, 0.2), P2D(9.3, 9.9), P2D(5, 5), P2D(7.5, 2.5) }) {
        // No hint is given, so the mesh has to find its own starting triangle; the scan provides
        // the kind to compare with.
        const MeshLocation l = grid.getSurroundingEl(p, nullptr);
        ASSERT_NE(l.element, nullptr);
        EXPECT_NE(l.kind, MeshLocation::OUTSIDE);
        EXPECT_EQ(l.kind, grid.locateByScan(p).kind);
    }
    // The 11 by 11 grid uses indices 0 to 120, so the new vertex gets 121.
    EXPECT_EQ(grid.insertPoint(P2D(4.25, 6.5)), 121);
    expectLinkedBothWays(grid);
    unsigned size = 0;
    int count = 0;
    // The caller owns the returned array and frees it with delete[]. The count covers live
    // triangles only: 200 - 1 + 3 = 202, without the split one.
    delete[] grid.getElementIndices(&size, &count);
    EXPECT_EQ(count, 202);
    EXPECT_EQ(size, 4u * 202);
}

} // namespace triangle_mesh_test
