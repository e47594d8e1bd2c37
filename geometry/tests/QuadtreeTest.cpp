/*
 * Exercises a quadtree node and a grid of such trees that indexes vertices by position. The grid
 * stores no coordinates: each call gets the vertex array, and a leaf's vertices form a chain that
 * starts at the leaf's head and runs through the grid's next table. Leaves split above 20 vertices
 * and merge back as vertices go. The random tests compare the grid with a plain set of entered
 * vertices or with a second grid, using checkNode and layoutOf to walk the whole structure.
 */
#include "geometry/containers/Quadtree.h"
#include "geometry/containers/IntArray.h"
#include "geometry/containers/VertexQuadtreeGrid.h"
#include "geometry/meshes/GrVertexArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace quadtree_test {

namespace {

BBox2D box(double x0, double y0, double x1, double y1)
{
    return BBox2D(P2D(x0, y0), P2D(x1, y1));
}

void expectBox(const BBox2D& b, double x0, double y0, double x1, double y1, const std::string& what)
{
    EXPECT_NEAR(b.min.x, x0, 1e-9) << what;
    EXPECT_NEAR(b.min.y, y0, 1e-9) << what;
    EXPECT_NEAR(b.max.x, x1, 1e-9) << what;
    EXPECT_NEAR(b.max.y, y1, 1e-9) << what;
}

// Checks the counts, heads and lists of a subtree and collects its vertices.
int checkNode(
    const VertexQuadtreeGrid& grid, const GrVertexArray& vertices, const VertexQuadtree* node, std::multiset<int>& seen)
{
    // A leaf's chain must have as many members as its count says, and a descent from each member's
    // position must end in this same leaf.
    if (node->isLeaf()) {
        int n = 0;
        for (int v = node->head; v >= 0; v = grid.getNext(v)) {
            ++n;
            seen.insert(v);
            EXPECT_EQ(grid.findLeaf(vertices.getPoint2(v)), node) << "vertex " << v;
            // Ends the walk if the chain runs in a circle, so a broken table fails the count check
            // instead of hanging the test.
            if (n > 100000)
                break;
        }
        EXPECT_EQ(n, node->count);
        return n;
    }
    int sum = 0;
    // Collected apart from seen, so that the head can be checked against this subtree alone.
    std::multiset<int> subtree;
    for (int k = 0; k < 4; ++k)
        sum += checkNode(grid, vertices, node->vertexChild(k), subtree);
    EXPECT_EQ(sum, node->count);
    // An internal node names one vertex of its subtree.
    if (sum > 0) {
        // Demanding exactly one occurrence also catches a vertex that was entered in two leaves.
        EXPECT_EQ(subtree.count(node->head), 1u) << "head " << node->head;
    }
    seen.insert(subtree.begin(), subtree.end());
    return sum;
}

std::multiset<int> checkGrid(const VertexQuadtreeGrid& grid, const GrVertexArray& vertices)
{
    // A multiset keeps repeats, so callers can find doubly entered vertices by comparing sizes.
    std::multiset<int> seen;
    for (int r = 0; r < grid.getNy(); ++r)
        for (int c = 0; c < grid.getNx(); ++c)
            checkNode(grid, vertices, grid.getVertexCell(c, r), seen);
    return seen;
}

int depthOf(const Quadtree* node)
{
    int deepest = node->getLevel();
    // A leaf answers null for its children, which ends the recursion.
    for (int k = 0; k < 4; ++k)
        if (const Quadtree* c = node->child(k))
            deepest = std::max(deepest, depthOf(c));
    return deepest;
}

} // namespace

