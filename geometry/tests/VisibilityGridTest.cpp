/*
 * Tests a grid that files segments under the cells they cross, and the point-in-polygon query that
 * works on the same cells. Polygons go in edge by edge through addPolygon, and isInside then
 * answers 1 or 0, with border points counted as inside. Segments are known by the order in which
 * they were added, so cellsHolding(grid, 0) reads back the cells of the first one. The later tests
 * make the grid grow, or refuse to, and check that the segments already filed stay findable.
 */
#include "DomainTestSupport.h"

#include "geometry/base/LineSegment2D.h"
#include "geometry/containers/IntArray.h"
#include "geometry/triangulation/InPolygonGrid2D.h"
#include "geometry/triangulation/VisibilityGrid2D.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace visibility_grid_test {

namespace {

using Cells = std::set<std::pair<int, int>>;

// Collecting into a set hides the order of the cell lists and any repeated entry, so only the
// cells themselves are compared.
Cells cellsHolding(const VisibilityGrid2D& grid, int segment)
{
    Cells cells;
    for (int i = 0; i < grid.getColumns(); ++i)
        for (int j = 0; j < grid.getRows(); ++j) {
            const IntArray* list = grid.getCell(i, j);
            // A cell may have no list at all; the null test in the loop condition treats it as
            // empty.
            for (int k = 0; list && k < list->getCount(); ++k)
                if (list->at(k) == segment)
                    cells.insert({ i, j });
        }
    return cells;
}

// The index wraps, so the last point is joined to the first and callers must not repeat the first
// point at the end.
void addPolygon(VisibilityGrid2D& grid, const std::vector<P2D>& points)
{
    for (size_t k = 0; k < points.size(); ++k)
        grid.addSegment(points[k], points[(k + 1) % points.size()]);
}

TEST(InPolygonGrid2DTest, UnitSquare)
{
    InPolygonGrid2D grid(BBox2D(P2D(0, 0), P2D(1, 1)), 50, 50);
    addPolygon(grid, domaintest::rectangle(0, 0, 1, 1));
    // Points on edges and corners expect 1, and points beyond the grid's box expect 0.
    const std::pair<P2D, int> cases[] = {
        { P2D(0.5, 0.5), 1 },
        { P2D(0, 0.5), 1 },
        { P2D(1, 0.5), 1 },
        { P2D(0.5, 1), 1 },
        { P2D(0, 0), 1 },
        { P2D(2, 0.5), 0 },
        { P2D(-0.5, 0.5), 0 },
        { P2D(0.999, 0.001), 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid.isInside(c.first), c.second) << c.first.x << ", " << c.first.y;
}

TEST(InPolygonGrid2DTest, RaysThroughCorners)
{
    // A diamond: the ray from (-1, 0) passes the left corner, where one edge comes from below and
    // the other leaves upward, and the right corner likewise: two crossings, outside.
    InPolygonGrid2D diamond(BBox2D(P2D(-2, -2), P2D(2, 2)), 10, 10);
    addPolygon(diamond, { P2D(0, -1), P2D(1, 0), P2D(0, 1), P2D(-1, 0) });
    EXPECT_EQ(diamond.isInside(P2D(-1.5, 0)), 0);
    EXPECT_EQ(diamond.isInside(P2D(-0.5, 0)), 1);
    // At height 0.5 the diamond's right edge is at x = 0.5, so a ray to the right from 0.2 crosses
    // it once.
    EXPECT_EQ(diamond.isInside(P2D(0.2, 0.5)), 1);

    // A triangle with a horizontal bottom edge: a point left of it at the bottom's height has the
    // bottom overlapping its ray and both other edges leaving it upward: outside.
    InPolygonGrid2D triangle(BBox2D(P2D(0, 0), P2D(4, 4)), 8, 8);
    addPolygon(triangle, { P2D(2, 1), P2D(3, 1), P2D(2.5, 3) });
    EXPECT_EQ(triangle.isInside(P2D(0.5, 1)), 0);
    // This point lies on the bottom edge itself, and the border counts as inside.
    EXPECT_EQ(triangle.isInside(P2D(2.5, 1)), 1);
    EXPECT_EQ(triangle.isInside(P2D(2.5, 2)), 1);
    // A ray touching the apex from below counts it twice.
    EXPECT_EQ(triangle.isInside(P2D(1, 3)), 0);

    // A square hole inside a square: the hole's points are outside, the ring's inside.
    InPolygonGrid2D ring(BBox2D(P2D(0, 0), P2D(10, 10)), 50, 50);
    addPolygon(ring, domaintest::rectangle(0, 0, 10, 10));
    addPolygon(ring, domaintest::reversed(domaintest::rectangle(3, 3, 7, 7)));
    EXPECT_EQ(ring.isInside(P2D(5, 5)), 0);
    EXPECT_EQ(ring.isInside(P2D(1, 5)), 1);
    // Level with the hole's bottom edge but to the right of it, so only the outer side at x = 10
    // is crossed.
    EXPECT_EQ(ring.isInside(P2D(8, 3)), 1);
    // On the hole's own edge, which still belongs to the ring.
    EXPECT_EQ(ring.isInside(P2D(5, 7)), 1);
}

TEST(InPolygonGrid2DTest, AgreesWithBruteForceOnAStar)
{
    std::vector<P2D> star;
    // Even k gives a tip at radius 3 and odd k a notch at radius 1: a star with seven points.
    for (int k = 0; k < 14; ++k) {
        const double r = k % 2 ? 1.0 : 3.0;
        star.emplace_back(r * std::cos(k * M_PI / 7), r * std::sin(k * M_PI / 7));
    }
    InPolygonGrid2D grid(BBox2D(P2D(-3, -3), P2D(3, 3)), 7, 7);
    addPolygon(grid, star);
    std::mt19937 random(3);
    // The range goes past the grid's box of -3 to 3, so points outside the grid are tried too.
    std::uniform_real_distribution<double> coordinate(-3.5, 3.5);
    for (int trial = 0; trial < 2000; ++trial) {
        const P2D p(coordinate(random), coordinate(random));
        // Crossing count by the plain even-odd rule.
        bool inside = false;
        for (size_t k = 0; k < star.size(); ++k) {
            const P2D& a = star[k];
            const P2D& b = star[(k + 1) % star.size()];
            // An end at exactly the point's height counts as not above it. Horizontal edges
            // therefore fail the first test, which keeps the division from having a zero divisor.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x))
                inside = !inside;
        }
        // The two rules may differ for a point on the border, which random coordinates hardly ever
        // hit.
        EXPECT_EQ(grid.isInside(p), inside ? 1 : 0) << p.x << ", " << p.y;
    }
}

TEST(VisibilityGrid2DTest, CellsOfPointsAndSegments)
{
    VisibilityGrid2D grid(BBox2D(P2D(0, 0), P2D(3, 3)), 3, 3);
    int i = -1, j = -1;
    // x = 3 is the box's far side and belongs to the last column, 2, rather than to a column 3.
    EXPECT_EQ(grid.cellOf(P2D(3, 1.5), i, j), 1);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(j, 1);
    EXPECT_EQ(grid.cellOf(P2D(3.1, 1.5), i, j), 0);
    EXPECT_EQ(i, 2);
    // A cell outside the grid is answered with an inverted box, its min beyond its max.
    EXPECT_TRUE(grid.cellBox(3, 0).min.x > grid.cellBox(3, 0).max.x);
    EXPECT_EQ(grid.cellBox(1, 2).min, P2D(1, 2));

    // The line reaches x = 1 at y = 0.75, y = 1 at x = 1.5 and x = 2 at y = 1.25, which gives the
    // four cells in turn.
    grid.addSegment(P2D(0.5, 0.5), P2D(2.5, 1.5));
    EXPECT_EQ(cellsHolding(grid, 0), (Cells { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 2, 1 } }));
    // This one passes exactly through the corner (1, 1), and the two cells it merely touches there
    // are not listed.
    grid.addSegment(P2D(0.5, 0.5), P2D(1.5, 1.5));
    EXPECT_EQ(cellsHolding(grid, 1), (Cells { { 0, 0 }, { 1, 1 } }));
    grid.addSegment(P2D(1.5, 2.5), P2D(1.5, 0.2));
    EXPECT_EQ(cellsHolding(grid, 2), (Cells { { 1, 0 }, { 1, 1 }, { 1, 2 } }));
    // Running left and upward, it crosses y = 1 at about x = 2.32, before x = 2, so (2, 1) comes
    // between (2, 0) and (1, 1).
    grid.addSegment(P2D(2.9, 0.5), P2D(0.1, 2.9));
    EXPECT_EQ(cellsHolding(grid, 3), (Cells { { 2, 0 }, { 2, 1 }, { 1, 1 }, { 1, 2 }, { 0, 2 } }));
}

TEST(VisibilityGrid2DTest, GrowsToSegmentsOutsideItsBox)
{
    VisibilityGrid2D grid(BBox2D(P2D(0, 0), P2D(4, 4)), 4, 4);
    grid.addSegment(P2D(0.5, 0.5), P2D(3.5, 0.5));
    // The end at y = 6.5 needs three more rows of height 1, so the box ends at 7, on a whole cell.
    grid.addSegment(P2D(0.5, 3.5), P2D(0.5, 6.5));
    EXPECT_EQ(grid.getRows(), 7);
    EXPECT_DOUBLE_EQ(grid.getBox().max.y, 7.0);
    EXPECT_EQ(cellsHolding(grid, 0), (Cells { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 } }));
    EXPECT_EQ(cellsHolding(grid, 1), (Cells { { 0, 3 }, { 0, 4 }, { 0, 5 }, { 0, 6 } }));

