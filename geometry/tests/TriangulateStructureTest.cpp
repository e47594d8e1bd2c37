#include "DomainTestSupport.h"

#include "geometry/base/Tr2D.h"
#include "geometry/containers/PtrQueue.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/Mesh2D.h"
#include "geometry/triangulation/TriangulateGrid2D.h"
#include "geometry/triangulation/TriangulateMatrix2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace triangulate_structure_test {

using domaintest::captureAllReports;
using domaintest::captureReports;
using domaintest::Loop;
using domaintest::makeDomain;
using domaintest::rectangle;
using domaintest::reversed;

namespace {

std::unique_ptr<Mesh2D> pointMesh(const std::vector<P2D>& points)
{
    auto mesh = std::make_unique<Mesh2D>();
    GrVertexArray* array = new GrVertexArray(0, 0, 2);
    for (const P2D& p : points)
        array->AddVert(p);
    mesh->setVertexArray(array);
    return mesh;
}

using Factory = std::function<TriangulateStructure2D*(const PolygonalMesh&, int)>;

struct StructureKind {
    const char* name;
    Factory make;
};

void PrintTo(const StructureKind& kind, std::ostream* os)
{
    *os << kind.name;
}

const StructureKind kinds[] = {
    { "Matrix",
        [](const PolygonalMesh& m, int mode) -> TriangulateStructure2D* { return new TriangulateMatrix2D(m, mode); } },
    { "Grid",
        [](const PolygonalMesh& m, int mode) -> TriangulateStructure2D* { return new TriangulateGrid2D(m, mode); } },
};

class StructureTest : public testing::TestWithParam<StructureKind> {
protected:
    std::unique_ptr<TriangulateStructure2D> make(const PolygonalMesh& mesh, int mode)
    {
        return std::unique_ptr<TriangulateStructure2D>(GetParam().make(mesh, mode));
    }
};

std::vector<int> loopVertices(const TriangulateNode* start)
{
    std::vector<int> result;
    const TriangulateNode* p = start;
    do {
        result.push_back(p->vertex);
        p = p->next;
    } while (p && p != start && result.size() < 100);
    return result;
}

TEST_P(StructureTest, LoopsFollowTheBorderPolygonsWithTheDomainOnTheRight)
{
    // An L-shaped outer loop (one reflex corner at vertex 3) and a square hole.
    const Loop outer = { P2D(0, 0), P2D(4, 0), P2D(4, 2), P2D(2, 2), P2D(2, 4), P2D(0, 4) };
    const Loop hole = reversed(rectangle(0.5, 0.5, 1.5, 1.5));
    std::unique_ptr<PolygonalDomain2D> domain(makeDomain({ outer, hole }));
    auto s = make(*domain, TriangulateStructure2D::LOOPS);

    EXPECT_EQ(s->loopMode, 2);
    EXPECT_EQ(s->startRule, 2);
    EXPECT_EQ(s->getNumConstraints(), 10);
    // The outer loop runs clockwise: every domain point lies right of its edges.
    EXPECT_EQ(loopVertices(s->getNode(0)), (std::vector<int> { 0, 5, 4, 3, 2, 1 }));
    EXPECT_EQ(s->getLoopOrientation(s->getNode(0)), 2);
    EXPECT_EQ(s->getLoopOrientation(s->getNode(6)), 1);
    EXPECT_EQ(s->getNode(1)->prev, s->getNode(2));
    EXPECT_NEAR(s->getNode(0)->angle, 90.0, 1e-6);
    EXPECT_NEAR(s->getNode(3)->angle, 270.0, 1e-6);
    // A hole's corners are reflex as seen from the domain.
    EXPECT_NEAR(s->getNode(6)->angle, 270.0, 1e-6);
    EXPECT_TRUE(s->inSameLoop(s->getNode(3), s->getNode(0)));
    EXPECT_FALSE(s->inSameLoop(s->getNode(7), s->getNode(0)));
    EXPECT_EQ(s->getNode(-1), nullptr);
    EXPECT_EQ(s->getNode(10), nullptr);

    std::unique_ptr<PolygonalDomain2D> single(makeDomain({ outer }));
    EXPECT_EQ(make(*single, TriangulateStructure2D::LOOPS)->loopMode, 1);
}

TEST_P(StructureTest, FreePointModes)
{
    auto mesh = pointMesh({ P2D(0, 0), P2D(1, 0), P2D(0, 1) });
    auto s = make(*mesh, TriangulateStructure2D::FREE_POINTS);
    EXPECT_EQ(s->getNumNodes(), 3);
    EXPECT_EQ(s->getNumConstraints(), 0);
    EXPECT_EQ(s->loopMode, 0);
    for (int v = 0; v < 3; ++v) {
        EXPECT_EQ(s->getNode(v)->next, nullptr);
        EXPECT_EQ(s->getNode(v)->position, mesh->getVertexArray()->getPoint2(v));
    }

    std::unique_ptr<PolygonalDomain2D> domain(makeDomain({ rectangle(0, 0, 1, 1) }));
    auto constrained = make(*domain, TriangulateStructure2D::POINTS_AND_CONSTRAINTS);
    EXPECT_EQ(constrained->getNumConstraints(), 4);
    EXPECT_EQ(constrained->loopMode, 0);
    EXPECT_EQ(constrained->getNode(0)->next, nullptr);
}

// For random free points, the third node of any edge lies right of it and no other node lies
// inside the circle through the three.
TEST_P(StructureTest, ThirdNodeIsTheDelaunayChoice)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(0.0, 100.0);
    std::vector<P2D> points;
    for (int i = 0; i < 300; ++i)
        points.emplace_back(coordinate(random), coordinate(random));
    auto mesh = pointMesh(points);
    auto s = make(*mesh, TriangulateStructure2D::FREE_POINTS);

