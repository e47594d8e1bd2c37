/*
 * Triangulates polygonal domains built from closed loops and checks the meshes against facts that
 * hold for any correct triangulation, instead of stored results. A PolygonalDomain2D is filled
 * with an outer loop that must run counter-clockwise and holes that must run clockwise;
 * triangulate() or triangulateReduced() then returns a mesh that the tests own, or null together
 * with a report. expectTriangulates relies on vertices being numbered loop after loop in input
 * order. The thinning done by triangulateReduced() is compared with keptByThinningRule, which
 * evaluates the rule directly and reads the domain before the mesh is built.
 */
#include "DomainTestSupport.h"

#include "geometry/base/LineSegment2D.h"
#include "geometry/base/Tr2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/triangulation/ConstrDelMesh2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace polygon_triangulation_test {

using domaintest::captureReports;
using domaintest::circle;
using domaintest::Loop;
using domaintest::makeDomain;
using domaintest::rectangle;
using domaintest::reversed;

namespace {

// Signed area by the shoelace sum: positive for a counter-clockwise loop, negative for a clockwise
// one, so adding the areas of an outer loop and its holes gives the area of the region. The unit
// square sums to 0 + 1 + 1 + 0 = 2 and yields 1.
double loopArea(const Loop& loop)
{
    double sum = 0.0;
    for (size_t k = 0; k < loop.size(); ++k) {
        const P2D& p = loop[k];
        // The modulo brings in the closing edge from the last point to the first.
        const P2D& q = loop[(k + 1) % loop.size()];
        sum += p.x * q.y - p.y * q.x;
    }
    return sum / 2.0;
}

// A named input: the outer loop first, counter-clockwise, then the holes, clockwise. The name
// labels failures through SCOPED_TRACE.
struct Shape {
    const char* name;
    std::vector<Loop> loops;
};

// Counter-clockwise star of 2 * points vertices, a step of pi / points apart: even k lie on the
// outer radius, odd k on the inner one.
Loop star(int points, double inner, double outer)
{
    Loop loop;
    for (int k = 0; k < 2 * points; ++k) {
        const double r = k % 2 ? inner : outer;
        loop.emplace_back(r * std::cos(k * M_PI / points), r * std::sin(k * M_PI / points));
    }
    return loop;
}

// A comb: teeth pointing up from a spine.
Loop comb(int teeth)
{
    Loop loop = { P2D(0, 0), P2D(2.0 * teeth, 0) };
    // Teeth are added from right to left to keep the loop counter-clockwise. Tooth t spans x from
    // 2t + 1 to 2t + 2 and y from 1 to 3.
    for (int t = teeth - 1; t >= 0; --t) {
        loop.emplace_back(2.0 * t + 2, 3);
        loop.emplace_back(2.0 * t + 1, 3);
        loop.emplace_back(2.0 * t + 1, 1);
        // The gap left of tooth 0 has no floor point at (0, 1): the loop runs from (1, 1) straight
        // up to (0, 3), which is added after the loop. comb(5) thus has 2 + 5 * 3 + 4 + 1 = 22
        // vertices.
        if (t > 0)
            loop.emplace_back(2.0 * t, 1);
    }
    loop.emplace_back(0, 3);
    return loop;
}

// A square with extra vertices along its straight sides.
Loop subdividedSquare(double side, int perSide, double x0 = 0, double y0 = 0)
{
    Loop loop;
    for (int s = 0; s < 4; ++s) {
        // Each side adds its starting corner and stops short of its end, which the next side adds,
        // so no corner occurs twice and the loop has 4 * perSide vertices.
        for (int k = 0; k < perSide; ++k) {
            const double t = side * k / perSide;
            switch (s) {
            case 0:
                loop.emplace_back(x0 + t, y0);
                break;
            case 1:
                loop.emplace_back(x0 + side, y0 + t);
                break;
            case 2:
                loop.emplace_back(x0 + side - t, y0 + side);
                break;
            default:
                loop.emplace_back(x0, y0 + side - t);
                break;
            }
        }
    }
    return loop;
}

// A strip whose left side is a fine parabola (radius of curvature 10 at its apex) that bulges into
// it: the triangles of three neighbours on it lie outside, their centroids about 1e-7 from its
// edges.
Loop concaveArc(int arcPoints)
{
    Loop loop = { P2D(40, -1), P2D(40, 1) };
    for (int k = 0; k < arcPoints; ++k) {
        // y falls from 1 to -1, which continues the loop counter-clockwise from (40, 1). x is 0 at
        // both ends and 0.05 at y = 0. arcPoints must be at least 2, since 1 would divide by zero.
        const double y = 1.0 - 2.0 * k / (arcPoints - 1);
        loop.emplace_back(0.05 * (1.0 - y * y), y);
    }
    return loop;
}

// Inputs for every method, from convex and concave outlines to holes, collinear border vertices
// (StraightCorners, GridPoints), a sliver at most 0.02 high and a finely sampled concave side.
// Holes are passed through reversed() because a counter-clockwise hole is refused by the loop
// check.
std::vector<Shape> shapes()
{
    return {
        { "Square", { rectangle(0, 0, 1, 1) } },
        { "Polygon12", { circle(0, 0, 1, 12) } },
        { "LShape", { { P2D(0, 0), P2D(4, 0), P2D(4, 2), P2D(2, 2), P2D(2, 4), P2D(0, 4) } } },
        { "Star", { star(7, 1, 3) } },
        { "Comb", { comb(5) } },
        { "SquareHole", { rectangle(0, 0, 10, 10), reversed(rectangle(3, 3, 7, 7)) } },
        { "ThreeHoles",
            { rectangle(0, 0, 12, 4), reversed(rectangle(1, 1, 3, 3)), reversed(circle(6, 2, 1, 9)),
                reversed(rectangle(9, 1, 11, 3)) } },
        { "Ring", { circle(0, 0, 5, 60), reversed(circle(0, 0, 2, 40)) } },
        { "StraightCorners", { subdividedSquare(4, 5), reversed(subdividedSquare(1, 3, 1.5, 1.5)) } },
        { "ThinSliver", { { P2D(0, 0), P2D(10, 0), P2D(10, 0.01), P2D(0, 0.02) } } },
        { "GridPoints", { subdividedSquare(8, 8), reversed(rectangle(2, 2, 3, 3)), reversed(rectangle(5, 5, 6, 6)) } },
        { "FineConcaveArc", { concaveArc(400) } },
    };
}

// One algorithm under test: number is handed to triangulate() and name becomes the suffix of the
// test's name.
struct Method {
    int16_t number;
    const char* name;
};

const Method methods[] = { { 0, "Delaunay" }, { 1, "DelaunayQuadtree" }, { 2, "FrontGrid" }, { 3, "FrontMatrix" } };

// Checks that mesh triangulates the shape: every triangle counter-clockwise and inside, the areas
// adding up to the shape's, every loop edge an edge of the mesh, and both sides of every edge
// linked.
void expectTriangulates(const ConstrDelMesh2D& mesh, const Shape& shape)
{
    // Hole areas are negative, so the sum is the area to be covered: SquareHole gives 100 - 16 =
    // 84.
    double expected = 0.0;
    size_t vertices = 0;
    for (const Loop& loop : shape.loops) {
        expected += loopArea(loop);
        vertices += loop.size();
    }
    const GrVertexArray* array = mesh.getVertexArray();
    ASSERT_NE(array, nullptr);
    double total = 0.0;
    int live = 0;
    // Directed edges of the triangles. Two neighbouring triangles run their common edge in
    // opposite directions and so insert (u, v) and (v, u); the same pair twice means overlapping
    // or inconsistently oriented triangles.
    std::set<std::pair<int, int>> edges;
    for (int i = 0; i < mesh.getNumElements(); ++i) {
        // Element slots may be empty or marked deleted; such slots must not enter the area, the
        // edges or the count.
        const MeshEl* e = mesh.getElement(i);
        if (!e || e->deleted)
            continue;
        ++live;
        ASSERT_EQ(e->getNumVertices(), 3);
        const Tr2D t(
            array->getPoint2(e->getVertex(0)), array->getPoint2(e->getVertex(1)), array->getPoint2(e->getVertex(2)));
        EXPECT_GT(t.area(), 0.0) << "triangle " << i;
        total += t.area();
        for (int k = 0; k < 3; ++k) {
            const int u = e->getVertex(k);
            const int v = e->getVertex((k + 1) % 3);
            EXPECT_TRUE(edges.insert({ u, v }).second) << "edge used twice " << u << "-" << v;
            // The neighbour must run the shared edge backwards, from v to u, and point back to
            // this triangle. Border edges need a neighbour as well, and a border polygon may have
            // more than three vertices, hence getNumVertices() in the wrap-around.
            NeighbourInfo info;
            e->getNeighbourInfo(info, k);
            ASSERT_NE(info.element, nullptr) << "open edge";
            const MeshEl* n = info.element;
            EXPECT_EQ(n->getVertex(info.edge), v);
            EXPECT_EQ(n->getVertex((info.edge + 1) % n->getNumVertices()), u);
            EXPECT_EQ(n->getNeighbour(info.edge), e);
        }
    }
    // The relative part covers rounding on large shapes, the absolute part keeps the bound above
    // zero for tiny ones.
    EXPECT_NEAR(total, expected, 1e-6 * std::fabs(expected) + 1e-9);
    // A polygon with n vertices in total and h holes splits into n + 2h - 2 triangles when all
    // vertices are used: 4 + 0 - 2 = 2 for Square, 8 + 2 - 2 = 8 for SquareHole. A vertex skipped
    // on a straight side would leave the area right but make this count fail.
    EXPECT_EQ(live, static_cast<int>(vertices) + 2 * static_cast<int>(shape.loops.size() - 1) - 2);
    // Every loop edge is an edge of a triangle, run the same way.
    for (int l = 0, base = 0; l < static_cast<int>(shape.loops.size());
         base += static_cast<int>(shape.loops[l].size()), ++l) {
        // base is the number of vertices in the loops before this one, so position k of the loop
        // is mesh vertex base + k. For SquareHole the hole starts at vertex 4.
        const int m = static_cast<int>(shape.loops[l].size());
        for (int k = 0; k < m; ++k) {
            const int u = base + k;
            const int v = base + (k + 1) % m;
            EXPECT_TRUE(edges.count({ u, v })) << "loop " << l << " edge " << k;
        }
    }
}

// Runs its tests once for each entry of methods.
class PolygonTriangulationTest : public testing::TestWithParam<Method> { };

TEST_P(PolygonTriangulationTest, ShapesTriangulate)
{
    for (const Shape& shape : shapes()) {
        SCOPED_TRACE(shape.name);
        std::unique_ptr<PolygonalDomain2D> domain(makeDomain(shape.loops));
        std::unique_ptr<ConstrDelMesh2D> mesh;
        // The first argument is the wanted orientation, 2 for counter-clockwise, and the mesh must
        // return it below. Creating the mesh inside the capture lets a failed run show its reports
        // in the assertion that follows.
        const std::string reports = captureReports([&] { mesh.reset(domain->triangulate(2, GetParam().number)); });
        ASSERT_NE(mesh, nullptr) << reports;
        EXPECT_EQ(reports, "");
        expectTriangulates(*mesh, shape);
        EXPECT_EQ(mesh->getOrientation(), 2);
        EXPECT_EQ(mesh->getWalkFlag(), 0);
    }
}

// The generator gives readable test names in place of indices. GoogleTest needs them to be unique
// and free of spaces and punctuation, which limits what Method::name may hold.
INSTANTIATE_TEST_SUITE_P(Methods, PolygonTriangulationTest, testing::ValuesIn(methods),
    [](const testing::TestParamInfo<Method>& info) { return std::string(info.param.name); });

// checkLoops() returns 1 for usable loops and 0 with a report that names the first wrong loop,
// counted from 0.
TEST(PolygonalDomain2DTest, LoopsAreCheckedFirst)
{
    struct Case {
        const char* name;
        std::vector<Loop> loops;
        const char* message;
    };
    // A null message marks input that must pass without any report.
    const Case cases[] = {
        { "counter-clockwise square", { rectangle(0, 0, 1, 1) }, nullptr },
        { "clockwise square", { reversed(rectangle(0, 0, 1, 1)) }, "Loop 0 not ccw !" },
        { "counter-clockwise hole", { rectangle(0, 0, 4, 4), rectangle(1, 1, 2, 2) }, "Loop 1 not cw !" },
        { "second hole counter-clockwise",
            { rectangle(0, 0, 9, 4), reversed(rectangle(1, 1, 2, 2)), rectangle(5, 1, 6, 2) }, "Loop 2 not cw !" },
    };
    for (const Case& c : cases) {
        std::unique_ptr<PolygonalDomain2D> domain(makeDomain(c.loops));
        // -1 is neither of the two answers expected below, so a result that was not assigned
        // cannot pass for one.
        int result = -1;
        const std::string reports = captureReports([&] { result = domain->checkLoops(); });
        EXPECT_EQ(result, c.message ? 0 : 1) << c.name;
        if (c.message) {
            // Searching for the text instead of comparing the whole report leaves open what is
            // printed around it.
            EXPECT_NE(reports.find(std::string("PolygonalDomain2D::triangulate(): ") + c.message), std::string::npos)
                << c.name << ": " << reports;
        } else {
            EXPECT_EQ(reports, "") << c.name;
        }
    }
    std::unique_ptr<PolygonalDomain2D> square(makeDomain({ rectangle(0, 0, 1, 1) }));
    ASSERT_EQ(square->checkLoops(), 1);
    // After a successful check both the domain and its loop element carry orientation 2,
    // counter-clockwise.
    EXPECT_EQ(square->getOrientation(), 2);
    EXPECT_EQ(square->getElement(0)->orientation, 2);

    // Unset positions.
    PolygonalDomain2D partial;
    // Three positions are reserved but two are filled, so triangulate() must return null instead
    // of using the empty one.
    partial.addLoop(3);
    partial.setLoopPoint(0, 0, P2D(0, 0));
    partial.setLoopPoint(0, 1, P2D(1, 0));
    std::string reports = captureReports([&] { EXPECT_EQ(partial.triangulate(2, 0), nullptr); });
    EXPECT_NE(reports.find("Loop 0 not correctly set"), std::string::npos);
    partial.setLoopPoint(0, 2, P2D(0, 1));
    // Loop 0 is complete by now; the empty second loop must be reported under its own index, this
    // time through front method 2.
    partial.addLoop(3);
    reports = captureReports([&] { EXPECT_EQ(partial.triangulate(2, 2), nullptr); });
    EXPECT_NE(reports.find("Loop 1 not correctly set"), std::string::npos);
}

TEST(PolygonalDomain2DTest, LoopPointsAndVertices)
{
    PolygonalDomain2D domain;
    EXPECT_EQ(domain.addLoop(4), 0);
    // A position that has not been set reads as a default point.
    EXPECT_EQ(domain.getLoopPoint(0, 1), P2D());
    // Position 4 of a loop of four and a loop that does not exist are both refused with 0. Neither
    // may leave a vertex behind: the count is 1 after the first accepted call.
    EXPECT_EQ(domain.setLoopPoint(0, 4, P2D(1, 1)), 0);
    EXPECT_EQ(domain.setLoopPoint(1, 0, P2D(1, 1)), 0);
    EXPECT_EQ(domain.setLoopPoint(0, 1, P2D(3, 0)), 1);
    EXPECT_EQ(domain.getVertexArray()->getCount(), 1);
    // Setting a set position moves its vertex.
    EXPECT_EQ(domain.setLoopPoint(0, 1, P2D(2, 0)), 1);
    EXPECT_EQ(domain.getVertexArray()->getCount(), 1);
    EXPECT_EQ(domain.getLoopPoint(0, 1), P2D(2, 0));
    // Loop position i is border position n - 1 - i.
    EXPECT_EQ(domain.getBorderElement(0)->getVertex(2), 0);
    // Position 3 is made to share vertex 0 with position 1. By the rule above it is border
    // position 4 - 1 - 3 = 0; the negative position that follows is refused.
    EXPECT_EQ(domain.setLoopVertex(0, 3, 0), 1);
    EXPECT_EQ(domain.getBorderElement(0)->getVertex(0), 0);
    EXPECT_EQ(domain.setLoopVertex(0, -1, 0), 0);
    // Loop edge j runs along border edge n - 2 - j.
    const MeshEl* loop = domain.getElement(0);
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(loop->getNeighbour(j), domain.getBorderElement(0));
        // For j = 3 the difference 4 - 2 - 3 is -1; adding 4 before the modulo gives edge 3, since
        // % keeps the negative sign in C++. The links must hold although positions 0 and 2 still
        // have no vertex.
        EXPECT_EQ(loop->getNeighbourEdge(j), (4 - 2 - j + 4) % 4);
    }
    EXPECT_STREQ(domain.getTypeId().getName().c_str(), "PolygonalDomain2D");
}

