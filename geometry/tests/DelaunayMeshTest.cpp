#include "TriangulationTestSupport.h"
#include "geometry/base/BBox2D.h"

#include "geometry/triangulation/DelaunayMesh2D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace delaunay_mesh_test {

using namespace meshtest;

namespace {

int borderVertexCount(TriangleMesh2D& mesh)
{
    int h = 0;
    for (int i = 0; i < mesh.getNumBorderElements(); ++i)
        h += mesh.getBorderElement(i)->getNumVertices();
    return h;
}

} // namespace

TEST(DelaunayMeshTest, RandomPointsGiveAnEmptyCircleTriangulation)
{
    for (int n : { 3, 10, 200, 3000 }) {
        DelaunayMesh2D mesh;
        if (n >= 200)
            mesh.buildVertexQuadtree(BBox2D(P2D(0, 0), P2D(1, 1)), 4);
        GrVertexArray points = randomPoints(n, 7 + n);
        EXPECT_EQ(captureReports([&] { EXPECT_EQ(mesh.insert(points), 1); }), "");
        // Euler: a triangulation of n points with h on the hull has 2n - h - 2 triangles.
        const int h = borderVertexCount(mesh);
        EXPECT_EQ(static_cast<int>(liveTriangles(mesh).size()), 2 * n - h - 2) << n;
        expectDelaunay(mesh, n <= 200);
    }
}

TEST(DelaunayMeshTest, InsertionIsReproducible)
{
    GrVertexArray points = randomPoints(500, 3);
    DelaunayMesh2D a, b;
    a.insert(points);
    geometryRandom(); // disturb the generator between the runs
    b.insert(points);
    EXPECT_EQ(triangleSet(a), triangleSet(b));
}

TEST(DelaunayMeshTest, DegenerateInputs)
{
    struct Case {
        const char* what;
        std::vector<P2D> points;
        const char* report; // expected report, or null
        bool triangulated;
    };
    std::vector<P2D> grid, circle, line, withDuplicates;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            grid.push_back(P2D(i, j));
    for (int i = 0; i < 24; ++i)
        circle.push_back(P2D(std::cos(i * M_PI / 12), std::sin(i * M_PI / 12)));
    circle.push_back(P2D(0, 0));
    for (int i = 0; i < 10; ++i)
        line.push_back(P2D(i, 2 * i));
    line.push_back(P2D(3, 1));
    for (int i = 0; i < 30; ++i)
        withDuplicates.push_back(P2D(i % 6, i % 4));
    const std::vector<Case> cases = {
        { "three collinear", { P2D(0, 0), P2D(1, 1), P2D(2, 2) }, "Vertices are collinear", false },
        { "all collinear", { P2D(0, 0), P2D(1, 0), P2D(3, 0), P2D(2, 0) }, "Vertices are collinear", false },
        { "two equal", { P2D(1, 1), P2D(1, 1) }, "Vertices are coincident", false },
        { "one point", { P2D(1, 1) }, "Vertices are coincident", false },
        { "cocircular grid", grid, nullptr, true },
        { "cocircular ring and centre", circle, nullptr, true },
        { "collinear run and one off it", line, nullptr, true },
        { "duplicates", withDuplicates, "Can't insert vertex", true },
    };
    for (const Case& c : cases) {
        DelaunayMesh2D mesh;
        GrVertexArray points = pointArray(c.points);
        int result = -1;
        const std::string reports = captureReports([&] { result = mesh.insert(points); });
        EXPECT_EQ(result, c.triangulated ? 1 : 0) << c.what;
        if (c.report)
            EXPECT_NE(reports.find(c.report), std::string::npos) << c.what << reports;
        else
            EXPECT_EQ(reports, "") << c.what;
        if (!c.triangulated) {
            EXPECT_EQ(mesh.getNumElements(), 0) << c.what;
            continue;
        }
        expectDelaunay(mesh, true);
        // Every distinct point is a vertex of some triangle.
        std::set<std::pair<double, double>> distinct, covered;
        for (int i = 0; i < mesh.getNumVertices(); ++i) {
            const P2D p = pointOf(mesh, i);
            distinct.insert({ p.x, p.y });
        }
        for (MeshEl* t : liveTriangles(mesh))
            for (int k = 0; k < 3; ++k) {
                const P2D p = pointOf(mesh, t->getVertex(k));
                covered.insert({ p.x, p.y });
            }
        EXPECT_EQ(covered, distinct) << c.what;
    }
}