    std::uniform_int_distribution<int> pick(0, 299);
    int found = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const int ia = pick(random);
        const int ib = pick(random);
        if (ia == ib)
            continue;
        TriangulateNode* a = s->getNode(ia);
        TriangulateNode* b = s->getNode(ib);
        int flag = 5;
        TriangulateNode* other = a;
        TriangulateNode* c = s->getThird(a, b, &flag, &other);
        EXPECT_EQ(flag, 0);
        EXPECT_EQ(other, nullptr);
        const Line2D line(a->position, b->position);
        if (!c) {
            for (int i = 0; i < s->getNumNodes(); ++i)
                EXPECT_NE(line.side(s->getNode(i)->position), 1) << "missed node " << i;
            continue;
        }
        ++found;
        ASSERT_EQ(line.side(c->position), 1);
        const Tr2D t(a->position, b->position, c->position);
        P2D centre;
        double radius = 0.0;
        t.getCircumcircle(centre, radius);
        for (int i = 0; i < s->getNumNodes(); ++i) {
            const TriangulateNode* p = s->getNode(i);
            if (p == a || p == b || p == c || line.side(p->position) != 1)
                continue;
            EXPECT_GT(distance(p->position, centre), radius - 1e-9) << "node " << i << " inside";
        }
    }
    EXPECT_GT(found, 100);
}