// Numbers 4 and 5 are recognised but have no implementation for polygons, while 6 and -1 are
// unknown. In either case the caller gets null and a message that tells the two apart.
TEST(PolygonalDomain2DTest, UnavailableMethods)
{
    std::unique_ptr<PolygonalDomain2D> domain(makeDomain({ rectangle(0, 0, 1, 1) }));
    const std::pair<int16_t, const char*> cases[] = {
        { 4, "No planesweep algorithm for polygon triangulation available" },
        { 5, "No Delaunay wall algorithm for polygon triangulation available" },
        { 6, "Triangulation method undefined" },
        { -1, "Triangulation method undefined" },
    };
    for (const auto& c : cases) {
        const std::string reports = captureReports([&] { EXPECT_EQ(domain->triangulate(2, c.first), nullptr); });
        EXPECT_NE(reports.find(c.second), std::string::npos) << c.first;
    }
}

TEST(PolygonalDomain2DTest, ClockwiseFront)
{
    // The advancing front makes clockwise triangles on request, with border polygons the other way.
    for (int16_t method : { 2, 3 }) {
        // The input keeps its usual sense, outer loop counter-clockwise and hole clockwise; the
        // requested orientation 1 applies to the triangles.
        Shape shape { "Holed", { circle(0, 0, 4, 16), reversed(circle(0, 0, 1, 6)) } };
        std::unique_ptr<PolygonalDomain2D> domain(makeDomain(shape.loops));
        std::unique_ptr<ConstrDelMesh2D> mesh(domain->triangulate(1, method));
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->getOrientation(), 1);
        double total = 0.0;
        for (int i = 0; i < mesh->getNumElements(); ++i) {
            const MeshEl* e = mesh->getElement(i);
            const Tr2D t(mesh->getVertexArray()->getPoint2(e->getVertex(0)),
                mesh->getVertexArray()->getPoint2(e->getVertex(1)), mesh->getVertexArray()->getPoint2(e->getVertex(2)));
            EXPECT_LT(t.area(), 0.0);
            // The areas are negative here, so subtracting them accumulates a positive total to
            // compare with the loops.
            total -= t.area();
            EXPECT_EQ(e->orientation, 1);
            for (int k = 0; k < 3; ++k) {
                NeighbourInfo info;
                e->getNeighbourInfo(info, k);
                ASSERT_NE(info.element, nullptr);
                // The neighbour's shared edge starts at this triangle's end vertex, the same
                // linking rule as for counter-clockwise meshes.
                EXPECT_EQ(info.element->getVertex(info.edge), e->getVertex((k + 1) % 3));
                EXPECT_EQ(info.element->getNeighbour(info.edge), e);
            }
        }
        EXPECT_NEAR(total, loopArea(shape.loops[0]) + loopArea(shape.loops[1]), 1e-5);
    }
}

