/*
 * Forces edges into Delaunay meshes and checks that they stay, as constrained edges, without
 * spoiling the triangulation around them. Most tests build a mesh, insert segments by vertex
 * number or by coordinates while reports are captured, and then run the shared mesh checks. The
 * cases range from an edge that already exists, through crossings and random segments, to refused
 * insertions and the debug dump. That last test changes the working directory and the environment,
 * both shared by the whole process.
 */
#include "DomainTestSupport.h"
#include "TriangleMeshChecks.h"

#include "geometry/base/AffinComb.h"
#include "geometry/base/LineSegment2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/triangulation/ConstrDelMesh2D.h"
#include "geometry/triangulation/GeometryDebugFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace constrained_edge_test {

using domaintest::captureAllReports;
using domaintest::captureReports;
using meshchecks::constrainedEdges;
using meshchecks::expectDelaunayOffConstraints;
using meshchecks::expectValidMesh;
using meshchecks::findVertex;
using meshchecks::hasEdge;

namespace {

// A Delaunay mesh over a jittered grid of points in (0, 0) to (10, 10).
std::unique_ptr<DelaunayMesh2D> gridMesh(int n, unsigned seed)
{
    // A fixed seed gives the same jitter for the same arguments, so a failing mesh can be built
    // again.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    GrVertexArray points(0, 0, 2);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // Border points stay exact, which keeps the outline a square of area 100 and its rows
            // straight. Vertices are numbered n * i + j with i along x: for n = 6, vertex 30 is
            // (10, 0).
            const bool inner = i > 0 && i < n - 1 && j > 0 && j < n - 1;
            points.AddVert(P2D(10.0 * i / (n - 1) + (inner ? jitter(random) : 0.0),
                10.0 * j / (n - 1) + (inner ? jitter(random) : 0.0)));
        }
    auto mesh = std::make_unique<DelaunayMesh2D>();
    // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns one.
    EXPECT_EQ(mesh->insert(points), 1);
    return mesh;
}

TEST(ConstrainedEdgeTest, ExistingEdgeOnlyGetsItsFlags)
{
    ConstrDelMesh2D mesh(P2D(0, 0), P2D(2, 2), 3, 3, 2);
    // Vertex 4 is the centre; 0 and 4 share a grid diagonal.
    ASSERT_TRUE(hasEdge(mesh, 0, 4, false));
    ASSERT_FALSE(hasEdge(mesh, 0, 4, true));
    const int before = mesh.getNumElements();
    EXPECT_EQ(mesh.insertEdge(0, 4), 1);
    EXPECT_TRUE(hasEdge(mesh, 0, 4, true));
    // The same edge from its other end must find the flags already set and add nothing.
    EXPECT_EQ(mesh.insertEdge(4, 0), 1);
    EXPECT_EQ(mesh.getNumElements(), before);
    expectValidMesh(mesh);
    // The grid's border: 2 (r + c) - 4 constrained edges, and the diagonal.
    EXPECT_EQ(constrainedEdges(mesh).size(), 2u * (3 + 3) - 4 + 1);
}

TEST(ConstrainedEdgeTest, GridBorderIsConstrained)
{
    const std::pair<int, int> sizes[] = { { 2, 2 }, { 3, 5 }, { 6, 4 } };
    for (const auto& size : sizes) {
        ConstrDelMesh2D mesh(P2D(0, 0), P2D(1, 1), size.first, size.second, 2);
        // Each corner belongs to two sides and is counted once: 3 by 5 gives 2 * 8 - 4 = 12 border
        // edges.
        EXPECT_EQ(constrainedEdges(mesh).size(), static_cast<size_t>(2 * (size.first + size.second) - 4));
        EXPECT_EQ(mesh.getWalkFlag(), 1);
        EXPECT_STREQ(mesh.getTypeId().getName().c_str(), "ConstrDelMesh2D");
    }
    ConstrDelMesh2D empty;
    EXPECT_EQ(empty.getWalkFlag(), 0);
    EXPECT_EQ(empty.getOrientation(), 2);
}