// The third node of a front edge among loops: the node whose circle holds none of the nodes that
// the loop and visibility filters admit, taken with the filters as called on their own. The search
// filters only the candidates it takes and collects a loop's edges once per search; it must choose
// as if every candidate had been filtered by walking the loops.
TEST_P(StructureTest, ThirdNodeAmongLoopsIsTheDelaunayChoiceAmongAdmittedNodes)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> wobble(-0.35, 0.35);
    Loop outer;
    for (int k = 0; k < 90; ++k) {
        const double t = 2 * M_PI * k / 90;
        const double r = 10 + wobble(random) + 1.5 * std::sin(5 * t);
        outer.emplace_back(r * std::cos(t), r * std::sin(t));
    }
    std::vector<Loop> loops = { outer };
    for (const P2D& c : { P2D(-4, 0.3), P2D(3.1, 2.2), P2D(0.4, -4.6) }) {
        Loop hole;
        for (int k = 0; k < 11; ++k) {
            const double t = -2 * M_PI * k / 11;
            const double r = 1.2 + 0.3 * wobble(random);
            hole.emplace_back(c.x + r * std::cos(t), c.y + r * std::sin(t));
        }
        loops.push_back(hole);
    }
    std::unique_ptr<PolygonalDomain2D> domain(makeDomain(loops));
    auto s = make(*domain, TriangulateStructure2D::LOOPS);
    const int n = s->getNumNodes();

    // The admitted node whose circle with a and b holds no other admitted node (null for none).
    auto reference = [&](TriangulateNode* a, TriangulateNode* b) -> TriangulateNode* {
        const Line2D line(a->position, b->position);
        PtrQueue all, onLoop, admitted;
        for (int v = 0; v < n; ++v) {
            TriangulateNode* p = s->getNode(v);
            if (p != a && p != b && line.side(p->position) == 1 && !collinear(a->position, b->position, p->position))
                all.append(p);
        }
        s->filterByLoop(onLoop, all, a);
        s->filterByVisibility(admitted, onLoop, a, b);
        std::vector<TriangulateNode*> nodes;
        while (admitted.getCount() > 0)
            nodes.push_back(static_cast<TriangulateNode*>(admitted.takeFirst()));
        TriangulateNode* choice = nullptr;
        for (TriangulateNode* c : nodes) {
            const Tr2D t(a->position, b->position, c->position);
            bool empty = true;
            for (TriangulateNode* p : nodes)
                empty = empty && (p == c || t.inCircle(p->position) == 0);
            if (empty) {
                EXPECT_EQ(choice, nullptr) << "two empty circles";
                choice = c;
            }
        }
        return choice;
    };
    auto expectSameChoices = [&](const std::vector<std::pair<int, int>>& edges, const char* what) {
        int found = 0;
        for (const auto& edge : edges) {
            TriangulateNode* a = s->getNode(edge.first);
            TriangulateNode* b = s->getNode(edge.second);
            TriangulateNode* expected = reference(a, b);
            TriangulateNode* third = nullptr;
            EXPECT_EQ(captureReports([&] { third = s->getThird(a, b); }), "");
            EXPECT_EQ(third, expected) << what << ": edge " << edge.first << " -> " << edge.second;
            found += third != nullptr;
        }
        EXPECT_GT(found, static_cast<int>(edges.size()) / 2) << what;
    };

    // Every front edge, and edges between nodes of different loops.
    std::vector<std::pair<int, int>> frontEdges, acrossLoops;
    for (int v = 0; v < n; ++v)
        frontEdges.emplace_back(v, s->getNode(v)->next->vertex);
    std::uniform_int_distribution<int> pick(0, n - 1);
    while (acrossLoops.size() < 60) {
        const int u = pick(random), v = pick(random);
        if (u != v && !s->inSameLoop(s->getNode(u), s->getNode(v)))
            acrossLoops.emplace_back(u, v);
    }
    ASSERT_EQ(s->loopMode, 2);
    expectSameChoices(frontEdges, "several loops");
    s->loopMode = 1;
    expectSameChoices(frontEdges, "one loop");
    expectSameChoices(acrossLoops, "one loop, edge across loops");

    // A loop cut open: the walks along it stop at the cut.
    TriangulateNode* cut = s->getNode(45);
    TriangulateNode* after = cut->next;
    cut->next = nullptr;
    std::vector<std::pair<int, int>> near;
    for (int v = 30; v < 60; ++v) {
        if (v != 45)
            near.emplace_back(v, s->getNode(v)->next->vertex);
    }
    expectSameChoices(near, "cut loop");
    cut->next = after;
}