TEST(PolygonalDomain2DTest, ReducedTriangulationThinsTheBorder)
{
    // A circle of 40 points and a hole of 12, every vertex with an alpha value; the hole's and
    // every fourth outer vertex carry -100 and must stay.
    PolygonalDomain2D domain;
    // The array is put in place before the loops are filled, because setLoopVertex names vertices
    // by their index in it, and it is created with GRV_ALPHA so that setAlpha has values to set.
    domain.setVertexArray(new GrVertexArray(0, GRV_ALPHA, 2));
    const Loop outer = circle(0, 0, 5, 40);
    const Loop hole = reversed(circle(0, 0, 1, 12));
    // Runs on across both loops: the outer circle takes 0 to 39 and the hole 40 to 51.
    int index = 0;
    for (const Loop* loop : { &outer, &hole }) {
        const int l = domain.addLoop(static_cast<int>(loop->size()));
        for (size_t k = 0; k < loop->size(); ++k, ++index) {
            domain.getVertexArray()->AddVert((*loop)[k]);
            const bool pinned = loop == &hole || k % 4 == 0;
            domain.getVertexArray()->setAlpha(index, pinned ? -100.0 : 0.01 * index);
            domain.setLoopVertex(l, static_cast<int>(k), index);
        }
    }
    std::unique_ptr<ConstrDelMesh2D> mesh(domain.triangulateReduced());
    ASSERT_NE(mesh, nullptr);
    // Vertices that occur as a corner of some triangle, which are the ones the thinning kept.
    std::set<int> used;
    for (int i = 0; i < mesh->getNumElements(); ++i)
        for (int k = 0; k < 3; ++k)
            used.insert(mesh->getElement(i)->getVertex(k));
    for (int v = 0; v < index; ++v) {
        if (v >= 40 || v % 4 == 0) {
            EXPECT_TRUE(used.count(v)) << "pinned vertex " << v << " dropped";
        }
    }
    // At least one of the 30 vertices that are not pinned has to go. Dropped vertices merely stay
    // unused: the mesh's array still counts all 52, so indices remain valid.
    EXPECT_LT(used.size(), 52u);
    EXPECT_EQ(mesh->getVertexArray()->getCount(), 52);

    // A loop never falls below three vertices.
    PolygonalDomain2D small;
    // None of these six vertices is given an alpha value, so nothing is pinned and the loop
    // shrinks until three vertices, one triangle, are left.
    const Loop hexagon = circle(0, 0, 1, 6);
    const int l = small.addLoop(6);
    for (int k = 0; k < 6; ++k)
        small.setLoopPoint(l, k, hexagon[static_cast<size_t>(k)]);
    std::unique_ptr<ConstrDelMesh2D> triangle(small.triangulateReduced());
    ASSERT_NE(triangle, nullptr);
    int live = 0;
    for (int i = 0; i < triangle->getNumElements(); ++i)
        live += triangle->getElement(i)->deleted ? 0 : 1;
    EXPECT_EQ(live, 1);
}