TEST(DelaunayMeshTest, InsertingTheSameArrayTwiceReportsEveryPoint)
{
    GrVertexArray points = randomPoints(20, 11);
    DelaunayMesh2D mesh;
    mesh.insert(points);
    const size_t before = liveTriangles(mesh).size();
    const std::string reports = captureReports([&] { EXPECT_EQ(mesh.insert(points), 1); });
    size_t count = 0;
    for (size_t p = reports.find("vertex is coincident"); p != std::string::npos;
         p = reports.find("vertex is coincident", p + 1))
        ++count;
    EXPECT_EQ(count, 20u);
    EXPECT_EQ(liveTriangles(mesh).size(), before);
}

TEST(DelaunayMeshTest, OutsidePointsJoinTheEdgesTheySee)
{
    struct Case {
        P2D fourth;
        int borderVertices;
    };
    for (const Case& c : { Case { P2D(0.5, -1), 4 }, Case { P2D(-1, 4), 3 } }) {
        DelaunayMesh2D mesh;
        GrVertexArray points = pointArray({ P2D(0, 0), P2D(2, 0), P2D(0, 2) });
        ASSERT_EQ(mesh.insert(points), 1);
        EXPECT_EQ(mesh.insertPoint(c.fourth), 3);
        ASSERT_EQ(mesh.getNumBorderElements(), 1);
        EXPECT_EQ(mesh.getBorderElement(0)->getNumVertices(), c.borderVertices);
        expectDelaunay(mesh, true);
    }
}

TEST(DelaunayMeshTest, CavityRulesOnEdgesAndCircles)
{
    // A point on the shared edge of a square's two triangles: four new triangles, two on the hull.
    DelaunayMesh2D mesh;
    GrVertexArray square = pointArray({ P2D(0, 0), P2D(2, 0), P2D(2, 2), P2D(0, 3) });
    ASSERT_EQ(mesh.insert(square), 1);
    expectDelaunay(mesh, true);
    MeshEl* t = liveTriangles(mesh)[0];
    // Constrain the diagonal, then split it: both halves stay constrained.
    int diagonal = -1;
    for (int k = 0; k < 3; ++k) {
        NeighbourInfo info;
        t->getNeighbourInfo(info, k);
        if (info.element && !info.element->border)
            diagonal = k;
    }
    ASSERT_GE(diagonal, 0);
    t->setConstrained(diagonal, 1);
    const P2D a = pointOf(mesh, t->getVertex(diagonal)), b = pointOf(mesh, t->getVertex((diagonal + 1) % 3));
    const P2D mid((a.x + b.x) / 2, (a.y + b.y) / 2);
    EXPECT_EQ(mesh.countCavityTriangles(mid, nullptr), 2);
    const int v = mesh.insertPoint(mid);
    ASSERT_EQ(v, 4);
    EXPECT_EQ(liveTriangles(mesh).size(), 4u);
    int constrainedAtV = 0;
    for (MeshEl* e : liveTriangles(mesh)) {
        const int k = e->findVertex(v);
        NeighbourInfo info;
        e->getNeighbourInfo(info, k);
        constrainedAtV += info.constrained;
    }
    EXPECT_EQ(constrainedAtV, 2);
    expectLinkedBothWays(mesh);

    // A point exactly on a neighbour's circumcircle does not take that triangle.
    DelaunayMesh2D ring;
    GrVertexArray pts = pointArray({ P2D(1, 0), P2D(0, 1), P2D(-1, 0), P2D(0, -1) });
    ring.insert(pts);
    int i = 0, j = 1, k = 2, l = 3;
    EXPECT_FALSE(ring.isInCircumcircle(i, j, k, l));
    EXPECT_EQ(ring.countCavityTriangles(P2D(0.1, 0.1), nullptr) >= 1, true);
    EXPECT_EQ(ring.countCavityTriangles(P2D(5, 5), nullptr), 0);
}