TEST_P(StructureTest, ThirdNodeSimpleCasesAndNoReports)
{
    auto mesh = pointMesh({ P2D(0, 0), P2D(1, 0), P2D(0.5, -1), P2D(0.5, -0.3), P2D(0.5, -5), P2D(0.5, 2) });
    auto s = make(*mesh, TriangulateStructure2D::FREE_POINTS);
    TriangulateNode* c = nullptr;
    const std::string reports = captureReports([&] {
        c = s->getThird(s->getNode(0), s->getNode(1));
        // Right of the edge from (0.5, 2) down to (0.5, -5) lies only (0, 0).
        EXPECT_EQ(s->getThird(s->getNode(5), s->getNode(4)), s->getNode(0));
    });
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->vertex, 3);
    EXPECT_EQ(reports, "");

    // No node right of the edge anywhere in the structure: null without a report.
    auto line = pointMesh({ P2D(0, 0), P2D(1, 0), P2D(2, 1), P2D(3, 2) });
    auto t = make(*line, TriangulateStructure2D::FREE_POINTS);
    const std::string none = captureReports([&] { EXPECT_EQ(t->getThird(t->getNode(0), t->getNode(1)), nullptr); });
    EXPECT_EQ(none, "");
}

TEST_P(StructureTest, CocircularCandidatesGiveOneOfThem)
{
    // Four nodes on the unit circle right of the chord from a to b.
    std::vector<P2D> points = { P2D(-1, 0), P2D(1, 0) };
    for (double t : { -0.3, -0.8, -1.4, -2.0 })
        points.emplace_back(std::cos(t), std::sin(t));
    auto mesh = pointMesh(points);
    auto s = make(*mesh, TriangulateStructure2D::FREE_POINTS);
    TriangulateNode* c = nullptr;
    const std::string reports = captureReports([&] { c = s->getThird(s->getNode(0), s->getNode(1)); });
    ASSERT_NE(c, nullptr);
    EXPECT_GE(c->vertex, 2);
    EXPECT_EQ(reports, "");
}

TEST_P(StructureTest, ConstraintCheck)
{
    // Constraint edges of a square (vertices 0-3) and of a triangle (4-6) whose edge from (2, -1)
    // to (2.5, 1) crosses the square's bottom edge; free vertices 7-10.
    std::unique_ptr<PolygonalDomain2D> domain(
        makeDomain({ rectangle(0, 0, 4, 4), { P2D(2, -1), P2D(2.5, 1), P2D(1.5, 1) } }));
    GrVertexArray* array = domain->getVertexArray();
    for (const P2D& p : { P2D(1, 3), P2D(6, 3), P2D(0.5, 0), P2D(1.5, 0) })
        array->AddVert(p);
    array->AddVert(P2D(3, 0));
    auto s = make(*domain, TriangulateStructure2D::POINTS_AND_CONSTRAINTS);
    ASSERT_EQ(s->getNumConstraints(), 7);
    struct Case {
        int a, b;
        int result;
        int onConstraint;
        bool reported;
    };
    const Case cases[] = {
        { 7, 0, 0, 0, false }, // inside, crossing nothing
        { 7, 8, 1, 0, false }, // leaves the square through its right edge
        { 9, 10, 0, 1, false }, // along the bottom edge, end to end inside it
        { 9, 11, 0, 1, true }, // along the bottom edge and across the triangle's edge
        { 1, 2, 0, 1, false }, // a constraint edge itself
    };
    for (const Case& c : cases) {
        int on = 9;
        int result = -1;
        const std::string reports
            = captureReports([&] { result = s->checkConstrained(s->getNode(c.a), s->getNode(c.b), on); });
        EXPECT_EQ(result, c.result) << c.a << "-" << c.b;
        EXPECT_EQ(on, c.onConstraint) << c.a << "-" << c.b;
        EXPECT_EQ(reports.find("Intersection detected") != std::string::npos, c.reported) << reports;
    }
}