// The vertices that the thinning of triangulateReduced keeps, by its rule taken literally: smallest
// alpha first, a vertex goes when no kept vertex of another loop and no other vertex of its own
// loop lies in the triangle of it and its neighbours, and its loop keeps three vertices and an
// area of the same sign.
std::set<int> keptByThinningRule(PolygonalDomain2D& domain)
{
    // Needs each vertex of the array to stand in exactly one loop and each loop position to be
    // set: loopOf, next and prev are indexed by vertex, and a vertex in no loop would keep the
    // loop number -1.
    const GrVertexArray& points = *domain.getVertexArray();
    const int n = points.getCount();
    std::vector<int> loopOf(static_cast<size_t>(n), -1), next(static_cast<size_t>(n)), prev(static_cast<size_t>(n));
    std::vector<std::vector<int>> members(static_cast<size_t>(domain.getNumLoops()));
    std::vector<double> area(static_cast<size_t>(domain.getNumLoops()), 0.0);
    for (int l = 0; l < domain.getNumLoops(); ++l) {
        const MeshEl* loop = domain.getElement(l);
        const int m = loop->getNumVertices();
        for (int k = 0; k < m; ++k) {
            const int v = loop->getVertex(k), w = loop->getVertex((k + 1) % m);
            loopOf[static_cast<size_t>(v)] = l;
            next[static_cast<size_t>(v)] = w;
            prev[static_cast<size_t>(w)] = v;
            members[static_cast<size_t>(l)].push_back(v);
            const P2D p = points.getPoint2(v), q = points.getPoint2(w);
            // Half the cross product of each edge, so area[l] ends up signed: positive for the
            // outer loop, negative for a hole.
            area[static_cast<size_t>(l)] += (p.x * q.y - p.y * q.x) / 2.0;
        }
    }
    std::vector<int> order(static_cast<size_t>(n));
    for (int v = 0; v < n; ++v)
        order[static_cast<size_t>(v)] = v;
    // A stable sort lets equal alpha values keep the order of their indices, which makes the
    // outcome repeatable.
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return points.getAlpha(x) < points.getAlpha(y); });
    std::set<int> kept;
    for (int v = 0; v < n; ++v)
        kept.insert(v);
    // A single pass: a vertex that is refused is not tried again, even if a later removal would
    // have freed it.
    for (const int v : order) {
        const int l = loopOf[static_cast<size_t>(v)];
        std::vector<int>& loop = members[static_cast<size_t>(l)];
        // An alpha of -100 or less pins a vertex. A loop of three is left alone, since one removal
        // more would leave no polygon.
        if (points.getAlpha(v) <= -100.0 || loop.size() < 4)
            continue;
        // These are the neighbours still present, not the original ones, because each removal
        // relinks the ring.
        const int p = prev[static_cast<size_t>(v)], q = next[static_cast<size_t>(v)];
        // Taken in loop order, so the area has the sign of the turn at v: positive for a left
        // turn, negative for a right turn.
        const Tr2D t(points.getPoint2(p), points.getPoint2(v), points.getPoint2(q));
        bool blocked = false;
        // Kept vertices of all loops count, also those of v's own loop; dropped ones no longer
        // block.
        for (const int w : kept)
            blocked = blocked || (w != p && w != v && w != q && t.locate(points.getPoint2(w)) != 0);
        const double a = area[static_cast<size_t>(l)];
        // Cutting off v changes the signed area from a to a - t.area(). The product with a must
        // stay clearly positive: a hole of -3 losing -1 gives -2 * -3 = 6 and passes, while an
        // area of 2 losing 2.5 gives -1 and is refused.
        if (blocked || (a - t.area()) * a < 1e-6)
            continue;
        // Area, members and ring are updated together, because the tests on later vertices read
        // all of them.
        area[static_cast<size_t>(l)] = a - t.area();
        loop.erase(std::find(loop.begin(), loop.end(), v));
        next[static_cast<size_t>(p)] = q;
        prev[static_cast<size_t>(q)] = p;
        kept.erase(v);
    }
    return kept;
}

