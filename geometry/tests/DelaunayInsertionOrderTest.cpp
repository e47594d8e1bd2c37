// Bulk insertion inserts in rounds along a space-filling curve, not in the shuffled order itself:
// points in general position must still get the triangulation that the shuffled order gives, and
// cocircular points (where the order decides between equally good triangulations) an empty-circle
// triangulation that is the same on every run. Into an empty mesh it works in insertion ranks and
// translates back at the end: the caller sees its own indices, and points within the tolerances
// of each other get the very mesh they got before that.
#include "TriangulationTestSupport.h"

#include "geometry/containers/GeometryRandom.h"
#include "geometry/containers/PtrArray.h"
#include "geometry/containers/VertexQuadtreeGrid.h"
#include "geometry/triangulation/DelaunayMesh2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <unordered_map>
#include <utility>

namespace delaunay_insertion_order_test {

using namespace meshtest;

namespace {

// The shuffle of bulk insertion: from the back, with the library's generator seeded with 1.
std::vector<int> shuffledOrder(int n)
{
    seedGeometryRandom(1);
    std::vector<int> list(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        list[static_cast<size_t>(i)] = i;
    std::vector<int> order(static_cast<size_t>(n));
    for (int k = n - 1; k >= 0; --k) {
        const int m = static_cast<int>(geometryRandom() * static_cast<double>(k) / 32767.0);
        order[static_cast<size_t>(k)] = list[static_cast<size_t>(m)];
        list[static_cast<size_t>(m)] = list[static_cast<size_t>(k)];
    }
    return order;
}

// The starting triangle of bulk insertion moved to the front of the order: the first point, the
// point farthest from it, then the point farthest from the line through both.
void moveStartingTriangleToFront(const GrVertexArray& points, std::vector<int>& order)
{
    const size_t n = order.size();
    const P2D s = points.getPoint2(order[0]);
    size_t far = 1;
    for (size_t i = 2; i < n; ++i) {
        if (distance(s, points.getPoint2(order[i])) > distance(s, points.getPoint2(order[far])))
            far = i;
    }
    std::swap(order[1], order[far]);
    const Line2D line(s, points.getPoint2(order[1]));
    size_t wide = 2;
    for (size_t i = 3; i < n; ++i) {
        if (std::fabs(line.eval(points.getPoint2(order[i]))) > std::fabs(line.eval(points.getPoint2(order[wide]))))
            wide = i;
    }
    std::swap(order[2], order[wide]);
}

using Triangles = std::set<std::array<int, 3>>;

// The triangles of mesh with its vertices renamed by the map.
Triangles renamed(TriangleMesh2D& mesh, const std::map<int, int>& name)
{
    Triangles out;
    for (MeshEl* t : liveTriangles(mesh)) {
        std::array<int, 3> a;
        for (int k = 0; k < 3; ++k)
            a[static_cast<size_t>(k)] = name.at(t->getVertex(k));
        std::sort(a.begin(), a.end());
        out.insert(a);
    }
    return out;
}

// Inserts points one at a time in the given order into mesh (its vertices so far named by name),
// naming each new vertex by its index in points.
void insertOneByOne(DelaunayMesh2D& mesh, const GrVertexArray& points, const std::vector<int>& order, size_t from,
    std::map<int, int>& name)
{
    for (size_t t = from; t < order.size(); ++t) {
        const int v = mesh.insertPoint(points.getPoint2(order[t]));
        ASSERT_GE(v, 0);
        name[v] = order[t];
    }
}

GrVertexArray scaledRandomPoints(int n, unsigned seed, double scale, const P2D& offset)
{
    GrVertexArray unit = randomPoints(n, seed);
    GrVertexArray out(0, 0, 2);
    for (int i = 0; i < n; ++i) {
        const P2D p = unit.getPoint2(i);
        out.AddVert(P2D(offset.x + scale * p.x, offset.y + scale * p.y));
    }
    return out;
}

// The in-circle determinant of integer points, exactly: positive when d lies inside the circle of
// the counter-clockwise triangle (a, b, c).
long long exactInCircle(const P2D& a, const P2D& b, const P2D& c, const P2D& d)
{
    auto lift = [&d](const P2D& p, __int128& x, __int128& y, __int128& w) {
        x = static_cast<long long>(p.x - d.x);
        y = static_cast<long long>(p.y - d.y);
        w = x * x + y * y;
    };
    __int128 ax, ay, aw, bx, by, bw, cx, cy, cw;
    lift(a, ax, ay, aw);
    lift(b, bx, by, bw);
    lift(c, cx, cy, cw);
    const __int128 det = ax * (by * cw - bw * cy) - ay * (bx * cw - bw * cx) + aw * (bx * cy - by * cx);
    return det > 0 ? 1 : (det < 0 ? -1 : 0);
}

// The mesh with its vertex map and quadtree, and the reports of making it, as one number (FNV-1a):
// the elements' positions in their lists stand for the elements.
std::uint64_t fingerprint(DelaunayMesh2D& mesh, const std::string& reports)
{
    std::unordered_map<const MeshEl*, long long> position;
    for (int i = 0; i < mesh.getNumElements(); ++i)
        position[mesh.getElement(i)] = i;
    for (int i = 0; i < mesh.getNumBorderElements(); ++i)
        position[mesh.getBorderElement(i)] = -1 - i;
    std::uint64_t h = 1469598103934665603ULL;
    auto add = [&h](long long v) {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<std::uint64_t>(v >> (8 * i)) & 0xff;
            h *= 1099511628211ULL;
        }
    };
    auto element = [&](const MeshEl* e) {
        for (long long field :
            { int(e->deleted), e->border, e->orientation, e->index, int(e->region), int(e->touched) })
            add(field);
        add(e->getNumVertices());
        for (int k = 0; k < e->getNumVertices(); ++k) {
            NeighbourInfo info;
            e->getNeighbourInfo(info, k);
            add(e->getVertex(k));
            add(info.element ? position.at(info.element) : 1LL << 40);
            add(info.edge);
            add(info.constrained);
        }
    };
    add(mesh.getNumElements());
    for (int i = 0; i < mesh.getNumElements(); ++i)
        element(mesh.getElement(i));
    add(mesh.getNumBorderElements());
    for (int i = 0; i < mesh.getNumBorderElements(); ++i)
        element(mesh.getBorderElement(i));
    if (const PtrArray* map = mesh.getVertexElements()) {
        add(map->getCount());
        add(map->getCapacity());
        for (int v = 0; v < map->getCount(); ++v)
            add(map->at(v) ? position.at(static_cast<const MeshEl*>(map->at(v))) : 1LL << 41);
    }
    const GrVertexArray* vertices = mesh.getVertexArray();
    add(vertices ? vertices->getCount() : -1);
    if (const VertexQuadtreeGrid* quadtree = mesh.getVertexQuadtree()) {
        add(quadtree->getNextLength());
        for (int v = 0; v < quadtree->getNextLength(); ++v)
            add(quadtree->getNext(v));
        for (int v = 0; vertices && v < vertices->getCount(); ++v) {
            const VertexQuadtree* leaf = quadtree->findLeaf(vertices->getPoint2(v));
            add(leaf ? leaf->head : -2);
            add(leaf ? leaf->count : -2);
        }
    }
    for (char c : reports)
        add(c);
    return h;
}

// n points in a square of the given side at (0.25, 0.5); with a snap, rounded to its multiples.
GrVertexArray crowdedPoints(int n, double side, double snap, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    GrVertexArray points(0, 0, 2);
    for (int i = 0; i < n; ++i) {
        double x = 0.25 + side * unit(random);
        double y = 0.5 + side * unit(random);
        if (snap > 0) {
            x = std::round(x / snap) * snap;
            y = std::round(y / snap) * snap;
        }
        points.AddVert(P2D(x, y));
    }
    return points;
}

} // namespace

TEST(DelaunayInsertionOrderTest, PointsWithinTheTolerancesGetTheMeshTheyAlwaysGot)
{
    // Points this close come within 1e-6 of edges and of each other: walks give up and scan the
    // list, points are reported coincident, cocircular ones leave the choice to the order. The
    // numbers are what bulk insertion made before it worked in ranks, with its triangles from a
    // pool and its scan over runs of the list; any other mesh (another triangle, order, link,
    // vertex map or quadtree entry, report) is a fault.
    struct Case {
        const char* what;
        GrVertexArray points;
        bool quadtree;
        BBox2D box;
        int grid;
        std::uint64_t expected;
    };
    const Case cases[] = {
        { "3000 points in a square of 5e-4, quadtree", crowdedPoints(3000, 5e-4, 0, 77), true,
            BBox2D(P2D(0.25, 0.5), P2D(0.2505, 0.5005)), 8, 0x991559e29bf0e311ULL },
        { "3000 points in a square of 1e-3 on a 1e-6 grid", crowdedPoints(3000, 1e-3, 1e-6, 78), false, BBox2D(), 0,
            0x148b4738a9446a60ULL },
        { "2000 points on a lattice of 0.02, many twice, quadtree", crowdedPoints(2000, 1.0, 0.02, 79), true,
            BBox2D(P2D(0.25, 0.5), P2D(1.25, 1.5)), 16, 0xa168a4686c1dbc40ULL },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DelaunayMesh2D mesh;
        const std::string reports = captureReports([&] {
            if (c.quadtree)
                mesh.buildVertexQuadtree(c.box, c.grid);
            ASSERT_EQ(mesh.insert(c.points), 1);
        });
        EXPECT_EQ(fingerprint(mesh, reports), c.expected);
    }
}

TEST(DelaunayInsertionOrderTest, BulkInsertionAnswersInTheCallersIndices)
{
    // Points 250 and 299 repeat points 10 and 5: of each pair the one inserted later is reported
    // by its index in the array and left without a triangle.
    std::vector<P2D> raw;
    const GrVertexArray random = randomPoints(300, 41);
    for (int i = 0; i < 300; ++i)
        raw.push_back(random.getPoint2(i));
    raw[250] = raw[10];
    raw[299] = raw[5];
    const GrVertexArray points = pointArray(raw);
    DelaunayMesh2D mesh;
    mesh.buildVertexQuadtree(BBox2D(P2D(0, 0), P2D(1, 1)), 4);
    const std::string reports = captureReports([&] { ASSERT_EQ(mesh.insert(points), 1); });

    expectDelaunay(mesh, true);
    std::set<int> used;
    for (MeshEl* t : liveTriangles(mesh))
        for (int k = 0; k < 3; ++k)
            used.insert(t->getVertex(k));
    EXPECT_EQ(used.size(), 298u);
    for (const auto& pair : { std::make_pair(10, 250), std::make_pair(5, 299) }) {
        const int later = used.count(pair.first) ? pair.second : pair.first;
        EXPECT_EQ(used.count(later), 0u);
        EXPECT_NE(
            reports.find("Can't insert vertex " + std::to_string(later) + ", vertex is coincident"), std::string::npos)
            << reports;
    }
    // The vertex array is a copy of the caller's: the positions in the caller's order (the
    // insertion held them by rank in the same block), and the same layout, capacity and growth.
    const GrVertexArray* vertices = mesh.getVertexArray();
    ASSERT_NE(vertices, nullptr);
    EXPECT_EQ(vertices->getCount(), points.getCount());
    EXPECT_EQ(vertices->getCapacity(), points.getCapacity());
    EXPECT_EQ(vertices->getGrowthStep(), points.getGrowthStep());
    EXPECT_EQ(vertices->getMode(), points.getMode());
    EXPECT_EQ(vertices->getDimension(), points.getDimension());
    for (int v = 0; v < points.getCount(); ++v) {
        EXPECT_EQ(vertices->getPoint2(v).x, points.getPoint2(v).x) << v;
        EXPECT_EQ(vertices->getPoint2(v).y, points.getPoint2(v).y) << v;
    }
    // The vertex map and the quadtree speak of the same indices as the triangles.
    const PtrArray* map = mesh.getVertexElements();
    ASSERT_NE(map, nullptr);
    const VertexQuadtreeGrid* quadtree = mesh.getVertexQuadtree();
    for (int v = 0; v < 300; ++v) {
        const MeshEl* e = static_cast<const MeshEl*>(map->at(v));
        const VertexQuadtree* leaf = quadtree->findLeaf(raw[static_cast<size_t>(v)]);
        ASSERT_NE(leaf, nullptr);
        bool listed = false;
        for (int w = leaf->head; w >= 0 && !listed; w = quadtree->getNext(w))
            listed = w == v;
        if (!used.count(v)) {
            EXPECT_EQ(e, nullptr) << v;
            EXPECT_FALSE(listed) << v;
            continue;
        }
        ASSERT_NE(e, nullptr) << v;
        EXPECT_FALSE(e->deleted);
        EXPECT_GE(e->findVertex(v), 0) << v;
        EXPECT_TRUE(listed) << v;
    }
}

TEST(DelaunayInsertionOrderTest, RandomPointsGetTheTrianglesOfTheShuffledOrder)
{
    struct Case {
        const char* what;
        int n;
        unsigned seed;
        bool quadtree;
        double scale;
        P2D offset;
    };
    const Case cases[] = {
        { "few points", 40, 3, false, 1.0, P2D(0, 0) },
        { "unit square", 2000, 5, false, 1.0, P2D(0, 0) },
        { "unit square with quadtree", 5000, 8, true, 1.0, P2D(0, 0) },
        { "wide box far from the origin", 3000, 13, true, 1000.0, P2D(5000, -2000) },
        { "small box", 200, 21, false, 0.05, P2D(0.25, 0.5) },
    };
    // General position here means no four points within the in-circle tolerance (an absolute
    // 1e-18 on the determinant) of one circle: the point spacing stays above about 1e-3. Denser
    // points are cocircular for the test, and the order then decides (as it does on lattices).

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GrVertexArray points = scaledRandomPoints(c.n, c.seed, c.scale, c.offset);

        DelaunayMesh2D bulk;
        if (c.quadtree)
            bulk.buildVertexQuadtree(BBox2D(c.offset, P2D(c.offset.x + c.scale, c.offset.y + c.scale)), 8);
        EXPECT_EQ(captureReports([&] { ASSERT_EQ(bulk.insert(points), 1); }), "");
        std::map<int, int> sameName;
        for (int v = 0; v < c.n; ++v)
            sameName[v] = v;

        // The shuffled order itself: the starting triangle, then one point after the other.
        std::vector<int> order = shuffledOrder(c.n);
        moveStartingTriangleToFront(points, order);
        DelaunayMesh2D reference;
        GrVertexArray start
            = pointArray({ points.getPoint2(order[0]), points.getPoint2(order[1]), points.getPoint2(order[2]) });
        ASSERT_EQ(reference.insert(start), 1);
        std::map<int, int> name = { { 0, order[0] }, { 1, order[1] }, { 2, order[2] } };
        insertOneByOne(reference, points, order, 3, name);

        EXPECT_EQ(renamed(bulk, sameName), renamed(reference, name));
        expectDelaunay(bulk, c.n <= 2000);
    }
}