TEST(QuadtreeTest, SubdivisionLaysOutTheFourChildrenAroundTheSplitPoint)
{
    Quadtree root(box(0, 0, 4, 2), 0, nullptr);
    EXPECT_EQ(root.child(0), nullptr);
    EXPECT_EQ(root.findLeaf(P2D(1, 1)), &root);
    // The split point need not be the centre. Children 0 and 1 are the upper pair and 2 and 3 the
    // lower pair, left before right.
    ASSERT_EQ(root.subdivide(P2D(1, 0.5)), 1);
    expectBox(root.child(0)->getBox(), 0, 0.5, 1, 2, "upper left");
    expectBox(root.child(1)->getBox(), 1, 0.5, 4, 2, "upper right");
    expectBox(root.child(2)->getBox(), 0, 0, 1, 0.5, "lower left");
    expectBox(root.child(3)->getBox(), 1, 0, 4, 0.5, "lower right");
    EXPECT_EQ(root.child(3)->getLevel(), 1);
    EXPECT_EQ(root.child(3)->getParent(), &root);
    EXPECT_EQ(root.child(4), nullptr);
    EXPECT_EQ(root.child(-1), nullptr);

    struct Case {
        P2D p;
        // A point on a split line goes to the right and lower child, so the split point itself
        // belongs to child 3. The outer border has a small tolerance: 1e-7 beyond it still counts
        // as inside, 0.01 does not.
        int child; // -1: outside
    } cases[] = { { P2D(1, 0.5), 3 }, { P2D(0.5, 1), 0 }, { P2D(2, 1), 1 }, { P2D(0.5, 0.2), 2 },
        { P2D(4 + 1e-7, 2), 1 }, { P2D(4.1, 1), -1 }, { P2D(1, -0.01), -1 } };
    for (const Case& c : cases)
        EXPECT_EQ(root.findLeaf(c.p), c.child < 0 ? nullptr : root.child(c.child)) << c.p.x << "," << c.p.y;

    // Without a point the box is halved: 1..4 by 0.5..2 splits at (2.5, 1.25).
    root.child(1)->subdivide();
    expectBox(root.child(1)->child(2)->getBox(), 1, 0.5, 2.5, 1.25, "centre split");
    EXPECT_EQ(root.findLeaf(P2D(3, 1.9)), root.child(1)->child(1));
    // Child 1 has children of its own by now, so a whole subtree goes, not just one level.
    root.removeChildren();
    EXPECT_TRUE(root.isLeaf());
}

TEST(QuadtreeTest, GridCellsHaveSquareLikeProportions)
{
    struct Case {
        BBox2D b;
        int resolution;
        // The resolution is the number of cells along the shorter side, and the longer side gets
        // as many of that size as fit. For 10 x 2 at 4 the cells are 0.5 high, which gives 10 /
        // 0.5 = 20 columns. A box without width falls back to resolution x resolution cells, and a
        // resolution below 1 counts as 1.
        int nx, ny;
    } cases[] = {
        { box(0, 0, 10, 2), 4, 20, 4 },
        { box(0, 0, 2, 10), 3, 3, 15 },
        { box(5, 0, 5, 3), 4, 4, 4 },
        { box(0, 0, 1, 1), 0, 1, 1 },
        { box(0, 0, 3, 2), -5, 1, 1 },
        { box(0, 0, 1, 3), 2, 2, 6 },
    };
    for (const Case& c : cases) {
        VertexQuadtreeGrid grid(c.b, c.resolution);
        EXPECT_EQ(grid.getNx(), c.nx) << c.resolution;
        EXPECT_EQ(grid.getNy(), c.ny) << c.resolution;
        EXPECT_EQ(grid.getResolution(), c.resolution < 1 ? 1 : c.resolution);
    }
    VertexQuadtreeGrid grid(box(0, 0, 10, 2), 4);
    // Cells are 0.5 x 0.5 and rows count upwards from the lower edge, so column 3, row 2 starts at
    // (1.5, 1).
    expectBox(grid.getCell(3, 2)->getBox(), 1.5, 1, 2, 1.5, "cell (3, 2)");
    EXPECT_EQ(grid.getCell(20, 0), nullptr);
    EXPECT_EQ(grid.getVertexCell(0, 0)->head, -1);
    EXPECT_EQ(grid.findLeaf(P2D(10.5, 1)), nullptr);
    // The far corner belongs to the last cell, although column 20 and row 4 do not exist.
    EXPECT_EQ(grid.findLeaf(P2D(10, 2)), grid.getCell(19, 3));
}