    // Growing at the left and the bottom moves the old cells.
    grid.addSegment(P2D(-1.5, -0.5), P2D(0.5, 0.5));
    // Reaching x = -1.5 takes two more columns and y = -0.5 one more row, so what was cell (0, 0)
    // is now (2, 1).
    EXPECT_EQ(grid.getColumns(), 6);
    EXPECT_EQ(grid.getRows(), 8);
    EXPECT_EQ(grid.getBox().min, P2D(-2, -1));
    EXPECT_EQ(cellsHolding(grid, 0), (Cells { { 2, 1 }, { 3, 1 }, { 4, 1 }, { 5, 1 } }));
    EXPECT_EQ(cellsHolding(grid, 1), (Cells { { 2, 4 }, { 2, 5 }, { 2, 6 }, { 2, 7 } }));
    EXPECT_EQ(grid.getNumSegments(), 3);
}

TEST(VisibilityGrid2DTest, GridsThatCannotGrowReport)
{
    // With no columns there is no cell to file a segment in, so the call must return 0, report and
    // count nothing.
    VisibilityGrid2D empty(BBox2D(P2D(0, 0), P2D(1, 1)), 0, 4);
    std::string reports = domaintest::captureReports([&] { EXPECT_EQ(empty.addSegment(P2D(0, 0), P2D(2, 2)), 0); });
    EXPECT_NE(reports.find("VisibilityGrid2D::expand()"), std::string::npos);
    EXPECT_EQ(empty.getNumSegments(), 0);

    // A point so far away that the table can't be had: the grid keeps what it had.
    VisibilityGrid2D grid(BBox2D(P2D(0, 0), P2D(1, 1)), 10, 10);
    grid.addSegment(P2D(0.15, 0.15), P2D(0.95, 0.95));
    // Taken before the failing call, to show afterwards that the filed cells are untouched.
    const Cells before = cellsHolding(grid, 0);
    // Cells are 0.1 wide, so reaching x = 1e12 would take about 1e13 columns.
    reports = domaintest::captureReports([&] { EXPECT_EQ(grid.addSegment(P2D(0, 0), P2D(1e12, 0.5)), 0); });
    EXPECT_NE(reports.find("Out of memory"), std::string::npos);
    EXPECT_EQ(grid.getColumns(), 10);
    EXPECT_EQ(grid.getNumSegments(), 1);
    EXPECT_EQ(cellsHolding(grid, 0), before);
    // The diagonal runs from the middle of cell (1, 1) to the middle of (9, 9), through corners
    // only: nine cells.
    EXPECT_EQ(before.size(), 9u);
}

} // namespace

} // namespace visibility_grid_test