TEST(DelaunayInsertionOrderTest, PointsAddedToAMeshGetTheTrianglesOfTheShuffledOrder)
{
    // A second bulk insertion into a triangulated mesh starts from no starting triangle.
    const GrVertexArray first = randomPoints(500, 31);
    const GrVertexArray second = randomPoints(1500, 32);
    DelaunayMesh2D bulk;
    DelaunayMesh2D reference;
    ASSERT_EQ(bulk.insert(first), 1);
    ASSERT_EQ(reference.insert(first), 1);
    ASSERT_EQ(bulk.insert(second), 1);

    std::map<int, int> name;
    for (int v = 0; v < 500; ++v)
        name[v] = v;
    std::map<int, int> secondName;
    insertOneByOne(reference, second, shuffledOrder(1500), 0, secondName);
    for (const auto& entry : secondName)
        name[entry.first] = 500 + entry.second;
    std::map<int, int> sameName;
    for (int v = 0; v < 2000; ++v)
        sameName[v] = v;
    EXPECT_EQ(renamed(bulk, sameName), renamed(reference, name));
}

TEST(DelaunayInsertionOrderTest, LatticesGetEmptyCirclesAndTheSameTrianglesOnEveryRun)
{
    struct Case {
        const char* what;
        std::vector<P2D> points;
        bool integer; // the circles are checked exactly
        bool quadtree;
    };
    std::vector<P2D> square, wide, big, triangular, rotated, rings;
    for (int i = 0; i < 15; ++i)
        for (int j = 0; j < 15; ++j)
            square.emplace_back(i, j);
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 6; ++j)
            wide.emplace_back(3 * i, j);
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 40; ++j)
            big.emplace_back(j, i);
    for (int j = 0; j < 14; ++j)
        for (int i = 0; i < 14; ++i)
            triangular.emplace_back(i + 0.5 * j, j * std::sqrt(3.0) / 2);
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
            rotated.emplace_back(i * std::cos(0.5) - j * std::sin(0.5), i * std::sin(0.5) + j * std::cos(0.5));
    rings.emplace_back(0, 0);
    for (int r = 1; r <= 4; ++r)
        for (int k = 0; k < 16; ++k)
            rings.emplace_back(r * std::cos(k * M_PI / 8), r * std::sin(k * M_PI / 8));
    const Case cases[] = {
        { "square grid", square, true, false },
        { "wide cells", wide, true, true },
        { "large grid", big, true, true },
        { "triangular lattice", triangular, false, false },
        { "rotated grid", rotated, false, true },
        { "concentric rings", rings, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GrVertexArray points = pointArray(c.points);
        std::vector<std::vector<int>> runs;
        for (int run = 0; run < 2; ++run) {
            DelaunayMesh2D mesh;
            if (c.quadtree) {
                BBox2D box;
                for (const P2D& p : c.points)
                    box.extend(p);
                mesh.buildVertexQuadtree(box, 4);
            }
            geometryRandom(); // the run must not depend on the generator's state before it
            EXPECT_EQ(captureReports([&] { ASSERT_EQ(mesh.insert(points), 1); }), "");
            std::vector<int> vertices;
            for (MeshEl* t : liveTriangles(mesh))
                for (int k = 0; k < 3; ++k)
                    vertices.push_back(t->getVertex(k));
            runs.push_back(vertices);
            if (run > 0)
                continue;

            // All points are vertices: Euler with the points on the hull.
            int hull = 0;
            for (int i = 0; i < mesh.getNumBorderElements(); ++i)
                hull += mesh.getBorderElement(i)->getNumVertices();
            const int n = static_cast<int>(c.points.size());
            EXPECT_EQ(static_cast<int>(liveTriangles(mesh).size()), 2 * n - hull - 2);
            if (!c.integer) {
                expectDelaunay(mesh, true);
                continue;
            }
            expectLinkedBothWays(mesh);
            for (MeshEl* t : liveTriangles(mesh)) {
                const P2D a = pointOf(mesh, t->getVertex(0)), b = pointOf(mesh, t->getVertex(1)),
                          d = pointOf(mesh, t->getVertex(2));
                ASSERT_GT((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x), 0.0) << "not counter-clockwise";
                for (int v = 0; v < n; ++v)
                    EXPECT_LE(exactInCircle(a, b, d, pointOf(mesh, v)), 0) << "vertex " << v << " inside";
            }
        }
        EXPECT_EQ(runs[0], runs[1]);
    }
}

} // namespace delaunay_insertion_order_test
