/*
 * Runs refinement, sifting and border edge replacement on small constrained triangle meshes whose
 * right answers follow from plain geometry. Points go through a DelaunayMesh2D into a
 * ConstrDelMesh2D, a test may mark or insert constrained edges, and the operation then changes
 * that mesh in place. Results are judged from outside, by area, circumradius, length of
 * constrained edges along a segment, vertex lookups and captured reports. Tests address vertices
 * by their index in the input points, so the order of those lists matters. One test compares sift,
 * record by record, with a second mesh built from the same input and relinked in full.
 */
#include "DomainTestSupport.h"
#include "TriangleMeshChecks.h"

#include "geometry/base/LineSegment2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshElN.h"
#include "geometry/triangulation/ConstrDelMesh2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace constrained_refine_test {

using domaintest::captureReports;
using domaintest::makeDomain;
using domaintest::rectangle;
using domaintest::reversed;
using meshchecks::constrainedEdges;
using meshchecks::expectValidMesh;
using meshchecks::findVertex;
using meshchecks::hasEdge;
using meshchecks::liveTriangles;
using meshchecks::triangleOf;

namespace {

std::unique_ptr<ConstrDelMesh2D> meshOf(const std::vector<P2D>& points)
{
    GrVertexArray array(0, 0, 2);
    for (const P2D& p : points)
        array.AddVert(p);
    DelaunayMesh2D delaunay;
    EXPECT_EQ(delaunay.insert(array), 1);
    return std::make_unique<ConstrDelMesh2D>(delaunay);
}

// A mesh without live triangles gives 0 and meets every bound, so the callers also check the area
// or the validity of the mesh.
double largestCircumradius(const ConstrDelMesh2D& mesh)
{
    double largest = 0.0;
    for (const MeshEl* e : liveTriangles(mesh))
        largest = std::fmax(largest, triangleOf(mesh, e).getCircumradius());
    return largest;
}

// Constrained edges lying on the segment from p to q, and their total length.
double constrainedLengthAlong(const ConstrDelMesh2D& mesh, const P2D& p, const P2D& q)
{
    const LineSegment2D segment(p, q);
    double length = 0.0;
    for (const auto& edge : constrainedEdges(mesh)) {
        const P2D a = mesh.getVertexArray()->getPoint2(edge.first.first);
        const P2D b = mesh.getVertexArray()->getPoint2(edge.first.second);
        // Both ends must lie on the segment, so an edge that merely touches or crosses it adds
        // nothing. The sum reaches the distance from p to q only when constrained pieces cover it
        // without a gap: three thirds of a unit edge give 1, and one lost flag leaves 2/3.
        if (segment.contains(a) && segment.contains(b))
            length += distance(a, b);
    }
    return length;
}

TEST(ConstrainedRefineTest, LargeRadiusChangesNothing)
{
    // A right triangle cut from the unit square has a circumradius of at most half the diagonal,
    // about 0.71, so a limit of 10 leaves nothing to split.
    ConstrDelMesh2D mesh(P2D(0, 0), P2D(1, 1), 3, 3, 2);
    const int elements = mesh.getNumElements();
    const int vertices = mesh.getVertexArray()->getCount();
    mesh.refine(10.0);
    EXPECT_EQ(mesh.getNumElements(), elements);
    EXPECT_EQ(mesh.getVertexArray()->getCount(), vertices);
}

TEST(ConstrainedRefineTest, RefinedGridMeetsTheRadiusAndKeepsItsBorder)
{
    for (double h : { 0.3, 0.1, 0.04 }) {
        // Refinement works in place, so every h starts from a fresh mesh.
        ConstrDelMesh2D mesh(P2D(0, 0), P2D(2, 1), 2, 3, 2);
        const std::string reports = captureReports([&] { mesh.refine(h); });
        EXPECT_EQ(reports, "");
        EXPECT_LE(largestCircumradius(mesh), h + 1e-9) << h;
        EXPECT_NEAR(expectValidMesh(mesh), 2.0, 1e-9);
        // The border is still covered by constrained edges all round.
        EXPECT_NEAR(constrainedLengthAlong(mesh, P2D(0, 0), P2D(2, 0)), 2.0, 1e-6);
        EXPECT_NEAR(constrainedLengthAlong(mesh, P2D(2, 0), P2D(2, 1)), 1.0, 1e-6);
        EXPECT_NEAR(constrainedLengthAlong(mesh, P2D(0, 1), P2D(2, 1)), 2.0, 1e-6);
        EXPECT_NEAR(constrainedLengthAlong(mesh, P2D(0, 0), P2D(0, 1)), 1.0, 1e-6);
        EXPECT_EQ(mesh.getInsertionCounter(), 0);
        // Triangles replaced during refinement must be gone from the list, not just flagged as
        // deleted.
        for (int i = 0; i < mesh.getNumElements(); ++i)
            EXPECT_FALSE(mesh.getElement(i)->deleted);
    }
}

TEST(ConstrainedRefineTest, BlockedCircumcentresSplitTheEdge)
{
    // A flat triangle whose circumcentre lies far below its constrained base of length 1.
    struct Case {
        double h;
        std::vector<P2D> expected;
    };
    // With h = 0.28, 2 sqrt(3) h is about 0.97 and 4 h is 1.12, so the length 1 falls between them
    // and the edge is cut in thirds. With h = 0.6 the lower bound is about 2.08, above 1, and one
    // cut in the middle is expected.
    const Case cases[] = {
        { 0.28, { P2D(1.0 / 3.0, 0), P2D(2.0 / 3.0, 0) } }, // 2 sqrt(3) h <= 1 < 4 h: thirds
        { 0.6, { P2D(0.5, 0) } }, // halves
    };
    for (const Case& c : cases) {
        // The circumcentre is (0.5, -1.2) and the radius sqrt(0.25 + 1.44) = 1.3, above both
        // values of h, so the triangle has to be refined in both cases.
        auto mesh = meshOf({ P2D(0, 0), P2D(1, 0), P2D(0.5, 0.1) });
        mesh->setWalkFlag(0);
        for (const MeshEl* e : liveTriangles(*mesh)) {
            const int k = e->findVertex(0);
            // Edge k runs from vertex k to vertex k + 1. If vertex 1 follows vertex 0 the base is
            // edge k; otherwise vertex 1 comes just before it and the base is edge k + 2. For the
            // order (1, 0, 2), k is 1 and the base is edge 0.
            const_cast<MeshEl*>(e)->setConstrained(e->getVertex((k + 1) % 3) == 1 ? k : (k + 2) % 3, 1);
        }
        // Without the flag on the base the refinement below would not meet a blocked circumcentre,
        // so the test stops here.
        ASSERT_TRUE(hasEdge(*mesh, 0, 1, true));
        mesh->refine(c.h);
        for (const P2D& p : c.expected)
            EXPECT_GE(findVertex(*mesh, p), 0) << c.h << ": no vertex at " << p.x;
        // The pieces of a split edge must inherit its flag; an unflagged piece would shorten this
        // sum.
        EXPECT_NEAR(constrainedLengthAlong(*mesh, P2D(0, 0), P2D(1, 0)), 1.0, 1e-6);
        EXPECT_LE(largestCircumradius(*mesh), c.h + 1e-9);
        expectValidMesh(*mesh);
    }
}

TEST(ConstrainedRefineTest, CrowdingVertexNextToASplitGoesAway)
{
    // A constrained edge from (0, 0) to (1, 0) inside a larger square, with a vertex just above
    // its middle: the split at (0.5, 0) finds it closer than half the edge.
    auto mesh = meshOf({ P2D(-2, -2), P2D(3, -2), P2D(3, 2), P2D(-2, 2), P2D(0, 0), P2D(1, 0), P2D(0.5, 0.06) });
    // Indices 4 and 5 are the fifth and sixth points given above, the ends of the inner edge.
    // Vertex 6 lies 0.06 from the split point, while half the edge is 0.5.
    ASSERT_EQ(mesh->insertEdge(4, 5), 1);
    mesh->refine(1.0);
    // The triangles are asked, not the vertex array: a point that stays in the array but belongs
    // to no triangle counts as gone.
    bool used = false;
    for (const MeshEl* e : liveTriangles(*mesh))
        used = used || e->findVertex(6) >= 0;
    EXPECT_FALSE(used) << "the crowding vertex is still in the mesh";
    EXPECT_GE(findVertex(*mesh, P2D(0.5, 0)), 0);
    EXPECT_NEAR(constrainedLengthAlong(*mesh, P2D(0, 0), P2D(1, 0)), 1.0, 1e-6);
    // The square measures 5 by 4. An area of 20 shows that the gap left by the removed vertex was
    // filled again.
    EXPECT_NEAR(expectValidMesh(*mesh), 20.0, 1e-6);
}

TEST(ConstrainedRefineTest, SiftKeepsTheTrianglesInsideAnOddNumberOfPolygons)
{
    // The points of two nested squares; the ring between them stays.
    std::unique_ptr<PolygonalDomain2D> domain(makeDomain({ rectangle(0, 0, 4, 4), reversed(rectangle(1, 1, 3, 3)) }));
    GrVertexArray* points = domain->getVertexArray();
    DelaunayMesh2D delaunay;
    ASSERT_EQ(delaunay.insert(*points), 1);
    ConstrDelMesh2D mesh(delaunay);
    // Vertices 0 to 3 are the outer square and 4 to 7 the inner one; the modulo closes each loop,
    // so the last edge of loop 1 joins 7 to 4.
    for (int loop = 0; loop < 2; ++loop)
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ(mesh.insertEdge(4 * loop + k, 4 * loop + (k + 1) % 4), 1);
    // Set to 1 beforehand so that the check after sift shows that sift itself puts the flag back
    // to 0.
    mesh.setWalkFlag(1);
    PtrArray polygons;
    polygons.append(domain->getElement(0));
    polygons.append(domain->getElement(1));
    // Counting starts at 0: a triangle in the ring lies inside one polygon, which is odd, and
    // stays; one in the inner square lies inside two and goes. The area left is 16 - 4 = 12.
    mesh.sift(*points, polygons, 0);
    EXPECT_EQ(mesh.getWalkFlag(), 0);
    EXPECT_NEAR(expectValidMesh(mesh), 12.0, 1e-9);
    // A region with 8 vertices and one hole is cut into 8 + 2 - 2 = 8 triangles, and its border is
    // one outer polygon and one around the hole.
    EXPECT_EQ(mesh.getNumElements(), 8);
    EXPECT_EQ(mesh.getNumBorderElements(), 2);
    // The loop edges keep their flags.
    EXPECT_EQ(constrainedEdges(mesh).size(), 8u);

    // Parity start 1 with only the inner square keeps what lies outside it.
    ConstrDelMesh2D inner(delaunay);
    for (int loop = 0; loop < 2; ++loop)
        for (int k = 0; k < 4; ++k)
            inner.insertEdge(4 * loop + k, 4 * loop + (k + 1) % 4);
    PtrArray outer;
    // This is loop 1, the inner square. Starting from 1, the ring counts 1 and stays, the inner
    // square counts 1 + 1 = 2 and goes, which again leaves 12.
    outer.append(domain->getElement(1));
    inner.sift(*points, outer, 1);
    EXPECT_NEAR(expectValidMesh(inner), 12.0, 1e-9);
}

// The constrained Delaunay mesh of a domain's loops before sifting, built the same way each time.
std::unique_ptr<ConstrDelMesh2D> loopMesh(PolygonalDomain2D& domain)
{
    DelaunayMesh2D delaunay;
    EXPECT_EQ(delaunay.insert(*domain.getVertexArray()), 1);
    auto mesh = std::make_unique<ConstrDelMesh2D>(delaunay);
    for (int loop = 0; loop < domain.getNumLoops(); ++loop) {
        // Vertex indices are read from the loop elements instead of being counted up, because two
        // loops may share a vertex. The fixed order of insertion lets callers compare two such
        // meshes by list position.
        const MeshEl* element = domain.getElement(loop);
        const int n = element->getNumVertices();
        for (int k = 0; k < n; ++k)
            EXPECT_EQ(mesh->insertEdge(element->getVertex(k), element->getVertex((k + 1) % n)), 1);
    }
    return mesh;
}

// What an element's record k points at: a triangle by its list position, a border polygon by its
// place in the border list (negative, from -1), and the edge there and the flag.
std::vector<int> recordOf(const ConstrDelMesh2D& mesh, const MeshEl* e, int k)
{
    NeighbourInfo info;
    e->getNeighbourInfo(info, k);
    // Stands for a target found in neither list. Pointers differ between two meshes, so positions
    // are compared instead: triangle 2 gives 2, the third border polygon gives -3.
    int target = -1000000;
    for (int i = 0; i < mesh.getNumElements(); ++i)
        target = mesh.getElement(i) == info.element ? i : target;
    for (int i = 0; i < mesh.getNumBorderElements(); ++i)
        target = mesh.getBorderElement(i) == info.element ? -1 - i : target;
    return { target, info.edge, info.constrained };
}

TEST(ConstrainedRefineTest, SiftRelinksAsTheWholeMeshRelinkingDoes)
{
    // Sifting relinks only the triangles along the removed ones; the result must be the mesh that
    // relinking every edge gives: the same border polygons in the same order, starting at the same
    // vertex, and the same records everywhere.
    // A hole that touches the outer loop at its corner (0, 0), vertex 0 of both: the border passes
    // that vertex twice, and two of its edges end there.
    auto touchingHole = [] {
        PolygonalDomain2D* domain = makeDomain({ rectangle(0, 0, 4, 4) });
        const int hole = domain->addLoop(3);
        // The hole reuses vertex 0. A second point at (0, 0) would be coincident with it, and bulk
        // insertion leaves such a point without a triangle. The hole runs clockwise: 1 * 1 - 2 * 2
        // = -3.
        domain->setLoopVertex(hole, 0, 0);
        domain->setLoopPoint(hole, 1, P2D(1, 2));
        domain->setLoopPoint(hole, 2, P2D(2, 1));
        return domain;
    };
    struct Case {
        const char* name;
        std::function<PolygonalDomain2D*()> make;
    };
    const Case cases[] = {
        { "NestedSquares",
            [] {
                return makeDomain({ rectangle(0, 0, 4, 4), reversed(rectangle(1, 1, 3, 3)) });
            } },
        { "RingWithHoles",
            [] {
                return makeDomain({ domaintest::circle(0, 0, 10, 300), reversed(domaintest::circle(-4, 0, 2, 40)),
                    reversed(domaintest::circle(4, 0, 2, 41)), reversed(domaintest::circle(0, 5, 1.5, 23)) });
            } },
        { "TwoIslands",
            [] {
                // The triangles bridging the gap from x = 2 to x = 3 lie inside no loop and must
                // go, which leaves separate pieces.
                return makeDomain({ rectangle(0, 0, 2, 2), rectangle(3, 0, 5, 3) });
            } },
        { "Comb",
            [] {
                // A single loop without holes, but the gaps between its teeth are covered by
                // triangles that lie outside it and have to be removed.
                return makeDomain({ { P2D(0, 0), P2D(6, 0), P2D(6, 3), P2D(5, 3), P2D(5, 1), P2D(4, 1), P2D(4, 3),
                    P2D(3, 3), P2D(3, 1), P2D(2, 1), P2D(2, 3), P2D(0, 3) } });
            } },
        { "HoleTouchingTheBorder", touchingHole },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<PolygonalDomain2D> domain(c.make());
        PtrArray loops;
        for (int i = 0; i < domain->getNumLoops(); ++i)
            loops.append(domain->getElement(i));
        auto sifted = loopMesh(*domain);
        sifted->sift(*domain->getVertexArray(), loops, 0);

        // The same mesh, the triangles sift removed taken out by hand, then every edge relinked and
        // the constrained flags put back.
        auto relinked = loopMesh(*domain);
        std::set<std::vector<int>> kept;
        for (const MeshEl* e : liveTriangles(*sifted))
            kept.insert({ e->getVertex(0), e->getVertex(1), e->getVertex(2) });
        // Collected before relinking, which does not keep the flags.
        std::set<std::pair<int, int>> constrained;
        for (const auto& edge : constrainedEdges(*relinked))
            constrained.insert(edge.first);
        for (int i = 0; i < relinked->getNumElements(); ++i) {
            MeshEl* e = relinked->getElement(i);
            if (e && !e->deleted && !kept.count({ e->getVertex(0), e->getVertex(1), e->getVertex(2) }))
                e->deleted = 1;
        }
        // The flagged triangles must leave the list first, since the loop after the relinking
        // reads every entry without testing for null or deleted.
        relinked->deleteElements(nullptr, 2);
        ASSERT_EQ(relinked->establishNeighbourInfos(0), 1);
        for (int i = 0; i < relinked->getNumElements(); ++i) {
            MeshEl* e = relinked->getElement(i);
            for (int k = 0; k < 3; ++k) {
                const int u = e->getVertex(k), v = e->getVertex((k + 1) % 3);
                // An edge between two triangles is met once from each side, in opposite
                // directions. Putting the smaller index first gives both the same key: 7 to 4 and
                // 4 to 7 look up (4, 7).
                if (constrained.count({ std::min(u, v), std::max(u, v) }))
                    e->setConstrained(k, 1);
            }
        }

        // These stop the test on a mismatch because the loops below use one index for both meshes.
        ASSERT_EQ(sifted->getNumElements(), relinked->getNumElements());
        ASSERT_EQ(sifted->getNumBorderElements(), relinked->getNumBorderElements());
        // Two meshes without any border would agree with each other, so the comparison needs at
        // least one polygon.
        EXPECT_GT(sifted->getNumBorderElements(), 0);
        for (int i = 0; i < sifted->getNumBorderElements(); ++i) {
            const MeshEl* a = sifted->getBorderElement(i);
            const MeshEl* b = relinked->getBorderElement(i);
            ASSERT_EQ(a->getNumVertices(), b->getNumVertices()) << "border polygon " << i;
            EXPECT_EQ(a->orientation, b->orientation);
            for (int k = 0; k < a->getNumVertices(); ++k) {
                EXPECT_EQ(a->getVertex(k), b->getVertex(k)) << "border polygon " << i << " vertex " << k;
                EXPECT_EQ(recordOf(*sifted, a, k), recordOf(*relinked, b, k))
                    << "border polygon " << i << " edge " << k;
            }
        }
        for (int i = 0; i < sifted->getNumElements(); ++i) {
            const MeshEl* a = sifted->getElement(i);
            const MeshEl* b = relinked->getElement(i);
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(a->getVertex(k), b->getVertex(k)) << "triangle " << i;
                EXPECT_EQ(recordOf(*sifted, a, k), recordOf(*relinked, b, k)) << "triangle " << i << " edge " << k;
            }
        }
        expectValidMesh(*sifted);
    }
}