TEST(PolygonalDomain2DTest, ReducedTriangulationKeepsWhatTheThinningRuleKeeps)
{
    // Loops large enough that the thinning files their vertices in many cells, with holes and
    // dents whose vertices stand in the triangles of other vertices; alpha values in a scrambled
    // order, some pinned.
    struct Case {
        const char* name;
        std::vector<Loop> loops;
    };
    Loop wavy;
    for (int k = 0; k < 600; ++k) {
        const double t = 2.0 * M_PI * k / 600;
        // Nine waves with radii from 8.5 to 11.5 give long convex and concave stretches.
        const double r = 10.0 + 1.5 * std::sin(9.0 * t);
        wavy.emplace_back(r * std::cos(t), r * std::sin(t));
    }
    // A star-shaped loop of jagged radii between 6 and 10: its dents hold each other's vertices.
    Loop jagged;
    for (int k = 0; k < 800; ++k) {
        const double t = 2.0 * M_PI * k / 800;
        // The product is unsigned and may wrap, which is well defined; the remainder scatters the
        // radii in a fixed way, so each run sees the same loop.
        const double r = 6.0 + 4.0 * ((k * 2654435761u) % 1000) / 1000.0;
        jagged.emplace_back(r * std::cos(t), r * std::sin(t));
    }
    // The holes keep clear of the outlines: in JaggedWithHoles they reach at most 5.2 from the
    // centre, while the outline stays at about 6 or more.
    const Case cases[] = {
        { "WavyRingWithHoles",
            { wavy, reversed(circle(-4, 0, 2, 80)), reversed(circle(4, 1, 1.5, 60)), reversed(circle(0, 5, 1, 40)) } },
        { "JaggedWithHoles",
            { jagged, reversed(circle(-4, 0, 1.2, 90)), reversed(star(20, 1, 2.5)), reversed(circle(4, 0, 1.2, 50)) } },
        { "Star", { star(60, 4, 9) } },
        { "Comb", { comb(40) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolygonalDomain2D domain;
        domain.setVertexArray(new GrVertexArray(0, GRV_ALPHA, 2));
        int index = 0;
        for (const Loop& loop : c.loops) {
            const int l = domain.addLoop(static_cast<int>(loop.size()));
            for (size_t k = 0; k < loop.size(); ++k, ++index) {
                domain.getVertexArray()->AddVert(loop[k]);
                // 7919 and 1000 have no common factor and each case has fewer than 1000 vertices
                // (980 at most), so the vertices that are not pinned get distinct alpha values and
                // ties cannot blur the order of removal.
                domain.getVertexArray()->setAlpha(index, index % 11 == 0 ? -100.0 : 0.001 * ((index * 7919) % 1000));
                domain.setLoopVertex(l, static_cast<int>(k), index);
            }
        }
        // Evaluated before triangulateReduced() runs, so the reference sees the loops as they were
        // entered.
        const std::set<int> expected = keptByThinningRule(domain);
        std::unique_ptr<ConstrDelMesh2D> mesh(domain.triangulateReduced());
        ASSERT_NE(mesh, nullptr);
        std::set<int> used;
        for (int i = 0; i < mesh->getNumElements(); ++i)
            for (int k = 0; k < 3; ++k)
                used.insert(mesh->getElement(i)->getVertex(k));
        // Compares which vertices survive, not how they are connected; a different choice of
        // diagonals would pass.
        EXPECT_EQ(used, expected);
        // Guards against a case in which the rule keeps everything and the comparison shows
        // nothing about thinning.
        EXPECT_LT(expected.size(), static_cast<size_t>(index));
    }
}

TEST(PolygonalDomain2DTest, ReducedTriangulationOfALoopWithAnUnsetPosition)
{
    // The vertices beside the unset position have no neighbour there; thinning must not read
    // through it, and the triangulation reports the loop.
    PolygonalDomain2D domain;
    const Loop octagon = circle(0, 0, 2, 8);
    const int l = domain.addLoop(8);
    for (int k = 0; k < 8; ++k) {
        // Position 5 stays empty, which leaves positions 4 and 6 each with a neighbour missing on
        // one side.
        if (k != 5)
            domain.setLoopPoint(l, k, octagon[static_cast<size_t>(k)]);
    }
    std::unique_ptr<ConstrDelMesh2D> mesh;
    const std::string reports = captureReports([&] { mesh.reset(domain.triangulateReduced()); });
    EXPECT_EQ(mesh, nullptr);
    EXPECT_NE(reports.find("Loop 0 not correctly set"), std::string::npos) << reports;
}

} // namespace

} // namespace polygon_triangulation_test