TEST_P(StructureTest, StartNodeRules)
{
    std::unique_ptr<PolygonalDomain2D> domain(makeDomain({ domaintest::circle(0, 0, 1, 6) }));
    auto s = make(*domain, TriangulateStructure2D::LOOPS);
    TriangulateNode* start = s->getNode(0);
    // Loop order 0, 5, 4, 3, 2, 1; give the corners chosen angles.
    const double angles[6] = { 100, 170, 60, 200, 175, 90 };
    for (int v = 0; v < 6; ++v)
        s->getNode(v)->angle = angles[v];
    struct Case {
        int rule;
        int expected;
    };
    // Pairs (q, q.next) by vertex: (0,5) (5,4) (4,3) (3,2) (2,1) (1,0).
    // d: 0:80 1:10 2:120 3:0 4:5 5:90.
    const Case cases[] = {
        { 1, 4 }, // 175 + 200 is the largest sum
        { 2, 4 }, // d 5 + 0
        { 3, 4 }, // 3 * 5 + d(5) 90 + d(2) 120 = 225 is the least
        { 4, 4 }, // max(5, 0)
        // q = 4: max(2 * 5 + 90, 2 * 0 + 120) = 120; every other pair gives more.
        { 5, 4 },
        { 0, 0 },
        { 7, 0 },
    };
    for (const Case& c : cases) {
        s->startRule = static_cast<int16_t>(c.rule);
        EXPECT_EQ(s->getStartNode(start)->vertex, c.expected) << "rule " << c.rule;
    }
    s->startRule = 6;
    std::set<int> seen;
    for (int i = 0; i < 50; ++i)
        seen.insert(s->getStartNode(start)->vertex);
    EXPECT_GT(seen.size(), 2u);
    for (int v : seen)
        EXPECT_TRUE(v >= 0 && v < 6);

    // A one-node loop returns its node for every rule.
    TriangulateNode lone(0, P2D());
    lone.next = lone.prev = &lone;
    for (int rule = 0; rule <= 7; ++rule) {
        s->startRule = static_cast<int16_t>(rule);
        EXPECT_EQ(s->getStartNode(&lone), &lone);
    }
}