TEST(ConstrainedRefineTest, ReplaceEdgeSplitsOrCutsTheBorder)
{
    // Vertex 4 just outside the bottom edge of a square split into four: the edge is split.
    {
        auto mesh = meshOf({ P2D(0, 0), P2D(2, 0), P2D(2, 2), P2D(0, 2), P2D(1, 1) });
        mesh->buildVertexElements();
        // The count before AddVert is the index the new vertex gets. It belongs to no triangle
        // until replaceEdge links it in.
        const int a = mesh->getVertexArray()->getCount();
        mesh->getVertexArray()->AddVert(P2D(1, -0.1));
        PtrArray created;
        // Border edge 0-1 gives way to the path 0-a-1. The new triangle adds 2 * 0.1 / 2 = 0.1 to
        // the area of 4, and the border grows from four vertices to five.
        EXPECT_EQ(mesh->replaceEdge(0, a, 1, &created, 5), 1);
        EXPECT_GT(created.getCount(), 0);
        for (int i = 0; i < created.getCount(); ++i)
            EXPECT_EQ(static_cast<MeshEl*>(created.at(i))->region, 5);
        EXPECT_NEAR(expectValidMesh(*mesh), 4.1, 1e-6);
        EXPECT_EQ(mesh->getBorderElement(0)->getNumVertices(), 5);
    }
    // A vertex well inside: the triangles between the old edge and the new path go.
    {
        auto mesh = meshOf({ P2D(0, 0), P2D(4, 0), P2D(4, 4), P2D(0, 4), P2D(2, 3) });
        mesh->buildVertexElements();
        const int a = mesh->getVertexArray()->getCount();
        // The triangle (0, 0), (4, 0), (3.9, 3) has the area 4 * 3 / 2 = 6, which is cut from the
        // 16 of the square. Vertex 4 at (2, 3) lies above the new path and stays inside.
        mesh->getVertexArray()->AddVert(P2D(3.9, 3.0));
        PtrArray created;
        std::string reports;
        int result = 0;
        reports = captureReports([&] { result = mesh->replaceEdge(0, a, 1, &created, 3); });
        EXPECT_EQ(result, 1) << reports;
        EXPECT_EQ(reports, "");
        EXPECT_NEAR(expectValidMesh(*mesh), 16.0 - 6.0, 1e-6);
        // A single polygon shows that the cut did not break the mesh into pieces.
        ASSERT_EQ(mesh->getNumBorderElements(), 1);
        const MeshEl* border = mesh->getBorderElement(0);
        EXPECT_EQ(border->getNumVertices(), 5);
        EXPECT_GE(border->findVertex(a), 0);
        EXPECT_TRUE(hasEdge(*mesh, 0, a, true));
        EXPECT_TRUE(hasEdge(*mesh, a, 1, true));
    }
    // Refusals.
    {
        auto mesh = meshOf({ P2D(0, 0), P2D(2, 0), P2D(2, 2), P2D(0, 2), P2D(1, 1) });
        const int a = mesh->getVertexArray()->getCount();
        // The new vertex falls on vertex 0, an end of the edge to be replaced.
        mesh->getVertexArray()->AddVert(P2D(0, 0));
        std::string reports = captureReports([&] { EXPECT_EQ(mesh->replaceEdge(0, a, 1), -1); });
        EXPECT_NE(reports.find("because it is coincident"), std::string::npos) << reports;
        // Moved away from vertex 0, so that the next two calls are refused for their edge and not
        // for coincidence.
        mesh->getVertexArray()->setPoint(a, P2D(1, -1));
        // Edge 0-4 exists but runs from a corner to the centre, with triangles on both sides.
        reports = captureReports([&] { EXPECT_EQ(mesh->replaceEdge(0, a, 4), -1); });
        EXPECT_NE(reports.find("Edge (0, 4) is not on border"), std::string::npos) << reports;
        // Vertex 4 lies in the middle of the diagonal from 0 to 2, so no single edge joins those
        // two.
        reports = captureReports([&] { EXPECT_EQ(mesh->replaceEdge(0, a, 2), -1); });
        EXPECT_NE(reports.find("Edge (0, 2) not found"), std::string::npos) << reports;
    }
}

} // namespace

} // namespace constrained_refine_test