TEST(DelaunayMeshTest, RemovingInnerAndHullVerticesKeepsTheTriangulationDelaunay)
{
    GrVertexArray points = randomPoints(400, 21);
    DelaunayMesh2D mesh;
    mesh.buildVertexQuadtree(BBox2D(P2D(0, 0), P2D(1, 1)), 2);
    ASSERT_EQ(mesh.insert(points), 1);
    int removedCount = 0;
    int refused = 0;
    for (int v = 0; v < 400; v += 3) {
        int result = 0;
        captureReports([&] { result = mesh.removePoint(v); });
        if (result == 1)
            ++removedCount;
        else
            ++refused;
    }
    EXPECT_GT(removedCount, 120);
    expectDelaunay(mesh, true);
    const int h = borderVertexCount(mesh);
    EXPECT_EQ(static_cast<int>(liveTriangles(mesh).size()), 2 * (400 - removedCount) - h - 2);

    // The same vertex again: it has no triangle any more.
    const std::string reports = captureReports([&] { EXPECT_EQ(mesh.removePoint(0), 0); });
    EXPECT_NE(reports.find("Vertex does not belong to triangulation"), std::string::npos);
}

TEST(DelaunayMeshTest, RemovalOfAStarAndOfATriangleVertex)
{
    // A hexagon around a centre: removing the centre leaves four triangles.
    std::vector<P2D> pts;
    for (int i = 0; i < 6; ++i)
        pts.push_back(P2D(std::cos(i * M_PI / 3 + 0.1), std::sin(i * M_PI / 3 + 0.1)));
    pts.push_back(P2D(0.05, -0.02));
    DelaunayMesh2D mesh;
    GrVertexArray array = pointArray(pts);
    ASSERT_EQ(mesh.insert(array), 1);
    PtrArray created, removed;
    EXPECT_EQ(mesh.removePoint(6, &created, &removed), 1);
    EXPECT_EQ(removed.getCount(), 6);
    EXPECT_EQ(created.getCount(), 4);
    EXPECT_EQ(liveTriangles(mesh).size(), 4u);
    expectDelaunay(mesh, true);

    // A hull vertex of a mesh with a longer border.
    EXPECT_EQ(mesh.removePoint(0), 1);
    EXPECT_EQ(mesh.getBorderElement(0)->getNumVertices(), 5);
    expectDelaunay(mesh, true);

    DelaunayMesh2D triangle;
    GrVertexArray three = pointArray({ P2D(0, 0), P2D(1, 0), P2D(0, 1) });
    triangle.insert(three);
    EXPECT_EQ(triangle.removePoint(1), -1);
}

TEST(DelaunayMeshTest, VertexInsideAStraightConstrainedEdge)
{
    // A grid with a constrained horizontal line through its middle row.
    DelaunayMesh2D mesh(P2D(0, 0), P2D(4, 4), 5, 5, 2);
    auto constrainRow = [&mesh](int row) {
        for (int c = 0; c + 1 < 5; ++c)
            mesh.insertEdge(row * 5 + c, row * 5 + c + 1);
    };
    constrainRow(2);
    const int middle = 2 * 5 + 2;
    std::string reports;
    int result = -1;
    reports = captureReports([&] { result = mesh.removePoint(middle); });
    // The vertex goes; its two constrained halves become one constrained edge when that edge is
    // in the mesh after the refill, and the mesh stays linked either way.
    EXPECT_NE(result, -1);
    expectLinkedBothWays(mesh);

    // Two constrained edges meeting at an angle cannot be merged.
    DelaunayMesh2D bent(P2D(0, 0), P2D(4, 4), 5, 5, 2);
    const int v = 2 * 5 + 2;
    bent.insertEdge(v - 1, v);
    bent.insertEdge(v, v + 6);
    reports = captureReports([&] { EXPECT_EQ(bent.removePointOnConstrEdge(v), 0); });
    EXPECT_NE(reports.find("cannot remove point (2) !"), std::string::npos);
}

} // namespace delaunay_mesh_test