TEST_P(StructureTest, AnglesOrientationAndFlip)
{
    TriangulateNode p(0, P2D(0, 0)), q(1, P2D(1, 0)), r(2, P2D(2, 0));
    p.next = &q;
    q.prev = &p;
    q.next = &r;
    r.prev = &q;
    r.next = &p;
    p.prev = &r;
    std::unique_ptr<PolygonalDomain2D> domain(makeDomain({ rectangle(0, 0, 1, 1) }));
    auto s = make(*domain, TriangulateStructure2D::LOOPS);
    s->computeAngle(&q);
    EXPECT_NEAR(q.angle, 180.0, 1e-6);
    // A loop of zero area counts as clockwise.
    EXPECT_EQ(s->getLoopOrientation(&p), 2);

    TriangulateNode* n0 = s->getNode(0);
    s->flipAngles(n0);
    for (int v = 0; v < 4; ++v)
        EXPECT_NEAR(s->getNode(v)->angle, 270.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Structures, StructureTest, testing::ValuesIn(kinds),
    [](const testing::TestParamInfo<StructureKind>& info) { return std::string(info.param.name); });

TEST(TriangulateMatrix2DTest, ColumnsGroupWithinTheBandOfTheFirstNode)
{
    auto mesh = pointMesh({ P2D(0, 0), P2D(0.6e-6, 1), P2D(1.2e-6, 2), P2D(5, 0) });
    TriangulateMatrix2D m(*mesh, TriangulateStructure2D::FREE_POINTS);
    EXPECT_EQ(m.columnEnd(), 3);
    EXPECT_EQ(m.rowEnd(), 3);
    EXPECT_EQ(m.getNode(0)->column, 0);
    EXPECT_EQ(m.getNode(1)->column, 0);
    EXPECT_EQ(m.getNode(2)->column, 1);
    EXPECT_EQ(m.getNode(3)->column, 2);
    EXPECT_EQ(m.getNode(3)->row, 0);
    EXPECT_EQ(m.getRowY(2), 2.0);
    EXPECT_EQ(m.getColumn(0)->getCount(), 2);
}

TEST(TriangulateMatrix2DTest, RemovedColumnsAreSteppedOver)
{
    auto mesh = pointMesh({ P2D(0, 0), P2D(1, 5), P2D(2, 1), P2D(3, 3) });
    TriangulateMatrix2D m(*mesh, TriangulateStructure2D::FREE_POINTS);
    m.removeNode(m.getNode(1));
    EXPECT_EQ(m.getColumn(1), nullptr);
    EXPECT_EQ(m.getRow(3), nullptr);
    SearchRegion region = m.getRegion(0, 0, 0, 3);
    PtrQueue queue;
    m.growRegion(queue, region, 0, 1, 0, 0);
    EXPECT_EQ(region.colTo, 2);
    EXPECT_EQ(region.xTo, 2.0);
    ASSERT_EQ(queue.getCount(), 1);
    EXPECT_EQ(static_cast<TriangulateNode*>(queue.takeFirst())->vertex, 2);
    // At the last column the region keeps it and gathers it again.
    m.growRegion(queue, region, 0, 1, 0, 0);
    m.growRegion(queue, region, 0, 1, 0, 0);
    EXPECT_EQ(region.colTo, 3);
    EXPECT_EQ(queue.getCount(), 2);

    // A duplicate goes into the node's row and column lists.
    TriangulateNode* copy = m.duplicateNode(m.getNode(3));
    EXPECT_EQ(m.getNumNodes(), 5);
    EXPECT_EQ(m.getColumn(3)->getCount(), 2);
    EXPECT_EQ(copy->vertex, 3);
}

TEST(TriangulateMatrix2DTest, TouchingALoopEdgeIsVisible)
{
    // A square loop; a segment from outside to its corner only touches it.
    std::unique_ptr<PolygonalDomain2D> domain(makeDomain({ rectangle(0, 0, 2, 2), reversed(rectangle(3, 0, 4, 1)) }));
    TriangulateMatrix2D m(*domain, TriangulateStructure2D::LOOPS);
    ASSERT_EQ(m.loopMode, 2);
    // From the hole's corner (3, 1) to the outer loop's corner (2, 2)... through nothing.
    EXPECT_EQ(m.isVisible(m.getNode(7), m.getNode(2)), 1);
    // From (3, 0) to (0, 2) crosses the outer loop's right edge.
    EXPECT_EQ(m.isVisible(m.getNode(4), m.getNode(3)), 0);
}

TEST(TriangulateMatrix2DTest, SplitChoiceAndSubStructures)
{
    std::vector<P2D> points;
    for (int i = 0; i < 40; ++i)
        points.emplace_back(i % 19, i);
    auto mesh = pointMesh(points);
    TriangulateMatrix2D m(*mesh, TriangulateStructure2D::FREE_POINTS);
    ASSERT_EQ(m.columnEnd(), 19);
    ASSERT_EQ(m.rowEnd(), 40);
    int direction = 0, other = -1;
    double coordinate = 0;
    EXPECT_EQ(m.chooseSplit(direction, other, coordinate), 1);
    EXPECT_EQ(direction, 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(coordinate, 20.0);
    EXPECT_EQ(m.getSplitSize(2), 19);
    EXPECT_EQ(m.getSplitSize(0), 5);

    TriangulateStructure2D* first = nullptr;
    TriangulateStructure2D* second = nullptr;
    EXPECT_EQ(m.split(first, second, 1), second);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rowEnd(), 20);
    EXPECT_EQ(second->rowEnd(), 20);
    EXPECT_EQ(first->columnEnd(), 19);
    // Rows 20..39 hold x = 1..18 and 0 (i = 38 gives x 0): all 19 columns again.
    EXPECT_EQ(second->columnEnd(), 19);
    EXPECT_EQ(m.getNode(25)->row, 5);
    delete first;
    delete second;
    EXPECT_EQ(m.split(first, second, 2), nullptr);

    std::vector<P2D> square;
    for (int i = 0; i < 19; ++i)
        square.emplace_back(i, i);
    auto small = pointMesh(square);
    TriangulateMatrix2D n(*small, TriangulateStructure2D::FREE_POINTS);
    EXPECT_EQ(n.chooseSplit(direction, other, coordinate), 0);
}

TEST(TriangulateGrid2DTest, CellsPerSide)
{
    const std::pair<int, int> cases[] = { { 2, 1 }, { 4, 1 }, { 10, 1 }, { 13, 2 }, { 100, 4 } };
    for (const auto& c : cases) {
        std::vector<P2D> points;
        for (int i = 0; i < c.first; ++i)
            points.emplace_back(i, (i * 7) % c.first);
        auto mesh = pointMesh(points);
        TriangulateGrid2D g(*mesh, TriangulateStructure2D::FREE_POINTS);
        EXPECT_EQ(g.columnEnd(), c.second) << c.first << " vertices";
        EXPECT_EQ(g.rowEnd(), c.second);
        // The node on the box's right edge lies in the last column.
        int maxColumn = 0;
        for (int i = 0; i < c.first; ++i)
            maxColumn = std::max(maxColumn, g.getNode(i)->column);
        EXPECT_EQ(maxColumn, c.second - 1);
    }
}

TEST(TriangulateGrid2DTest, DegenerateGridsAreReportedAndStillWork)
{
    auto one = pointMesh({ P2D(1, 1) });
    std::string reports = captureAllReports([&] {
        TriangulateGrid2D g(*one, TriangulateStructure2D::FREE_POINTS);
        EXPECT_EQ(g.columnEnd(), 1);
        EXPECT_EQ(g.getThird(g.getNode(0), g.getNode(0)), nullptr);
    });
    EXPECT_NE(reports.find("Too few vertices"), std::string::npos);

    std::vector<P2D> column;
    for (int i = 0; i < 30; ++i)
        column.emplace_back(2.0, i);
    auto line = pointMesh(column);
    reports = captureAllReports([&] {
        TriangulateGrid2D g(*line, TriangulateStructure2D::FREE_POINTS);
        EXPECT_EQ(g.columnEnd(), 2);
        EXPECT_EQ(g.getThird(g.getNode(3), g.getNode(7)), nullptr);
    });
    EXPECT_NE(reports.find("one line"), std::string::npos);
}

TEST(TriangulateGrid2DTest, ConstraintEdgesAreFiledAlongTheirCells)
{
    // Two triangles as loops, plus filler points that make a 3 x 3 grid of unit cells over
    // (0, 0) to (3, 3).
    std::unique_ptr<PolygonalDomain2D> domain(makeDomain(
        { { P2D(0.5, 0.5), P2D(2.5, 1.5), P2D(0.5, 2.5) }, { P2D(0.5, 0.5), P2D(1.5, 1.5), P2D(0.2, 1.8) } }));
    GrVertexArray* array = domain->getVertexArray();
    array->AddVert(P2D(0, 0));
    array->AddVert(P2D(3, 3));
    for (int i = 0; array->getCount() < 45; ++i)
        array->AddVert(P2D(0.1 + (i % 6) * 0.5, 0.1 + (i / 6) * 0.4));
    TriangulateGrid2D g(*domain, TriangulateStructure2D::POINTS_AND_CONSTRAINTS);
    ASSERT_EQ(g.columnEnd(), 3);
    ASSERT_DOUBLE_EQ(g.getCellWidth(), 1.0);
    ASSERT_DOUBLE_EQ(g.getCellHeight(), 1.0);

    auto cellsOf = [&](int first, int second) {
        std::set<std::pair<int, int>> cells;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const PtrArray* list = g.getCellConstraints(i, j);
                for (int k = 0; list && k < list->getCount(); ++k) {
                    const auto* e = static_cast<const ConstraintEdge*>(list->at(k));
                    if (e->first == first && e->second == second)
                        cells.insert({ i, j });
                }
            }
        return cells;
    };
    // The border polygon of loop 0 runs 2, 1, 0: its edge from vertex 1 (2.5, 1.5) to vertex 0
    // (0.5, 0.5) passes cells (2, 1), (1, 1), (1, 0) and (0, 0).
    EXPECT_EQ(cellsOf(1, 0), (std::set<std::pair<int, int>> { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 2, 1 } }));
    // An edge through the cell corner (1, 1) is filed in the two cells it runs through only.
    EXPECT_EQ(cellsOf(4, 3), (std::set<std::pair<int, int>> { { 0, 0 }, { 1, 1 } }));
    // A segment in one column lists every cell between its ends.
    EXPECT_EQ(cellsOf(0, 2), (std::set<std::pair<int, int>> { { 0, 0 }, { 0, 1 }, { 0, 2 } }));
}