TEST(QuadtreeTest, TheTwentyFirstVertexSplitsALeafOneLevel)
{
    GrVertexArray vertices(0, 0, 2);
    for (int i = 0; i < 21; ++i)
        vertices.AddVert(P2D(0.05 + 0.04 * i, i % 2 ? 0.8 : 0.2));
    VertexQuadtreeGrid grid(box(0, 0, 1, 1), 1);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(grid.addVertex(vertices, i), 1);
    VertexQuadtree* cell = grid.getVertexCell(0, 0);
    EXPECT_TRUE(cell->isLeaf());
    EXPECT_EQ(cell->count, 20);
    // New vertices go to the front of the chain, so the head is the one added last.
    EXPECT_EQ(cell->head, 19);
    // The next table grows by 20 entries at a time: indices 0 to 19 fit exactly, and index 20
    // takes it to 40.
    EXPECT_EQ(grid.getNextLength(), 20);

    grid.addVertex(vertices, 20);
    ASSERT_FALSE(cell->isLeaf());
    EXPECT_EQ(cell->count, 21);
    // The split cell keeps the vertex that caused the split as its head.
    EXPECT_EQ(cell->head, 20);
    EXPECT_EQ(grid.getNextLength(), 40);
    int sum = 0;
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(cell->child(k)->isLeaf());
        sum += cell->vertexChild(k)->count;
    }
    EXPECT_EQ(sum, 21);
    EXPECT_EQ(checkGrid(grid, vertices).size(), 21u);
}

TEST(QuadtreeTest, CoincidentVerticesStopSplittingAtLevelFive)
{
    GrVertexArray vertices(0, 0, 2);
    for (int i = 0; i < 60; ++i)
        vertices.AddVert(P2D(0.3, 0.3));
    VertexQuadtreeGrid grid(box(0, 0, 1, 1), 1);
    for (int i = 0; i < 60; ++i)
        grid.addVertex(vertices, i);
    EXPECT_EQ(depthOf(grid.getCell(0, 0)), 5);
    VertexQuadtree* leaf = grid.findLeaf(P2D(0.3, 0.3));
    EXPECT_EQ(leaf->getLevel(), 5);
    EXPECT_EQ(leaf->count, 60);
    EXPECT_EQ(checkGrid(grid, vertices).size(), 60u);
}