TEST(ConstrainedEdgeTest, SegmentsThroughVerticesAndAcrossEachOther)
{
    auto mesh = gridMesh(6, 1);
    const int n = mesh->getVertexArray()->getCount();
    // Corner to corner along the bottom row passes the row's vertices.
    const std::string reports = captureReports([&] {
        EXPECT_EQ(mesh->insertEdge(0, 30), 1);
        // The two diagonals of the square cross in the middle.
        EXPECT_EQ(mesh->insertEdge(P2D(0, 0), P2D(10, 10)), 1);
        // The grid lines lie 2 apart and the jitter is at most 0.3, so no vertex is near (5, 5)
        // and the crossing needs a new one. The ends are existing corners and must not add
        // vertices.
        EXPECT_EQ(mesh->insertEdge(P2D(10, 0), P2D(0, 10)), 1);
    });
    EXPECT_EQ(reports, "");
    expectValidMesh(*mesh);
    expectDelaunayOffConstraints(*mesh);
    // The row: pieces from vertex to vertex, all constrained.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(hasEdge(*mesh, 6 * i, 6 * (i + 1), true)) << i;
    // The crossing became a vertex with four constrained edges.
    EXPECT_EQ(mesh->getVertexArray()->getCount(), n + 1);
    const int x = findVertex(*mesh, P2D(5, 5));
    // New vertices go to the end of the array, so the crossing gets the old count as its number.
    ASSERT_EQ(x, n);
    int atCrossing = 0;
    for (const auto& edge : constrainedEdges(*mesh))
        atCrossing += edge.first.first == x || edge.first.second == x;
    // Both diagonals are split at the crossing, and each contributes two pieces.
    EXPECT_EQ(atCrossing, 4);
}

TEST(ConstrainedEdgeTest, RandomSegmentsStayInTheMesh)
{
    std::mt19937 random(11);
    for (int round = 0; round < 5; ++round) {
        auto mesh = gridMesh(9, 100 + round);
        // Keeps the ends at least 0.5 inside the square, so no insertion has to reach beyond the
        // mesh.
        std::uniform_real_distribution<double> coordinate(0.5, 9.5);
        std::vector<std::pair<P2D, P2D>> segments;
        for (int k = 0; k < 6; ++k)
            segments.push_back(
                { P2D(coordinate(random), coordinate(random)), P2D(coordinate(random), coordinate(random)) });
        // A segment that passes close by a vertex may wrap its channel round it; the vertex is then
        // taken out and put back, with a report.
        const std::string reports = captureReports([&] {
            for (const auto& s : segments)
                EXPECT_EQ(mesh->insertEdge(s.first, s.second), 1);
        });
        std::string rest = reports;
        const std::string iai
            = "\nError in DelaunayMesh2D::insertEdge: iai degenerated! Removing and reinserting point.\n";
        // Takes out each occurrence of the one tolerated report; whatever remains is unexpected
        // and fails the test.
        for (size_t at = rest.find(iai); at != std::string::npos; at = rest.find(iai))
            rest.erase(at, iai.size());
        EXPECT_EQ(rest, "");
        EXPECT_NEAR(expectValidMesh(*mesh), 100.0, 1e-6);
        expectDelaunayOffConstraints(*mesh);
        // Each segment is covered by constrained edges between vertices on it.
        const GrVertexArray* a = mesh->getVertexArray();
        for (const auto& s : segments) {
            const LineSegment2D segment(s.first, s.second);
            // Crossings split a segment into pieces, so no single edge need match it. Adding up
            // the constrained edges with both ends on it gives its full length only if the pieces
            // leave no gap.
            double covered = 0.0;
            for (const auto& edge : constrainedEdges(*mesh)) {
                const P2D p = a->getPoint2(edge.first.first);
                const P2D q = a->getPoint2(edge.first.second);
                if (segment.contains(p) && segment.contains(q))
                    covered += distance(p, q);
            }
            EXPECT_NEAR(covered, segment.getLength(), 1e-4);
        }
        // Points inserted next to the edges afterwards never cross them.
        const auto before = constrainedEdges(*mesh);
        // The midpoint is moved by 0.01 in x and y, so the new point falls close to the
        // constrained edge or, for some directions, nearly on its line.
        for (const auto& s : segments)
            mesh->insertPoint(AffinComb(s.first, 0.5, s.second) + V2D(0.01, -0.01));
        // The edges were noted by vertex number before the insertions, so this also relies on
        // existing vertices keeping their numbers.
        for (const auto& edge : before)
            EXPECT_TRUE(hasEdge(*mesh, edge.first.first, edge.first.second, true));
        expectValidMesh(*mesh);
    }
}