TEST(TriangulateGrid2DTest, VisibilitySeesOnlyConstraintEdges)
{
    // A square hole in a larger square; 13+ vertices so that the grid has 2 x 2 cells.
    Loop outer;
    for (int k = 0; k < 4; ++k)
        outer.emplace_back(k * 2.5, 0);
    for (int k = 0; k < 4; ++k)
        outer.emplace_back(10, k * 2.5);
    for (int k = 0; k < 4; ++k)
        outer.emplace_back(10 - k * 2.5, 10);
    for (int k = 0; k < 4; ++k)
        outer.emplace_back(0, 10 - k * 2.5);
    std::unique_ptr<PolygonalDomain2D> domain(makeDomain({ outer, reversed(rectangle(4, 4, 6, 6)) }));
    TriangulateGrid2D g(*domain, TriangulateStructure2D::LOOPS);
    ASSERT_EQ(g.columnEnd(), 2);
    // (0, 0) to (10, 10) runs through the hole's corners (4, 4) and (6, 6): touching blocks.
    EXPECT_EQ(g.isVisible(g.getNode(8), g.getNode(0)), 0);
    // (0, 0) to the hole's corner (4, 4) shares that end with the hole's edges.
    EXPECT_EQ(g.isVisible(g.getNode(16), g.getNode(0)), 1);
    // (10, 0) to (0, 10) passes (5, 5), inside the hole: its edges are crossed.
    EXPECT_EQ(g.isVisible(g.getNode(12), g.getNode(4)), 0);
    // (2.5, 0) to (0, 2.5) crosses nothing.
    EXPECT_EQ(g.isVisible(g.getNode(15), g.getNode(1)), 1);

    // Sub-structures share the lookup: a duplicate filed through one is found through the parent.
    TriangulateStructure2D* first = nullptr;
    TriangulateStructure2D* second = nullptr;
    EXPECT_EQ(g.split(first, second, 0), second);
    EXPECT_EQ(first->columnEnd(), 1);
    EXPECT_EQ(second->firstColumn(), 1);
    EXPECT_DOUBLE_EQ(first->getBBox().max.x, 5.0);
    EXPECT_DOUBLE_EQ(second->getBBox().min.x, 5.0);
    delete first;
    delete second;
    int direction = 0, other = 0;
    double coordinate = 0;
    EXPECT_EQ(g.chooseSplit(direction, other, coordinate), 0);
}

} // namespace

} // namespace triangulate_structure_test