TEST(QuadtreeTest, RemovingMergesLeavesBackAndReportsStrangers)
{
    GrVertexArray vertices(0, 0, 2);
    // The fixed seed makes every run use the same points.
    std::mt19937 random(3);
    for (int i = 0; i < 25; ++i)
        vertices.AddVert(P2D((random() % 1000) / 1000.0, (random() % 1000) / 1000.0));
    vertices.AddVert(P2D(0.5, 0.5)); // 25: never entered
    VertexQuadtreeGrid grid(box(0, 0, 1, 1), 1);
    for (int i = 0; i < 25; ++i)
        grid.addVertex(vertices, i);
    VertexQuadtree* cell = grid.getVertexCell(0, 0);
    ASSERT_FALSE(cell->isLeaf());

    // Vertex 25 lies inside the grid but in no chain, so the removal has to fail with a message
    // and change nothing.
    testing::internal::CaptureStderr();
    EXPECT_EQ(grid.removeVertex(vertices, 25), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "\nError in VertexQuadtreeGrid::removeVertex(): Vertex does not belong to quadtree, can't remove it\n\n");

    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(grid.removeVertex(vertices, i), 1);
        // A removed vertex may not keep a link into the chain it has left.
        EXPECT_EQ(grid.getNext(i), -1);
    }
    // Merging waits until fewer than 20 vertices are left, while splitting starts at 21. A cell
    // that goes back and forth between 20 and 21 is therefore not rebuilt each time.
    EXPECT_FALSE(cell->isLeaf());
    EXPECT_EQ(cell->count, 20);
    EXPECT_EQ(grid.removeVertex(vertices, 5), 1);
    ASSERT_TRUE(cell->isLeaf());
    EXPECT_EQ(cell->count, 19);
    std::multiset<int> expected;
    for (int i = 6; i < 25; ++i)
        expected.insert(i);
    EXPECT_EQ(checkGrid(grid, vertices), expected);
    // A second removal finds nothing.
    testing::internal::CaptureStderr();
    // The cell has merged into a leaf since the first removal, so this takes a different path
    // through the tree than the failure above.
    EXPECT_EQ(grid.removeVertex(vertices, 5), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

TEST(QuadtreeTest, RandomAddsAndRemovesKeepTheIndexConsistent)
{
    GrVertexArray vertices(0, 0, 2);
    std::mt19937 random(11);
    const int n = 600;
    for (int i = 0; i < n; ++i) {
        // Clustered points so that leaves split several levels deep.
        const double cx = (i % 3) * 0.4 + 0.1;
        vertices.AddVert(P2D(cx + (random() % 1000) / 20000.0, 0.1 + (random() % 1000) / 20000.0));
    }
    VertexQuadtreeGrid grid(box(0, 0, 1, 1), 2);
    std::set<int> in;
    for (int step = 0; step < 3000; ++step) {
        const int v = static_cast<int>(random() % n);
        // The set is the reference: a vertex that is in gets removed, any other gets added, so
        // each call is a valid one and must return 1.
        if (in.count(v)) {
            ASSERT_EQ(grid.removeVertex(vertices, v), 1) << step;
            in.erase(v);
        } else {
            ASSERT_EQ(grid.addVertex(vertices, v), 1) << step;
            in.insert(v);
        }
        // The full walk is costly, so it runs only every 500 steps.
        if (step % 500 == 0) {
            const std::multiset<int> seen = checkGrid(grid, vertices);
            ASSERT_EQ(std::set<int>(seen.begin(), seen.end()), in) << step;
            // Turning the multiset into a set hides repeats; comparing the sizes brings them out.
            ASSERT_EQ(seen.size(), in.size()) << step;
        }
    }
    for (int v : std::vector<int>(in.begin(), in.end()))
        ASSERT_EQ(grid.removeVertex(vertices, v), 1);
    EXPECT_TRUE(checkGrid(grid, vertices).empty());
    for (int r = 0; r < grid.getNy(); ++r)
        for (int c = 0; c < grid.getNx(); ++c) {
            // Once empty, each cell must have merged all the way back to a single leaf with no
            // head.
            EXPECT_TRUE(grid.getCell(c, r)->isLeaf());
            EXPECT_EQ(grid.getVertexCell(c, r)->head, -1);
        }
}

namespace {

// Every node of the grid (cell by cell, depth first): whether a leaf, head, count and box.
std::vector<double> layoutOf(const VertexQuadtreeGrid& grid)
{
    std::vector<double> out;
    std::vector<const VertexQuadtree*> stack;
    for (int r = 0; r < grid.getNy(); ++r)
        for (int c = 0; c < grid.getNx(); ++c) {
            stack.push_back(grid.getVertexCell(c, r));
            while (!stack.empty()) {
                const VertexQuadtree* node = stack.back();
                stack.pop_back();
                const BBox2D& b = node->getBox();
                out.insert(out.end(),
                    { node->isLeaf() ? 1.0 : 0.0, double(node->head), double(node->count), b.min.x, b.min.y, b.max.x,
                        b.max.y });
                // Children are pushed from last to first, so child 0 comes off the stack first and
                // the output order is fixed.
                for (int k = 3; k >= 0 && !node->isLeaf(); --k)
                    stack.push_back(node->vertexChild(k));
            }
        }
    // The next table is part of the result, so two grids match only if their chains also have the
    // same order.
    for (int v = 0; v < grid.getNextLength(); ++v)
        out.push_back(grid.getNext(v));
    return out;
}

} // namespace

TEST(QuadtreeTest, ARememberedLeafAnswersAsTheDescentDoes)
{
    // Lattice points lie on the split lines and cell borders, where the descent's rule (right and
    // lower children take the line) decides; others lie outside and expand the grid; removals
    // merge leaves away. A grid that remembers its last leaf must answer every look-up and build
    // every node as one that always descends.
    GrVertexArray vertices(0, 0, 2);
    std::mt19937 random(5);
    for (int i = 0; i < 3000; ++i) {
        double x, y;
        switch (i % 4) {
        case 0: // on the lines of a 1/64 lattice
            // 65 values from 0 to 64 include both ends, so some points lie on the outer border of
            // the unit box.
            x = (random() % 65) / 64.0;
            y = (random() % 65) / 64.0;
            break;
        case 1: // near them
            // Shifts x by -1e-9, 0 or 1e-9, to one side of a line, onto it or to the other.
            x = (random() % 65) / 64.0 + ((random() % 3) - 1.0) * 1e-9;
            y = (random() % 1000) / 1000.0;
            break;
        case 2: // clustered, splitting down to the deepest level
            // All of these lie within 0.001 of each other, far less than the width of a leaf at
            // the deepest level.
            x = 0.3 + (random() % 1000) * 1e-6;
            y = 0.6 + (random() % 1000) * 1e-6;
            break;
        default: // anywhere, now and then outside the box
            // x runs from -0.1 to just under 1.1, so some vertices make the grid add columns,
            // which a remembered leaf has to survive.
            x = (random() % 1200) / 1000.0 - 0.1;
            y = (random() % 1000) / 1000.0;
        }
        vertices.AddVert(P2D(x, y));
    }
    VertexQuadtreeGrid kept(box(0, 0, 1, 1), 2);
    VertexQuadtreeGrid plain(box(0, 0, 1, 1), 2);
    kept.keepLastLeaf(true);
    // The two grids own separate nodes, so leaves are compared by content and not by address. No
    // leaf gives an empty vector, which matches no real one.
    auto leafAt = [](const VertexQuadtree* leaf) {
        return leaf ? std::vector<double> { double(leaf->head), double(leaf->count), leaf->getBox().min.x,
            leaf->getBox().min.y, leaf->getBox().max.x, leaf->getBox().max.y }
                    : std::vector<double> {};
    };
    std::vector<int> in;
    for (int step = 0; step < 4000; ++step) {
        SCOPED_TRACE(step);
        // One step in five removes a random entered vertex, so vertices 4, 9, 14 and so on are
        // never added. From step 3000 on there is nothing left to add and only removals go on.
        if (step % 5 == 4 && !in.empty()) {
            const size_t pick = random() % in.size();
            ASSERT_EQ(kept.removeVertex(vertices, in[pick]), 1);
            ASSERT_EQ(plain.removeVertex(vertices, in[pick]), 1);
            in.erase(in.begin() + static_cast<long>(pick));
        } else if (static_cast<int>(in.size()) < vertices.getCount() && step < vertices.getCount()) {
            ASSERT_EQ(kept.addVertex(vertices, step), 1);
            ASSERT_EQ(plain.addVertex(vertices, step), 1);
            in.push_back(step);
        }
        // The next vertex and its neighbours in the array, as the location before an entry asks.
        for (int probe = step; probe < step + 3 && probe < vertices.getCount(); ++probe) {
            const P2D p = vertices.getPoint2(probe);
            ASSERT_EQ(leafAt(kept.findLeaf(p)), leafAt(plain.findLeaf(p))) << probe;
        }
        if (step % 400 == 0) {
            ASSERT_EQ(layoutOf(kept), layoutOf(plain));
        }
    }
    EXPECT_EQ(layoutOf(kept), layoutOf(plain));
}

TEST(QuadtreeTest, VerticesOutsideExpandTheGridByWholeRowsAndColumns)
{
    GrVertexArray vertices(0, 0, 2);
    vertices.AddVert(P2D(0.5, 0.5));
    // The grid ends at y = 1 and needs three whole rows to reach 3.5, which makes four rows and a
    // top edge of 4.
    vertices.AddVert(P2D(1, 3.5)); // 2.5 cell heights above
    vertices.AddVert(P2D(-0.2, -0.7)); // beyond the lower left corner
    vertices.AddVert(P2D(2 + 1e-7, 1)); // within the band: no change
    // The shorter side is 1 and the resolution 1, so cells are 1 x 1.
    VertexQuadtreeGrid grid(box(0, 0, 2, 1), 1); // 2 x 1 cells of 1 x 1
    grid.addVertex(vertices, 0);
    Quadtree* original = grid.getCell(0, 0);

    grid.addVertex(vertices, 1);
    EXPECT_EQ(grid.getNx(), 2);
    EXPECT_EQ(grid.getNy(), 4);
    expectBox(grid.getBox(), 0, 0, 2, 4, "after above");
    // Growing upwards leaves the numbering alone, and the cell is still the same node.
    EXPECT_EQ(grid.getCell(0, 0), original);
    expectBox(grid.getCell(1, 3)->getBox(), 1, 3, 2, 4, "new top row");

    grid.addVertex(vertices, 2);
    EXPECT_EQ(grid.getNx(), 3);
    EXPECT_EQ(grid.getNy(), 5);
    expectBox(grid.getBox(), -1, -1, 2, 4, "after corner");
    // A new column on the left and a new row below shift the old cell from (0, 0) to (1, 1). The
    // node itself is moved, not rebuilt, so pointers to it stay valid.
    EXPECT_EQ(grid.getCell(1, 1), original);
    EXPECT_EQ(grid.getCellWidth(), 1.0);
    EXPECT_EQ(grid.getCellHeight(), 1.0);

    grid.addVertex(vertices, 3);
    EXPECT_EQ(grid.getNx(), 3);
    std::multiset<int> all { 0, 1, 2, 3 };
    // Vertex 3 lies just outside the box, yet a look-up must still lead to the leaf it was put in.
    EXPECT_EQ(checkGrid(grid, vertices), all);
}

TEST(QuadtreeTest, ReserveAndRenumber)
{
    VertexQuadtreeGrid grid(box(0, 0, 1, 1), 1);
    grid.reserve(7);
    EXPECT_EQ(grid.getNextLength(), 7);
    // Asking for less than there is never shrinks the table.
    grid.reserve(5);
    EXPECT_EQ(grid.getNextLength(), 7);
    grid.reserve(28); // 7 + 20 * ((28 - 7) / 20 + 1)
    EXPECT_EQ(grid.getNextLength(), 47);
    // Entries added by growing start out as -1, the end of a chain.
    EXPECT_EQ(grid.getNext(46), -1);

    GrVertexArray vertices(0, 0, 2);
    for (int i = 0; i < 30; ++i)
        vertices.AddVert(P2D((i % 6) / 6.0 + 0.01, (i / 6) / 5.0 + 0.01));
    // Thirty vertices in one cell make it split, so the renumbering has to reach internal heads as
    // well as leaves and chains.
    VertexQuadtreeGrid index(box(0, 0, 1, 1), 1);
    for (int i = 0; i < 30; ++i)
        index.addVertex(vertices, i);

    // Reverse the numbering, in the index and in a renumbered copy of the vertices.
    IntArray map(30);
    GrVertexArray renumbered(30, 0, 2);
    for (int i = 0; i < 30; ++i) {
        // The map is read as old index to new index.
        map.set(i, 29 - i);
        // The positions have to move along with the numbers, since checkGrid looks each vertex up
        // by its coordinates.
        renumbered.setPoint(29 - i, vertices.getPoint2(i));
    }
    EXPECT_EQ(index.renumber(map), 1);
    // The thirty adds had grown the table to 40; it now has the length of the map.
    EXPECT_EQ(index.getNextLength(), 30);
    std::multiset<int> all;
    for (int i = 0; i < 30; ++i)
        all.insert(i);
    EXPECT_EQ(checkGrid(index, renumbered), all);
    // The cell split when vertex 20 came in and kept it as its head.
    EXPECT_EQ(index.getVertexCell(0, 0)->head, 9);
}

} // namespace quadtree_test