TEST(ConstrainedEdgeTest, FailuresAreReported)
{
    // An L-shaped mesh: both ends inside, the segment between them outside.
    std::unique_ptr<PolygonalDomain2D> domain(
        domaintest::makeDomain({ { P2D(0, 0), P2D(4, 0), P2D(4, 2), P2D(2, 2), P2D(2, 4), P2D(0, 4) } }));
    // The triangulation belongs to the caller, hence the unique_ptr.
    std::unique_ptr<ConstrDelMesh2D> mesh(domain->triangulate(2, 0));
    ASSERT_NE(mesh, nullptr);
    // The segment runs along x + y = 5 and is outside the L between (3, 2) and (2, 3), where the
    // notch is.
    std::string reports = captureAllReports([&] { EXPECT_EQ(mesh->insertEdge(P2D(3.5, 1.5), P2D(1.5, 3.5)), 0); });
    EXPECT_NE(reports.find("Cannot insert edge, edge crosses border"), std::string::npos) << reports;
    // An end outside a mesh that can't grow.
    reports = captureReports([&] { EXPECT_EQ(mesh->insertEdge(P2D(1, 1), P2D(6, 1)), 0); });
    EXPECT_NE(reports.find("Cannot insert edge, error while inserting end point"), std::string::npos) << reports;
    // The refused insertions may have added an end point already, but the mesh must still be
    // consistent.
    expectValidMesh(*mesh);

    DelaunayMesh2D noVertices;
    reports = captureReports([&] { EXPECT_EQ(noVertices.insertEdge(P2D(0, 0), P2D(1, 1)), 0); });
    EXPECT_NE(reports.find("Can't insert line segment, vertex list empty!"), std::string::npos);

    // A vertex to itself.
    reports = captureAllReports([&] { EXPECT_EQ(mesh->insertEdge(2, 2), 1); });
    // An edge without length counts as done: it returns 1 and reports nothing.
    EXPECT_EQ(reports, "");
}

TEST(ConstrainedEdgeTest, StartOutsideTheMeshDumpsOnlyWhenAsked)
{
    auto grid = std::make_unique<ConstrDelMesh2D>(P2D(0, 0), P2D(4, 4), 3, 3, 2);
    grid->setWalkFlag(0);
    char cwd[4096];
    // Kept so that the working directory can be put back after the dumps.
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    const std::string folder = domaintest::tempFolder("debug-dump");
    // From inside the new folder, a dump written under a relative name would land where the stat
    // below looks for it.
    ASSERT_EQ(chdir(folder.c_str()), 0);
    unsetenv(geometryDebugDirVariable);
    std::string reports = captureReports([&] { EXPECT_EQ(grid->insertEdge(P2D(-3, 1), P2D(2, 2)), 0); });
    EXPECT_NE(reports.find("Cannot insert edge, error while inserting start point"), std::string::npos);
    struct stat info;
    // A non-zero result from stat means that the file isn't there, which is what is wanted here.
    EXPECT_NE(stat("startpoint.mesh", &info), 0) << "no dump without the debug setting";

    const std::string dumps = folder + "/dumps";
    mkdir(dumps.c_str(), 0700);
    // The variable names the folder for dumps. It is set just for the next insertion and removed
    // right after, before an ASSERT can leave the test.
    setenv(geometryDebugDirVariable, dumps.c_str(), 1);
    reports = captureReports([&] { EXPECT_EQ(grid->insertEdge(P2D(-3, 1), P2D(2, 3)), 0); });
    unsetenv(geometryDebugDirVariable);
    ASSERT_EQ(chdir(cwd), 0);
    const std::string dump = dumps + "/startpoint.mesh";
    FILE* file = std::fopen(dump.c_str(), "r");
    ASSERT_NE(file, nullptr);
    std::string text;
    // c stays an int so that EOF can be told from a byte with the value 255.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text += static_cast<char>(c);
    std::fclose(file);
    // Removed before the text is checked, so the dump doesn't outlive a failed comparison.
    std::remove(dump.c_str());
    EXPECT_NE(text.find("ConstrDelMesh2D"), std::string::npos) << text;
}

} // namespace

} // namespace constrained_edge_test
